// The QelObj members that make and remove project objects: Duplicate(name), Create(field, name)
// in a link-list field of the object, and Remove() of a temporary object.
#pragma once

class ClassDef;

void AddQelObjLifetimeMembers(ClassDef& qelObj);
