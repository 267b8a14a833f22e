// TSteamInput: Steam Input (interface version "SteamInput006") of the Steam client library.
// Handles are Steam's unsigned 64-bit numbers. Every query answers nothing when the interface
// or its entry point is missing; counts the library reports are capped at the buffers we give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Buffer sizes the library writes into.
constexpr int32_t kSteamInputMaxCount = 16, kSteamInputMaxOrigins = 8;

struct TSteamDigitalActionData {
    int32_t state = 0, active = 0;
};

struct TSteamAnalogActionData {
    int32_t mode = 0;
    float x = 0, y = 0;
    int32_t active = 0;
};

struct TSteamMotionData {
    float rotQuatX = 0, rotQuatY = 0, rotQuatZ = 0, rotQuatW = 0;
    float posAccelX = 0, posAccelY = 0, posAccelZ = 0;
    float rotVelX = 0, rotVelY = 0, rotVelZ = 0;
};

// The library's Steam Input entry points; the first argument is the interface handle.
struct TSteamInputEntryPoints {
    int32_t (*GetConnectedControllers)(void* input, uint64_t* handles) = nullptr;
    uint64_t (*GetControllerForGamepadIndex)(void* input, int32_t index) = nullptr;
    int32_t (*GetGamepadIndexForController)(void* input, uint64_t controller) = nullptr;
    void (*ActivateActionSet)(void* input, uint64_t controller, uint64_t actionSet) = nullptr;
    uint64_t (*GetActionSetHandle)(void* input, const char* name) = nullptr;
    uint64_t (*GetDigitalActionHandle)(void* input, const char* name) = nullptr;
    uint64_t (*GetAnalogActionHandle)(void* input, const char* name) = nullptr;
    uint64_t (*GetCurrentActionSet)(void* input, uint64_t controller) = nullptr;
    int32_t (*GetDigitalActionOrigins)(void* input, uint64_t controller, uint64_t actionSet, uint64_t action,
                                       int32_t* origins) = nullptr;
    int32_t (*GetAnalogActionOrigins)(void* input, uint64_t controller, uint64_t actionSet, uint64_t action,
                                      int32_t* origins) = nullptr;
    const char* (*GetGlyphForActionOrigin_Legacy)(void* input, int32_t origin) = nullptr;
    const char* (*GetStringForActionOrigin)(void* input, int32_t origin) = nullptr;
    void (*GetDigitalActionData)(void* input, uint64_t controller, uint64_t action,
                                 TSteamDigitalActionData* data) = nullptr;
    void (*GetAnalogActionData)(void* input, uint64_t controller, uint64_t action,
                                TSteamAnalogActionData* data) = nullptr;
    void (*GetMotionData)(void* input, uint64_t controller, TSteamMotionData* data) = nullptr;
    int (*ShowBindingPanel)(void* input, uint64_t controller) = nullptr;
};

class TSteamInput {
public:
    // The interface handle (null when Steam gave none) and the library's entry points.
    void Attach(void* handle, const TSteamInputEntryPoints& entries);
    bool IsAvailable() const { return input != nullptr; }

    std::optional<std::vector<uint64_t>> GetConnectedControllers();
    std::optional<uint64_t> GetControllerForGamepadIndex(int32_t index);
    std::optional<int32_t> GetGamepadIndexForController(uint64_t controller);
    // False when it could not be asked.
    bool ActivateActionSet(uint64_t controller, uint64_t actionSet);
    std::optional<uint64_t> GetActionSetHandle(const std::string& name);
    std::optional<uint64_t> GetDigitalActionHandle(const std::string& name);
    std::optional<uint64_t> GetAnalogActionHandle(const std::string& name);
    std::optional<uint64_t> GetCurrentActionSet(uint64_t controller);
    std::optional<std::vector<int32_t>> GetDigitalActionOrigins(uint64_t controller, uint64_t actionSet,
                                                                uint64_t action);
    std::optional<std::vector<int32_t>> GetAnalogActionOrigins(uint64_t controller, uint64_t actionSet,
                                                               uint64_t action);
    std::optional<std::string> GetGlyphForActionOrigin(int32_t origin);
    std::optional<std::string> GetStringForActionOrigin(int32_t origin);
    std::optional<TSteamDigitalActionData> GetDigitalActionData(uint64_t controller, uint64_t action);
    std::optional<TSteamAnalogActionData> GetAnalogActionData(uint64_t controller, uint64_t action);
    std::optional<TSteamMotionData> GetMotionData(uint64_t controller);
    std::optional<bool> ShowBindingPanel(uint64_t controller);

private:
    // Whether the interface and that entry point are there.
    template <class F> bool Has(F* entry) const { return input && entry; }

    void* input = nullptr;
    TSteamInputEntryPoints api;
};
