// The text hooks of scripts: the interfaces TextTextHook (told when a running text takes a line)
// and TextRenderHook (may draw a text itself), each with its one method in slot 0, and the hook
// lists Game.TextTextHook and Game.TextRenderHook, 8-byte values over one process-wide list each
// that `+=` and `-=` edit (each hook held once per entry). The program calls the hooks.
#pragma once

#include <vector>

class CheckContext;
class ClassDef;

// The interfaces' methods (the rows' members).
void AddTextRenderHookMembers(ClassDef& hook);
void AddTextTextHookMembers(ClassDef& hook);
// The two list classes; before the table classes.
void DeclareTextHookLists(CheckContext& context);
// Game.TextTextHook and Game.TextRenderHook, before the class is published.
void AddGameTextHookProperties(ClassDef& game);
// The hooks in the order added.
const std::vector<void*>& TextTextHooks();
const std::vector<void*>& TextRenderHooks();
// Releases every hook of both lists (the game's scripts are unloaded).
void ClearTextHooks();
