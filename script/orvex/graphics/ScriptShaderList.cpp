#include "script/orvex/graphics/ScriptShaderList.h"

#include <vector>

#include "graphics/CompiledShaderText.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "platform/MessageLog.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

std::vector<TShader*>& ShaderList() {
    static auto* shaders = new std::vector<TShader*>;
    return *shaders;
}

int32_t ShaderCompileText(const ScriptString* text) {
    return CompileScriptShader(text ? text->View() : std::string_view());
}

const NativeParam ShaderTextParam[] = {{"s", 0}, {nullptr, 0}};
const char* const ShaderTextNames[] = {"s"};
const NativeMethodRecord ShaderMethods[] = {
    {"Compile", 1, NativeCode(&ShaderCompileText), 7, ShaderTextParam, 0, ShaderTextNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

} // namespace

int32_t CompileScriptShader(std::string_view text) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device) {
        QEL_LOG(LOG_ERROR, u"no graphics device to compile a shader");
        return 0;
    }
    TShader* shader = device->CreateShader();
    ShaderList().push_back(shader);
    bool unpacked = true;
    if (text.size() > 5 && text.find("QSCBIN") != std::string_view::npos) {
        const std::string container = DecodeCompiledShaderText(std::string(text));
        unpacked = !container.empty();
        if (unpacked) shader->LoadBinary(container, "memory-file");
    } else {
        shader->LoadFile(std::string(text));
    }
    // The failure leaves through the guard, once nothing with a destructor is alive here.
    if (!unpacked) ScriptFail("decompressing shader failed");
    return ScriptShaderCount();
}

TShader* FindScriptShader(int32_t id) {
    TShader* shader = ScriptShaderAt(id);
    return shader && shader->IsValid() ? shader : nullptr;
}

TShader* ScriptShaderAt(int32_t id) {
    return id < 1 || id > ScriptShaderCount() ? nullptr : ShaderList()[size_t(id - 1)];
}

int32_t ScriptShaderCount() {
    return static_cast<int32_t>(ShaderList().size());
}

void AddShaderCompileMember(ClassDef& cls) {
    DeclareNativeRecords(cls, ShaderMethods, nullptr, nullptr);
}
