# Benchmark: 5 million message sends to a small class, the same loops as send.xa.
import sys


class Counter:
    def __init__(self):
        self.total = 0

    def add(self, j):
        self.total = self.total + j
        if self.total > 30000:
            self.total = self.total - 30000
        return self


o = Counter()
for i in range(1, 501):
    for j in range(1, 10001):
        o.add(j)
print(o.total)
sys.exit(o.total % 256)
