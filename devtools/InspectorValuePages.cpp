// The Values and Conditions pages: the whole table or the current scene's own, following the
// scene while the page is open and keeping the search filter; a spinner sets a value, two
// radio buttons set a condition.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/InspectorPages.h"
#include "devtools/SearchableQelObjProvider.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"
#include "runtime/control/TGameControl.h"

namespace {

constexpr int32_t kValueNotify = 1;

// Shared by both pages and kept across page changes.
bool currentSceneOnly = true;
// Id of the scene whose rows are listed in scene-only mode. With the switch on, -1 makes the next
// hook run refill the list; with it off, -1 means the whole table is already loaded.
int32_t listedScene = -1;

struct TableList {
    int32_t table;
    int32_t sceneField;
};

// Reads afresh on each call, so a refill picks up objects added or removed since the last one.
// Scene-only mode needs just the scene's link field; otherwise the game's table is read.
std::vector<TQelObjRef> SourceObjects(TGameControl& control, const TableList& kind) {
    std::vector<TQelObjRef> objects;
    if (currentSceneOnly) return SortedLinks(control.GetCurrentScene(), kind.sceneField);
    control.GetGame().GetObjects(kind.table, objects, false);
    return objects;
}

// The common part: search box, switch and list; the hook follows the scene and the switch.
struct ScopedList {
    SearchableQelObjProvider* provider = nullptr;
    std::function<void()> hook;
};

ScopedList BuildScopedList(AlignSizer& column, TGameControl& control, const TableList& kind) {
    listedScene = -1;
    TextBox* search = AddSearchBox(column);
    auto* scope = new CheckBox("current scene only");
    column.Add(scope);
    auto* provider = new SearchableQelObjProvider;
    AddList(column, provider);
    std::vector<TQelObjRef> all;
    control.GetGame().GetObjects(kind.table, all, false);
    // The first fill is the whole table, unfiltered, even with the switch on. As listedScene is -1
    // by now, the first hook run in scene-only mode replaces it with the scene's rows.
    provider->SetObjects(all, nullptr);
    // Set before the callback below is attached, so that restoring the kept switch can't count as
    // a change.
    scope->SetChecked(currentSceneOnly);
    scope->changeCallbacks.push_back([](bool on) {
        currentSceneOnly = on;
        // Switching off leaves listedScene alone, and that tells the hook to reload. With scene 12
        // listed, off keeps 12, so the hook loads the whole table once and stores -1; on again
        // finds -1 and loads the scene's rows.
        if (on) listedScene = -1;
    });
    search->textChangedCallbacks.push_back(
        [&control, provider, search, kind] { provider->SetObjects(SourceObjects(control, kind), search); });
    ScopedList built;
    built.provider = provider;
    // Holds control by reference and the widgets by pointer, so it may run only while the page
    // exists. Each refill passes the search box on, which keeps the typed filter across scene
    // changes.
    built.hook = [&control, provider, search, kind] {
        if (currentSceneOnly) {
            const int32_t scene = control.GetCurrentScene().GetId().id;
            // Without this return the list would be rebuilt on each run, even though the scene is
            // the same.
            if (scene == listedScene) return;
            listedScene = scene;
            provider->SetObjects(SourceObjects(control, kind), search);
        } else if (listedScene != -1) {
            provider->SetObjects(SourceObjects(control, kind), search);
            listedScene = -1;
        }
    };
    return built;
}

} // namespace

void ShowValuesPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 6, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ScopedList values = BuildScopedList(*column, control, {TableId::Values, XmlId::SceneValues});
    AlignSizer* side = AddSizer(*page.sizer, 1);
    auto* spinner = new Spinner(-9999999, 9999999, 0);
    side->Add(spinner);
    SearchableQelObjProvider* provider = values.provider;
    provider->selectionCallbacks.push_back(
        [spinner](TQelObjRef value) { spinner->SetValue(value.GetInt(XmlId::ValueInt)); });
    spinner->valueCallbacks.push_back([provider](int32_t number) {
        // The selection is read when the number changes, not when the callback is made, so the
        // number goes to the row selected at that moment. With no row selected, nothing is
        // written.
        const TQelObjRef value = provider->GetSelectedObject();
        if (value.IsSet()) value.SetInt(XmlId::ValueInt, number, kValueNotify);
    });
    EndInspectorPage(context, page, values.hook);
}

void ShowConditionsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 7, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ScopedList conditions = BuildScopedList(*column, control, {TableId::Conditions, XmlId::SceneConditions});
    AlignSizer* side = AddSizer(*page.sizer, 1);
    auto* yes = new RadioButton("true");
    auto* no = new RadioButton("false");
    side->Add(yes);
    side->Add(no);
    SearchableQelObjProvider* provider = conditions.provider;
    provider->selectionCallbacks.push_back([yes, no](TQelObjRef condition) {
        // An empty selection leaves both buttons as they were.
        if (!condition.IsSet()) return;
        const bool set = condition.GetBool(XmlId::ConditionValue);
        yes->SetSelected(set);
        no->SetSelected(!set);
    });
    // Every kind of condition is written, variable or not.
    const auto store = [provider](bool value) {
        const TQelObjRef condition = provider->GetSelectedObject();
        if (condition.IsSet()) condition.SetBool(XmlId::ConditionValue, value, kValueNotify);
        // Runs the selection callbacks again, so both buttons are set from the stored value: after
        // a click on "false", yes is cleared and no is set.
        InvokeCallbacksWithObject(provider->selectionCallbacks, condition);
    };
    // The callback's own argument is ignored; which button was clicked decides the value.
    yes->callbacks.push_back([store](bool) { store(true); });
    no->callbacks.push_back([store](bool) { store(false); });
    EndInspectorPage(context, page, conditions.hook);
}
