// TextDisplayName: the display name of a text, made of the names of the objects that own it.
#pragma once

#include "platform/wxString.h"

class TQuelvarineObject;

// The prefix that the display names of comment texts carry; empty at start.
void SetTextNamePrefix(const wxString& prefix);
wxString GetTextDisplayName(TQuelvarineObject* text);
