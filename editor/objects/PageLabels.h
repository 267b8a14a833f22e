// PageLabels: the captions of the editor's pages and dialogs (skin class "pagelabel", which keeps
// a caption off its control and its text level with the control's).
#pragma once

#include <string>

class Label;

// A caption with the language text of the key, its tooltip from the tip key when one is given.
Label* MakePageLabel(const char* key, const char* tipKey = nullptr);
// A label of a text that is no language text (a value, a name), kept off its neighbours and level
// with them as a caption is.
Label* PageValueLabel(const std::string& text);
