#!/usr/bin/env bash
# Runs the Windows test programs of a cross-build (scripts/windows-build.sh BUILD_DIR) under
# 64-bit Wine, each test program as one Wine process (one process per test would take minutes),
# the GUI tests on Qt's offscreen platform. Extra arguments go to every test program (e.g.
# --gtest_filter=).
# Usage: scripts/windows-test.sh BUILD_DIR [GTEST_ARGS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [GTEST_ARGS...]" >&2; exit 2; }
source "$(dirname "$0")/windows-env.sh"
zelt_win_setup "$1"
build=$(cd "$1" && pwd)
shift
# Wine hides the host's QT_* variables from Windows programs: the GUI test program chooses the
# offscreen platform itself.
# The GUI tests measure text in the fonts the Linux tests have (DejaVu Sans, and WenQuanYi Micro
# Hei for Chinese), installed in the Wine prefix's fonts folder as on a Windows machine; a new
# prefix's folder is empty.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc; do
    if [ -f "$font" ]; then cp -u "$font" "$fonts/"; fi
done

failed=0
for program in zelt_tests zelt_gui_tests; do
    exe="$build/$program.exe"
    [ -f "$exe" ] || continue
    echo "== $program (Wine)"
    start=$(date +%s)
    # A program that hangs under Wine fails after 15 minutes instead of holding the run.
    xml=$(zelt_win_path "$build/$program-wine.xml")
    if ! timeout 900 "$WINE" "$exe" --gtest_output="xml:$xml" "$@"; then
        failed=1
    fi
    echo "== $program: $(($(date +%s) - start)) s"
done
"$WINE" wineboot --end-session >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -k || true
exit $failed
