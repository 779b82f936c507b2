#!/bin/sh
# Runs each case of sysdialog_run.prg by xbrun.exe and answers its system dialogs (and one
# MESSAGEDLG, read and pressed like a system box) from outside with winprobe: the dialog is
# found by its class and caption, its window must be centred on the 1024 x 768 screen, its
# fields are filled and a button pressed; then the program's output is compared. The find
# case checks the big icon from inside, in its event, since another process cannot ask for it
# under Wine; the colour case samples the custom colours of the second dialog on a
# screenshot; the print dialog runs without a printer, then with a queue of a print scheduler
# the script starts in the case directory (cupsd, as the printing tests use).
#
#   sysdialogs.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir/data" && cp "$runner" "$winprobe" "$src/sysdialog_run.prg" "$dir/" &&
    cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $case: $*"; failed=1; }
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }

# field KEY LINE: the value of key=value in a listing line
field() { printf '%s\n' "$2" | tr ' ' '\n' | sed -n "s/^$1=//p" | head -n 1; }

# dialog CAPTION [x]: waits for the dialog and checks it is centred (only across with x: the
# explorer-style dialog grows after its initialisation); its listing is left in $case.list.
dialog() {
    probe --timeout 20000 wait "#32770:$1" >"$case.wait" || { fail "no dialog \"$1\""; return 1; }
    probe list "#32770:$1" >"$case.list"
    rect=$(field rect "$(cat "$case.wait")")
    IFS=, read -r l t r b <<EOR
$rect
EOR
    w=$((r - l)) h=$((b - t))
    [ "$l" -eq $(((1024 - w) / 2)) ] || fail "\"$1\" not centred across: $rect"
    [ "${2:-}" = x ] || [ "$t" -eq $(((768 - h) / 2)) ] || fail "\"$1\" not centred down: $rect"
}
press() { probe answer "$1" "#32770:$2" >/dev/null || fail "cannot press $1 in \"$2\""; }
has() { grep -q "$1" "$case.list" || fail "$2"; }

# pixel X Y: the colour of the screen's pixel, as ImageMagick names it
pixel() {
    "$wine_run" --prefix "$prefix" --host sh -c 'xwd -root -silent | convert xwd:- shot.png'
    convert shot.png -format "%[pixel:p{$1,$2}]" info:
}

drive_open() {
    dialog Abrir x && has 'class="ComboBox" text="data"' "not opened in the directory"
    probe fill '#32770:Abrir' 0x47C notas && press '#1' Abrir
    dialog Abrir x && probe select '#32770:Abrir' 0x470 Todo && probe fill '#32770:Abrir' 0x47C resumen &&
        press '#1' Abrir
    dialog Abrir x && press Cancel Abrir
}
drive_save() { dialog Guardar x && press '#1' Guardar; }
drive_folder() {
    dialog Carpeta && has 'class="Static" text="Elija una carpeta"' "no message above the tree"
    press OK Carpeta
    dialog Carpeta && press OK Carpeta
}
drive_color() {
    dialog Color && press "Add to Custom Colors" Color && press OK Color
    dialog Color || return
    # The custom colours' panel: the second empty frame of the listing; its first cell holds
    # the red added before, the second is still white.
    line=$(grep 'class="Static" text="" style=0x5003000B' "$case.list" | sed -n 2p)
    IFS=, read -r l t r b <<EOR
$(field rect "$line")
EOR
    cw=$(((r - l) / 8))
    [ "$(pixel $((l + cw / 2)) $((t + 8)))" = "srgb(255,0,0)" ] || fail "the custom colour is not red"
    [ "$(pixel $((l + cw + cw / 2)) $((t + 8)))" = "srgb(255,255,255)" ] || fail "the next custom colour is not white"
    press Cancel Color
}
drive_font() {
    dialog Letra && ! grep -q 'class="ComboBox" text="MS Sans Serif"' "$case.list" ||
        fail "the face list shows MS Sans Serif"
    probe select '#32770:Letra' 0x470 "Liberation Sans" && press OK Letra
    dialog Letra && press Cancel Letra
}
drive_find() {
    dialog Buscar && probe fill '#32770:Buscar' 0x480 hola && press '#1' Buscar
    dialog Buscar && probe fill '#32770:Buscar' 0x480 hola && probe fill '#32770:Buscar' 0x481 adios &&
        probe send '#32770:Buscar/Button:Match Case' BM_CLICK >/dev/null && press '#1024' Buscar
    dialog Buscar && probe fill '#32770:Buscar' 0x480 a && probe fill '#32770:Buscar' 0x481 b &&
        press '#1025' Buscar
    dialog Buscar && probe fill '#32770:Buscar' 0x480 z && press '#1' Buscar
    dialog Buscar && probe post '#32770:Buscar' WM_QUIT
}
drive_message() {
    probe --timeout 20000 answer Cancelar TForm >"$case.box" || fail "no message dialog"
    grep -q 'text="Seleccionado: L.PEZ"' "$case.box" || fail "the text read: $(cat "$case.box")"
}
# Without a printer the system first says so in a box, and the dialog answers cancelled.
drive_print() {
    probe --timeout 20000 answer OK '#32770:Print' >"$case.box" || fail "no box"
    grep -q "install a printer" "$case.box" || fail "not the no-printer box: $(cat "$case.box")"
}

drive_printer() {
    dialog Imprimir && has 'class="ComboBox" text="first"' "the queue is not chosen"
    has 'class="Edit" text="2"' "the copies are not shown"
    press OK Imprimir
}

# A print scheduler of the case's own for the printer case (as the printing tests run one):
# its configuration, spool and socket in the case directory, one raw queue "first".
scheduler() {
    s=$PWD/cups && mkdir -p "$s/conf" "$s/spool" "$s/cache" "$s/state" "$s/log" || return 1
    printf 'Listen %s/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing Off\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n' \
        "$s" >"$s/conf/cupsd.conf"
    printf 'ServerRoot %s/conf\nRequestRoot %s/spool\nCacheDir %s/cache\nStateDir %s/state\nTempDir %s/spool\nErrorLog %s/log/error_log\nFileDevice Yes\nSandboxing Relaxed\n' \
        "$s" "$s" "$s" "$s" "$s" "$s" >"$s/conf/cups-files.conf"
    /usr/sbin/cupsd -f -c "$s/conf/cupsd.conf" -s "$s/conf/cups-files.conf" &
    cupsd=$!
    trap 'kill $cupsd 2>/dev/null' EXIT
    export CUPS_SERVER="$s/cups.sock"
    # Up to 60 s for it to run (lpstat -r answers 0 either way and says whether it runs).
    i=0
    until lpstat -r 2>/dev/null | grep -q 'is running' || [ $i -ge 120 ]; do sleep 0.5; i=$((i + 1)); done
    lpadmin -p first -E -v file:///dev/null -m raw >/dev/null 2>&1 && lpadmin -d first >/dev/null 2>&1
}

while IFS='|' read -r case out; do
    if [ "$case" = printer ]; then
        scheduler || fail "no print scheduler"
        run="--host env CUPS_SERVER=$CUPS_SERVER wine"
    else
        run=
    fi
    # shellcheck disable=SC2086
    timeout -k 5 90 "$wine_run" --prefix "$prefix" $run ./xbrun.exe sysdialog_run.prg "$case" \
        >"$case.stdout" 2>"$case.stderr" &
    run=$!
    drive_$case
    wait $run
    code=$?
    [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$case.stderr")"
    [ -e Error.txt ] && fail "Error.txt: $(cat Error.txt)" && rm -f Error.txt
    printf "$out" | cmp -s - "$case.stdout" || fail "standard output: $(cat "$case.stdout")"
done <<'CASES'
open|\n.T. <dir>notas.txt          1\n.T. <dir>resumen          2\n.F. <dir>          2
save|\n.T. <dir>informe.txt          1
folder|\n.T. C:\\windows\\\n.T. C:\\
color|\n.T.        255\n.F.      65280
font|\nMS Sans Serif .T. Liberation Sans\n.F. Liberation Sans
find|\nfind TREPLACEDIALOG hola .T. .F. .F. second: .F. big icon: .T. form enabled: 0\n.T.\nreplace hola adios .T. .T. .F. .F.\n.T.\nreplace a b .T. .F. .F. .T.\n.T.\ndestroyed in its event\n.T. open dialogs:          0 .T.\n.T. open dialogs:          0 form enabled: 1
message|\n         2
print|\n.F. []          2          1          3 .F.          0
printer|\n[first]\n.T. [first]          2          1          3 .F.          0
CASES
exit $failed
