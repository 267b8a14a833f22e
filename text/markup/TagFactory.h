// TagFactory: the tag object for the text between "<" and ">" of a markup tag.
#pragma once

#include <memory>

#include "text/markup/FXTag.h"

// Null (with an error line) for a tag name that matches no kind.
std::unique_ptr<FXTag> CreateTag(const wxString& text);
