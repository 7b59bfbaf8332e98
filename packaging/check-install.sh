#!/usr/bin/env bash
# Checks an installation tree: the program's layout, the links on the PATH, and the desktop
# entry, MIME type and AppStream metainfo against the freedesktop validators.
#   check-install.sh PREFIX [ROOT]     PREFIX as given to cmake --install (or a dpkg -x tree +
#                                      /usr); ROOT is the program's folder below it (lib/zelt)
set -euo pipefail
prefix=${1:?usage: check-install.sh PREFIX [ROOT]}
root=$prefix/${2:-lib/zelt}
id=org.zelt.Programmer
fail() { echo "check-install: $*" >&2; exit 1; }

for f in "$root/Version.ini" "$root/language/mysetup.ini" "$root/V100/zelt" "$root/V100/zelt-cli" \
    "$root/V100/libzelt_audio.so" "$root/V100/libzelt_printpdf.so" "$root/V100/libzelt_zip.so" \
    "$root/V100/Init/0_TAVO_New.dat" "$root/V100/PIC/BK_1.jpg" \
    "$prefix/share/applications/$id.desktop" "$prefix/share/mime/packages/$id.xml" \
    "$prefix/share/metainfo/$id.metainfo.xml" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -e "$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -e "$png" ] || fail "missing $png"
    # The PNG header holds width and height as 32-bit big-endian numbers at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [ "$dims" = "${size}x$size" ] ||
        fail "$png is not $size x $size"
done

# The package's documentation: the copyright file in the machine-readable format and the
# changelog, compressed, whose first entry is this version.
doc=$prefix/share/doc/zelt
head -n1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$doc/copyright is not in the machine-readable format"
version=$("$root/V100/zelt-cli" --version | awk '{print $2}')
gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n1 | grep -q "^zelt ($version)" ||
    fail "$doc/changelog.gz does not begin with version $version"

# The manual pages of both programs, which man reads without a warning.
for p in zelt zelt-cli; do
    page=$prefix/share/man/man1/$p.1.gz
    [ -e "$page" ] || fail "missing $page"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 \
            -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    fi
done

# The links run the installed programs, which find their files from their own location.
for p in zelt zelt-cli; do
    [ -L "$prefix/bin/$p" ] || fail "$prefix/bin/$p is not a link"
    [ "$(readlink -f "$prefix/bin/$p")" = "$(readlink -f "$root/V100/$p")" ] || fail "$p link"
done
"$prefix/bin/zelt-cli" --version | grep -qx 'zelt-cli [0-9.]*' || fail "zelt-cli --version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/zelt" --version |
    grep -qx 'zelt [0-9.]*' || fail "zelt --version"
"$prefix/bin/zelt-cli" show --in "$root/V100/Init/1_TAVO_New.dat" >/dev/null || fail "zelt-cli show"
# Started through its link, the tool finds its print module in its own folder.
pdf=$(mktemp -d)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/zelt-cli" print \
    --in "$root/V100/Init/1_TAVO_New.dat" --out "$pdf/init.pdf" 2>/dev/null &&
    head -c 4 "$pdf/init.pdf" | grep -q '%PDF' || fail "zelt-cli print"
rm -rf "$pdf"

# No installed program looks for libraries in the folder it is started from.
cmake "-DFILES=$root/V100/zelt;$root/V100/zelt-cli;$root/V100/libzelt_audio.so;$root/V100/libzelt_printpdf.so;$root/V100/libzelt_zip.so" \
    -P "$(dirname "$0")/../cmake/CheckLibraryPaths.cmake" >/dev/null || fail "library search paths"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"

# The MIME type claims data files by their first bytes, and no other ".dat" file.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/share/mime/packages"
cp "$prefix/share/mime/packages/$id.xml" "$scratch/share/mime/packages/"
out=$(update-mime-database "$scratch/share/mime" 2>&1) || fail "MIME package: $out"
cp "$root/V100/Init/1_TAVO_New.dat" "$scratch/radio.dat"
printf 'V100' >"$scratch/radio-no-extension"
printf 'not a codeplug\n' >"$scratch/other.dat"
type_of() { XDG_DATA_HOME=$scratch/share gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
[ "$(type_of "$scratch/radio.dat")" = application/x-zelt-codeplug ] || fail "radio.dat: $(type_of "$scratch/radio.dat")"
[ "$(type_of "$scratch/other.dat")" != application/x-zelt-codeplug ] || fail "other.dat is claimed"
echo "check-install: $prefix is complete and valid"
