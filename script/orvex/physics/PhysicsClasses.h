// Binders of the physics classes' member records, one per class of the descriptor table.
#pragma once

class ClassDef;

void AddWorldMembers(ClassDef& cls);
void AddBodyMembers(ClassDef& cls); // all but Object, which needs the project's wrappers
void AddFixtureMembers(ClassDef& cls);
void AddJointMembers(ClassDef& cls);
void AddJointEdgeMembers(ClassDef& cls);
void AddMouseJointMembers(ClassDef& cls);
void AddContactMembers(ClassDef& cls);
void AddAABBMembers(ClassDef& cls);
void AddContactFilterMembers(ClassDef& cls);
void AddQueryCallbackMembers(ClassDef& cls);
void AddRayCastCallbackMembers(ClassDef& cls);
