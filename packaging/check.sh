#!/usr/bin/env bash
# The Debian package as a player gets it: built by scripts/package, unpacked into a temporary
# root, its files listed and validated, and its programs run from that root with a fresh home,
# away from the source tree and the build.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "package check skipped: no dpkg-deb or dpkg-shlibdeps (Debian's dpkg-dev)"
  exit 0
fi
fail() {
  echo "package check: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(scripts/package 2>"$work/package.log") || { cat "$work/package.log" >&2; fail "scripts/package failed"; }
root=$work/root
dpkg-deb -x "$deb" "$root"

# Every file of the package, and no other.
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/orvandel usr/bin/orvandel-autoplay usr/bin/orvandel-console
  usr/share/applications/orvandel.desktop
  usr/share/icons/hicolor/scalable/apps/orvandel.svg
  usr/share/man/man6/orvandel.6.gz usr/share/man/man6/orvandel-console.6.gz
  usr/share/man/man6/orvandel-autoplay.6.gz
  usr/share/doc/orvandel/copyright usr/share/doc/orvandel/changelog.Debian.gz
  usr/share/metainfo/org.orvandel.Orvandel.metainfo.xml
  usr/share/orvandel/screenshots/narrow.png usr/share/orvandel/screenshots/wide.png
)
for s in "${icon_sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/orvandel.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "the package's files are not the expected ones (<: missing, >: not expected)"

for s in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${s}x${s}/apps/orvandel.png
  # The signature, then the header's width and height as 32-bit big-endian numbers.
  b=($(od -An -tu1 -N24 "$png"))
  [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "$png is not a PNG"
  w=$((b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19]))
  h=$((b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23]))
  [ "$w x $h" = "$s x $s" ] || fail "$png is $w x $h, not $s x $s"
done
for page in orvandel orvandel-console orvandel-autoplay; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "^\.TH ${page^^} 6" || fail "$page.6.gz is not its manual page"
done

# The licence, and a changelog whose newest entry is this version's, in Debian's form.
doc=$root/usr/share/doc/orvandel
grep -q "^License: MIT$" "$doc/copyright" || fail "the copyright file names no MIT licence"
grep -q "^Permission is hereby granted, free of charge" "$doc/copyright" || fail "the copyright file lacks the licence's text"
cmp -s <(sed -n '/^Permission is hereby granted/,$p' LICENSE) <(sed -n '/^Permission is hereby granted/,$p' "$doc/copyright") ||
  fail "the copyright file's licence is not the LICENSE's"
first=$(zcat "$doc/changelog.Debian.gz" | head -1)
[[ "$first" =~ ^orvandel\ \($(dpkg-deb -f "$deb" Version)\)\ unstable\;\ urgency= ]] ||
  fail "changelog.Debian.gz does not begin with this version's entry: $first"
zcat "$doc/changelog.Debian.gz" | grep -qE '^ -- .+ <.+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} ' ||
  fail "changelog.Debian.gz has no trailer line"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 fonts-dejavu-core libgl1; do
  [[ ", $depends," =~ ,\ $p[\ ,] ]] || fail "Depends does not name $p: $depends"
done

desktop=$root/usr/share/applications/orvandel.desktop
metainfo=$root/usr/share/metainfo/org.orvandel.Orvandel.metainfo.xml
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects orvandel.desktop"
fi
if command -v appstreamcli >/dev/null; then
  # AppStream expects screenshots on a web server; ours are the installed files, so the two
  # complaints about them are expected, and no other error or warning.
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true
  unexpected=$(grep -E '^[EW]: ' <<<"$report" |
    grep -vE '^E: org\.orvandel\.Orvandel:[0-9]+: web-url-expected /usr/share/orvandel/screenshots/(wide|narrow)\.png$' ||
    true)
  [ -z "$unexpected" ] || fail "appstreamcli finds fault with the metainfo:"$'\n'"$report"
fi
shots=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ "$(wc -l <<<"$shots")" = 2 ] || fail "the metainfo does not name two screenshots: $shots"
for shot in $shots; do [ -f "$root$shot" ] || fail "the metainfo names $shot, which the package lacks"; done

# The programs from the unpacked root: nothing of the build in reach, and nothing written beside
# them; the saved game and the settings go to the fresh home.
home=$work/home
mkdir -p "$home" "$work/elsewhere"
before=$(find "$root" -printf '%P %s %T@\n' | sort)
run() { (cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$home" "$@"); }

version=$(dpkg-deb -f "$deb" Version)
[ "$(run "$root/usr/bin/orvandel" --version)" = "orvandel $version" ] ||
  fail "orvandel --version does not say $version"

answers=$(printf 'call ClickMakePaperclip\nget clips\nsave\nquit\n' | run "$root/usr/bin/orvandel-console")
grep -qx '{"get":"clips","value":1}' <<<"$answers" || fail "the console did not make a clip: $answers"
grep -q '"written":true' <<<"$answers" || fail "the console did not save: $answers"
[ -f "$home/.local/share/orvandel/prefs.sqlite3" ] || fail "the console saved elsewhere than ~/.local/share/orvandel"

# The window reads its fonts from the system: it starts, shows the game and quits (a missing font
# stops it with status 1).
if command -v xvfb-run >/dev/null; then
  printf 'wait 200\nclick btnMakePaperclipElement\nwait 2\nquit\n' >"$work/window.txt"
  run timeout 120 xvfb-run -a "$root/usr/bin/orvandel" --script "$work/window.txt" >"$work/window.log" 2>&1 ||
    { cat "$work/window.log" >&2; fail "the installed window did not play"; }
  [ -f "$home/.config/orvandel/settings.json" ] || fail "the window kept its settings elsewhere than ~/.config/orvandel"
fi

[ "$before" = "$(find "$root" -printf '%P %s %T@\n' | sort)" ] || fail "a program wrote into the installed tree"
echo "package check: $deb is whole and plays"
