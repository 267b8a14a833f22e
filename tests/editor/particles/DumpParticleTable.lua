-- Reads a particle settings text from the file named by the first argument as Lua itself does
-- (a table constructor in an empty environment) and prints every leaf as "path=value", sorted:
-- numbers with six decimals, strings as "s:" and their bytes in hexadecimal.
local file = assert(io.open(arg[1], "rb"))
local text = file:read("a")
file:close()
local table_ = assert(load("return " .. text, "=settings", "t", {}))()
local lines = {}
local function walk(value, path)
  if type(value) == "table" then
    for key, item in pairs(value) do
      local name = type(key) == "number" and string.format("%d", key) or key
      walk(item, path == "" and name or path .. "." .. name)
    end
  elseif type(value) == "number" then
    lines[#lines + 1] = path .. "=" .. string.format("%.6f", value)
  elseif type(value) == "string" then
    lines[#lines + 1] = path .. "=s:" .. value:gsub(".", function(c) return string.format("%02x", c:byte()) end)
  else
    lines[#lines + 1] = path .. "=" .. tostring(value)
  end
end
walk(table_, "")
table.sort(lines)
io.write(table.concat(lines, "\n"), "\n")
