// The object list's rows as drawn (folder rows without their "-", the search highlight in
// pieces, the markers by table) and the search over text objects in two languages.
#include "ControlTestGame.h"
#include "data/game/TTextRef.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TextLanguages.h"

namespace {

// The graphics log holds colours as decimal numbers, so this one is searched for as 7909.
constexpr uint32_t kHighlight = 0x001EE5;

// Draws lists into a text log and a log of graphics calls and reads the results back from them.
// Drawn empties both logs, draws once and stores the x of each text. Highlights and the marker
// scan read the same graphics log, so they describe the latest Drawn and must come after it.
class ObjectListRows : public ControlTest {
protected:
    void TearDown() override {
        // The current language is set outside the fixture and refers to an object of this test's
        // game, so it is emptied before the base class tears down.
        SetCurrentTextLanguage(TQelObjRef());
        ControlTest::TearDown();
    }
    QelObjListCtrl* List() {
        QelObjListCtrl* list = Place(new QelObjListCtrl);
        list->SetRect({0, 0, 300, 400});
        return list;
    }
    // Makes a new scene whose objects are created in the order given, so row numbers follow the
    // argument list and hall's Door and Key stay out of it.
    TQelObjRef Scene(std::initializer_list<const char*> names) {
        const TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        for (const char* name : names)
            game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false).SetName(TUtf8String(name));
        return scene;
    }
    // The texts the list drew, in order, after the log was emptied.
    std::vector<std::string> Drawn(QelObjListCtrl& list) {
        std::vector<std::string>& log = InstallBlockFonts();
        // The log may hold lines of an earlier draw. Both logs are emptied together so that texts
        // and rectangles belong to the same pass.
        log.clear();
        graphics.calls.clear();
        list.Layout();
        list.Draw();
        std::vector<std::string> texts;
        pieceX.clear();
        for (const std::string& line : log) {
            // The numbers start at the sixth character. Two fields that end in a space are skipped
            // and the rest is taken whole, so a text with spaces of its own, such as "Hall: ",
            // isn't cut.
            texts.push_back(line.substr(line.find(' ', line.find(' ', 5) + 1) + 1));
            // stoi stops at the space after the first number, which is the x. It is stored at the
            // same index as the text.
            pieceX.push_back(std::stoi(line.substr(5)));
        }
        return texts;
    }
    // The x and width of every highlight rectangle drawn.
    std::vector<std::pair<int32_t, int32_t>> Highlights() {
        std::vector<std::pair<int32_t, int32_t>> boxes;
        // A highlight is known by how its call ends, since position and size differ from one to
        // the next.
        const std::string suffix = " " + std::to_string(kHighlight) + " 0.500000";
        for (const std::string& call : graphics.calls) {
            // The length is tested before the comparison: the sizes are unsigned, so for a call
            // shorter than the suffix the difference would wrap to a huge position and compare
            // would throw.
            if (call.rfind("fill ", 0) != 0 || call.size() < suffix.size() ||
                call.compare(call.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            int32_t x = 0, y = 0, width = 0;
            std::sscanf(call.c_str(), "fill %d %d %d", &x, &y, &width);
            boxes.push_back({x, width});
        }
        return boxes;
    }
    using Texts = std::vector<std::string>;

    // The x of each text drawn by the last Drawn.
    std::vector<int32_t> pieceX;
    TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
};

TEST_F(ObjectListRows, FolderRowsAreDrawnWithoutTheirMinusExceptAmongAGamesActions) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, Scene({"-Doors", "Door1", "Door2", "-Windows", "Window1"}));
    EXPECT_EQ(Drawn(*list), (Texts{"Doors", "Door1", "Door2", "Windows", "Window1"}));
    // Collapsing row 0 hides the rows up to the next folder row: Door1 and Door2 go, while Windows
    // and its Window1 stay.
    list->ToggleFolder(0);
    EXPECT_EQ(Drawn(*list), (Texts{"Doors", "Windows", "Window1"}));
    // The editor-wide set outlives the test.
    list->ToggleFolder(0);

    // The same kind of name as above, but on actions owned by the game, where the minus is part of
    // what is drawn.
    for (const char* name : {"-Doors", "Door1"})
        game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false)
            .SetName(TUtf8String(name));
    const TQelObjFilter actions(&game, "\\eGame\\VGameActions\\eActions");
    QelObjListCtrl* gameActions = List();
    ASSERT_TRUE(gameActions->SetFilter(&actions, 1, game.GetGameObject()));
    EXPECT_EQ(Drawn(*gameActions), (Texts{"-Doors", "Door1"}));
}

TEST_F(ObjectListRows, AMatchIsDrawnInPiecesOverItsHighlight) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, Scene({"Door1", "FrontDOOR", "Window1", "doorDoor"}));
    list->ApplySearch("door");
    // Window1 has no match and isn't drawn. Door1 gives a matched and a plain piece, FrontDOOR a
    // plain and a matched one, and doorDoor two matches side by side. The pieces keep the case of
    // the name, not of the search.
    EXPECT_EQ(Drawn(*list), (Texts{"Door", "1", "Front", "DOOR", "door", "Door"}));
    // Under each matched piece, as wide as its blocks of 7 pixels a byte.
    EXPECT_EQ(Highlights(), (std::vector<std::pair<int32_t, int32_t>>{
                                {pieceX[0], 28}, {pieceX[3], 28}, {pieceX[4], 28}, {pieceX[5], 28}}));
    // "Front" is 5 bytes, so the match after it starts 5 times 7, or 35 pixels, further on: the
    // pieces join without a gap.
    EXPECT_EQ(pieceX[3], pieceX[2] + 35);

    // A parent label ends with the name, whose offsets the ranges are.
    QelObjListCtrl* labelled = List();
    labelled->SetParentLevels(1);
    labelled->SetFilter(&sceneObjects, 1, hall);
    labelled->ApplySearch("door");
    // The match in Door runs from 0 to 4 in the name, but the row reads "Hall: Door". Unless the
    // range is moved past the six characters of the prefix, the cut would fall inside "Hall: ".
    EXPECT_EQ(Drawn(*labelled), (Texts{"Hall: ", "Door"}));

    // A rename redraws without searching again, leaving ranges beyond the text: they are cut.
    ASSERT_TRUE(Run("setName(" + Ref(list->GetRowObject(0)) + ",'Do')"));
    FlushLinkNotifications();
    EXPECT_EQ(Drawn(*list), (Texts{"Do", "Front", "DOOR", "door", "Door"}));
    // The range is cut to 0 to 2, which makes 2 times 7, or 14 pixels.
    EXPECT_EQ(Highlights().front(), std::make_pair(pieceX[0], 14));
}

TEST_F(ObjectListRows, MarkersFollowTheTableOfTheRowsObject) {
    // Two values without a name, one with a number and one marked random, so that each kind of
    // marker appears once.
    const TQelObjRef coins = game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
    coins.SetInt(XmlId::ValueInt, -12, 0);
    const TQelObjRef dice = game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
    dice.SetBool(XmlId::ValueRandom, true, 0);
    QelObjListCtrl* list = List();
    const TQelObjFilter values(&game, "\\eScenes\\VSceneValues\\eValues");
    list->SetFilter(&values, 1, hall);
    const Texts drawn = Drawn(*list);
    // Each row draws its label first and its marker after it: the number for the first value, "R"
    // for the random one.
    EXPECT_EQ(drawn, (Texts{"Unnamed", "-12", "Unnamed", "R"}));

    const TQelObjRef english =
        game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    const TQelObjRef german =
        game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    // The current language supplies the row labels, and the marker language set below decides the
    // colour of the square.
    SetCurrentTextLanguage(english);
    TQelObjRef texts[2];
    for (TQelObjRef& text : texts) {
        text = game.CreateObject(TableId::Texts, game.GetGameObject(), XmlId::GameTexts, false);
        TTextRef(text).GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Hello");
    }
    // Only the second text also gets German, which is the one difference between the two rows.
    TTextRef(texts[1]).GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String("Hallo");
    const TQelObjFilter allTexts(&game, "\\eTexts");
    QelObjListCtrl* textList = List();
    textList->textMode = true;
    textList->SetMarkerLanguage(german);
    textList->SetFilterWithoutOwner(&allTexts, 2);
    const Texts textRows = Drawn(*textList);
    // In text mode the marker is the object's id, drawn after the text.
    EXPECT_EQ(textRows, (Texts{"Hello", std::to_string(texts[0].GetId().id), "Hello",
                               std::to_string(texts[1].GetId().id)}));
    std::vector<uint32_t> markers;
    for (const std::string& call : graphics.calls) {
        int32_t x, y, width, height;
        unsigned color;
        // All five numbers must be read before the sizes are looked at, as a shorter call would
        // leave some of them unset. Only the marker squares are 6 by 6 here, which keeps
        // backgrounds and other fills out.
        if (std::sscanf(call.c_str(), "fill %d %d %d %d %u", &x, &y, &width, &height, &color) == 5 &&
            width == 6 && height == 6)
            markers.push_back(color);
    }
    // The order is that of the rows: the first text lacks German, the second has both languages.
    EXPECT_EQ(markers, (std::vector<uint32_t>{0x006FFF, 0x5DFF00})) << "green only with both languages";
}

// A list whose rows' text caches a font keeps laid out until the list resets them.
class CachingList : public QelObjListCtrl {
public:
    // Plays the part of a font that keeps a laid-out text: a count of 1 is left in the cache after
    // each draw, and the next draw notes whether it is still there. A count of 0 means that the
    // list has reset the row or that it was never drawn.
    void DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered, bool selected,
                  int32_t textX, int32_t textY, TextCache* cache) override {
        if (row >= laidOut.size()) laidOut.resize(row + 1);
        // Read before the base class draws and before the count is set below, otherwise it would
        // tell of this draw and not of the previous one.
        laidOut[row] = cache->glyphCount != 0;
        QelObjListCtrl::DrawItem(row, rect, style, hovered, selected, textX, textY, cache);
        cache->glyphCount = 1;
    }
    // By row number, as found at the row's latest draw.
    std::vector<bool> laidOut;
};

TEST_F(ObjectListRows, AnEditOfAListedTextAndItsUndoLayTheRowOutAgain) {
    const TQelObjRef english =
        game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    SetCurrentTextLanguage(english);
    const TQelObjRef text = game.CreateObject(TableId::Texts, game.GetGameObject(), XmlId::GameTexts, false);
    TTextRef(text).GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Hello");
    const TQelObjFilter allTexts(&game, "\\eTexts");
    CachingList* list = Place(new CachingList);
    list->SetRect({0, 0, 300, 400});
    list->textMode = true;
    list->SetFilterWithoutOwner(&allTexts, 2);
    // The names of the game's objects are texts too and are listed as well, so the row is looked
    // up, not assumed. It is used as an index below, so -1 has to stop the test.
    const int32_t row = list->FindRow(text.GetId());
    ASSERT_GE(row, 0);
    // Draws once and tells whether the row came without a cached layout. The row must have been
    // drawn for its flag to exist.
    const auto drawnAgain = [&] {
        list->Layout();
        list->Draw();
        return !list->laidOut[size_t(row)];
    };
    // The first draw fills the cache and its answer is of no interest; the second must find the
    // cache intact.
    drawnAgain();
    EXPECT_FALSE(drawnAgain()) << "an unchanged row keeps its layout";
    // Puts "!" after the five letters of "Hello", as an undoable command, so that the Undo below
    // has something to take back.
    ASSERT_TRUE(Run("textUpdate(VTextTextLanguages," + Ref(text) + ",'!',false,5,1,{flags=1,index=0})"));
    FlushLinkNotifications();
    EXPECT_EQ(std::string(list->GetText(uint64_t(row))), "Hello!");
    EXPECT_TRUE(drawnAgain());
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // The undo changes the text as much as the edit did. A layout kept from "Hello!" would show
    // the wrong text.
    EXPECT_TRUE(drawnAgain());
}

// Lists texts in two languages, English as the current one and German as the list's own. The game
// already has texts for its objects' names and these take the first rows, so the helpers and tests
// count from existing on, where entry i of the table stands at row existing + i.
class TextSearch : public ObjectListRows {
protected:
    void SetUp() override {
        ObjectListRows::SetUp();
        english = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        german = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        SetCurrentTextLanguage(english);
        // The objects' name texts, which have no text in either language, come first.
        std::vector<TQelObjRef> names;
        game.GetObjects(TableId::Texts, names, true);
        // Must be taken before the four texts are created, or they would be counted as name texts.
        existing = names.size();
        // Covers the combinations: English only, both, German only, and both again with an "e" in
        // the German text alone.
        const struct {
            const char* english;
            const char* german;
        } entries[] = {
            {"Open the door", ""}, {"A key", "Ein Schluessel"}, {"", "Nur deutsch"}, {"Window", "Fenster"}};
        for (const auto& entry : entries) {
            TQelObjRef text =
                game.CreateObject(TableId::Texts, game.GetGameObject(), XmlId::GameTexts, false);
            // An empty string creates no entry at all, so the text lacks that language and doesn't
            // merely have an empty translation.
            if (*entry.english)
                TTextRef(text).GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String(entry.english);
            if (*entry.german)
                TTextRef(text).GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String(entry.german);
            texts.push_back(text);
        }
        list = List();
        list->textMode = true;
        list->listLanguage = german;
        // Set before the source, because the list already counts when it is filled and not just on
        // ApplySearch.
        list->onSearchCounted = [this](int32_t shown, int32_t untranslated) {
            counts = {shown, untranslated};
        };
        list->SetFilterWithoutOwner(&allTexts, 2);
    }
    std::vector<bool> Shown() {
        std::vector<bool> flags;
        for (uint64_t row = 0; row < list->GetCount(false); ++row) {
            // The name rows are prepared too, so that the rows are gone through in order from 0;
            // only their flags are left out.
            list->PrepareItem(row);
            if (row >= existing) flags.push_back(list->IsItemShown(row));
        }
        return flags;
    }
    // Returns hidden rows as well, which shows which language's text each row holds after a
    // search.
    std::vector<std::string> Texts() {
        std::vector<std::string> shown;
        for (uint64_t row = existing; row < list->GetCount(false); ++row)
            shown.push_back(list->GetText(row));
        return shown;
    }

    TQelObjRef english, german;
    std::vector<TQelObjRef> texts;
    QelObjListCtrl* list = nullptr;
    // No count can be -1, so a callback that never came shows up as a mismatch.
    std::pair<int32_t, int32_t> counts{-1, -1};
    const TQelObjFilter allTexts{&game, "\\eTexts"};
    size_t existing = 0;
};

using Flags = std::vector<bool>;

TEST_F(TextSearch, WithoutASearchTextsWithoutACurrentTextAreHidden) {
    EXPECT_EQ(Shown(), (Flags{true, true, false, true}));
    // Three rows have English text, and one of them, "Open the door", has no German. The hidden
    // name texts lack German too but aren't counted here, unlike during a search.
    EXPECT_EQ(counts, std::make_pair(3, 1));
    list->untranslatedOnly = true;
    // The flag is a plain field, so the empty search is applied again to make the list take it
    // into account.
    list->ApplySearch("");
    // Two conditions meet here: "Nur deutsch" stays hidden for want of an English text, and the
    // rows with German drop out.
    EXPECT_EQ(Shown(), (Flags{true, false, false, false}));
    EXPECT_EQ(Texts()[0], "Open the door");
}

TEST_F(TextSearch, TextsMatchInTheCurrentLanguageThenTheListLanguageThenById) {
    // For "schl" the English "A key" fails, the German text matches, and the row shows "Ein
    // Schluessel". A match by id leaves the English text in place. For "e" the first two rows
    // match in English, while "Window" has no "e" and is found through "Fenster".
    const struct {
        std::string search;
        Flags shown;
        std::vector<std::string> texts;
        std::pair<int32_t, int32_t> counts;
    } cases[] = {
        {"DOOR", {true, false, false, false}, {"Open the door", "A key", "", "Window"}, {1, 1}},
        {"schl", {false, true, false, false}, {"Open the door", "Ein Schluessel", "", "Window"}, {1, 1}},
        {"deutsch", {false, false, true, false}, {"Open the door", "A key", "Nur deutsch", "Window"}, {1, 1}},
        {std::to_string(texts[3].GetId().id),
         {false, false, false, true},
         {"Open the door", "A key", "", "Window"},
         {1, 1}},
        {"e", {true, true, true, true}, {"Open the door", "A key", "Nur deutsch", "Fenster"}, {4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // One list serves all cases, so a search must also undo the previous one: the row that
        // "schl" turned to German reads "A key" again in the next case.
        list->ApplySearch(c.search);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Texts(), c.texts);
        // The name texts have no text in the list language either.
        EXPECT_EQ(counts, std::make_pair(c.counts.first, c.counts.second + int32_t(existing)));
    }
    // The highlight lies in the text that matched.
    list->ApplySearch("SCHL");
    ASSERT_EQ(list->GetMatchRanges()[existing + 1].size(), 1u);
    // "Ein " takes four bytes, so the match in "Ein Schluessel" starts at 4. In the English "A
    // key" there would be no such place.
    EXPECT_EQ(list->GetMatchRanges()[existing + 1][0].start, 4);

    list->untranslatedOnly = true;
    list->ApplySearch("e");
    // All four texts match "e", but only the first has no German.
    EXPECT_EQ(Shown(), (Flags{true, false, false, false}));
}

TEST_F(TextSearch, DigitsInAListOfScenesMatchNamesOnly) {
    // An empty scene, listed after hall: hall is row 0 and this one row 1.
    const TQelObjRef room = Scene({});
    room.SetName(TUtf8String("Room 12"));
    const TQelObjFilter scenes(&game, "\\eScenes");
    QelObjListCtrl* sceneList = List();
    sceneList->SetFilterWithoutOwner(&scenes, 2);
    ASSERT_EQ(sceneList->GetCount(false), 2u);
    sceneList->ApplySearch(std::to_string(hall.GetId().id));
    sceneList->PrepareItem(0);
    // "Hall" contains no digits, so the row must be hidden although the search is exactly its id.
    // In a list of texts the same search would find it.
    EXPECT_EQ(sceneList->IsItemShown(0),
              std::string("Hall").find(std::to_string(hall.GetId().id)) != std::string::npos);
    sceneList->ApplySearch("12");
    sceneList->PrepareItem(1);
    EXPECT_TRUE(sceneList->IsItemShown(1));
}

} // namespace
