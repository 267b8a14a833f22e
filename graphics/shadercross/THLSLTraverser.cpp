// The tree translator's symbols, constants, operators and statements. Function
// definitions, calls and built-in functions are in THLSLTraverserAggregates.cpp.
#include "graphics/shadercross/THLSLTraverser.h"

#include <charconv>
#include <cmath>

namespace {

using glslang::TOperator;

// Operators written as infix text, with the spaces part of the text. visitBinary puts parentheses
// round each result, so the grouping of the tree survives whatever precedence the target language
// gives: the product of a + b and c comes out as ((a + b) * c).
constexpr OperatorText kBinaryOperators[] = {
    {glslang::EOpAdd, " + "},           {glslang::EOpSub, " - "},
    {glslang::EOpMul, " * "},           {glslang::EOpVectorTimesScalar, " * "},
    {glslang::EOpMatrixTimesScalar, " * "}, {glslang::EOpDiv, " / "},
    {glslang::EOpRightShift, " >> "},   {glslang::EOpLeftShift, " << "},
    {glslang::EOpAnd, " & "},           {glslang::EOpInclusiveOr, " | "},
    {glslang::EOpExclusiveOr, " ^ "},   {glslang::EOpEqual, " == "},
    {glslang::EOpNotEqual, " != "},     {glslang::EOpLessThan, " < "},
    {glslang::EOpGreaterThan, " > "},   {glslang::EOpLogicalOr, " || "},
    {glslang::EOpLogicalAnd, " && "},
};

constexpr OperatorText kBinaryLabels[] = {
    {glslang::EOpMod, "mod"},
    {glslang::EOpVectorTimesMatrix, "vector-times-matrix"},
    {glslang::EOpMatrixTimesMatrix, "matrix-multiply"},
    {glslang::EOpLogicalXor, "logical-xor"},
    {glslang::EOpMatrixTimesMatrixAssign, "matrix mult second child into first child"},
    {glslang::EOpMatrixTimesScalarAssign, "matrix scale second child into first child"},
    {glslang::EOpModAssign, "mod second child into first child"},
    {glslang::EOpAndAssign, "and second child into first child"},
    {glslang::EOpInclusiveOrAssign, "or second child into first child"},
    {glslang::EOpExclusiveOrAssign, "exclusive or second child into first child"},
    {glslang::EOpLeftShiftAssign, "left shift second child into first child"},
    {glslang::EOpRightShiftAssign, "right shift second child into first child"},
};

// Unary operators written as a function of their operand.
constexpr OperatorText kUnaryFunctions[] = {
    {glslang::EOpSin, "sin("},
    {glslang::EOpCos, "cos("},               {glslang::EOpTan, "tan("},
    {glslang::EOpAtan, "atan("},             {glslang::EOpExp, "exp("},
    {glslang::EOpLog, "log("},               {glslang::EOpExp2, "exp2("},
    {glslang::EOpLog2, "log2("},             {glslang::EOpSqrt, "sqrt("},
    {glslang::EOpAbs, "abs("},               {glslang::EOpSign, "sign("},
    {glslang::EOpFloor, "floor("},           {glslang::EOpRound, "round("},
    {glslang::EOpCeil, "ceil("},             {glslang::EOpLength, "length("},
    {glslang::EOpNormalize, "normalize("},   {glslang::EOpFwidth, "fwidth("},
};

constexpr OperatorText kUnaryLabels[] = {
    {glslang::EOpLogicalNot, "Negate conditional"},
    {glslang::EOpVectorLogicalNot, "Negate conditional"},
    {glslang::EOpBitwiseNot, "Bitwise not"},
    {glslang::EOpConvIntToBool, "Convert int to bool"},
    {glslang::EOpConvUintToBool, "Convert uint to bool"},
    {glslang::EOpConvFloatToBool, "Convert float to bool"},
    {glslang::EOpConvDoubleToBool, "Convert double to bool"},
    {glslang::EOpConvBoolToInt, "Convert bool to int"},
    {glslang::EOpConvBoolToDouble, "Convert bool to double"},
    {glslang::EOpConvUintToInt, "Convert uint to int"},
    {glslang::EOpConvIntToDouble, "Convert int to double"},
    {glslang::EOpConvUintToDouble, "Convert uint to double"},
    {glslang::EOpConvFloatToDouble, "Convert float to double"},
    {glslang::EOpConvDoubleToInt, "Convert double to int"},
    {glslang::EOpConvDoubleToFloat, "Convert double to float"},
    {glslang::EOpRadians, "radians"},
    {glslang::EOpDegrees, "degrees"},
    {glslang::EOpAsin, "arc sine"},
    {glslang::EOpAcos, "arc cosine"},
    {glslang::EOpSinh, "hyp. sine"},
    {glslang::EOpCosh, "hyp. cosine"},
    {glslang::EOpTanh, "hyp. tangent"},
    {glslang::EOpAsinh, "arc hyp. sine"},
    {glslang::EOpAcosh, "arc hyp. cosine"},
    {glslang::EOpAtanh, "arc hyp. tangent"},
    {glslang::EOpInverseSqrt, "inverse sqrt"},
    {glslang::EOpTrunc, "trunc"},
    {glslang::EOpRoundEven, "roundEven"},
    {glslang::EOpIsNan, "isnan"},
    {glslang::EOpIsInf, "isinf"},
    {glslang::EOpFloatBitsToInt, "floatBitsToInt"},
    {glslang::EOpFloatBitsToUint, "floatBitsToUint"},
    {glslang::EOpIntBitsToFloat, "intBitsToFloat"},
    {glslang::EOpUintBitsToFloat, "uintBitsToFloat"},
    {glslang::EOpPackSnorm2x16, "packSnorm2x16"},
    {glslang::EOpUnpackSnorm2x16, "unpackSnorm2x16"},
    {glslang::EOpPackUnorm2x16, "packUnorm2x16"},
    {glslang::EOpUnpackUnorm2x16, "unpackUnorm2x16"},
    {glslang::EOpPackSnorm4x8, "PackSnorm4x8"},
    {glslang::EOpUnpackSnorm4x8, "UnpackSnorm4x8"},
    {glslang::EOpPackUnorm4x8, "PackUnorm4x8"},
    {glslang::EOpUnpackUnorm4x8, "UnpackUnorm4x8"},
    {glslang::EOpPackHalf2x16, "packHalf2x16"},
    {glslang::EOpUnpackHalf2x16, "unpackHalf2x16"},
    {glslang::EOpPackDouble2x32, "PackDouble2x32"},
    {glslang::EOpUnpackDouble2x32, "UnpackDouble2x32"},
    {glslang::EOpDPdx, "dPdx"},
    {glslang::EOpDPdy, "dPdy"},
    {glslang::EOpDPdxFine, "dPdxFine"},
    {glslang::EOpDPdyFine, "dPdyFine"},
    {glslang::EOpFwidthFine, "fwidthFine"},
    {glslang::EOpDPdxCoarse, "dPdxCoarse"},
    {glslang::EOpDPdyCoarse, "dPdyCoarse"},
    {glslang::EOpFwidthCoarse, "fwidthCoarse"},
    {glslang::EOpInterpolateAtCentroid, "interpolateAtCentroid"},
    {glslang::EOpDeterminant, "determinant"},
    {glslang::EOpMatrixInverse, "inverse"},
    {glslang::EOpTranspose, "transpose"},
    {glslang::EOpEmitStreamVertex, "EmitStreamVertex"},
    {glslang::EOpEndStreamPrimitive, "EndStreamPrimitive"},
    {glslang::EOpAtomicCounterIncrement, "AtomicCounterIncrement"},
    {glslang::EOpAtomicCounterDecrement, "AtomicCounterDecrement"},
    {glslang::EOpAtomicCounter, "AtomicCounter"},
    {glslang::EOpAny, "any"},
    {glslang::EOpAll, "all"},
    {glslang::EOpArrayLength, "array length"},
    {glslang::EOpImageQuerySize, "imageQuerySize"},
    {glslang::EOpImageQuerySamples, "imageQuerySamples"},
    {glslang::EOpImageLoad, "imageLoad"},
    {glslang::EOpTextureQuerySize, "textureSize"},
    {glslang::EOpTextureQueryLod, "textureQueryLod"},
    {glslang::EOpTextureQueryLevels, "textureQueryLevels"},
    {glslang::EOpTextureQuerySamples, "textureSamples"},
    {glslang::EOpBitFieldReverse, "bitFieldReverse"},
    {glslang::EOpBitCount, "bitCount"},
    {glslang::EOpFindLSB, "findLSB"},
    {glslang::EOpFindMSB, "findMSB"},
};

// Index 0 to 3 picks the letter of a vector component. Callers must check the range first, since
// an index past the end would read outside the string.
const char* const kComponentLetters = "xyzw";

// Six decimals, as long as they keep the value: 6.2831853 or 1e-7 need more.
std::string FloatText(double number) {
    // Fixed notation of the largest double takes 309 digits before the point; with a sign, the
    // point and six decimals that makes 317 characters, so the buffer holds any finite value.
    char text[400];
    char* end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 6).ptr;
    double written = 0;
    std::from_chars(text, end, written);
    // The comparison is made in float precision, which is what the shader text has to preserve.
    // 0.5 passes as "0.500000", while 6.2831853 becomes "6.283185", which reads back as a
    // different float and falls through to the shortest form.
    if (float(written) == float(number)) return std::string(text, end);
    // Without a precision, to_chars gives the fewest digits that read back as the same float, and
    // the fixed format keeps exponents out: 1e-7 becomes "0.0000001".
    end = std::to_chars(text, text + sizeof text, float(number), std::chars_format::fixed).ptr;
    std::string shortest(text, end);
    // A number without a point would be an integer literal in the target language and could change
    // the type of the expression round it.
    if (shortest.find('.') == std::string::npos) shortest += ".0";
    return shortest;
}

} // namespace

// Finds the variable that an assignment stores into: the left side itself, or the symbol directly
// under one index, member or swizzle. For v, v.x and a[2] it returns v, v and a. With two
// accesses, as in s.v.x, the node under the outer access is no symbol and the result is null, so
// callers must test it.
glslang::TIntermSymbol* AssignedVariable(glslang::TIntermBinary* assignment) {
    glslang::TIntermTyped* left = assignment->getLeft();
    if (glslang::TIntermSymbol* symbol = left->getAsSymbolNode()) return symbol;
    glslang::TIntermBinary* access = left->getAsBinaryNode();
    if (!access) return nullptr;
    switch (access->getOp()) {
    case glslang::EOpIndexDirect:
    case glslang::EOpIndexIndirect:
    case glslang::EOpIndexDirectStruct:
    case glslang::EOpVectorSwizzle:
        return access->getLeft()->getAsSymbolNode();
    default:
        return nullptr;
    }
}

// Gives the outermost dimension only, as "[4]" for an array of four, and an empty text for other
// types. It belongs after the variable's name, because WriteType does not write it.
std::string ArraySuffix(const glslang::TType& type) {
    return type.isArray() ? "[" + std::to_string(type.getOuterArraySize()) + "]" : "";
}

// The flags ask glslang for a visit before the children and for none between or after them. A
// visitor that returns false has written its operands itself through WriteChild; returning true
// makes glslang walk the children afterwards, which would write them twice if the visitor had
// already done so.
THLSLTraverser::THLSLTraverser(ShaderInfoSink& sink) : TIntermTraverser(true, false, false, false), sink(sink) {}

// The number stored with a name is either a kind such as kNameInput or the scope level at which
// DeclareName entered it. The first match wins.
int THLSLTraverser::LookupName(const std::string& name) const {
    for (const auto& [known, kind] : nameMap)
        if (known == name) return kind;
    return kNameUnknown;
}

// Tells the caller whether a declaration is still due and records the name in the same step. The
// first call for x returns kNameUnknown, so the caller must write the declaration then; the next
// call returns the stored number and x is used as it is. Names entered earlier with a kind of
// their own are left unchanged.
int THLSLTraverser::DeclareName(const std::string& name) {
    const int kind = LookupName(name);
    if (kind != kNameUnknown) return kind;
    EnterName(name, scopeLevel);
    return kNameUnknown;
}

// Forgets the names first declared in the block that ends, so that a later assignment outside it
// writes a new declaration. The level has to drop before the comparison: leaving level 2 sets it
// to 1 and removes the entries stored with 2, while those with 1 stay. Kinds stored in place of a
// level survive only if they are not above the level returned to.
void THLSLTraverser::LeaveScope() {
    --scopeLevel;
    std::erase_if(nameMap, [this](const auto& entry) { return entry.second > scopeLevel; });
}

// Relies on glslang placing the linker objects, its list of the shader's global symbols, as the
// last child of the root sequence. If the root is missing, is no aggregate, is empty or ends in
// something else, the result is empty. The pointers are borrowed from the tree and must not
// outlive it.
std::vector<glslang::TIntermSymbol*> THLSLTraverser::Globals() const {
    std::vector<glslang::TIntermSymbol*> globals;
    glslang::TIntermAggregate* sequence = root ? root->getAsAggregate() : nullptr;
    // This must come before back(), which is undefined on an empty sequence.
    if (!sequence || sequence->getSequence().empty()) return globals;
    glslang::TIntermAggregate* objects = sequence->getSequence().back()->getAsAggregate();
    if (!objects || objects->getOp() != glslang::EOpLinkerObjects) return globals;
    for (TIntermNode* child : objects->getSequence())
        if (glslang::TIntermSymbol* symbol = child->getAsSymbolNode()) globals.push_back(symbol);
    return globals;
}

// Appends the size to the target's prefix, so size 3 gives "vec3" or "float3" depending on
// floatVectorPrefix, and size 1 gives plain "float".
std::string THLSLTraverser::FloatTypeName(int vectorSize) const {
    return vectorSize > 1 ? floatVectorPrefix + std::to_string(vectorSize) : "float";
}

void THLSLTraverser::WriteType(const glslang::TType& type) {
    if (type.getQualifier().readonly) Write("const ");
    const int size = type.getVectorSize();
    const std::string digit = std::to_string(size);
    // The float prefix also tells the dialects apart for integer vectors: with "vec" a vector of
    // three ints is "ivec3", otherwise "int3".
    const bool glslVectors = floatVectorPrefix == "vec";
    switch (type.getBasicType()) {
    case glslang::EbtVoid:
        Write("void");
        return;
    // Doubles share the float names, so double precision is not carried into the output.
    case glslang::EbtFloat:
    case glslang::EbtDouble:
        if (!type.isMatrix()) {
            Write(FloatTypeName(size));
        } else if (type.getMatrixCols() == 4 && type.getMatrixRows() == 4) {
            // The order of the tests matters. vulkanGlsl comes before hlslFamily, and the smaller
            // sizes below exclude it as well, so Vulkan output gets the GLSL names even if both
            // flags are set. Metal must also be picked out before the HLSL spelling.
            Write(vulkanGlsl ? "mat4" : metal ? "float4x4" : hlslFamily ? "column_major matrix" : "mat4");
        } else if (type.getMatrixCols() == 3 && type.getMatrixRows() == 3) {
            Write(hlslFamily && !vulkanGlsl ? "float3x3" : "mat3");
        } else if (type.getMatrixCols() == 2 && type.getMatrixRows() == 2) {
            Write(hlslFamily && !vulkanGlsl ? "float2x2" : "mat2");
        } else {
            Write("<unknown>");
        }
        return;
    case glslang::EbtInt:
        Write(size < 2 ? "int" : (glslVectors ? "ivec" : "int") + digit);
        return;
    case glslang::EbtUint:
        Write(size < 2 ? "uint" : (glslVectors ? "uvec" : "uint") + digit);
        return;
    case glslang::EbtBool:
        if (size == 1) Write("bool");
        else if (size >= 2 && size <= 4) Write(boolVectorPrefix + digit);
        return;
    case glslang::EbtSampler:
        Write("sampler2D");
        return;
    case glslang::EbtStruct:
        Write(type.getTypeName().c_str());
        return;
    default:
        Write("<unknown>");
    }
}

void THLSLTraverser::WriteIndent() {
    // A negative depth converted to size_t would ask for an enormous string, hence the clamp to
    // zero.
    Write(std::string(size_t(std::max(depth, 0)), ' '));
}

void THLSLTraverser::WriteChild(TIntermNode* node) {
    // Optional parts of the tree are null, such as the value of a plain return or the step of a
    // while loop, and write nothing.
    if (node) node->traverse(this);
}

// Writes a node as part of a larger expression. While inStatement is set, a selection becomes a ?:
// expression and an increment gets no indent or semicolon. The old value is put back rather than
// false, so a call from inside another expression leaves that one undisturbed.
void THLSLTraverser::WriteExpression(TIntermNode* node) {
    const bool saved = inStatement;
    inStatement = true;
    WriteChild(node);
    inStatement = saved;
}

// Writes the children as a list between prefix and suffix: with "f(", ", " and ")" the children a
// and b give "f(a, b)", or "f(b, a)" when reverse is set. The text in after follows the first
// child written, which is the last child of the node in reverse order; without children it is left
// out. The result is false so that a visitor can return it directly and glslang does not walk the
// children again.
bool THLSLTraverser::WriteOperands(glslang::TIntermAggregate* node, const std::string& prefix,
                                   const std::string& separator, const std::string& suffix, bool reverse,
                                   const std::string& after) {
    Write(prefix);
    glslang::TIntermSequence& children = node->getSequence();
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) Write(separator);
        WriteChild(children[reverse ? children.size() - 1 - i : i]);
        if (i == 0) Write(after);
    }
    Write(suffix);
    return false;
}

// Turns a name of the source into the expression that reaches it in the target, using the kind in
// the name map. Globals must therefore be entered before any code is written: a uniform missing
// from the map would come out bare instead of as "ubuf." or "constants." plus its name.
void THLSLTraverser::visitSymbol(glslang::TIntermSymbol* node) {
    const std::string name = node->getName().c_str();
    const int kind = LookupName(name);
    if (vulkanGlsl) {
        if (name == "gl_FragColor") Write("uFragColor");
        else Write((kind == kNameUniform ? "ubuf." : "") + name);
    } else if (hlslFamily) {
        // Built-in names are tested before the kind, so their fixed spelling wins even when the
        // map holds an entry for them. Outside the fragment stage Metal inputs are written bare;
        // the other targets in this branch read them through "input.".
        if (name == "gl_Position") Write("output.Position");
        else if (name == "gl_FragColor" || name == "cg_FragColor") Write("outColor");
        else if (name == "gl_FragCoord") Write("vPos");
        else if (kind == kNameInput) Write((metal && !fragmentStage ? "" : "input.") + name);
        else if (kind == kNameOutput) Write("output." + name);
        else if (kind == kNameUniform && metal) Write("constants." + name);
        else Write(name);
    } else {
        Write(name);
    }
    if (!node->getConstArray().empty()) WriteConstant(node->getType(), node->getConstArray(), node->getLoc());
}

void THLSLTraverser::visitConstantUnion(glslang::TIntermConstantUnion* node) {
    WriteConstant(node->getType(), node->getConstArray(), node->getLoc());
}

// Chooses the spelling by the type stored with the value itself, not by the type of the whole
// constant. A type that has no spelling adds nothing to the shader text; it is reported with its
// source position and the translation goes on.
void THLSLTraverser::WriteScalar(const glslang::TConstUnion& value, const glslang::TSourceLoc& loc) {
    switch (value.getType()) {
    case glslang::EbtFloat:
    case glslang::EbtDouble: {
        // glslang keeps the value of float constants as a double, so both types are read the same
        // way.
        const double number = value.getDConst();
        if (std::isinf(number)) {
            Write(number < 0 ? "-inf\n" : "inf\n");
            return;
        }
        Write(FloatText(number));
        return;
    }
    case glslang::EbtInt:
        Write(std::to_string(value.getIConst()));
        return;
    case glslang::EbtUint:
        Write(std::to_string(value.getUConst()));
        return;
    case glslang::EbtBool:
        Write(value.getBConst() ? "true" : "false");
        return;
    default:
        sink.info += "INTERNAL ERROR: " + std::to_string(loc.string) + ":" + std::to_string(loc.line) +
                     ": Unknown constant\n";
    }
}

void THLSLTraverser::WriteConstant(const glslang::TType& type, const glslang::TConstUnionArray& values,
                                   const glslang::TSourceLoc& loc) {
    const int count = type.computeNumComponents();
    if (count <= 0 || values.empty()) return;
    // A single component needs no constructor: 1.0 is written as "1.000000", while a vector of
    // three gets its type name and a list, such as "float3(1.000000, 0.000000, 0.000000)".
    if (count == 1) {
        WriteScalar(values[0], loc);
        return;
    }
    // Arrays and boolean vectors are written as constructors too, which every target accepts.
    if (type.isArray()) {
        glslang::TType element(type, 0);
        WriteType(element);
        Write("[](");
    } else {
        WriteType(type);
        Write("(");
    }
    // The second bound guards against a constant that holds fewer values than its type has
    // components.
    for (int i = 0; i < count && i < values.size(); ++i) {
        if (i > 0) Write(", ");
        WriteScalar(values[i], loc);
    }
    Write(type.isArray() ? "))" : ")");
}

// Writes the assignment as a statement of its own and declares the variable on first use. If v is
// new, v = a becomes "float3 v = a;", whereas v.x = 1.0 needs the declaration first and becomes
// "float3 v;" followed by "v.x = 1.000000;".
void THLSLTraverser::WriteAssign(glslang::TIntermBinary* node) {
    WriteIndent();
    inStatement = true;
    glslang::TIntermTyped* left = node->getLeft();
    glslang::TIntermSymbol* variable = AssignedVariable(node);
    // Both point to the same node only when the left side is the bare variable. An element or
    // component cannot be combined with a declaration, so that case takes the two-line form.
    const bool whole = variable == left;
    bool declaredWhole = false;
    // The null test has to come first. DeclareName also records the name, so it must be called
    // once per assignment and its answer acted on here, or the variable would stay undeclared.
    if (variable && DeclareName(variable->getName().c_str()) == kNameUnknown) {
        WriteType(variable->getType());
        Write(" ");
        if (whole) {
            declaredWhole = true;
        } else {
            Write(variable->getName().c_str() + ArraySuffix(variable->getType()) + ";\n");
            WriteIndent();
        }
    }
    // After a type has been written this supplies the name of the new variable, and an array size
    // can only follow it, just before the equals sign.
    WriteChild(left);
    // HLSL needs the size of a declared array as much as GLSL does.
    if (declaredWhole) Write(ArraySuffix(variable->getType()));
    Write(" = ");
    WriteChild(node->getRight());
    Write(";\n");
    inStatement = false;
}

void THLSLTraverser::WriteCompoundAssign(glslang::TIntermBinary* node, const char* op, bool alwaysTerminate) {
    // Has to be read before inStatement is set for the operands, since it decides whether the
    // semicolon is due. With alwaysTerminate the semicolon is written in either case.
    const bool statement = !inStatement;
    inStatement = true;
    WriteIndent();
    WriteChild(node->getLeft());
    Write(op);
    WriteChild(node->getRight());
    if (statement || alwaysTerminate) Write(";\n");
    inStatement = false;
}

bool THLSLTraverser::visitBinary(glslang::TVisit, glslang::TIntermBinary* node) {
    const TOperator op = node->getOp();
    // GLSL compares whole vectors; HLSL and Metal compare component by component.
    if ((op == glslang::EOpEqual || op == glslang::EOpNotEqual) && hlslFamily && node->getLeft()->getType().isVector()) {
        Write(op == glslang::EOpEqual ? "all(" : "any(");
        WriteChild(node->getLeft());
        Write(op == glslang::EOpEqual ? " == " : " != ");
        WriteChild(node->getRight());
        Write(")");
        return false;
    }
    if (const char* found = FindOperatorText(kBinaryOperators, op)) {
        Write("(");
        WriteChild(node->getLeft());
        Write(found);
        WriteChild(node->getRight());
        Write(")");
        return false;
    }
    switch (op) {
    case glslang::EOpLessThanEqual:
    case glslang::EOpGreaterThanEqual:
        WriteChild(node->getLeft());
        Write(op == glslang::EOpLessThanEqual ? " <= " : " >= ");
        WriteChild(node->getRight());
        return false;
    case glslang::EOpMatrixTimesVector:
        // HLSL constructors fill a matrix row by row where GLSL fills it column by column, so the
        // columns of the source end up as rows. Passing the vector first makes mul treat it as a
        // row vector, which gives the product the source asked for. Swapping the operands back
        // would multiply by the transpose.
        if (hlslFamily && !metal) {
            Write("mul(");
            WriteChild(node->getRight());
            Write(",");
            WriteChild(node->getLeft());
            Write(")");
        } else {
            Write("(");
            WriteChild(node->getLeft());
            Write(" * ");
            WriteChild(node->getRight());
            Write(")");
        }
        return false;
    case glslang::EOpIndexDirect:
    case glslang::EOpVectorSwizzle: {
        WriteChild(node->getLeft());
        glslang::TIntermSymbol* symbol = node->getLeft()->getAsSymbolNode();
        // A constant index into an array keeps its brackets, a[1], while on a vector it becomes a
        // letter, so v[1] is written v.y.
        if (op == glslang::EOpIndexDirect && symbol && symbol->getType().isArray()) {
            Write("[");
            WriteChild(node->getRight());
            Write("]");
            return false;
        }
        Write(".");
        // An index is a single constant and a swizzle is a list of them; both end up here as
        // component numbers. The list 2, 1, 0 gives ".zyx". Numbers outside 0 to 3 are dropped, as
        // they have no letter.
        std::vector<int> selected;
        if (glslang::TIntermConstantUnion* index = node->getRight()->getAsConstantUnion())
            selected.push_back(index->getConstArray()[0].getIConst());
        else if (glslang::TIntermAggregate* list = node->getRight()->getAsAggregate())
            for (TIntermNode* item : list->getSequence())
                if (glslang::TIntermConstantUnion* index = item->getAsConstantUnion())
                    selected.push_back(index->getConstArray()[0].getIConst());
        for (int component : selected)
            if (component >= 0 && component < 4) Write(std::string(1, kComponentLetters[component]));
        return false;
    }
    // The index is computed at run time, so no component letter can be chosen and the brackets
    // stay for vectors too.
    case glslang::EOpIndexIndirect:
        WriteChild(node->getLeft());
        Write("[");
        WriteChild(node->getRight());
        Write("]");
        return false;
    case glslang::EOpIndexDirectStruct: {
        WriteChild(node->getLeft());
        const glslang::TTypeList* members = node->getLeft()->getType().getStruct();
        // The right operand holds the position of the member in the struct, not its name, so the
        // name is looked up in the type's member list: index 1 gives the second field. glslang
        // uses a constant for this operand, which is why it is read without a null test.
        const int index = node->getRight()->getAsConstantUnion()->getConstArray()[0].getIConst();
        Write(".");
        if (members && index >= 0 && size_t(index) < members->size())
            Write((*members)[index].type->getFieldName().c_str());
        return false;
    }
    case glslang::EOpAssign:
        WriteAssign(node);
        return false;
    case glslang::EOpAddAssign:
        WriteCompoundAssign(node, " += ", false);
        return false;
    case glslang::EOpSubAssign:
        WriteCompoundAssign(node, " -= ", false);
        return false;
    case glslang::EOpMulAssign:
        WriteCompoundAssign(node, " *= ", false);
        return false;
    case glslang::EOpVectorTimesScalarAssign:
        WriteCompoundAssign(node, " *= ", true);
        return false;
    case glslang::EOpDivAssign:
        WriteCompoundAssign(node, " /= ", true);
        return false;
    default:
        break;
    }
    const char* label = FindOperatorText(kBinaryLabels, op);
    Write(label ? label : "<unknown op>");
    Write("\n");
    return true;
}

bool THLSLTraverser::visitUnary(glslang::TVisit, glslang::TIntermUnary* node) {
    const TOperator op = node->getOp();
    glslang::TIntermTyped* operand = node->getOperand();
    switch (op) {
    case glslang::EOpNegative:
        Write("-");
        WriteChild(operand);
        return false;
    case glslang::EOpPostIncrement:
    case glslang::EOpPostDecrement: {
        // The same operator can stand alone or inside an expression. As a statement i++ gets its
        // indent and ends with ";" and a new line; in a[i++] only "i++" may be written.
        const bool statement = !inStatement;
        if (statement) WriteIndent();
        WriteExpression(operand);
        Write(op == glslang::EOpPostIncrement ? "++" : "--");
        if (statement) Write(";\n");
        return false;
    }
    case glslang::EOpPreIncrement:
    case glslang::EOpPreDecrement: {
        const bool statement = !inStatement;
        if (statement) WriteIndent();
        Write(op == glslang::EOpPreIncrement ? "++" : "--");
        WriteExpression(operand);
        if (statement) Write(";\n");
        return false;
    }
    // Conversions to integers keep the vector size: ivec2(v) is not int(v).
    case glslang::EOpConvBoolToUint:
    case glslang::EOpConvIntToUint:
    case glslang::EOpConvFloatToUint:
    case glslang::EOpConvDoubleToUint:
    case glslang::EOpConvFloatToInt:
        // The type comes from the conversion node, not the operand: the operand still has the type
        // before the conversion.
        WriteType(node->getType());
        Write("(");
        WriteChild(operand);
        Write(")");
        return false;
    case glslang::EOpConvBoolToFloat:
    case glslang::EOpConvIntToFloat:
    case glslang::EOpConvUintToFloat:
        // The size is that of the result, so converting a vector of three ints gives "vec3(" or
        // "float3(" and not a scalar cast.
        Write(FloatTypeName(node->getType().getVectorSize()) + "(");
        WriteChild(operand);
        Write(")");
        return false;
    case glslang::EOpFract:
        // HLSL calls this function frac; GLSL and Metal both call it fract.
        Write(hlslFamily && !metal ? "frac(" : "fract(");
        WriteChild(operand);
        Write(")");
        return false;
    default:
        break;
    }
    if (const char* found = FindOperatorText(kUnaryFunctions, op)) {
        // The table text already ends with the opening parenthesis, so only the closing one is
        // added after the operand.
        Write(found);
        WriteChild(operand);
        Write(")");
        return false;
    }
    const char* label = FindOperatorText(kUnaryLabels, op);
    Write(label ? label : "ERROR: Bad unary op\n");
    Write(" (");
    Write(node->getCompleteString().c_str());
    Write(")\n");
    return true;
}

bool THLSLTraverser::visitSelection(glslang::TVisit, glslang::TIntermSelection* node) {
    // Inside an expression an if statement cannot be written, so the selection becomes a
    // conditional operator. Its parentheses keep the low precedence of ?: from swallowing the text
    // round it.
    if (inStatement) {
        Write("(");
        WriteChild(node->getCondition());
        Write(" ? ");
        WriteChild(node->getTrueBlock());
        Write(" : ");
        WriteChild(node->getFalseBlock());
        Write(")");
        return false;
    }
    // Braces are written even for a single statement or an empty branch, so an else always belongs
    // to the right if. The scope level rises for the branch, because a variable declared within
    // these braces does not exist in the target after them.
    auto writeBranch = [this](TIntermNode* branch) {
        WriteIndent();
        Write("{\n");
        depth += 2;
        if (branch) {
            ++scopeLevel;
            WriteChild(branch);
            LeaveScope();
        }
        depth -= 2;
        WriteIndent();
        Write("}\n");
    };
    WriteIndent();
    Write("if(");
    // As an expression the condition gets no line breaks or semicolons, and the flag is back to
    // its old value before the branches, whose contents must be written as statements.
    WriteExpression(node->getCondition());
    Write(")\n");
    writeBranch(node->getTrueBlock());
    if (node->getFalseBlock()) {
        WriteIndent();
        Write("else\n");
        writeBranch(node->getFalseBlock());
    }
    return false;
}

bool THLSLTraverser::visitLoop(glslang::TVisit, glslang::TIntermLoop* node) {
    WriteIndent();
    if (node->testFirst()) {
        Write("while(");
        WriteExpression(node->getTest());
        Write(")\n");
        WriteIndent();
        Write("{\n");
        depth += 2;
        WriteChild(node->getBody());
        // The step of a for loop arrives here as the terminal and goes to the end of the body.
        // With i < 4 and i++ the output is "while((i < 4))" and a block whose last line is "i++;".
        // It is written outside any expression, so it gets its own semicolon.
        WriteChild(node->getTerminal());
        depth -= 2;
        WriteIndent();
        Write("}\n");
        return false;
    }
    Write("do\n");
    WriteIndent();
    Write("{\n");
    depth += 2;
    ++scopeLevel;
    WriteChild(node->getBody());
    // As in the while form, the step runs after the body and before the test that follows the
    // closing brace.
    WriteChild(node->getTerminal());
    LeaveScope();
    depth -= 2;
    WriteIndent();
    Write("} while(");
    WriteExpression(node->getTest());
    Write(");\n");
    return false;
}

bool THLSLTraverser::visitBranch(glslang::TVisit, glslang::TIntermBranch* node) {
    WriteIndent();
    switch (node->getFlowOp()) {
    case glslang::EOpReturn:
        // The returned value is an expression, so a selection in it must become ?: rather than an
        // if block. A return without a value writes just the keyword and the semicolon.
        inStatement = true;
        Write("return ");
        WriteChild(node->getExpression());
        Write(";\n");
        inStatement = false;
        return false;
    case glslang::EOpBreak:
        Write("break;");
        return false;
    case glslang::EOpKill:
        Write("Branch: Kill");
        break;
    case glslang::EOpContinue:
        Write("Branch: Continue");
        break;
    case glslang::EOpCase:
        Write("case: ");
        break;
    case glslang::EOpDefault:
        Write("default: ");
        break;
    default:
        Write("Branch: Unknown Branch");
    }
    if (node->getExpression()) {
        Write(" with expression\n");
        ++depth;
        WriteChild(node->getExpression());
        --depth;
    } else {
        Write("\n");
    }
    return false;
}

bool THLSLTraverser::visitSwitch(glslang::TVisit, glslang::TIntermSwitch* node) {
    Write("switch\n");
    ++depth;
    Write("condition\n");
    WriteChild(node->getCondition());
    Write("body\n");
    WriteChild(node->getBody());
    --depth;
    return false;
}
