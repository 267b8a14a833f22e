// Steam Input over the Steam client library.
#include "player/gameclient/TSteamInput.h"

#include <algorithm>

namespace {

// The library's count, capped at what the buffer holds.
size_t SteamInputCount(int32_t reported, int32_t capacity) {
    // With a capacity of 16, a reported 20 becomes 16 and a reported -1 becomes 0. Without the
    // lower bound, -1 would turn into a huge size_t.
    return static_cast<size_t>(std::clamp(reported, 0, capacity));
}

using SteamOriginsEntry = int32_t (*)(void*, uint64_t, uint64_t, uint64_t, int32_t*);

// Serves digital and analog actions alike, as both entry points share one signature. It calls the
// entry unchecked, so callers test it with Has first.
std::vector<int32_t> SteamInputOrigins(SteamOriginsEntry entry, void* input, uint64_t controller,
                                       uint64_t actionSet, uint64_t action) {
    std::vector<int32_t> origins(kSteamInputMaxOrigins);
    // The library writes into the eight prepared elements while the argument is evaluated, before
    // resize cuts the vector to the reported count. With 3 reported, the first three stay.
    origins.resize(
        SteamInputCount(entry(input, controller, actionSet, action, origins.data()), kSteamInputMaxOrigins));
    return origins;
}

// Copies the text, so the result does not depend on how long the library keeps its own. An empty
// text is still an answer; a null pointer is none.
std::optional<std::string> SteamInputText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

// The handle is stored, not owned. A null one makes all queries answer nothing, whatever the table
// holds.
void TSteamInput::Attach(void* handle, const TSteamInputEntryPoints& entries) {
    input = handle;
    api = entries;
}

std::optional<std::vector<uint64_t>> TSteamInput::GetConnectedControllers() {
    // No answer means that the library could not be asked, while an empty list means that it
    // reported no controllers.
    if (!Has(api.GetConnectedControllers)) return std::nullopt;
    std::vector<uint64_t> handles(kSteamInputMaxCount);
    handles.resize(SteamInputCount(api.GetConnectedControllers(input, handles.data()), kSteamInputMaxCount));
    return handles;
}

std::optional<uint64_t> TSteamInput::GetControllerForGamepadIndex(int32_t index) {
    if (!Has(api.GetControllerForGamepadIndex)) return std::nullopt;
    // The handle is passed on as it comes: even 0 is a present value, so callers must look at the
    // number as well as at the optional.
    return api.GetControllerForGamepadIndex(input, index);
}

std::optional<int32_t> TSteamInput::GetGamepadIndexForController(uint64_t controller) {
    if (!Has(api.GetGamepadIndexForController)) return std::nullopt;
    return api.GetGamepadIndexForController(input, controller);
}

bool TSteamInput::ActivateActionSet(uint64_t controller, uint64_t actionSet) {
    if (!Has(api.ActivateActionSet)) return false;
    api.ActivateActionSet(input, controller, actionSet);
    // True tells that the call was made. The entry point returns nothing, so whether the set
    // became active is not known here.
    return true;
}

std::optional<uint64_t> TSteamInput::GetActionSetHandle(const std::string& name) {
    if (!Has(api.GetActionSetHandle)) return std::nullopt;
    return api.GetActionSetHandle(input, name.c_str());
}

std::optional<uint64_t> TSteamInput::GetDigitalActionHandle(const std::string& name) {
    if (!Has(api.GetDigitalActionHandle)) return std::nullopt;
    return api.GetDigitalActionHandle(input, name.c_str());
}

std::optional<uint64_t> TSteamInput::GetAnalogActionHandle(const std::string& name) {
    if (!Has(api.GetAnalogActionHandle)) return std::nullopt;
    return api.GetAnalogActionHandle(input, name.c_str());
}

std::optional<uint64_t> TSteamInput::GetCurrentActionSet(uint64_t controller) {
    if (!Has(api.GetCurrentActionSet)) return std::nullopt;
    return api.GetCurrentActionSet(input, controller);
}

std::optional<std::vector<int32_t>>
TSteamInput::GetDigitalActionOrigins(uint64_t controller, uint64_t actionSet, uint64_t action) {
    if (!Has(api.GetDigitalActionOrigins)) return std::nullopt;
    return SteamInputOrigins(api.GetDigitalActionOrigins, input, controller, actionSet, action);
}

std::optional<std::vector<int32_t>> TSteamInput::GetAnalogActionOrigins(uint64_t controller,
                                                                        uint64_t actionSet, uint64_t action) {
    if (!Has(api.GetAnalogActionOrigins)) return std::nullopt;
    return SteamInputOrigins(api.GetAnalogActionOrigins, input, controller, actionSet, action);
}

std::optional<std::string> TSteamInput::GetGlyphForActionOrigin(int32_t origin) {
    if (!Has(api.GetGlyphForActionOrigin_Legacy)) return std::nullopt;
    // Nothing is returned both when the entry point is missing and when the library gives a null
    // pointer for this origin.
    return SteamInputText(api.GetGlyphForActionOrigin_Legacy(input, origin));
}

std::optional<std::string> TSteamInput::GetStringForActionOrigin(int32_t origin) {
    if (!Has(api.GetStringForActionOrigin)) return std::nullopt;
    return SteamInputText(api.GetStringForActionOrigin(input, origin));
}

std::optional<TSteamDigitalActionData> TSteamInput::GetDigitalActionData(uint64_t controller,
                                                                         uint64_t action) {
    if (!Has(api.GetDigitalActionData)) return std::nullopt;
    // The fields start at zero, so a field the library leaves unwritten reads as zero and not as
    // garbage. The analog and motion queries rely on the same defaults.
    TSteamDigitalActionData data;
    api.GetDigitalActionData(input, controller, action, &data);
    return data;
}

std::optional<TSteamAnalogActionData> TSteamInput::GetAnalogActionData(uint64_t controller, uint64_t action) {
    if (!Has(api.GetAnalogActionData)) return std::nullopt;
    TSteamAnalogActionData data;
    api.GetAnalogActionData(input, controller, action, &data);
    return data;
}

std::optional<TSteamMotionData> TSteamInput::GetMotionData(uint64_t controller) {
    if (!Has(api.GetMotionData)) return std::nullopt;
    TSteamMotionData data;
    api.GetMotionData(input, controller, &data);
    return data;
}

std::optional<bool> TSteamInput::ShowBindingPanel(uint64_t controller) {
    if (!Has(api.ShowBindingPanel)) return std::nullopt;
    // There are three outcomes: 1 from the library gives true, 0 gives false, and a missing entry
    // point gives no answer. An optional that holds false still tests as true in a condition, so
    // callers must read its value.
    return api.ShowBindingPanel(input, controller) != 0;
}
