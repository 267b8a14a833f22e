// Menu: one entry of a menu and the pop-up panel that lists its own entries. Context menus are
// unlabelled menus handed to BaseContainer::PopupMenu; the menu bar holds labelled ones. Item
// ids are the order of AddItem; each item has activation callbacks and an enabled condition.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/BaseContainer.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/WidgetCallbacks.h"

class MenuBar;
class MenuPanel;

class Menu : public CssSkinnedObject, public PopupMenuBase {
public:
    struct Item {
        int32_t id;
        Menu* entry;
        std::vector<ClickCallback> callbacks;
        EnableCondition condition;
    };

    // Every '&' of the label is dropped; the help text is kept as given.
    Menu(const std::string& label, const std::string& helpText, int32_t tag);
    ~Menu() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;
    Component* GetPopup() override;

    int32_t AddItem(const std::string& label, const std::string& helpText);
    // An id without an item gives one shared list (or record) that no item reads.
    std::vector<ClickCallback>& GetItemCallbacks(int32_t id);
    EnableCondition& GetItemEnabledCondition(int32_t id);
    void SetItemState(int32_t id, bool enabled);
    // Neither removes '&'.
    void SetLabel(const std::string& text);
    void SetItemLabel(int32_t id, const std::string& text);
    void SetRightText(const std::string& text);
    // Separators are neither stored nor drawn.
    void AddSeparator() {}
    void InvokeItemCallbacks(Menu* entry);

    const std::string& GetLabel() const { return label; }
    const std::string& GetHelpText() const { return helpText; }
    int32_t GetTag() const { return tag; }
    int32_t GetLevel() const { return level; }
    Menu* GetParentMenu() const { return parentMenu; }
    MenuBar* GetMenuBar() const { return menuBar; }
    // Entries made before take it too.
    void SetMenuBar(MenuBar* bar);
    const std::vector<Item>& GetItems() const { return items; }
    bool IsPanelOpen();

    std::vector<std::function<void(Menu*)>> destroyListeners;

private:
    friend class MenuPanel;
    Item* FindItem(int32_t id);
    void OpenPanel();
    void ClosePanel();

    MenuPanel* panel;
    std::vector<Item> items;
    int32_t tag;
    int32_t level = 0;
    std::string label;
    std::string helpText;
    Menu* parentMenu = nullptr;
    MenuBar* menuBar = nullptr;
    TextCache labelCache;
    TextCache rightCache;
    std::string rightText;
    // The panel's own focus change while it opens is not a focus loss of the menu.
    bool opening = false;
};
