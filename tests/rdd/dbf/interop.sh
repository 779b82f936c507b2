#!/bin/sh
# Interchange of DBF tables with memos between the driver and two other implementations:
# a table written by python3-dbf must read here exactly as it reads there, and a table
# written here must read identically with python3-dbf and with Perl's XBase module.
#   interop.sh DIR [RUNNER...] PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
py=/usr/bin/python3
status=0
# The driver's dumps with line ends as written by the build (Windows writes CR LF).
dump() { "$@" | tr -d '\r'; }

"$py" "$here/interop.py" write ref.dbf
"$py" "$here/interop.py" dump ref.dbf > ref.python
dump "$@" dump ref.dbf > ref.here
cmp ref.python ref.here || { echo "a table of python3-dbf reads differently here"; status=1; }

dump "$@" write here.dbf
dump "$@" dump here.dbf > here.here
"$py" "$here/interop.py" dump here.dbf > here.python
perl "$here/interop.pl" here.dbf > here.perl
cmp here.here here.python || { echo "python3-dbf reads the table differently"; status=1; }
cmp here.here here.perl || { echo "XBase reads the table differently"; status=1; }
cmp here.here ref.python || { echo "the table written here differs from the reference"; status=1; }
exit $status
