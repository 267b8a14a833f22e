local x <const> = 5
function a.b.c:m(x, ...) return x end
t = {1, 2; x = 3, [k] = v,}
print(t[ [==[k]==] ], "a\300")
