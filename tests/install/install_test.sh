#!/usr/bin/env bash
# install_test.sh BUILD_DIR [GAME]: installs the build into a temporary
# prefix, checks the installed files, runs the installed game headless from
# another folder (when GAME, the game's target, was built), validates the
# .desktop file and builds the Debian package and checks its contents.
set -euo pipefail
build=$1
game=${2:-}
work=$(mktemp -d /tmp/mj-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

expect=(
  bin/mahjong-fan
  share/man/man1/mahjong-fan.1
  share/applications/official-mahjong.desktop
  share/official-mahjong/Resources/fonts/fangzheng_beiwei_jianti.ttf
)
for size in 16 22 24 32 48 64 128 256 512; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/official-mahjong.png")
done
if [ -n "$game" ]; then
  expect+=(bin/official-mahjong share/man/man6/official-mahjong.6)
fi
for f in "${expect[@]}"; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ ! -e "$prefix/share/official-mahjong/Resources/.assetgen.stamp" ] || fail "the generator's stamp was installed"
installed=$(ls "$prefix/share/official-mahjong/Resources" | wc -l)
built=$(ls "$build/Resources" | wc -l)
[ "$installed" -eq "$built" ] || fail "$installed resources installed of $built built"

# The installed calculator, from another folder.
(cd "$work" && "$prefix/bin/mahjong-fan" '[123p1][345s2]678m66pEEE' >/dev/null) || [ $? -eq 1 ] || fail "installed mahjong-fan fails"

# The installed game, headless, from another folder, for a few frames: it
# must find its resources beside its own bin/ folder.
if [ -n "$game" ]; then
  mkdir -p "$work/elsewhere" "$work/data"
  (cd "$work/elsewhere" && "$prefix/bin/official-mahjong" --headless --max-frames 30 --data-dir "$work/data" \
      >"$work/game.log" 2>&1) || { cat "$work/game.log"; fail "the installed game did not run"; }
  if grep -qi "missing\|cannot\|not found" "$work/game.log"; then
    cat "$work/game.log"
    fail "the installed game reported missing files"
  fi
else
  echo "install_test: no game program built yet; its checks are skipped"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/official-mahjong.desktop" || fail "invalid .desktop file"
else
  echo "install_test: desktop-file-validate missing (scripts/setup.sh installs it)"
  exit 77
fi

# The Debian package of the same files.
if ! command -v dpkg-deb >/dev/null; then
  echo "install_test: dpkg-deb missing, package not checked"
  exit 77
fi
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb | head -1)
[ -n "$deb" ] || fail "no package written"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
for f in "${expect[@]}"; do
  grep -qx "usr/$f" "$work/contents" || fail "not in the package: usr/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libssl3; do
  case "$depends" in *"$lib"*) ;; *) fail "package does not depend on $lib: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Package)" = official-mahjong ] || fail "package name"
echo "install_test: ok ($(wc -l <"$work/contents") entries in $(basename "$deb"))"
