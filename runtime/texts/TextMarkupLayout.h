// TextMarkupLayout: turns a text with inline markup into its tag-free text, one tag object per
// tag with the range it covers, and the positions where lines break.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wxString.h"
#include "text/markup/FXTag.h"

class TFontManager;

// Put in front of every text before layout, so a game can give all texts default markup.
wxString& TextPrefix();

// "h" for any hover tag, "#" for any colour, else the tag text up to its first space.
wxString GetTagName(const wxString& tagText);

// Lays out the text's markup: text becomes the tag-free text (prefix in front, "<br/>" as line
// breaks); tags receive the created tags sorted by start character with their attributes read;
// lines the tag-free text's lines, wrapped at wrapWidth by the font manager's current font when
// a width (not -1) and a font are given; lineBreaks the character positions (line breaks not
// counted) where a new line starts, a wrapped one included.
void LayoutTaggedText(std::vector<std::unique_ptr<FXTag>>& tags, std::vector<int32_t>& lineBreaks,
                      wxString& text, std::vector<wxString>& lines, int32_t wrapWidth,
                      const TFontManager* fonts);

// Moves every running transition to its end; true when one had not finished yet.
bool SkipTransitions(const std::vector<std::unique_ptr<FXTag>>& tags);
