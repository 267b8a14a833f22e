// textUpdate: byte-offset edits of the working form of a text ("<br/>" as one "\n"), refused
// when they do not fit the text, and undone to the very bytes that were stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "data/model/TQuelvarineObject.h"
#include "editor/objects/CommandStringBuilders.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Runs the textUpdate command in its written form and compares the stored bytes before and after
// it. Store puts a text straight into the animation's model name, Edit escapes its text, assembles
// the command and returns what Run reports, and Stored reads the bytes back. A refusal therefore
// shows as false from Edit together with unchanged bytes. The tests go from a table of single
// edits through the elements of a text list to long random scripts, which are undone and redone as
// a whole.
class TextUpdateTest : public EditorCommandTest {
protected:
    void Store(const std::string& text) {
        animation.SetString(XmlId::AnimationModelName, TUtf8String(text.c_str()),
                            TQuelvarineObject::kStoreAndNotify);
    }
    std::string Stored() { return animation.GetUtf8String(XmlId::AnimationModelName).ToStdString(); }
    bool Edit(const std::string& text, bool deletion, int64_t position, int64_t length,
              const std::string& extra = "") {
        return Run("textUpdate(VAnimationModelName," + Ref(animation) + ",'" +
                   WxStringToUtf8(EscapeCommandArgument(Utf8ToWxString(text))) + "'," +
                   (deletion ? "true" : "false") + "," + std::to_string(position) + "," +
                   std::to_string(length) + extra + ")");
    }
};

TEST_F(TextUpdateTest, EditsCountBytesOfTheWorkingForm) {
    // Offsets count the bytes of the working form, not of the stored one. "a<br/>b" works as the
    // three bytes "a\nb", so position 2 lies before b and X lands behind the break. The é takes
    // two bytes: in "aéb" position 3 is the first one behind it and position 2 splits it. The last
    // row shows that typed characters can complete a break tag with what already stands there.
    const struct {
        const char* stored;
        const char* text;
        bool deletion;
        // For the insertions in this table, length is the byte count of text; for deletions it is
        // the number of bytes to take out.
        int position, length;
        const char* result; // null: refused
    } cases[] = {
        {"a<br/>b", "X", false, 2, 1, "a<br/>Xb"},
        {"a<br/>b", "", true, 1, 1, "ab"},
        {"aéb", "X", false, 3, 1, "aéXb"},
        {"aéb", "X", false, 2, 1, nullptr}, // inside é
        {"aéb", "", true, 1, 1, nullptr},   // cuts é in two
        {"abc", "", true, 1, 99, "a"},      // to the end
        {"abc", "x\ny", false, 3, 3, "abcx<br/>y"},
        {"abc", "X", false, 4, 1, nullptr}, // past the end
        {"abc", "X", false, -1, 1, nullptr},
        {"abc", "", true, 0, -2, nullptr},
        {"a\nb<br/>", "X", false, 0, 1, "Xa<br/>b<br/>"}, // a raw line feed is stored anew
        {"<br/><br/>", "", true, 1, 1, "<br/>"},
        {"<b", "r/>", false, 2, 3, "<br/>"},
    };
    LogRecorder log(LOG_WARNING);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.text + " at " + std::to_string(c.position));
        Store(c.stored);
        // Starts each case with an empty history, so that the single undo below can only concern
        // this edit.
        Queue().Clear();
        EXPECT_EQ(Edit(c.text, c.deletion, c.position, c.length), c.result != nullptr);
        EXPECT_EQ(Stored(), c.result ? c.result : c.stored);
        if (!c.result) continue;
        ASSERT_TRUE(EditorUndo());
        // Compared with the text as stored, not with a normalized form: "a\nb<br/>" must get its
        // raw line feed back although the edit wrote "<br/>" in its place.
        EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(TextUpdateTest, TextListElementsAndTheNotificationCarryTheEdit) {
    const TQelObjRef text = game.CreateObject(TableId::Texts, door, XmlId::ObjectName, false);
    text.SetTextList(XmlId::TextTextLanguages, {{TUtf8String("Hallo"), TUtf8String("s.ogg"), 3}},
                     TQuelvarineObject::kStoreAndNotify);
    // Position 5 is the end of "Hallo", and " Welt" is five bytes with its leading space. The
    // index in the braces picks the list element.
    ASSERT_TRUE(Run("textUpdate(VTextTextLanguages," + Ref(text) + ",' Welt',false,5,5,{flags=1,index=0})"));
    TTextList texts;
    text.GetTextList(XmlId::TextTextLanguages, texts);
    EXPECT_EQ(texts[0].text.ToStdString(), "Hallo Welt");
    // The edit must change the text of the element only and leave its other parts alone.
    EXPECT_EQ(texts[0].sound.ToStdString(), "s.ogg");
    // The list has one element, so index 1 is already past its end.
    EXPECT_FALSE(Run("textUpdate(VTextTextLanguages," + Ref(text) + ",'x',false,0,1,{flags=1,index=1})"));
    ASSERT_TRUE(EditorUndo());
    text.GetTextList(XmlId::TextTextLanguages, texts);
    EXPECT_EQ(texts[0].text.ToStdString(), "Hallo");

    // A failed write still notifies: the door has no such string field.
    FlushLinkNotifications();
    EXPECT_FALSE(Run("textUpdate(VAnimationModelName," + Ref(door) + ",'x',false,0,1)"));
    // The queue was flushed just before the command, so the one entry counted here comes from the
    // failed write.
    EXPECT_EQ(GetQueuedLinkNotificationCount(), 1u);
}

// Random insertions and deletions over real source texts with line breaks and multibyte
// characters: undone in reverse order they give the original bytes back, redone the edited ones.
TEST_F(TextUpdateTest, RandomEditScriptsUndoToTheOriginalBytes) {
    std::vector<std::string> texts;
    // Directory order is unspecified, so which six files are taken can differ between machines.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/lua/5.1/pl")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string stored;
        // Takes at most the first 6000 bytes of a file and turns each line feed into the stored
        // break.
        for (char c : source.substr(0, 6000))
            stored += c == '\n' ? std::string("<br/>") : std::string(1, c);
        texts.push_back("Grüße 😀 " + stored + " — €");
        if (texts.size() == 6) break;
    }
    ASSERT_EQ(texts.size(), 6u) << "penlight (lua-penlight) provides the texts";
    const char* pieces[] = {"x", "\n", "é", "😀", "<br/>", "ab\ncd", "", "—"};
    // The fixed seed makes the generator give the same sequence of numbers on every run.
    std::mt19937 random(76);
    LogRecorder log(LOG_ERROR);
    for (const std::string& original : texts) {
        Store(original);
        Queue().Clear();
        int32_t done = 0, refused = 0;
        for (int i = 0; i < 40; ++i) {
            // Rebuilds the working form without the command's help, since positions are drawn from
            // its byte length.
            std::string working = Stored();
            for (size_t at; (at = working.find("<br/>")) != std::string::npos;)
                working.replace(at, 5, "\n");
            // Now and then past the end, which must be refused.
            const int64_t position = i % 10 == 9
                                         ? static_cast<int64_t>(working.size()) + 1
                                         : std::uniform_int_distribution<int64_t>(0, working.size())(random);
            const bool deletion = random() % 2;
            const std::string piece = pieces[random() % std::size(pieces)];
            // A deletion asks for 0 to 11 bytes and may run past the end. std::string::erase stops
            // at the end too, so the expected text below follows the same rule.
            const int64_t length = deletion ? random() % 12 : static_cast<int64_t>(piece.size());
            const std::string before = Stored();
            // Whether a random offset cuts a character is not predicted here; either outcome is
            // accepted and then checked for its own result.
            if (Edit(deletion ? "" : piece, deletion, position, length)) {
                ++done;
                std::string expected = working;
                if (deletion)
                    expected.erase(size_t(position), size_t(length));
                else
                    expected.insert(size_t(position), piece);
                // Turns the breaks back into the stored form; adding 5 resumes the search behind
                // the tag just written.
                for (size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 5)
                    expected.replace(at, 1, "<br/>");
                EXPECT_EQ(Stored(), expected);
            } else {
                ++refused;
                EXPECT_EQ(Stored(), before);
            }
        }
        // Rounds 9, 19, 29 and 39 aim past the end and should be refused, which leaves at most 36
        // successes. The lower bound keeps the script from passing with hardly any edits made.
        EXPECT_GT(done, 20);
        EXPECT_GT(refused, 0);
        const std::string edited = Stored();
        // One undo for each accepted edit, so even an edit that changed no byte, such as an empty
        // insertion, has to be a step of its own.
        for (int32_t i = 0; i < done; ++i)
            ASSERT_TRUE(EditorUndo());
        EXPECT_EQ(Stored(), original);
        for (int32_t i = 0; i < done; ++i)
            ASSERT_TRUE(EditorRedo());
        EXPECT_EQ(Stored(), edited);
    }
}

} // namespace
