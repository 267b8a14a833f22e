// EditorCommandSyntax: the syntax records of the editor's commands (arguments, flags and their
// documentation), which the command entry checks every call against.
#pragma once

class TArgSyntax;

// Declares the record of the named command; false for a name that is no editor command.
bool BuildEditorCommandSyntax(const char* name, TArgSyntax& syntax);
