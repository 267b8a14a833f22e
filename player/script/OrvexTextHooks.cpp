/*
 * Passes text events on to script hooks as Orvex objects and raw method-table calls. Installation
 * adds one teller and one asker to the runtime's callback lists; each builds the script objects
 * once per event, lets CallEach run through the hook list, then releases them. A call's arguments
 * travel in a stack struct, because the script guard hands its callee a single void pointer. Only
 * the asker reports a result, namely whether a hook drew the text.
 */
#include "player/script/OrvexTextHooks.h"

#include <cstring>
#include <vector>

#include "runtime/texts/TextHandlers.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Slot 0 of the hook's method table holds its function; F must match that function's true
// signature, since the cast checks nothing. The hook itself goes in as the first argument.
template <class F> F FirstSlot(void* hook) {
    return reinterpret_cast<F>(ScriptMethodTable(hook)[0]);
}

struct TextCall {
    void* hook;
    void* text;
};

int64_t CallTextText(void* argument) {
    const auto& call = *static_cast<TextCall*>(argument);
    FirstSlot<void (*)(void*, void*)>(call.hook)(call.hook, call.text);
    return 1;
}

struct RenderCall {
    void* hook;
    void* text;
    void* lines;
    void* widths;
    ScriptPoint position;
    int32_t alignment;
    float alpha;
};

// 2 for true, 1 for false: the guard's 0 stands for a failure.
int64_t CallTextRender(void* argument) {
    auto& call = *static_cast<RenderCall*>(argument);
    using Render = bool (*)(void*, void*, void*, void*, const ScriptPoint*, int32_t, float);
    return FirstSlot<Render>(call.hook)(call.hook, call.text, call.lines, call.widths, &call.position,
                                       call.alignment, call.alpha)
               ? 2
               : 1;
}

// Over a copy, each hook held for its call: a hook may edit the list.
template <class Call> bool CallEach(const std::vector<void*>& list, Call call) {
    // If the first of two hooks takes the second off the list, the second is still called: it is
    // in the copy and was retained before the first call.
    const std::vector<void*> hooks = list;
    bool any = false;
    for (void* hook : hooks)
        RetainScriptObject(hook);
    for (void* hook : hooks) {
        // The call stands left of ||, so a true answer never short-circuits the hooks after it:
        // answers false, true, false run all three and give true.
        any = call(hook) || any;
        ReleaseScriptObject(hook);
    }
    return any;
}

void TellTextHooks(const TQelObjRef& state) {
    if (TextTextHooks().empty()) return;
    void* text = CreateQelObj(state);
    CallEach(TextTextHooks(), [text](void* hook) {
        TextCall call{hook, text};
        RunUnderScriptGuard(&CallTextText, &call);
        return false;
    });
    ReleaseScriptObject(text);
}

void* LineArray(const std::vector<wxString>& lines) {
    // The elements start ArrayElementsOffset bytes into the array object, behind its header.
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::String), int64_t(lines.size()), sizeof(ScriptString));
    auto* elements = reinterpret_cast<ScriptString*>(static_cast<char*>(array) + ArrayElementsOffset);
    for (size_t i = 0; i < lines.size(); ++i)
        elements[i].Set(lines[i].ToUtf8());
    return array;
}
void* WidthArray(const std::vector<int32_t>& widths) {
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Int), int64_t(widths.size()), 4);
    if (!widths.empty())
        std::memcpy(static_cast<char*>(array) + ArrayElementsOffset, widths.data(), widths.size() * 4);
    return array;
}

bool AskRenderHooks(const TQelObjRef& state, const std::vector<wxString>& lines, const std::vector<int32_t>& widths,
                    wxPoint& position, int32_t alignment, uint32_t, float alpha) {
    // Leaves before any script object is built, so texts cost nothing extra while no hook is set.
    if (TextRenderHooks().empty()) return false;
    // The position is copied into a ScriptPoint, so nothing a hook does reaches the caller's
    // wxPoint. One RenderCall serves all hooks; only its hook field changes between calls.
    RenderCall call{nullptr, CreateQelObj(state), LineArray(lines), WidthArray(widths), {position.x, position.y},
                    alignment, alpha};
    const bool drew = CallEach(TextRenderHooks(), [&call](void* hook) {
        call.hook = hook;
        // A hook that fails gives 0 and one that declines gives 1; both count as not drawn.
        return RunUnderScriptGuard(&CallTextRender, &call) == 2;
    });
    ReleaseScriptObject(call.widths);
    ReleaseScriptObject(call.lines);
    ReleaseScriptObject(call.text);
    return drew;
}

} // namespace

void InstallOrvexTextHooks() {
    // The static's initialiser runs once, which keeps the callbacks from being added twice.
    static const bool installed = [] {
        TextTextCallbacks().push_back(&TellTextHooks);
        TextRenderCallbacks().push_back(&AskRenderHooks);
        return true;
    }();
    static_cast<void>(installed);
}
