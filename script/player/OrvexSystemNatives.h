// The player's natives of the Orvex service classes: System.CursorPos (the cursor in game
// coordinates; a write moves the pointer over the game picture), Editor.Message (logged; the
// editor's other two members do nothing in the player), the running dialog's choice list
// (Dialog.SelectOption, CurrentOption, ScrollPosition) and the fonts (Font.Current, LineHeight).
#pragma once

class ClassDef;

void AddOrvexCursorMembers(ClassDef& system);
void AddOrvexEditorMembers(ClassDef& editor);
void AddOrvexDialogMembers(ClassDef& dialog);
void AddOrvexFontMembers(ClassDef& font);
