// The command chooser: its layout, the search with overlapping highlighted matches, the
// history rows, the group menus and the keys that choose or cancel.
#include "editor/actions/ActionCommandSelector.h"

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/TextColors.h"
#include "platform/Event.h"
#include "platform/TRect.h"
#include "platform/UnicodeCase.h"

namespace {

constexpr uint32_t kMatchColor = 0x001EE5; // red 229, green 30, blue 0
constexpr float kGroupButtonHeight = 30;
const char16_t kCustomGroup[] = u"custom";

// Gives 0 for a missing font or an empty text, so drawing code can add the width without testing
// first.
int32_t TextWidth(GuiFont* font, std::string_view text) {
    return font && !text.empty() ? font->GetTextWidth(text) : 0;
}

// A definition without a "group" attribute counts as group "" and so never matches a named group.
bool AnyDefinitionOfGroup(const std::string& group) {
    for (const TXMLElement* definition : ActionPartDefinitionList())
        if (std::string(definition->GetString("group", "")) == group) return true;
    return false;
}

} // namespace

// One list shared by the whole program; each new chooser empties and refills it from the current
// document.
std::vector<wxString>& ActionPartGroupNames() {
    static std::vector<wxString> names;
    return names;
}

// A first use enters at the back with count 1. With counts 5:2, 7:2, another use of 7 gives 7:3,
// 5:2.
void CountActionPartUse(int32_t commandId) {
    std::vector<UsedActionPart>& history = UsedActionParts();
    auto found = std::find_if(history.begin(), history.end(),
                              [&](const UsedActionPart& use) { return use.commandId == commandId; });
    if (found != history.end())
        ++found->count;
    else
        history.push_back({commandId, 1});
    // The sort has to be stable, or commands with equal counts could swap rows in the history
    // after an unrelated choice.
    std::stable_sort(history.begin(), history.end(),
                     [](const UsedActionPart& a, const UsedActionPart& b) { return a.count > b.count; });
}

// Builds the text column and the button column, then hooks up the list. The history is loaded last
// because ShowHistory needs the list and its provider in place.
ActionCommandSelector::ActionCommandSelector() : Container("actioncommandselector") {
    auto* root = new AlignSizer;
    SetSizer(root);
    auto* column = new AlignSizer;
    column->vertical = 1;
    root->AddSizer(column);
    title = new Label(GetLanguageText("SelectActionPartHistory"));
    column->Add(title);
    list = new ListBox;
    column->Add(new ScrollPane(list));
    auto* searchRow = new AlignSizer;
    column->AddSizer(searchRow);
    search = new TextBox;
    search->SetSingleLine();
    search->SetTooltip(GetLanguageText("SelectActionPartSearchTip"));
    search->textChangedCallbacks.push_back([this] { UpdateFilter(); });
    search->Bind(kEventKeyDown, [this](Event* event) { return OnKeyDown(event); });
    searchRow->Add(search);
    // The bitmap icon is used only at a scale of exactly 1; at any other scale the vector icon is
    // loaded.
    const char* extension = GetUiScale() == 1.0f ? ".png" : ".svg";
    clear = new Bitmap(GetSkinIconDirectory() + "toolbar/clear" + extension, "");
    clear->enableCondition.inUse = true;
    clear->enableCondition.callback = [this] { return HasSearchText(); };
    clear->clickCallbacks.push_back([this] { ClearSearch(); });
    clear->SetTooltip(GetLanguageText("SelectActionPartClearTip"));
    searchRow->Add(clear);

    auto* buttonColumn = new AlignSizer;
    buttonColumn->vertical = 1;
    root->AddSizer(buttonColumn);
    std::vector<wxString>& groups = ActionPartGroupNames();
    // The names outlive a chooser, so without this a second one would append every group again.
    groups.clear();
    if (TXMLElement* groupElement = FindXMLElement("Groups", ActionPartDocument(), false))
        for (const auto& child : groupElement->children)
            groups.push_back(Utf8ToWxString(child->name));
    // A document that lists "custom" among its groups gets one button for it, not two.
    if (std::find(groups.begin(), groups.end(), wxString(kCustomGroup)) == groups.end())
        groups.push_back(kCustomGroup);
    for (const wxString& group : groups) {
        const std::string name = group.ToUtf8();
        Button* button = nullptr;
        // Listed groups get a button even when no definition belongs to them, with a text looked
        // up under "Group" plus the name. "custom" gets one only if some definition uses it, so
        // its menu is never empty at this point.
        if (group != kCustomGroup)
            button = new Button(GetLanguageTextForKey("Group" + name));
        else if (AnyDefinitionOfGroup(name))
            button = new Button("Custom");
        // Skipping here, before both push_backs below, keeps buttons and buttonGroups the same
        // length. ShowGroupMenu relies on equal indices in the two.
        if (!button) continue;
        button->SetPreferredSize(kUnsetSize, kGroupButtonHeight);
        button->clickCallbacks.push_back([this, button] { ShowGroupMenu(button); });
        buttonColumn->Add(button);
        buttons.push_back(button);
        buttonGroups.push_back(name);
    }

    // The list shares the search box's key handler, so Escape and Return work from either one.
    list->Bind(kEventKeyDown, [this](Event* event) { return OnKeyDown(event); });
    list->Bind(kEventDoubleClick, [this](Event*) { return ChooseSelected(); });
    list->EnableDoubleClick();
    list->SetDataProvider(this);
    reorderable = false;
    editable = false;
    ShowHistory();
}

// Callbacks of an open group menu capture this object, and the list reads its rows through it.
// Both ties are cut here, before the row vectors are destroyed.
ActionCommandSelector::~ActionCommandSelector() {
    if (BaseContainer* root = GetRoot()) root->CloseAllMenus();
    list->SetDataProvider(nullptr);
}

// Command 0 means cancel: it is stored as the choice but not counted, and the dialog closes with 0
// instead of 1. The choice is stored before closing, so GetChosenCommand already has it when the
// dialog ends.
void ActionCommandSelector::Choose(int32_t commandId) {
    chosenCommand = commandId;
    if (commandId != 0) CountActionPartUse(commandId);
    Container* content = GetParent();
    // The dialog is two levels up, above its content container. Placed anywhere else, the chooser
    // just records the choice.
    if (auto* dialog = content ? dynamic_cast<Dialog*>(content->GetParent()) : nullptr)
        dialog->Close(commandId != 0 ? 1 : 0);
}

// Row i is described by entry i of all three vectors, so they are emptied together here and grow
// together in AddRow.
void ActionCommandSelector::ClearRows() {
    rowTexts.clear();
    rowCommands.clear();
    rowMatches.clear();
}

void ActionCommandSelector::AddRow(const std::string& text, int32_t commandId, std::vector<TextMatch> matches) {
    rowTexts.push_back(text);
    rowCommands.push_back(commandId);
    rowMatches.push_back(std::move(matches));
}

// The row limit applies to history entries before their definitions are looked up. If 2 of the
// first 15 commands no longer have a definition, 13 rows appear; later entries do not move up.
void ActionCommandSelector::ShowHistory() {
    ClearRows();
    const std::vector<UsedActionPart>& history = UsedActionParts();
    const size_t shown = std::min(history.size(), kShownHistoryRows);
    for (size_t i = 0; i < shown; ++i)
        if (const TXMLElement* definition = FindActionPartDefinition(history[i].commandId))
            AddRow(ActionPartDisplayText(*definition), history[i].commandId, {});
    list->InvalidateItem(-1);
}

// Runs on each text change. Name and search text are both lowered, and the row shows the lowered
// name, so the match positions fit the text that DrawItem receives.
void ActionCommandSelector::UpdateFilter() {
    const wxString needle = LowerCaseText(Utf8ToWxString(search->GetText()));
    ClearRows();
    // A kept selection index would point at a different command once the rows are rebuilt.
    list->ClearSelection();
    if (needle.empty()) {
        title->SetText(GetLanguageText("SelectActionPartHistory"));
        ShowHistory();
        return;
    }
    title->SetText(GetLanguageText("SelectActionPartSearch"));
    for (const TXMLElement* definition : ActionPartDefinitionList()) {
        const wxString name = LowerCaseText(Utf8ToWxString(ActionPartDisplayText(*definition)));
        std::vector<TextMatch> matches;
        // Searching on from at + 1, not from the end of the match, finds overlaps: "ana" in
        // "banana" gives {1, 4} and {3, 6}.
        for (size_t at = name.find(needle); at != wxString::npos; at = name.find(needle, at + 1))
            matches.push_back({int32_t(at), int32_t(at + needle.size())});
        if (!matches.empty()) AddRow(name.ToUtf8(), definition->GetInt("id", 0), std::move(matches));
    }
    list->InvalidateItem(-1);
}

// The button's index leads to its group name. A button not in the list, or a chooser not attached
// to a root, opens nothing.
void ActionCommandSelector::ShowGroupMenu(Button* button) {
    const auto at = std::find(buttons.begin(), buttons.end(), button);
    BaseContainer* root = GetRoot();
    if (at == buttons.end() || !root) return;
    root->PopupMenu(CreateGroupMenu(buttonGroups[size_t(at - buttons.begin())]));
}

Menu* ActionCommandSelector::CreateGroupMenu(const std::string& group) {
    auto* menu = new Menu("", "", 0);
    for (const TXMLElement* definition : ActionPartDefinitionList()) {
        if (std::string(definition->GetString("group", "")) != group) continue;
        const int32_t id = definition->GetInt("id", 0);
        const int32_t item = menu->AddItem(ActionPartDisplayText(*definition), "");
        // The id is captured by value because it is local to this loop pass, while the callback
        // runs later, when the item is picked.
        menu->GetItemCallbacks(item).push_back([this, id] { Choose(id); });
    }
    return menu;
}

// The range test also covers a negative selection, in which case nothing is chosen; the result is
// true either way.
bool ActionCommandSelector::ChooseSelected() {
    const int64_t row = list->GetSelection();
    if (row >= 0 && size_t(row) < rowCommands.size()) Choose(rowCommands[size_t(row)]);
    return true;
}

bool ActionCommandSelector::OnKeyDown(Event* event) {
    if (event->key == kKeyEscape) {
        Choose(0);
        return true;
    }
    // A selected row wins. Without one, Return takes the row only if it is the sole one, so typing
    // until one command is left is enough; with several rows nothing is chosen.
    if (event->key == kKeyReturn) {
        const int64_t row = list->GetSelection();
        if (row >= 0 && size_t(row) < rowCommands.size())
            Choose(rowCommands[size_t(row)]);
        else if (rowCommands.size() == 1)
            Choose(rowCommands.front());
        return false;
    }
    // Arrow keys are handled here only while the search box has the focus.
    if (rowCommands.empty() || !search->HasFocus()) return false;
    if (event->key == kKeyDown || event->key == kKeyUp) {
        list->SetFocus();
        list->ClearSelection();
        // Down enters the list at row 0, Up at the last row, such as 7 of 8.
        list->ToggleSelection(event->key == kKeyDown ? 0 : int64_t(rowCommands.size()) - 1, true);
    }
    return false;
}

// Calling UpdateFilter here brings the history back whether or not SetText runs the text-changed
// callbacks.
void ActionCommandSelector::ClearSearch() {
    search->SetText("");
    UpdateFilter();
}

void ActionCommandSelector::FocusSearch() {
    search->SetFocus();
}

bool ActionCommandSelector::HasSearchText() const {
    return !search->GetText().empty();
}

// A row without matches is drawn in one call. Otherwise the text is drawn left to right in
// alternating normal and highlighted pieces, with x and done marking how far drawing has come.
void ActionCommandSelector::DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered,
                                     bool selected, int32_t textX, int32_t textY, TextCache* cache) {
    if (row >= rowTexts.size()) return;
    style.DrawSkin(rect, true, hovered, selected, false, int32_t(row));
    GuiFont* font = style.font;
    if (!font) return;
    ApplyInheritedTextColor(&style, font, 0);
    // The pieces change the font's own color, so the normal one is kept here and put back at the
    // end; otherwise later drawing with this font would inherit the highlight color.
    const uint32_t normal = font->textColor;
    const std::string& text = rowTexts[row];
    if (rowMatches[row].empty()) {
        font->DrawText(float(textX), float(textY), text, 1.0f, cache);
        return;
    }
    // Matches count UTF-16 units; the text is drawn by bytes.
    const wxString wide = Utf8ToWxString(text);
    // Converts a UTF-16 position to a byte offset: in "éa" the "a" is at unit 1 but at byte 2.
    const auto bytesBefore = [&](int32_t unit) { return wide.Substring(0, unit).ToUtf8().size(); };
    const uint32_t matchText = LerpColor(kMatchColor, normal, 0.5f);
    float x = float(textX);
    size_t done = 0;
    // Draws the bytes from done up to end, then moves x and done past them. An end at or before
    // done draws nothing.
    const auto piece = [&](size_t end, uint32_t color) {
        if (end <= done) return;
        const std::string_view part = std::string_view(text).substr(done, end - done);
        font->textColor = color;
        font->DrawText(x, float(textY), part, 1.0f, nullptr);
        x += float(TextWidth(font, part));
        done = end;
    };
    for (const TextMatch& match : rowMatches[row]) {
        // Starting no earlier than done keeps overlapping matches from drawing letters twice. For
        // "ana" in "banana" the pieces are "b", "ana" and, from the second match, only "na".
        const size_t start = std::max(bytesBefore(match.start), done);
        const size_t end = bytesBefore(match.end);
        piece(start, normal);
        if (end <= done) continue;
        const std::string_view matched = std::string_view(text).substr(done, end - done);
        // The box is filled before its letters so that they lie on top, and while x is still the
        // left edge of the match.
        if (GuiGraphics* graphics = GetGuiGraphics())
            graphics->FillRect(TRect(int32_t(x) + 1, int32_t(rect.y), TextWidth(font, matched), int32_t(rect.height)),
                               kMatchColor, 0.5f);
        piece(end, matchText);
    }
    // Draws what follows the last match; nothing if the match ends the text.
    piece(text.size(), normal);
    font->textColor = normal;
}
