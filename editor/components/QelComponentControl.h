// QelComponentControl: the component page of one owner: a toolbar with the add button above
// the owner's component panels. Add opens the "Add Component" chooser (for a whole scene it
// first asks which scene object gets the component) and creates the chosen component through
// an undoable createObject command. The creators give the owner's link field, the behaviour
// base class its behaviours derive from and, for owners drawn on a scene canvas, that canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/objects/QelEditor.h"

class ClassDef;
class ComponentSelectOverlay;
class QelComponentList;
class TToolBox;
class Toolbar;

class QelComponentControl : public QelEditor {
public:
    using SelectionCallback = std::function<void(const TQelObjRef& object)>;

    // The tool box may be null.
    QelComponentControl(int32_t fieldId, const std::string& contextClassName, TToolBox* toolBox,
                        SelectionCallback selectionCallback, bool scrolled);

    // Scene mode while no owner is bound: the components of every object of the scene.
    void SetScene(const TQelObjRef& scene);
    void AddComponent();
    // The chooser for the owner, shown on the root; null without a root.
    ComponentSelectOverlay* ShowChooser(const TQelObjRef& owner);
    // Each returns the new component, empty when the command failed.
    TQelObjRef CreateInternalComponent(const TQelObjRef& owner, int32_t kind);
    TQelObjRef CreateLinkedComponent(const TQelObjRef& owner, const TQelObjRef& object);
    TQelObjRef CreateBehaviourComponent(const TQelObjRef& owner, const ClassDef& cls);

    Toolbar* GetToolbar() const { return toolbar; }
    QelComponentList* GetList() const { return list; }
    int32_t GetAddButton() const { return addButton; }

private:
    TQelObjRef CreateComponent(const TQelObjRef& owner);

    TToolBox* toolBox;
    int32_t addButton;
    Toolbar* toolbar;
    QelComponentList* list;
    std::string contextClassName;
    int32_t fieldId;
};
