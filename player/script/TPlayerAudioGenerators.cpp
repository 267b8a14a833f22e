// TPlayerAudioGenerators: one script object and one float array per generator bus, both
// released with it.
#include "player/script/TPlayerAudioGenerators.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

// The bus hands out at most this many samples at once.
constexpr int32_t kSampleCount = 2050;

struct FillCall {
    void* object;
    int32_t slot;
    void* array;
    int32_t count;
};

int64_t CallFillBuffer(void* argument) {
    const auto& call = *static_cast<FillCall*>(argument);
    void* const* table = *static_cast<void* const* const*>(call.object);
    reinterpret_cast<void (*)(void*, void*, int32_t)>(table[call.slot])(call.object, call.array, call.count);
    return 1;
}

// The class's own or nearest inherited FillBuffer.
int32_t FillBufferSlot(const ClassDef* cls) {
    const int16_t symbol = InternSymbol("FillBuffer");
    for (; cls; cls = cls->baseClass)
        for (const auto& method : cls->methods)
            if (method && method->symbol == symbol && method->virtualSlot > 0) return method->virtualSlot;
    return -1;
}

class ScriptAudioGenerator final : public soundengine::AudioGenerator {
public:
    ScriptAudioGenerator(void* object, int32_t slot, void* array)
        : object(object), slot(slot), array(array) {}
    ~ScriptAudioGenerator() override {
        ReleaseScriptObject(array);
        ReleaseScriptObject(object);
    }
    ScriptAudioGenerator(const ScriptAudioGenerator&) = delete;
    ScriptAudioGenerator& operator=(const ScriptAudioGenerator&) = delete;

    // What the script left in the array is handed on, also after a failure.
    void Generate(float* samples, int32_t count) override {
        count = std::clamp(count, 0, kSampleCount);
        FillCall call{object, slot, array, count};
        RunUnderScriptGuard(CallFillBuffer, &call);
        std::memcpy(samples, static_cast<const char*>(array) + ArrayElementsOffset,
                    size_t(count) * sizeof(float));
    }

private:
    void* object;
    int32_t slot;
    void* array;
};

} // namespace

std::unique_ptr<soundengine::AudioGenerator> TPlayerAudioGenerators::Create(const std::string& className) {
    ClassDef** found = GameClassMap().Find(InternSymbol(className));
    ClassDef* cls = found ? *found : nullptr;
    if (!cls || !cls->constructors || cls->constructors->functions.empty() ||
        !cls->constructors->functions.front()->allocatingItem) {
        QEL_LOG(LOG_WARNING, u"generator class '%s' is not compiled", Utf8ToWxString(className));
        return nullptr;
    }
    const int32_t slot = FillBufferSlot(cls);
    void* const* floats = CommonArrayClass(CommonElement::Float);
    if (slot < 0 || !floats) {
        QEL_LOG(LOG_WARNING, u"generator class '%s' has no FillBuffer", Utf8ToWxString(className));
        return nullptr;
    }
    FunctionDef& constructor = *cls->constructors->functions.front();
    // Parameters after the receiver get nothing: a generator is made without a configuration.
    const std::vector<int64_t> args(constructor.params.empty() ? 0 : constructor.params.size() - 1, 0);
    void* object = CallScriptFunction(constructor, args.size(), args.data());
    if (!object) return nullptr;
    void* array = ScriptArrayNew(floats, kSampleCount, sizeof(float));
    return std::make_unique<ScriptAudioGenerator>(object, slot, array);
}
