/*
 * Steps a TSText through its parts by hand and reads the outcome back from the game object it
 * writes to, then checks the lip-sync cue helpers on literal input. The TextObjectTest cases set a
 * text speed, build a text with one language entry, call Start and feed milliseconds to Update.
 * Current and Wait read the shared state object, so they show what the latest Start or Update left
 * there. FakeSound answers the audio requests, and its flags are flipped between updates to end a
 * speech or turn sounds off.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "platform/TSignalSlot.h"
#include "text/TSText.h"

namespace {

// A sound system that records requests and answers "still playing" while told to.
class FakeSound : public TSignalSlot {
public:
    void OnSignal(const TSignal& signal, TSignal& reply) override {
        requests.push_back(signal.type);
        // Cleared first, so a request type without a line of its own below is answered with 0.
        reply.value1 = 0;
        if (signal.type == 4096) reply.value1 = playing ? 1 : 0;
        if (signal.type == 4099) reply.value1 = soundsOff ? 1 : 0;
        if (signal.type == 4104) reply.value1 = 7;
        if (signal.type == 4114) reply.value1 = 1;
    }
    // Kept in arrival order, so a test can check which request came last.
    std::vector<int32_t> requests;
    bool playing = true;
    bool soundsOff = false;
};

class TextObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        level_ = GetLogLevel();
        log_ = tmpfile();
        SetLogFile(log_);
        SetLogLevel(LOG_INFO);
        state = game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false);
    }
    // The log is detached before its file is closed, so nothing can be logged to a closed stream,
    // and the level saved in SetUp is put back for later tests.
    void TearDown() override {
        SetLogFile(nullptr);
        SetLogLevel(level_);
        fclose(log_);
    }
    // Reads the log from its start, at most 8192 bytes. A shorter log is read to end of file, so
    // messages logged afterwards are appended and a later call sees both.
    std::string Log() {
        std::string text(8192, '\0');
        rewind(log_);
        text.resize(fread(text.data(), 1, text.size(), log_));
        return text;
    }
    // Creates a new Texts object on each call, filled in for the current language. An empty speech
    // means the text has no speech file.
    TTextRef Text(const char* utf8, const char* speech = "") {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        TextValue& entry = text.GetOrAddLanguageEntry(GetCurrentLanguage());
        entry.text = TUtf8String(utf8);
        entry.sound = TUtf8String(speech);
        return text;
    }
    // The speed is a percentage: waits are multiplied by 100 / speed, so 50 doubles them and 200
    // halves them.
    void Speed(int32_t speed) { game.GetGameObject().SetInt(XmlId::GameTextSpeed, speed, 0); }
    wxString Current() const { return state.GetString(XmlId::TextCurrentText); }
    int32_t Wait() const { return state.GetInt(XmlId::TextTimeToWait); }

    // Declared before state, so the object reference is destroyed before the game it came from.
    TQuelvarineGame game;
    TQelObjRef state;

private:
    FILE* log_ = nullptr;
    int32_t level_ = 0;
};

TEST_F(TextObjectTest, PauseTagsSetTheWait) {
    // A wait of -1 means no timeout. A <pt> pause lasts 130 ms per letter, scaled by speed:
    // "Hello" at 50 gives 5 * 130 * 100 / 50 = 1300. A bare number counts seconds. Results too
    // large for 32 bits are held at INT32_MAX, whether the number itself, the conversion to
    // milliseconds or the speed scaling overflows: 1500000000 ms fits, but at speed 1 it is a
    // hundred times longer.
    const struct {
        const char* text;
        int32_t speed;
        const char16_t* part;
        int32_t wait;
    } cases[] = {
        {"Hello<p>rest", 100, u"Hello", -1},
        {"Hello<pt>rest", 50, u"Hello", 1300},
        {"Hello<pt>rest", 100, u"Hello", 650},
        {"Hi<p2>rest", 100, u"Hi", 2000},
        {"Hi<p2s>rest", 200, u"Hi", 1000},
        {"Hi<p250ms>rest", 100, u"Hi", 250},
        {"Hi<p250ms>rest", 50, u"Hi", 500},
        {"Hi<pa>rest", 50, u"Hi", 260},
        {"Hi<pa3>rest", 100, u"Hi", 3000},
        {"Hi<p99999999s>rest", 100, u"Hi", INT32_MAX},
        {"Hi<p99999999s>rest", 50, u"Hi", INT32_MAX},
        {"Hi<p1500000000ms>rest", 1, u"Hi", INT32_MAX},
        {"Hi<p99999999999999999999>rest", 100, u"Hi", INT32_MAX},
    };
    // The cases share one state object, so each Start must overwrite the part, wait and remainder
    // of the case before.
    for (const auto& c : cases) {
        Speed(c.speed);
        TSText text(state, Text(c.text), nullptr, false);
        text.Start(0, 0, TQelObjRef());
        EXPECT_EQ(Current(), c.part) << c.text;
        EXPECT_EQ(Wait(), c.wait) << c.text;
        EXPECT_EQ(state.GetString(XmlId::TextRemainingText), u"rest") << c.text;
    }
    // Without a speech file, <pa> falls back to 130 ms per letter. Its row expects 260 for "Hi" at
    // speed 50, so this fallback is not stretched by the speed as <pt> is.
    EXPECT_NE(Log().find("has a <pa> pause tag but no speech file."), std::string::npos) << Log();
}

TEST_F(TextObjectTest, BadNumberKeepsTheWaitAndIsLogged) {
    Speed(100);
    // The <pt> part sets 2 * 130 = 260. The malformed <p2x> still splits the text, but leaves that
    // wait in place.
    TSText text(state, Text("Hi<pt>there<p2x>end"), nullptr, false);
    text.Start(0, 0, TQelObjRef());
    EXPECT_EQ(Wait(), 260);
    text.Update(260);
    EXPECT_EQ(Current(), u"there");
    EXPECT_EQ(Wait(), 260) << "the previous wait is kept";
    EXPECT_EQ(state.GetString(XmlId::TextRemainingText), u"end");
    EXPECT_NE(Log().find("Invalid tag in text: 'there<p2x>end'"), std::string::npos) << Log();
}

TEST_F(TextObjectTest, PartsAdvanceAndTheTextEnds) {
    Speed(100);
    TSText manual(state, Text("One<p1>Two"), nullptr, false);
    manual.Start(0, 0, TQelObjRef());
    EXPECT_TRUE(state.GetBool(XmlId::TextActive));
    // One millisecond short of the 1000 that <p1> asks for. The 5000 passed while paused must not
    // count, so the single millisecond after resuming completes the wait.
    manual.Update(999);
    EXPECT_EQ(Current(), u"One");
    manual.paused = true;
    manual.Update(5000);
    EXPECT_EQ(Current(), u"One");
    manual.paused = false;
    manual.Update(1);
    EXPECT_EQ(Current(), u"Two");
    EXPECT_EQ(Wait(), -1) << "the last part stays without auto-end";

    TSText automatic(state, Text("One<p1>Two"), nullptr, true);
    automatic.Start(0, 0, TQelObjRef());
    automatic.Update(1000);
    EXPECT_EQ(Current(), u"Two");
    // With auto-end the last part gets a reading time of 130 ms per letter instead of -1, and when
    // it runs out the text becomes inactive and its current part is emptied.
    EXPECT_EQ(Wait(), 3 * 130);
    automatic.Update(3 * 130);
    EXPECT_FALSE(state.GetBool(XmlId::TextActive));
    EXPECT_EQ(Current(), u"");
}

TEST_F(TextObjectTest, SpeechOnlyWaitsForTheSound) {
    FakeSound sound;
    TSText text(state, Text("Spoken words"), &sound, true);
    // A first argument of 1 asks for speech without visible text. There is no timeout then, so the
    // text stays active until the sound reports that it has stopped.
    text.Start(1, 0, TQelObjRef());
    EXPECT_EQ(Current(), u"");
    EXPECT_TRUE(state.GetBool(XmlId::TextWaitForAudio));
    EXPECT_EQ(Wait(), -1);
    text.Update(100);
    EXPECT_TRUE(state.GetBool(XmlId::TextActive));
    sound.playing = false;
    text.Update(100);
    EXPECT_FALSE(state.GetBool(XmlId::TextActive));

    sound.soundsOff = true;
    TSText muted(state, Text("Hi<pa>x", "speech\\missing.ogg"), &sound, false);
    muted.Start(1, 0, TQelObjRef());
    EXPECT_EQ(Current(), u"Hi") << "with sounds off the text is shown";
    EXPECT_EQ(Log().find("Speech file"), std::string::npos) << "a dropped speech is not reported";
}

TEST_F(TextObjectTest, StartsSpeechAndReadsItsCueFile) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/qel_text_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string speech = std::string(folder) + "/line.ogg";
    // The cue file is found by appending .tsv to the whole speech path, extension included.
    for (const auto& [path, content] :
         {std::pair{speech, std::string("OggS")}, {speech + ".tsv", "0.25\tC\n0.5\t3\n"}}) {
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(content.data(), 1, content.size(), f);
        fclose(f);
    }
    FakeSound sound;
    TSText text(state, Text("Hi<pa>there", speech.c_str()), &sound, false);
    text.Start(0, 0, TQelObjRef());
    EXPECT_EQ(text.GetSpeechSoundId(), 7);
    EXPECT_TRUE(state.GetBool(XmlId::TextWaitForAudio)) << "an existing speech ends the <pa> part";
    // The letter C maps to shape 2 and the digit 3 to shape 3.
    ASSERT_EQ(text.GetLipSyncCues().size(), 2u);
    EXPECT_EQ(text.GetLipSyncCues()[0].mouthShape, 2);
    EXPECT_EQ(text.GetLipSyncCues()[1].mouthShape, 3);
    sound.playing = false;
    text.Update(1);
    EXPECT_EQ(Current(), u"there");
    text.Stop();
    EXPECT_EQ(sound.requests.back(), 4111);
    // Both files go first, since rmdir removes only an empty directory.
    remove((speech + ".tsv").c_str());
    remove(speech.c_str());
    rmdir(folder);
}

TEST(LipSync, MapsMouthShapesAndReadsCues) {
    // Digits keep their value and letters count from A, except X, which is 8.
    const std::pair<char, int32_t> shapes[] = {{'0', 0}, {'9', 9}, {'A', 0}, {'B', 1}, {'H', 7}, {'X', 8}};
    for (const auto& [c, shape] : shapes)
        EXPECT_EQ(MapMouthShape(c), shape) << c;
    std::vector<TLipSyncCue> cues;
    // A line without a tab is skipped without ending the parse, and a carriage return before the
    // line feed is accepted.
    ParseLipSyncCues("0.45\tB\r\nno tab here\n1.5\tX\n", cues);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_FLOAT_EQ(cues[0].time, 0.45f);
    EXPECT_EQ(cues[0].mouthShape, 1);
    EXPECT_FLOAT_EQ(cues[1].time, 1.5f);
    EXPECT_EQ(cues[1].mouthShape, 8);
}

TEST(LipSync, FindsCuesAtTheEndOfASpeechFile) {
    // The explicit length 6 keeps the zero byte, which a plain C string would drop. The cue text
    // is what lies between that zero and the final byte.
    const std::string withCues = std::string("OggS\x01\0", 6) + "0.1\tA\n" + "!";
    EXPECT_EQ(TrailingCueText(reinterpret_cast<const uint8_t*>(withCues.data()), withCues.size()),
              "0.1\tA\n");
    // With no zero byte to mark where the cue text begins, the result is empty.
    const std::string noZero = "OggSdata0.1\tA\n!";
    EXPECT_EQ(TrailingCueText(reinterpret_cast<const uint8_t*>(noZero.data()), noZero.size()), "");
    EXPECT_EQ(TrailingCueText(reinterpret_cast<const uint8_t*>("x"), 1), "");
}

} // namespace
