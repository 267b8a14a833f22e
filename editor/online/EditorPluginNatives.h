// What a plug-in's Orvex part reaches of the editor: Editor.Message (a message dialog on the
// editor's root), Editor.RegisterActionPart (a definition of a claimed custom action part, with
// the rule of its first link), Editor.Translation (an interface text of the current interface
// language), and Player.RegisterActionPart, which does nothing in the editor.
#pragma once

class BaseContainer;
struct GameNatives;

void FillEditorPluginNatives(GameNatives& natives);
// The container Editor.Message shows its dialogs on; without one the message is logged.
void SetPluginMessageRoot(BaseContainer* root);
