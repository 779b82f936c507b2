-- Benchmark: 10 million iterations of integer arithmetic, the same loops as loop.xa.
local s = 0
for i = 1, 1000 do
  for j = 1, 10000 do
    s = s + j
    if s > 30000 then s = s - 30000 end
  end
end
print(s)
os.exit(s % 256)
