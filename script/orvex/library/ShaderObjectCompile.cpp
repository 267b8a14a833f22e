/*
 * Adds both forms of Compile to a script class. The object form reads the compiled code stored in
 * a project object, converts it to UTF-8 and returns the result of CompileScriptShader. Its text
 * buffer is shared by all calls, so two must not overlap.
 */
#include "script/orvex/library/ShaderObjectCompile.h"

#include <string>

#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

// The code waits in storage that outlives a failed unpacking's jump through the guard.
int32_t CompileShaderObject(const void* self) {
    // A null object ends the call here, before a handle is made from it.
    if (!self) nullcheck_fail();
    static std::string code;
    code = QelObjHandle(self).GetString(XmlId::ShaderCompiled).ToUtf8();
    return CompileScriptShader(code);
}

const NativeParam ShaderObjectSelf[] = {{"this", 47}, {nullptr, 0}};
const NativeMethodRecord ShaderObjectMethods[] = {
    {"Compile", 1, NativeCode(&CompileShaderObject), 7, ShaderObjectSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

} // namespace

void AddShaderMembersWithObject(ClassDef& cls) {
    AddShaderCompileMember(cls);
    DeclareNativeRecords(cls, ShaderObjectMethods, nullptr, nullptr);
}
