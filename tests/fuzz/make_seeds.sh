#!/usr/bin/env bash
# Writes seed inputs for zelt_fuzz_cli: make_seeds.sh ZELT_CLI INSTALL_ROOT OUT_DIR
# (INSTALL_ROOT holds Version.ini and V100/Init as the build writes them).
set -euo pipefail
cli=$1 root=$2 out=$3
mkdir -p "$out"
init=$root/V100/Init
sep=$'\n#--#\n'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for band in 0 1; do
    "$cli" pack --in "$init/${band}_TAVO.dat" --out "$tmp/$band.bin" --install-root "$root" >/dev/null
    "$cli" export-csv --in "$init/${band}_TAVO.dat" --out "$tmp/$band.csv" \
        --install-root "$root" >/dev/null
done
for band in 0 1; do
    for cmd in 0 1; do
        { printf "\\x0$cmd"; cat "$init/${band}_TAVO.dat"; printf '%s' "$sep"
          cat "$init/${band}_TAVO.fre"; printf '%s' "$sep"; cat "$root/Version.ini"; } \
            >"$out/seed-$cmd-$band"
    done
    { printf '\x02'; cat "$tmp/$band.bin"; printf '%s' "$sep$sep"; cat "$root/Version.ini"; } \
        >"$out/seed-2-$band"
    # import-csv: the data file, its channel file, Version.ini and a channel list.
    { printf '\x03'; cat "$init/${band}_TAVO.dat"; printf '%s' "$sep"
      cat "$init/${band}_TAVO.fre"; printf '%s' "$sep"; cat "$root/Version.ini"
      printf '%s' "$sep"; cat "$tmp/$((1 - band)).csv"; } >"$out/seed-3-$band"
    # diff: the two bands' data files, each with its channel file.
    { printf '\x04'; cat "$init/${band}_TAVO.dat"; printf '%s' "$sep"
      cat "$init/${band}_TAVO.fre"; printf '%s' "$sep"; cat "$root/Version.ini"
      printf '%s' "$sep"; cat "$init/$((1 - band))_TAVO.dat"; printf '%s' "$sep"
      cat "$init/$((1 - band))_TAVO.fre"; } >"$out/seed-4-$band"
done
