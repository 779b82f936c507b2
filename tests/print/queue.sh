#!/bin/sh
# Printing through a print scheduler of the test's own: cupsd with its configuration, spool,
# socket and two raw queues, all in the case directory (nothing under /etc), the documents
# the queues received kept in its spool,
# reached by Wine through CUPS_SERVER. queue.prg prints three pages, page n filling slot n;
# Ghostscript renders what the queue received and the filled slots give the sequence: 1-2-3
# without the dialog, in a job named by the printer's Title, the square 10 mm from the paper's
# corner landing there; then the second queue chosen by Active. Through the print dialog,
# driven by winprobe: 2 copies collated 1-2-3-1-2-3, not collated 1-1-2-2-3-3, pages 2 to 3
# 2-3, Cancel nothing, the other queue chosen there taking the job with Active unchanged.
#
#   queue.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
root="$(cd "$(dirname "$0")/../.." && pwd)"
wine_run="$root/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/queue.prg" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }
mkdir -p conf spool cache state log
cat >conf/cupsd.conf <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing Off
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >conf/cups-files.conf <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF
/usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" &
cupsd=$!
trap 'kill $cupsd 2>/dev/null' EXIT
export CUPS_SERVER="$dir/cups.sock"
# Waits for the scheduler (a few seconds on two loaded cores, so up to 60 s): lpstat -r
# answers 0 either way and says whether it runs.
running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
i=0
until running || [ $i -ge 120 ]; do sleep 0.5; i=$((i + 1)); done
running || fail "the scheduler did not start: $(cat log/error_log 2>/dev/null)"
for q in first second; do
    lpadmin -p $q -E -v "file:///dev/null" -m raw >/dev/null 2>&1 || fail "lpadmin $q"
done
lpadmin -d first >/dev/null 2>&1

# Runs queue.prg with the scheduler's socket ($2: the queue to choose) and copies the document
# of the queue's newest job from the spool (the scheduler keeps it) to $1.prn.
print() {
    timeout -k 5 60 "$wine_run" --prefix "$prefix" --host env CUPS_SERVER="$CUPS_SERVER" \
        wine ./xbrun.exe queue.prg $2 >"$1.out" 2>&1 || fail "queue.prg $2: $(cat "$1.out")"
    job=
    for i in $(seq 40); do
        job=$(lpstat -W completed -o "$1" 2>/dev/null | sed -n "s/^$1-\([0-9]*\) .*/\1/p" | sort -n | tail -1)
        [ -n "$job" ] && break
        sleep 0.5
    done
    cp "spool/$(printf 'd%05d-001' "${job:-0}")" "$1.prn" 2>/dev/null || fail "no job on $1"
}
# The slots filled on each rendered page, as "1-2-3".
slots() {
    rm -f page-*.png
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pnggray -r72 -sOutputFile=page-%d.png "$1" >gs.txt 2>&1 ||
        { echo "Ghostscript failed: $(head -1 gs.txt)"; return; }
    seq=
    for png in $(ls page-*.png | sort -t- -k2 -n); do
        h=$(identify -format %h "$png")
        for n in 1 2 3; do
            x=$(( (20 + (n - 1) * 30) * 72 * 10 / 254 ))
            y=$(( 20 * 72 * 10 / 254 ))
            v=$(convert "$png" -format "%[fx:int(255*p{$x,$y})]" info:)
            [ "$v" -lt 128 ] && seq="$seq${seq:+-}$n"
        done
    done
    echo "$seq"
}

print first ""
grep -q '^printers          2 first$' first.out || fail "printers: $(cat first.out)"
[ "$(slots first.prn)" = "1-2-3" ] || fail "without the dialog: $(slots first.prn)"
grep -aq 'Trabajo de prueba' spool/c* 2>/dev/null || grep -q 'Trabajo de prueba' log/page_log 2>/dev/null ||
    fail "no job named by the Title"
# The square 10-30 mm from the corner: 28-85 points; its edges at 10 mm give way to white.
x=$(( 9 * 72 * 10 / 254 ))
[ "$(convert page-1.png -format "%[fx:int(255*p{$x,$x})]" info:)" -gt 128 ] || fail "page 1 dark at 9 mm"
x=$(( 11 * 72 * 10 / 254 ))
[ "$(convert page-1.png -format "%[fx:int(255*p{$x,$x})]" info:)" -lt 128 ] || fail "page 1 light at 11 mm"

print second second
grep -q '^active second$' second.out || fail "Active: $(cat second.out)"
[ "$(slots second.prn)" = "1-2-3" ] || fail "on the second queue: $(slots second.prn)"
[ "$(lpstat -W completed -o first | wc -l)" -eq 1 ] || fail "the first queue took the second job"

# The newest job's number on a queue (0 without one).
newest() { lpstat -W completed -o "$1" 2>/dev/null | sed -n "s/^$1-\([0-9]*\) .*/\1/p" | sort -n | tail -1; }
probe() { "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }
# dialog NAME QUEUE BUTTON [winprobe command ; ...]: runs queue.prg with the dialog, drives it,
# presses BUTTON; NAME.prn gets the new job of QUEUE, or stays absent without one.
dialog() {
    local name=$1 queue=$2 button=$3 before
    shift 3
    before=$(newest "$queue")
    rm -f "$name.prn"
    timeout -k 5 60 "$wine_run" --prefix "$prefix" --host env CUPS_SERVER="$CUPS_SERVER" \
        wine ./xbrun.exe queue.prg dialog >"$name.out" 2>&1 &
    local run=$!
    probe --timeout 20000 wait '#32770:Print' >/dev/null || fail "$name: no print dialog"
    while [ $# -gt 0 ]; do
        local cmd=
        while [ $# -gt 0 ] && [ "$1" != ";" ]; do cmd="$cmd '$1'"; shift; done
        [ $# -gt 0 ] && shift
        eval probe "$cmd" >/dev/null || fail "$name: winprobe$cmd"
    done
    probe answer "$button" '#32770:Print' >/dev/null || fail "$name: no $button"
    wait $run || fail "$name: exit code $?"
    local job=
    for i in $(seq 20); do
        job=$(newest "$queue")
        [ "${job:-0}" != "${before:-0}" ] && break
        [ "$button" = Cancel ] && break
        sleep 0.5
    done
    [ "${job:-0}" != "${before:-0}" ] && cp "spool/$(printf 'd%05d-001' "$job")" "$name.prn"
}
dialog collated first OK fill '#32770:Print' 1154 2 ";" click '#32770:Print/Button:C&ollate'
[ "$(slots collated.prn)" = "1-2-3-1-2-3" ] || fail "2 copies collated: $(slots collated.prn)"
dialog uncollated first OK fill '#32770:Print' 1154 2
[ "$(slots uncollated.prn)" = "1-1-2-2-3-3" ] || fail "2 copies: $(slots uncollated.prn)"
dialog range first OK click '#32770:Print/Button:Pa&ges' ";" fill '#32770:Print' 1152 2 ";" \
    fill '#32770:Print' 1153 3
[ "$(slots range.prn)" = "2-3" ] || fail "pages 2 to 3: $(slots range.prn)"
dialog cancelled first Cancel
[ ! -e cancelled.prn ] || fail "Cancel printed"
grep -q '^printed          3 first$' cancelled.out || fail "after Cancel: $(cat cancelled.out)"
dialog other second OK select '#32770:Print' 1139 second
[ "$(slots other.prn)" = "1-2-3" ] || fail "the queue chosen in the dialog: $(slots other.prn)"
grep -q '^printed          3 first$' other.out || fail "Active after the job: $(cat other.out)"
exit $failed
