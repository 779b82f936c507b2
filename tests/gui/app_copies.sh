#!/bin/sh
# The application under renamed copies of xbrun.exe: MYAPP.V2.EXE in a directory whose name
# holds a blank, titled "Myapp" (the name up to its first dot, lower case after the first
# letter), and Año.exe, titled "Año" (Windows-1252 on standard output). Each registers the
# document type ".xbcopy"; "wine reg query" then reads the five keys, the two open commands
# holding the quoted ExeName the program printed, the icon its path with ",0".
#
#   app_copies.sh PREFIX xbrun.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 src=$3 dir=$4
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir/with blank" && cd "$dir" || exit 2
cp "$src/app_copies.prg" . || exit 2
cp "$runner" "with blank/MYAPP.V2.EXE" && cp "$runner" "$(printf 'A\303\261o.exe')" || exit 2
failed=0
fail() { printf 'FAIL: %s\n' "$*"; failed=1; }
# The default value of a key of HKEY_CLASSES_ROOT as reg query prints it (in the console's
# code page 437), in Windows-1252 like the program's output.
value() {
    timeout -k 5 30 "$wine_run" --prefix "$prefix" reg query "HKEY_CLASSES_ROOT\\$1" |
        iconv -f CP437 -t CP1252 | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}

# Each copy: its file, its title and its file name as Windows names it (Windows-1252).
for run in "with blank/MYAPP.V2.EXE|Myapp|with blank\\MYAPP.V2.EXE" \
           "$(printf 'A\303\261o.exe|A\361o|A\361o.exe')"; do
    exe=${run%%|*} title=${run#*|} name=${run##*|}
    title=${title%|*}
    out=$(printf '%s' "$exe" | tr -c 'A-Za-z0-9' _).txt
    timeout -k 5 60 "$wine_run" --prefix "$prefix" "./$exe" app_copies.prg >"$out" 2>&1 ||
        fail "$exe: exit code $?"
    got=$(tr -d '\r' <"$out" | sed -n 2p)
    [ "$got" = "$title" ] || fail "$exe: title \"$got\", expected \"$title\""
    path=$(tr -d '\r' <"$out" | sed -n 3p)
    case $path in
        [A-Z]:\\*\\"$name") ;;
        *) fail "$exe: ExeName $path" ;;
    esac
    for key in '.xbcopy|xbcopy.Document' 'xbcopy.Document|Copy test document' \
               ".xbcopy\\shell\\open\\command|\"$path\" \"%1\"" \
               "xbcopy.Document\\shell\\open\\command|\"$path\" \"%1\"" \
               "xbcopy.Document\\DefaultIcon|$path,0"; do
        got=$(value "${key%%|*}")
        [ "$got" = "${key#*|}" ] || fail "$exe: ${key%%|*} is [$got], expected [${key#*|}]"
    done
done
exit $failed
