/*
 * Builds the component page and turns a choice in the chooser into a new component. AddComponent
 * settles the owner, ShowChooser binds that owner into the callbacks, and each callback calls the
 * creator for its sort of choice. The creators first run the createObject command through
 * CreateComponent; SetComponentFields then fills in type, settings and links directly and marks
 * the component as fresh.
 */
#include "editor/components/QelComponentControl.h"

#include <set>
#include <vector>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/components/BehaviourClasses.h"
#include "editor/components/CanvasComponentPreviews.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/components/ComponentSelectOverlay.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentList.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObj.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/ScrollPane.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"

QelComponentControl::QelComponentControl(int32_t fieldId, const std::string& contextClassName, TToolBox* toolBox,
                                         SelectionCallback selectionCallback, bool scrolled)
    : toolBox(toolBox), toolbar(new Toolbar(0, "toolbar")), contextClassName(contextClassName), fieldId(fieldId) {
    RegisterComponentKinds();
    // Previews are drawn on a scene canvas, so a page without a tool box doesn't install them.
    if (toolBox) InstallCanvasComponentPreviews();
    list = new QelComponentList(fieldId, this, toolBox, std::move(selectionCallback), contextClassName);
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    toolbar->SetPreferredSize(kUnsetSize, 30);
    column->Add(toolbar, 0);
    addButton = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "", GetLanguageText("AddObject"), 1,
                                   false);
    toolbar->GetButtonCallbacks(addButton).push_back([this] { AddComponent(); });
    toolbar->EnableButton(addButton, true);
    if (scrolled) {
        auto* pane = new ScrollPane;
        pane->SetContent(list);
        column->Add(pane, 1);
    } else {
        column->Add(list, 1);
    }
    // The list shares the page's link field, and its ReadValue builds the panels from the object
    // bound to it.
    BindControl(list, fieldId);
}

void QelComponentControl::SetScene(const TQelObjRef& scene) {
    list->SetScene(scene);
}

void QelComponentControl::AddComponent() {
    const TQelObjRef owner = GetObject();
    TQuelvarineGame* game = GetEditorGame();
    BaseContainer* root = GetRoot();
    // Only a page that has a scene but no owner needs to ask for one; otherwise the chooser opens
    // at once for the bound object.
    if (owner.IsEmpty() && list->GetScene().IsSet() && game && root) {
        auto* dialog = new DlgChooseQelObj;
        const TQelObjFilter objects(game, "\\eScenes\\VSceneObjects\\eObjects");
        dialog->SetFilter(&objects, 1, list->GetScene(), TQelObjRef());
        dialog->ShowModal(root, [this, dialog](int32_t result) {
            // Any other result means that nothing was accepted, and no chooser follows.
            if (result != 1) return;
            const std::vector<TQelObjRef> chosen = dialog->GetList()->GetSelectedObjects();
            ShowChooser(chosen.empty() ? TQelObjRef() : chosen.front());
        });
        return;
    }
    ShowChooser(owner);
}

ComponentSelectOverlay* QelComponentControl::ShowChooser(const TQelObjRef& owner) {
    std::vector<TQelObjRef> components;
    owner.GetLinksSorted(fieldId, components);
    // A set, because the chooser only asks whether a kind is present; several behaviours on one
    // owner leave a single entry.
    std::set<int32_t> present;
    for (const TQelObjRef& component : components)
        if (component.IsSet()) present.insert(component.GetInt(XmlId::ComponentType));
    // A missing tool box stands for an owner without a canvas, which limits the chooser to
    // behaviours.
    auto* chooser = new ComponentSelectOverlay(present, fieldId, toolBox == nullptr, contextClassName);
    // The owner is captured by value: the callbacks run after this method has returned, and the
    // page may be bound to another object by then.
    chooser->internalKindCallbacks.push_back([this, owner](int32_t kind) { CreateInternalComponent(owner, kind); });
    chooser->linkedObjectCallbacks.push_back(
        [this, owner](const TQelObjRef& object) { CreateLinkedComponent(owner, object); });
    chooser->behaviourCallbacks.push_back([this, owner](ClassDef* cls) {
        if (cls) CreateBehaviourComponent(owner, *cls);
    });
    if (BaseContainer* root = GetRoot()) chooser->ShowOn(root);
    return chooser;
}

TQelObjRef QelComponentControl::CreateComponent(const TQelObjRef& owner) {
    // An empty owner ends here without a command. The creators pass the empty handle on to
    // SetComponentFields, which ignores it.
    if (owner.IsEmpty()) return TQelObjRef();
    wxString field;
    FieldNameById(field, fieldId);
    TScriptValue* result = nullptr;
    // The field's name gets a V in front, the form in which commands name a field. Success also
    // needs a result, since the new object's handle is read from it.
    if (!ExecuteCommandString(wxString::Format(u"createObject(eComponents,'%s',V%s)", GetObjectIdText(owner), field),
                              &result, 0, wxString()) ||
        !result)
        return TQelObjRef();
    return result->GetObject();
}

namespace {

// Fills a component just created, writing the fields directly instead of through setValue
// commands. Empty data or links leave those fields untouched. The type is written first, and each
// of the two plain fields is announced right after its own write.
void SetComponentFields(const TQelObjRef& component, int32_t kind, const wxString& data,
                        const std::vector<TQelObjRef>& links) {
    if (component.IsEmpty()) return;
    component.SetInt(XmlId::ComponentType, kind, kNotifyChange);
    QelObjectChanged(component, XmlId::ComponentType, nullptr);
    if (!data.empty()) {
        component.SetString(XmlId::ComponentData, data, kNotifyChange);
        QelObjectChanged(component, XmlId::ComponentData, nullptr);
    }
    if (!links.empty()) component.SetLinks(XmlId::ComponentLinks, links, true);
    // Marked last, when the type, settings and links are in place; the first sheet that takes the
    // mark adds the defaults.
    MarkFreshComponent(component);
}

} // namespace

TQelObjRef QelComponentControl::CreateInternalComponent(const TQelObjRef& owner, int32_t kind) {
    const TQelObjRef component = CreateComponent(owner);
    // Nothing but the type is set; the empty settings text later reads as an empty object.
    SetComponentFields(component, kind, wxString(), {});
    return component;
}

TQelObjRef QelComponentControl::CreateLinkedComponent(const TQelObjRef& owner, const TQelObjRef& object) {
    const TQelObjRef component = CreateComponent(owner);
    // The 0 in the settings is a position in the link list, which here holds just the chosen
    // object. {'pt':0} therefore names the particle container, and {'sh':0} the shader.
    if (object.IsSet() && object.GetId().table == TableId::ParticleContainers)
        SetComponentFields(component, kKindParticles, u"{'pt':0}", {object});
    else if (object.IsSet() && object.GetId().table == TableId::Shaders)
        SetComponentFields(component, kKindShader, u"{'sh':0}", {object});
    return component;
}

TQelObjRef QelComponentControl::CreateBehaviourComponent(const TQelObjRef& owner, const ClassDef& cls) {
    const TQelObjRef component = CreateComponent(owner);
    // For a behaviour "sh" holds the class name as a string, not a link position as for a shader;
    // QelComponent looks the class up by it.
    SetComponentFields(component, kKindBehaviour, wxString::Format(u"{'sh':'%s'}", Utf8ToWxString(ClassName(cls))), {});
    return component;
}
