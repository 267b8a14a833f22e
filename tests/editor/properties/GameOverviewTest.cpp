// The game overview: letters, words and sentences of a text; the texts counted per speaker in
// the editing language; counts and sizes per kind of object, and the size units.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "editor/properties/EditorGameOverview.h"
#include "editor/properties/TextStatistics.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "tests/editor/properties/PageHarness.h"

namespace {

// "Hi. Go!" counts three sentences: the two ended by a mark and one more after the last mark. The
// three dots of "Wait..." act as one mark and give two. Text without any mark is one sentence, and
// a double or leading space adds no word.
TEST(TextFigures, LettersWordsAndSentences) {
    const struct {
        const char* text;
        int64_t letters, words, sentences;
    } cases[] = {
        {"Hi. Go!", 4, 2, 3},
        {"Wait...", 4, 1, 2},
        {". ,!", 0, 1, 1},
        {"Two  spaces", 9, 2, 1},
        {" Leading", 7, 1, 1},
        {"", 0, 0, 0},
        {"!!", 0, 0, 0},
        {"a,b", 2, 1, 1},
        {"\xC3\xA9t\xC3\xA9", 3, 1, 1},
        // One character outside the basic plane is two code units.
        {"\xF0\x9F\x98\x80!", 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Letters are not bytes: the accented word in the table takes five bytes of UTF-8 but
        // counts as three letters.
        const TextFigures figures = CountTextFigures(c.text);
        EXPECT_EQ(figures.letters, c.letters);
        EXPECT_EQ(figures.words, c.words);
        EXPECT_EQ(figures.sentences, c.sentences);
    }
}

// Units are powers of 1000, and the next one starts only above the limit: 1000 is still Bytes and
// 1001 becomes KB. The division drops the remainder, so 1001 gives 1. MB is the largest unit,
// hence 5000000 MB.
TEST(MemorySizes, UnitsByMagnitude) {
    const struct {
        uint64_t bytes;
        const char* number;
        const char* unit;
    } cases[] = {{0, "0", "Bytes"},           {1000, "1000", "Bytes"},    {1001, "1", "KB"},
                 {1000000, "1000", "KB"},     {1000001, "1", "MB"},       {2500000000ull, "2500", "MB"},
                 {5000000000000ull, "5000000", "MB"}};
    for (const auto& c : cases) {
        std::string number, unit;
        FormatMemorySize(c.bytes, number, unit);
        EXPECT_EQ(number, c.number) << c.bytes;
        EXPECT_EQ(unit, c.unit) << c.bytes;
    }
}

// Provides two languages and one action to hold the texts. The current language is set outside the
// fixture's own members, so TearDown resets it before the base class cleans up.
class GameOverview : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        language = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        other = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        SetCurrentLanguage(language);
        action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    }
    void TearDown() override {
        ResetLanguages();
        PageHarness::TearDown();
    }
    // A part of the game action with the command, speaking the text in the editing language.
    TQelObjRef Part(int32_t command, const char* text, const TQelObjRef& speaker = TQelObjRef(),
                    bool inLanguage = true) {
        const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        // Without a speaker no link is stored at all, which is the case the statistics count as
        // narration.
        if (!speaker.IsEmpty()) part.StoreLink(XmlId::ActionPartAltLink, speaker, false, false);
        const TQelObjRef spoken = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
        // With inLanguage false the text gets an entry for the other language only, so the editing
        // language has nothing to count for it.
        TTextRef(spoken).GetOrAddLanguageEntry(inLanguage ? language.GetId().id : other.GetId().id).text =
            TUtf8String(text);
        return part;
    }
    TQelObjRef language, other, action;
};

TEST_F(GameOverview, TextsAreCountedPerSpeakerInTheEditingLanguage) {
    // An id of 0 is a valid speaker and must not be taken for a missing one; the Hero line below
    // depends on that.
    ASSERT_EQ(hero.GetId().id, 0) << "the fixture's first character has object id 0";
    EXPECT_EQ(BuildTextStatistics(game, language.GetId().id), "") << "no texts: an empty box";
    Part(23, "Hi. Go!", hero);
    Part(23, "Wait...", hero);
    Part(23, "Who is there?");
    Part(71, "Once upon a time.");
    Part(155, "A lamp.");
    Part(1, "Other command text");
    Part(23, "Not in this language", hero, false);
    // Neither this disabled part nor the text in the other language is counted, so Hero stays at
    // two texts: 4 and 4 letters, 2 and 1 words, 3 and 2 sentences.
    Part(23, "Skipped", hero).SetBool(XmlId::ActionPartDisabled, true, 0);
    const TQelObjRef ghost = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    ghost.SetName(TUtf8String("Ghost"));
    Part(23, "Boo", ghost);
    // Command 1 falls into the line without a name, 155 into Object Texts, and 71 joins the
    // speakerless 23 under Narration. "Once upon a time." brings 13 letters and 2 sentences, so
    // "Who is there?" adds 11 and 1: its question mark counts as a letter and ends no sentence.
    EXPECT_EQ(BuildTextStatistics(game, language.GetId().id),
              ": 1 texts, 16 letters, 3 words, 1 sentences\n"
              "Object Texts: 1 texts, 5 letters, 2 words, 2 sentences\n"
              "Narration: 2 texts, 24 letters, 7 words, 3 sentences\n"
              "Hero: 2 texts, 8 letters, 3 words, 5 sentences\n"
              "Ghost: 1 texts, 3 letters, 1 words, 1 sentences\n");
    EXPECT_EQ(BuildTextStatistics(game, -1), "") << "without an editing language nothing is counted";
}

TEST_F(GameOverview, ThePageShowsCountsSizesAndTheStatistics) {
    EditorGameOverview* page = Open(new EditorGameOverview);
    // Nothing was selected; the page binds itself to the game object when it opens.
    EXPECT_EQ(page->GetObject(), game.GetGameObject());
    EXPECT_EQ(page->GetCountLabel(EditorGameOverview::kMenus)->GetText(), "1");
    // The one menu is kept in the scenes table too, so it is taken off the number of scenes.
    EXPECT_EQ(page->GetCountLabel(EditorGameOverview::kScenes)->GetText(),
              std::to_string(game.GetObjectCount(TableId::Scenes) - 1));
    EXPECT_EQ(page->GetCountLabel(EditorGameOverview::kItems)->GetText(), "0")
        << "objects that are not items count only in the total";
    EXPECT_EQ(page->GetCountLabel(EditorGameOverview::kCharacters)->GetText(),
              std::to_string(game.GetObjectCount(TableId::Characters)));
    std::string number, unit;
    FormatMemorySize(uint64_t(game.GetGameObject().GetMemoryUsage()), number, unit);
    EXPECT_EQ(page->GetGameNumber()->GetText(), number);
    EXPECT_EQ(page->GetGameUnit()->GetText(), unit);

    // The lamp becomes an item only after the first page has computed its figures. Asking that
    // page again keeps the 0, while a newly opened page counts 1.
    lamp.SetBool(XmlId::ObjectIsItem, true, 0);
    page->SetParameter(u"CalculateMemSize", u"");
    EXPECT_EQ(page->GetCountLabel(EditorGameOverview::kItems)->GetText(), "0") << "sizes are computed once";
    EditorGameOverview* second = Open(new EditorGameOverview);
    EXPECT_EQ(second->GetCountLabel(EditorGameOverview::kItems)->GetText(), "1");

    // The log starts here so that only the message for the unknown parameter is looked for.
    PageLog log(LOG_INFO);
    page->SetParameter(u"Zoom", u"2");
    EXPECT_EQ(log.Count("Invalid parameter 'Zoom' for editor GameOverview."), 1);

    Part(23, "Hi. Go!", hero);
    // Running the callbacks stands in for a click. The statistics are built at that moment, so the
    // part added just before is included.
    for (auto& callback : page->GetCountWordsButton()->clickCallbacks)
        callback();
    EXPECT_EQ(page->GetStatistics()->GetText(), "Hero: 1 texts, 4 letters, 2 words, 3 sentences\n");
}

} // namespace
