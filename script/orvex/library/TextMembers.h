// The members of the class Text that read and write a text object's entry for the game's
// standard language: GetText, SetText, GetSound and SetSound.
#pragma once

class ClassDef;

void AddTextMembers(ClassDef& text);
