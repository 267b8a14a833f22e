// The Orvex action-part hooks: one script function per action-part command, holding one script
// reference, set by System.RegisterActionPartHook and consulted by the action stepper before it
// runs an enabled part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/model/TQelObjRef.h"

struct GameNatives;

// Replaces (releasing) the command's hook; a null callback only removes it.
void SetOrvexActionPartHook(uint32_t command, void* callback);
// The hook's answer for the part (false after a failure); nothing without a hook.
std::optional<bool> CallOrvexActionPartHook(uint32_t command, const TQelObjRef& part);
size_t OrvexActionPartHookCount();
// Releases every hook (the game's scripts are unloaded).
void ClearOrvexActionPartHooks();

// System.RegisterActionPartHook.
void FillOrvexActionPartHookNatives(GameNatives& natives);
