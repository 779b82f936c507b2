#!/bin/sh
# The printer's PDF files under Wine, checked by independent tools. pdfdoc.prg draws two pages
# and, with no printer (the harness's CUPS client reaches nobody), Print shows the system's
# error in a box titled "Error", answered here; the pages stay and ToPDF writes them. Then:
# qpdf --check, pdfinfo (1.4, pages, A4, Info entries), pdffonts (embedded), pdfimages (rgb,
# 8 bits), pdftotext -bbox (the four alignments against their boxes), pdftoppm pixels (a fill,
# what a hollow box shows under it, the image, the landscape page's box 10 mm from the corner),
# Ghostscript rendering silently, pypdf (224 widths from 32 to 255, Length1, the fonts of each
# page, no Filter on a stream of at most 64 bytes). listing.prg's 100 pages of Test.dbf read
# back by pdftotext -layout as the program's lines.
#
#   pdf.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
root="$(cd "$(dirname "$0")/../.." && pwd)"
wine_run="$root/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/pdfdoc.prg" "$src/listing.prg" \
    "$root/app/testdbf.prg" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe pdfdoc.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe --timeout 20000 \
    answer OK >box.txt || fail "no box for the missing printer"
wait $run || fail "pdfdoc.prg exit code $?"
trap - EXIT
grep -q 'title="Error" text="[^"]' box.txt || fail "the box: $(cat box.txt)"
printf '\nprinters          0\nafter print          2\npdf .T.' | cmp -s - stdout.txt ||
    fail "pdfdoc.prg output: $(cat stdout.txt)"

qpdf --check doc.pdf >qpdf.txt 2>&1 || fail "qpdf --check: $(cat qpdf.txt)"
pdfinfo doc.pdf >info.txt 2>&1
for want in 'PDF version: *1.4' 'Pages: *2' 'Page size: *595 x 842 pts' 'Title: *Prueba PDF' \
    'Creator: *xbrun' 'Producer: *xbrun' 'CreationDate: '; do
    grep -q "^$want" info.txt || fail "pdfinfo lacks '$want'"
done
pdfinfo -f 2 -l 2 doc.pdf | grep -q '^Page    2 size: *842 x 595' || fail "page 2 is not landscape"
pdffonts doc.pdf >fonts.txt
grep -q '^Arial  .*TrueType *WinAnsi *yes' fonts.txt && grep -q '^Arial Bold .*yes' fonts.txt ||
    fail "fonts: $(cat fonts.txt)"
pdfimages -list doc.pdf >images.txt
[ "$(grep -c ' image .* rgb *3 *8 ' images.txt)" -eq 2 ] || fail "images: $(cat images.txt)"

# Alignments: 10 mm is 28.35 points, 200 mm 566.93, the centre 297.64.
pdftotext -bbox doc.pdf bbox.html
word() { sed -n "s/.*xMin=\"\([0-9.]*\)\".*xMax=\"\([0-9.]*\)\".*>$1<.*/\1 \2/p" bbox.html; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 0.5 && d > -0.5) }'; }
set -- $(word Izquierda); near "${1:-0}" 28.35 || fail "left text starts at ${1:-none}"
set -- $(word Derecha); near "${2:-0}" 566.93 || fail "right text ends at ${2:-none}"
set -- $(word Centro); near "$(awk -v a="${1:-0}" -v b="${2:-0}" 'BEGIN { print (a + b) / 2 }')" 297.64 ||
    fail "centred text at ${1:-none} ${2:-none}"
set -- $(word uno); near "${1:-0}" 28.35 || fail "justified text starts at ${1:-none}"
set -- $(word cuatro); near "${2:-0}" 566.93 || fail "justified text ends at ${2:-none}"
grep -q '>nada<' bbox.html && fail "alignment 1 drew its text"
[ "$(grep -o '<word' bbox.html | wc -l)" -eq 8 ] || fail "words: $(grep -c '<word' bbox.html)"

# Pixels at 72 dpi: one pixel a point.
pdftoppm -r 72 -png doc.pdf page
pixel() { convert "page-$1.png" -format "%[pixel:p{$2,$3}]" info:; }
check() { got=$(pixel "$1" "$2" "$3"); [ "$got" = "$4" ] || fail "page $1 ($2, $3): $got, not $4"; }
check 1 99 71 'srgb(255,0,0)'        # the red box 10-60 x 10-40 mm
check 1 269 71 'srgb(0,0,255)'       # the blue box under the hollow one
check 1 212 42 'srgb(255,255,255)'   # inside the hollow box, beside the blue one
check 1 198 50 'srgb(0,0,0)'         # the hollow box's left side at 70 mm
check 2 57 57 'srgb(0,255,0)'        # 10-30 mm from the corner of the landscape page
check 2 20 20 'srgb(255,255,255)'
[ "$(pixel 1 71 326)" != 'srgb(255,255,255)' ] || fail "no bitmap at 10-40 mm, 110 mm down"
[ "$(pixel 1 212 354)" != 'srgb(255,255,255)' ] || fail "no icon at 60-90 x 110-140 mm"
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage doc.pdf >gs.txt 2>&1 && [ ! -s gs.txt ] ||
    fail "Ghostscript: $(cat gs.txt)"
/usr/bin/python3 - <<'PY' || fail "pypdf"
import pypdf
r = pypdf.PdfReader('doc.pdf')
used = []
for p in r.pages:
    fonts = p['/Resources']['/Font']
    used.append(sorted(fonts.keys()))
    for k in fonts:
        f = fonts[k].get_object()
        assert len(f['/Widths']) == 224 and f['/FirstChar'] == 32 and f['/LastChar'] == 255, k
        assert all(isinstance(w, int) for w in f['/Widths']), k
        s = f['/FontDescriptor']['/FontFile2'].get_object()
        assert s['/Length1'] == len(s.get_data()), k
        assert s['/Length1'] < 40000, s['/Length1']
assert used[0] and used[1] and used[0] != used[1], used
for i in range(1, r.trailer['/Size']):
    o = r.get_object(i)
    if isinstance(o, pypdf.generic.StreamObject):
        plain = len(o.get_data())
        assert ('/Filter' in o) == (plain > 64), (i, plain, o.get('/Filter'))
PY

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe listing.prg testdbf.prg >listing.out 2>&1 ||
    fail "listing.prg: $(cat listing.out)"
printf '\npdf .T.        100' | cmp -s - listing.out || fail "listing.prg output: $(cat listing.out)"
pdftotext -enc Latin1 -layout listing.pdf - | tr -d '\f' | sed 's/  */ /g; s/^ //; s/ $//' |
    grep -av '^$' >listing.got
cmp -s listing.got listing.txt || fail "listing text: $(diff -a listing.got listing.txt | head -5)"
[ "$(grep -ac '^P.gina [0-9]* de 100$' listing.got)" -eq 100 ] || fail "page feet"
qpdf --check listing.pdf >/dev/null 2>&1 || fail "qpdf --check listing.pdf"
[ "$failed" -eq 0 ] || cat stderr.txt
exit $failed
