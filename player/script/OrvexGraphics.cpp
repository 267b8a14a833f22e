/*
 * Bridges the script graphics calls to the renderer, the graphics device and the lists of script
 * shaders and glyph indices. The functions are plain adapters: they look up the device or the
 * shader anew at each call, turn script strings and arrays into native ones, and pass the rest on.
 * A missing device, shader or argument mostly makes a call do nothing rather than fail. Scripts
 * reach them only through the table that the last function fills.
 */
#include "player/script/OrvexGraphics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/NoiseFunctions.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"
#include "player/script/OrvexPicture.h"
#include "player/script/ScriptDeviceCalls.h"
#include "player/script/ScriptRenderer.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/graphics/ScriptRenderTargets.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"
#include "text/TextEffectsDrawing.h"

namespace {

// Copies the text, so the result does not depend on the script string staying alive; a null string
// becomes empty text.
std::string GraphicsText(const ScriptString* text) {
    return std::string(text ? text->View() : "");
}

void GraphicsDrawLine(const ScriptPoint* a, const ScriptPoint* b, int32_t color, float alpha) {
    GraphicsInterface* renderer = GetScriptRenderer();
    // The renderer is asked for at each call, and the line is dropped when there is none or when
    // either end point is null.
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
void GraphicsSetCulling(bool on) {
    // Without a graphics device the setting is dropped, not kept for later.
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem()) device->SetCulling(on);
}

oq_Framebuffer* GraphicsCreateFramebuffer(int32_t width, int32_t height) {
    return NewScriptFramebuffer(MakeScriptFramebuffer(width, height, u"CreateFramebuffer"));
}

// Shared by the vertex and the index natives; caller is the script-side name used in the error
// message.
oq_Buffer* GraphicsCreateScriptBuffer(bool index, bool dynamic, int32_t size, const char16_t* caller) {
    if (size < 0) {
        QEL_LOG(LOG_ERROR, u"%s: a buffer of %d bytes cannot be made", caller, size);
        // A negative size still gives the script a buffer object, one of size 0 with no device
        // buffer behind it, so the script need not expect null here.
        return NewScriptBuffer(nullptr, 0, index);
    }
    return NewScriptBuffer(MakeScriptBuffer(index, dynamic, size), size, index);
}
oq_Buffer* GraphicsCreateBuffer(bool dynamic, int32_t size) {
    return GraphicsCreateScriptBuffer(false, dynamic, size, u"CreateBuffer");
}
oq_Buffer* GraphicsCreateIndexBuffer(bool dynamic, int32_t size) {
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
void UniformMat3(int32_t id, const ScriptString* name, const ScriptMat3* v1) {
    TShader* shader = ScriptShaderAt(id);
    // A null matrix leaves the uniform as it was. The same holds for the 4 by 4 form below.
    if (shader && v1) shader->SetMatrix3v(GraphicsText(name), v1->m);
}
void UniformMat4(int32_t id, const ScriptString* name, const ScriptMat4* v1) {
    TShader* shader = ScriptShaderAt(id);
    if (shader && v1) shader->SetMatrix4v(GraphicsText(name), v1->m);
}
void UniformTextureFile(int32_t id, const ScriptString* name, const ScriptString* texture) {
    TShader* shader = ScriptShaderAt(id);
    if (!shader) return;
    std::string path = GraphicsText(texture);
    // The prefix is 8 characters long, so "qelpath:a/b.png" becomes "a/b.png". Only a leading
    // prefix is cut, and a path without it passes unchanged.
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    shader->SetTextureFile(GraphicsText(name), path);
}
void UniformFramebuffer(int32_t id, const ScriptString* name, const oq_Framebuffer* texture) {
    TShader* shader = ScriptShaderAt(id);
    // A framebuffer object can exist with no framebuffer inside, so both are tested before the
    // uniform is touched.
    if (shader && texture && texture->framebuffer)
        shader->SetTexture(GraphicsText(name), texture->framebuffer);
}

// -1 when the shader has no such attribute; 0 outside the list.
int32_t GraphicsShaderAttrib(int32_t id, const ScriptString* name) {
    TShader* shader = ScriptShaderAt(id);
    // The 0 for an unknown id is also a possible attribute location, so a caller cannot tell the
    // two apart by the value alone.
    return shader ? shader->GetAttribLocation(GraphicsText(name)) : 0;
}

void GraphicsShaderUse(int32_t id) {
    if (TShader* shader = ScriptShaderAt(id)) UseScriptShader(*shader);
}

// 32-bit floats; the back end ignores attributes beyond those it has.
void GraphicsSetupOffsets(int32_t attrib, int32_t count, int32_t stride, int32_t offset) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    // The cast turns a negative attribute, such as the -1 of a failed name lookup, into a huge
    // number, so this one comparison rejects both ends of the range.
    if (device && uint32_t(attrib) <= 16)
        device->SetVertexAttribute(attrib, count, stride, offset, COMPONENT_FLOAT);
}

void GraphicsDrawIndexed(int32_t offset, int32_t count) {
    // An index takes 4 bytes, so the byte size of the bound buffer divided by 4 is the number of
    // indices it holds: 24 bytes allow 6. That count goes along as the limit for the draw.
    DrawScriptIndexed(offset, count, BoundScriptIndexBytes() / 4, u"DrawIndexed");
}

int32_t GraphicsFontShader() {
    return GetTextShaderIndex();
}
void GraphicsSetFontShader(int32_t id) {
    SetTextShaderIndex(id);
}

// Gives the script its own copy. Changing an element of the returned array does not change the
// text drawing until the array is handed back through GraphicsSetFontIndizes.
void* GraphicsFontIndizes() {
    const std::vector<int32_t>& indices = TextGlyphRecordMap();
    // The new array has one 4-byte integer per index. Its elements start ArrayElementsOffset bytes
    // into the object, behind the header, which is why the copy goes through a byte pointer.
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Int), int64_t(indices.size()), 4);
    std::copy(indices.begin(), indices.end(),
              reinterpret_cast<int32_t*>(static_cast<char*>(array) + ArrayElementsOffset));
    return array;
}
// A null array empties the list.
void GraphicsSetFontIndizes(const void* array) {
    std::vector<int32_t>& indices = TextGlyphRecordMap();
    indices.clear();
    if (!array) return;
    const auto* elements =
        reinterpret_cast<const int32_t*>(static_cast<const char*>(array) + ArrayElementsOffset);
    // The values are copied out, so no reference to the script array is kept. The old contents are
    // replaced as a whole, and the new length is the array's element count.
    indices.assign(elements, elements + ArrayCount(array));
}

} // namespace

// The pointers must keep the exact signatures of the GameNatives fields; an adapter with other
// parameters does not compile here.
void FillOrvexGraphicsNatives(GameNatives& natives) {
    natives.loadPicture = &LoadOrvexPicture;
    natives.drawLine = &GraphicsDrawLine;
    natives.setBlendMode = &SetScriptBlendMode;
    natives.noise1 = &GraphicsNoise1;
    natives.noise2 = &GraphicsNoise2;
    natives.culling = &GraphicsCulling;
    natives.setCulling = &GraphicsSetCulling;
    natives.createFramebuffer = &GraphicsCreateFramebuffer;
    natives.createBuffer = &GraphicsCreateBuffer;
    natives.createIndexBuffer = &GraphicsCreateIndexBuffer;
    natives.uniformInt = &UniformInt;
    natives.uniformFloat = &UniformFloat;
    natives.uniformVec2 = &UniformVec2;
    natives.uniformVec3 = &UniformVec3;
    natives.uniformVec4 = &UniformVec4;
    natives.uniformMat3 = &UniformMat3;
    natives.uniformMat4 = &UniformMat4;
    natives.uniformTextureFile = &UniformTextureFile;
    natives.uniformFramebuffer = &UniformFramebuffer;
    natives.shaderAttrib = &GraphicsShaderAttrib;
    natives.shaderUse = &GraphicsShaderUse;
    natives.setupOffsets = &GraphicsSetupOffsets;
    natives.drawIndexed = &GraphicsDrawIndexed;
    natives.fontShader = &GraphicsFontShader;
    natives.setFontShader = &GraphicsSetFontShader;
    natives.fontIndizes = &GraphicsFontIndizes;
    natives.setFontIndizes = &GraphicsSetFontIndizes;
}
