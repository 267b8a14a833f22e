// The tree translator: walks glslang's intermediate tree of one stage and writes its
// statements in the target language. Operations without a translation are written as
// their descriptive labels, which the target's compiler then rejects.
#pragma once

#include <glslang/MachineIndependent/localintermediate.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/shadercross/ShaderInfoSink.h"

// Kinds of the name map; 1 and above is the scope level of a local or parameter.
constexpr int kNameUnknown = -1;
constexpr int kNameInput = -2;
constexpr int kNameOutput = -3;
constexpr int kNameUniform = -4;
constexpr int kNameBuiltin = 0;

// Tables of operators and their spellings, searched in order.
struct OperatorText {
    int op;
    const char* text;
};

template <size_t N>
const char* FindOperatorText(const OperatorText (&table)[N], int op) {
    for (const OperatorText& entry : table)
        if (entry.op == op) return entry.text;
    return nullptr;
}

// The variable that an assignment writes: its left side, or the base of an index or
// swizzle there; null for anything else.
glslang::TIntermSymbol* AssignedVariable(glslang::TIntermBinary* assignment);
std::string ArraySuffix(const glslang::TType& type);

class THLSLTraverser : public glslang::TIntermTraverser {
public:
    explicit THLSLTraverser(ShaderInfoSink& sink);

    void visitSymbol(glslang::TIntermSymbol* node) override;
    void visitConstantUnion(glslang::TIntermConstantUnion* node) override;
    bool visitBinary(glslang::TVisit, glslang::TIntermBinary* node) override;
    bool visitUnary(glslang::TVisit, glslang::TIntermUnary* node) override;
    bool visitSelection(glslang::TVisit, glslang::TIntermSelection* node) override;
    bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override;
    bool visitLoop(glslang::TVisit, glslang::TIntermLoop* node) override;
    bool visitBranch(glslang::TVisit, glslang::TIntermBranch* node) override;
    bool visitSwitch(glslang::TVisit, glslang::TIntermSwitch* node) override;

    int LookupName(const std::string& name) const;
    // The kind of a known name; else enters it at the current scope level and gives -1.
    int DeclareName(const std::string& name);
    void EnterName(const std::string& name, int kind) { nameMap.emplace_back(name, kind); }
    void LeaveScope();
    void WriteType(const glslang::TType& type);
    void Write(const std::string& text) { sink.debug += text; }

    // The global symbols of the stage: the children of the linker-objects aggregate.
    std::vector<glslang::TIntermSymbol*> Globals() const;

    ShaderInfoSink& sink;
    std::vector<std::pair<std::string, int>> nameMap;
    std::vector<std::string> extendedFunctions;
    int scopeLevel = 0;
    bool hlslFamily = false;
    bool shaderModel4 = false;
    bool pssl = false;
    bool pssl2 = false;
    bool metal = false;
    bool vulkanGlsl = false;
    bool fragmentStage = false;
    bool inStatement = false;
    bool paramsWritten = false;
    // "vec"/"bvec" for the GLSL targets, "float"/"bool" for the others.
    std::string floatVectorPrefix = "vec";
    std::string boolVectorPrefix = "bvec";
    TIntermNode* root = nullptr;

private:
    void WriteConstant(const glslang::TType& type, const glslang::TConstUnionArray& values,
                       const glslang::TSourceLoc& loc);
    void WriteScalar(const glslang::TConstUnion& value, const glslang::TSourceLoc& loc);
    void WriteIndent();
    // Writes the children between prefix and suffix; after names the text written right
    // behind the first child.
    bool WriteOperands(glslang::TIntermAggregate* node, const std::string& prefix, const std::string& separator,
                       const std::string& suffix, bool reverse = false, const std::string& after = "");
    void WriteChild(TIntermNode* node);
    // Writes a child as part of an expression, whatever statement it stands in.
    void WriteExpression(TIntermNode* node);
    void WriteAssign(glslang::TIntermBinary* node);
    void WriteCompoundAssign(glslang::TIntermBinary* node, const char* op, bool alwaysTerminate);
    void WriteFunction(glslang::TIntermAggregate* node);
    void WriteEntryHead();
    void DeclareNestedLocals(TIntermNode* body);
    void WriteFunctionCall(glslang::TIntermAggregate* node);
    void WriteTexture(glslang::TIntermAggregate* node, bool fetchOffset);
    std::vector<glslang::TIntermSymbol*> Samplers() const;
    std::string FloatTypeName(int vectorSize) const;
};
