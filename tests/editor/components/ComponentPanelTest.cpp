// The component page: adding and deleting components, the settings sheet's repairs and
// write-backs, and the shape tools it puts on the canvas.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/canvas/TToolBox.h"
#include "editor/components/ComponentSettings.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "editor/components/TCBoxTool.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/TextLanguages.h"
#include "gui/widgets/TextBox.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/Event.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/editor/components/CompiledShaderFixture.h"
#include "tests/platform/DeepJson.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Checks the component page from stored data to widgets and back. MakeComponent stores a kind, a
// JSON text and links on the door, a test opens a single panel or a whole page on them, and
// RowControl finds the widget of a sheet row whose callbacks the test then runs. A panel works on
// its own copy: repairs and defaults reach the stored text with the first change, or at once if
// the component was marked fresh beforehand. After a write, an undo or a deletion,
// FlushLinkNotifications has to run before the widgets or the list of panels are expected to
// follow.
class ComponentPanelTest : public EditorCommandTest {
protected:
    // Rebuilt lists hand their old panels to the root's deferred deletion.
    void TearDown() override {
        root.reset();
        EditorCommandTest::TearDown();
    }
    // These direct writes add nothing to the undo queue, so a test can count its commands from
    // zero.
    TQelObjRef MakeComponent(int32_t kind, const char16_t* data, std::vector<TQelObjRef> links = {}) {
        TQelObjRef component = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, kind, 0);
        component.SetString(XmlId::ComponentData, wxString(data), 0);
        component.SetLinks(XmlId::ComponentLinks, links, false);
        return component;
    }
    static std::string Stored(const TQelObjRef& component) {
        return WxStringToUtf8(component.GetString(XmlId::ComponentData));
    }
    // The control in column 1 of the sheet row, or the first widget of the row's sizer.
    template <class T> static T* RowControl(QelComponent& panel, int32_t row) {
        for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells) {
            if (cell.row != row || cell.column != 1) continue;
            // A widget of another type ends the search with null; the cell is not looked into any
            // further.
            if (cell.component) return dynamic_cast<T*>(cell.component);
            // A cell without a widget of its own is taken to hold an AlignSizer; the cast does not
            // check this.
            for (const AlignSizer::Item& item : static_cast<AlignSizer*>(cell.sizer)->items)
                if (auto* found = dynamic_cast<T*>(item.component)) return found;
        }
        return nullptr;
    }
    static void Change(Spinner* spinner, int32_t value) {
        // A failed ASSERT returns only from this helper, so the calling test carries on after it.
        ASSERT_TRUE(spinner);
        for (const auto& callback : spinner->valueCallbacks)
            callback(value);
    }
    std::unique_ptr<BaseContainer> root = std::make_unique<BaseContainer>();
};

TEST_F(ComponentPanelTest, AFloatStoredAsAnIntegerIsRepairedAndWrittenOnce) {
    // 'gs' is a float setting stored as an integer. The repair does not convert the 2 but falls
    // back to the default, 1.0.
    const TQelObjRef body = MakeComponent(3, u"{'gs':2,'ld':0.29}");
    QelComponent panel("ObjectBehaviour", body, nullptr, 0, nullptr);
    // Looking at a component changes nothing; the repairs go with the first change.
    EXPECT_EQ(Queue().Count(), 0);
    EXPECT_EQ(Stored(body), "{'gs':2,'ld':0.29}");
    // The spinner counts in thousandths, so 0.29 shows as 290.
    EXPECT_EQ(RowControl<Spinner>(panel, 3)->GetValue(), 290);
    auto* isStatic = RowControl<CheckBox>(panel, 1);
    ASSERT_TRUE(isStatic);
    for (const auto& toggled : isStatic->changeCallbacks)
        toggled(true);
    // One change takes two entries in the queue, yet a single undo takes back both, as the box
    // tool's test shows.
    EXPECT_EQ(Queue().Count(), 2);
    // Members already stored keep their place, and the missing ones are appended. The toggled 'st'
    // is true; 'fr' and 'ad' get their defaults.
    EXPECT_EQ(Stored(body), "{'gs':1.0,'ld':0.29,'st':true,'fr':false,'ad':0.0}");
    FlushLinkNotifications();
    EXPECT_EQ(RowControl<Spinner>(panel, 3)->GetValue(), 290);
    // Row 5 shows the repaired 'gs': 1.0 is 1000 thousandths.
    EXPECT_EQ(RowControl<Spinner>(panel, 5)->GetValue(), 1000);
}

TEST_F(ComponentPanelTest, TheUniformScaleSetsBothAxesAndScaleXOneOnly) {
    // A single 'sc' stands for the scale of both axes. Opening the panel reads it but leaves the
    // stored form alone.
    const TQelObjRef transform = MakeComponent(0, u"{'sc':2}");
    QelComponent panel("ObjectBehaviour", transform, nullptr, 0, nullptr);
    EXPECT_EQ(Stored(transform), "{'sc':2}");
    EXPECT_EQ(RowControl<Spinner>(panel, 2)->GetValue(), 2000);
    Change(RowControl<Spinner>(panel, 2), 3000);
    // With the first change 'sc' gives way to one member for each axis, and position and rotation
    // are added with their defaults.
    EXPECT_EQ(Stored(transform), "{'scy':3.0,'scx':3.0,'pos':{'x':0,'y':0},'rot':0.0}");
    Change(RowControl<Spinner>(panel, 3), 500);
    // Row 3 belongs to the x axis alone: 500 becomes 0.5, and 'scy' keeps the 3.0 set before.
    EXPECT_EQ(Stored(transform), "{'scy':3.0,'scx':0.5,'pos':{'x':0,'y':0},'rot':0.0}");
    Change(RowControl<Spinner>(panel, 1), 12);
    // Positions are not counted in thousandths, so 12 is stored as 12.0. The untouched y stays the
    // integer 0 it was.
    EXPECT_EQ(Stored(transform), "{'scy':3.0,'scx':0.5,'pos':{'x':12.0,'y':0},'rot':0.0}");
    // An undo reaches the sheet through the merge of the stored fields.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // Only the last change is taken back: x returns to 0, while the scale of 0.5, set one step
    // earlier, still shows as 500.
    EXPECT_EQ(RowControl<Spinner>(panel, 1)->GetValue(), 0);
    EXPECT_EQ(RowControl<Spinner>(panel, 3)->GetValue(), 500);
}

TEST_F(ComponentPanelTest, LinkSettingsGetEntriesOfTheirOwn) {
    // Just added: the sheet's repairs are stored at once, outside the undo history.
    const TQelObjRef particles = MakeComponent(2, u"{'pt':0}");
    // The mark has to be set before the panel exists, because the repairs are made while it is
    // constructed.
    MarkFreshComponent(particles);
    QelComponent panel("ObjectBehaviour", particles, nullptr, 0, nullptr);
    EXPECT_EQ(Stored(particles), "{'pt':0}");
    // The data already point at link 0 but the component had no links, so an empty entry is added
    // for the setting.
    ASSERT_EQ(ReadComponentLinks(particles).size(), 1u);
    EXPECT_TRUE(ReadComponentLinks(particles)[0].IsEmpty());

    const TQelObjRef movie = MakeComponent(9, u"{'b':3}", {key, door});
    MarkFreshComponent(movie);
    QelComponent moviePanel("ObjectBehaviour", movie, nullptr, 0, nullptr);
    ASSERT_EQ(ReadComponentLinks(movie).size(), 3u);
    // With two links there is no entry 3. An empty third one is added, and 'b' is corrected to its
    // index, 2.
    EXPECT_NE(Stored(movie).find("'b':2"), std::string::npos);
    EXPECT_EQ(Queue().Count(), 0);

    // Only looked at: nothing is stored.
    const TQelObjRef shown = MakeComponent(2, u"{'pt':4}", {key});
    QelComponent shownPanel("ObjectBehaviour", shown, nullptr, 0, nullptr);
    EXPECT_EQ(Stored(shown), "{'pt':4}");
    EXPECT_EQ(ReadComponentLinks(shown).size(), 1u);
    // The panel's own list has the added entry, the component's still has one: the same repair as
    // above, but held back until a change is made.
    EXPECT_EQ(shownPanel.GetLinks().size(), 2u);
}

// A text's font is chosen from a list bound to no field of its own: the list opens all the same,
// and offers each of the game's fonts once.
TEST_F(ComponentPanelTest, ATextsFontListCanBeOpenedAndListsEachFontOnce) {
    for (const char* name : {"Speech", "Choice"})
        game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false)
            .SetName(TUtf8String(name));
    // 'tx' and 'ft' are positions in the component's links, here of the text and of its font.
    const TQelObjRef text = MakeComponent(1, u"{'tx':0,'ft':1}");
    QelComponent panel("ObjectBehaviour", text, nullptr, 0, nullptr);
    std::vector<QelLinkComboBox*> fonts;
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells)
        if (auto* combo = dynamic_cast<QelLinkComboBox*>(cell.component)) fonts.push_back(combo);
    ASSERT_EQ(fonts.size(), 1u);
    // Drawn before the check, so that a list that disabled itself while drawing would be noticed.
    fonts[0]->Draw();
    EXPECT_TRUE(fonts[0]->IsEnabled());
    std::vector<std::string> entries;
    for (int32_t at = 0; at < fonts[0]->GetCount(); ++at)
        entries.push_back(fonts[0]->GetItem(at).text);
    // Stops the test if entries are missing, since the next line steps over the first, empty one.
    ASSERT_EQ(entries.size(), 3u) << "the empty entry and the two fonts";
    EXPECT_EQ(std::vector<std::string>(entries.begin() + 1, entries.end()), (std::vector<std::string>{"Speech", "Choice"}));
}

// A text component shown again (the project opened anew) shows its stored text in the
// current text language.
TEST_F(ComponentPanelTest, ATextComponentShowsItsStoredText) {
    const TQelObjRef english = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    SetCurrentTextLanguage(english);
    const TQelObjRef said = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
    // The element carries the id of the language created above, the one made current, so its text
    // is the one to be shown.
    said.SetTextList(XmlId::TextTextLanguages, {TextValue{TUtf8String("Hello ball"), TUtf8String(), english.GetId().id}}, 0);
    // Link 0 is the text, matching 'tx', and link 1 is left empty for the font.
    const TQelObjRef text = MakeComponent(1, u"{'tx':0,'ft':1}", {said, TQelObjRef()});
    QelComponent panel("ObjectBehaviour", text, nullptr, 0, nullptr);
    QelLangTextCtrl* shown = nullptr;
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells)
        if (auto* control = dynamic_cast<QelLangTextCtrl*>(cell.component)) shown = control;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTextObject(), said);
    EXPECT_EQ(shown->GetTextBox()->GetText(), "Hello ball");
    // The current language is set outside this test's own objects, so it is cleared again before
    // the game that holds the language goes.
    SetCurrentTextLanguage(TQelObjRef());
}

TEST_F(ComponentPanelTest, TheBoxToolWritesEveryMoveAndOneUndoTakesTheDragBack) {
    TToolBox canvas;
    // The scene's objects tool stays on the canvas and draws, but leaves the pointer to the box tool.
    auto* objectsTool = new TTool(&canvas);
    objectsTool->pinned = true;
    canvas.AddTool(objectsTool, true, false);
    // With no stored data at all, every setting of this sheet starts from its default.
    const TQelObjRef fixture = MakeComponent(100, u"");
    QelComponent panel("ObjectBehaviour", fixture, &canvas, 0, nullptr);
    // The members expected ahead of the box, in stored order; they are the defaults that the first
    // write adds.
    const std::string material = "{'s':false,'fr':0.0,'r':0.0,'d':1.0,";
    EXPECT_EQ(Stored(fixture), "");
    // The button in row 5 puts the shape tool on the canvas.
    Button* button = RowControl<Button>(panel, 5);
    ASSERT_TRUE(button);
    for (const auto& click : button->clickCallbacks)
        click();
    auto* tool = dynamic_cast<TCBoxTool*>(panel.GetShapeTool());
    ASSERT_TRUE(tool);
    // The pinned tool is still there beside the new one; the next two checks show that only the
    // box tool is active.
    ASSERT_EQ(canvas.GetTools().size(), 2u);
    EXPECT_FALSE(objectsTool->active);
    EXPECT_TRUE(tool->active);
    const auto send = [&](uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x, event.y = y, event.left = true;
        // Events go straight to the tool, without passing through the canvas.
        tool->HandleEvent(&event);
    };
    const int32_t before = Queue().Count();
    send(kEventLeftDown, 10, 20);
    // The press alone already writes a box, one unit wide and high, at the pointer.
    EXPECT_EQ(Stored(fixture), material + "'b':{'x':10,'y':20,'w':1,'h':1}}");
    send(kEventMouseMove, 20, 22);
    send(kEventMouseMove, 30, 25);
    // Both end points belong to the box: 30 - 10 + 1 = 21 wide and 25 - 20 + 1 = 6 high.
    EXPECT_EQ(Stored(fixture), material + "'b':{'x':10,'y':20,'w':21,'h':6}}");
    // The press and two moves wrote three times but count as one change: later writes of a drag
    // join its first.
    EXPECT_EQ(Queue().Count(), before + 2);
    // A new press starts a new undo step, so the two drags can be taken back one at a time.
    send(kEventLeftDown, 0, 0);
    send(kEventMouseMove, 4, 4);
    EXPECT_EQ(Queue().Count(), before + 4);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Stored(fixture), material + "'b':{'x':10,'y':20,'w':21,'h':6}}");
    ASSERT_TRUE(Queue().Undo());
    // Undoing the first drag brings back the empty text, not a text of defaults.
    EXPECT_EQ(Stored(fixture), "");
    ASSERT_TRUE(Queue().Redo());
    EXPECT_EQ(Stored(fixture), material + "'b':{'x':10,'y':20,'w':21,'h':6}}");
    // No setting of the box fixture is a link, so none of the writes may have added an entry.
    EXPECT_EQ(ReadComponentLinks(fixture).size(), 0u);
}

TEST_F(ComponentPanelTest, ThePageAddsAndDeletesComponentsOfItsOwner) {
    QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", nullptr, nullptr, true);
    page.SetObject(door);
    EXPECT_TRUE(page.GetList()->GetPanels().empty());
    const TQelObjRef body = page.CreateInternalComponent(door, 3);
    const TQelObjRef box = page.CreateInternalComponent(door, 100);
    ASSERT_TRUE(body.IsSet() && box.IsSet());
    EXPECT_EQ(body.GetInt(XmlId::ComponentType), 3);
    // The page learns of the new components through notifications, so its list is current only
    // after this.
    FlushLinkNotifications();
    ASSERT_EQ(page.GetList()->GetPanels().size(), 2u);
    EXPECT_EQ(page.GetList()->GetPanels()[1]->GetKind()->label, "Box2D Box Fixture");
    // A component created by the page stores a box of 10 by 10 from the start, unlike one merely
    // opened with empty data.
    EXPECT_NE(Stored(box).find("'b':{'x':0,'y':0,'w':10,'h':10}"), std::string::npos);
    page.GetList()->GetPanels()[0]->DeleteComponent();
    FlushLinkNotifications();
    ASSERT_EQ(page.GetList()->GetPanels().size(), 1u);
    // The panel left over must be the box's, which shows that the deletion took the right
    // component.
    EXPECT_EQ(page.GetList()->GetPanels()[0]->GetComponent(), box);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(page.GetList()->GetPanels().size(), 2u);
}

// The header shows its toggle in either state: the skin holds both pictures, and they differ.
TEST(ComponentHeader, TheSkinHasTheTogglesPictureForAnOpenAndAClosedComponent) {
    const std::string folder = std::string(QEL_SOURCE_DIR) + "/skins/0/";
    // Compares the characters of the two names, not their addresses.
    EXPECT_STRNE(QelComponent::ToggleIcon(true), QelComponent::ToggleIcon(false));
    for (const bool open : {true, false})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + QelComponent::ToggleIcon(open)))
            << QelComponent::ToggleIcon(open);
}

TEST_F(ComponentPanelTest, SettingsNestedAMillionDeepShowTheDefaultsWithAWarning) {
    const TQelObjRef transform = MakeComponent(0, Utf8ToWxString(MillionOpenBrackets()).c_str());
    // Set up before the page reads the settings, so that the warning given during that reading is
    // recorded.
    LogRecorder log(LOG_WARNING);
    QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", nullptr, nullptr, true);
    page.SetScene(hall);
    ASSERT_EQ(page.GetList()->GetPanels().size(), 1u);
    // The unreadable text counts as no settings: the scale is its default 1.0, shown as 1000.
    EXPECT_EQ(RowControl<Spinner>(*page.GetList()->GetPanels()[0], 2)->GetValue(), 1000) << "the default scale";
    EXPECT_FALSE(log.Matching("A JSON text (component's settings) nests deeper than 256 levels").empty());
}

TEST_F(ComponentPanelTest, ASceneShowsTheComponentsOfAllItsObjects) {
    MakeComponent(0, u"{}");
    // This component belongs to the key, not the door, and is given no data text at all.
    TQelObjRef keyBody = game.CreateObject(TableId::Components, key, XmlId::ObjectComponents, false);
    keyBody.SetInt(XmlId::ComponentType, 3, 0);
    TQelObjRef selected;
    QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", nullptr,
                             [&](const TQelObjRef& object) { selected = object; }, true);
    page.SetScene(hall);
    ASSERT_EQ(page.GetList()->GetPanels().size(), 2u);
    // The door's component comes first, so the second panel is the key's.
    QelComponent* panel = page.GetList()->GetPanels()[1];
    // The panel gets a size before the click, so that the point 250, 10 lies inside it, in the
    // header.
    panel->SetSize(400, 100);
    Event click(kEventLeftUp);
    click.x = 250, click.y = 10;
    panel->HandleEvent(&click);
    // The page reports the object that owns the component, not the component.
    EXPECT_EQ(selected, key);
}

} // namespace

namespace {

TEST_F(ComponentPanelTest, AShadersFloatUniformsOtherThanColorGetRows) {
    TQelObjRef shader = game.CreateObject(TableId::Shaders, game.GetGameObject(), XmlId::GameShaderLinks, false);
    shader.SetString(XmlId::ShaderCompiled,
                     Utf8ToWxString(CompiledShader("#color;0;1;time;4;1;picture;0;5;#size;8;")), 0);
    // 'wind' is not among the uniforms the shader declares. Its stored value must be kept all the
    // same.
    const TQelObjRef component = MakeComponent(7, u"{'sh':0,'U':{'wind':0.25}}", {shader});
    QelComponent panel("ObjectBehaviour", component, nullptr, 0, nullptr);
    std::vector<std::pair<int32_t, std::string>> labels;
    int32_t spinners = 0;
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells) {
        if (auto* label = dynamic_cast<Label*>(cell.component)) labels.emplace_back(cell.row, label->GetText());
        // Adds one for each cell whose widget is a spinner; a failed cast adds nothing.
        spinners += dynamic_cast<Spinner*>(cell.component) != nullptr;
    }
    // color and size get no row. picture gets a label, but the spinner count of one below shows
    // that only time can be edited as a number.
    EXPECT_EQ(labels, (std::vector<std::pair<int32_t, std::string>>{{1, "Link"}, {2, "time"}, {3, "picture"}}));
    EXPECT_EQ(spinners, 1);
    // The new uniform's value stands in the working copy; nothing is written for it.
    const rapidjson::Value& uniforms = panel.GetDocument()["U"];
    EXPECT_EQ(uniforms["time"].GetDouble(), 0.0);
    EXPECT_EQ(uniforms["wind"].GetDouble(), 0.25);
    EXPECT_EQ(Stored(component), "{'sh':0,'U':{'wind':0.25}}");
    EXPECT_EQ(Queue().Count(), 0);
    Change(RowControl<Spinner>(panel, 2), 1500);
    // 1500 thousandths become 1.5, and time is first stored here, behind the value kept for wind.
    EXPECT_EQ(Stored(component), "{'sh':0,'U':{'wind':0.25,'time':1.5}}");
}

} // namespace

namespace {

TEST_F(ComponentPanelTest, APanelThatOutlivesItsCanvasLeavesTheGoneToolAlone) {
    // Held by pointer, so that the test can destroy the canvas before the panel.
    auto canvas = std::make_unique<TToolBox>();
    const TQelObjRef fixture = MakeComponent(100, u"");
    auto panel = std::make_unique<QelComponent>("ObjectBehaviour", fixture, canvas.get(), 0, nullptr);
    for (const auto& click : RowControl<Button>(*panel, 5)->clickCallbacks)
        click();
    // The panel must really have a tool on the canvas, or the order of destruction below would
    // prove nothing.
    ASSERT_NE(panel->GetShapeTool(), nullptr);
    canvas.reset();
    // The panel is destroyed after the canvas and must not reach for its tool any more. There is
    // no further check: the test passes if this returns normally.
    panel.reset();
}

} // namespace
