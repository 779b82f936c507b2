# Benchmark: append 1,000,000 short strings to an array, then join them by concatenating
# neighbours pairwise until one string is left (the same program as strings.prg).
import sys

a = []
for i in range(1, 1000001):
    a.append("s" + str(i % 1000))
n = len(a)
while n > 1:
    h = n // 2
    for i in range(h):
        a[i] = a[2 * i] + a[2 * i + 1]
    if n % 2 == 1:
        a[h] = a[n - 1]
        n = h + 1
    else:
        n = h
print(len(a[0]))
sys.exit(len(a[0]) % 256)
