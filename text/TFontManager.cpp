/*
 * Keeps a list of fonts that only grows, plus a map from object id to list position, both filled
 * through Append. The selection is a list position, and a position at or past the end means no
 * font. Measuring and wrapping go to the current font; without one, sizes come out as zero and the
 * caller's lines stay as they are.
 */
#include "text/TFontManager.h"

#include "text/TCFont.h"

TFontManager::TFontManager() = default;

TFontManager::~TFontManager() = default;

void TFontManager::Append(const TQelObjRef& object) {
    const bool none = current_ >= fonts_.size();
    fonts_.push_back(std::make_unique<TCFont>(object, this));
    // With nothing selected, the old current_ could now name the font just added, so it moves past
    // the new end.
    if (none) current_ = fonts_.size();
    ids_[uint32_t(object.GetId().id)] = uint32_t(fonts_.size() - 1);
}

void TFontManager::LoadFonts(const std::vector<TQelObjRef>& objects) {
    for (const TQelObjRef& object : objects)
        Append(object);
}

void TFontManager::MaintainGlyphAtlases() {
    for (const std::unique_ptr<TCFont>& font : fonts_)
        font->MaintainGlyphAtlas();
}

TCFont* TFontManager::FindFont(const TQelObjRef& object) const {
    const auto found = ids_.find(uint32_t(object.GetId().id));
    return found == ids_.end() ? nullptr : fonts_[found->second].get();
}

void TFontManager::SelectFont(const TQelObjRef& object, bool create) {
    const auto found = ids_.find(uint32_t(object.GetId().id));
    if (found != ids_.end()) {
        current_ = found->second;
    } else if (create) {
        Append(object);
        current_ = fonts_.size() - 1;
    } else {
        current_ = fonts_.size();
    }
}

void TFontManager::SelectFontByIndex(int32_t& index) {
    const int32_t n = GetFontCount();
    if (n == 0) {
        current_ = 0;
        return;
    }
    // With three fonts, 7 becomes 1 and -5 becomes 2.
    if (index < 0)
        index = n - 1;
    else if (index >= n)
        index %= n;
    current_ = size_t(index);
}

TCFont* TFontManager::GetCurrentFont() const {
    return current_ < fonts_.size() ? fonts_[current_].get() : nullptr;
}

int32_t TFontManager::GetLineHeight() const {
    TCFont* font = GetCurrentFont();
    return font ? font->GetLineHeight() : 0;
}

void TFontManager::GetTextExtent(const wxString& text, int32_t& width, int32_t& height) const {
    width = height = 0;
    if (TCFont* font = GetCurrentFont()) font->GetTextExtent(text, width, height);
}

void TFontManager::GetLinesExtent(const std::vector<wxString>& lines, int32_t& width, int32_t& height) const {
    width = height = 0;
    if (TCFont* font = GetCurrentFont()) font->GetLinesExtent(lines, width, height);
}

void TFontManager::WrapText(const wxString& text, std::vector<wxString>& lines, bool keepSpace) const {
    if (TCFont* font = GetCurrentFont()) font->WrapText(text, lines, keepSpace);
}

void TFontManager::WrapLines(std::vector<wxString>& lines, int32_t limit) const {
    TCFont* font = GetCurrentFont();
    if (!font) return;
    for (size_t i = 0; i < lines.size();) {
        std::vector<wxString> pieces;
        font->WrapTextToWidth(lines[i], pieces, limit, false);
        // Fewer than two pieces leave the line as it was, even where the single piece differs from
        // it.
        if (pieces.size() < 2) {
            ++i;
            continue;
        }
        lines.erase(lines.begin() + long(i));
        lines.insert(lines.begin() + long(i), pieces.begin(), pieces.end());
        // Steps over the inserted pieces so that they are not wrapped again; the loop therefore
        // ends even if a piece is still wider than limit.
        i += pieces.size();
    }
}
