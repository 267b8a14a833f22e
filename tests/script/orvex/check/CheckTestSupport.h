// A unit declared from Orvex text as the compile driver declares it, over a small built-in
// library (object with its reference assignment, the struct wstring, "Array", classes of int,
// float, bool and string with the members the tests call, and the globals Delay, NextFrame and
// GetTime), with every check installed as the compiler installs them; and the scope of one of
// its methods, in which the statements of the method's body are checked one by one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/CompileResult.h"

class ClassDef;
class FunctionDef;
class INode;

// The text of a file of tests/data/orvex.
std::string ReadOrvexFixture(const char* name);

struct CheckedUnit {
    explicit CheckedUnit(const std::string& source);
    ~CheckedUnit();
    ClassDef& Class(const char* name);
    // "text @first-last" per diagnostic; the token texts of a node.
    std::vector<std::string> Errors() const;
    std::string Tokens(const INode* node) const;
    // Checks every class of the parse, as the compile driver does; generated classes are
    // checked by what makes them.
    void CheckAll();

    CheckContext context;
    CompileResult result;
};

// Inside a method: its class on the class stack, a frame with "this" and the parameters, the
// method on the construct stack. Extra locals can be declared.
class MethodScope {
public:
    MethodScope(CheckedUnit& unit, const char* className, const char* method);
    ~MethodScope();
    void DeclareLocal(const char* name, const bpType& type);
    INode& Statement(size_t index);
    // Checks the statement, with an expected type when one is given.
    bool Check(size_t index, const bpType* expected = nullptr);

    CheckedUnit& unit;
    FunctionDef& function;

private:
    std::vector<std::unique_ptr<bpType>> localTypes;
    int32_t nextLocal = 16;
};

// The classes that suspending functions are lowered onto, as Orvex source for units that use them.
extern const char* const CoroutineBases;

FunctionDef& MethodOf(ClassDef& cls, const char* name);
std::string NameOf(int16_t symbol);
bpType ClassTypeOf(ClassDef& cls);
