-- Benchmark: 5 million message sends to a small class, the same loops as send.xa.
local Counter = {}
Counter.__index = Counter

function Counter.new()
  return setmetatable({total = 0}, Counter)
end

function Counter:add(j)
  self.total = self.total + j
  if self.total > 30000 then self.total = self.total - 30000 end
  return self
end

local o = Counter.new()
for i = 1, 500 do
  for j = 1, 10000 do
    o:add(j)
  end
end
print(o.total)
os.exit(o.total % 256)
