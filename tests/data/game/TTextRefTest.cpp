// Texts through TTextRef: the current and the speech language, added entries, value tags and
// the display names of texts.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/game/TextDisplayName.h"
#include "data/model/TQelObjRef.h"

namespace {

// Reads and writes texts in a game with two languages, the default one as English and a second one
// added as German. Entries of a text are keyed by the id of a language object, and reading picks
// the entry of the current language, or for sound that of the speech language. Both choices are
// set through free functions and not stored in the fixture, so they are set before each test and
// reset after it. The later tests build on the same texts to replace value tags and to form
// display names from the chain of owners.
class TTextRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = game.GetGameObject();
        // Relies on a new game having its standard language linked already.
        english = root.GetLink(XmlId::GameStandardLanguage);
        german = game.CreateObject(TableId::Languages, root, XmlId::GameLanguages, true);
        SetCurrentLanguage(english);
        // An empty reference selects no separate speech language; sound then comes from the
        // current language, as the first test shows.
        SetSpeechLanguage(TQelObjRef());
        text = TTextRef(game.CreateObject(TableId::Texts, TQelObjRef(), -1, true));
    }
    void TearDown() override { ResetLanguages(); }

    void AddEntry(const TQelObjRef& language, const char* words, const char* sound) {
        // Has to be a reference: the assignments below write into the entry stored in the text,
        // and a copy would be lost.
        TextValue& entry = text.GetOrAddLanguageEntry(language.GetId().id);
        entry.text = TUtf8String(words);
        entry.sound = TUtf8String(sound);
    }

    TQuelvarineGame game;
    TQelObjRef root;
    TQelObjRef english;
    TQelObjRef german;
    TTextRef text;
};

TEST_F(TTextRefTest, TextAndSpeechFollowTheLanguages) {
    AddEntry(english, "Hello", "speech/en/hello.ogg");
    AddEntry(german, "Hallo", "speech/de/hallo.ogg");
    EXPECT_EQ(text.GetText(), u"Hello");
    wxString words, speech;
    text.GetTextAndSpeech(words, speech);
    // Sound paths are stored with forward slashes and returned with backslashes.
    EXPECT_EQ(speech, u"speech\\en\\hello.ogg");

    // Only the sound changes with this choice; the words keep following the current language.
    SetSpeechLanguage(german);
    text.GetTextAndSpeech(words, speech);
    EXPECT_EQ(words, u"Hello");
    EXPECT_EQ(speech, u"speech\\de\\hallo.ogg");

    SetCurrentLanguage(german);
    EXPECT_EQ(GetCurrentLanguage(), german.GetId().id);
    EXPECT_EQ(text.GetText(), u"Hallo");
    // Only Languages objects select a language.
    SetCurrentLanguage(text);
    // Passing a text has no effect: the call is ignored and German stays selected. After a reset
    // the current language is -1.
    EXPECT_EQ(GetCurrentLanguage(), german.GetId().id);
    ResetLanguages();
    EXPECT_EQ(GetCurrentLanguage(), -1);
}

TEST_F(TTextRefTest, MissingEntriesGiveEmptyTextAndAreAddedOnce) {
    EXPECT_TRUE(text.GetText().empty());
    // Filled beforehand so the test can tell that both outputs are cleared and not just left
    // alone.
    wxString words = u"x", speech = u"y";
    text.GetTextAndSpeech(words, speech);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(speech.empty());
    // A language of -1 marks a missing entry. Reading this way must not add one.
    EXPECT_EQ(text.GetLanguageEntry(german.GetId().id).language, -1);

    text.GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String("eins");
    TTextList entries;
    // A count of 1 shows that the reads above added nothing and that only the German entry now
    // exists.
    EXPECT_EQ(text.GetTextList(XmlId::TextTextLanguages, entries), 1);
    // The second call finds the entry with its text intact, and the count stays at 1.
    EXPECT_TRUE(text.GetOrAddLanguageEntry(german.GetId().id).text.Equals("eins"));
    EXPECT_EQ(text.GetTextList(XmlId::TextTextLanguages, entries), 1);

    const TTextRef none;
    EXPECT_TRUE(none.GetText().empty());
    // With no object behind the reference nothing can be added, yet the call still returns an
    // entry, recognisable by its language -1.
    EXPECT_EQ(none.GetOrAddLanguageEntry(3).language, -1);
}

TEST_F(TTextRefTest, SceneNameIsItsTextInTheCurrentLanguage) {
    const TQelObjRef scene = game.CreateObject(TableId::Scenes, root, XmlId::GameSceneLinks, true);
    TTextRef(scene.GetLink(XmlId::SceneName)).GetOrAddLanguageEntry(english.GetId().id).text =
        TUtf8String("Harbour");
    EXPECT_EQ(GetSceneNameText(scene), u"Harbour");
    EXPECT_TRUE(GetSceneNameText(TQelObjRef()).empty());
}

TEST_F(TTextRefTest, ValueTagsAreReplaced) {
    // Tags find values by name throughout the game, so these need no owner.
    const TQelObjRef coins = game.CreateObject(TableId::Values, TQelObjRef(), -1, true);
    coins.SetName(TUtf8String("coins"));
    coins.SetInt(XmlId::ValueInt, 12, 0);
    const TQelObjRef who = game.CreateObject(TableId::Values, TQelObjRef(), -1, true);
    who.SetName(TUtf8String("who"));
    who.SetString(XmlId::ValueString, wxString(u"Ann"), 0);

    struct Case {
        const char16_t* before;
        bool result;
        const char16_t* after;
    };
    // Each row gives the text, the expected result and the text afterwards. An unknown name still
    // counts as success and leaves '?' in quotes, while an unknown tag letter or a missing bracket
    // fails. Tags before the faulty one stay replaced, as the last row shows.
    const Case cases[] = {
        {u"You have <v=coins>", true, u"You have 12"},
        {u"<vs=who> has <vi=coins> coins", true, u"Ann has 12 coins"},
        {u"<v=nobody>!", true, u"'?'!"},
        {u"no tags", true, u"no tags"},
        {u"<vx=coins>", false, u"<vx=coins>"},
        {u"<v=coins", false, u"<v=coins"},
        {u"<v=coins> <vq=x>", false, u"12 <vq=x>"},
    };
    for (const Case& c : cases) {
        // A copy is passed because the tags are replaced in the string itself.
        wxString text = c.before;
        EXPECT_EQ(ReplaceValueTags(text, game), c.result) << WxStringToUtf8(c.before);
        EXPECT_EQ(text, c.after);
    }
    // A value that names itself stops instead of growing for ever.
    coins.SetName(TUtf8String("loop"));
    // The string of this value is its own tag, so each replacement brings back the text it started
    // from. The call has to give up and return false.
    const TQelObjRef loop = game.CreateObject(TableId::Values, TQelObjRef(), -1, true);
    loop.SetName(TUtf8String("self"));
    loop.SetString(XmlId::ValueString, wxString(u"<vs=self>"), 0);
    wxString text = u"<vs=self>";
    EXPECT_FALSE(ReplaceValueTags(text, game));
}

TEST_F(TTextRefTest, DisplayNamesFollowTheOwners) {
    const TQelObjRef scene = game.CreateObject(TableId::Scenes, root, XmlId::GameSceneLinks, true);
    scene.SetName(TUtf8String("Harbour"));
    const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, true);
    object.SetName(TUtf8String("Boat"));
    const TQelObjRef action = game.CreateObject(TableId::Actions, object, XmlId::ObjectActions, true);
    action.SetName(TUtf8String("Look"));
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, true);
    const TQelObjRef said = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, true);
    // The path runs from the text up through part, action, object and scene. The action part adds
    // nothing to the name.
    EXPECT_EQ(GetTextDisplayName(said.Get()), u"Harbour: Boat: Look");

    const TQelObjRef item = game.CreateObject(TableId::Objects, root, XmlId::GameItems, true);
    item.SetName(TUtf8String("Key"));
    // The item sits directly under the game, so no owner is put in front of its name.
    EXPECT_EQ(GetTextDisplayName(item.GetLink(XmlId::ObjectName).Get()), u"Key");

    const TQelObjRef character =
        game.CreateObject(TableId::Characters, root, XmlId::GameCharacterLinks, true);
    character.SetName(TUtf8String("Ann"));
    const TQelObjRef dialog = game.CreateObject(TableId::Dialogs, character, XmlId::CharacterDialogs, true);
    dialog.SetName(TUtf8String("Greeting"));
    const TQelObjRef dialogPart =
        game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, true);
    const TTextRef question(dialogPart.GetLink(XmlId::DialogPartText));
    question.SetName(TUtf8String("q"));
    // A text with a name of its own ends the path with that name, after the character and the
    // dialog.
    EXPECT_EQ(GetTextDisplayName(question.Get()), u"Ann: Greeting: q");
    // Deeper down, the outermost dialog under the character names the branch.
    const TQelObjRef subDialog =
        game.CreateObject(TableId::Dialogs, dialogPart, XmlId::DialogPartNextDialog, true);
    subDialog.SetName(TUtf8String("Later"));
    const TQelObjRef subPart =
        game.CreateObject(TableId::DialogParts, subDialog, XmlId::DialogDialogParts, true);
    TTextRef answer(subPart.GetLink(XmlId::DialogPartText));
    answer.GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Good morning to you");
    // Without a name set, the words are used: 19 characters are cut to the first 10 plus three
    // dots. The 13 characters of "Good morning!" below are as long as such a shortened form and
    // stay whole. "Later" does not appear, since "Greeting" is the outermost dialog.
    EXPECT_EQ(GetTextDisplayName(answer.Get()), u"Ann: Greeting: Good morni...");
    answer.GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Good morning!");
    EXPECT_EQ(GetTextDisplayName(answer.Get()), u"Ann: Greeting: Good morning!");

    // Set outside the fixture like the languages, so the test clears it again at its end.
    SetTextNamePrefix(u"Look");
    const TQelObjRef set =
        game.CreateObject(TableId::CommentSets, character, XmlId::CharacterCommentSets, true);
    set.SetName(TUtf8String("Remarks"));
    const TQelObjRef entry =
        game.CreateObject(TableId::CommentSetEntries, set, XmlId::CommentSetEntries, true);
    TTextRef comment(entry.GetLink(XmlId::CommentSetEntryText));
    comment.SetName(TUtf8String("t1"));
    comment.GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Nice");
    // Comments have their own form: set name, prefix, words and text name. The dots follow the
    // words here even though "Nice" is short, and the character is left out.
    EXPECT_EQ(GetTextDisplayName(comment.Get()), u"Remarks: Look: Nice...: t1");
    SetTextNamePrefix(u"");
}

} // namespace
