# Benchmark: sorted() of 1,000,000 values made by the minimal standard generator (the same
# data as asort.prg): strings or numbers, plain or through a comparison function (the
# counterpart of a block). Prints the first, the middle and the last element and the
# milliseconds the sort took.
import functools
import sys
import time

case = sys.argv[1]
text = case.startswith("strings")
a = []
x = 1
for i in range(1000000):
    x = (x * 16807) % 2147483647
    a.append("k" + str(x) if text else x)
t = time.perf_counter()
if case.endswith("_block"):
    a = sorted(a, key=functools.cmp_to_key(lambda p, q: -1 if p < q else (1 if q < p else 0)))
else:
    a = sorted(a)
t = time.perf_counter() - t
print(a[0], a[499999], a[999999], int(t * 1000))
