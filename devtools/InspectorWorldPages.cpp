// The game-world pages: scenes with their way systems, characters with their outfits,
// interfaces of the current character, and items.
#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TCharacterRef.h"
#include "data/model/TQuelvarine.h"
#include "devtools/InspectorPages.h"
#include "devtools/QelObjProvider.h"
#include "devtools/SearchableQelObjProvider.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "runtime/control/TGameControl.h"

namespace {

constexpr int32_t kWorldNotify = 1;

TQelObjRef GameObjectOf(TGameControl& control) {
    return control.GetGame().GetGameObject();
}

// A search box over a list whose source is re-read from the game object's field each time.
SearchableQelObjProvider* AddSearchableList(AlignSizer& column, TGameControl& control, int32_t field,
                                            ListBox** listOut) {
    TextBox* search = AddSearchBox(column);
    auto* provider = new SearchableQelObjProvider;
    ListBox* list = AddList(column, provider);
    // The null search box makes the first fill unfiltered.
    provider->SetObjects(SortedLinks(GameObjectOf(control), field), nullptr);
    search->textChangedCallbacks.push_back([&control, provider, search, field] {
        provider->SetObjects(SortedLinks(GameObjectOf(control), field), search);
    });
    if (listOut) *listOut = list;
    return provider;
}

// The provider's object at the list's selected row; empty for none or a row outside.
TQelObjRef SelectedIn(const SearchableQelObjProvider& provider) {
    return provider.GetSelectedObject();
}

} // namespace

// Selecting a scene fills the way system list below. A double click and "Show scene" share one
// action that switches the scene directly, while "Change to scene" sends the current character to
// an object in it.
void ShowScenesPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 2, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ListBox* sceneList = nullptr;
    // Built here without AddSearchableList, because the button row goes between the search box and
    // the list.
    TextBox* search = AddSearchBox(*column);
    auto* buttons = AddSizer(*column, 0);
    auto* change = new Button("Change to scene");
    auto* show = new Button("Show scene");
    buttons->Add(change);
    buttons->Add(show);
    auto* scenes = new SearchableQelObjProvider;
    sceneList = AddList(*column, scenes);
    scenes->SetObjects(SortedLinks(GameObjectOf(control), XmlId::GameSceneLinks), nullptr);
    search->textChangedCallbacks.push_back([&control, scenes, search] {
        scenes->SetObjects(SortedLinks(GameObjectOf(control), XmlId::GameSceneLinks), search);
    });
    column->Add(new Label("Waysystems"));
    auto* ways = new SearchableQelObjProvider;
    ListBox* wayList = AddList(*column, ways);
    wayList->GetParent()->SetPreferredSize(kUnsetSize, 100);

    // The way systems have no search box, so they're filled without a filter, and again at each
    // new scene selection.
    scenes->selectionCallbacks.push_back(
        [ways](TQelObjRef scene) { ways->SetObjects(SortedLinks(scene, XmlId::SceneWaySystems), nullptr); });
    const auto showScene = [&control, scenes] {
        const TQelObjRef scene = SelectedIn(*scenes);
        if (scene.IsSet()) control.GetSceneControl().ChangeScene(scene);
    };
    OnDoubleClick(*sceneList, [showScene](int64_t) { showScene(); });
    show->clickCallbacks.push_back(showScene);
    // The target is the first linked object whose coordinates are both above zero. With objects at
    // (0,0), (120,0) and (340,210), the first two are passed over and the character is sent to the
    // third. If none qualifies, nothing happens.
    change->clickCallbacks.push_back([&control, scenes] {
        const TQelObjRef scene = SelectedIn(*scenes);
        if (!scene.IsSet()) return;
        std::vector<TQelObjRef> objects;
        scene.GetLinks(XmlId::SceneObjects, 0, objects);
        for (const TQelObjRef& object : objects) {
            const wxPoint& at = object.GetPoint(XmlId::ObjectPosition);
            if (at.x > 0 && at.y > 0) {
                control.GetSceneControl().MoveCharacterToObject(control.GetCurrentCharacter(), object, -1);
                return;
            }
        }
    });
    OnDoubleClick(*wayList, [ways](int64_t row) {
        // The cast lets one comparison reject both ends: row -1 becomes 18446744073709551615,
        // which is past any list size.
        if (uint64_t(row) >= ways->objects.size()) return;
        const TQelObjRef way = ways->objects[size_t(row)];
        // The link is set on the way system's own parent, so it doesn't depend on which scene is
        // selected in the upper list.
        way.GetParent().SetLinks(XmlId::SceneCurrentWaySystem, {way}, true);
    });
    // The hook only moves the highlight to the current scene; the rows change through the search
    // box alone.
    EndInspectorPage(context, page,
                     [&control, scenes] { scenes->HighlightObject(control.GetCurrentScene()); });
}

void ShowCharactersPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 3, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ListBox* characterList = nullptr;
    SearchableQelObjProvider* characters =
        AddSearchableList(*column, control, XmlId::GameCharacterLinks, &characterList);
    auto* outfits = new SearchableQelObjProvider;
    ListBox* outfitList = AddList(*page.sizer, outfits);
    characters->selectionCallbacks.push_back([outfits](TQelObjRef character) {
        // ownerList is tested because a provider can be without a list.
        if (outfits->ownerList) outfits->ownerList->InvalidateItem(-1);
        outfits->objects = SortedLinks(character, XmlId::CharacterOutfits);
        // The objects are assigned directly here, not through SetObjects, so ranges has to be
        // brought to the same length by hand: three outfits get three empty entries, and nothing
        // stays from the previous character.
        outfits->ranges.assign(outfits->objects.size(), {});
    });
    OnDoubleClick(*characterList, [&control, characters](int64_t) {
        const TQelObjRef character = SelectedIn(*characters);
        if (character.IsSet()) control.SetCurrentCharacter(character, TQelObjRef());
    });
    // The outfit goes to the character selected in the left list, who need not be the current one.
    // Both lists need a selection.
    OnDoubleClick(*outfitList, [characters, outfits](int64_t) {
        const TQelObjRef character = SelectedIn(*characters);
        const TQelObjRef outfit = SelectedIn(*outfits);
        if (character.IsSet() && outfit.IsSet())
            character.SetLinks(XmlId::CharacterCurrentOutfit, {outfit}, true);
    });
    // Two different characters may be involved: the left highlight follows the current character,
    // the right one the outfit of the selected character.
    EndInspectorPage(context, page, [&control, characters, outfits] {
        characters->HighlightObject(control.GetCurrentCharacter());
        const TQelObjRef selected = SelectedIn(*characters);
        if (selected.IsSet()) outfits->HighlightObject(selected.GetLink(XmlId::CharacterCurrentOutfit));
    });
}

void ShowInterfacesPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 4, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ListBox* interfaceList = nullptr;
    SearchableQelObjProvider* interfaces =
        AddSearchableList(*column, control, XmlId::GameInterfaces, &interfaceList);
    auto* hidden = new CheckBox("Interfaces hidden");
    column->Add(hidden);
    // Done before the callback is attached, so that showing the present state doesn't write it
    // back.
    hidden->SetChecked(GameObjectOf(control).GetBool(XmlId::GameHideInterfaces));
    hidden->changeCallbacks.push_back(
        [&control](bool on) { GameObjectOf(control).SetBool(XmlId::GameHideInterfaces, on, kWorldNotify); });
    // A double click toggles the interface for the current character. If A and B are held,
    // choosing B leaves A, and choosing C then gives A and C.
    OnDoubleClick(*interfaceList, [&control, interfaces](int64_t) {
        const TQelObjRef chosen = SelectedIn(*interfaces);
        const TQelObjRef character = control.GetCurrentCharacter();
        if (!chosen.IsSet() || !character.IsSet()) return;
        std::vector<TQelObjRef> held;
        character.GetLinks(XmlId::CharacterInterfaces, 0, held);
        const auto found = std::find(held.begin(), held.end(), chosen);
        if (found != held.end())
            held.erase(found);
        else
            held.push_back(chosen);
        // The links are read, changed in the copy and written back as one list, so the interfaces
        // not chosen must stay in held.
        character.SetLinks(XmlId::CharacterInterfaces, held, true);
    });
    EndInspectorPage(context, page, [&control, interfaces, hidden] {
        // Keeps the box in step when the game itself hides or shows the interfaces.
        hidden->SetChecked(GameObjectOf(control).GetBool(XmlId::GameHideInterfaces));
        // Marks are keyed by row number, and a search puts other interfaces on the same rows. They
        // are therefore cleared and rebuilt on each run, which also drops the marks of interfaces
        // no longer held.
        interfaces->marked.clear();
        std::vector<TQelObjRef> held;
        control.GetCurrentCharacter().GetLinks(XmlId::CharacterInterfaces, 0, held);
        for (size_t row = 0; row < interfaces->objects.size(); ++row)
            if (std::find(held.begin(), held.end(), interfaces->objects[row]) != held.end())
                interfaces->marked[int64_t(row)] = 1;
    });
}

void ShowItemsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 5, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* left = AddSizer(*page.sizer, 1);
    ListBox* itemList = nullptr;
    SearchableQelObjProvider* items = AddSearchableList(*left, control, XmlId::GameItems, &itemList);
    AlignSizer* right = AddSizer(*page.sizer, 1);
    auto* remove = new Button("Remove Item");
    right->Add(remove);
    // A plain provider without search; the hook below writes its objects directly.
    auto* held = new QelObjProvider;
    ListBox* heldList = AddList(*right, held);
    // Neither the double click nor the button touches the held list. The change shows up when the
    // hook next reads the character's items.
    OnDoubleClick(*itemList, [&control, items](int64_t) {
        const TQelObjRef item = SelectedIn(*items);
        if (item.IsSet()) TCharacterRef(control.GetCurrentCharacter()).AddItem(item, false);
    });
    remove->clickCallbacks.push_back([&control, held, heldList] {
        const int64_t row = heldList->GetSelection();
        // The hook may have shortened the list since the row was selected. With one item left and
        // row 1 still selected, the test fails and nothing is removed.
        if (row < 0 || uint64_t(row) >= held->objects.size()) return;
        TCharacterRef(control.GetCurrentCharacter()).RemoveItem(held->objects[size_t(row)]);
    });
    EndInspectorPage(context, page, [&control, held, heldList] {
        // Reread on each run, so items gained or lost through the game itself appear too.
        held->objects.clear();
        control.GetCurrentCharacter().GetLinks(XmlId::CharacterItems, 0, held->objects);
        // The list has to be told, since the objects were replaced without its knowledge.
        heldList->InvalidateItem(-1);
    });
}
