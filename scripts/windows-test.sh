#!/usr/bin/env bash
# Runs the Windows test programs of a cross-build (scripts/windows-build.sh BUILD_DIR) under
# 64-bit Wine, each test program as one Wine process (one process per test would take minutes),
# on Qt's offscreen platform. Extra arguments go to every test program (e.g. --gtest_filter=).
# Without GTEST_ARGS the tests listed below as not yet passing under Wine are left out.
# Usage: scripts/windows-test.sh BUILD_DIR [GTEST_ARGS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [GTEST_ARGS...]" >&2; exit 2; }
source "$(dirname "$0")/windows-env.sh"
zelt_win_setup "$1"
build=$(cd "$1" && pwd)
shift
export QT_QPA_PLATFORM=offscreen

# Tests that do not pass under Wine yet, each with the reason; they run on Linux. The list is
# meant to shrink: each needs its Windows expectation (or a Windows form of its fixture).
not_yet=(
    # Device facts read from Linux (sysfs, /dev/serial/by-id, lock files, /proc).
    'PortDoctor.*' 'PortList.StableIdentityAndWhatTheDeviceIs'
    # Symbolic links as fixtures.
    'ChannelFileNameTest.*'
    # Settings files rewritten with the platform's line ends, and the per-user store, which
    # is the registry on Windows rather than a file.
    'ReadOnlyInstall.StartUpReadsBothFilesAndWritesOnlyThePerUserOne'
    'LargeIniFiles.SettingsFileReadWholeOrLeftAlone' 'IniFileSave.WritesOnlyAChangedText'
    'Disk/FullDiskTest.SettingsFileAndGeometryStoreStayWhole/injected'
    # Messages name files with native separators (C:\...).
    'ShellDesktop.ARefusedFileOnTheCommandLineLeavesTheNewDocument'
    'RecentFilesList.CleaningTakesAbsoluteUniquePathsUpToFour'
    # Pixel layouts measured with Linux fonts; Wine's fonts have other metrics.
    'WindowGeometry.*' 'ShellWindows.DocumentWindowsOpenAroundTheirContentAndCascadeKeepsTheirSize'
    'ShellWindows.EveryDocumentWindowFitsAtTheDefaultSize'
    'OptWindowTest.CaptionsInBothLanguagesAndLabelsEndBesideTheirLists'
    'HighDpi.NoTextIsClippedInAnyWindow' 'BothLanguages/ChannelWindowTexts.*'
    # Qt's own Chinese translations are not in the Windows toolchain.
    'ShellWindows.MessageBoxesFileDialogsAndTooltipsFollowTheLanguage'
)
filter="-$(IFS=:; echo "${not_yet[*]}")"
if [ $# -eq 0 ]; then set -- --gtest_filter="$filter"; fi
failed=0
for program in zelt_tests zelt_gui_tests; do
    exe="$build/$program.exe"
    [ -f "$exe" ] || continue
    echo "== $program (Wine)"
    start=$(date +%s)
    # A program that hangs under Wine fails after 15 minutes instead of holding the run.
    if ! timeout 900 "$WINE" "$exe" --gtest_output="xml:$(zelt_win_path "$build/$program-wine.xml")" "$@"; then
        failed=1
    fi
    echo "== $program: $(($(date +%s) - start)) s"
done
"$WINE" wineboot --end-session >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -k || true
exit $failed
