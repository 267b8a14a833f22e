/*
 * Keeps a column of panels for the components of the bound owner or, without an owner, of the
 * objects in a scene. A new value, a new scene and the additions, removals or moves reported by
 * links lead to Rebuild, which discards the panels and makes them anew, so a closed panel comes
 * back open. Events arrive through the inherited link and, in scene mode, through sceneLink, which
 * watches the components table.
 */
#include "editor/components/QelComponentList.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"

QelComponentList::QelComponentList(int32_t linkFieldId, QelComponentControl* page, TToolBox* canvas,
                                   SelectCallback selectCallback, const std::string& contextClassName)
    : QelPanelCtrlBase("treeview"), sizer(new AlignSizer), canvas(canvas), selectCallback(std::move(selectCallback)),
      linkFieldId(linkFieldId), sceneLink(new TQelLink), page(page), contextClassName(contextClassName) {
    CssSkinnedObject::component = this;
    sizer->vertical = 1;
    SetSizer(sizer);
    for (int32_t kind : {ON_DELETE, ON_ADD, ON_REMOVE, ON_MOVED}) {
        // Both links report the same four kinds of change to this list, so HandleEvent needn't
        // tell them apart.
        link->receivers[kind] = this;
        sceneLink->receivers[kind] = this;
    }
}

QelComponentList::~QelComponentList() {
    TQelLink::Delete(sceneLink);
}

bool QelComponentList::ReadValue() {
    Rebuild(TQelObjRef());
    return true;
}

void QelComponentList::SetScene(const TQelObjRef& newScene) {
    scene = newScene;
    Rebuild(TQelObjRef());
}

// A component passed as leftOut gets no panel even if the links still contain it, as they may
// while its removal is being reported. An empty handle leaves nothing out.
void QelComponentList::Rebuild(const TQelObjRef& leftOut) {
    // Cleared first, since both may point to a panel that is about to go.
    hoveredChild = focusedChild = nullptr;
    sizer->Clear();
    sizer->items.clear();
    for (QelComponent* panel : panels) {
        RemoveChild(panel);
        panel->SetParent(nullptr);
        // Deletion is put off because the rebuild can start inside a panel's own code: its delete
        // button runs a command whose link event leads here.
        ScheduleDelete(panel);
    }
    panels.clear();
    const auto add = [&](const TQelObjRef& owner, int32_t sceneMode) {
        std::vector<TQelObjRef> components;
        owner.GetLinksSorted(linkFieldId, components);
        for (const TQelObjRef& component : components) {
            if (component.IsEmpty() || (leftOut.IsSet() && component == leftOut)) continue;
            auto* panel = new QelComponent(contextClassName, component, canvas, sceneMode, selectCallback);
            panels.push_back(panel);
            sizer->Add(panel);
        }
    };
    const TQelObjRef owner = GetObject();
    // A bound owner takes precedence over a scene, and the table watch is switched off because the
    // owner's own link is enough.
    if (owner.IsSet()) {
        add(owner, 0);
        sceneLink->SetActive(false);
        sceneLink->Clear();
    } else if (scene.IsSet()) {
        std::vector<TQelObjRef> objects;
        scene.GetLinksSorted(XmlId::SceneObjects, objects);
        for (const TQelObjRef& object : objects)
            if (object.IsSet()) add(object, 1);
        // The watch covers the whole table, since the components shown belong to many objects.
        sceneLink->SetTable(TableId::Components, nullptr);
        sceneLink->SetActive(true);
    }
    Fit();
    // Laid out from the top below the root (a layer such as the scene page, or the workspace):
    // a page that only laid itself out kept its list at the size it had, and the panels, sharing
    // that height, were drawn over the rows of the first.
    Container* top = page ? static_cast<Container*>(page) : this;
    while (top->GetParent() && top->GetParent()->GetParent()) top = top->GetParent();
    top->Layout();
}

bool QelComponentList::HandleEvent(Event* event) {
    // For a deletion or removal the component is the event's other object or, if that is unset,
    // its main one. Additions and moves are recognised as a range from ON_ADD to ON_MOVED_DOWN, so
    // the order of those constants matters.
    if (event->type == kEventQelLink) {
        const auto* change = static_cast<const QelLinkEvent*>(event);
        if (change->kind == ON_DELETE || change->kind == ON_REMOVE)
            Rebuild(change->other.IsSet() ? change->other : change->object);
        else if (change->kind >= ON_ADD && change->kind <= ON_MOVED_DOWN)
            Rebuild(TQelObjRef());
        // Link events of other kinds are consumed too, without a rebuild.
        return true;
    }
    return Container::HandleEvent(event);
}

void QelComponentList::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), false, false, false);
    Container::Draw();
}
