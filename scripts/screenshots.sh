#!/bin/sh
# Takes the screenshots of docs/screenshots/: builds the GUI tests and runs every test whose
# name holds "Screenshot" on the offscreen platform, each saving its PNGs into the folder.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
out="$here/docs/screenshots"
mkdir -p "$out"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target zelt_gui_tests -- -j2
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ZELT_SCREENSHOT_DIR="$out" "$build/tests/zelt_gui_tests" --gtest_filter='*Screenshot*'
ls -l "$out"
