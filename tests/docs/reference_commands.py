"""Checks that docs/reference.md lists every statement and command the compiler parses and every
preprocessor directive it knows, read from the compiler's own tables: the statement keywords
(kKeywords), the SET words (kSets, kSetFiles and the SET words parsed by name), the operators
that start a statement, and the directive words. A word counts as listed when a code span of
the reference starts with it ("SET word" for a SET word, "#word" for a directive).
Usage: reference_commands.py <source root>; prints what is missing and exits with 1."""
import re
import sys

root = sys.argv[1]


def read(path):
    with open(f"{root}/{path}", encoding="latin-1") as f:
        return f.read()


def table(text, name):
    """The quoted first fields of the rows of the C++ table `name`."""
    m = re.search(r"\b" + name + r"\[\]\s*=\s*\{(.*?)\};", text, re.S)
    if not m:
        sys.exit(f"table {name} not found")
    return re.findall(r'\{"([^"]+)"', m.group(1))


stmt = read("tools/xbc/parse_stmt.cpp")
cmd = read("tools/xbc/parse_cmd.cpp")
pre = read("tools/xbc/preproc.cpp")
m = re.search(r"Parser::setCommand\(\)(.*?)\n\}", cmd, re.S)
if not m:
    sys.exit("setCommand not found")
set_words = table(cmd, "kSets") + table(cmd, "kSetFiles") + re.findall(r'what == "([A-Z]+)"', m.group(1))
wanted = table(stmt, "kKeywords")
wanted += re.findall(r'isOp\("([?@]+)"\)', stmt)
wanted += ["SET " + w for w in set_words]
wanted += ["#" + w.lower() for w in re.findall(r'\bw == "([A-Z]+)"', pre)]
if len(wanted) < 80:
    sys.exit(f"only {len(wanted)} words found in the compiler's tables")

with open(f"{root}/docs/reference.md", encoding="utf-8") as f:
    spans = re.findall(r"`([^`]+)`", f.read())
missing = sorted({w for w in wanted
                  if not any(s == w or s.startswith(w + " ") or s.startswith(w + "(") for s in spans)})
for w in missing:
    print(f"{w}: not in the reference")
sys.exit(1 if missing else 0)
