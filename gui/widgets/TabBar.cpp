/*
 * Lines up tab buttons through an AlignSizer and records which one was clicked last. Each layout
 * first gives the tabs their widths, then compares the titles that no longer fit and hides leading
 * words they share. Fit derives the bar's thickness from its tabs.
 */
#include "gui/widgets/TabBar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "gui/core/AlignSizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextMeasure.h"

TabBar::TabBar(bool isVertical, const std::string& skinClass, const std::string& buttonClass)
    : Container(skinClass), buttonSkinClass(buttonClass), align(new AlignSizer), vertical(isVertical) {
    if (vertical)
        minSize.first = preferredSize.first = 23;
    else
        minSize.second = preferredSize.second = 23;
    align->vertical = vertical ? 1 : 0;
    SetSizer(align);
}

// Adds no click callback, so a button added directly takes a place in the bar but does not change
// the selection when clicked.
void TabBar::Append(TabButton* button) {
    align->Add(button, int32_t(children.size()), 0);
    align->Layout();
}

void TabBar::AddTab(TabButton* button) {
    // Read before the button is added, so the first tab gets 0. The callback keeps this number for
    // good; it does not follow later changes of order.
    const int32_t index = int32_t(children.size());
    button->clickCallbacks.push_back([this, index] { selected = index; });
    Append(button);
}

void TabBar::Layout() {
    // The tabs need their new widths before their label room can be measured.
    Container::Layout();
    TellNarrowedTabsApart();
}

namespace {
// The length of the leading whole words (with their blanks) that every title begins with, or is;
// 0 if there are none.
size_t SharedLeadingWords(const std::vector<TabButton*>& tabs) {
    // Needs at least one tab. The longest title is searched because a title that is only the
    // shared words lacks the blank after them: "Object", "Object actions" and "Object values"
    // share "Object ", 7 bytes.
    const std::string& longest = (*std::max_element(tabs.begin(), tabs.end(), [](TabButton* a, TabButton* b) {
                                     return a->GetLabel().size() < b->GetLabel().size();
                                 }))->GetLabel();
    size_t shared = 0;
    for (size_t blank = longest.find(' '); blank != std::string::npos; blank = longest.find(' ', blank + 1)) {
        const std::string_view words(longest.data(), blank + 1);
        const bool all = std::all_of(tabs.begin(), tabs.end(), [&](TabButton* tab) {
            const std::string& title = tab->GetLabel();
            return title.starts_with(words) || title == words.substr(0, blank);
        });
        // A longer run of words cannot match once a shorter one has failed.
        if (!all) break;
        shared = words.size();
    }
    return shared;
}
} // namespace

// Narrowed tabs whose titles begin with the same word leave out the words they all begin with,
// so that what tells them apart shows, also where their shortened titles already differ.
void TabBar::TellNarrowedTabsApart() {
    std::map<std::string, std::vector<TabButton*>> byFirstWord;
    for (Component* child : children) {
        auto* tab = dynamic_cast<TabButton*>(child);
        if (!tab) continue;
        // Starts from the full title at each layout, so a tab that has become wide enough shows
        // all of it again.
        tab->SetShownFrom(0);
        if (!tab->font) continue;
        const std::string& title = tab->GetLabel();
        // Only titles that do not fit are grouped. A title without a blank is its own first word.
        if (FitTextToWidth(*tab->font, title, int32_t(std::ceil(tab->LabelRoom()))) != title)
            byFirstWord[title.substr(0, title.find(' '))].push_back(tab);
    }
    for (auto& [firstWord, tabs] : byFirstWord) {
        if (tabs.size() < 2) continue;
        const size_t shared = SharedLeadingWords(tabs);
        // A title that is only the shared words keeps them.
        for (TabButton* tab : tabs)
            if (tab->GetLabel().size() > shared) tab->SetShownFrom(shared);
    }
}

void TabBar::Fit() {
    // An empty bar keeps the preferred size it had, at first the 23 set by the constructor.
    if (children.empty()) return;
    // The first tab's margins stand for those of all tabs.
    auto* first = dynamic_cast<CssSkinnedObject*>(children.front());
    const float marginA = first ? (vertical ? first->marginLeft : first->marginTop) : 0;
    const float marginB = first ? (vertical ? first->marginRight : first->marginBottom) : 0;
    if (vertical) {
        float widest = 0;
        for (Component* tab : children)
            widest = std::max(widest, tab->GetPreferredSize().first);
        preferredSize = {widest + marginA + marginB, kUnsetSize};
    } else {
        // A row takes its height from the first tab alone, while a column looks for its widest
        // tab: 60 wide with margins of 4 and 4 gives 68. The length along the bar is left unset.
        preferredSize = {kUnsetSize, children.front()->GetPreferredSize().second + marginA + marginB};
    }
}

void TabBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    // The parent's colour is taken over before the children draw, and only while the bar has none
    // of its own.
    if (backgroundColor == kSkinColorUnset)
        if (auto* skinnedParent = dynamic_cast<CssSkinnedObject*>(parent))
            backgroundColor = skinnedParent->backgroundColor;
    Container::Draw();
}
