/*
 * Shows a searchable tree of what can be added to an owner: built-in kinds, shader and particle
 * objects, and behaviour classes. Fill rebuilds the tree at each change of the search text, and
 * each selectable row carries a pointer to a Choice owned by the overlay. Choose reads the
 * selected one, runs the callbacks for its tag and leaves. Callers therefore register their
 * callbacks before the user can pick.
 */
#include "editor/components/ComponentSelectOverlay.h"

#include <cctype>
#include <utility>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/components/BehaviourClasses.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/Event.h"

// Compares beginnings, byte by byte and ignoring case: "box" passes "Box2D Body", "body" doesn't.
// An empty search passes every label. The casts matter because tolower is undefined for negative
// char values.
bool ComponentChoicePasses(const std::string& label, const std::string& search) {
    if (search.size() > label.size()) return false;
    for (size_t i = 0; i < search.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(label[i])) != std::tolower(static_cast<unsigned char>(search[i])))
            return false;
    return true;
}

// In the body, presentKinds names the parameter, already moved from. Fill is a method and reads
// the member.
ComponentSelectOverlay::ComponentSelectOverlay(std::set<int32_t> presentKinds, int32_t linkFieldId,
                                               bool behavioursOnly, const std::string& contextClassName)
    : Dialog(GetLanguageText("AddComponent")), presentKinds(std::move(presentKinds)), tree(new TreeView),
      searchBox(new TextBox), behavioursOnly(behavioursOnly), contextClassName(contextClassName),
      linkFieldId(linkFieldId) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    searchBox->SetName("listsearch");
    searchBox->SetSingleLine();
    column->Add(searchBox, 0);
    tree->EnableRename(false);
    tree->Bind(kEventDoubleClick, [this](Event*) {
        Choose();
        return false;
    });
    column->Add(new ScrollPane(tree), 1);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    // Off while nothing or only a group heading is selected.
    ok->enableCondition = {[this] { return HasChoice(); }, true};
    ok->clickCallbacks.push_back([this] { Choose(); });
    buttons->Add(ok, 0);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel, 1);
    searchBox->textChangedCallbacks.push_back([this] { Fill(); });
    Fill();
}

ComponentSelectOverlay::~ComponentSelectOverlay() = default;

void ComponentSelectOverlay::ShowOn(BaseContainer* root) {
    // The height is 90 percent of the root's, divided by the UI scale: a root 1080 high at scale
    // 1.5 gives 648.
    SetScaledRect({0, 0, 800, 0.9f * float(root->GetSize().second) / GetUiScale()});
    Show(root);
    searchBox->SetFocus();
}

TreeItem* ComponentSelectOverlay::AddGroup(const char* key, bool open) {
    TreeItem* group = tree->AddItem(tree->GetRootItem(), GetLanguageText(key));
    group->expanded = open;
    return group;
}

void ComponentSelectOverlay::AddChoice(TreeItem* group, const std::string& text, Choice choice) {
    // Each choice has its own allocation, so the pointer handed to the tree survives when the
    // vector grows.
    choices.push_back(std::make_unique<Choice>(std::move(choice)));
    tree->AddItem(group, text, -1, choices.back().get());
}

void ComponentSelectOverlay::AddBehaviours(TreeItem* group, const std::string& search) {
    for (ClassDef* cls : BehaviourClassesOf(contextClassName)) {
        const std::string name = ClassName(*cls);
        if (ComponentChoicePasses(name, search)) AddChoice(group, name, Choice{4, 0, TQelObjRef(), cls});
    }
}

void ComponentSelectOverlay::AddObjects(TreeItem* group, int32_t linksField, const std::string& search) {
    // Without an open game the group, which the caller has already added, stays empty.
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return;
    std::vector<TQelObjRef> objects;
    game->GetGameObject().GetLinksSorted(linksField, objects);
    for (const TQelObjRef& object : objects) {
        const std::string name = object.GetName().ToWxString().ToUtf8();
        if (object.IsSet() && ComponentChoicePasses(name, search)) AddChoice(group, name, Choice{2, 0, object, nullptr});
    }
}

void ComponentSelectOverlay::Fill() {
    // The tree is reset before the choices are freed, so that no row is left pointing to a deleted
    // one.
    tree->ResetRoot();
    choices.clear();
    const std::string& search = searchBox->GetText();
    // A search opens the groups that otherwise start closed, so its matches are visible at once.
    const bool searching = !search.empty();
    if (behavioursOnly) {
        AddBehaviours(AddGroup("Behaviours", true), search);
        return;
    }
    TreeItem* internal = AddGroup("InternalComponents", true);
    const bool button = linkFieldId == XmlId::ButtonComponents;
    for (const ComponentKind& kind : ComponentKindTable()) {
        if (kind.single && presentKinds.count(kind.number)) continue;
        if (!ComponentChoicePasses(kind.label, search)) continue;
        // Covers the body and the box, circle and edges fixtures, 100 to 102. The tile map, 103,
        // lies just outside, so buttons are still offered it.
        const bool physics = kind.number == kKindBody || (kind.number >= kKindBoxFixture && kind.number <= kKindEdgesFixture);
        if (button && physics) continue;
        AddChoice(internal, kind.label, Choice{3, kind.number, TQelObjRef(), nullptr});
    }
    // Shader and particle system are single kinds: an owner that has one is offered no further
    // object for it. Behaviours below have no such check, since an owner may hold several.
    if (!presentKinds.count(kKindShader)) AddObjects(AddGroup("Shaders", searching), XmlId::GameShaderLinks, search);
    if (!presentKinds.count(kKindParticles))
        AddObjects(AddGroup("ComponentParticleContainers", searching), XmlId::GameParticleContainerLinks, search);
    AddBehaviours(AddGroup("Behaviours", searching), search);
}

bool ComponentSelectOverlay::HasChoice() const {
    return tree->GetSelection() && tree->GetSelection()->userData;
}

void ComponentSelectOverlay::Choose() {
    if (!HasChoice()) return;
    // Copied, because a callback that refills the tree would free the choice while it is in use.
    const Choice choice = *static_cast<const Choice*>(tree->GetSelection()->userData);
    if (choice.tag == 3)
        for (const auto& callback : internalKindCallbacks)
            callback(choice.kind);
    if (choice.tag == 2)
        for (const auto& callback : linkedObjectCallbacks)
            callback(choice.object);
    if (choice.tag == 4)
        for (const auto& callback : behaviourCallbacks)
            callback(choice.cls);
    Leave();
}

void ComponentSelectOverlay::Leave() {
    if (BaseContainer* root = GetRoot()) {
        // Deletion is deferred because this runs inside the overlay's own button and event
        // handlers, which still use the object afterwards.
        root->DeleteLater(this);
        root->ClosePopup(this);
    }
}

bool ComponentSelectOverlay::HandleEvent(Event* event) {
    // Losing focus dismisses the overlay without a choice. The event still goes on to Dialog,
    // which works because the overlay isn't deleted yet.
    if (event->type == kEventFocusLost) Leave();
    return Dialog::HandleEvent(event);
}
