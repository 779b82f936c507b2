-- Benchmark: append 1,000,000 short strings to an array, then join them by concatenating
-- neighbours pairwise until one string is left (the same program as strings.prg).
local a = {}
for i = 1, 1000000 do a[#a + 1] = "s" .. tostring(i % 1000) end
local n = #a
while n > 1 do
  local h = n // 2
  for i = 1, h do a[i] = a[2 * i - 1] .. a[2 * i] end
  if n % 2 == 1 then a[h + 1] = a[n]; n = h + 1 else n = h end
end
print(#a[1])
os.exit(#a[1] % 256)
