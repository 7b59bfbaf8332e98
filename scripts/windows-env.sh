# Shared by the Windows scripts (sourced): finds the cross toolchain and sets up Wine.
#   zelt_win_find_toolchain      prints the folder holding the toolchain tarball
#   zelt_win_setup BUILD_DIR     unpacks the toolchain into BUILD_DIR/toolchain and exports
#                                ZELT_WIN_TOOLCHAIN_DIR, WINEPREFIX, WINEPATH, WINEDEBUG, WINE
# ZELT_WIN_TOOLCHAIN names the toolchain folder; otherwise shared/toolchains/windows is looked
# for beside the checkout, beside any folder above it, and beside the checkout it was cloned
# from. ZELT_WINEPREFIX names the Wine prefix (default BUILD_DIR/wineprefix).

ZELT_WIN_TARBALL=qt6.4.2-serialport-gtest-mingw64.tar.xz
ZELT_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

zelt_win_find_toolchain() {
    local candidates=() dir origin
    [ -n "${ZELT_WIN_TOOLCHAIN:-}" ] && candidates+=("$ZELT_WIN_TOOLCHAIN")
    dir=$ZELT_SOURCE_DIR
    while [ "$dir" != / ]; do
        candidates+=("$(dirname "$dir")/shared/toolchains/windows")
        dir=$(dirname "$dir")
    done
    origin=$(git -C "$ZELT_SOURCE_DIR" remote get-url origin 2>/dev/null || true)
    [ -d "$origin" ] && candidates+=("$(cd "$origin/.." && pwd)/shared/toolchains/windows")
    for dir in "${candidates[@]}"; do
        if [ -f "$dir/$ZELT_WIN_TARBALL" ]; then
            echo "$dir"
            return 0
        fi
    done
    echo "windows: no $ZELT_WIN_TARBALL found; set ZELT_WIN_TOOLCHAIN to its folder" >&2
    return 1
}

# The Windows form (Z:\...) of a path on this machine.
zelt_win_path() {
    printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"
}

zelt_win_setup() {
    local build=$1 from stamp gcc_dir
    mkdir -p "$build"
    build=$(cd "$build" && pwd)
    export ZELT_WIN_TOOLCHAIN_DIR="$build/toolchain"
    from=$(zelt_win_find_toolchain)
    stamp="$ZELT_WIN_TOOLCHAIN_DIR/.unpacked"
    if [ ! -f "$stamp" ] || [ "$from/$ZELT_WIN_TARBALL" -nt "$stamp" ]; then
        rm -rf "$ZELT_WIN_TOOLCHAIN_DIR"
        mkdir -p "$ZELT_WIN_TOOLCHAIN_DIR"
        tar -xJf "$from/$ZELT_WIN_TARBALL" -C "$ZELT_WIN_TOOLCHAIN_DIR"
        touch "$stamp"
    fi
    # MinGW's runtime DLLs: libstdc++ and libgcc beside the compiler's own library, winpthread
    # in the target's library folder.
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    export ZELT_WIN_RUNTIME_DIRS="$gcc_dir /usr/x86_64-w64-mingw32/lib"
    export WINEPATH="$(zelt_win_path "$ZELT_WIN_TOOLCHAIN_DIR/qt6-mingw64/bin");$(zelt_win_path "$gcc_dir");$(zelt_win_path /usr/x86_64-w64-mingw32/lib)"
    export WINEPREFIX="${ZELT_WINEPREFIX:-$build/wineprefix}"
    export WINEDEBUG="${WINEDEBUG:--all}"
    # No desktop integration or Mono/Gecko prompts while the prefix is made.
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    export WINE=/usr/lib/wine/wine64
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$WINE" wineboot --init >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w
    fi
}
