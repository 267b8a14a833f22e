// TFontManager: the game fonts of a loaded game, found by their data object, with one font
// current through which most text output is measured and wrapped.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TSignalSlot.h"
#include "platform/wxString.h"

class TCFont;

class TFontManager : public TSignalSlot {
public:
    TFontManager();
    ~TFontManager() override;
    TFontManager(const TFontManager&) = delete;
    TFontManager& operator=(const TFontManager&) = delete;

    // Appends a font per object; a second load of an id maps it to the newer font.
    void LoadFonts(const std::vector<TQelObjRef>& objects);
    TCFont* FindFont(const TQelObjRef& object) const;
    void SelectFont(const TQelObjRef& object, bool create);
    // Normalises the caller's position into the list (modulo; negative gives the last).
    void SelectFontByIndex(int32_t& index);
    TCFont* GetCurrentFont() const;
    int32_t GetFontCount() const { return int32_t(fonts_.size()); }
    // Once per frame: every font's glyph atlas upkeep.
    void MaintainGlyphAtlases();

    int32_t GetLineHeight() const;
    void GetTextExtent(const wxString& text, int32_t& width, int32_t& height) const;
    void GetLinesExtent(const std::vector<wxString>& lines, int32_t& width, int32_t& height) const;
    void WrapText(const wxString& text, std::vector<wxString>& lines, bool keepSpace) const;
    // Replaces every line that wraps by its pieces, in place.
    void WrapLines(std::vector<wxString>& lines, int32_t limit) const;

    // Text signals: 8195 draws a text centred on (value1, value2) with the current font, 8196 a
    // subtitle's lines with the font whose object id is value3. The reply's type is the signal's.
    static constexpr int32_t kDrawTextSignal = 8195;
    static constexpr int32_t kDrawSubtitleSignal = 8196;
    void OnSignal(const TSignal& signal, TSignal& reply) override;

private:
    void Append(const TQelObjRef& object);

    std::unordered_map<uint32_t, uint32_t> ids_;
    std::vector<std::unique_ptr<TCFont>> fonts_;
    // A position, so that appending fonts keeps the selection; past the end means none.
    size_t current_ = 0;
};
