#!/usr/bin/env bash
# Makes the Windows packages from a cross-build (scripts/windows-build.sh):
#   BUILD_DIR/zelt-<version>-windows-x64.zip        the portable folder
#   BUILD_DIR/zelt-<version>-windows-x64-setup.exe  the installer (when makensis is present)
# The portable folder is laid out as the Linux installation:
#   zelt-<version>-windows-x64/Version.ini, language/mysetup.ini,
#   V100/zelt.exe, zelt-cli.exe, the sound and print modules, Init/, PIC/,
#        Qt's DLLs, Qt's plugins (platforms/, styles/, imageformats/), translations/ (Qt's
#        Chinese texts), MinGW's runtime DLLs
# Needs ZELT_WIN_TOOLCHAIN_DIR and ZELT_WIN_RUNTIME_DIRS (scripts/windows-env.sh).
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/.*kProgramVersion\[\] = "\(.*\)";$/\1/p' "$build/generated/zelt_version.h")
[ -n "$version" ] || { echo "no version in $build/generated/zelt_version.h" >&2; exit 1; }
name="zelt-$version-windows-x64"
qt="$ZELT_WIN_TOOLCHAIN_DIR/qt6-mingw64"
stage="$build/package/$name"

rm -rf "$build/package"
mkdir -p "$stage"
cp -r "$build/root/." "$stage/"
v100="$stage/V100"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6SerialPort; do
    cp "$qt/bin/$dll.dll" "$v100/"
done
# Plugins beside the program, where Qt looks for them first.
# The offscreen platform draws zelt-cli's printout without a window.
for plugin in platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle \
    imageformats/qjpeg imageformats/qico imageformats/qgif; do
    mkdir -p "$v100/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin.dll" "$v100/$plugin.dll"
done
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=""
    for dir in $ZELT_WIN_RUNTIME_DIRS; do
        if [ -f "$dir/$dll" ]; then found="$dir/$dll"; break; fi
    done
    [ -n "$found" ] ||
        { echo "MinGW runtime $dll not found in $ZELT_WIN_RUNTIME_DIRS" >&2; exit 1; }
    cp "$found" "$v100/"
done
# Release programs and libraries carry no symbols.
find "$v100" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

zip="$build/$name.zip"
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip "$name")
echo "windows: $(basename "$zip") ($(du -k "$zip" | cut -f1) KiB)"

if command -v makensis >/dev/null; then
    setup="$build/$name-setup.exe"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" "$here/zelt.nsi"
    echo "windows: $(basename "$setup") ($(du -k "$setup" | cut -f1) KiB)"
fi
