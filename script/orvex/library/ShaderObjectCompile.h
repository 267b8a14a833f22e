// The members of Shader for scripts: the static Compile of a text, and Compile of a shader
// object of the project, which compiles the code stored in the object.
#pragma once

class ClassDef;

void AddShaderMembersWithObject(ClassDef& cls);
