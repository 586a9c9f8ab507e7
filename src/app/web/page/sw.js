// The service worker: the page plays with no network once it has been seen. Its cache is named
// after the build, so a new version is fetched whole at its install and replaces the old one when
// the page next starts; the saved game lives in IndexedDB, which it never touches.
const CACHE = '@ORVANDEL_CACHE@';
const FILES = ['./', 'index.html', 'orvandel.js', 'orvandel.wasm', 'orvandel.data', 'manifest.webmanifest',
               'icons/orvandel-48.png', 'icons/orvandel-192.png', 'icons/orvandel-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('orvandel-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache first; the address's query (a script) is not part of them.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
