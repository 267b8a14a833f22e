/*
 * Feeds one input to ReadBlockUnitText twice, raw and as "#" plus its Base64 text, and detaches
 * each unit that was read, with the log level lowered meanwhile and put back afterwards.
 */
#include "tests/editor/blocks/fuzz/FuzzStoredBlockUnit.h"

#include <string>

#include "editor/blocks/StoredBlockUnit.h"
#include "files/Base64.h"
#include "platform/MessageLog.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

void FuzzStoredBlockUnit(const uint8_t* data, size_t size) {
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& unit : {text, "#" + Base64Encode(data, static_cast<int32_t>(size))}) {
        CompileResult result;
        if (ReadBlockUnitText(unit, result)) DetachUnit(result);
    }
    SetLogLevel(level);
}
