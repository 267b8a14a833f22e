// ActionCommandSelector: the chooser of an action part's command. The author types part of a
// command's name (rows show the lowered names with every occurrence highlighted), opens a
// group's menu from the button column, or picks one of the most used commands, shown while
// the search is empty. A choice is counted in the use history and closes the enclosing dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/widgets/DataProvider.h"
#include "platform/wxString.h"

class Bitmap;
class Button;
class Label;
class ListBox;
class Menu;
class TextBox;

// One occurrence of the search text in a row text, in characters (UTF-16 units) of the row.
struct TextMatch {
    int32_t start;
    int32_t end;
};

constexpr size_t kShownHistoryRows = 15;

// The group names of the chooser's button column: the "Groups" children, then "custom".
std::vector<wxString>& ActionPartGroupNames();

class ActionCommandSelector : public Container, public DataProvider {
public:
    ActionCommandSelector();
    ~ActionCommandSelector() override;

    uint64_t GetCount(bool) override { return rowTexts.size(); }
    const char* GetText(uint64_t row) override { return rowTexts[row].c_str(); }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}
    void DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered, bool selected, int32_t textX,
                  int32_t textY, TextCache* cache) override;
    bool HasCustomDraw() override { return true; }

    void Choose(int32_t commandId);
    void UpdateFilter();
    void ShowHistory();
    void ShowGroupMenu(Button* button);
    // The group's definitions in template order, each choosing its command.
    Menu* CreateGroupMenu(const std::string& group);
    bool ChooseSelected();
    bool OnKeyDown(Event* event);
    void ClearSearch();
    void FocusSearch();
    bool HasSearchText() const;

    int32_t GetChosenCommand() const { return chosenCommand; }
    TextBox& GetSearchBox() const { return *search; }
    ListBox& GetList() const { return *list; }
    Label& GetTitle() const { return *title; }
    const std::vector<Button*>& GetGroupButtons() const { return buttons; }
    const std::vector<int32_t>& GetRowCommands() const { return rowCommands; }
    const std::vector<std::vector<TextMatch>>& GetRowMatches() const { return rowMatches; }

private:
    void ClearRows();
    void AddRow(const std::string& text, int32_t commandId, std::vector<TextMatch> matches);

    int32_t chosenCommand = 0;
    Label* title = nullptr;
    ListBox* list = nullptr;
    TextBox* search = nullptr;
    Bitmap* clear = nullptr;
    std::vector<Button*> buttons;
    // The group of each button: "custom" may have none.
    std::vector<std::string> buttonGroups;
    std::vector<std::string> rowTexts;
    std::vector<int32_t> rowCommands;
    std::vector<std::vector<TextMatch>> rowMatches;
};

// Counts a choice in the use history, most used first (equal counts keep their order).
void CountActionPartUse(int32_t commandId);
