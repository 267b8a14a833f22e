/*
 * Builds the page of tab 0: the names of the current scene and character above a column of check
 * boxes for debug drawing. The boxes come from a table of getter and setter pairs, read once when
 * the page is built and written whenever a box changes. The page hook refreshes only the two
 * labels, so a switch changed elsewhere shows in its box when the page is next opened.
 */
#include "data/game/GameXmlIds.h"
#include "devtools/DebugDrawSwitches.h"
#include "devtools/InspectorPages.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "runtime/control/TGameControl.h"
#include "runtime/physics/b2DrawQel.h"

namespace {

// One row of the table. The functions take the inspector as an argument instead of capturing it,
// since only lambdas without captures convert to plain function pointers.
struct DebugDrawingSwitch {
    const char* text;
    bool (*get)(TDebugInspector&);
    void (*set)(TDebugInspector&, bool);
};

// The boxes appear in this order. A new switch needs only a new row here, as the page loops over
// the table.
constexpr DebugDrawingSwitch kDebugDrawingSwitches[] = {
    {"display waysystem", [](TDebugInspector&) { return GetDebugDrawSwitches().waySystem; },
     [](TDebugInspector&, bool on) { GetDebugDrawSwitches().waySystem = on; }},
    {"display waypoints", [](TDebugInspector&) { return GetDebugDrawSwitches().wayPoints; },
     [](TDebugInspector&, bool on) { GetDebugDrawSwitches().wayPoints = on; }},
    {"display interaction area", [](TDebugInspector&) { return GetDebugDrawSwitches().interactionAreas; },
     [](TDebugInspector&, bool on) { GetDebugDrawSwitches().interactionAreas = on; }},
    {"display action area", [](TDebugInspector&) { return GetDebugDrawSwitches().actionAreas; },
     [](TDebugInspector&, bool on) { GetDebugDrawSwitches().actionAreas = on; }},
    {"always show stats", [](TDebugInspector& inspector) { return inspector.alwaysShowStatistics; },
     [](TDebugInspector& inspector, bool on) { inspector.alwaysShowStatistics = on; }},
    {"show box2d debug", [](TDebugInspector&) { return IsPhysicsDebugDrawOn(); },
     [](TDebugInspector&, bool on) { SetPhysicsDebugDraw(on); }},
    {"show aabbs", [](TDebugInspector&) { return IsPhysicsDebugAabbsOn(); },
     [](TDebugInspector&, bool on) { SetPhysicsDebugAabbs(on); }},
};

// Returns a string of its own, so the labels do not depend on the object's name buffer.
std::string NameOf(const TQelObjRef& object) {
    return object.GetName().CStr();
}

} // namespace

void ShowOverviewPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 0, 1);
    TDebugInspector& inspector = *context.inspector;
    TGameControl& control = inspector.GetControl();
    auto* scene = new Label(NameOf(control.GetCurrentScene()));
    auto* character = new Label(NameOf(control.GetCurrentCharacter()));
    page.sizer->Add(scene);
    page.sizer->Add(character);
    for (const DebugDrawingSwitch& entry : kDebugDrawingSwitches) {
        auto* box = new CheckBox(entry.text);
        box->SetChecked(entry.get(inspector));
        // The setter is copied into the callback, while the inspector is held by reference and
        // must outlive the box.
        box->changeCallbacks.push_back([&inspector, set = entry.set](bool on) { set(inspector, on); });
        page.sizer->Add(box);
    }
    // The hook holds plain pointers to the labels, so it must not run once this page's widgets are
    // gone; BeginInspectorPage deactivates it before the next page is built.
    EndInspectorPage(context, page, [&control, scene, character] {
        scene->SetText(NameOf(control.GetCurrentScene()));
        character->SetText(NameOf(control.GetCurrentCharacter()));
    });
}
