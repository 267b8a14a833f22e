/*
 * Turns a shader object's stored text into a loaded program and connects its uniforms. The text is
 * decoded into a container, the program is loaded from it under the object's name, and the
 * constants of the container's pixel entry then decide which uniforms receive the clock or a
 * number from the settings.
 */
#include "runtime/objects/ComponentShader.h"

#include <string>

#include "data/game/GameXmlIds.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "platform/SystemServices.h"

std::unique_ptr<TShader> CreateComponentShader(const TQelObjRef& source, const rapidjson::Value& settings,
                                               bool& usable) {
    usable = false;
    TGraphicsSubSystem* graphics = GetGraphicsSubSystem();
    if (source.IsEmpty() || !graphics) return nullptr;
    std::unique_ptr<TShader> shader(graphics->CreateShader());
    if (!shader) return nullptr;
    const std::string container = DecodeCompiledShaderText(source.GetString(XmlId::ShaderCompiled).ToUtf8());
    const std::string name = source.GetName().ToWxString().ToUtf8();
    shader->LoadBinary(container, name);
    // Uniforms are always those of the "hlsl4" entries, whatever back end runs.
    ShaderBinaryEntry pixel, vertex;
    // The vertex entry is read only to see that it exists. Without both entries the program is
    // still returned, with usable false, and ReadShader then keeps it off the entity.
    if (!ReadShaderBinaryEntry(container, name, "hlsl4", "ps", pixel) ||
        !ReadShaderBinaryEntry(container, name, "hlsl4", "vs", vertex))
        return shader;
    usable = true;
    const auto uniforms = settings.IsObject() ? settings.FindMember("U") : settings.MemberEnd();
    const bool hasUniforms = settings.IsObject() && uniforms != settings.MemberEnd() && uniforms->value.IsObject();
    TShader* program = shader.get();
    for (const ShaderConstantInfo& constant : pixel.constants) {
        if (constant.name == "time" && constant.type == 1) {
            // The callback is stored in the program it points to, so the plain pointer does not
            // keep it alive. Ticks become seconds: 2500 gives 2.5.
            program->nativeCallback = [program] { program->SetFloat("time", float(GetTicks()) / 1000.0f); };
        } else if (constant.type == 1 && constant.name != "color" && hasUniforms) {
            const auto value = uniforms->value.FindMember(constant.name.c_str());
            if (value != uniforms->value.MemberEnd() && value->value.IsNumber())
                program->SetFloat(constant.name, float(value->value.GetDouble()));
        }
    }
    return shader;
}
