// The handler value types of scripts, EventHandler, IEventHandler and IIEventHandler: 8-byte
// values holding a list of function values (of no, one and two int parameters) that `h += f`
// and `h -= f` edit and Call calls in order. Copies share the list, which counts its holders and
// releases its functions with the last one. Qel.MainLoop and Qel.IIEvent read one process-wide
// handler each; the program calls the main loop's once per frame.
#pragma once

#include <cstdint>

class CheckContext;
class ClassDef;

// The three classes, before the Qel members that name them.
void DeclareEventHandlers(CheckContext& context);
// Qel.MainLoop and Qel.IIEvent.
void AddQelHandlerProperties(ClassDef& qel);
// Each function of Qel.MainLoop, in order, each under its own script guard.
void CallMainLoopHandler();
// Empties both process-wide handlers (the game's scripts are unloaded).
void ClearQelHandlers();
