// AutocompleteData: the rows of a completion popup's list box: an icon by kind, the name in the
// row style's colour and the detail in grey. A click on a row accepts it as Tab would.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/widgets/DataProvider.h"
#include "script/services/CompletionEntry.h"

class CompletionPopup;

class AutocompleteData : public DataProvider {
public:
    // The icons are chosen once: SVG above a UI scale of 1.0, else PNG.
    explicit AutocompleteData(CompletionPopup* owner);

    uint64_t GetCount(bool) override { return entries.size(); }
    const char* GetText(uint64_t row) override { return entries[row].text.c_str(); }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
    void DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected,
                  int32_t textX, int32_t textY, TextCache* cache) override;
    bool HasCustomDraw() override { return true; }

    const std::string& IconOf(int32_t kind) const { return iconNames[size_t(kind) % iconNames.size()]; }

    // Set while the service passes Up or Down to the list, so that moving is not accepting.
    bool forwarding = false;
    CompletionPopup* service;
    std::vector<CompletionEntry> entries;

private:
    std::array<std::string, 6> iconNames;
};
