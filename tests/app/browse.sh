#!/bin/sh
# browse.exe end to end, driven from outside: winprobe.exe reads its windows and texts,
# xdotool gives real input, screenshots give the colours. The table it browses is the small
# fixture (fixture6.prg: six records, three distinct orders) or the 3,000-record sample
# (app/sampledata.prg), made by the Linux runner, which also lists the records the browser
# must show in each order (orders.prg). One case per run:
#   start     one visible form: caption, dialog border styles, client 416 x 412 centred on the
#             screen, application window "Prueba"; both orders built and read back by Perl's
#             NTX reader in the expected order; closed by WM_CLOSE: exit code 0, no Error.txt,
#             Test.dbf unchanged
#   layout    labels, speed buttons (and their glyphs), grids, Salir and Label3 in place
#   colours   the focus in oGrid1, its current row in the focused selection colour, oGrid2's in
#             the unfocused one, the other rows white and system colour 24 by turns
#   clock     Label3 reads the local time within 2 s and changes 1.5 s later
#   tab       Tab and Shift+Tab visit each tab stop once, in the order the program reports
#             (browse_class.out), and come back to oGrid1
#   search    "mu" typed into oGrid1: the search label, the row of the first key from "MU";
#             Backspace; Tab hides the label; in the last-name order "ñí" posted as WM_CHAR
#             lands on "Ñíguez", a text nothing matches on the last record
#   orders    double-clicks on each visible row of oGrid1 in both orders (SpeedButton2, then
#             SpeedButton1) and of oGrid2 (record order) show "Seleccionado: First Last" of
#             the expected records; the dialog: its title, one button, centred over the form,
#             Escape closes it and the focus is back in the grid
#   sample    the 3,000 records: after PgDn, PgDn, End and Home the selected row shows the
#             record of its ordinal; "mar" lands on the first key from "MAR"
#   copies    a second copy started in the same directory while the first shows rebuilds the
#             orders and is closed; the first then still gives the expected records after
#             the order switches and a search; both exit with 0, the orders stay readable
#   exits     a click on Salir, Alt+S and the close box each end the program with exit code 0
#   failures  Test.dbf missing, with a garbage header, cut inside its header; Test2.ntx a folder: the
#             report box and Error.txt name the file, exit code 1, Test.dbf unchanged; a
#             garbage Test1.ntx is rebuilt and the program runs normally
#
#   browse.sh CASE PREFIX browse.exe winprobe.exe XBRUN SOURCE_DIR APP_DIR RES_DIR DIR
# XBRUN: the Linux runner; APP_DIR: app/ (the sample-data program); RES_DIR: the generated
# resources (the glyph bitmaps).
set -u
export LC_ALL=C
case_name=$1 prefix=$2 browse=$3 winprobe=$4 xbrun=$5 src=$6 app=$7 res=$8 dir=$9
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/scripts/wine-run
rm -rf "$dir" && mkdir -p "$dir" && cp "$browse" "$winprobe" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL $case_name: $*"; failed=1; }
probe() {
    timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./browse.exe "$@" >probe.out
    rc=$?
    tr -d '\r' <probe.out
    return $rc
}
host() { "$wine_run" --prefix "$prefix" --host "$@"; }
xdo() { host xdotool "$@"; }
shot() { host sh -c 'xwd -root -silent | convert xwd:- "$0"' "$1"; }
px() { python3 "$src/pixels.py" "$@"; }
field() { sed -n "s/\\(^\\|.* \\)$1=\"\\([^\"]*\\)\".*/\\2/p; t; s/\\(^\\|.* \\)$1=\\([^ ]*\\).*/\\2/p"; }
corners() { field "$1" | tr ',' ' '; }
caption="Hojeando Test.dbf con el driver NTX"

# The table, a copy to compare with after the run, and the expected rows.
table() {
    if [ "$1" = sample ]; then
        "$xbrun" "$app/sampledata.prg" "$app/testdbf.prg" >/dev/null
    else
        "$xbrun" "$src/fixture6.prg" >/dev/null
    fi
    cp Test.dbf Test.dbf.orig
    "$xbrun" --bytes "$src/orders.prg" 1 mu 2 "$(printf '\361\355')" 2 zz | tr -d '\r' |
        sed '/^$/d' >expected.txt
}

program=
start() {   # starts browse.exe, waits for its form; sets form, cx, cy (client origin)
    timeout -k 5 "${1:-60}" "$wine_run" --prefix "$prefix" ./browse.exe >stdout.txt 2>stderr.txt &
    program=$!
    form=$(probe --timeout 30000 --visible wait "TForm:$caption") || { fail "no form"; return 1; }
    set -- $(echo "$form" | corners client)
    cx=$1 cy=$2
    probe list "TForm:$caption" >children.txt
}
finish() {  # waits for the program's end: sets code
    wait "$program"
    code=$?
    program=
}
trap '[ -n "$program" ] && kill "$program" 2>/dev/null' EXIT
# The line of the form's child of a class whose top-left corner is at client X, Y.
at() {
    want_x=$((cx + $2)) want_y=$((cy + $3))
    awk -v c="class=\"$1\"" 'index($0, c)' children.txt | while read -r line; do
        set -- $(echo "$line" | corners rect)
        if [ "$1" -eq "$want_x" ] && [ "$2" -eq "$want_y" ]; then echo "$line"; break; fi
    done
}
# Checks that the child of a class at client X, Y has size W x H ("-" for any) and the
# text TEXT when given.
expect_child() {
    line=$(at "$1" "$2" "$3")
    [ -n "$line" ] || { fail "no $1 at $2, $3"; return; }
    set -- "$@" $(echo "$line" | corners rect)
    [ "$4" = - ] || { [ $(($8 - $6)) -eq "$4" ] && [ $(($9 - $7)) -eq "$5" ]; } ||
        fail "$1 at $2, $3 is $(($8 - $6)) x $(($9 - $7)), expected $4 x $5"
    [ -z "${TEXT:-}" ] || [ "$(echo "$line" | field text)" = "$TEXT" ] ||
        fail "$1 at $2, $3 reads \"$(echo "$line" | field text)\", expected \"$TEXT\""
}
# The visible row (1-based) oGrid1 draws in the focused selection colour, from a fresh
# screenshot.
selected_pos() {
    sleep 0.4
    shot sel.png
    set -- $(rows sel.png 26)
    first=$1 pitch=$2
    set -- $(echo "$(at TDbGrid 8 26)" | corners client)
    colour=$(probe syscolor 2 | sed 's/color=//')
    px runs sel.png $(($1 + 92)) "$2" "$4" "$colour" | awk -v f="$first" -v p="$pitch" '
        NR == 1 { print int((($1 + $2) / 2 - (f - p)) / p) + 1 }'
}
# The position of record R in order O of expected.txt.
position() { awk -v o="$1" -v r="$2" '$1 == o { n++; if ($2 == r) print n }' expected.txt; }
# The tab number of the focused child, by its class and place in the tab stops' table.
focused_stop() {
    line=$(probe list "TForm:$caption" | awk 'index($0, "depth=1") && index($0, "focus=1")')
    set -- $(echo "$line" | corners rect)
    awk -v c="$(echo "$line" | field class)" -v x=$(($1 - cx)) -v y=$(($2 - cy)) \
        'toupper(c) == $2 && x == $3 && y == $4 { print $1 }' stops.txt
}
# Double-clicks client x, y of the form and reads the dialog that opens: sets dialog_text,
# dialog_line; checks its title, its one button and its place over the form on request
# (CHECK_BOX=1); Escape closes it and the focus must be back in the grid clicked.
dialog() {
    xdo mousemove $((cx + $1)) "$2" click --repeat 2 --delay 80 1
    i=0 dialog_line=
    while [ $i -lt 50 ] && [ -z "$dialog_line" ]; do
        dialog_line=$(probe --timeout 0 --visible --top list | awk -v c="text=\"$caption\"" \
            'index($0, "visible=1") && !index($0, c) && index($0, "class=\"TForm\"")' | head -n 1)
        [ -n "$dialog_line" ] || sleep 0.2
        i=$((i + 1))
    done
    [ -n "$dialog_line" ] || { fail "no dialog after a double-click at $1, $2"; dialog_text=; return; }
    hwnd=$(echo "$dialog_line" | field hwnd)
    probe list "$hwnd" >dialog.txt
    dialog_text=$(field text <dialog.txt | grep '^Seleccionado: ' | head -n 1)
    if [ "${CHECK_BOX:-}" = 1 ]; then
        title=$(echo "$dialog_line" | field text)
        [ "$title" = "Información" ] || [ "$title" = "$(printf 'Informaci\363n')" ] ||
            fail "the dialog's title is \"$title\""
        n=$(grep -c 'class="TButton"' dialog.txt)
        [ "$n" -eq 1 ] || fail "the dialog has $n buttons"
        set -- $(echo "$dialog_line" | corners rect) $(echo "$form" | corners rect)
        dx=$((($1 + $3) / 2 - ($5 + $7) / 2)) dy=$((($2 + $4) / 2 - ($6 + $8) / 2))
        [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || fail "the dialog is $dx, $dy from the form's centre"
    fi
    xdo key Escape
    i=0
    while probe --timeout 0 list "$hwnd" >/dev/null 2>&1; do
        [ $i -lt 50 ] || { fail "Escape did not close the dialog"; return; }
        sleep 0.2; i=$((i + 1))
    done
    if [ "${CHECK_BOX:-}" = 1 ]; then
        sleep 0.3
        probe list "TForm:$caption" | awk 'index($0, "focus=1")' | grep -q 'class="TDbGrid"' ||
            fail "the focus is not back in the grid after Escape"
    fi
}
# The dialog's text for record R (the last field of its line in expected.txt).
text_of() { awk -v r="$1" '$1 == 0 && $2 == r { sub(/^[^ ]+ [^ ]+ /, ""); print }' expected.txt; }
# Double-clicks visible row N of the grid at client y G and expects record R.
expect_row() {
    set -- "$@" $(rows sel.png "$1")
    y=$(($4 - $5 / 2 + ($2 - 1) * $5))
    dialog 60 "$y"
    want=$(text_of "$3")
    [ "$dialog_text" = "$want" ] || fail "row $2 of the grid at $1 shows \"$dialog_text\", expected \"$want\""
}
close_form() { probe post "TForm:$caption" WM_CLOSE >/dev/null; finish; }
expect_clean_exit() {
    [ "$code" -eq 0 ] || fail "exit code $code after $1"
    [ ! -e Error.txt ] || { fail "Error.txt after $1"; cat Error.txt; }
    cmp -s Test.dbf Test.dbf.orig || fail "Test.dbf changed by the run ($1)"
}
# The grid's rows: the y of row 1's bottom line and the row pitch, from the grid lines
# (0xC0C0C0) down the first column of the grid at client Y.
rows() {
    image=$1
    set -- $(echo "$(at TDbGrid 8 "$2")" | corners client)
    px runs "$image" $(($1 + 92)) "$2" "$4" '#C0C0C0' >lines.txt
    # Each row ends with a one-pixel line: the first is row 1's.
    awk '$1 == $2 { n++; y[n] = $1 } END { if (n >= 2) print y[1], y[2] - y[1] }' lines.txt
}

case $case_name in
start)
    table fixture
    start || exit 1
    n=$(probe --top list | awk 'index($0, "class=\"TForm\"") && index($0, "visible=1")' | wc -l)
    [ "$n" -eq 1 ] || fail "$n visible forms, expected 1"
    style=$(echo "$form" | field style) ex=$(echo "$form" | field exstyle)
    # Dialog border: caption and system menu, no sizing frame, no minimise or maximise box.
    [ $((style & 0x00C80000)) -eq $((0x00C80000)) ] || fail "style $style lacks WS_CAPTION or WS_SYSMENU"
    [ $((style & 0x00070000)) -eq 0 ] || fail "style $style has a sizing frame or a min/max box"
    [ $((ex & 1)) -eq 1 ] || fail "exstyle $ex lacks WS_EX_DLGMODALFRAME"
    set -- $(echo "$form" | corners client)
    [ $(($3 - $1)) -eq 416 ] && [ $(($4 - $2)) -eq 412 ] || fail "client area $(($3 - $1)) x $(($4 - $2))"
    set -- $(echo "$form" | corners rect)
    [ "$1" -eq $(((1024 - ($3 - $1)) / 2)) ] && [ "$2" -eq $(((768 - ($4 - $2)) / 2)) ] ||
        fail "form at $1, $2 is not centred on the screen"
    app=$(probe --top list | awk 'index($0, "class=\"TApplication\"")' | field text)
    [ "$app" = Prueba ] || fail "application window text \"$app\""
    # Both orders, walked by Perl's NTX reader: the records of orders 1 and 2.
    perl "$root/tests/rdd/ntx/interop_ntx.pl" n=Test1.ntx=C a=Test2.ntx=C >walk.txt ||
        fail "the orders cannot be read"
    for order in 1 2; do
        tag=$(echo n a | cut -d' ' -f$order)
        walked=$(awk -F'|' -v t=$tag '$1 == t { print $3 }' walk.txt | tr '\n' ' ')
        want=$(awk -v o=$order '$1 == o { print $2 }' expected.txt | tr '\n' ' ')
        [ "$walked" = "$want" ] || fail "Test$order.ntx walks records $walked, expected $want"
    done
    close_form
    expect_clean_exit WM_CLOSE
    ;;
layout)
    table fixture
    start || exit 1
    TEXT="Base de datos indexdada:" expect_child TLabel 8 8 - -
    TEXT="Base de datos sin indexar:" expect_child TLabel 8 190 - -
    [ -n "$(at TLabel 350 380)" ] || fail "no Label3 at 350, 380"
    expect_child TSpeedButton 340 4 21 21
    expect_child TSpeedButton 360 4 21 21
    expect_child TDbGrid 8 26 400 150
    expect_child TDbGrid 8 210 400 150
    TEXT="&Salir" expect_child TButton 170 376 70 24
    sleep 0.5
    shot shot.png
    px glyph shot.png $((cx + 340)) $((cy + 4)) 21 21 "$res/index1.bmp" >/dev/null ||
        fail "SpeedButton1 does not show INDEX1"
    px glyph shot.png $((cx + 360)) $((cy + 4)) 21 21 "$res/index2.bmp" >/dev/null ||
        fail "SpeedButton2 does not show INDEX2"
    # Both grids' headers carry {"Head", "Index1", "Index2"}: the second section's glyph in
    # the bar at the grid's top, whose height shows its top 12 rows whole.
    convert "$res/index1.bmp" -crop 16x12+0+0 +repage top-index1.bmp
    for g in 26 210; do
        px glyph shot.png $((cx + 8)) $((cy + g)) 400 20 top-index1.bmp >/dev/null ||
            fail "the header of the grid at client y $g does not show INDEX1"
    done
    close_form
    expect_clean_exit layout
    ;;
colours)
    table fixture
    start || exit 1
    grid1=$(at TDbGrid 8 26) grid2=$(at TDbGrid 8 210)
    [ "$(echo "$grid1" | field focus)" = 1 ] || fail "oGrid1 has not the focus"
    sleep 0.5
    shot shot.png
    focused=$(probe syscolor 2 | sed 's/color=//') unfocused=$(probe syscolor 3 | sed 's/color=//')
    info=$(probe syscolor 24 | sed 's/color=//')
    for g in 26 210; do
        set -- $(rows shot.png $g)
        [ $# -eq 2 ] || { fail "no rows found in the grid at client y $g"; continue; }
        first=$1 pitch=$2
        gx=$(echo "$(at TDbGrid 8 $g)" | corners client | awk '{ print $1 + 60 }')
        want=$focused
        [ $g -eq 210 ] && want=$unfocused
        # Row 1 (the current record, ordinal 1) selected; rows 2 to 6 by their ordinal.
        for r in 1 2 3 4 5 6; do
            y=$((first - pitch / 2 + (r - 1) * pitch))
            got=$(px colour shot.png "$gx" "$y")
            if [ $r -gt 1 ]; then
                want='#FFFFFF'
                [ $((r % 2)) -eq 1 ] && want=$info
            fi
            [ "$got" = "$want" ] || fail "grid at $g, row $r is $got, expected $want"
        done
    done
    close_form
    expect_clean_exit colours
    ;;
clock)
    table fixture
    start || exit 1
    sleep 1.2
    h3=$(at TLabel 350 380 | field hwnd)
    t1=$(probe list "$h3" | field text) now=$(date +%s)
    echo "$t1" | grep -Eq '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$' || fail "Label3 reads \"$t1\""
    shown=$(date -d "$(date +%F) $t1" +%s 2>/dev/null || echo 0)
    diff=$((now - shown))
    [ ${diff#-} -le 2 ] || fail "Label3 reads $t1, $diff s from the local time"
    sleep 1.5
    t2=$(probe list "$h3" | field text)
    [ "$t2" != "$t1" ] || fail "Label3 still reads $t1 1.5 s later"
    close_form
    expect_clean_exit clock
    ;;
tab)
    table fixture
    start || exit 1
    # "Member CLASS x y w h tab n" lines of the program's report: n, class, x, y.
    awk '/ tab [0-9]+$/ { print $NF, $2, $3, $4 }' "$src/browse_class.out" | sort -n >stops.txt
    n=$(wc -l <stops.txt)
    here=$(focused_stop)
    [ "$here" = "$(awk '$2 == "TDBGRID" && $4 == 26 { print $1 }' stops.txt)" ] ||
        fail "the focus starts on tab stop \"$here\", not oGrid1"
    for key in Tab shift+Tab; do
        visited=
        for i in $(seq "$n"); do
            xdo key "$key"
            sleep 0.3
            got=$(focused_stop)
            if [ "$key" = Tab ]; then want=$((here % n + 1)); else want=$(((here + n - 2) % n + 1)); fi
            [ "$got" = "$want" ] || fail "$key from stop $here went to \"$got\", expected $want"
            here=$want
            visited="$visited $got"
        done
        [ "$(echo $visited | tr ' ' '\n' | sort -u | wc -l)" -eq "$n" ] || fail "$key visited$visited"
    done
    close_form
    expect_clean_exit tab
    ;;
search)
    table fixture
    start || exit 1
    grid1=$(echo "$(at TDbGrid 8 26)" | field hwnd)
    search_label() {
        probe list "$grid1" | awk 'index($0, "class=\"TLabel\"") && index($0, "visible=1")' | field text
    }
    xdo type --delay 150 mu
    [ "$(search_label)" = mu ] || fail "the search label shows \"$(search_label)\" after mu"
    rec=$(awk '$1 == "search" && $2 == 1 && $3 == "mu" { print $5 }' expected.txt)
    [ "$(selected_pos)" = "$(position 1 "$rec")" ] ||
        fail "mu selects row $(selected_pos), expected $(position 1 "$rec") (record $rec)"
    xdo key BackSpace
    sleep 0.3
    [ "$(search_label)" = m ] || fail "the search label shows \"$(search_label)\" after Backspace"
    xdo key Tab
    sleep 0.3
    [ -z "$(search_label)" ] || fail "the search label still shows after Tab"
    xdo key shift+Tab
    # The last-name order; its first row is current.
    xdo mousemove $((cx + 370)) $((cy + 14)) click 1
    sleep 0.3
    set -- $(rows sel.png 26)
    xdo mousemove $((cx + 60)) $(($1 - $2 / 2)) click 1
    # The two Windows-1252 bytes from a file (an argument would pass through the locale).
    printf '\361\355' >typed.txt
    probe typefile "$grid1" typed.txt >/dev/null
    rec=$(awk '$1 == "search" && $2 == 2 && $3 != "zz" { print $5 }' expected.txt)
    [ "$(selected_pos)" = "$(position 2 "$rec")" ] ||
        fail "the posted search selects row $(selected_pos), expected $(position 2 "$rec") (record $rec)"
    probe type "$grid1" zz >/dev/null
    [ "$(selected_pos)" = 6 ] || fail "a text nothing matches selects row $(selected_pos), not the last"
    close_form
    expect_clean_exit search
    ;;
orders)
    table fixture
    start || exit 1
    shot sel.png
    CHECK_BOX=1 expect_row 26 1 "$(awk '$1 == 1 { print $2; exit }' expected.txt)"
    for order in 1 2 1; do
        if [ $order -eq 2 ]; then xdo mousemove $((cx + 370)) $((cy + 14)) click 1; fi
        if [ $order -eq 1 ] && [ -n "${switched:-}" ]; then xdo mousemove $((cx + 350)) $((cy + 14)) click 1; fi
        switched=1
        sleep 0.3
        r=0
        for rec in $(awk -v o=$order '$1 == o { print $2 }' expected.txt); do
            r=$((r + 1))
            expect_row 26 $r "$rec"
        done
    done
    r=0
    for rec in $(awk '$1 == 0 { print $2 }' expected.txt); do
        r=$((r + 1))
        expect_row 210 $r "$rec"
    done
    close_form
    expect_clean_exit orders
    ;;
sample)
    table sample
    start || exit 1
    shot sel.png
    set -- $(rows sel.png 26)
    first=$1 pitch=$2
    set -- $(echo "$(at TDbGrid 8 26)" | corners client)
    visible=$(( ($4 - first) / pitch + 1 ))
    # Ordinals reached: PgDn to the last visible row, PgDn by VisibleRows - 2, End, Home.
    for step in "Next $visible" "Next $((2 * visible - 2))" "End 3000" "Home 1"; do
        set -- $step
        xdo key "$1"
        pos=$(selected_pos)
        [ -n "$pos" ] || { fail "no selected row after $1"; continue; }
        rec=$(awk -v n="$2" '$1 == 1 { k++; if (k == n) print $2 }' expected.txt)
        y=$((first - pitch / 2 + (pos - 1) * pitch))
        dialog 60 "$y"
        want=$(text_of "$rec")
        [ "$dialog_text" = "$want" ] || fail "after $1 the row shows \"$dialog_text\", expected \"$want\""
    done
    xdo type --delay 150 mar
    rec=$("$xbrun" --bytes "$src/orders.prg" 1 mar | tr -d '\r' | awk '$1 == "search" { print $5 }')
    pos=$(selected_pos)
    y=$((first - pitch / 2 + (pos - 1) * pitch))
    dialog 60 "$y"
    [ "$dialog_text" = "$(text_of "$rec")" ] || fail "mar selects \"$dialog_text\""
    close_form
    expect_clean_exit sample
    ;;
copies)
    table fixture
    start || exit 1
    first_pid=$(echo "$form" | field pid)
    first_program=$program
    timeout -k 5 60 "$wine_run" --prefix "$prefix" ./browse.exe >stdout2.txt 2>stderr2.txt &
    second_program=$!
    i=0 second=
    while [ $i -lt 100 ] && [ -z "$second" ]; do
        sleep 0.3
        second=$(timeout 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --top list | tr -d '\r' |
                 awk -v c="text=\"$caption\"" -v p="pid=$first_pid " \
                     'index($0, c) && index($0, "visible=1") && !index($0, p)' | head -n 1)
        i=$((i + 1))
    done
    [ -n "$second" ] || fail "the second copy shows no form"
    sleep 1
    timeout 30 "$wine_run" --prefix "$prefix" ./winprobe.exe post "$(echo "$second" | field hwnd)" WM_CLOSE >/dev/null
    wait "$second_program"
    [ $? -eq 0 ] || fail "the second copy ended with $?"
    [ ! -e Error.txt ] || { fail "Error.txt after the second copy"; cat Error.txt; }
    # The first copy, over the orders the second rebuilt.
    program=$first_program
    sleep 0.5
    shot sel.png
    xdo mousemove $((cx + 370)) $((cy + 14)) click 1
    sleep 0.3
    expect_row 26 1 "$(awk '$1 == 2 { print $2; exit }' expected.txt)"
    xdo mousemove $((cx + 350)) $((cy + 14)) click 1
    sleep 0.3
    expect_row 26 1 "$(awk '$1 == 1 { print $2; exit }' expected.txt)"
    xdo type --delay 150 mu
    rec=$(awk '$1 == "search" && $2 == 1 && $3 == "mu" { print $5 }' expected.txt)
    [ "$(selected_pos)" = "$(position 1 "$rec")" ] || fail "mu selects row $(selected_pos) in the first copy"
    close_form
    expect_clean_exit "two copies"
    perl "$root/tests/rdd/ntx/interop_ntx.pl" n=Test1.ntx=C a=Test2.ntx=C >walk.txt ||
        fail "the orders cannot be read after two copies"
    ;;
exits)
    table fixture
    for how in salir alt-s close-box; do
        start || exit 1
        case $how in
            salir) set -- $(at TButton 170 376 | corners rect)
                   xdo mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) click 1 ;;
            alt-s) xdo key alt+s ;;
            close-box) set -- $(echo "$form" | corners rect)
                       # The close box sits at the right end of the caption bar.
                       xdo mousemove $(($3 - 12)) $((${2} + 11)) click 1 ;;
        esac
        i=0
        while kill -0 "$program" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.2; i=$((i + 1)); done
        kill -0 "$program" 2>/dev/null && { fail "still running after $how"; kill "$program"; }
        finish
        expect_clean_exit "$how"
        rm -f Test1.ntx Test2.ntx
    done
    ;;
failures)
    "$xbrun" "$src/fixture6.prg" >/dev/null
    cp Test.dbf good.dbf
    # Each: how the table is spoilt, the text the report must show.
    for how in missing header truncated ntxfolder; do
        rm -rf Test.dbf Test1.ntx Test2.ntx Error.txt
        case $how in
            missing) want="Test.dbf" ;;
            header) cp good.dbf Test.dbf
                    printf 'garbage header garbage header' | dd of=Test.dbf conv=notrunc 2>/dev/null
                    want="Test.dbf" ;;
            truncated) head -c 64 good.dbf >Test.dbf; want="Test.dbf" ;;
            ntxfolder) cp good.dbf Test.dbf; mkdir Test2.ntx; want="Test2.ntx" ;;
        esac
        [ -e Test.dbf ] && cp Test.dbf Test.dbf.orig
        timeout -k 5 60 "$wine_run" --prefix "$prefix" ./browse.exe >stdout.txt 2>stderr.txt &
        program=$!
        box=$(probe --timeout 30000 answer OK) || { fail "$how: no report box"; kill "$program"; }
        finish
        [ "$code" -eq 1 ] || fail "$how: exit code $code, expected 1"
        echo "$box" | grep -q "$want" || fail "$how: the box does not name $want: $box"
        grep -q "$want" Error.txt 2>/dev/null || fail "$how: Error.txt does not name $want"
        [ ! -e Test.dbf.orig ] || cmp -s Test.dbf Test.dbf.orig || fail "$how: Test.dbf changed"
        rm -rf Test.dbf.orig Test2.ntx
    done
    # A garbage Test1.ntx left from before is rebuilt.
    rm -f Error.txt
    cp good.dbf Test.dbf
    cp good.dbf Test.dbf.orig
    head -c 2048 /dev/urandom >Test1.ntx
    start || exit 1
    close_form
    expect_clean_exit "a garbage Test1.ntx"
    ;;
*)
    echo "browse.sh: unknown case $case_name" >&2
    exit 2
    ;;
esac
[ "$failed" -eq 0 ] || { cat stderr.txt 2>/dev/null; [ -e Error.txt ] && cat Error.txt; }
exit $failed
