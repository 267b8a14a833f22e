// The inspector's list models: search filtering and its highlight ranges, value texts, sound
// rows with their icons and indentation, the selection of object lists, and the rows of a Lua
// error's stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bus/AudioBus.h"
#include "audio/bus/AudioMixer.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/engine/AudioDataSource.h"
#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/ExceptionsProvider.h"
#include "devtools/LuaErrorRecords.h"
#include "devtools/LuaErrorRows.h"
#include "devtools/SearchableQelObjProvider.h"
#include "devtools/SoundDataProvider.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own game, and names made
// in one test cannot turn up in the list of another.
class InspectorListModels : public ::testing::Test {
protected:
    TQelObjRef Named(int32_t table, const char* name) {
        TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    std::vector<std::string> Names(const SearchableQelObjProvider& provider) {
        // Walks the objects in row order, so comparing the result checks the order as well as the
        // filtering.
        std::vector<std::string> names;
        for (const TQelObjRef& object : provider.objects)
            names.push_back(object.GetName().CStr());
        return names;
    }
    TQuelvarineGame game;
};

// A bus that renders nothing: enough to build trees.
class SilentBus final : public soundengine::AudioBus {
public:
    SilentBus() : AudioBus(0) {}
    int32_t Render(float*, int32_t) override { return 0; }
    void UpdateValues() override {}
};

// A source at 1.5 s of 3 s.
class HalfwaySource final : public soundengine::AudioDataSource {
public:
    bool Open(const uint8_t*, int64_t) override { return true; }
    int32_t Seek(int64_t) override { return 0; }
    // Both times are in milliseconds; a row shows them in seconds with one decimal, so 1500 and
    // 3000 must come out as 1.5 and 3.0.
    int64_t GetPosition() override { return 1500; }
    int64_t GetDuration() override { return 3000; }
    int32_t Read(uint8_t*, int32_t) override { return 0; }
    std::string Describe() override { return "halfway"; }
};

} // namespace

// Filtering and highlighting follow different rules: a name stays when it contains the text in any
// case, but a range is recorded only where the case matches too. A kept row can therefore have no
// range at all.
TEST_F(InspectorListModels, SearchKeepsNamesContainingTheTextAnyCaseAndLightsExactOnes) {
    const std::vector<TQelObjRef> doors = {
        Named(TableId::Objects, "Door_1"), Named(TableId::Objects, "BackDoor"),
        Named(TableId::Objects, "trapdoor"), Named(TableId::Objects, "Window")};
    SearchableQelObjProvider provider;
    TextBox search;
    search.SetText("Door");
    provider.SetObjects(doors, &search);
    EXPECT_EQ(Names(provider), (std::vector<std::string>{"Door_1", "BackDoor", "trapdoor"}));
    // The ranges run parallel to the kept objects, not to the input: Window is dropped and gets no
    // entry.
    ASSERT_EQ(provider.ranges.size(), 3u);
    ASSERT_EQ(provider.ranges[0].size(), 1u);
    EXPECT_EQ(provider.ranges[0][0].start, 0u);
    ASSERT_EQ(provider.ranges[1].size(), 1u);
    // In BackDoor the match begins after the four letters of Back, and the end is exclusive: 4 + 4
    // = 8.
    EXPECT_EQ(provider.ranges[1][0].start, 4u);
    EXPECT_EQ(provider.ranges[1][0].end, 8u);
    EXPECT_TRUE(provider.ranges[2].empty()) << "trapdoor holds no exact-case Door";

    // With lower-case text the same three names stay, but the highlight moves to trapdoor, where
    // door follows the four letters of trap.
    search.SetText("door");
    provider.SetObjects(doors, &search);
    EXPECT_EQ(provider.objects.size(), 3u);
    EXPECT_TRUE(provider.ranges[0].empty());
    EXPECT_TRUE(provider.ranges[1].empty());
    ASSERT_EQ(provider.ranges[2].size(), 1u);
    EXPECT_EQ(provider.ranges[2][0].start, 4u);

    // An empty text keeps all four objects and lights nothing. Passing no search box at all also
    // keeps all four.
    search.SetText("");
    provider.SetObjects(doors, &search);
    EXPECT_EQ(provider.objects.size(), 4u);
    for (const auto& ranges : provider.ranges)
        EXPECT_TRUE(ranges.empty());
    provider.SetObjects(doors, nullptr);
    EXPECT_EQ(provider.objects.size(), 4u);
}

// The search moves on by one character after a hit, not by the length of the hit. In aaaa the text
// aa is found at 0, 1 and 2, ending at 2, 3 and 4; skipping whole hits would find only two.
TEST_F(InspectorListModels, OverlappingOccurrencesAreEachRecorded) {
    const std::vector<SearchRange> found = FindSearchRanges("aaaa", "aa");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].start, 1u);
    EXPECT_EQ(found[2].end, 4u);
}

// The whole part comes from the integer and the fraction from the float: -1 with -0.75 gives
// -1.75, while -3 with -3.25 gives -3.25. A fraction of 0.005 is too small to show, so the text
// stays a plain 0.
TEST_F(InspectorListModels, ValueNumbersShowTwoDecimalsOfAFractionAboveOneHundredth) {
    const struct {
        int32_t integer;
        float number;
        const char* text;
    } cases[] = {
        {-3, -3.25f, "-3.25"}, {0, 0.005f, "0"}, {12, 12.5f, "12.50"}, {7, 7.0f, "7"}, {-1, -0.75f, "-1.75"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatValueNumber(c.integer, c.number), c.text) << c.text;
}

TEST_F(InspectorListModels, SelectionCallbacksGetTheObjectOfOneSelectedRowOnly) {
    auto* provider = new SearchableQelObjProvider;
    ListBox list(provider);
    provider->SetObjects({Named(TableId::Scenes, "Cabin"), Named(TableId::Scenes, "Garden")}, nullptr);
    std::vector<std::string> told;
    // The callback also runs when there is no single object to report; it then gets an empty
    // reference, written down here as <empty>.
    provider->selectionCallbacks.push_back(
        [&told](TQelObjRef object) { told.push_back(object.IsSet() ? object.GetName().CStr() : "<empty>"); });
    list.SetSelection(1);
    // One row reports its object. Two rows and no row both report the empty reference, so a
    // listener can drop what it showed before.
    provider->OnSelectionChanged({1});
    provider->OnSelectionChanged({0, 1});
    provider->OnSelectionChanged({});
    EXPECT_EQ(told, (std::vector<std::string>{"Garden", "<empty>", "<empty>"}));
    // The list still has row 1 selected, but only row 0 exists now. The lookup has to check the
    // row against the object count before it indexes.
    provider->SetObjects({Named(TableId::Scenes, "Attic")}, nullptr);
    EXPECT_FALSE(provider->GetSelectedObject().IsSet()) << "the selected row is now outside the objects";
}

TEST_F(InspectorListModels, HighlightIsTheLastMatchingRowAndStaysWithoutOne) {
    SearchableQelObjProvider provider;
    const TQelObjRef cabin = Named(TableId::Scenes, "Cabin");
    // The cabin stands in rows 0 and 2, so a search that stopped at the first match would give 0
    // instead of 2.
    provider.SetObjects({cabin, Named(TableId::Scenes, "Garden"), cabin}, nullptr);
    provider.HighlightObject(cabin);
    EXPECT_EQ(provider.highlighted, 2);
    // An empty reference matches no row, and the earlier highlight is kept, not reset.
    provider.HighlightObject(TQelObjRef());
    EXPECT_EQ(provider.highlighted, 2);
}

TEST_F(InspectorListModels, SoundIconsFollowThePlayState) {
    EXPECT_STREQ(SoundStateIcon(2), "play.png");
    EXPECT_STREQ(SoundStateIcon(1), "pause.png");
    EXPECT_STREQ(SoundStateIcon(0), "stop.png");
    // A state outside 0 to 2 falls back to the stop icon.
    EXPECT_STREQ(SoundStateIcon(7), "stop.png");
    // 1.25 is exact in binary, so rounding it to one decimal is a tie that goes to the even digit:
    // 1.2, not 1.3. The last four arguments leave no trace here because the second flag is false.
    EXPECT_EQ(SoundItemText("door.ogg", 0.5f, 0.25f, 1.25, 3.0, true, false, 0, 0, 0, 1),
              "door.ogg 0.50 0.25 1.2 3.0  loop  ");
    // With the second flag set, the last four arguments follow as a number with six decimals, a
    // pair joined by a slash and another number.
    EXPECT_EQ(SoundItemText("a", 1, 1, 0, 0, false, true, 0.5f, 100, 400, 1),
              "a 1.00 1.00 0.0 0.0   0.500000 100/400 1.000000");
}

TEST_F(InspectorListModels, DeepBusAndMixerTreesShowInFull) {
    auto root = std::make_unique<SilentBus>();
    soundengine::AudioBus* tip = root.get();
    for (int depth = 1; depth < 15; ++depth) {
        auto child = std::make_unique<SilentBus>();
        child->name = "bus" + std::to_string(depth);
        // The plain pointer is taken before the move, because child is null once push_back has
        // taken it. The tree owns each bus from then on, and tip only points at the deepest one.
        soundengine::AudioBus* next = child.get();
        tip->children.push_back(std::move(child));
        tip = next;
    }
    root->name = "root";
    std::vector<SoundRow> rows;
    AddBusTree(rows, *root, 0);
    ASSERT_EQ(rows.size(), 15u);
    // Each level indents by three spaces and the root is at depth 0, so bus14 has 14 * 3 = 42.
    EXPECT_EQ(rows[14].text, std::string(42, ' ') + "bus14 1.00 1.00 0.00 0.00");
    // A bus has no play state; -1 lies outside the states 0 to 2 that have icons of their own.
    EXPECT_EQ(rows[14].state, -1);

    soundengine::AudioMixer mixer;
    mixer.name = "master";
    auto music = std::make_unique<soundengine::AudioMixer>();
    music->name = "music";
    mixer.children.push_back(std::move(music));
    // The tree functions append to the rows they are given, so the bus rows must go first.
    rows.clear();
    AddMixerTree(rows, mixer, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "   Mixer: music 1.00 0.00 0.00 0.00");
}

TEST_F(InspectorListModels, SourceBusRowsAddThePlayPositionAndLengthOfTheirData) {
    soundengine::AudioSourceBus source;
    source.name = "rain";
    std::vector<SoundRow> rows;
    // The same bus is added twice, before and after it gets its data, so the two rows differ only
    // in the position and length at the end.
    AddBusTree(rows, source, 1);
    source.dataSource = std::make_unique<HalfwaySource>();
    AddBusTree(rows, source, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "   rain 1.00 1.00 0.00 0.00") << "no data: no position";
    EXPECT_EQ(rows[1].text, "   rain 1.00 1.00 0.00 0.00 1.5 3.0");
}

TEST_F(InspectorListModels, SoundRowsWithoutASoundSystemAreEmpty) {
    SoundDataProvider provider;
    // The planted row shows that a refill without a sound system clears old rows instead of
    // returning early and leaving them.
    provider.rows.push_back({"stale", 2});
    provider.Refill(nullptr);
    EXPECT_EQ(provider.GetCount(false), 0u);
}

TEST_F(InspectorListModels, StackRowsAndTheFrameAnErrorOpensAt) {
    const struct {
        LuaStackFrameRecord frame;
        const char* row;
    } cases[] = {
        {{"#scene script", 12, "onEnter", {}, {}}, "scene script:onEnter:12"},
        {{"=[C]", -1, "pcall", {}, {}}, "[C]:pcall"},
        {{"@scripts/main.lua", 0, "", {}, {}}, "scripts/main.lua:0"},
        {{"(99,12345)", 3, "", {}, {}}, "(99,12345):3"},
        {{"plain", 5, "", {}, {}}, "plain:5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLuaStackRow(c.frame), c.row);

    // Fewer than three rows give -1. Otherwise row 2 is chosen, or row 3 when row 2 is [C] and a
    // row follows it; a [C] in the last row is kept.
    EXPECT_EQ(StartingStackRow({"a", "b"}), -1);
    EXPECT_EQ(StartingStackRow({"a", "b", "c"}), 2);
    EXPECT_EQ(StartingStackRow({"a", "b", "[C]"}), 2);
    EXPECT_EQ(StartingStackRow({"a", "b", "[C]", "d"}), 3);
    EXPECT_EQ(StartingStackRow({"a", "b", "c", "d"}), 2);
}

TEST_F(InspectorListModels, ErrorRowsAreTheRecordedMessages) {
    // The records are shared by the whole process and other tests may have added some, so the new
    // row is found from the count before it, not assumed to be 0.
    const size_t before = LuaErrorRecords().size();
    LuaErrorRecord record;
    record.message = "attempt to index a nil value";
    AddLuaErrorRecord(record);
    ExceptionsProvider provider;
    ASSERT_EQ(provider.GetCount(false), LuaErrorRecords().size());
    EXPECT_STREQ(provider.GetText(provider.GetCount(false) - 1), "attempt to index a nil value");
    std::vector<int32_t> told;
    provider.selectionCallbacks.push_back([&told](int32_t row) { told.push_back(row); });
    // An empty selection tells the callbacks nothing, so only the second call leaves a row number
    // in told.
    provider.OnSelectionChanged({});
    provider.OnSelectionChanged({uint64_t(before)});
    EXPECT_EQ(told, std::vector<int32_t>{int32_t(before)});
}
