// The action parts that Orvex plug-ins add: one script function per custom command, holding one
// script reference, set by Player.RegisterActionPart under the part's name and run by the action
// stepper for a command without a case of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/actions/TActionScriptHost.h"

struct GameNatives;

// Replaces (releasing) the command's function; a null function only removes it.
void SetOrvexPluginPart(int32_t command, void* function);
// Not registered without a function; otherwise the function's answer is the wait flag, and a
// failure inside it is no success.
TPluginPartOutcome CallOrvexPluginPart(int32_t command, const TQelObjRef& active, const TQelObjRef& part);
size_t OrvexPluginPartCount();
// Releases every function (the game's scripts are unloaded).
void ClearOrvexPluginParts();

// Player.RegisterActionPart.
void FillOrvexPluginPartNatives(GameNatives& natives);
