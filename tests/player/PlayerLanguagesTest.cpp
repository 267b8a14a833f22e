// The languages a game starts in: the player's choice by name, else the game's standard
// language; speech in the game's speech language.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "player/startup/PlayerLanguages.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Gives each test a fresh game with three languages, English linked as the standard one. Nothing
// is selected yet, so a test calls SelectStartLanguages before it reads Line.
class PlayerLanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        english = Language("English");
        german = Language("Deutsch");
        french = Language("Francais");
        game.GetGameObject().StoreLink(XmlId::GameStandardLanguage, english, false, false);
    }
    // The selection is reset without reference to this fixture's game; left in place, it could
    // carry over into the next test.
    void TearDown() override { ResetLanguages(); }

    TQelObjRef Language(const char* name) {
        const TQelObjRef language =
            game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        language.SetName(TUtf8String(name));
        return language;
    }
    // The text and speech file that a line in all three languages gives now.
    std::string Line() {
        // A new text per call with entries for all three languages leaves the current selection to
        // decide the result. "Deutsch Francais.ogg" therefore means German text with French
        // speech.
        const TQelObjRef text = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
        TTextRef ref(text);
        for (const TQelObjRef& language : {english, german, french}) {
            TextValue& entry = ref.GetOrAddLanguageEntry(language.GetId().id);
            entry.text = language.GetName();
            entry.sound = TUtf8String((language.GetName().ToStdString() + ".ogg").c_str());
        }
        wxString shown, speech;
        ref.GetTextAndSpeech(shown, speech);
        return shown.ToUtf8() + " " + speech.ToUtf8();
    }

    TQuelvarineGame game;
    TQelObjRef english, german, french;
};

TEST_F(PlayerLanguagesTest, TheNamedLanguageElseTheStandardOne) {
    const struct {
        const char16_t* requested;
        const char* line;
        size_t warnings;
    } kCases[] = {{u"", "English English.ogg", 0},
                  {u"Deutsch", "Deutsch Deutsch.ogg", 0},
                  {u"Klingon", "English English.ogg", 1}};
    for (const auto& item : kCases) {
        // A recorder per round makes each case count its own warnings: none for an empty request,
        // one for a name that matches no language.
        LogRecorder log(LOG_WARNING);
        SelectStartLanguages(game, item.requested);
        EXPECT_EQ(Line(), item.line) << wxString(item.requested).ToUtf8();
        EXPECT_EQ(log.Lines().size(), item.warnings) << wxString(item.requested).ToUtf8();
    }
}

TEST_F(PlayerLanguagesTest, SpeechFollowsTheGamesSpeechLanguage) {
    // Without this link, as in the test above, speech comes in the same language as the text.
    game.GetGameObject().StoreLink(XmlId::GameSpeechLanguage, french, false, false);
    SelectStartLanguages(game, u"Deutsch");
    EXPECT_EQ(Line(), "Deutsch Francais.ogg");
}

} // namespace
