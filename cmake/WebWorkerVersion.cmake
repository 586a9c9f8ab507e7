# The service worker's cache is named after the version and the program it serves: a new build
# is a new cache, which replaces the old one at the next start.
file(SHA256 ${WASM} js)
get_filename_component(dir ${WASM} DIRECTORY)
file(SHA256 ${dir}/orvandel.wasm wasm)
string(SUBSTRING "${js}${wasm}" 0 16 stamp)
set(ORVANDEL_CACHE "orvandel-${VERSION}-${stamp}")
configure_file(${IN} ${OUT} @ONLY)
