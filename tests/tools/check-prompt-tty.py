#!/usr/bin/env python3
# The prompt on a terminal: driven through a pseudo-terminal, it shows ". " for each line and
# "... " inside a definition, a line recalled from the history with the up arrow runs again,
# a memory variable set by one line is read by the next, an error is reported and the prompt
# goes on, a UTF-8 terminal's text is edited and shown as typed, and QUIT leaves (with exit
# code 1, after the error).
# usage: check-prompt-tty.py XBRUN WORKDIR
import os, pty, select, sys, time

xbrun, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
os.chdir(work)

pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm"
    os.environ["LANG"] = "C.UTF-8"
    os.execv(xbrun, [xbrun])

seen = b""
pos = 0   # where the last marker found ended

def read_until(marker, timeout=10.0):
    """Reads the terminal until `marker` appears after the last one found."""
    global seen, pos
    end = time.time() + timeout
    while marker not in seen[pos:]:
        left = end - time.time()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            sys.exit("timed out waiting for %r; the terminal showed:\n%s" % (marker, seen.decode("latin-1")))
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            sys.exit("the prompt ended while waiting for %r:\n%s" % (marker, seen.decode("latin-1")))
        seen += chunk
    pos = seen.index(marker, pos) + len(marker)

UP = b"\x1b[A"
steps = [   # what to type, what must appear before the next step
    (None, b". "),
    (b"n := 20\r", b". "),
    (b"? n + 1\r", b"21"),
    (None, b". "),
    (b"n := n + 1\r", b". "),
    (UP + UP + b"\r", b"22"),          # the history gives "? n + 1" back
    (None, b". "),
    (b"FUNCTION Half(x)\r", b"... "),
    (b"RETURN x / 2\r", b". "),
    (b"? Half(n)\r", b"10.50"),
    (None, b". "),
    ('? Len("Año"), "Año"\r'.encode(), '3 Año'.encode()),   # typed and shown in UTF-8
    (None, b". "),
    (b"? nothere\r", b"No existe la variable: NOTHERE"),
    (None, b". "),
    (b"QUIT\r", None),
]
for typed, expect in steps:
    if typed:
        os.write(fd, typed)
    if expect:
        read_until(expect)

_, status = os.waitpid(pid, 0)
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
    sys.exit("exit status %r after QUIT (the error makes it 1)" % status)
print("prompt on a terminal: ok")
