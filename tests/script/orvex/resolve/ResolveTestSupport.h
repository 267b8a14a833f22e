// A unit declared from Orvex text through the passes, as the compile driver runs them, with the
// built-in class "object" registered once for the whole program.
#pragma once

#include <string>
#include <vector>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/CompileResult.h"

class ClassDef;
class FunctionDef;
class INode;

struct DeclaredUnit {
    explicit DeclaredUnit(const std::string& source);
    ~DeclaredUnit();
    ClassDef& Class(const char* name);
    // "text @first-last" per error.
    std::vector<std::string> Errors() const;

    CheckContext context;
    CompileResult result;
};

ClassDef& ObjectClass();
std::string NameOf(int16_t symbol);
FunctionDef& Method(ClassDef& cls, const char* name);
INode* Member(ClassDef& cls, const char* name);
