// The tree translator's aggregate nodes: statement sequences, function definitions with
// each target's entry point, parameters, calls, built-in functions and constructors.
#include "graphics/shadercross/THLSLTraverser.h"

#include <set>
namespace {

using glslang::TIntermAggregate;

// Cuts glslang's mangled name at its parenthesis, so "shade(vf3;" gives "shade". A name without
// one makes find return npos, and the min then keeps the whole name.
std::string Unmangled(const glslang::TString& name) {
    return std::string(name.c_str(), std::min(name.size(), name.find('(')));
}

// Built-in functions whose name is the same in every target.
constexpr OperatorText kPlainFunctions[] = {
    {glslang::EOpModf, "modf("},           {glslang::EOpMin, "min("},
    {glslang::EOpMax, "max("},             {glslang::EOpClamp, "clamp("},
    {glslang::EOpStep, "step("},           {glslang::EOpSmoothStep, "smoothstep("},
    {glslang::EOpDistance, "distance("},   {glslang::EOpReflect, "reflect("},
    {glslang::EOpCross, "cross("},
};

constexpr OperatorText kComparisons[] = {
    {glslang::EOpVectorEqual, " == "},  {glslang::EOpVectorNotEqual, " != "}, {glslang::EOpLessThan, " < "},
    {glslang::EOpLessThanEqual, " <= "}, {glslang::EOpGreaterThanEqual, " >= "},
};

// Last of the three tables that visitAggregate searches, after its switch and the two tables
// above. An operator that gains a real translation there no longer gets this far, and one that is
// missing here too ends as an error text in the output.
constexpr OperatorText kAggregateLabels[] = {
    {glslang::EOpMul, "component-wise multiply"},
    {glslang::EOpComma, "Comma"},
    {glslang::EOpFma, "fma"},
    {glslang::EOpFrexp, "frexp"},
    {glslang::EOpLdexp, "ldexp"},
    {glslang::EOpFaceForward, "face-forward"},
    {glslang::EOpRefract, "refract"},
    {glslang::EOpInterpolateAtSample, "interpolateAtSample"},
    {glslang::EOpInterpolateAtOffset, "interpolateAtOffset"},
    {glslang::EOpOuterProduct, "outer product"},
    {glslang::EOpEmitVertex, "EmitVertex"},
    {glslang::EOpEndPrimitive, "EndPrimitive"},
    {glslang::EOpBarrier, "Barrier"},
    {glslang::EOpMemoryBarrier, "MemoryBarrier"},
    {glslang::EOpMemoryBarrierAtomicCounter, "MemoryBarrierAtomicCounter"},
    {glslang::EOpMemoryBarrierBuffer, "MemoryBarrierBuffer"},
    {glslang::EOpMemoryBarrierImage, "MemoryBarrierImage"},
    {glslang::EOpMemoryBarrierShared, "MemoryBarrierShared"},
    {glslang::EOpGroupMemoryBarrier, "GroupMemoryBarrier"},
    {glslang::EOpAtomicAdd, "AtomicAdd"},
    {glslang::EOpAtomicMin, "AtomicMin"},
    {glslang::EOpAtomicMax, "AtomicMax"},
    {glslang::EOpAtomicAnd, "AtomicAnd"},
    {glslang::EOpAtomicOr, "AtomicOr"},
    {glslang::EOpAtomicXor, "AtomicXor"},
    {glslang::EOpAtomicExchange, "AtomicExchange"},
    {glslang::EOpAtomicCompSwap, "AtomicCompSwap"},
    {glslang::EOpConstructInt, "Construct int"},
    {glslang::EOpConstructUint, "Construct uint"},
    {glslang::EOpConstructBool, "Construct bool"},
    {glslang::EOpConstructFloat, "Construct float"},
    {glslang::EOpConstructDouble, "Construct double"},
    {glslang::EOpConstructMat2x3, "Construct mat2x3"},
    {glslang::EOpConstructMat2x4, "Construct mat2x4"},
    {glslang::EOpConstructMat3x2, "Construct mat3x2"},
    {glslang::EOpConstructMat3x4, "Construct mat3x4"},
    {glslang::EOpConstructMat4x2, "Construct mat4x2"},
    {glslang::EOpConstructMat4x3, "Construct mat4x3"},
    {glslang::EOpConstructDMat2x2, "Construct dmat2"},
    {glslang::EOpConstructDMat2x3, "Construct dmat2x3"},
    {glslang::EOpConstructDMat2x4, "Construct dmat2x4"},
    {glslang::EOpConstructDMat3x2, "Construct dmat3x2"},
    {glslang::EOpConstructDMat3x3, "Construct dmat3"},
    {glslang::EOpConstructDMat3x4, "Construct dmat3x4"},
    {glslang::EOpConstructDMat4x2, "Construct dmat4x2"},
    {glslang::EOpConstructDMat4x3, "Construct dmat4x3"},
    {glslang::EOpConstructDMat4x4, "Construct dmat4"},
    {glslang::EOpConstructStruct, "Construct structure"},
    {glslang::EOpImageQuerySize, "imageQuerySize"},
    {glslang::EOpImageQuerySamples, "imageQuerySamples"},
    {glslang::EOpImageLoad, "imageLoad"},
    {glslang::EOpImageStore, "imageStore"},
    {glslang::EOpImageAtomicAdd, "imageAtomicAdd"},
    {glslang::EOpImageAtomicMin, "imageAtomicMin"},
    {glslang::EOpImageAtomicMax, "imageAtomicMax"},
    {glslang::EOpImageAtomicAnd, "imageAtomicAnd"},
    {glslang::EOpImageAtomicOr, "imageAtomicOr"},
    {glslang::EOpImageAtomicXor, "imageAtomicXor"},
    {glslang::EOpImageAtomicExchange, "imageAtomicExchange"},
    {glslang::EOpImageAtomicCompSwap, "imageAtomicCompSwap"},
    {glslang::EOpTextureQuerySize, "textureSize"},
    {glslang::EOpTextureQueryLod, "textureQueryLod"},
    {glslang::EOpTextureQueryLevels, "textureQueryLevels"},
    {glslang::EOpTextureQuerySamples, "textureSamples"},
    {glslang::EOpTextureProj, "textureProj"},
    {glslang::EOpTextureLod, "textureLod"},
    {glslang::EOpTextureOffset, "textureOffset"},
    {glslang::EOpTextureFetch, "textureFetch"},
    {glslang::EOpTextureProjOffset, "textureProjOffset"},
    {glslang::EOpTextureLodOffset, "textureLodOffset"},
    {glslang::EOpTextureProjLod, "textureProjLod"},
    {glslang::EOpTextureProjLodOffset, "textureProjLodOffset"},
    {glslang::EOpTextureGrad, "textureGrad"},
    {glslang::EOpTextureGradOffset, "textureGradOffset"},
    {glslang::EOpTextureProjGrad, "textureProjGrad"},
    {glslang::EOpTextureProjGradOffset, "textureProjGradOffset"},
    {glslang::EOpTextureGather, "textureGather"},
    {glslang::EOpTextureGatherOffset, "textureGatherOffset"},
    {glslang::EOpTextureGatherOffsets, "textureGatherOffsets"},
    {glslang::EOpAddCarry, "addCarry"},
    {glslang::EOpSubBorrow, "subBorrow"},
    {glslang::EOpUMulExtended, "uMulExtended"},
    {glslang::EOpIMulExtended, "iMulExtended"},
    {glslang::EOpBitfieldExtract, "bitfieldExtract"},
    {glslang::EOpBitfieldInsert, "bitfieldInsert"},
};

// Finds the locals whose first assignment lies in an if-branch or a do-while body. glslang
// drops declarations without a value, so such a local would otherwise be declared inside
// the branch and be unknown after it.
class NestedFirstAssignments : public glslang::TIntermTraverser {
public:
    // Only an if statement has the void type. A ?: has a value type and is walked at the current
    // level. For an if, the condition is walked before nesting goes up, because it runs whichever
    // branch is taken.
    bool visitSelection(glslang::TVisit, glslang::TIntermSelection* node) override {
        if (node->getBasicType() != glslang::EbtVoid) return true;
        node->getCondition()->traverse(this);
        ++nesting;
        if (node->getTrueBlock()) node->getTrueBlock()->traverse(this);
        if (node->getFalseBlock()) node->getFalseBlock()->traverse(this);
        --nesting;
        // The children have been walked by hand above, so glslang must not walk them a second
        // time.
        return false;
    }
    // Loops that test first (for and while) are walked without raising the level. A do-while has
    // its body and terminal walked one level deeper, and its test comes last, in the order of
    // execution, so a name assigned in the body is already noted when the test is seen.
    bool visitLoop(glslang::TVisit, glslang::TIntermLoop* node) override {
        if (node->testFirst()) return true;
        ++nesting;
        if (node->getBody()) node->getBody()->traverse(this);
        if (node->getTerminal()) node->getTerminal()->traverse(this);
        --nesting;
        node->getTest()->traverse(this);
        return false;
    }
    // Collects a local at its first plain assignment only. In "a = 1; if (c) a = 2;" the name a is
    // noted at level 0 and the second insert fails, so a is not collected. In "if (c) b = 1;" the
    // insert succeeds at level 1 and b is.
    bool visitBinary(glslang::TVisit, glslang::TIntermBinary* node) override {
        glslang::TIntermSymbol* variable = node->getOp() == glslang::EOpAssign ? AssignedVariable(node) : nullptr;
        // The order of these tests matters: the insert must run before nesting is looked at, so
        // that assignments at the top level are noted as well. With the two swapped, a later
        // assignment in a branch would pass for the first one.
        if (variable && variable->getQualifier().storage == glslang::EvqTemporary &&
            assigned.insert(variable->getName().c_str()).second && nesting > 0)
            nested.push_back(variable);
        // The walk goes on into the operands, since the right side can hold further assignments.
        return true;
    }

    // Symbols of the tree, not owned here, in the order of their first assignment.
    // DeclareNestedLocals declares them in that order.
    std::vector<glslang::TIntermSymbol*> nested;

private:
    // Names of the temporaries assigned so far, at whatever level.
    std::set<std::string> assigned;
    // Number of if-branches and do-while bodies around the current node; 0 is code outside them.
    int nesting = 0;
};

} // namespace

// Declares the collected locals at the head of the function body. It has to run before the body is
// written and after scopeLevel has been raised: the names are then known at function level, and
// their first assignment inside a branch finds them already declared.
void THLSLTraverser::DeclareNestedLocals(TIntermNode* body) {
    NestedFirstAssignments finder;
    body->traverse(&finder);
    for (glslang::TIntermSymbol* local : finder.nested) {
        const std::string name = local->getName().c_str();
        // DeclareName both asks and enters: kNameUnknown means that the name was new and has just
        // been entered. A name known before, such as that of a parameter, is skipped, which avoids
        // a second declaration.
        if (DeclareName(name) != kNameUnknown) continue;
        Write(std::string(size_t(depth + 1), ' '));
        WriteType(local->getType());
        // The array size stands behind the name, as C-like declarations need it.
        Write(" " + name + ArraySuffix(local->getType()) + ";\n");
    }
}

// Lists the sampler uniforms in the order of Globals(). That order fixes the Metal texture and
// sampler indices, and it must be the same in the parameter list of a helper function and in the
// arguments of its calls, so all of them take the list from here.
std::vector<glslang::TIntermSymbol*> THLSLTraverser::Samplers() const {
    std::vector<glslang::TIntermSymbol*> samplers;
    for (glslang::TIntermSymbol* symbol : Globals())
        if (symbol->getQualifier().storage == glslang::EvqUniform && symbol->getBasicType() == glslang::EbtSampler)
            samplers.push_back(symbol);
    return samplers;
}

// Writes the signature of the entry point, its opening brace and the declaration of its result
// variable, outColor or output. The function is left open: WriteFunction adds the body, the
// matching return and the closing brace. Metal is tested first because its target also has
// hlslFamily set.
void THLSLTraverser::WriteEntryHead() {
    std::vector<glslang::TIntermSymbol*> samplers = Samplers();
    std::vector<glslang::TIntermSymbol*> inputs, outputs;
    for (glslang::TIntermSymbol* symbol : Globals()) {
        if (symbol->getQualifier().storage == glslang::EvqVaryingIn) inputs.push_back(symbol);
        if (symbol->getQualifier().storage == glslang::EvqVaryingOut) outputs.push_back(symbol);
    }
    if (metal && fragmentStage) {
        Write("fragment float4 fs_func(PS_INPUT input [[stage_in]],\n    constant Constants &constants [[buffer(2)]]");
        if (!samplers.empty()) Write(",\n  ");
        // A GLSL sampler becomes two Metal parameters that share one index. The second sampler,
        // named tex, gives "tex [[texture(1)]]" and "tex_samp [[sampler(1)]]". WriteTexture builds
        // the same _samp name when it writes a sample call.
        for (size_t i = 0; i < samplers.size(); ++i) {
            const std::string name = samplers[i]->getName().c_str();
            const std::string index = std::to_string(i);
            Write("texture2d<float, access::sample> " + name + " [[texture(" + index + ")]],\n  sampler " + name +
                  "_samp [[sampler(" + index + ")]]");
            if (i + 1 < samplers.size()) Write(",\n  ");
        }
        Write(")\n{\n  float4 outColor;\n");
    } else if (metal) {
        Write("vertex VS_OUTPUT vs_func(device const VS_INPUT *input [[buffer(0)]],\n    constant Constants "
              "&constants [[buffer(1)]],\n  uint mv_vertexId [[vertex_id]])\n{\n  VS_OUTPUT output;");
        // Copies every vertex input from the buffer element at mv_vertexId into a local of the
        // same name.
        for (glslang::TIntermSymbol* input : inputs) {
            const std::string name = input->getName().c_str();
            WriteType(input->getType());
            Write(" " + name);
            // "olor" is found in both "Color" and "color". Such inputs are converted to float4 on
            // reading, so aColor gives " = float4(input[mv_vertexId].aColor);", while aPosition is
            // copied as it is.
            Write(name.find("olor") != std::string::npos ? " = float4(input[mv_vertexId]." + name + ");\n"
                                                         : " = input[mv_vertexId]." + name + ";\n");
            Write("  ");
        }
    } else if (fragmentStage) {
        // WriteType appends straight to sink.debug, so the return type is read back from there to
        // declare outColor with the same text. A vec4 output gives "float4 main(PS_INPUT input)"
        // and "float4 outColor;".
        const size_t start = sink.debug.size();
        // The first output decides the type. A stage that declares none, such as one that writes
        // gl_FragColor, returns float4.
        if (outputs.empty()) Write("float4");
        else WriteType(outputs.front()->getType());
        const std::string type = sink.debug.substr(start);
        Write(std::string(" main(PS_INPUT input) : ") + (pssl ? "S_TARGET_OUTPUT" : "SV_TARGET") + "\n{\n  " + type +
              " outColor;\n");
    } else {
        Write("VS_OUTPUT main(VS_INPUT input)\n{\n  VS_OUTPUT output;\n");
    }
}

// Writes one function definition. Child 0 holds the parameters and child 1 the body, which can be
// absent. The entry point of the HLSL family gets its head from WriteEntryHead; other functions,
// and main in the GLSL targets, keep their own signature.
void THLSLTraverser::WriteFunction(TIntermAggregate* node) {
    // The node carries the mangled name, so main without parameters is "main(" with its
    // parenthesis.
    const bool entry = node->getName() == "main(" && hlslFamily;
    glslang::TIntermSequence& children = node->getSequence();
    // Parameters belong to the function's scope, so that they leave with its locals.
    ++scopeLevel;
    if (entry) {
        WriteEntryHead();
    } else {
        // Cleared for each function. The EOpParameters case sets it while the list below is
        // written, and the Metal part then reads it.
        paramsWritten = false;
        WriteType(node->getType());
        Write(" " + Unmangled(node->getName()) + "(");
        if (!children.empty()) WriteChild(children[0]);
        if (metal && fragmentStage) {
            // Metal has no global textures, samplers or constant buffers, so a helper receives
            // them from its caller as extra parameters. Each sampler's text ends in a comma, and
            // the constants, which are always present, close the list.
            std::vector<glslang::TIntermSymbol*> samplers = Samplers();
            if (!samplers.empty() || paramsWritten) Write(", ");
            for (glslang::TIntermSymbol* sampler : samplers) {
                const std::string name = sampler->getName().c_str();
                Write("texture2d<float, access::sample> " + name + ",\n  sampler " + name + "_samp ,\n  ");
            }
            Write("constant Constants &constants");
            // Kept under the mangled name, which tells overloads apart. WriteFunctionCall looks
            // the name up to add the matching arguments, so a definition has to be written before
            // the calls that rely on it.
            extendedFunctions.push_back(node->getName().c_str());
        }
        Write(")\n{\n");
    }
    // A function without statements may have no body node.
    if (children.size() > 1 && children[1]) {
        DeclareNestedLocals(children[1]);
        WriteChild(children[1]);
    }
    // Ends the scope opened by the increment of scopeLevel above. Without it, the next function
    // would find this one's parameters and locals still known and would not declare its own of the
    // same name.
    LeaveScope();
    // Returns the variable that WriteEntryHead declared. Other functions bring their returns with
    // the tree.
    if (entry) Write(fragmentStage ? "  return outColor;\n" : "  return output;\n");
    Write("}\n");
}

// Writes a call either as a statement, with indent and semicolon, or as part of an expression.
// inStatement being clear on entry means that no statement is open and the call is one itself.
void THLSLTraverser::WriteFunctionCall(TIntermAggregate* node) {
    const bool statement = !inStatement;
    if (statement) WriteIndent();
    Write(Unmangled(node->getName()) + "(");
    // Arguments are expressions even when the call stands as a statement.
    inStatement = true;
    glslang::TIntermSequence& arguments = node->getSequence();
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) Write(", ");
        WriteChild(arguments[i]);
    }
    // Puts back the value found on entry: statement was taken as its negation.
    inStatement = !statement;
    const std::string name = node->getName().c_str();
    // Passes on the extra parameters that WriteFunction gave this function, in the same order.
    // With one sampler tex, blur(uv) becomes "blur(uv, tex, tex_samp, constants)".
    if (metal && fragmentStage &&
        std::find(extendedFunctions.begin(), extendedFunctions.end(), name) != extendedFunctions.end()) {
        if (!arguments.empty()) Write(", ");
        for (glslang::TIntermSymbol* sampler : Samplers()) {
            const std::string samplerName = sampler->getName().c_str();
            Write(samplerName + ", " + samplerName + "_samp, ");
        }
        Write("constants");
    }
    Write(statement ? ");\n" : ")");
}

// Writes a texture read in the target's form: a function that takes the sampler, or, for shader
// model 4 and its relatives, a method of the texture that takes the sampler state as its first
// argument.
void THLSLTraverser::WriteTexture(TIntermAggregate* node, bool fetchOffset) {
    glslang::TIntermSequence& arguments = node->getSequence();
    if (vulkanGlsl || !hlslFamily || !shaderModel4) {
        // vulkanGlsl is tested first because hlslFamily is already clear when the Vulkan tree is
        // walked; without this test the call would come out as texture2D.
        WriteOperands(node, vulkanGlsl ? "texture(" : hlslFamily ? "tex2D(" : "texture2D(", ", ", ")");
        return;
    }
    glslang::TIntermSymbol* sampler = arguments.empty() ? nullptr : arguments[0]->getAsSymbolNode();
    Write(std::string(sampler ? sampler->getName().c_str() : "") + (metal ? ".sample(" : ".Sample("));
    if (!fetchOffset) {
        // The separator completes the sampler's name: the operands tex and uv give
        // "tex.Sample(tex_samp, uv)".
        WriteOperands(node, "", "_samp, ", ")");
        return;
    }
    // Argument 2, the level of detail, is left out, as Sample takes none. The arguments tex, p, 0,
    // off give "tex.Sample(tex_samp, p, off)".
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i == 2) continue;
        if (i > 0) Write(", ");
        WriteChild(arguments[i]);
        if (i == 0) Write("_samp");
    }
    Write(")");
}

// Handles an aggregate before its children are visited. Returning true lets glslang walk the
// children next; false ends the node, because its case has already written them or leaves them
// out. Operators that the switch doesn't know go through the three tables in turn.
bool THLSLTraverser::visitAggregate(glslang::TVisit, TIntermAggregate* node) {
    const glslang::TOperator op = node->getOp();
    glslang::TIntermSequence& arguments = node->getSequence();
    switch (op) {
    case glslang::EOpNull:
        Write("ERROR: node is still EOpNull!\n");
        return true;
    // A sequence has no text of its own; its children write themselves.
    case glslang::EOpSequence:
        return true;
    // This node only lists the global symbols, which Globals() reads. Walking it would put their
    // bare names into the output.
    case glslang::EOpLinkerObjects:
        return false;
    case glslang::EOpParameters:
        for (size_t i = 0; i < arguments.size(); ++i) {
            glslang::TIntermSymbol* parameter = arguments[i]->getAsSymbolNode();
            if (!parameter) continue;
            if (i > 0) Write(", ");
            WriteType(parameter->getType());
            Write(std::string(" ") + parameter->getName().c_str());
            // Enters the parameter in the scope that WriteFunction has opened, so that an
            // assignment to it in the body is not taken for a new local.
            DeclareName(parameter->getName().c_str());
            paramsWritten = true;
        }
        return false;
    case glslang::EOpFunctionCall:
        WriteFunctionCall(node);
        return false;
    case glslang::EOpFunction:
        WriteFunction(node);
        return false;
    case glslang::EOpMod:
        return WriteOperands(node, hlslFamily ? "fmod(" : "mod(", ", ", ")");
    case glslang::EOpMix:
        // Metal belongs to the HLSL family here but spells this function mix, as GLSL does.
        return WriteOperands(node, hlslFamily && !metal ? "lerp(" : "mix(", ", ", ")");
    case glslang::EOpPow:
        // pow is undefined for a negative base, hence the abs. The last argument closes it right
        // behind the first operand: pow(x, y) becomes "pow(abs(x), y)".
        return WriteOperands(node, "pow(abs(", ", ", ")", false, ")");
    case glslang::EOpAtan:
        // Only the two-argument atan comes here; the form with one argument is a unary node in
        // glslang.
        return WriteOperands(node, hlslFamily ? "atan2(" : "atan(", ", ", ")");
    case glslang::EOpDot: {
        glslang::TIntermTyped* first = arguments.empty() ? nullptr : arguments[0]->getAsTyped();
        // GLSL allows dot on scalars, where it is the plain product, so dot(a, b) on floats
        // becomes "(a * b)".
        if (first && first->getBasicType() == glslang::EbtFloat && first->getType().isScalar())
            return WriteOperands(node, "(", " * ", ")");
        return WriteOperands(node, "dot(", ", ", ")");
    }
    case glslang::EOpGreaterThan:
        // The HLSL family compares vectors component by component with the operator. In GLSL the
        // operator takes scalars only, so vectors need the function.
        return hlslFamily ? WriteOperands(node, "(", " > ", ")") : WriteOperands(node, "greaterThan(", ", ", ")");
    case glslang::EOpTexture:
        WriteTexture(node, false);
        return false;
    case glslang::EOpTextureFetchOffset:
        WriteTexture(node, true);
        return false;
    case glslang::EOpConstructVec2:
    case glslang::EOpConstructVec3:
    case glslang::EOpConstructVec4:
        // The size comes from the operator's distance to the two-component one, which relies on
        // glslang numbering the three in a row: EOpConstructVec3 gives 1 + 2 = 3, so "vec3(" or
        // "float3(". The bool, int and uint cases below work the same way.
        return WriteOperands(node, floatVectorPrefix + std::to_string(op - glslang::EOpConstructVec2 + 2) + "(",
                             ", ", ")");
    case glslang::EOpConstructBVec2:
    case glslang::EOpConstructBVec3:
    case glslang::EOpConstructBVec4:
        return WriteOperands(node, boolVectorPrefix + std::to_string(op - glslang::EOpConstructBVec2 + 2) + "(",
                             ", ", ")");
    case glslang::EOpConstructIVec2:
    case glslang::EOpConstructIVec3:
    case glslang::EOpConstructIVec4:
        return WriteOperands(node,
                             (hlslFamily ? "int" : "ivec") + std::to_string(op - glslang::EOpConstructIVec2 + 2) + "(",
                             ", ", ")");
    case glslang::EOpConstructUVec2:
    case glslang::EOpConstructUVec3:
    case glslang::EOpConstructUVec4:
        return WriteOperands(node,
                             (hlslFamily ? "uint" : "uvec") + std::to_string(op - glslang::EOpConstructUVec2 + 2) + "(",
                             ", ", ")");
    case glslang::EOpConstructMat2x2:
        return WriteOperands(node, hlslFamily ? "float2x2(" : "mat2(", ", ", ")");
    case glslang::EOpConstructMat3x3:
        return WriteOperands(node, hlslFamily ? "float3x3(" : "mat3(", ", ", ")");
    case glslang::EOpConstructMat4x4:
        return WriteOperands(node, hlslFamily ? "float4x4(" : "mat4(", ", ", ")");
    default:
        break;
    }
    if (const char* found = FindOperatorText(kPlainFunctions, op))
        return WriteOperands(node, found, ", ", ")");
    if (const char* found = FindOperatorText(kComparisons, op))
        return WriteOperands(node, "", found, "");
    const char* label = FindOperatorText(kAggregateLabels, op);
    // The error goes into the generated text, and the children are still walked.
    if (!label) {
        Write("ERROR: Bad aggregation op\n");
        return true;
    }
    WriteOperands(node, std::string(label) + "(", ", ", ")\n");
    return true;
}
