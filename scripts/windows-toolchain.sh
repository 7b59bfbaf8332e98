#!/usr/bin/env bash
# Rebuilds the Windows toolchain tarball from sources: Qt 6.4.2's qtbase (Debian's source
# package, with qtbase-no-direct2d.patch) and qtserialport, built shared and release with
# Debian's MinGW-w64, plus GoogleTest from Debian's sources. About 40 minutes on two cores.
#   DIR/qt6-mingw64/    Qt Core, Gui, Widgets, Test, SerialPort; windows, offscreen and minimal
#                       platforms; jpeg, gif and ico image plugins; the vista style
#   DIR/gtest-mingw64/  GoogleTest and GoogleMock, static
#   DIR/qt6.4.2-serialport-gtest-mingw64.tar.xz   both folders, as scripts/windows-env.sh reads it
# Needs (as root): g++-mingw-w64-x86-64-posix libz-mingw-w64-dev qt6-base-dev googletest
# cmake ninja-build dpkg-dev, and SRC_DIR holding qtbase-no-direct2d.patch and
# qtserialport-6.4.2-src.tar.xz (default: the toolchain folder scripts/windows-env.sh finds).
# Usage: scripts/windows-toolchain.sh DIR [SRC_DIR]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 DIR [SRC_DIR]" >&2; exit 2; }
source "$(dirname "$0")/windows-env.sh"
mkdir -p "$1"
out=$(cd "$1" && pwd)
src=${2:-$(zelt_win_find_toolchain)}
src=$(cd "$src" && pwd)
work="$out/work"
qt="$out/qt6-mingw64"
gtest="$out/gtest-mingw64"
jobs=${JOBS:-$(nproc)}
mkdir -p "$work"

# The cross toolchain for Qt's own build: the project's file needs no Qt folders here.
toolchain="$ZELT_SOURCE_DIR/cmake/toolchains/mingw-w64.cmake"

# qtbase from Debian's source package, fetched through a private apt configuration whose
# deb-src entries mirror the system's deb entries: the system's sources stay as they are.
fetch_debian_source() {
    local apt="$work/apt" opts
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    sed -e 's/^Types: *deb$/Types: deb-src/' -e 's/^deb /deb-src /' \
        /etc/apt/sources.list.d/*.sources >"$apt/sources.sources" 2>/dev/null || true
    grep -hs '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources.list" || true
    opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt"
          -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
          -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" update
    apt-get "${opts[@]}" source "$@"
}
cd "$work"
if [ ! -d qtbase ]; then
    # The same source version as the host's Qt tools, which the cross-build runs.
    fetch_debian_source "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
    mv qt6-base-6.4.2* qtbase
    patch -d qtbase -p1 <"$src/qtbase-no-direct2d.patch"
fi
mkdir -p build-qtbase
cd build-qtbase
# Without direct2d, sql, network, printing, xml, concurrent, dbus, OpenGL and vulkan; the
# tarball of the source package lacks wintab, hence no tablet events; the offscreen platform
# needs the bundled freetype.
../qtbase/configure -prefix "$qt" -release -shared -qt-host-path /usr -nomake tests \
    -nomake examples -qt-pcre -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz \
    -qt-doubleconversion -no-opengl -no-dbus -no-direct2d -no-feature-sql -no-feature-network \
    -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-feature-tabletevent \
    -no-feature-vulkan -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
ninja -j"$jobs"
ninja install

# qtserialport, configured against the Qt just installed.
cd "$work"
rm -rf qtserialport build-qtserialport
mkdir qtserialport build-qtserialport
tar -xJf "$src/qtserialport-6.4.2-src.tar.xz" -C qtserialport --strip-components=1
cd build-qtserialport
"$qt/bin/qt-configure-module" ../qtserialport
ninja -j"$jobs"
ninja install

# GoogleTest from Debian's sources (googletest package).
cd "$work"
rm -rf build-gtest
cmake -S /usr/src/googletest -B build-gtest -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest" \
    -Dgtest_disable_pthreads=ON
cmake --build build-gtest -j"$jobs"
cmake --install build-gtest

cd "$out"
tar -cJf "$ZELT_WIN_TARBALL" qt6-mingw64 gtest-mingw64
echo "windows toolchain: $out/$ZELT_WIN_TARBALL"
