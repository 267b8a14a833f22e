local t = {}
function t.add(a, b)
  return a + b
end
function t:name() return "x" end
return t.add, t.name