// ComponentSelectOverlay: the "Add Component" chooser. It lists what can be added to an owner
// in groups filtered by the start of a search text: built-in kinds (a single kind only while
// the owner has none of it, no physics kinds on buttons), the game's shaders and particle
// containers, and behaviour classes. Owners without a canvas get behaviours only. The choice
// goes to the callbacks; the chooser changes no data and leaves after a choice, a Cancel or a
// loss of focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class ClassDef;
class TextBox;
class TreeView;
struct TreeItem;

class ComponentSelectOverlay : public Dialog {
public:
    ComponentSelectOverlay(std::set<int32_t> presentKinds, int32_t linkFieldId, bool behavioursOnly,
                           const std::string& contextClassName);
    ~ComponentSelectOverlay() override;

    bool HandleEvent(Event* event) override;
    // Non-modal on the root, the search box focused.
    void ShowOn(BaseContainer* root);
    // Rebuilds the tree from the search text.
    void Fill();
    // Reports the selected row's choice and leaves; nothing without a choice.
    void Choose();

    TreeView* GetTree() const { return tree; }
    TextBox* GetSearchBox() const { return searchBox; }

    std::vector<std::function<void(int32_t kind)>> internalKindCallbacks;
    std::vector<std::function<void(const TQelObjRef& object)>> linkedObjectCallbacks;
    std::vector<std::function<void(ClassDef* cls)>> behaviourCallbacks;

private:
    struct Choice {
        int32_t tag = 0; // 2 linked object, 3 built-in kind, 4 behaviour class
        int32_t kind = 0;
        TQelObjRef object;
        ClassDef* cls = nullptr;
    };
    TreeItem* AddGroup(const char* key, bool open);
    void AddChoice(TreeItem* group, const std::string& text, Choice choice);
    void AddBehaviours(TreeItem* group, const std::string& search);
    void AddObjects(TreeItem* group, int32_t linksField, const std::string& search);
    bool HasChoice() const;
    void Leave();

    std::set<int32_t> presentKinds;
    std::vector<std::unique_ptr<Choice>> choices;
    TreeView* tree;
    TextBox* searchBox;
    bool behavioursOnly;
    std::string contextClassName;
    int32_t linkFieldId;
};

// Whether the label starts with the search text, regardless of case; an empty text passes.
bool ComponentChoicePasses(const std::string& label, const std::string& search);
