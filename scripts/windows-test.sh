#!/usr/bin/env bash
# Runs the Windows test programs of a cross-build (scripts/windows-build.sh BUILD_DIR) under
# 64-bit Wine, each test program as one Wine process (one process per test would take minutes),
# on Qt's offscreen platform. Extra arguments go to every test program (e.g. --gtest_filter=).
# Usage: scripts/windows-test.sh BUILD_DIR [GTEST_ARGS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [GTEST_ARGS...]" >&2; exit 2; }
source "$(dirname "$0")/windows-env.sh"
zelt_win_setup "$1"
build=$(cd "$1" && pwd)
shift
export QT_QPA_PLATFORM=offscreen
failed=0
for program in zelt_tests zelt_gui_tests; do
    exe="$build/$program.exe"
    [ -f "$exe" ] || continue
    echo "== $program (Wine)"
    start=$(date +%s)
    if ! "$WINE" "$exe" --gtest_output="xml:$(zelt_win_path "$build/$program-wine.xml")" "$@"; then
        failed=1
    fi
    echo "== $program: $(($(date +%s) - start)) s"
done
"$WINE" wineboot --end-session >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -k || true
exit $failed
