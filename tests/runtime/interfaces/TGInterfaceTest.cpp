// Interfaces at run time: command selection, placeholders and scrolling, fades, visibility and
// the behaviours' per-frame calls.
#include "runtime/interfaces/TGInterface.h"

#include <memory>
#include <string>

#include "graphics/particles/TParticles.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/interfaces/TItem.h"
#include "runtime/objects/TComponentScripts.h"
#include "tests/platform/LogRecorder.h"
#include "text/TextDrawFlags.h"
#include "tests/runtime/interfaces/InterfaceFixture.h"

namespace {

// Behaviours are their class names.
struct FakeBehaviours final : TBehaviourFactory {
    // The name "Missing" stands for a class that cannot be created, so the caller gets null and
    // has to go on without that behaviour.
    void* CreateBehaviour(const std::string& className, const TQelObjRef&, uint32_t, const std::string&,
                          const std::vector<TQelObjRef>&) override {
        return className == "Missing" ? nullptr : new std::string(className);
    }
};

std::string GInterfaceName(void* behaviour) {
    return *static_cast<std::string*>(behaviour);
}

struct RecordingScripts final : TComponentScripts {
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string&) override { return nullptr; }
    void ShowObjectText(const TQelObjRef&, const TQelObjRef& owner, int32_t, const TQelObjRef&, const wxPoint&,
                        bool) override {
        // Recorded by owner name, so a test that wants to tell buttons apart has to name them
        // first.
        calls.push_back("text on " + owner.GetName().ToStdString());
    }
    void AwakeBehaviour(void* behaviour, const TQelObjRef&) override {
        calls.push_back("awake " + GInterfaceName(behaviour));
    }
    bool OverridesRender(void*) override { return false; }
    void CallShaderCallback(const std::string&, const TQelObjRef&) override {}
    void RenderBehaviour(void*) override {}
    // Anything that is not an update is written as "fixed". The seconds are printed with six
    // decimals, so 0.5 reads "0.500000".
    void CallBehaviourEvent(void* behaviour, BehaviourEvent event, float seconds, const void*) override {
        calls.push_back(GInterfaceName(behaviour) + " " +
                        (event == BehaviourEvent::Update ? "update " + std::to_string(seconds) : "fixed"));
    }
    void DestroyBehaviour(void* behaviour) override {
        // The record is made first, because the name is stored in the string that is deleted next.
        calls.push_back("destroy " + GInterfaceName(behaviour));
        delete static_cast<std::string*>(behaviour);
    }
    std::vector<std::string> calls;
};

// Records the text renderer's keep-on-screen flag while the action text is drawn.
struct ActionTextHost final : TInterfaceHost {
    // Installed for the lifetime of the object; declare it before the panel that calls it.
    ActionTextHost() { Install(this); }
    ~ActionTextHost() { Install(nullptr); }
    void RefreshHover() override {}
    void ResetCurrentObject() override {}
    void RefreshCommandState(TGInterface*) override {}
    TQelObjRef GetCurrentCharacter() override { return TQelObjRef(); }
    // The flag is global and may change during painting, so it is read at the very moment of the
    // call.
    void DrawActionText(const TGInterface&) override { keptOnScreen.push_back(GetTextDrawFlags().keepOnScreen); }
    std::vector<bool> keptOnScreen;
};

class TGInterfaceTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        data = game.CreateObject(TableId::Interfaces, TQelObjRef(), -1, false);
        // Visible from the start, with a background of 31 by 21, so that points such as (5, 5) lie
        // inside the panel.
        data.SetBool(XmlId::InterfaceVisible, true, 0);
        TSprite background;
        background.SetPath(Fixture("item-31x21.png"));
        background.SetSize(31, 21);
        data.SetSprite(XmlId::InterfaceSprite, background, 0);
    }
    // The types the tests rely on: 0 is an item placeholder, 1 and 2 scroll up and down, 3 is a
    // command, 4 an action area, 5 a command group and 6 a command in a group. A button has no
    // polygon until a test sets one.
    TQelObjRef Button(int32_t type) {
        TQelObjRef button = game.CreateObject(TableId::Buttons, data, XmlId::InterfaceButtons, false);
        button.SetInt(XmlId::ButtonType, type, 0);
        button.SetFloat(XmlId::ButtonScaleX, 1.0f, 0);
        button.SetFloat(XmlId::ButtonScaleY, 1.0f, 0);
        button.SetFloat(XmlId::ButtonRotation, 0.0f, 0);
        return button;
    }
    // Creates separate item objects; the order in the list is their scroll index.
    std::vector<TQelObjRef> Items(int count) {
        std::vector<TQelObjRef> list;
        for (int i = 0; i < count; ++i) {
            TQelObjRef item = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
            item.SetBool(XmlId::ObjectIsItem, true, 0);
            list.push_back(item);
        }
        return list;
    }
    bool Active(uint32_t entity) { return registry.Has<EActive>(entity); }
    // Gives the indices of the items whose entity is active, which are those shown on a
    // placeholder at the moment.
    std::vector<int> ActiveItems(const TGInterface& panel) {
        std::vector<int> shown;
        for (size_t i = 0; i < panel.GetItems().size(); ++i)
            if (Active(panel.GetItems()[i]->GetEntity())) shown.push_back(int(i));
        return shown;
    }
    int32_t Scroll() { return data.GetInt(XmlId::InterfaceItemsScrollPosition); }

    // Writes a field without the interface reacting. Setting the scroll position before the items
    // needs this, because a notifying write would clamp it to the still empty list, that is, to 0.
    static constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
    TQelObjRef data;
};

} // namespace

TEST(InterfaceScroll, ClampsTheScrollPosition) {
    // The valid range is 0 to count minus 1, so 12 of 5 items becomes 4. An empty list has only
    // position 0.
    EXPECT_EQ(ClampScrollPosition(12, 5), 4);
    EXPECT_EQ(ClampScrollPosition(-3, 5), 0);
    EXPECT_EQ(ClampScrollPosition(3, 0), 0);
    EXPECT_EQ(ClampScrollPosition(2, 5), 2);
    // The arguments are position, item count and step. Position 7 is past the end of 5 items and
    // goes back by 3 to 4.
    EXPECT_EQ(ClampScrollForItems(7, 5, 3), 4);
    EXPECT_EQ(ClampScrollForItems(7, 5, 0), 7) << "without a step the field handler clamps later";
    // Goes back by the whole step: 5 - 9 is negative and ends at 0, where a plain clamp would have
    // given 4.
    EXPECT_EQ(ClampScrollForItems(5, 5, 9), 0);
    EXPECT_EQ(ClampScrollForItems(7, 0, 3), 0);
}

TEST_F(TGInterfaceTest, FirstCommandButtonBecomesTheActiveCommand) {
    Button(0);
    // The order matters: the group stands before its command, and the plain command comes last.
    // The group itself is not selectable, so the first command found is the one inside it.
    const TQelObjRef group = Button(5);
    const TQelObjRef inGroup = Button(6);
    Button(3);
    THInterface panel(data);
    // The choice is written to the data object as well as kept in the panel.
    EXPECT_EQ(data.GetLink(XmlId::InterfaceActiveCommand), inGroup);
    EXPECT_EQ(panel.GetActiveCommand(), inGroup);
    // The width is that of the background sprite.
    EXPECT_EQ(panel.GetWidth(), 31);
    // Earlier buttons lie above later ones.
    EXPECT_GT(registry.Get<EParent>(panel.GetButtons()[0]->GetEntity()).zOrder,
              registry.Get<EParent>(panel.GetButtons()[1]->GetEntity()).zOrder);
    EXPECT_EQ(registry.Get<EParent>(panel.GetButtons()[0]->GetEntity()).parent, int32_t(panel.GetEntity()));
    // Looks up the entity by data object; the group is the second button created.
    EXPECT_EQ(panel.GetEntityOf(group), int32_t(panel.GetButtons()[1]->GetEntity()));
}

TEST_F(TGInterfaceTest, PlaceholdersShowTheScrolledItems) {
    // The creation order fixes the indices used below: 0 is up, 1 is down, and 2 to 4 are the
    // placeholders.
    const TQelObjRef up = Button(1), down = Button(2);
    for (int i = 0; i < 3; ++i)
        Button(0);
    THInterface panel(data);
    EXPECT_EQ(panel.GetPlaceholderCount(), 3);
    // Has to stay quiet, since there are no items yet to scroll through.
    data.SetInt(XmlId::InterfaceItemsScrollPosition, 8, kQuiet);
    panel.SetItems(Items(10));
    // Three placeholders from position 8 would cover items 8, 9 and 10, but the last index is 9,
    // so one placeholder stays empty. Nothing follows, so only scrolling up is offered.
    EXPECT_EQ(ActiveItems(panel), (std::vector<int>{8, 9}));
    EXPECT_TRUE(Active(panel.GetEntityOf(up)));
    EXPECT_FALSE(Active(panel.GetEntityOf(down)));
    // Item 9 is on placeholder 9 - 8 = 1, and after the two scroll buttons that is button 3.
    EXPECT_EQ(panel.GetPlaceholderOfItem(panel.GetItems()[9]->GetEntity()),
              int32_t(panel.GetButtons()[3]->GetEntity()));
    // Scrolled out of view, so it has no placeholder.
    EXPECT_EQ(panel.GetPlaceholderOfItem(panel.GetItems()[0]->GetEntity()), -1);

    // Scripts writing the field are clamped to the items.
    data.SetInt(XmlId::InterfaceItemsScrollPosition, 12, kNotify);
    // The last index of ten items; the corrected value is written back to the field.
    EXPECT_EQ(Scroll(), 9);
    data.SetInt(XmlId::InterfaceItemsScrollPosition, -3, kNotify);
    EXPECT_EQ(Scroll(), 0);
    EXPECT_EQ(ActiveItems(panel), (std::vector<int>{0, 1, 2}));
    // At the start of the list the two scroll buttons change roles.
    EXPECT_FALSE(Active(panel.GetEntityOf(up)));
    EXPECT_TRUE(Active(panel.GetEntityOf(down)));

    // A shrinking list keeps the views of the remaining items and steps the position back.
    std::vector<TQelObjRef> items;
    for (TItem* view : panel.GetItems())
        items.push_back(view->GetDataObject());
    // Remembered to show that the view survives the next SetItems and is not built anew.
    const uint32_t kept = panel.GetItems()[2]->GetEntity();
    data.SetInt(XmlId::InterfaceScrollStepSize, 3, 0);
    // Quiet, so that position 7 is still in the field when the list becomes shorter.
    data.SetInt(XmlId::InterfaceItemsScrollPosition, 7, kQuiet);
    items.resize(5);
    panel.SetItems(items);
    // Five items end at index 4, and one step of 3 back from 7 lands there.
    EXPECT_EQ(Scroll(), 4);
    EXPECT_EQ(panel.GetItems()[2]->GetEntity(), kept);
    panel.SetItems({});
    EXPECT_EQ(Scroll(), 0);
}

// A list may name an item more than once (a savegame can name it any number of times): the item
// has one view, kept from list to list.
TEST_F(TGInterfaceTest, AnItemNamedAgainHasOneView) {
    THInterface panel(data);
    const std::vector<TQelObjRef> two = Items(2);
    // Together with the first two entries the list names the first item 5001 times and the second
    // once.
    const std::vector<TQelObjRef> repeated(5000, two[0]);
    std::vector<TQelObjRef> list = {two[0], two[1]};
    list.insert(list.end(), repeated.begin(), repeated.end());
    panel.SetItems(list);
    ASSERT_EQ(panel.GetItems().size(), 2u);
    const uint32_t first = panel.GetItems()[0]->GetEntity();
    // Passing the same list again has to find the existing views, also for the repeated names, so
    // the entity stays the same.
    panel.SetItems(list);
    ASSERT_EQ(panel.GetItems().size(), 2u);
    EXPECT_EQ(panel.GetItems()[0]->GetEntity(), first);
    // Views stand in the order in which their items are first named.
    EXPECT_EQ(panel.GetItems()[1]->GetDataObject(), two[1]);
}

TEST_F(TGInterfaceTest, HidingDeactivatesAndShowingReevaluates) {
    const TQelObjRef command = Button(3);
    Button(0);
    THInterface panel(data);
    panel.SetItems(Items(1));
    // Hiding must switch off every button and the item views, not just stop the drawing.
    data.SetBool(XmlId::InterfaceVisible, false, kNotify);
    EXPECT_FALSE(panel.IsShown());
    for (TButton* button : panel.GetButtons())
        EXPECT_FALSE(Active(button->GetEntity()));
    EXPECT_FALSE(Active(panel.GetItems()[0]->GetEntity()));
    // The point lies on the background, so only the hidden state makes the answer false.
    EXPECT_FALSE(panel.Contains({5, 5}));
    data.SetBool(XmlId::InterfaceVisible, true, kNotify);
    for (TButton* button : panel.GetButtons())
        EXPECT_TRUE(Active(button->GetEntity()));
    EXPECT_TRUE(Active(panel.GetItems()[0]->GetEntity()));
    EXPECT_TRUE(panel.Contains({5, 5}));
    // Contains works in screen coordinates: the panel now begins at x = 100, and (5, 5) is left of
    // it.
    panel.SetPosition({100, 0});
    EXPECT_FALSE(panel.Contains({5, 5}));
    // Hiding and showing must not lose the selected command.
    EXPECT_EQ(panel.GetActiveCommand(), command);
}

TEST_F(TGInterfaceTest, ImmediateFadeSetsEveryAlpha) {
    Button(3);
    THInterface panel(data);
    panel.SetItems(Items(1));
    // Written from outside, the percentage applies at once and becomes the target of the fade too,
    // so no older target pulls it away again.
    data.SetInt(XmlId::InterfaceVisibility, 40, kNotify);
    EXPECT_FLOAT_EQ(panel.GetVisibility(), 0.4f);
    EXPECT_EQ(panel.GetDestVisibility(), 40);
    EXPECT_FLOAT_EQ(Alpha(panel.GetButtons()[0]->GetEntity()), 0.4f);
    EXPECT_FLOAT_EQ(Alpha(panel.GetItems()[0]->GetEntity()), 0.4f);
}

TEST_F(TGInterfaceTest, BehavioursRunEachFrameThroughTheGuardedCalls) {
    RecordingScripts scripts;
    FakeBehaviours factory;
    // These fakes do not install themselves. They are withdrawn by hand below, after the inner
    // block has destroyed the panel, since its destructor still calls them.
    TComponentScripts::Install(&scripts);
    TBehaviourFactory::Install(&factory);
    // The second component names the class that the factory refuses, and no call may be recorded
    // for it.
    for (const char* json : {"{'sh':'Panel'}", "{'sh':'Missing'}"}) {
        TQelObjRef component =
            game.CreateObject(TableId::Components, data, XmlId::InterfaceComponents, false);
        component.SetInt(XmlId::ComponentType, 8, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(json), 0);
    }
    {
        THInterface panel(data);
        // Creates the behaviours and wakes them; before this the events would find none.
        panel.BuildBehaviours();
        // An UpdateEvent carries a pointer to its seconds, so the variable has to live through the
        // call. The fixed update passes no data.
        const float seconds = 0.5f;
        registry.SendEvent(panel.GetEntity(), EventTypeNumber<FixedUpdateEvent>(), nullptr);
        registry.SendEvent(panel.GetEntity(), EventTypeNumber<UpdateEvent>(), &seconds);
    }
    TBehaviourFactory::Install(nullptr);
    TComponentScripts::Install(nullptr);
    // The whole life of the behaviour in order, each step once.
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"awake Panel", "Panel fixed", "Panel update 0.500000",
                                                       "destroy Panel"}));
}

TEST_F(TGInterfaceTest, PointsHitButtonsAndTheItemsOfPlaceholders) {
    const TQelObjRef first = Button(0), second = Button(0), command = Button(3);
    // Gives a button a 10 by 10 square starting at x, so the three squares leave gaps from 10 to
    // 20 and from 30 to 40.
    const auto square = [](const TQelObjRef& button, int32_t x) {
        button.SetPointList(XmlId::ButtonPolygon, {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}, 0);
    };
    square(first, 0);
    square(second, 20);
    square(command, 40);
    THInterface panel(data);
    // Position 1 puts item 1 on the first placeholder and item 2 on the second, so an index
    // mistaken for a placeholder number would be noticed.
    data.SetInt(XmlId::InterfaceItemsScrollPosition, 1, kQuiet);
    panel.SetItems(Items(3));
    // No frame runs here to sort the new entities, so the test asks for it before looking up
    // points.
    registry.SortHierarchy();
    // A filled placeholder answers with the entity of its item.
    EXPECT_EQ(panel.GetEntityAt({5, 5}), int32_t(panel.GetItems()[1]->GetEntity()));
    EXPECT_EQ(panel.GetEntityAt({25, 5}), int32_t(panel.GetItems()[2]->GetEntity()));
    EXPECT_EQ(panel.GetEntityAt({45, 5}), panel.GetEntityOf(command));
    // In the gap between two squares, though still above the background, which is no target
    // itself.
    EXPECT_EQ(panel.GetEntityAt({15, 5}), -1);
    panel.SetItems(Items(1));
    EXPECT_EQ(panel.GetEntityAt({25, 5}), panel.GetEntityOf(second)) << "an empty placeholder is hit itself";
    // A savegame sets the scroll position to any value without the interface clamping it.
    for (const int32_t scroll : {INT32_MAX, INT32_MIN}) {
        // For the second placeholder the item index is one more than the scroll position, which no
        // longer fits 32 bits at INT32_MAX. Both extremes must simply find no item.
        data.SetInt(XmlId::InterfaceItemsScrollPosition, scroll, kQuiet);
        // The quiet write told nobody, so the update is requested directly.
        panel.UpdateItemsScroll();
        EXPECT_EQ(panel.GetEntityAt({5, 5}), panel.GetEntityOf(first)) << scroll;
    }
    data.SetBool(XmlId::InterfaceVisible, false, kNotify);
    // This point hit the command before; a hidden interface has no targets.
    EXPECT_EQ(panel.GetEntityAt({45, 5}), -1);
}

TEST_F(TGInterfaceTest, ItemsSitOnTheirPlaceholders) {
    // The second button deliberately keeps no polygon.
    const TQelObjRef first = Button(0), second = Button(0);
    // A polygon of 10 by 20, so its middle is (5, 10), where the item is expected.
    first.SetPointList(XmlId::ButtonPolygon, {{0, 0}, {10, 0}, {10, 20}, {0, 20}}, 0);
    THInterface panel(data);
    data.SetInt(XmlId::InterfaceItemsScrollPosition, 1, kQuiet);
    panel.SetItems(Items(3));
    panel.PlaceItems();
    const TItem& shown = *panel.GetItems()[1];
    EXPECT_EQ(shown.GetPosition(), wxPoint(5, 10));
    // Half a level above its own placeholder, so the item is drawn over it.
    EXPECT_FLOAT_EQ(registry.Get<EParent>(shown.GetEntity()).zOrder,
                    registry.Get<EParent>(panel.GetButtons()[0]->GetEntity()).zOrder + 0.5f);
    // Item 2 belongs to the second placeholder and keeps its initial position.
    EXPECT_EQ(panel.GetItems()[2]->GetPosition(), wxPoint(0, 0))
        << "a placeholder without area places nothing";
}

TEST_F(TGInterfaceTest, ButtonListChangesAddActionAreasAndDropRemovedButtons) {
    const TQelObjRef command = Button(3), area = Button(4);
    THInterface panel(data);
    ASSERT_EQ(panel.GetActiveCommand(), command);
    // The removal reaches the running panel, which drops the button and, as it was the active
    // command, clears the selection as well.
    data.RemoveLink(XmlId::InterfaceButtons, command, true);
    EXPECT_EQ(panel.GetButtons().size(), 1u);
    EXPECT_FALSE(panel.GetActiveCommand().IsSet());
    EXPECT_EQ(panel.GetEntityOf(command), -1);

    // Starts only now, so it holds nothing but errors from the additions that follow.
    LogRecorder log(LOG_ERROR);
    TQelObjRef copy = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    copy.SetInt(XmlId::ButtonType, 4, 0);
    data.AddLink(XmlId::InterfaceButtons, copy, true);
    EXPECT_TRUE(log.Lines().empty());
    TQelObjRef look = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    look.SetInt(XmlId::ButtonType, 3, 0);
    // A command added while running is reported as an error but still gets its button, so the
    // count rises to 3.
    data.AddLink(XmlId::InterfaceButtons, look, true);
    EXPECT_EQ(panel.GetButtons().size(), 3u);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"only action areas can be created/duplicated"});
    for (const TQelObjRef& object : {area, copy, look})
        EXPECT_NE(panel.GetEntityOf(object), -1);
    EXPECT_EQ(panel.GetButtons()[0]->GetDataObject(), area) << "sorted by the objects' order";
}

TEST_F(TGInterfaceTest, ResetAppliesTheFadeFields) {
    Button(3);
    THInterface panel(data);
    // All three fields are written quietly, so the panel knows nothing of them until Reset reads
    // them.
    data.SetInt(XmlId::InterfaceVisibility, 30, kQuiet);
    data.SetInt(XmlId::InterfaceDestVisibility, 70, kQuiet);
    data.SetInt(XmlId::InterfaceTimeToDestVisibility, 0, kQuiet);
    panel.Reset();
    // With no time left the fade is already over, and the target of 70 applies.
    EXPECT_FLOAT_EQ(panel.GetVisibility(), 0.7f);
    data.SetInt(XmlId::InterfaceTimeToDestVisibility, 100000, kQuiet);
    panel.Reset();
    // With a long fade Reset begins again at 30. Hardly any time has passed, so the tolerance only
    // covers the first small step towards 70.
    EXPECT_NEAR(panel.GetVisibility(), 0.3f, 0.01f);
    EXPECT_EQ(panel.GetDestVisibility(), 70);
}

TEST_F(TGInterfaceTest, PaintDrawsTheBackgroundAtItsPositionAndFadedThenTheButtons) {
    const TQelObjRef first = Button(0);
    first.SetPointList(XmlId::ButtonPolygon, {{0, 0}, {10, 0}, {10, 20}, {0, 20}}, 0);
    THInterface panel(data);
    panel.SetItems(Items(1));
    data.SetInt(XmlId::InterfaceVisibility, 50, kNotify);
    panel.SetPosition({300, 200});
    // Drops what was drawn earlier, so that index 0 is the background.
    renderer.draws.clear();
    panel.Paint();
    ASSERT_FALSE(renderer.draws.empty());
    // Elements 6 and 7 of the matrix hold the translation, which is the panel's position.
    EXPECT_FLOAT_EQ(renderer.draws[0].transform.m[6], 300.0f);
    EXPECT_FLOAT_EQ(renderer.draws[0].transform.m[7], 200.0f);
    EXPECT_FLOAT_EQ(renderer.draws[0].alpha, 0.5f);
    // PlaceItems was not called by the test. The position is relative to the panel: (5, 10), not
    // (305, 210).
    EXPECT_EQ(panel.GetItems()[0]->GetPosition(), wxPoint(5, 10)) << "items placed while painting";
    data.SetBool(XmlId::InterfaceVisible, false, kNotify);
    renderer.draws.clear();
    panel.Paint();
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(TGInterfaceTest, TextsOfInterfacesWithoutAMatrixMayLeaveTheScreenWhilePainting) {
    ActionTextHost host;
    // Without this field the panel would not ask the host for the action text, and nothing would
    // be recorded.
    data.SetBool(XmlId::InterfaceDrawActionText, true, 0);
    THInterface panel(data);
    // Matrix 0 stands for an interface without one. The flag must be off only while that panel
    // paints, and on again afterwards for everything drawn later.
    for (int32_t matrix : {0, 2}) {
        data.SetInt(XmlId::InterfaceMatrixId, matrix, kQuiet);
        panel.Paint();
        EXPECT_TRUE(GetTextDrawFlags().keepOnScreen) << "restored after painting";
    }
    // One entry for each Paint, taken while the text was being drawn: off for matrix 0, on for
    // matrix 2.
    EXPECT_EQ(host.keptOnScreen, (std::vector<bool>{false, true}));
}

TEST_F(TGInterfaceTest, ActionAreasShowTheirTextsAndRefreshShowsEveryButtonsText) {
    RecordingScripts scripts;
    TComponentScripts::Install(&scripts);
    const TQelObjRef label = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
    const TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    // Makes a button of the given type with a text component whose link 0 is the label and link 1
    // the font. The name is what the recorder prints for the owner.
    const auto withText = [&](int32_t type, const char* name) {
        TQelObjRef button = Button(type);
        button.SetName(TUtf8String(name));
        TQelObjRef c = game.CreateObject(TableId::Components, button, XmlId::ButtonComponents, false);
        c.SetInt(XmlId::ComponentType, 1, 0);
        c.SetString(XmlId::ComponentData, TUtf8String("{'tx':0,'ft':1}"), 0);
        c.AddLink(XmlId::ComponentLinks, label, false);
        c.AddLink(XmlId::ComponentLinks, font, false);
    };
    withText(4, "area");
    withText(3, "command");
    {
        THInterface panel(data);
        // Loading the component of an action area shows its text straight away. The command has
        // the same component, but it is not loaded.
        panel.BuildBehaviours();
        ASSERT_EQ(scripts.calls, (std::vector<std::string>{"text on area"})) << "only action areas load components";
        panel.ShowActionAreaTexts();
        EXPECT_EQ(scripts.calls.size(), 2u);
        // Refresh goes through all buttons, yet the command has no loaded text, so the third entry
        // again comes from the area.
        panel.Refresh(false);
        EXPECT_EQ(scripts.calls, (std::vector<std::string>(3, "text on area")));
    }
    // The panel is gone by now; the global pointer must not outlive the local recorder.
    TComponentScripts::Install(nullptr);
}
