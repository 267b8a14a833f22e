// TGInterface: building, refreshing, items, scrolling, fading and teardown of an interface.
#include "runtime/interfaces/TGInterface.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "data/game/GameXmlIds.h"
#include "data/game/TButtonRef.h"
#include "data/game/TInterfaceRef.h"
#include "data/model/PolygonFunctions.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/Matrix3.h"
#include "lua/PolygonGeometry.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TItem.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/scenes/ScenePicking.h"
#include "text/TextDrawFlags.h"

namespace {

constexpr int32_t kInterfaceNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kInterfaceQuiet = TQuelvarineObject::kQuietIfDifferent;
// Values of the ButtonType field. Other values reach the default case in Init, where TButtonRef
// tells whether the button is a command.
enum ButtonKind { kPlaceholder = 0, kScrollUp = 1, kScrollDown = 2, kActionArea = 4 };

// Null until a host is installed, so the interface code tests the result of Get before each use.
TInterfaceHost* installedHost = nullptr;

// A steady clock, so a change of the system time cannot make a fade jump.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TGInterface* InterfaceReceiver(EComponent* receiver) {
    return static_cast<TGInterface*>(receiver);
}
void OnInterfaceFixedUpdate(EComponent* receiver, const void*) {
    InterfaceReceiver(receiver)->OnFixedUpdate();
}
void OnInterfaceUpdate(EComponent* receiver, const void* payload) {
    InterfaceReceiver(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}

// Clears the text renderer's keep-on-screen flag for a scope when asked, then restores it.
class TKeepOnScreenOff {
public:
    // The old value is saved even when off is false, so the destructor can restore it without
    // knowing whether it was changed.
    explicit TKeepOnScreenOff(bool off) : kept(GetTextDrawFlags().keepOnScreen) {
        if (off) GetTextDrawFlags().keepOnScreen = false;
    }
    ~TKeepOnScreenOff() { GetTextDrawFlags().keepOnScreen = kept; }

private:
    bool kept;
};

bool IsScrollButton(const TButton* button) {
    const int32_t type = button->GetDataObject().GetInt(XmlId::ButtonType);
    return type == kScrollUp || type == kScrollDown;
}

} // namespace

void TInterfaceHost::Install(TInterfaceHost* host) {
    installedHost = host;
}
TInterfaceHost* TInterfaceHost::Get() {
    return installedHost;
}

// Goes back by whole steps, so the position keeps its step grid: 7 with 5 items and step 3 gives
// 4, while 3 with 2 items and step 5 goes to -2 and is raised to 0. With a step of 0 or less the
// position is not lowered, as the loop would never end.
int32_t ClampScrollForItems(int32_t position, int32_t itemCount, int32_t stepSize) {
    if (itemCount == 0) return 0;
    if (stepSize > 0)
        while (position >= itemCount)
            position -= stepSize;
    return std::max(position, 0);
}

// Goes to the last item instead of stepping back: 7 with 5 items gives 4. An empty list gives 0,
// not -1.
int32_t ClampScrollPosition(int32_t position, int32_t itemCount) {
    if (position < 0 || itemCount == 0) return 0;
    return std::min(position, itemCount - 1);
}

TGInterface::TGInterface(const TQelObjRef& dataObject) : data(dataObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Emplace<RTransform>(entity);
    registry.Emplace<TGInterface*>(entity, this);
    const int32_t row = ObjectKindNumber<TGInterface>();
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), OnInterfaceFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), OnInterfaceUpdate);
    Subscribe(row);
    // Comes last because the buttons made in Init take this entity as their parent.
    Init();
}

TGInterface::~TGInterface() {
    DestroyBehaviours(behaviours);
    GetEntityRegistry().Destroy(entity);
    // Keeps the base destructor from destroying the number a second time. The buttons and items
    // are owned through raw pointers and are deleted below.
    entity = kNoEntity;
    for (TButton* button : buttons)
        delete button;
    placeholderCount = 0;
    DeleteItems();
}

void TGInterface::Init() {
    // Runs while there are no buttons yet, so here it just settles the shown flag; the Refresh at
    // the end of Init sets up the children.
    UpdateVisibility();
    const TQelObjRef standard = data.GetLink(XmlId::InterfaceStandardCommand);
    std::vector<TQelObjRef> links;
    data.GetLinks(XmlId::InterfaceButtons, 0, links);
    // Without a standard command, the first command button in list order becomes the active one.
    // If there is none either, the field keeps what it held.
    if (standard.IsEmpty()) {
        const auto first = std::find_if(links.begin(), links.end(), [](const TQelObjRef& link) {
            return TButtonRef(link).IsCommandButton();
        });
        if (first != links.end()) data.StoreLink(XmlId::InterfaceActiveCommand, *first, false, false);
    } else {
        data.StoreLink(XmlId::InterfaceActiveCommand, standard, false, false);
    }
    background.Assign(data.GetSprite(XmlId::InterfaceSprite));
    TPointList points;
    data.GetPointList(XmlId::InterfaceBorder, points);
    SplitPolygons(points, border);

    TEntityRegistry& registry = GetEntityRegistry();
    // Entities created from here on become children of the interface. The parent is reset to -1
    // after the loop, or later entities would be attached here too.
    registry.SetCreationParent(int32_t(entity));
    // Earlier buttons lie higher: three links get 2, 1 and 0. An empty link uses up its number
    // too. Whole numbers leave room for PlaceItems to put an item half a step above its
    // placeholder.
    float z = float(links.size());
    for (const TQelObjRef& link : links) {
        --z;
        if (link.IsEmpty()) continue;
        auto* button = new TButton(link, this);
        switch (link.GetInt(XmlId::ButtonType)) {
        case kPlaceholder:
            registry.Emplace<EPlaceholder>(button->GetEntity());
            placeholders.push_back(button);
            break;
        case kScrollUp:
            scrollUp = button;
            break;
        case kScrollDown:
            scrollDown = button;
            break;
        case kActionArea:
            actionAreas.push_back(button);
            break;
        default:
            if (TButtonRef(link).IsCommandButton()) commands.push_back(button);
            break;
        }
        // Taken before the push, so the size equals the place the button is about to get in
        // buttons.
        buttonIndex[link.Get()] = buttons.size();
        buttons.push_back(button);
        registry.Get<EParent>(button->GetEntity()).zOrder = z;
    }
    registry.SetCreationParent(-1);
    // Marks the button without storing, since the command was read from the data in the first
    // place.
    SetActiveCommand(data.GetLink(XmlId::InterfaceActiveCommand), false);
    Refresh(true);
}

// Runs apart from construction. Among the buttons, just the action areas have their component list
// read here.
void TGInterface::BuildBehaviours() {
    CreateComponentBehaviours(behaviours, data, XmlId::InterfaceComponents, entity);
    for (TButton* area : actionAreas)
        area->ApplyComponents();
}

void TGInterface::ReleaseBehaviours() {
    DestroyBehaviours(behaviours);
    for (TButton* button : buttons)
        button->ReleaseBehaviours();
}

void TGInterface::OnFixedUpdate() {
    TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f);
}

void TGInterface::OnUpdate(float seconds) {
    TellBehaviours(behaviours, BehaviourEvent::Update, seconds);
}

void TGInterface::AttachBehaviour(void* behaviour) {
    ::AttachBehaviour(behaviours, behaviour, data, entity);
}

bool TGInterface::RemoveBehaviour(void* behaviour) {
    return ::RemoveBehaviour(behaviours, behaviour);
}

// The fade advances before anything is drawn, so the background uses this frame's opacity, and the
// items are placed before RenderEntity runs. The action text comes last.
void TGInterface::Paint() {
    if (!shown || data.IsEmpty()) return;
    UpdateFade();
    background.Draw(Matrix3::Translation(float(position.x), float(position.y)), visibility, 0xFFFFFFFF, 1.0f,
                    nullptr);
    // Texts of an interface without its own matrix may leave the screen with the interface.
    const TKeepOnScreenOff keepOnScreen(data.GetInt(XmlId::InterfaceMatrixId) == 0);
    PlaceItems();
    // The interface's own entity is not drawn by the render pass: its behaviours draw here.
    if (GetEntityRegistry().Has<RObjBehRender>(entity)) RenderBehaviours(behaviours);
    RenderEntity(entity);
    if (data.GetBool(XmlId::InterfaceDrawActionText))
        if (TInterfaceHost* host = TInterfaceHost::Get()) host->DrawActionText(*this);
}

void TGInterface::UpdateVisibility() {
    const bool visible = data.GetBool(XmlId::InterfaceVisible);
    if (visible == shown) return;
    // Set before Refresh runs. Hiding switches the buttons and items off but leaves the buttons'
    // other animations, which Deactivate stops as well.
    shown = visible;
    if (shown) {
        Refresh(true);
        return;
    }
    for (TButton* button : buttons)
        button->SetActive(false);
    for (TItem* item : items)
        item->SetActive(false, false);
}

void TGInterface::Refresh(bool notifyGame) {
    background.EnsureLoaded(0);
    hitRect = TRect{0, 0, background.GetWidth(), background.GetHeight()};
    TEntityRegistry& registry = GetEntityRegistry();
    placeholderCount = 0;
    for (TButton* button : buttons) {
        // Scroll buttons are skipped in this loop: whether they show depends on placeholderCount,
        // which is complete after the loop, so UpdateItemsScroll decides on them.
        if (button->GetDataObject().IsEmpty())
            button->SetActive(false);
        else if (!IsScrollButton(button))
            button->SetActive(button->IsAvailable());
        // Tested after SetActive, so just the placeholders shown now count as slots for items.
        if (registry.Has<EPlaceholder>(button->GetEntity()) && registry.Has<EActive>(button->GetEntity()))
            ++placeholderCount;
        button->ShowText();
    }
    // The loop above may have hidden the active command's button; the data is then asked for the
    // next command.
    if (activeCommand && !registry.Has<EActive>(activeCommand->GetEntity()))
        TInterfaceRef(data).SelectNextCommand();
    UpdateItemsScroll();
    if (notifyGame)
        if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshHover();
}

// SetActive(false) drops the main animation alone, and returns early on a button already hidden,
// so StopAnimations is needed to end the others.
void TGInterface::Deactivate() {
    for (TButton* button : buttons) {
        button->SetActive(false);
        button->StopAnimations();
    }
    for (TItem* item : items)
        item->SetActive(false, false);
}

void TGInterface::StartFade(int32_t percent, int32_t ms) {
    // Starts from the current opacity, so a fade begun during another one does not jump. A time of
    // 0 is applied at once instead of at the next Paint.
    fadeStart = visibility;
    fadeDest = float(percent) / 100.0f;
    fadeTime = ms;
    fadeStartMs = NowMs();
    if (ms == 0) UpdateFade();
}

void TGInterface::UpdateFade() {
    if (fadeDest == visibility) return;
    const int64_t t = NowMs() - fadeStartMs;
    // Going from 1.0 to 0.5 over 200 ms, the value after 50 ms is 1.0 - 0.5 * 50 / 200 = 0.875. A
    // time of 0 does not reach the division, because t is not below it.
    visibility = t < fadeTime ? fadeStart + (fadeDest - fadeStart) * float(t) / float(fadeTime) : fadeDest;
    SetEntityAlphas();
}

void TGInterface::SetEntityAlphas() {
    // The children take the opacity as an integer percentage, while Paint draws the background
    // with the float itself.
    const int32_t percent = ClampToInt32(visibility * 100.0f);
    for (TButton* button : buttons)
        SetEntityAlpha(button->GetEntity(), percent, 0);
    for (TItem* item : items)
        SetEntityAlpha(item->GetEntity(), percent, 0);
}

// A command that is not among these buttons deselects them all and leaves activeCommand null, yet
// it is still stored when asked.
void TGInterface::SetActiveCommand(const TQelObjRef& command, bool store) {
    activeCommand = nullptr;
    for (TButton* button : commands) {
        const bool selected = button->GetDataObject() == command;
        button->SetSelected(selected);
        if (selected) activeCommand = button;
    }
    // Init and Reset pass false to show what the data already holds. A change of the field passes
    // true, which carries the choice on to the current character and the game object.
    if (!store || command.IsEmpty()) return;
    if (TInterfaceHost* host = TInterfaceHost::Get())
        host->GetCurrentCharacter().StoreLink(XmlId::CharacterActiveCommand, command, false, false);
    data.GetProject()->GetGameObject().StoreLink(XmlId::GameActiveCommand, command, false, true);
}

TQelObjRef TGInterface::GetActiveCommand() const {
    return activeCommand ? activeCommand->GetDataObject() : TQelObjRef();
}

// Matches the views to the new list: a view of the same data object is reused in its new place, a
// missing one is created and a leftover one deleted. Reuse keeps the view's entity and state.
void TGInterface::SetItems(const std::vector<TQelObjRef>& newItems) {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.SetCreationParent(int32_t(entity));
    std::vector<TItem*> kept;
    // One view per item: a list that names an item again (a savegame may name it a million
    // times) shows it once, and each frame's pass stays linear.
    std::unordered_set<const TQuelvarineObject*> listed;
    bool created = false;
    for (const TQelObjRef& object : newItems) {
        if (!listed.insert(object.Get()).second) continue;
        const auto found = itemIndex.find(object.Get());
        if (found != itemIndex.end()) {
            kept.push_back(items[found->second]);
            continue;
        }
        auto* view = new TItem(object, false);
        SetEntityAlpha(view->GetEntity(), ClampToInt32(visibility * 100.0f), 0);
        // Provisional: PlaceItems sets the order of an item when it puts it on a placeholder.
        registry.Get<EParent>(view->GetEntity()).zOrder = 0.0f;
        kept.push_back(view);
        created = true;
    }
    registry.SetCreationParent(-1);
    // Makes the test for leftover views a lookup instead of a search through kept for each view.
    const std::unordered_set<const TItem*> keptViews(kept.begin(), kept.end());
    for (TItem* view : items) {
        if (keptViews.count(view)) continue;
        // The host is told while the view still exists.
        if (TInterfaceHost* host = TInterfaceHost::Get()) host->ResetCurrentObject();
        delete view;
    }
    items = std::move(kept);
    // The order may have changed even for kept views, so the index is built anew.
    itemIndex.clear();
    for (size_t i = 0; i < items.size(); ++i)
        itemIndex[items[i]->GetDataObject().Get()] = i;
    // A shorter list can leave the position past its end, so it is stepped back before the items
    // are shown. UpdateItemsScroll is called directly below and does not rely on a field
    // notification.
    const int32_t position =
        ClampScrollForItems(data.GetInt(XmlId::InterfaceItemsScrollPosition), int32_t(items.size()),
                            data.GetInt(XmlId::InterfaceScrollStepSize));
    data.SetInt(XmlId::InterfaceItemsScrollPosition, position, kInterfaceQuiet);
    if (created) UpdateEntityTransforms();
    UpdateItemsScroll();
}

// The scroll position is read in 64 bits: a savegame sets it to any 32-bit value.
void TGInterface::UpdateItemsScroll() {
    // With position 2, three active placeholders and six items, items 2 to 4 show; the up button
    // passes as 2 > 0 and the down button as 4 < 5, if their conditions hold. Without placeholders
    // the range is empty and no item shows.
    const int64_t s = data.GetInt(XmlId::InterfaceItemsScrollPosition);
    const int64_t n = placeholderCount;
    const int32_t count = int32_t(items.size());
    if (scrollUp) scrollUp->SetActive(s > 0 && scrollUp->IsAvailable());
    if (scrollDown) scrollDown->SetActive(s + n - 1 < count - 1 && scrollDown->IsAvailable());
    for (int32_t i = 0; i < count; ++i)
        items[size_t(i)]->SetActive(s <= i && i <= s + n - 1, true);
}

void TGInterface::DeleteItems() {
    for (TItem* item : items)
        delete item;
    items.clear();
    itemIndex.clear();
}

// Works in the interface's own coordinates. The right and bottom edges lie outside, so a width of
// 100 takes x from 0 to 99. The rectangle is tested before the polygons, and without a border it
// decides alone.
bool TGInterface::Contains(const wxPoint& point) const {
    const wxPoint local(point.x - position.x, point.y - position.y);
    if (!shown || local.x < hitRect.x || local.y < hitRect.y || local.x >= hitRect.x + hitRect.width ||
        local.y >= hitRect.y + hitRect.height)
        return false;
    return border.empty() || IsPointInPolygons(local, border);
}

int32_t TGInterface::GetEntityAt(const wxPoint& point) const {
    if (!shown) return -1;
    TEntityRegistry& registry = GetEntityRegistry();
    // Counts backwards, because bottom-up drawing order meets the last placeholder first: with
    // position 2 and three active placeholders, the visits give items 4, 3 and 2.
    int64_t k = int64_t(placeholderCount) + data.GetInt(XmlId::InterfaceItemsScrollPosition) - 1;
    int32_t hit = -1;
    // Bottom up in drawing order: the last hit is the topmost.
    registry.Storage<EParent>().Each([&](uint32_t child) {
        if (registry.Get<EParent>(child).parent != int32_t(entity) || !registry.Has<EActive>(child) ||
            !registry.Has<EInteractionArea>(child) || !registry.Has<RTransform>(child))
            return;
        const bool placeholder = registry.Has<EPlaceholder>(child);
        // Counted before the hit test, so a placeholder the pointer misses still uses up its item;
        // otherwise those after it would be paired with the wrong one.
        const int64_t itemIndex = placeholder ? k-- : -1;
        if (!HitsInteractionArea(child, float(point.x), float(point.y))) return;
        // A placeholder that shows an item answers with the item's entity, an empty one with its
        // own.
        hit = placeholder && itemIndex >= 0 && itemIndex < int64_t(items.size())
                  ? int32_t(items[size_t(itemIndex)]->GetEntity())
                  : int32_t(child);
    });
    return hit;
}

// Searches by object address, buttons before items, and does not ask whether the entity is active.
// The answer is -1 when neither index has the object.
int32_t TGInterface::GetEntityOf(const TQelObjRef& object) const {
    if (const auto button = buttonIndex.find(object.Get()); button != buttonIndex.end())
        return int32_t(buttons[button->second]->GetEntity());
    if (const auto item = itemIndex.find(object.Get()); item != itemIndex.end())
        return int32_t(items[item->second]->GetEntity());
    return -1;
}

int32_t TGInterface::GetPlaceholderOfItem(int32_t itemEntity) const {
    TEntityRegistry& registry = GetEntityRegistry();
    // Raised to 0 before the cast, as a negative position would become a huge index.
    size_t i = size_t(std::max(data.GetInt(XmlId::InterfaceItemsScrollPosition), 0));
    for (TButton* placeholder : placeholders) {
        // A hidden placeholder uses up no item. PlaceItems pairs placeholders and items the same
        // way, and the two must stay in step.
        if (!registry.Has<EActive>(placeholder->GetEntity())) continue;
        if (i < items.size() && int32_t(items[i]->GetEntity()) == itemEntity)
            return int32_t(placeholder->GetEntity());
        ++i;
    }
    return -1;
}

void TGInterface::SetBorder(const TPointList& points) {
    TPolygonSet polygons;
    SplitPolygons(points, polygons);
    border = polygons;
    // With no polygons there are no bounds to take, so the hit rectangle stays as it was.
    if (!polygons.empty()) hitRect = GetPolygonsBounds(polygons);
}

void TGInterface::Reset() {
    for (TButton* button : buttons)
        button->RestartAnimation();
    for (TItem* item : items)
        item->RestartAnimation();
    AttachAnimations();
    // This call sets the stored opacity at once and the next one fades on from there. In the
    // reverse order the jump would cancel the fade.
    StartFade(data.GetInt(XmlId::InterfaceVisibility), 0);
    StartFade(data.GetInt(XmlId::InterfaceDestVisibility), data.GetInt(XmlId::InterfaceTimeToDestVisibility));
    SetActiveCommand(data.GetLink(XmlId::InterfaceActiveCommand), false);
}

// Starts just what is shown and has no animation; unlike Reset it leaves the fade and the active
// command alone.
void TGInterface::RestartAnimations() {
    TEntityRegistry& registry = GetEntityRegistry();
    for (TButton* button : buttons)
        if (registry.Has<EActive>(button->GetEntity()) && !button->GetMainAnimation())
            button->RestartAnimation();
    for (TItem* item : items)
        if (registry.Has<EActive>(item->GetEntity()) && !item->GetAnimation()) item->RestartAnimation();
}

void TGInterface::ShowActionAreaTexts() {
    for (TButton* area : actionAreas)
        area->ShowText();
}

void TGInterface::AttachAnimations() {
    for (TButton* button : buttons)
        AttachEntityToAnimations(button->GetEntity());
}

void TGInterface::PlaceItems() {
    TEntityRegistry& registry = GetEntityRegistry();
    size_t i = size_t(std::max(data.GetInt(XmlId::InterfaceItemsScrollPosition), 0));
    for (TButton* placeholder : placeholders) {
        const uint32_t own = placeholder->GetEntity();
        if (!registry.Has<EActive>(own)) continue;
        // Advances even when nothing can be placed, so a placeholder without an interaction area
        // leaves its own item unplaced and does not shift the rest.
        const size_t index = i++;
        if (index >= items.size() || !registry.Has<EInteractionArea>(own)) continue;
        const TRect& area = registry.Get<EInteractionArea>(own).bounds;
        // The middle of the area: x 10 and width 40 give 30.
        items[index]->SetPosition(wxPoint(area.x + area.width / 2, area.y + area.height / 2));
        // Half a step puts the item above its placeholder but below the next button up: 4 gives
        // 4.5, still under 5.
        registry.Get<EParent>(items[index]->GetEntity()).zOrder = registry.Get<EParent>(own).zOrder + 0.5f;
    }
}

// Brings the buttons in line with the link list: those no longer listed are deleted, new links get
// a button, and then the order and the index are renewed.
void TGInterface::SyncButtons() {
    std::vector<TQelObjRef> links;
    data.GetLinks(XmlId::InterfaceButtons, 0, links);
    const auto listed = [&](const TQelObjRef& object) {
        return std::find(links.begin(), links.end(), object) != links.end();
    };
    bool changed = false;
    // Walks a copy, because the loop erases from buttons itself.
    for (TButton* button : std::vector<TButton*>(buttons)) {
        if (listed(button->GetDataObject())) continue;
        // The raw pointers in the lists, the scroll buttons and the active command are dropped
        // before the delete. The positions in buttonIndex are stale until the rebuild at the end,
        // so until then it serves just to test for keys.
        for (std::vector<TButton*>* list : {&actionAreas, &commands, &placeholders, &buttons})
            list->erase(std::remove(list->begin(), list->end(), button), list->end());
        if (scrollUp == button) scrollUp = nullptr;
        if (scrollDown == button) scrollDown = nullptr;
        if (activeCommand == button) activeCommand = nullptr;
        delete button;
        changed = true;
    }
    TEntityRegistry& registry = GetEntityRegistry();
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        if (link->IsEmpty() || buttonIndex.count(link->Get()) != 0) continue;
        if (link->GetInt(XmlId::ButtonType) != kActionArea)
            QEL_LOG(LOG_ERROR, u"only action areas can be created/duplicated");
        registry.SetCreationParent(int32_t(entity));
        auto* button = new TButton(*link, this);
        registry.SetCreationParent(-1);
        actionAreas.push_back(button);
        buttons.push_back(button);
        changed = true;
    }
    const auto byOrder = [](const TButton* a, const TButton* b) {
        return a->GetDataObject().GetOrder() < b->GetDataObject().GetOrder();
    };
    // Both lists follow the order of the data objects; the sort is stable, so equal orders keep
    // their sequence.
    std::stable_sort(buttons.begin(), buttons.end(), byOrder);
    std::stable_sort(actionAreas.begin(), actionAreas.end(), byOrder);
    if (!changed) return;
    // Additions, removals and sorting shift the places, so no old entry is kept.
    buttonIndex.clear();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttonIndex[buttons[i]->GetDataObject().Get()] = i;
}

// Listening starts after the base constructor is done, so the command that Init stores does not
// come back to this object through OnFieldChanged.
THInterface::THInterface(const TQelObjRef& dataObject) : TGInterface(dataObject) {
    data.AddListener(this, false);
}

// Stops listening before the base destructor deletes the buttons, so no field change reaches a
// half-destroyed interface.
THInterface::~THInterface() {
    data.RemoveListener(this);
}

void THInterface::OnFieldChanged(int32_t fieldId, TQuelvarineObject*) {
    switch (fieldId) {
    case XmlId::InterfaceButtons:
        SyncButtons();
        break;
    case XmlId::InterfaceOffset:
    case XmlId::InterfaceDisplacement:
    case XmlId::InterfaceSize:
        if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshCommandState(nullptr);
        break;
    case XmlId::InterfaceBorder: {
        TPointList points;
        data.GetPointList(XmlId::InterfaceBorder, points);
        SetBorder(points);
        break;
    }
    case XmlId::InterfaceVisibility:
        // The time of 0 applies the new opacity at once.
        StartFade(data.GetInt(XmlId::InterfaceVisibility), 0);
        break;
    case XmlId::InterfaceDestVisibility:
        StartFade(data.GetInt(XmlId::InterfaceDestVisibility),
                  data.GetInt(XmlId::InterfaceTimeToDestVisibility));
        break;
    case XmlId::InterfaceVisible:
        // The shown state is updated first, so the host is told when the interface already has its
        // new state.
        UpdateVisibility();
        if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshCommandState(this);
        break;
    case XmlId::InterfaceActiveCommand:
        // A change of the field is a real choice, so it is stored for the character and the game
        // too.
        SetActiveCommand(data.GetLink(XmlId::InterfaceActiveCommand), true);
        break;
    case XmlId::InterfaceItemsScrollPosition:
        // The position may have been set to a value outside the list, so it is clamped and written
        // back before use. The write asks for quiet, and UpdateItemsScroll is called by hand after
        // it.
        data.SetInt(
            XmlId::InterfaceItemsScrollPosition,
            ClampScrollPosition(data.GetInt(XmlId::InterfaceItemsScrollPosition), int32_t(GetItems().size())),
            kInterfaceQuiet);
        UpdateItemsScroll();
        break;
    default:
        break;
    }
}
