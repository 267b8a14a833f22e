local function
for = 1, do
x = {[1] =
a:b.
f(function(a
"\q" [[x
--[[ y
