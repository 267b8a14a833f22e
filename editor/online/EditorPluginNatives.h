// What a plug-in's Orvex part reaches of the editor: Editor.Message (a message dialog on the
// editor's root), Editor.RegisterActionPart (a definition of a claimed custom action part, with
// the rule of its first link), Editor.Translation (an interface text of the current interface
// language), and Player.RegisterActionPart, which does nothing in the editor.
#pragma once

#include <functional>

class BaseContainer;
struct GameNatives;

void FillEditorPluginNatives(GameNatives& natives);
// Names the container Editor.Message shows its dialogs on, asked at each message (a window
// replaces its root); without one, or when it names none, the message is logged.
void SetPluginMessageRoot(std::function<BaseContainer*()> currentRoot);
