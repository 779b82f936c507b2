-- Benchmark: keeps a number of small values of one kind in a table, for the resident size
-- they take (the same program as values.prg). Arguments: the kind and the count.
local Quad = {}
Quad.__index = Quad

function Quad.new()
  return setmetatable({a = 0, b = 0, c = 0, d = 4}, Quad)
end

local kind, n = arg[1], tonumber(arg[2])
local a = {}
local check = 0
if kind == "empty" then
  for i = 1, n do a[i] = {} end
  if n > 0 then check = #a[n] end
elseif kind == "pair" then
  for i = 1, n do a[i] = {i, 2 * i} end
  if n > 0 then check = a[n][2] end
elseif kind == "object" then
  for i = 1, n do a[i] = Quad.new() end
  if n > 0 then check = a[n].d end
elseif kind == "string" then
  for i = 1, n do a[i] = string.format("%10d", i) end
  if n > 0 then check = #a[n] end
end
print(#a, check)
