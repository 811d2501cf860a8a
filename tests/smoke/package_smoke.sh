#!/usr/bin/env bash
# Makes the Debian package from a built build folder, unpacks it into a scratch root as dpkg
# would install it, checks what a desktop needs is there, and plays the built-in demo with the
# installed salon-replay, far from the build and source folders.
#   package_smoke.sh BUILD_DIR SOURCE_DIR OUT_DIR
set -euo pipefail
build=$1 source=$2 out=$3
rm -rf "$out"; mkdir -p "$out/root" "$out/run"

# Packaging takes what is built and builds nothing: other tests run the build's programs
# meanwhile. A program made to look out of date must still be out of date afterwards.
stale=$build/banner_bench
[ -f "$stale" ] && touch -d '2000-01-01 00:00' "$stale"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/pkg" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
if [ -f "$stale" ]; then
  year=$(date -r "$stale" +%Y)
  touch "$stale"  # its contents are current: only its date was moved back
  [ "$year" = 2000 ] || { echo "making the package rebuilt the tree"; cat "$out/cpack.log"; exit 1; }
fi
deb=$(ls "$out"/pkg/quillaby-salon_*.deb)
dpkg-deb -x "$deb" "$out/root"

# Run-time dependencies declared: the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 librsvg2-2 libgtk-3-0 libcurl4 libturbojpeg0; do
  grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done

usr=$out/root/usr
for f in bin/quillaby-salon bin/salon-replay \
         share/quillaby-salon/art/salon.svg share/quillaby-salon/sounds/bg.ogg \
         share/quillaby-salon/fonts/Comfortaa-Bold.ttf share/quillaby-salon/demo/demo.txt \
         share/applications/com.quillaby.Salon.desktop share/metainfo/com.quillaby.Salon.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.quillaby.Salon.svg \
         share/icons/hicolor/48x48/apps/com.quillaby.Salon.png share/icons/hicolor/256x256/apps/com.quillaby.Salon.png; do
  [ -e "$usr/$f" ] || { echo "the package lacks /usr/$f"; exit 1; }
done
grep -qx "Exec=quillaby-salon" "$usr/share/applications/com.quillaby.Salon.desktop" || { echo "desktop entry does not start quillaby-salon"; exit 1; }
# docks match the game's window to the entry (and its icon) by the window's class
grep -qx "StartupWMClass=com.quillaby.Salon" "$usr/share/applications/com.quillaby.Salon.desktop" || { echo "desktop entry names no window class"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$usr/share/applications/com.quillaby.Salon.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$usr/share/metainfo/com.quillaby.Salon.metainfo.xml"; fi

# The programs must not lean on the source tree: no path into it is written in them.
for p in quillaby-salon salon-replay; do
  if grep -qaF "$source/assets" "$usr/bin/$p"; then echo "$p names the source tree's assets"; exit 1; fi
done

cd "$out/run"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$usr/bin/salon-replay" "$usr/share/quillaby-salon/demo/demo.txt" >"$out/demo.log" 2>&1 \
  || { echo "the installed salon-replay failed the demo"; cat "$out/demo.log"; exit 1; }
for f in finish.json quillaby.jpg quillaby-print.pdf; do
  [ -s "$out/run/$f" ] || { echo "the demo wrote no $f"; exit 1; }
done
echo "package $(basename "$deb") unpacks and its salon-replay plays the demo"
