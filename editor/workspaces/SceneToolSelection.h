// SceneToolSelection: which canvas tools the scenes workspace puts over its pinned objects tool
// when the user clicks a tool button, picks a node of the way-systems tree or a curve, or
// selects another scene or brings the objects list to the front; and which of the five tool
// toggles stay checked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "data/model/TQelObjRef.h"

class IWaypointsPanel;
class TToolBox;
class TTool;

class SceneToolSelection {
public:
    // The tool toggles of the view toolbar, in button order; the union button is 5.
    enum Button { kObjectPolygons = 0, kGraphics = 1, kSavegameAreas = 2, kSnoopAnimations = 3, kPlacement = 4 };
    // Node kinds of the way-systems tree, told by their icon index.
    enum NodeKind { kWaySystemsFolder = 0, kWaySystem = 1, kWayBorders = 2, kWayPoints = 3, kActionAreasFolder = 4,
                    kActionArea = 5 };

    // The objects tool is pinned and stays in the box.
    SceneToolSelection(TToolBox& box, TTool& objectsTool);

    // The toolbar has already toggled the button; checked is its new state.
    void ButtonClicked(int32_t button, bool checked);
    // No item: kind -1. The object of a node (its way system for the borders and points nodes).
    void TreeSelectionChanged(int32_t kind, const TQelObjRef& item);
    void CurveSelected(const TQelObjRef& curve);
    // Runs after the scenes list selected a scene.
    void SceneSelected();
    // The objects list came to the front: a tool picked in the way-systems tree gives way to the
    // objects in hand; a tool the toolbar chose stays.
    void ObjectsShown();

    bool IsChecked(int32_t button) const { return checked[size_t(button)]; }
    bool IsGraphicsSectionShown() const { return graphicsSection; }

    // The scene selected in the scenes list, empty when none.
    std::function<TQelObjRef()> selectedScene;
    // After any change of the checked toggles or the graphics section.
    std::function<void()> toolbarChanged;
    std::function<void(const std::string&)> showWindow;
    IWaypointsPanel* waypointsPanel = nullptr;

private:
    void ResetObjectsTool();
    void UncheckAllBut(int32_t keep);
    void RemoveChosenTools();
    // Way-border and waypoints tools on the scene's first way system, both inactive.
    void AddWaySystemTools(const TQelObjRef& scene);
    TQelObjRef FirstWaySystem(const TQelObjRef& scene) const;
    void Changed();

    TToolBox& box;
    TTool& objectsTool;
    std::array<bool, 5> checked{};
    bool graphicsSection = false;
};
