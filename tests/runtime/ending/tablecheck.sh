# Sourced by the shut-down scripts: checks of a table left behind, reported through `fail`.
#   table_holds TABLE IDS   the header count equals the whole records the file holds, and a
#                           later process sees exactly IDS (blank-separated) in each mode
# Needs $xbrun and listtable.prg in the current directory.
header_u() { od -An -tu"$1" -j"$2" -N"$1" "$3" | tr -d ' '; }
table_holds() {
    count=$(header_u 4 4 "$1.dbf") hl=$(header_u 2 8 "$1.dbf") rl=$(header_u 2 10 "$1.dbf")
    size=$(wc -c < "$1.dbf")
    [ $(( (size - hl) / rl )) = "$count" ] ||
        fail "$1.dbf: header count $count, but the file holds $(( (size - hl) / rl )) records"
    for mode in exclusive shared; do
        got=$("$xbrun" listtable.prg "$1" $mode 2>&1 | tr -s ' \n' ' ')
        want=" $1 $mode $(echo $2 | wc -w) $2"
        [ "$got" = "$want" ] || fail "$1 opened $mode: got '$got', expected '$want'"
    done
}
