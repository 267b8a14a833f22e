// The members of b2Body for scripts, with Object: the wrapper of the project object whose entity
// owns the body, when that object is one of the table Objects.
#pragma once

class ClassDef;
struct b2Body;

// The wrapper (one reference) or null.
void* GetBodyObject(b2Body* body);
void AddBodyMembersWithObject(ClassDef& cls);
