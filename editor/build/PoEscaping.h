// PoEscaping: the backslash escapes of gettext strings, so that any text fits between the
// quotes of a PO entry and comes back as it was.
#pragma once

#include "platform/wxString.h"

// Backslash, double quote, line feed, carriage return and tab as \\ \" \n \r \t; other control
// characters as three octal digits; a NUL is dropped.
wxString EscapePoString(const wxString& text);
// The escapes above and \a \b \f \v and \x hex undone; an unknown escape stays as written, and
// an escape that gives NUL gives nothing.
wxString UnescapePoString(const wxString& text);
// A comment line holds no line break: line feeds and carriage returns become blanks.
wxString PoCommentText(const wxString& text);
