// The settings sheet of a component panel: one row per setting of the kind, each control
// bound to one member of the settings document or one entry of the link list. Missing and
// ill-typed members are repaired with the setting's default and written back once.
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TToolBox.h"
#include "editor/components/ArrayEditor.h"
#include "editor/components/BehaviourClasses.h"
#include "editor/components/ComponentSettings.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentList.h"
#include "editor/components/ShapeDragWrites.h"
#include "editor/components/TCBoxTool.h"
#include "editor/components/TCPolygonTool.h"
#include "editor/components/TCPosTool.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPathsCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/PageLabels.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/ClassDef.h"

namespace {

// The last argument of each grid cell and sub-sizer placed by the sheet. Labels, controls and
// spacers share it, so a change here moves them all alike.
constexpr int32_t kCell = 2;

using QelComponentSheetValue = rapidjson::Value;

// Gives a spinner with three decimals its whole-number value: 1.5 becomes 1500. Rounding matters
// because a product such as 1.001 * 1000 may land just below the whole number, and a plain cast
// would then lose a thousandth. Anything that is no number gives 0, so a refresh may pass a null
// member.
int32_t Thousandths(const QelComponentSheetValue& value) {
    return value.IsNumber() ? int32_t(std::lround(value.GetDouble() * 1000)) : 0;
}

// The range counts in the spinner's smallest steps, not in shown units. With three decimals a
// maximum of 10000000 therefore allows 10000.000, and the callbacks of such spinners divide by
// 1000 before they store.
Spinner* MakeSpinner(int32_t minimum, int32_t maximum, int32_t decimals) {
    auto* spinner = new Spinner(minimum, maximum, 0);
    spinner->SetDecimals(decimals);
    return spinner;
}

// The filter a link setting's chooser lists from the game object; empty for rule lists.
const char* LinkFilterPath(int32_t type) {
    // A type belongs either here or in LinkRulePath, and AddLinkRow asks both. The offsets 7, 9,
    // 10 and 20 and the audio bus are absent here because their targets lie under several paths or
    // carry a condition. A type found in neither gets a link control without filter or rules.
    switch (type) {
    case kSettingParticles: return "\\eGame\\VGameParticleContainerLinks\\eParticleContainers";
    case kSettingShader: return "\\eGame\\VGameShaderLinks\\eShaders";
    case kSettingTableLinkFirst + 0: return "\\eGame\\VGameCharacterLinks\\eCharacters";
    case kSettingTableLinkFirst + 1: return "\\eGame\\VGameInterfaceLinks\\eInterfaces";
    case kSettingTableLinkFirst + 2: return "\\eGame\\VGameInterfaceLinks\\eInterfaces\\VInterfaceButtons\\eButtons";
    case kSettingTableLinkFirst + 3: return "\\eGame\\VGameFontLinks\\eFonts";
    case kSettingTableLinkFirst + 4: return "\\eGame\\VGameSceneLinks\\eScenes";
    case kSettingTableLinkFirst + 6: return "\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects";
    case kSettingTableLinkFirst + 15: return "\\eCursors";
    case kSettingTableLinkFirst + 23: return "\\eGame\\VGameParticleContainerLinks\\eParticleContainers";
    case kSettingTableLinkFirst + 29: return "\\eScenes\\VSceneWaySystems\\eWaySystems";
    case kSettingTableLinkFirst + 36: return "\\eGame\\VGameShaderLinks\\eShaders";
    default: return "";
    }
}

// The valid-link targets of a link setting, ';'-separated; empty for plain filters.
const char* LinkRulePath(int32_t type) {
    // Neighbouring literals join into one string, so the ';' that ends each piece is what
    // separates the paths. A piece added without it would fuse with the next one into a single
    // path.
    switch (type) {
    case kSettingAudioBus: return "\\eAudioBusses(VAudioBusType=1)";
    case kSettingTableLinkFirst + 7:
        return "\\eScenes\\VSceneObjects\\eObjects\\VObjectActions\\eActions;\\eScenes\\VSceneActions\\eActions;"
               "\\eCharacters\\VCharacterActions\\eActions;\\eInterfaces\\VInterfaceButtons\\eButtons\\VButtonActions\\eActions;"
               "\\eObjects(VObjectIsItem=true)\\VObjectActions\\eActions";
    case kSettingTableLinkFirst + 9:
        return "\\eScenes\\VSceneObjects\\eObjects\\VObjectAnimations\\eAnimations;"
               "\\eCharacters\\VCharacterOutfits\\eOutfits\\VOutfitCharacterAnimations\\eAnimations;"
               "\\eInterfaces\\VInterfaceButtons\\eButtons\\VButtonAnimations\\eAnimations";
    case kSettingTableLinkFirst + 10:
        return "\\eScenes\\VSceneObjects\\eObjects\\VObjectConditions\\eConditions;\\eScenes\\VSceneConditions\\eConditions;"
               "\\eCharacters\\VCharacterConditions\\eConditions;\\eObjects(VObjectIsItem=true)\\VObjectConditions\\eConditions;"
               "\\eInterfaces\\VInterfaceConditions\\eConditions";
    case kSettingTableLinkFirst + 20:
        return "\\eScenes\\VSceneObjects\\eObjects\\VObjectValues\\eValues;\\eScenes\\VSceneValues\\eValues;"
               "\\eCharacters\\VCharacterValues\\eValues;\\eObjects(VObjectIsItem=true)\\VObjectValues\\eValues;"
               "\\eInterfaces\\VInterfaceValues\\eValues;\\eAudioBusses\\VAudioBusValues\\eValues";
    default: return "";
    }
}

// Makes one rule that holds all the targets, not one rule per target. The text must not be empty,
// as an empty one would still add one empty filter; AddLinkRow tests for that before it calls.
std::unique_ptr<std::vector<ValidLinkRule>> LinkRules(TQuelvarineGame* game, const std::string& targets) {
    auto rules = std::make_unique<std::vector<ValidLinkRule>>(1);
    size_t start = 0;
    // The last target has no ';' behind it, so its end is clamped to the size and the next start
    // lies beyond it. For "a;b" the cuts are 0 to 1 and 2 to 3, then start is 4 and the loop ends.
    // A trailing ';' would add an empty filter.
    while (start <= targets.size()) {
        const size_t end = std::min(targets.find(';', start), targets.size());
        rules->front().targetFilters.emplace_back(game, targets.substr(start, end - start));
        start = end + 1;
    }
    return rules;
}

} // namespace

// Builds all rows from kind, document and links, which must be loaded before the call. It may run
// again on a panel that already has a sheet. Rows change only the document and links in memory;
// whether that reaches the component is decided once, at the end.
void QelComponent::BuildSheet() {
    if (auto* old = dynamic_cast<GridSizer*>(GetSizer())) old->ClearAndDestroy();
    delete GetSizer();
    // These callbacks hold plain pointers to the controls of the former rows. They have to go
    // together with those controls, or the next refresh would call into destroyed ones.
    refreshCallbacks.clear();
    auto* grid = new GridSizer;
    SetSizer(grid);
    const float scale = GetUiScale();
    headerSpacer = new EmptySpace(1, int32_t(32 * scale));
    grid->AddCell(headerSpacer, 0, 0, kCell);
    // Collected over all rows, so that many repairs lead to a single write and not to one per row.
    bool modified = false;
    // Row 0 is taken by the header spacer. After the loop, row is the first free one;
    // AddShaderUniforms takes it by reference and moves it on, so the closing spacer lands below
    // the uniforms.
    int32_t row = 1;
    for (const ComponentSetting& setting : kind->settings) {
        grid->AddCell(PageValueLabel(setting.label), row, 0, kCell);
        auto member = document.FindMember(setting.key.c_str());
        if (member == document.MemberEnd()) {
            // A missing member is added as null. Null fails the type test in AddRow, so missing
            // and ill-typed members take the same way to their default.
            document.AddMember(QelComponentSheetValue(setting.key.c_str(), document.GetAllocator()),
                               QelComponentSheetValue(), document.GetAllocator());
            modified = true;
        }
        AddRow(setting, row, *grid, modified);
        ++row;
    }
    if (kind->number == kKindShader && !links.empty() && links[0].IsSet()) AddShaderUniforms(row, *grid);
    grid->AddCell(new EmptySpace(1, int32_t(5 * scale)), row, 0, kCell);
    // A component the author has just added takes its defaults at once, in the step that added
    // it; an existing one is only looked at: its repairs go with the author's next change.
    if (TakeFreshComponent(component)) {
        // The data is written only if something was repaired, but the links are stored in either
        // case: a text row may have put another object into its entry without touching the
        // document.
        if (modified) component.SetString(XmlId::ComponentData, ComponentSettingsText(document), kNotifyChange);
        component.SetLinks(XmlId::ComponentLinks, links, true);
        QelObjectChanged(component, XmlId::ComponentData, nullptr);
    }
    OwnTextObjects();
}

// Never fails: an absent key is added as null and then looked up again. The reference holds only
// until a member is added to the document, since that can move the values, so callers fetch it
// anew for each use.
QelComponentSheetValue& QelComponent::Member(const std::string& key) {
    auto found = document.FindMember(key.c_str());
    if (found != document.MemberEnd()) return found->value;
    document.AddMember(QelComponentSheetValue(key.c_str(), document.GetAllocator()), QelComponentSheetValue(),
                       document.GetAllocator());
    return document[key.c_str()];
}

// Runs after the rows are built, because a text row may only then have put its text object into
// links. Just the texts without a parent are stored under the component; a text that already has
// one stays where it is.
void QelComponent::OwnTextObjects() {
    for (const TQelObjRef& link : links)
        if (link.IsSet() && link.GetId().table == TableId::Texts && link.GetParent().IsEmpty())
            component.StoreLink(XmlId::ComponentSubObject, link, true, false);
}

void QelComponent::AddRow(const ComponentSetting& setting, int32_t row, GridSizer& grid, bool& modified) {
    auto& allocator = document.GetAllocator();
    // A copy, because the callbacks run long after this call and must not lean on the caller's
    // setting.
    const std::string key = setting.key;
    // The member is looked up again by every callback: rebuilding the document moves values.
    const auto value = [this, key]() -> QelComponentSheetValue& { return Member(key); };
    // Captures by reference and so may be used only during this call, never inside a stored
    // callback. It changes the document in memory and sets the flag; the write is left to
    // BuildSheet.
    const auto repair = [&](bool ok, QelComponentSheetValue&& replacement) {
        if (ok) return;
        value() = std::move(replacement);
        modified = true;
    };
    switch (setting.type) {
    case kSettingInt: {
        repair(value().IsInt(), QelComponentSheetValue(setting.intDefault));
        Spinner* spinner = NumberRow(-10000000, 10000000, 0);
        spinner->SetValue(value().GetInt());
        spinner->valueCallbacks.push_back([this, value, spinner](int32_t v) {
            value().SetInt(v);
            // While the spinner is being edited the write may join the previous one, so typing 125
            // can be a single undo step. A change made outside an edit starts a step of its own.
            WriteSettingsInStep(!spinner->IsEdited());
        });
        refreshCallbacks.push_back([spinner, value](int32_t) {
            if (value().IsInt()) spinner->SetValue(value().GetInt());
        });
        grid.AddCell(spinner, row, 1, kCell);
        break;
    }
    case kSettingFloat: {
        // IsDouble holds only for a number kept as a double, not for one kept as an integer. The
        // callbacks below therefore store with SetDouble even when the result is whole: a typed 2
        // arrives as 2000 and is stored as 2.0, which passes this test on the next build.
        repair(value().IsDouble(), QelComponentSheetValue(double(setting.floatDefault)));
        Spinner* spinner = NumberRow(-10000000, 10000000, 3);
        spinner->SetValue(Thousandths(value()));
        // The first "scx" row is the uniform scale: it sets both axes.
        const bool both = key == "scx" && &setting == &*std::find_if(kind->settings.begin(), kind->settings.end(),
                                                                       [](const ComponentSetting& s) {
                                                                           return s.type == kSettingFloat && s.key == "scx";
                                                                       });
        // The flag is settled once, by the address of the setting, so a second "scx" row of the
        // same kind changes only its own member.
        spinner->valueCallbacks.push_back([this, value, both, spinner](int32_t v) {
            value().SetDouble(double(v) / 1000);
            if (both) {
                // The kind need not have a "scy" setting, so the member may be absent and is
                // added. Adding can move the document's values, which is harmless here because
                // value() was used up before and is looked up anew next time.
                auto scy = document.FindMember("scy");
                if (scy == document.MemberEnd())
                    document.AddMember("scy", QelComponentSheetValue(double(v) / 1000),
                                       document.GetAllocator());
                else
                    scy->value.SetDouble(double(v) / 1000);
            }
            WriteSettingsInStep(!spinner->IsEdited());
        });
        refreshCallbacks.push_back([spinner, value](int32_t) { spinner->SetValue(Thousandths(value())); });
        grid.AddCell(spinner, row, 1, kCell);
        break;
    }
    case kSettingBox: {
        // Only "x" is tested, so an object with "x" but without "w" is kept as it is. That is why
        // the code below looks for each member before it reads or writes it.
        if (!value().IsObject() || !value().HasMember("x")) {
            // Built with the document's own allocator, since the value is moved into the document
            // and its memory has to live as long as the document does. An unusable box is replaced
            // as a whole by 0, 0, 10, 10.
            QelComponentSheetValue box(rapidjson::kObjectType);
            box.AddMember("x", 0, allocator).AddMember("y", 0, allocator).AddMember("w", 10, allocator).AddMember("h", 10, allocator);
            repair(false, std::move(box));
        }
        auto* line = new AlignSizer;
        grid.AddSizer(line, row, 1, kCell);
        // The box's corner and size, each typed as any number; the button draws it.
        static const char* const kBoxMembers[] = {"x", "y", "w", "h"};
        for (int32_t i = 0; i < 4; ++i) {
            // Points to a string literal, so the callbacks can keep the bare pointer after this
            // call has returned.
            const char* member = kBoxMembers[i];
            Spinner* spinner = NumberRow(-1000000, 1000000, 0);
            // Used for the first display and for each refresh, so both treat odd data alike: 12.6
            // shows as 13, and a missing or non-numeric member shows as 0.
            const auto shown = [value, member] {
                const auto found = value().FindMember(member);
                return found != value().MemberEnd() && found->value.IsNumber()
                           ? int32_t(std::lround(found->value.GetDouble()))
                           : 0;
            };
            spinner->SetValue(shown());
            spinner->valueCallbacks.push_back([this, value, member, spinner](int32_t v) {
                auto found = value().FindMember(member);
                if (found != value().MemberEnd()) found->value.SetInt(v);
                WriteSettingsInStep(!spinner->IsEdited());
            });
            refreshCallbacks.push_back([spinner, shown](int32_t) { spinner->SetValue(shown()); });
            line->Add(spinner, i);
        }
        auto* button = new Button("...");
        // The click handler hands canvas to the tool and StartTool dereferences it, so without a
        // canvas the button must stay disabled. The same holds for the point and polygon buttons.
        button->SetEnabled(canvas != nullptr);
        button->clickCallbacks.push_back([this, value] {
            auto* tool = new TCBoxTool(canvas);
            StartTool(tool);
            // The tool reports through this callback, which is set after StartTool has put the
            // tool on the canvas. It reads the corner and size from the tool at each call.
            tool->callback = [this, value, tool] {
                const int32_t box[4] = {tool->x, tool->y, tool->w, tool->h};
                const char* names[4] = {"x", "y", "w", "h"};
                for (int32_t i = 0; i < 4; ++i)
                    if (value().HasMember(names[i])) value()[names[i]].SetInt(box[i]);
                // A call with pressed set begins a new undo step and the following ones fold into
                // it, so one drag is undone at once however many times it reports.
                WriteSettingsInStep(tool->pressed);
            };
        });
        line->Add(button, 4);
        break;
    }
    case kSettingPath: {
        repair(value().IsString(), QelComponentSheetValue("", allocator));
        auto* path = new QelPathCtrl;
        path->SetFlags(0);
        wxString shown = Utf8ToWxString(value().GetString());
        // The prefix belongs to the stored form only: "qelpath:img/a.png" is shown as "img/a.png",
        // the text from position 8 on. The listener puts the prefix back before it stores.
        if (shown.StartsWith(u"qelpath:")) shown = shown.Substring(8, -1);
        path->SetPath(shown);
        path->pathListeners.push_back([this, value, path](int32_t) {
            // The joined text is a temporary that ends with this statement, so SetString gets the
            // allocator and copies it into the document.
            value().SetString(("qelpath:" + path->GetPath().ToUtf8()).c_str(), document.GetAllocator());
            WriteSettings();
        });
        grid.AddCell(path, row, 1, kCell);
        break;
    }
    case kSettingPoint: {
        if (!value().IsObject() || !value().HasMember("x")) {
            QelComponentSheetValue point(rapidjson::kObjectType);
            point.AddMember("x", 0, allocator).AddMember("y", 0, allocator);
            repair(false, std::move(point));
        }
        auto* line = new AlignSizer;
        grid.AddSizer(line, row, 1, kCell);
        Spinner* spinners[2] = {NumberRow(-1000000, 1000000, 0), NumberRow(-1000000, 1000000, 0)};
        const char* axes[2] = {"x", "y"};
        for (int32_t i = 0; i < 2; ++i) {
            const char* axis = axes[i];
            spinners[i]->SetValue(value().HasMember(axis) ? int32_t(std::lround(value()[axis].GetDouble())) : 0);
            spinners[i]->valueCallbacks.push_back([this, value, axis, spinner = spinners[i]](int32_t v) {
                auto found = value().FindMember(axis);
                // Coordinates are entered as whole numbers but stored as doubles, by the spinners
                // and by the position tool alike. Reading rounds them back to the nearest whole
                // number.
                if (found != value().MemberEnd()) found->value.SetDouble(double(v));
                WriteSettingsInStep(!spinner->IsEdited());
            });
            line->Add(spinners[i], i);
        }
        // One callback serves both axes and reads the point anew each time. A member that is
        // missing or no number shows as 0, so the refresh also copes with a document changed
        // elsewhere.
        refreshCallbacks.push_back([spinners0 = spinners[0], spinners1 = spinners[1], value](int32_t) {
            const auto at = [&](const char* axis) {
                const auto found = value().FindMember(axis);
                return found != value().MemberEnd() && found->value.IsNumber()
                           ? int32_t(std::lround(found->value.GetDouble()))
                           : 0;
            };
            spinners0->SetValue(at("x"));
            spinners1->SetValue(at("y"));
        });
        auto* button = new Button("...");
        button->SetEnabled(canvas != nullptr);
        button->clickCallbacks.push_back([this, value] {
            auto* tool = new TCPosTool(canvas);
            StartTool(tool);
            tool->callback = [this, value, tool](const wxPoint& p) {
                // rapidjson's operator[] must not be used for an absent name, so each axis is
                // tested first.
                if (value().HasMember("x")) value()["x"].SetDouble(double(p.x));
                if (value().HasMember("y")) value()["y"].SetDouble(double(p.y));
                WriteSettingsInStep(tool->pressed);
            };
        });
        line->Add(button, 2);
        break;
    }
    case kSettingBool: {
        // The integer default doubles as the default of the check box: 0 is off, any other number
        // is on.
        repair(value().IsBool(), QelComponentSheetValue(setting.intDefault != 0));
        auto* check = new CheckBox;
        check->SetChecked(value().IsTrue());
        check->changeCallbacks.push_back([this, value](bool on) {
            value().SetBool(on);
            WriteSettings();
        });
        refreshCallbacks.push_back([check, value](int32_t) { check->SetChecked(value().IsTrue()); });
        grid.AddCell(check, row, 1, kCell);
        break;
    }
    case kSettingString: {
        repair(value().IsString(), QelComponentSheetValue("", allocator));
        auto* text = new TextBox;
        text->SetSingleLine();
        text->SetText(value().GetString());
        FoldTypedEdits(*text);
        // Every keystroke writes; the keystrokes of one edit are one undo step.
        text->textChangedCallbacks.push_back([this, value, text] {
            value().SetString(text->GetText().c_str(), document.GetAllocator());
            // Passing false leaves the decision to the fold. Gaining focus has cleared stepWrite,
            // so the first keystroke finds no group and becomes a step of its own; the next ones
            // find that step and join it until the focus leaves.
            WriteSettingsInStep(false);
        });
        // An undo or another panel changes the stored text: the row shows it.
        refreshCallbacks.push_back([text, value](int32_t) {
            // Equal text is not set again, so a refresh that follows the row's own keystroke
            // leaves the box alone.
            if (value().IsString() && text->GetText() != value().GetString()) text->SetText(value().GetString());
        });
        grid.AddCell(text, row, 1, kCell);
        break;
    }
    case kSettingClass: {
        repair(value().IsString(), QelComponentSheetValue("", allocator));
        auto* combo = new ComboBox;
        for (ClassDef* cls : BehaviourClassesOf(contextClassName))
            combo->Append(ClassName(*cls));
        combo->SelectByText(value().GetString());
        combo->OnSelectionChanged.push_back([this, value, combo](int32_t index) {
            // A negative index means that no entry is chosen, and there is no item to read the
            // name from.
            if (index < 0) return;
            value().SetString(combo->GetItem(index).text.c_str(), document.GetAllocator());
            // The class has to be stored before the rebuild, which makes the panels anew for the
            // class now set. The empty reference passed to Rebuild leaves no panel out.
            WriteSettings();
            // The new class's fields: every panel is built anew (this one goes later).
            if (auto* list = dynamic_cast<QelComponentList*>(GetParent())) list->Rebuild(TQelObjRef());
        });
        refreshCallbacks.push_back([combo, value](int32_t) {
            if (value().IsString()) combo->SelectByText(value().GetString());
        });
        grid.AddCell(combo, row, 1, kCell);
        break;
    }
    case kSettingPointList: {
        // A member just added is still null here and becomes an empty list, which stands for no
        // points.
        if (!value().IsArray()) value().SetArray();
        auto* line = new AlignSizer;
        grid.AddSizer(line, row, 1, kCell);
        auto* button = new Button("...");
        button->SetEnabled(canvas != nullptr);
        button->clickCallbacks.push_back([this, value] {
            auto* tool = new TCPolygonTool(canvas);
            StartTool(tool);
            tool->callback = [this, value, tool] {
                if (!value().IsArray()) value().SetArray();
                value().Clear();
                // The list is flat, x and y in turn: the points (1,2) and (3,4) are stored as 1,
                // 2, 3, 4. Each report of the tool replaces the whole list, so a reader can count
                // on an even number of entries.
                for (const auto& [x, y] : tool->points)
                    value().PushBack(x, document.GetAllocator()).PushBack(y, document.GetAllocator());
                WriteSettingsInStep(tool->pressed);
            };
        });
        line->Add(button, 0);
        break;
    }
    case kSettingBoolArray:
    case kSettingIntArray:
    case kSettingFloatArray:
    case kSettingEnumArray:
    case kSettingStringArray:
    case kSettingPointArray: {
        repair(value().IsArray(), QelComponentSheetValue(rapidjson::kArrayType));
        // All array kinds share this editor, and the setting's type and enumeration tell it which
        // one it has. It is given the lookup and not a reference, because the array may move
        // whenever the document grows.
        auto* editor = new ArrayEditor(document, setting.type, setting.enumeration, value);
        editor->SetPreferredSize(kUnsetSize, 200);
        editor->changeCallbacks.push_back([this](int32_t) { WriteSettings(); });
        grid.AddCell(editor, row, 1, kCell);
        break;
    }
    case kSettingPathList: {
        repair(value().IsArray(), QelComponentSheetValue(rapidjson::kArrayType));
        auto* paths = new QelPathsCtrl;
        std::vector<std::string> shown;
        // Entries that are no strings are skipped. As the listener below builds the array anew
        // from the control's paths, they are gone after the first change. Unlike a single path,
        // these are shown exactly as stored, with no prefix taken off.
        for (const QelComponentSheetValue& entry : value().GetArray())
            if (entry.IsString()) shown.emplace_back(entry.GetString());
        paths->SetFlags(0);
        paths->SetPaths(shown);
        paths->SetPreferredSize(kUnsetSize, 200);
        paths->pathListeners.push_back([this, value, paths](int32_t) {
            value().SetArray();
            for (const std::string& path : paths->GetPaths())
                value().PushBack(QelComponentSheetValue(path.c_str(), document.GetAllocator()),
                                 document.GetAllocator());
            WriteSettings();
        });
        grid.AddCell(paths, row, 1, kCell);
        break;
    }
    case kSettingAlignment: {
        repair(value().IsInt(), QelComponentSheetValue(0));
        auto* combo = new ComboBox;
        // The stored value is the position in this list: 0 Left, 1 Right, 2 Center. Reordering the
        // names would change the meaning of settings already saved, and a new one needs the limit
        // of 2 raised here and in the refresh.
        for (const char* name : {"Left", "Right", "Center"})
            combo->Append(name);
        // An integer outside the list, such as 7, passes the type test and stays in the document;
        // the box then shows no choice for it.
        if (value().GetInt() >= 0 && value().GetInt() <= 2) combo->SetSelection(value().GetInt());
        combo->OnSelectionChanged.push_back([this, value](int32_t index) {
            if (index < 0) return;
            value().SetInt(index);
            WriteSettings();
        });
        refreshCallbacks.push_back([combo, value](int32_t) {
            if (value().IsInt() && value().GetInt() >= 0 && value().GetInt() <= 2) combo->SetSelection(value().GetInt());
        });
        grid.AddCell(combo, row, 1, kCell);
        break;
    }
    default:
        // A type that is neither handled above nor a link keeps the label made by BuildSheet and
        // gets no control.
        if (IsLinkSetting(setting.type)) AddLinkRow(setting, value(), row, grid, modified);
        break;
    }
}

void QelComponent::AddLinkRow(const ComponentSetting& setting, QelComponentSheetValue& member, int32_t row,
                              GridSizer& grid, bool& modified) {
    // The member holds only a position; the reference itself sits in links. The result is used
    // unchecked below, so it has to be a valid position. The callbacks keep the position and not a
    // reference to the entry, because links may change after this call.
    const size_t index = size_t(ComponentLinkIndex(member, links, modified));
    TQuelvarineGame* game = GetEditorGame();
    if (setting.type == kSettingText) {
        // The text itself is edited by the text control's own commands.
        auto* text = new QelLangTextCtrl(false);
        // One row: Enter is no line break in it.
        text->GetTextBox()->SetSingleLine();
        text->SetTextObject(links[index]);
        // The control may hold another object than the one it was given, so the entry takes over
        // what it holds now. OwnTextObjects relies on this when it runs after the last row.
        links[index] = text->GetTextObject();
        // Shows the stored text, as a control bound to a field reads its value.
        text->ReadValue();
        grid.AddCell(text, row, 1, kCell);
        return;
    }
    if (setting.type == kSettingFont) {
        auto* combo = new QelLinkComboBox;
        // Bound to no field (the sheet writes the choice itself): enabled all the same.
        combo->SetAlwaysEnabled();
        // Setting the source fills the list; filling it again would list every font twice.
        if (game) {
            const TQelObjFilter fonts(game, "\\eGame\\VGameFontLinks\\eFonts");
            combo->SetFilter(&fonts, 1, game->GetGameObject());
        }
        // Comes after SetFilter, since FindEntry can find the font only once the list is filled.
        combo->SetSelection(combo->FindEntry(links[index]));
        combo->OnSelectionChanged.push_back([this, combo, index](int32_t) {
            LinkEntry(index) = combo->GetSelectedObject();
            WriteSettings();
        });
        refreshCallbacks.push_back([this, combo, index](int32_t) {
            // The links may have become fewer since the row was built; a position beyond their end
            // leaves the choice as it is.
            if (index < links.size()) combo->SetSelection(combo->FindEntry(links[index]));
        });
        grid.AddCell(combo, row, 1, kCell);
        return;
    }
    auto* link = new QelLinkCtrl;
    // At most one of the two is non-empty for a type. Without an open game neither the filter nor
    // the rules are built, as both need it to resolve their paths.
    const std::string filterPath = LinkFilterPath(setting.type), rulePath = LinkRulePath(setting.type);
    std::unique_ptr<TQelObjFilter> filter;
    if (game && !filterPath.empty()) filter = std::make_unique<TQelObjFilter>(game, filterPath);
    link->SetCustomSource(links[index], filter.get(), game && !rulePath.empty() ? LinkRules(game, rulePath) : nullptr);
    link->choiceCallbacks.push_back([this, link, index] {
        LinkEntry(index) = link->GetLinkedObject();
        WriteSettings();
    });
    refreshCallbacks.push_back([this, link, index](int32_t) {
        if (index < links.size()) link->SetCustomSource(links[index], nullptr, nullptr);
    });
    grid.AddCell(link, row, 1, kCell);
}

// Adds a row for each uniform of the chosen shader, with values kept by name in the object "U".
// The caller makes sure that links[0] is set. Members added here do not count as repairs, so
// opening the sheet writes nothing on their account; they go along with the next write of the
// document.
void QelComponent::AddShaderUniforms(int32_t& row, GridSizer& grid) {
    auto& allocator = document.GetAllocator();
    if (!document.HasMember("U"))
        document.AddMember("U", QelComponentSheetValue(rapidjson::kObjectType), allocator);
    if (!document["U"].IsObject()) return;
    const TQelObjRef& shader = links[0];
    const std::string container = DecodeCompiledShaderText(shader.GetString(XmlId::ShaderCompiled).ToUtf8());
    const std::string name = shader.GetName().ToWxString().ToUtf8();
    ShaderBinaryEntry pixel, vertex;
    // Both stages must be readable under the shader's name, or no uniform gets a row. The rows
    // themselves come from the constants of the pixel stage.
    if (!ReadShaderBinaryEntry(container, name, "hlsl4", "ps", pixel) ||
        !ReadShaderBinaryEntry(container, name, "hlsl4", "vs", vertex))
        return;
    for (const ShaderConstantInfo& uniform : pixel.constants) {
        // Skipped before the label is made, so these constants leave no empty row behind. Other
        // types than 1 get past this test but have only a label.
        if (uniform.type == 0 || uniform.name == "color") continue;
        grid.AddCell(PageValueLabel(uniform.name), row, 0, kCell);
        if (uniform.type == 1) {
            if (!document["U"].HasMember(uniform.name.c_str()))
                document["U"].AddMember(QelComponentSheetValue(uniform.name.c_str(), allocator),
                                        QelComponentSheetValue(0.0), allocator);
            // Copied because the list of constants ends with this call while the callbacks live
            // on.
            const std::string uniformName = uniform.name;
            // Does for a uniform what Member does for a setting: it restores "U" and the entry if
            // the document has lost them, starting at 0.0. A callback can thus always write to the
            // reference it gets.
            const auto value = [this, uniformName]() -> QelComponentSheetValue& {
                QelComponentSheetValue& uniforms = Member("U");
                if (!uniforms.IsObject()) uniforms.SetObject();
                if (!uniforms.HasMember(uniformName.c_str()))
                    uniforms.AddMember(QelComponentSheetValue(uniformName.c_str(), document.GetAllocator()),
                                       QelComponentSheetValue(0.0), document.GetAllocator());
                return uniforms[uniformName.c_str()];
            };
            Spinner* spinner = NumberRow(-1000000, 1000000, 3);
            spinner->SetValue(Thousandths(value()));
            spinner->valueCallbacks.push_back([this, value, spinner](int32_t v) {
                value().SetDouble(double(v) / 1000);
                WriteSettingsInStep(!spinner->IsEdited());
            });
            refreshCallbacks.push_back([spinner, value](int32_t) { spinner->SetValue(Thousandths(value())); });
            grid.AddCell(spinner, row, 1, kCell);
        }
        ++row;
    }
}

// With first set the write is a new step. Otherwise it tries to replace the previous write and
// falls back to a new step if that is no longer the latest command. In a drag with three reports
// the first one writes, the other two fold, and one undo brings back the state before the drag.
void QelComponent::WriteSettingsInStep(bool first) {
    if (first || !FoldShapeMoveWrite(component, document, stepWrite)) WriteSettings();
    // Taken after a fold as well: the fold puts a new command at the end of the group, and the
    // next call is compared with that one.
    stepWrite = CurrentUndoCommand();
}

// Clearing stepWrite makes FoldShapeMoveWrite refuse the next write, which then becomes a step of
// its own. There is one stepWrite for the whole panel, so moving from one row to another also
// separates their edits.
void QelComponent::FoldTypedEdits(TextBox& box) {
    // An edit starts and ends with the row's focus: the next one is a step of its own.
    for (int32_t type : {kEventFocus, kEventFocusLost})
        box.Bind(type, [this](Event*) {
            stepWrite = nullptr;
            return false;
        });
}

// Number fields of the sheet are made here and not with MakeSpinner directly; otherwise typing in
// one row could fold into the step of another.
Spinner* QelComponent::NumberRow(int32_t minimum, int32_t maximum, int32_t decimals) {
    Spinner* spinner = MakeSpinner(minimum, maximum, decimals);
    FoldTypedEdits(*spinner);
    return spinner;
}

// Needs a canvas. The tool is added before the others are switched off, and the loop leaves it out
// by its pointer, so it is the one that stays active.
void QelComponent::StartTool(TTool* tool) {
    shapeTool = tool;
    canvasLifetime = canvas->GetPaintBox()->GetLifetime();
    canvas->AddTool(tool, true, true);
    // The pinned tools stay and keep drawing; the pointer goes to the shape tool alone.
    for (TTool* other : canvas->GetTools())
        if (other != tool) other->active = false;
}
