#!/usr/bin/env bash
# Cross-builds the Windows programs (zelt.exe, zelt-cli.exe) and the test programs with
# MinGW-w64 into BUILD_DIR, then makes the portable zip and, when makensis is present, the
# installer there:
#   BUILD_DIR/zelt-<version>-windows-x64.zip
#   BUILD_DIR/zelt-<version>-windows-x64-setup.exe
# Usage: scripts/windows-build.sh BUILD_DIR   (the toolchain: see scripts/windows-env.sh)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
source "$(dirname "$0")/windows-env.sh"
zelt_win_setup "$1"
build=$(cd "$1" && pwd)
src=$ZELT_SOURCE_DIR

launcher=()
if command -v ccache >/dev/null; then
    # Paths below the checkout hash as relative ones, so a clone elsewhere hits the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$src}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/mingw-w64.cmake" \
    -DZELT_WIN_TOOLCHAIN_DIR="$ZELT_WIN_TOOLCHAIN_DIR" -DZELT_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build "$build"
"$src/packaging/windows/make-packages.sh" "$build"
