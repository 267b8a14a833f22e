/*
 * Gives scripts their drawing functions: buffers and framebuffers, shader uniforms, indexed and
 * line drawing, noise, and the font shader settings. The functions are thin adapters that turn
 * script strings, pointers and arrays into native arguments and pass them to the renderer, the
 * graphics device or a listed shader. The tables near the end pair each script name with its
 * adapter and parameter types, and AddOrvexGraphicsMembers declares them on the class. A missing
 * device, shader or object mostly makes a call do nothing instead of failing the script.
 */
#include "script/player/OrvexGraphics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/NoiseFunctions.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/graphics/ScriptRenderTargets.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"
#include "script/player/OrvexPicture.h"
#include "script/player/ScriptDeviceCalls.h"
#include "script/player/ScriptRenderer.h"
#include "text/TextEffectsDrawing.h"

namespace {

// Scripts hand over points and matrices by address, so these structs must keep the script's field
// order and sizes.
struct GraphicsPoint {
    int32_t x, y;
};
struct GraphicsMat3 {
    float m[9];
};
struct GraphicsMat4 {
    float m[16];
};

// A null script string counts as empty text. The result is a copy.
std::string GraphicsText(const ScriptString* text) {
    return std::string(text ? text->View() : "");
}

// Draws nothing without a renderer or when either point is null. The colour's bits are kept in the
// cast, so -1 becomes 0xFFFFFFFF.
void GraphicsDrawLine(const GraphicsPoint* a, const GraphicsPoint* b, int32_t color, float alpha) {
    GraphicsInterface* renderer = GetScriptRenderer();
    if (renderer && a && b)
        renderer->DrawLine(wxPoint(a->x, a->y), wxPoint(b->x, b->y), uint32_t(color), alpha);
}

float GraphicsNoise1(float x) {
    return SimplexNoise1(x);
}
float GraphicsNoise2(float x, float y) {
    return SimplexNoise2(x, y);
}

// Reads false whatever was set.
bool GraphicsCulling() {
    return false;
}
// Without a device the setting is dropped, not remembered for later.
void GraphicsSetCulling(bool on) {
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem()) device->SetCulling(on);
}

void* GraphicsCreateFramebuffer(int32_t width, int32_t height) {
    return NewScriptFramebuffer(MakeScriptFramebuffer(width, height, u"CreateFramebuffer"));
}

// Serves both kinds of buffer; caller is only the name for the log. A negative size still returns
// a script object, one with no buffer behind it and size 0, so the script gets an object and not
// null.
void* GraphicsCreateScriptBuffer(bool index, bool dynamic, int32_t size, const char16_t* caller) {
    if (size < 0) {
        QEL_LOG(LOG_ERROR, u"%s: a buffer of %d bytes cannot be made", caller, size);
        return NewScriptBuffer(nullptr, 0, index);
    }
    return NewScriptBuffer(MakeScriptBuffer(index, dynamic, size), size, index);
}
void* GraphicsCreateBuffer(bool dynamic, int32_t size) {
    return GraphicsCreateScriptBuffer(false, dynamic, size, u"CreateBuffer");
}
void* GraphicsCreateIndexBuffer(bool dynamic, int32_t size) {
    return GraphicsCreateScriptBuffer(true, dynamic, size, u"CreateIndexBuffer");
}

// Every shader member does nothing for an id outside the list; a listed shader that did not
// build takes the calls and ignores them.
void UniformInt(int32_t id, const ScriptString* name, int32_t v1) {
    if (TShader* shader = ScriptShaderAt(id)) shader->SetInt(GraphicsText(name), v1);
}
void UniformFloat(int32_t id, const ScriptString* name, float v1) {
    if (TShader* shader = ScriptShaderAt(id)) shader->SetFloat(GraphicsText(name), v1);
}
void UniformVec2(int32_t id, const ScriptString* name, float v1, float v2) {
    if (TShader* shader = ScriptShaderAt(id)) shader->SetVec2(GraphicsText(name), v1, v2);
}
void UniformVec3(int32_t id, const ScriptString* name, float v1, float v2, float v3) {
    if (TShader* shader = ScriptShaderAt(id)) shader->SetVec3(GraphicsText(name), v1, v2, v3);
}
void UniformVec4(int32_t id, const ScriptString* name, float v1, float v2, float v3, float v4) {
    if (TShader* shader = ScriptShaderAt(id)) shader->SetVec4(GraphicsText(name), v1, v2, v3, v4);
}
// Matrices come as pointers and may be null, in which case the uniform keeps its value.
void UniformMat3(int32_t id, const ScriptString* name, const GraphicsMat3* v1) {
    TShader* shader = ScriptShaderAt(id);
    if (shader && v1) shader->SetMatrix3v(GraphicsText(name), v1->m);
}
void UniformMat4(int32_t id, const ScriptString* name, const GraphicsMat4* v1) {
    TShader* shader = ScriptShaderAt(id);
    if (shader && v1) shader->SetMatrix4v(GraphicsText(name), v1->m);
}
void UniformTextureFile(int32_t id, const ScriptString* name, const ScriptString* texture) {
    TShader* shader = ScriptShaderAt(id);
    if (!shader) return;
    std::string path = GraphicsText(texture);
    // The prefix is eight characters long, so "qelpath:a.png" is loaded as "a.png". A null texture
    // arrives here as an empty path and is passed on.
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    shader->SetTextureFile(GraphicsText(name), path);
}
void UniformFramebuffer(int32_t id, const ScriptString* name, const oq_Framebuffer* texture) {
    TShader* shader = ScriptShaderAt(id);
    // The script object can exist without a framebuffer inside, so both are tested.
    if (shader && texture && texture->framebuffer)
        shader->SetTexture(GraphicsText(name), texture->framebuffer);
}

// -1 when the shader has no such attribute; 0 outside the list.
int32_t GraphicsShaderAttrib(int32_t id, const ScriptString* name) {
    TShader* shader = ScriptShaderAt(id);
    return shader ? shader->GetAttribLocation(GraphicsText(name)) : 0;
}

void GraphicsShaderUse(int32_t id) {
    if (TShader* shader = ScriptShaderAt(id)) UseScriptShader(*shader);
}

// 32-bit floats; the back end ignores attributes beyond those it has.
void GraphicsSetupOffsets(int32_t attrib, int32_t count, int32_t stride, int32_t offset) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    // The cast lets one comparison reject negative numbers too: the -1 that GraphicsShaderAttrib
    // gives for a missing attribute becomes 4294967295 and is skipped. Numbers 0 to 16 go on to
    // the device.
    if (device && uint32_t(attrib) <= 16)
        device->SetVertexAttribute(attrib, count, stride, offset, COMPONENT_FLOAT);
}

void GraphicsDrawIndexed(int32_t offset, int32_t count) {
    // Indices are 32 bits wide, so a bound buffer of 24 bytes holds 6. That count goes along with
    // the requested range.
    DrawScriptIndexed(offset, count, BoundScriptIndexBytes() / 4, u"DrawIndexed");
}

int32_t GraphicsFontShader() {
    return GetTextShaderIndex();
}
// The number is stored as given, with no look at the shader list.
void GraphicsSetFontShader(int32_t id) {
    SetTextShaderIndex(id);
}

// Each read builds a new script array from the list. Changing an element of it leaves the list
// alone until the array is assigned back to the property.
void* GraphicsFontIndizes() {
    const std::vector<int32_t>& indices = TextGlyphRecordMap();
    // The element size of 4 has to match the int32_t copy below, which fills the array from its
    // first element on.
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Int), int64_t(indices.size()), 4);
    std::copy(indices.begin(), indices.end(),
              reinterpret_cast<int32_t*>(static_cast<char*>(array) + ArrayElementsOffset));
    return array;
}
// A null array empties the list.
void GraphicsSetFontIndizes(const void* array) {
    // This is a reference to the list that text drawing uses, so the change takes effect there
    // directly.
    std::vector<int32_t>& indices = TextGlyphRecordMap();
    indices.clear();
    if (!array) return;
    const auto* elements =
        reinterpret_cast<const int32_t*>(static_cast<const char*>(array) + ArrayElementsOffset);
    // The elements are copied, so the list does not depend on the script's array afterwards.
    indices.assign(elements, elements + ArrayCount(array));
}

// Codes for the class types in the records below. CreateFramebuffer's result and the texture
// parameter of ShaderUniform share one, so a script can pass the first straight to the second.
constexpr int32_t kFramebufferCode = 48, kBufferCode = 50, kPictureCode = 69;
// Parameter lists end with a null name, as no length goes with them. Their order and types must
// match the C++ arguments of the function in the same record, because the records hold only its
// address and the compiler cannot check the pair.
const NativeParam GraphicsFileParams[] = {{"file", TypeCode::String}, {nullptr, 0}};
const NativeParam GraphicsSizeParams[] = {{"width", TypeCode::Int}, {"height", TypeCode::Int}, {nullptr, 0}};
// Shared by CreateBuffer and CreateIndexBuffer, which take the same arguments and differ only in
// the flag their adapters add.
const NativeParam GraphicsBufferParams[] = {
    {"dynamic", TypeCode::Bool}, {"size", TypeCode::Int}, {nullptr, 0}};
// The lists from here to the framebuffer one belong to overloads of a single script name,
// ShaderUniform. All start with shader and name; the types and number of the values after them
// tell the overloads apart.
const NativeParam GraphicsIntParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Int}, {nullptr, 0}};
const NativeParam GraphicsFloatParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Float}, {nullptr, 0}};
const NativeParam GraphicsVec2Params[] = {{"shader", TypeCode::Int},
                                          {"name", TypeCode::String},
                                          {"v1", TypeCode::Float},
                                          {"v2", TypeCode::Float},
                                          {nullptr, 0}};
const NativeParam GraphicsVec3Params[] = {{"shader", TypeCode::Int}, {"name", TypeCode::String},
                                          {"v1", TypeCode::Float},   {"v2", TypeCode::Float},
                                          {"v3", TypeCode::Float},   {nullptr, 0}};
const NativeParam GraphicsVec4Params[] = {{"shader", TypeCode::Int},
                                          {"name", TypeCode::String},
                                          {"v1", TypeCode::Float},
                                          {"v2", TypeCode::Float},
                                          {"v3", TypeCode::Float},
                                          {"v4", TypeCode::Float},
                                          {nullptr, 0}};
const NativeParam GraphicsMat3Params[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Mat3}, {nullptr, 0}};
const NativeParam GraphicsMat4Params[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Mat4}, {nullptr, 0}};
// The file overload differs from the framebuffer one only in the type of texture: a string is a
// path, an object is a render target.
const NativeParam GraphicsFileTextureParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"texture", TypeCode::String}, {nullptr, 0}};
const NativeParam GraphicsFramebufferTextureParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"texture", kFramebufferCode}, {nullptr, 0}};
const NativeParam GraphicsAttribParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {nullptr, 0}};
// Passed on in this order to the device, which gets the component type from the adapter and not
// from the script.
const NativeParam GraphicsOffsetParams[] = {{"attrib", TypeCode::Int},
                                            {"count", TypeCode::Int},
                                            {"stride", TypeCode::Int},
                                            {"offset", TypeCode::Int},
                                            {nullptr, 0}};
const NativeParam GraphicsUseParams[] = {{"shader", TypeCode::Int}, {nullptr, 0}};
const NativeParam GraphicsIndexedParams[] = {
    {"offset", TypeCode::Int}, {"count", TypeCode::Int}, {nullptr, 0}};
const NativeParam GraphicsLineParams[] = {{"a", TypeCode::Point},
                                          {"b", TypeCode::Point},
                                          {"color", TypeCode::Int},
                                          {"alpha", TypeCode::Float},
                                          {nullptr, 0}};
// SetBlendMode has no adapter here; its record points straight at SetScriptBlendMode, so this list
// must follow that function's arguments.
const NativeParam GraphicsBlendParams[] = {{"src", TypeCode::Int},
                                           {"tgt", TypeCode::Int},
                                           {"src_a", TypeCode::Int},
                                           {"tgt_a", TypeCode::Int},
                                           {nullptr, 0}};
// Noise has two overloads told apart by the number of arguments: Noise(x) calls GraphicsNoise1 and
// Noise(x, y) calls GraphicsNoise2.
const NativeParam GraphicsNoiseParams[] = {{"x", TypeCode::Float}, {nullptr, 0}};
const NativeParam GraphicsNoise2Params[] = {{"x", TypeCode::Float}, {"y", TypeCode::Float}, {nullptr, 0}};

// clang-format off
const NativeMethodRecord GraphicsDrawingMethods[] = {
    {"LoadFromFile", 1, NativeCode(&LoadOrvexPicture), kPictureCode, GraphicsFileParams, 0, nullptr},
    {"CreateFramebuffer", 1, NativeCode(&GraphicsCreateFramebuffer), kFramebufferCode, GraphicsSizeParams, 0, nullptr},
    {"CreateBuffer", 1, NativeCode(&GraphicsCreateBuffer), kBufferCode, GraphicsBufferParams, 0, nullptr},
    {"CreateIndexBuffer", 1, NativeCode(&GraphicsCreateIndexBuffer), kBufferCode, GraphicsBufferParams, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformInt), TypeCode::Void, GraphicsIntParams, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformFloat), TypeCode::Void, GraphicsFloatParams, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformMat4), TypeCode::Void, GraphicsMat4Params, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformMat3), TypeCode::Void, GraphicsMat3Params, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformTextureFile), TypeCode::Void, GraphicsFileTextureParams, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformFramebuffer), TypeCode::Void, GraphicsFramebufferTextureParams, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformVec2), TypeCode::Void, GraphicsVec2Params, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformVec3), TypeCode::Void, GraphicsVec3Params, 0, nullptr},
    {"ShaderUniform", 1, NativeCode(&UniformVec4), TypeCode::Void, GraphicsVec4Params, 0, nullptr},
    {"ShaderAttrib", 1, NativeCode(&GraphicsShaderAttrib), TypeCode::Int, GraphicsAttribParams, 0, nullptr},
    {"SetupOffsets", 1, NativeCode(&GraphicsSetupOffsets), TypeCode::Void, GraphicsOffsetParams, 0, nullptr},
    {"ShaderUse", 1, NativeCode(&GraphicsShaderUse), TypeCode::Void, GraphicsUseParams, 0, nullptr},
    {"DrawIndexed", 1, NativeCode(&GraphicsDrawIndexed), TypeCode::Void, GraphicsIndexedParams, 0, nullptr},
    {"DrawLine", 1, NativeCode(&GraphicsDrawLine), TypeCode::Void, GraphicsLineParams, 0, nullptr},
    {"SetBlendMode", 1, NativeCode(&SetScriptBlendMode), TypeCode::Void, GraphicsBlendParams, 0, nullptr},
    {"Noise", 1, NativeCode(&GraphicsNoise1), TypeCode::Float, GraphicsNoiseParams, 0, nullptr},
    {"Noise", 1, NativeCode(&GraphicsNoise2), TypeCode::Float, GraphicsNoise2Params, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// Each record names a getter and then a setter, and both must use the record's type: bool for
// EnableCulling, an int for FontShader, an array pointer for FontIndizes. Since GraphicsCulling is
// a constant, EnableCulling reads false even after a script has set it to true.
const NativePropertyRecord GraphicsDrawingProperties[] = {
    {"EnableCulling", 1, 0, NativeAddress(&GraphicsCulling), NativeAddress(&GraphicsSetCulling), TypeCode::Bool},
    {"FontShader", 1, 0, NativeAddress(&GraphicsFontShader), NativeAddress(&GraphicsSetFontShader), TypeCode::Int},
    {"FontIndizes", 1, 0, NativeAddress(&GraphicsFontIndizes), NativeAddress(&GraphicsSetFontIndizes), TypeCode::IntArray},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

// Both tables are handed over as bare pointers, so their empty last records are what stops the
// reading.
void AddOrvexGraphicsMembers(ClassDef& graphics) {
    DeclareNativeRecords(graphics, GraphicsDrawingMethods, GraphicsDrawingProperties, nullptr);
}
