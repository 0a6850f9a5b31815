#!/usr/bin/env bash
# Installs the build into a scratch folder and plays Block level 1's proof with the installed
# game, reading only the installed assets; then checks the clear refusal of an install whose
# assets are missing.  Usage: installed_game.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "installed game: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
for f in bin/tollkeep share/tollkeep/assets/scenes/Main.json share/applications/tollkeep.desktop \
         share/metainfo/io.tollkeep.Tollkeep.metainfo.xml share/icons/hicolor/scalable/apps/tollkeep.svg \
         share/icons/hicolor/48x48/apps/tollkeep.png share/icons/hicolor/256x256/apps/tollkeep.png; do
  [ -s "$tmp/usr/$f" ] || fail "missing $f"
done
grep -q '^Exec=tollkeep$' "$tmp/usr/share/applications/tollkeep.desktop" || fail "the desktop entry does not start tollkeep"
grep -q "<release version=\"$version\"" "$tmp/usr/share/metainfo/io.tollkeep.Tollkeep.metainfo.xml" \
  || fail "the metainfo does not name version $version"

game=$tmp/usr/bin/tollkeep
unset TOLLKEEP_ASSETS
out=$("$game" --version)
[ "$(head -1 <<<"$out")" = "tollkeep $version" ] || fail "--version printed: $out"
grep -qx "assets: $tmp/usr/share/tollkeep/assets" <<<"$out" || fail "the installed game reads other assets: $out"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$game" --headless --data-dir "$tmp/data" --play "Block/Level 1" --script "$tmp/usr/share/tollkeep/assets/proofs/Block/Level 1.txt" \
  >"$tmp/play.log" 2>&1 || { cat "$tmp/play.log" >&2; fail "Block level 1's proof failed with the installed game"; }
[ -n "$(ls -A "$tmp/data" 2>/dev/null)" ] || fail "the installed game saved nothing"

mv "$tmp/usr/share/tollkeep/assets" "$tmp/assets-away"
set +e
"$game" --headless --data-dir "$tmp/data" --frames 1 >"$tmp/missing.log" 2>&1
rc=$?
set -e
[ $rc -eq 2 ] || fail "without its assets the game exited $rc, not 2"
grep -q "$tmp/usr/share/tollkeep/assets" "$tmp/missing.log" && grep -q "assets folder does not exist" "$tmp/missing.log" \
  || { cat "$tmp/missing.log" >&2; fail "without its assets the game did not say which folder is missing"; }
echo "installed game: ok"
