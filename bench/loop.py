# Benchmark: 10 million iterations of integer arithmetic, the same loops as loop.xa.
import sys

s = 0
for i in range(1, 1001):
    for j in range(1, 10001):
        s = s + j
        if s > 30000:
            s = s - 30000
print(s)
sys.exit(s % 256)
