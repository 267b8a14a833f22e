// PluginProvider: the rows of the plug-in manager's list, one per detail panel: thumbnail,
// title with the search text lit, author/date/version line and the state's badge. Selecting a
// row shows its panel alone; the search text hides the rows whose name lacks it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/widgets/DataProvider.h"
#include "gui/widgets/ItemStyle.h"
#include "platform/wxString.h"

class Container;
class GuiPicture;
class PluginInfo;

// Where the search text occurs in a row's name, in bytes.
struct PluginMatchRange {
    int64_t start = 0;
    int64_t end = 0;
};

// The row's icon: its picture file, loaded when the row is first drawn.
struct PluginRowIcon {
    wxString path; // engine form; empty for none
    std::shared_ptr<GuiPicture> picture;
    bool tried = false;
};

class PluginProvider final : public DataProvider {
public:
    PluginProvider();
    ~PluginProvider() override;

    uint64_t GetCount(bool) override { return panels.size(); }
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
    void DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected, int32_t x,
                  int32_t y, TextCache* cache) override;
    bool IsItemShown(uint64_t row) override;
    bool HasCustomDraw() override { return true; }

    void SetFilter(const std::string& text);
    const std::vector<std::vector<PluginMatchRange>>& GetMatchRanges() const { return ranges; }

    // The badge styles in the order of their additional classes.
    std::unique_ptr<ItemStyle> badgeStyles[5];
    std::vector<PluginInfo*> panels;
    std::vector<PluginRowIcon> icons;
    // The container the panels lie in, laid out again when the selection shows another one.
    Container* panelColumn = nullptr;

private:
    ItemStyle& BadgeStyle(const char* styleClass);
    void DrawTitle(uint64_t row, ItemStyle& style, float x, float y);
    void DrawBadge(const PluginInfo& panel, ItemStyle& style, float x, float y);

    std::string filter;
    std::vector<std::vector<PluginMatchRange>> ranges;
    std::unordered_map<uint64_t, bool> shownRows;
};

// The key name of the plug-in selected last, kept while the editor runs.
std::string& LastSelectedPluginKey();
