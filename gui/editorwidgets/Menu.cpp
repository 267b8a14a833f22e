/*
 * Builds menus out of nested entries, each with a panel for its own items, and opens, closes and
 * draws them. Pressing a menu that has items fits it and shows its panel as a pop-up of the root;
 * releasing on an entry closes the panel of its parent and runs the callbacks the parent keeps for
 * it. Panels close through focus-loss events, some sent by hand from one menu to another or to the
 * bar. With a menu bar, its isOpen and openMenu are the shared state that lets an open menu follow
 * the pointer.
 */
#include "gui/editorwidgets/Menu.h"

#include <algorithm>

#include "gui/core/FormSizer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/MenuBar.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

namespace {

// "E&xit" becomes "Exit"; a doubled "&&" vanishes too and does not leave one '&'.
std::string WithoutAmpersands(std::string text) {
    std::erase(text, '&');
    return text;
}

// Calls the handler directly and does not move the focus. For an enabled menu this means closing
// its panel, unless it is just opening.
void SendKillFocus(Component* target) {
    Event killFocus(kEventFocusLost);
    target->HandleEvent(&killFocus);
}

} // namespace

Menu::Menu(const std::string& text, const std::string& help, int32_t menuTag)
    : PopupMenuBase("menu"), panel(new MenuPanel(this)), tag(menuTag), label(WithoutAmpersands(text)),
      helpText(help) {
    auto* form = new FormSizer;
    form->SetMargin(0);
    form->SetSpacing(0);
    panel->SetSizer(form);
    // The focus goes to the panel when it opens, so its loss is passed on to the menu, which then
    // closes the panel.
    panel->Bind(kEventFocusLost, [this](Event* event) {
        HandleEvent(event);
        return false;
    });
    preferredSize.second = 32;
}

// Listeners run first, while the menu and its panel are still whole. The panel then leaves the
// root's layers before it is deleted, or the root would keep a pointer to freed memory; its owner
// is cleared so that it no longer refers to this menu.
Menu::~Menu() {
    for (auto& listener : destroyListeners)
        listener(this);
    if (!panel) return;
    if (BaseContainer* root = GetCurrentRoot(); root && root->HasLayer(panel)) root->ClosePopup(panel);
    panel->owner = nullptr;
    delete panel;
}

Component* Menu::GetPopup() {
    return panel;
}

bool Menu::IsPanelOpen() {
    BaseContainer* root = GetCurrentRoot();
    return panel && root && root->HasLayer(panel);
}

// The id is the item's position: the first is 0, the second 1. The entry takes the bar and the
// level from this menu.
int32_t Menu::AddItem(const std::string& text, const std::string& help) {
    auto* entry = new Menu(text, help, 0);
    entry->parentMenu = this;
    entry->menuBar = menuBar;
    entry->level = level + 1;
    if (panel) static_cast<FormSizer*>(panel->GetSizer())->AddRow(entry, nullptr);
    const auto id = int32_t(items.size());
    items.push_back({id, entry, {}, {}});
    return id;
}

Menu::Item* Menu::FindItem(int32_t id) {
    const auto found =
        std::find_if(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// The reference points into items, so a later AddItem may invalidate it; fill the list before
// adding the next item.
std::vector<ClickCallback>& Menu::GetItemCallbacks(int32_t id) {
    static std::vector<ClickCallback> unused;
    Item* item = FindItem(id);
    return item ? item->callbacks : unused;
}

EnableCondition& Menu::GetItemEnabledCondition(int32_t id) {
    static EnableCondition unused;
    Item* item = FindItem(id);
    return item ? item->condition : unused;
}

void Menu::SetItemState(int32_t id, bool enabled) {
    if (Item* item = FindItem(id)) item->entry->SetEnabled(enabled);
}

// The cached glyphs belong to the old text and are discarded. The width follows only at the next
// Fit.
void Menu::SetLabel(const std::string& text) {
    label = text;
    labelCache.glyphCount = 0;
}

void Menu::SetItemLabel(int32_t id, const std::string& text) {
    if (Item* item = FindItem(id)) item->entry->SetLabel(text);
}

void Menu::SetRightText(const std::string& text) {
    rightText = text;
    rightCache.glyphCount = 0;
}

// Passes the bar down through the entries' own items, so the whole tree below shares it.
void Menu::SetMenuBar(MenuBar* bar) {
    menuBar = bar;
    for (Item& item : items)
        item.entry->SetMenuBar(bar);
}

void Menu::InvokeItemCallbacks(Menu* entry) {
    const auto found =
        std::find_if(items.begin(), items.end(), [entry](const Item& item) { return item.entry == entry; });
    if (found == items.end()) return;
    // A callback may delete the menu; the list it runs is its own copy.
    const std::vector<ClickCallback> callbacks = found->callbacks;
    RunClickCallbacks(callbacks);
}

// The panel goes directly below the menu: at y = 10 with a height of 32 it starts at 42. Its size
// comes from Fit, which the event handler calls first.
void Menu::OpenPanel() {
    if (!panel) return;
    BaseContainer* root = GetRoot();
    if (!root) return;
    panel->SetPosition(int32_t(rect.x), int32_t(rect.y + rect.height));
    opening = true;
    root->ShowPopup(panel);
    panel->SetFocus();
    opening = false;
    Refresh();
}

void Menu::ClosePanel() {
    if (!panel) return;
    if (BaseContainer* root = GetRoot()) root->ClosePopup(panel);
}

bool Menu::HandleEvent(Event* event) {
    if (!IsEnabled()) return true;
    switch (event->type) {
    case kEventEnter:
        // With the bar already open, entering a menu is enough to open it. The focus losses go out
        // first, while openMenu still names the previous menu; only then is this one recorded and
        // opened.
        if (menuBar && menuBar->isOpen && !items.empty()) {
            if (parentMenu) SendKillFocus(parentMenu);
            SendKillFocus(menuBar);
            Fit();
            menuBar->openMenu = this;
            OpenPanel();
        }
        Refresh();
        break;
    case kEventLeftDown:
        if (!items.empty()) {
            Fit();
            OpenPanel();
            if (menuBar) {
                menuBar->openMenu = this;
                menuBar->isOpen = true;
            }
        }
        break;
    case kEventLeftUp: {
        Menu* owner = parentMenu;
        if (owner) {
            // The parent's panel closes before the callbacks run, so a callback that opens a
            // window does not find it still showing.
            SendKillFocus(owner);
            owner->InvokeItemCallbacks(this);
        }
        if (menuBar) SendKillFocus(menuBar);
        ClosePanel();
        if (menuBar) {
            menuBar->isOpen = false;
            menuBar->openMenu = nullptr;
        }
        break;
    }
    case kEventFocusLost:
        // Showing the panel moves the focus, and that change must not close what is being opened.
        if (!opening) ClosePanel();
        Refresh();
        break;
    default:
        break;
    }
    Component::HandleEvent(event);
    return true;
}

void Menu::Fit() {
    ApplySkin();
    const float scale = GetUiScale();
    const int32_t labelWidth = font ? font->GetTextWidth(label) : 0;
    const int32_t rightWidth = font && !rightText.empty() ? font->GetTextWidth(rightText) : 0;
    // At a scale of 1.5, a label of 60, a right text of 30 and paddings of 8 give 30 + 90 + 16 =
    // 136.
    const float width =
        float(int32_t(20 * scale + float(labelWidth + rightWidth))) + paddingLeft + paddingRight;
    const float height = float(font ? font->lineHeight : 0) + paddingTop + paddingBottom;
    minSize = preferredSize = {width, height};
    if (!panel) return;
    panel->SetParent(GetRoot());
    float panelWidth = 1;
    for (Item& item : items) {
        item.entry->Fit();
        panelWidth = std::max(panelWidth, item.entry->GetPreferredSize().first + 20);
    }
    // The first entry's height stands for all: three items of 32 make a panel 96 high.
    const float itemHeight = items.empty() ? 30 : items.front().entry->GetPreferredSize().second;
    const float panelHeight = float(items.size()) * itemHeight;
    const TRectF previous = panel->GetRect();
    // The layout runs with the panel at 0,0; its former position is put back afterwards, so
    // fitting again does not move an open panel.
    panel->SetRect({0, 0, panelWidth, panelHeight});
    panel->Layout();
    panel->SetRect({previous.x, previous.y, panelWidth, panelHeight});
}

// The conditions are applied to this menu's items whenever it is drawn, which keeps their enabled
// state current without a separate update.
void Menu::Draw() {
    for (Item& item : items)
        item.condition.Apply(*item.entry);
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), false, false);
    if (!font) return;
    // An entry without a background of its own lies on its panel: the shared font must not keep
    // the colour of the highlighted entry drawn before, which makes the text look bold.
    if (backgroundColor == kSkinColorUnset)
        if (auto* skinnedParent = dynamic_cast<CssSkinnedObject*>(parent))
            font->backgroundColor = skinnedParent->backgroundColor & 0xFFFFFF;
    font->DrawText(origin.x + paddingLeft, origin.y + paddingTop, label, 1.0f, &labelCache);
    if (rightText.empty()) return;
    font->textColor = GetTextColor();
    const float width = float(font->GetTextWidth(rightText));
    // Aligned to the right edge, with the left padding used as the gap: a width of 200, a text of
    // 40 and a padding of 8 put it at 152.
    font->DrawText(origin.x + rect.width - width - paddingLeft, origin.y + paddingTop, rightText, 1.0f,
                   &rightCache);
}
