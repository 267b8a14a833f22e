// Members of rect, the integer rectangle x, y, w, h: the two constructors that fill the value in
// place, copies and the text form "(x,y,w,h)".
#pragma once

class ClassDef;

void AddRectMembers(ClassDef& rect);
