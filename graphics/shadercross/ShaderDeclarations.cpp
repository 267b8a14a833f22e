// Declarations of a stage's inputs, outputs, constants and samplers per target, built in
// the same passes as the layout record so that both always agree.
#include "graphics/shadercross/ShaderDeclarations.h"

#include <map>
#include <vector>

namespace {

// Callers pass names without their first letter, such as "olor", so that Color and color both
// match.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool IsFloat(const glslang::TType& type) {
    return type.getBasicType() == glslang::EbtFloat || type.getBasicType() == glslang::EbtDouble;
}

bool IsMatrixOf(const glslang::TType& type, int size) {
    return type.isMatrix() && type.getMatrixCols() == size && type.getMatrixRows() == size;
}

std::string Name(const glslang::TIntermSymbol* symbol) {
    return symbol->getName().c_str();
}

// The type field of a constant in the record: 1 to 4 for a float or a float vector, 6 for a single
// int, 0 for everything else. A vec3 gives 3, a matrix 0.
int TypeCode(const glslang::TType& type) {
    if (IsFloat(type)) return type.isMatrix() ? 0 : type.getVectorSize();
    if (type.getBasicType() == glslang::EbtInt && type.isScalar()) return 6;
    return 0;
}

struct DeclarationGlobals {
    std::vector<glslang::TIntermSymbol*> inputs, outputs, uniforms, samplers;
};

// Keeps the traverser's order, which later decides constant offsets, sampler numbers, locations
// and TEXCOORD numbers. A sampler lands in both uniforms and samplers, since plain GLSL declares
// it with the uniforms and the other targets separately.
DeclarationGlobals Sort(const THLSLTraverser& traverser) {
    DeclarationGlobals globals;
    for (glslang::TIntermSymbol* symbol : traverser.Globals()) {
        switch (symbol->getQualifier().storage) {
        case glslang::EvqVaryingIn:
            globals.inputs.push_back(symbol);
            break;
        case glslang::EvqVaryingOut:
            globals.outputs.push_back(symbol);
            break;
        case glslang::EvqUniform:
            globals.uniforms.push_back(symbol);
            if (symbol->getBasicType() == glslang::EbtSampler) globals.samplers.push_back(symbol);
            break;
        default:
            break;
        }
    }
    return globals;
}

// Places the constants in the record; gives each uniform's start offset for the
// shader model 3 registers.
class ConstantLayout {
public:
    ConstantLayout(bool shaderModel4, std::string& record) : shaderModel4(shaderModel4), record(record) {}

    void Add(const glslang::TIntermSymbol* uniform) {
        const glslang::TType& type = uniform->getType();
        const std::string name = Name(uniform);
        if (type.getBasicType() == glslang::EbtSampler) {
            // A sampler takes no constant space. Its number counts samplers in uniform order, the
            // same order in which WriteUniforms numbers the registers.
            record += "_t_" + name + ";" + std::to_string(samplerIndex++) + ";5;";
            return;
        }
        const int elements = type.isArray() ? type.getOuterArraySize() : 1;
        const glslang::TType element(type, 0);
        // The dereferenced type is meant for arrays only; for anything else the uniform's own type
        // is used.
        const glslang::TType& single = type.isArray() ? element : type;
        for (int i = 0; i < elements; ++i) {
            const std::string elementName = type.isArray() ? name + "[" + std::to_string(i) + "]" : name;
            if (single.isStruct()) {
                // Every struct element starts on a register boundary. From offset 5 a struct of a
                // vec3 and a float starts at 8; the float then goes to 11 in shader model 4 and to
                // 12 in shader model 3.
                offset = AlignConstantOffset(offset, 4, 4);
                if (i == 0) starts[name] = offset;
                for (const glslang::TTypeLoc& member : *single.getStruct()) {
                    Place(*member.type);
                    record += elementName + "." + member.type->getFieldName().c_str() + ";" +
                              std::to_string(offset) + ";0;";
                    offset += ConstantComponentCount(*member.type);
                }
                continue;
            }
            Place(single);
            if (i == 0) starts[name] = offset;
            record += elementName + ";" + std::to_string(offset) + ";";
            // A plain uniform has three fields, name, offset and type code; an array element has
            // the first two.
            if (!type.isArray()) record += std::to_string(TypeCode(type)) + ";";
            offset += ConstantComponentCount(single);
        }
    }

    // Counted in four-byte components, not bytes, so offset / 4 is the register. After the last
    // Add it is the total size.
    int offset = 0;
    std::map<std::string, int> starts;

private:
    void Place(const glslang::TType& type) {
        // Shader model 3 addresses whole registers, so its values are placed as if four components
        // wide. After a float at 0 a vec2 goes to 4 there, but to 1 in shader model 4.
        offset = AlignConstantOffset(offset, ConstantAlignClass(type), shaderModel4 ? ConstantComponentCount(type) : 4);
    }

    bool shaderModel4;
    std::string& record;
    int samplerIndex = 0;
};

void WriteInputLayout(THLSLTraverser& out, const DeclarationGlobals& globals, std::string& record) {
    out.Write("//Input Layout:\n");
    int texCoords = 0;
    for (glslang::TIntermSymbol* input : globals.inputs) {
        const std::string name = Name(input);
        out.Write("//");
        out.WriteType(input->getType());
        out.Write(" " + name);
        // Asked for on every target, as the record needs it and the call advances texCoords; only
        // the printed comment depends on the target.
        const std::string semantic = SemanticFor(name, out.pssl, texCoords, false);
        if (out.hlslFamily) out.Write(" " + semantic);
        // Colours arrive as four bytes in the Direct3D back ends.
        const int bytes = out.hlslFamily && Contains(name, "olor") ? 1 : 4;
        const int components = input->getType().isMatrix() ? 0 : input->getType().getVectorSize();
        // A vec4 named aColor gives "aColor;4;1;COLOR;" in the Direct3D family and 4 instead of 1
        // in plain GLSL.
        record += name + ";" + std::to_string(components) + ";" + std::to_string(bytes) + ";" + semantic + ";";
        out.Write("\n");
    }
}

std::map<std::string, int> WriteConstantLayout(THLSLTraverser& out, const DeclarationGlobals& globals,
                                               std::string& record) {
    // Marks the end of the inputs. A fragment stage writes no inputs, so its record begins with
    // this sign.
    record += "#";
    out.Write("\n//Constant Layout:\n");
    ConstantLayout layout(out.shaderModel4, record);
    for (glslang::TIntermSymbol* uniform : globals.uniforms) layout.Add(uniform);
    // The record keeps the exact size and the comment in the text the size rounded up to a
    // register: 5 components give "#size;5;" but "//size 8".
    record += "#size;" + std::to_string(layout.offset) + ";";
    out.Write("//size " + std::to_string(AlignConstantOffset(layout.offset, 4, 4)) + "\n");
    return layout.starts;
}

void WriteStructures(THLSLTraverser& out, const DeclarationGlobals& globals) {
    // Struct types have to be written before WriteUniforms uses their names.
    for (glslang::TIntermSymbol* uniform : globals.uniforms) {
        const glslang::TType& type = uniform->getType();
        if (!type.isStruct()) continue;
        out.Write(std::string("struct ") + type.getTypeName().c_str() + "\n{\n");
        for (const glslang::TTypeLoc& member : *type.getStruct()) {
            out.Write("  ");
            out.WriteType(*member.type);
            out.Write(std::string(" ") + member.type->getFieldName().c_str() + ";\n");
        }
        out.Write("};\n");
    }
}

void WriteUniforms(THLSLTraverser& out, const DeclarationGlobals& globals,
                   const std::map<std::string, int>& starts) {
    // Shader model 4 and its relatives gather the constants in one block; shader model 3 and plain
    // GLSL leave them as loose globals.
    if (out.hlslFamily && out.shaderModel4) {
        if (out.vulkanGlsl)
            out.Write(std::string("layout (binding = ") + (out.fragmentStage ? "1" : "0") + ") uniform buf {\n");
        else if (out.metal) out.Write("struct Constants\n{\n");
        else if (out.pssl) out.Write("ConstantBuffer constants\n{\n");
        else out.Write("cbuffer constants\n{\n");
    }
    int written = 0;
    for (glslang::TIntermSymbol* uniform : globals.uniforms) {
        const glslang::TType& type = uniform->getType();
        // A sampler cannot be a member of the constant block, so these targets declare it after
        // the block is closed.
        if (out.hlslFamily && type.getBasicType() == glslang::EbtSampler) continue;
        out.Write(out.hlslFamily ? (out.shaderModel4 ? "  " : "") : "uniform ");
        out.WriteType(type);
        out.Write(" " + Name(uniform));
        // An offset of 8 becomes register c2. The lookup relies on WriteConstantLayout having run
        // over the same uniforms.
        if (type.isArray()) out.Write("[" + std::to_string(type.getOuterArraySize()) + "]");
        // The register is where the layout placed the value, so that both always agree.
        if (out.hlslFamily && !out.shaderModel4) out.Write(" : register(c" + std::to_string(starts.at(Name(uniform)) / 4) + ")");
        out.Write(";\n");
        out.EnterName(Name(uniform), kNameUniform);
        ++written;
    }
    // Plain GLSL is finished here: it has no block to close and no input structure to open.
    if (!out.hlslFamily) return;
    if (out.vulkanGlsl) {
        // GLSL does not allow a block without members, so a stage without constants gets a dummy
        // one.
        if (written == 0) out.Write("  int empty;\n");
        out.Write("} ubuf;\n");
    } else if (out.metal) {
        out.Write("};\n");
    } else if (out.shaderModel4) {
        out.Write("}\n");
    }
    if (!out.metal) {
        for (size_t j = 0; j < globals.samplers.size(); ++j) {
            const std::string name = Name(globals.samplers[j]);
            // Bindings 0 and 1 belong to the constant blocks of the vertex and fragment stages, so
            // the samplers start at 2.
            if (out.vulkanGlsl)
                out.Write("layout (binding = " + std::to_string(j + 2) + ") uniform sampler2D " + name + ";\n");
            else if (out.shaderModel4)
                out.Write("SamplerState " + name + "_samp : register(s" + std::to_string(j) + ");\nTexture2D " + name +
                          " : register(t" + std::to_string(j) + ");\n");
            else out.Write("sampler " + name + " : register(s" + std::to_string(j) + ");\n");
        }
    }
    if (out.vulkanGlsl) return;
    // The structure is left open on purpose: WriteInputs adds the members and the closing brace,
    // so it must run next.
    if (out.fragmentStage)
        out.Write(std::string("\nstruct PS_INPUT\n{\n  float4 Position ") +
                  (out.metal ? "" : out.pssl ? ": S_POSITION" : ": SV_POSITION") + ";\n");
    else out.Write("\nstruct VS_INPUT\n{\n");
}

void WriteInputs(THLSLTraverser& out, const DeclarationGlobals& globals) {
    int location = 0;
    int texCoords = 0;
    for (glslang::TIntermSymbol* input : globals.inputs) {
        const glslang::TType& type = input->getType();
        const std::string name = Name(input);
        if (out.vulkanGlsl) {
            out.Write("layout (location = " + std::to_string(location++) + ") in ");
            out.WriteType(type);
            out.Write(" " + name + ";\n");
        } else {
            out.Write(out.hlslFamily ? "  " : out.fragmentStage ? "varying " : "attribute ");
            // Without the prefix a Metal float3 takes 16 bytes; packed_float3 takes 12.
            if (out.metal && !out.fragmentStage && type.getVectorSize() > 1) out.Write("packed_");
            // Vertex colours are declared as integers here, in line with the one-byte components
            // that the input layout records for them.
            if (out.shaderModel4 && !out.fragmentStage && Contains(name, "olor"))
                out.Write(out.metal ? "uchar4" : "uint4");
            else out.WriteType(type);
            out.Write(" " + name);
            // Counting restarts at 0 and follows the order of WriteInputLayout, so a vertex input
            // gets the semantic named in the record. In the fragment stage the structure already
            // has a Position, so outside PSSL an input named like a position becomes POSITION1.
            if (out.hlslFamily && !out.metal)
                out.Write(" : " + SemanticFor(name, out.pssl, texCoords, out.fragmentStage));
            out.Write(";\n");
        }
        out.EnterName(name, kNameInput);
    }
    if (out.hlslFamily && !out.vulkanGlsl) out.Write("};\n");
    if (out.vulkanGlsl) {
        if (out.fragmentStage) out.Write("layout (location = 0) out vec4 uFragColor;\n");
    } else if (out.hlslFamily && !out.fragmentStage) {
        // Opened here and left open for WriteOutputs, which adds the varyings and closes it.
        out.Write(std::string("struct VS_OUTPUT\n{\n  float4 Position ") +
                  (out.metal ? "[[position]]" : out.pssl ? ": S_POSITION" : ": SV_POSITION") + ";\n");
    }
}

void WriteOutputs(THLSLTraverser& out, const DeclarationGlobals& globals) {
    // A fragment stage declares no outputs here; for Vulkan GLSL WriteInputs has already written
    // uFragColor.
    if (out.fragmentStage) return;
    int location = 0;
    int texCoords = 0;
    for (glslang::TIntermSymbol* output : globals.outputs) {
        const std::string name = Name(output);
        if (out.vulkanGlsl) {
            // Locations follow the order of the list, so the vertex outputs and the fragment
            // inputs must come in the same order to meet.
            out.Write("layout (location = " + std::to_string(location++) + ") out ");
            out.WriteType(output->getType());
            out.Write(" " + name);
        } else {
            out.Write(out.hlslFamily ? "  " : "varying ");
            out.WriteType(output->getType());
            out.Write(" " + name);
            // Passes true for the second position, as WriteInputs does for the fragment stage, so
            // that a varying gets the same semantic on both sides.
            if (out.hlslFamily && !out.metal) out.Write(" : " + SemanticFor(name, out.pssl, texCoords, true));
        }
        out.Write(";\n");
        out.EnterName(name, kNameOutput);
    }
    if (out.hlslFamily && !out.vulkanGlsl) out.Write("};\n");
}

} // namespace

// The number of components by which the layout moves on: 3 for a vec3, 16 for a 4x4 matrix, 9 for
// a 3x3 one, the sum of the members for a struct. Types with 0, such as samplers and other
// matrices, do not move it.
int ConstantComponentCount(const glslang::TType& type) {
    switch (type.getBasicType()) {
    case glslang::EbtFloat:
    case glslang::EbtDouble:
        if (!type.isMatrix()) return type.getVectorSize();
        return IsMatrixOf(type, 4) ? 16 : IsMatrixOf(type, 3) ? 9 : 0;
    case glslang::EbtInt:
    case glslang::EbtUint:
        return type.isMatrix() ? 0 : type.getVectorSize();
    case glslang::EbtBool:
        return 1;
    case glslang::EbtStruct: {
        int count = 0;
        for (const glslang::TTypeLoc& member : *type.getStruct()) count += ConstantComponentCount(*member.type);
        return count;
    }
    default:
        return 0;
    }
}

// Class 4 has to start on a register: four-component vectors, 3x3 and 4x4 matrices, structs. Class
// 1 may share a register with its neighbours, and 0 marks types without a rule.
int ConstantAlignClass(const glslang::TType& type) {
    switch (type.getBasicType()) {
    case glslang::EbtFloat:
    case glslang::EbtDouble:
        if (type.isMatrix()) return IsMatrixOf(type, 4) || IsMatrixOf(type, 3) ? 4 : 0;
        return type.getVectorSize() == 4 ? 4 : 1;
    case glslang::EbtInt:
    case glslang::EbtUint:
        if (type.isMatrix()) return 0;
        return type.getVectorSize() == 4 ? 4 : 1;
    case glslang::EbtBool:
        return 1;
    case glslang::EbtStruct:
        return 4;
    default:
        return 0;
    }
}

int AlignConstantOffset(int offset, int alignClass, int size) {
    // A single scalar fits in any free component, so it never moves.
    if (alignClass == 1 && size == 1) return offset;
    const int aligned = (offset + 3) / 4 * 4;
    const int gap = aligned - offset;
    // A value never straddles a four-component register, as in the HLSL compiler's packing.
    if (gap != 0 && (size == 4 || alignClass == 4 || size > gap)) return aligned;
    return offset;
}

std::string SemanticFor(const std::string& name, bool pssl, int& texCoords, bool secondPosition) {
    // Advances the caller's counter, which has to start at 0 for each list. The first name gets
    // TEXCOORD, or TEXCOORD0 for PSSL, the second TEXCOORD1.
    auto texCoord = [&] {
        ++texCoords;
        if (texCoords == 1) return std::string(pssl ? "TEXCOORD0" : "TEXCOORD");
        return "TEXCOORD" + std::to_string(texCoords - 1);
    };
    // The order of the tests decides: pColor is a position and tColor a texture coordinate, as
    // their first letters are tested before "olor".
    if (name.starts_with("p") || Contains(name, "osition"))
        return pssl ? "S_POSITION" : secondPosition ? "POSITION1" : "POSITION";
    if (name.starts_with("u") || name.starts_with("t") || Contains(name, "oord")) return texCoord();
    if (Contains(name, "olor")) return "COLOR";
    if (Contains(name, "ormal")) return "NORMAL";
    if (Contains(name, "eights")) return "BLENDWEIGHT";
    if (Contains(name, "ndices")) return "BLENDINDICES";
    // An unknown name still needs a semantic of its own, so it takes the next texture coordinate.
    return texCoord();
}

std::string WriteShaderDeclarations(THLSLTraverser& out) {
    // Sorted once and handed to all writers, so that their numbering follows one order.
    const DeclarationGlobals globals = Sort(out);
    std::string record;
    if (!out.fragmentStage) WriteInputLayout(out, globals, record);
    std::map<std::string, int> starts;
    // Must come before WriteUniforms, which reads the registers from starts. Plain GLSL has no
    // registers and leaves the map empty.
    if (out.hlslFamily) starts = WriteConstantLayout(out, globals, record);
    WriteStructures(out, globals);
    WriteUniforms(out, globals, starts);
    // WriteUniforms, WriteInputs and WriteOutputs must run in this order, as one opens a structure
    // that the next one fills and closes.
    WriteInputs(out, globals);
    WriteOutputs(out, globals);
    out.Write("\n");
    return record;
}
