# Benchmark: keeps a number of small values of one kind in a list, for the resident size they
# take (the same program as values.prg). Arguments: the kind and the count.
import sys


class Quad:
    def __init__(self):
        self.a = 0
        self.b = 0
        self.c = 0
        self.d = 4


kind, n = sys.argv[1], int(sys.argv[2])
a = []
check = 0
if kind == "empty":
    for i in range(1, n + 1):
        a.append([])
    check = len(a[-1]) if n else 0
elif kind == "pair":
    for i in range(1, n + 1):
        a.append([i, 2 * i])
    check = a[-1][1] if n else 0
elif kind == "object":
    for i in range(1, n + 1):
        a.append(Quad())
    check = a[-1].d if n else 0
elif kind == "string":
    for i in range(1, n + 1):
        a.append("%10d" % i)
    check = len(a[-1]) if n else 0
print(len(a), check)
