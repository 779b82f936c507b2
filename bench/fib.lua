-- Benchmark: recursive fib(27), the same algorithm as fib.xa.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local r = fib(27)
print(r)
os.exit(r % 256)
