# Benchmark: recursive fib(27), the same algorithm as fib.xa.
import sys


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


r = fib(27)
print(r)
sys.exit(r % 256)
