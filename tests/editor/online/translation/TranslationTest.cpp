// Machine translation: the prompt template filled safely, the settings with the key in the
// credential store only, batches of numbered texts, the request body, the reply taken apart,
// and whole runs against a stand-in chat-completion service on this computer: one undoable
// command per text, a mismatch that keeps the earlier batch, replies that could break a
// command string stored as they came, failures that stop the run, and no key in any file.
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/translation/ChatCompletion.h"
#include "editor/online/translation/TranslateOptionsDialog.h"
#include "editor/online/translation/TranslateViaOpenAiDialog.h"
#include "editor/online/translation/TranslationPrompt.h"
#include "editor/online/translation/TranslationRun.h"
#include "editor/online/translation/TranslationSettings.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "platform/credentials/CredentialStore.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/editor/online/HttpStandIn.h"
#include "tests/editor/online/translation/ChatAnswer.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/DeepJson.h"

namespace {

// The tests look for this exact string in settings files, logs and drawn text, so a hit anywhere
// but the credential store or the Authorization header shows that the key got out.
constexpr char kKey[] = "sk-test-7f3a9c0e1d2b";

// The first three %s take the source language, the target language and the text, in that order,
// and a fourth stays as %s. Other % sequences such as %d and %n pass through, so a prompt typed by
// the user cannot act as a real printf format. A prompt with fewer placeholders leaves the
// remaining values out.
TEST(TranslationPrompt, OnlyThreeTextPlaceholdersAndDoublePercentAreFilled) {
    const struct {
        const char* format;
        const char* prompt;
    } cases[] = {
        {kDefaultTranslationPrompt,
         "Translate the following text from English to German, reply only with the result and keep the number:\n1. Hi"},
        {"%s>%s:%s", "English>German:1. Hi"},
        {"%d %n %x %s %s %s %s", "%d %n %x English German 1. Hi %s"},
        {"100%% of %s", "100% of English"},
        {"%s to %s", "English to German"},
        {"no placeholders", "no placeholders"},
        {"trailing %", "trailing %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTranslationPrompt(c.format, "English", "German", "1. Hi"), c.prompt) << c.format;
}

TEST(ChatCompletion, HundredTextsOfFortyBytesMakeBatchesOf67And33) {
    const std::string text(40, 'a');
    // NextTranslationBatch moves this index past the texts it took, so calling it again with the
    // same variable goes on where the last batch ended.
    int32_t next = 0;
    const auto source = [&](int32_t) { return text; };
    const TranslationBatch first = NextTranslationBatch(100, source, next);
    EXPECT_EQ(first.indices.size(), 67u);
    EXPECT_EQ(first.block.size(), 3005u);
    // 46 bytes cover the number and its space (3), the text (40) and the line break with the next
    // number (3).
    EXPECT_EQ(first.block.substr(0, 46), "1. " + text + "\n2.");
    const TranslationBatch second = NextTranslationBatch(100, source, next);
    EXPECT_EQ(second.indices.size(), 33u);
    // Indices count through the whole list of texts while the numbers in the block start again at
    // 1, so the answers of a later batch have to be mapped back through indices.
    EXPECT_EQ(second.indices.front(), 67);
    EXPECT_EQ(second.block.substr(0, 3), "1. ") << "each batch numbers from 1";
    EXPECT_EQ(next, 100);

    int32_t from = 0;
    // The first text fills far less than the limit, so the 4000-byte one is still taken whole. The
    // <br/> of a stored text goes out as a real line break, which makes one text span two lines of
    // the block.
    const TranslationBatch lines = NextTranslationBatch(
        2, [](int32_t i) { return i ? std::string(4000, 'b') : std::string("one<br/>two"); }, from);
    EXPECT_EQ(lines.indices.size(), 2u) << "a long text ends the batch it crossed the limit in";
    EXPECT_EQ(lines.block.substr(0, 16), "1. one\ntwo\n2. bb");

    // A block of exactly 3000 bytes takes the next text too; one byte more ends the batch.
    for (const auto& [length, taken] : {std::pair{size_t(2997), size_t(2)}, std::pair{size_t(2998), size_t(1)}}) {
        int32_t start = 0;
        // The number and space add 3 bytes: 2997 gives a block of exactly 3000, 2998 one of 3001.
        const TranslationBatch batch = NextTranslationBatch(
            2, [length = length](int32_t i) { return i ? std::string("x") : std::string(length, 'a'); }, start);
        EXPECT_EQ(batch.indices.size(), taken) << length;
    }
}

// The body is compared as a whole string, so the order of the members, the lack of spaces and the
// temperature written as the number 0.4 are all fixed here, along with the escaping of quotes and
// line breaks in the prompt.
TEST(ChatCompletion, TheBodyIsCompactWithTheNumberTemperature) {
    EXPECT_EQ(ChatCompletionBody("gpt-4.1", "Say \"hi\"\n"),
              "{\"model\":\"gpt-4.1\",\"temperature\":0.4,\"messages\":[{\"role\":\"user\",\"content\":\"Say "
              "\\\"hi\\\"\\n\"}]}");
}

// An answer starts where the next expected number stands at the beginning of a line, and runs up
// to the following one. So a second "1." and a "2." in mid-line stay part of the answer, "11."
// does not count as 1, and text before the first number is dropped. The space after the number is
// kept, while the line break that ends an answer is not.
TEST(ChatCompletion, RepliesAreTakenApartIntoNumberedAnswers) {
    const struct {
        const char* content;
        std::vector<std::string> answers;
    } cases[] = {
        {"1. Eins\n2. Zwei\n3. Drei\n", {" Eins", " Zwei", " Drei"}},
        {"intro\n1. Eins\n1. again\n2. Zwei", {" Eins\n1. again", " Zwei"}},
        {"11. Elf", {}},
        {"1. T1\nsee 2.5 below\n2. T2", {" T1\nsee 2.5 below", " T2"}},
        {"1. a 2. b\n2. c", {" a 2. b", " c"}},
        {"1. Eins\n\nmore\n2. Zwei", {" Eins\n\nmore", " Zwei"}},
        {"no numbers at all", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberedAnswers(c.content), c.answers) << c.content;

    // NotJson is for bodies that do not parse, NoChoices for valid JSON of another shape,
    // including a content that is a number or a root that is an array. The deeply nested bodies
    // must come back as NotJson too, so that parsing them cannot use up the stack, even when the
    // nesting sits inside an otherwise proper reply.
    const struct {
        std::string body;
        ChatReplyKind kind;
    } replies[] = {
        {"{\"choices\":[{\"message\":{\"content\":\"1. a\"}}]}", ChatReplyKind::Content},
        {"not json", ChatReplyKind::NotJson},
        {"", ChatReplyKind::NotJson},
        {"{\"error\":{\"message\":\"bad key\"}}", ChatReplyKind::NoChoices},
        {"{\"choices\":[]}", ChatReplyKind::NoChoices},
        {"{\"choices\":[{\"message\":{}}]}", ChatReplyKind::NoChoices},
        {"{\"choices\":[{\"message\":{\"content\":7}}]}", ChatReplyKind::NoChoices},
        {"{\"choices\":[3]}", ChatReplyKind::NoChoices},
        {"[1,2]", ChatReplyKind::NoChoices},
        {MillionOpenBrackets(), ChatReplyKind::NotJson},
        {"{\"choices\":[{\"message\":{\"content\":" + NestedJsonArrays(300) + "}}]}", ChatReplyKind::NotJson},
    };
    for (const auto& r : replies) {
        std::string content;
        // The message is cut to 80 bytes because one of the bodies is a million brackets long.
        EXPECT_EQ(ReadChatReply(r.body, content), r.kind) << r.body.substr(0, 80);
    }
}

// The numbered lines of a request's prompt.
std::vector<std::string> PromptLines(const std::string& body) {
    // This runs inside the service's handler, where the body is what the editor sent. A body that
    // is not a JSON object gives no lines; an object is expected to have the messages array.
    rapidjson::Document request;
    request.Parse(body.data(), body.size());
    std::vector<std::string> lines;
    if (!request.IsObject()) return lines;
    const std::string prompt = request["messages"][0]["content"].GetString();
    // The default prompt puts its instruction on one line and the texts after it, so everything
    // past the first line break is the block. Without a line break npos + 1 wraps to 0 and the
    // whole prompt is taken.
    const std::string block = prompt.substr(prompt.find('\n') + 1);
    // The last line has no break after it, so end becomes block.size() and start then goes one
    // past it, which ends the loop. With <= a block that ends in a line break yields a final empty
    // line.
    for (size_t start = 0; start <= block.size();) {
        const size_t end = std::min(block.find('\n', start), block.size());
        lines.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Sets up a game with two languages, a credential store in memory and a local service whose reply
// each test chooses through answer. A test sets answer first, then sends a batch and polls until
// the run leaves the Running state.
class Translation : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        // The store has to be in place before WriteTranslationSettings below, which puts the key
        // there and not into the settings file.
        SetCredentialStore(&store);
        for (const char* name : {"English", "German"}) {
            TQelObjRef language = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
            language.SetName(TUtf8String(name));
            languages.push_back(language);
        }
        // httplib calls this on a thread of the server, so the recorded requests are filled under
        // the lock. The lock is held while answer runs too, which keeps the request number it gets
        // (1 for the first) in step with the list.
        service.server->Post("/v1/chat/completions", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard<std::mutex> lock(seenLock);
            requests.push_back(request.body);
            authorizations.push_back(request.get_header_value("Authorization"));
            if (answer) answer(request, response, int(requests.size()));
        });
        service.Listen();
        // The address is known once the service listens, hence the order of these two lines.
        settings.Write(u"Translate/Address", Utf8ToWxString(service.Url("")));
        WriteTranslationSettings(kKey, "gpt-test", kDefaultTranslationPrompt);
    }
    void TearDown() override {
        // The handler uses members of this fixture, so the service stops before anything else is
        // taken down. The store is a member as well and must not stay registered after the fixture
        // is gone.
        service.Stop();
        SetCredentialStore(nullptr);
        EditorCommandTest::TearDown();
    }
    // Texts named "Text 1" ... with English entries of the given texts.
    std::vector<TQelObjRef> MakeTexts(const std::vector<std::string>& english) {
        std::vector<TQelObjRef> made;
        for (const std::string& source : english) {
            const TQelObjRef object = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
            const TQelObjRef text = game.CreateObject(TableId::Texts, object, XmlId::ObjectName, false);
            text.SetTextList(XmlId::TextTextLanguages, {{TUtf8String(source.c_str()), TUtf8String(""), languages[0].GetId().id}}, 0);
            made.push_back(text);
        }
        return made;
    }
    // Tells a missing entry, "(none)", from an entry with empty text, "". The size of a text
    // counts its closing zero byte, which is why one is taken off, and an empty buffer of size 0
    // must not go below zero.
    std::string German(const TQelObjRef& text) {
        TTextList entries;
        text.GetTextList(XmlId::TextTextLanguages, entries);
        for (const TextValue& entry : entries)
            if (entry.language == languages[1].GetId().id) return std::string(entry.text.CStr(), entry.text.GetSize() ? entry.text.GetSize() - 1 : 0);
        return "(none)";
    }
    // Answers every numbered line of the prompt with "N. de:" and the line's text.
    static void Echo(const httplib::Request& request, httplib::Response& response, int) {
        std::string content;
        // For example "3. Text" becomes "3. de:Text". A line without ". " gets no answer, so the
        // texts sent through this must be single lines.
        for (const std::string& line : PromptLines(request.body)) {
            const size_t dot = line.find(". ");
            if (dot == std::string::npos) continue;
            content += line.substr(0, dot) + ". de:" + line.substr(dot + 2) + "\n";
        }
        response.set_content(ChatAnswer(content), "application/json");
    }
    // The run advances through Poll, called here on the test's own thread between checks, so texts
    // and the undo queue are changed on that thread and can be read without a lock afterwards.
    bool RunToTheEnd(TranslationRun& run) {
        return WaitFor([&] { return run.GetState() != TranslationRun::State::Running; }, [&] { run.Poll(); });
    }

    MemoryCredentialStore store;
    LoopbackGuard guard;
    // The first argument picks plain HTTP; the certificate test passes true for HTTPS. The members
    // the handler uses are declared after this one and so are destroyed before it, which is why
    // TearDown has to stop the service itself.
    HttpStandIn service{false, folder.Os()};
    std::mutex seenLock;
    std::vector<std::string> requests;
    std::vector<std::string> authorizations;
    std::function<void(const httplib::Request&, httplib::Response&, int)> answer;
    std::vector<TQelObjRef> languages;
};

TEST_F(Translation, SettingsKeepTheKeyOutOfTheSettingsFile) {
    WriteTranslationSettings(kKey, "model-x", "line one\nline two");
    const TranslationSettings read = ReadTranslationSettings();
    EXPECT_EQ(read.key, kKey);
    EXPECT_EQ(read.model, "model-x");
    EXPECT_EQ(read.prompt, "line one\nline two");
    // The settings file holds one line per value, so a line break in the prompt is stored as a
    // backslash and an n and turned back on reading.
    wxString stored;
    ASSERT_TRUE(settings.Read(u"Translate/Prompt", stored));
    EXPECT_EQ(stored, u"line one\\nline two");
    EXPECT_EQ(ReadBytes(folder.Os("qeleditor.ini")).find(kKey), std::string::npos);

    // The same two characters typed by hand into the file read as a line break as well.
    settings.Write(u"Translate/Prompt", u"typed \\n literally");
    EXPECT_EQ(ReadTranslationSettings().prompt, "typed \n literally");

    WriteTranslationSettings("", "model-x", "p");
    EXPECT_FALSE(HasTranslationKey());
    // A key that an older editor wrote into the file moves into the store, out of the file
    // and out of its backup.
    settings.Write(u"Translate/Key", u"sk-old-key-4242");
    // Nothing else runs between writing the old key and looking into the store, so it is this
    // question itself that moves the key.
    EXPECT_TRUE(HasTranslationKey());
    std::string moved;
    EXPECT_TRUE(store.Read("Translate/Key", moved));
    EXPECT_EQ(moved, "sk-old-key-4242");
    for (const auto& file : std::filesystem::directory_iterator(folder.Os()))
        EXPECT_EQ(ReadBytes(file.path().string()).find("sk-old-key"), std::string::npos) << file.path();
}

// A desktop without a secret store: an older editor's key stays in the settings file and its
// backup, where the next start finds it, and a key typed later goes there too; both files are
// then readable by their owner alone.
TEST_F(Translation, WithoutASecretStoreTheKeyStaysInTheUsersOwnSettingsFile) {
    // Reports itself unavailable but could still take a key, so the look into it further down
    // proves that the editor asked IsAvailable first and wrote nothing there.
    struct NoStore : MemoryCredentialStore {
        bool IsAvailable() override { return false; }
    } none;
    SetCredentialStore(&none);
    namespace fs = std::filesystem;
    const auto privateFile = [&](const char* name) {
        // Mode 0600 exactly: reading and writing for the owner, nothing for group or others.
        return (fs::status(folder.Os(name)).permissions() & fs::perms::mask) == fs::perms(0600);
    };
    settings.Write(u"Translate/Key", u"sk-old-key-4242");
    // Writing once more after the key matters for the backup, which is expected below to hold the
    // key as well as the file itself.
    settings.Write(u"Translate/Model", u"model-z");
    EXPECT_TRUE(TranslationKeyInSettingsFile());
    EXPECT_EQ(ReadTranslationSettings().key, "sk-old-key-4242");
    EXPECT_TRUE(HasTranslationKey());
    EXPECT_NE(ReadBytes(folder.Os("qeleditor.ini")).find("sk-old-key-4242"), std::string::npos);
    EXPECT_NE(ReadBytes(folder.Os("qeleditor.ini.bak")).find("sk-old-key-4242"), std::string::npos);
    EXPECT_TRUE(privateFile("qeleditor.ini"));
    EXPECT_TRUE(privateFile("qeleditor.ini.bak"));
    std::string inStore;
    EXPECT_FALSE(none.Read("Translate/Key", inStore));

    // The next start reads the file anew.
    settings = TIniFile(folder.Engine("qeleditor.ini"));
    EXPECT_EQ(ReadTranslationSettings().key, "sk-old-key-4242");
    WriteTranslationSettings(kKey, "model-z", "p");
    settings = TIniFile(folder.Engine("qeleditor.ini"));
    EXPECT_EQ(ReadTranslationSettings().key, kKey);
    EXPECT_TRUE(privateFile("qeleditor.ini"));
    EXPECT_TRUE(privateFile("qeleditor.ini.bak"));
    // An empty key means removal: the entry goes from the settings file rather than staying behind
    // with its old value.
    WriteTranslationSettings("", "model-z", "p");
    EXPECT_FALSE(HasTranslationKey());
    EXPECT_EQ(ReadBytes(folder.Os("qeleditor.ini")).find(kKey), std::string::npos);
    // The replacement store is a local of this test, so the fixture's own store goes back in
    // before it is destroyed.
    SetCredentialStore(&store);
}

// Follows a run over two batches, from the requests and the log through the stored texts to a
// single undo.
TEST_F(Translation, AHundredTextsGoInTwoBatchesEachTextItsOwnUndoStep) {
    std::vector<std::string> english;
    for (int i = 0; i < 100; ++i) {
        std::string text = "Text " + std::to_string(1000 + i) + " ";
        // Pads to 40 bytes, so that the split is 67 and 33 as worked out in the batch test, while
        // the number from 1000 up keeps the texts distinct and shows any answer stored at the
        // wrong text.
        english.push_back(text + std::string(40 - text.size(), 'e'));
    }
    const std::vector<TQelObjRef> texts = MakeTexts(english);
    // The log lies inside the test folder so that the scan for the key at the end covers it too,
    // at the most talkative level used here.
    FILE* logFile = std::fopen(folder.Os("editor.log").c_str(), "w");
    SetLogFile(logFile);
    const int32_t level = GetLogLevel();
    SetLogLevel(LOG_DEBUG);
    answer = Echo;
    std::vector<int32_t> progressSeen;
    TranslationRun run(texts, languages[0], languages[1]);
    run.changed = [&] { progressSeen.push_back(run.GetProgress()); };
    run.SendNextBatch();
    ASSERT_TRUE(RunToTheEnd(run));
    SetLogLevel(level);
    SetLogFile(nullptr);
    // Closing writes out what is still buffered, without which the size check and the scan could
    // miss part of the log.
    std::fclose(logFile);
    EXPECT_GT(std::filesystem::file_size(folder.Os("editor.log")), 0u) << "the run was logged at the debug level";

    EXPECT_EQ(run.GetState(), TranslationRun::State::Finished);
    EXPECT_EQ(run.GetLog(), (std::vector<std::string>{"Request started with 67 texts", "Got 67 back",
                                                      "Request started with 33 texts", "Got 33 back"}));
    // The progress must have stood at 67 when changed was called, that is, the first batch was
    // reported before the second was done.
    EXPECT_NE(std::find(progressSeen.begin(), progressSeen.end(), 67), progressSeen.end());
    EXPECT_EQ(run.GetProgress(), 100);
    ASSERT_EQ(requests.size(), 2u);
    // The second request numbers from 1 again although its first text is number 67 in the list.
    EXPECT_EQ(PromptLines(requests[1]).front(), "1. " + english[67]);
    EXPECT_EQ(authorizations[0], std::string("Bearer ") + kKey);
    // The reply has a space between the number and "de:", and NumberedAnswers keeps it, so the run
    // itself removes it before storing.
    EXPECT_EQ(German(texts[0]), "de:" + english[0]);
    EXPECT_EQ(German(texts[99]), "de:" + english[99]);
    EXPECT_EQ(Queue().Count(), 100);
    ASSERT_TRUE(EditorUndo());
    // One undo takes back the last text alone. It leaves an entry with empty text, not the
    // "(none)" of a text that was never translated.
    EXPECT_EQ(German(texts[99]), "");
    EXPECT_EQ(German(texts[98]), "de:" + english[98]);
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Os())) {
        if (!file.is_regular_file()) continue;
        EXPECT_EQ(ReadBytes(file.path().string()).find(kKey), std::string::npos) << file.path();
    }
}

TEST_F(Translation, AMismatchInTheSecondBatchKeepsTheFirst) {
    std::vector<std::string> english(100, std::string(40, 's'));
    const std::vector<TQelObjRef> texts = MakeTexts(english);
    // The second reply holds one answer for 33 texts. Even that one must not be stored, because
    // with a wrong count it is not known which text an answer belongs to.
    answer = [](const httplib::Request& request, httplib::Response& response, int number) {
        if (number == 1) return Echo(request, response, number);
        response.set_content(ChatAnswer("1. only one"), "application/json");
    };
    TranslationRun run(texts, languages[0], languages[1]);
    run.SendNextBatch();
    ASSERT_TRUE(RunToTheEnd(run));
    EXPECT_EQ(run.GetState(), TranslationRun::State::Stopped);
    EXPECT_EQ(run.GetLog(), (std::vector<std::string>{"Request started with 67 texts", "Got 67 back",
                                                      "Request started with 33 texts", "Count mismatch",
                                                      "1. only one"}));
    // Index 66 is the last text of the first batch and 67 the first of the second, so these two
    // lines mark the border between kept and untouched.
    EXPECT_EQ(German(texts[66]), "de:" + english[66]);
    EXPECT_EQ(German(texts[67]), "(none)");
    EXPECT_EQ(Queue().Count(), 67);
    EXPECT_EQ(run.GetProgress(), 67);
}

TEST_F(Translation, RepliesThatCouldBreakACommandAreStoredAsTheyCame) {
    // Holds quotes, backslashes, line breaks and a piece of Lua that would end a quoted string and
    // run as code if the text went into a command unescaped. The length 8 is given because a plain
    // literal would end at the zero byte.
    const std::vector<std::string> hostile = {"it's", "back\\slash", "carriage\rreturn", std::string("nul\0byte", 8),
                                              "'); os.exit() --", "two\nlines"};
    const std::vector<TQelObjRef> texts = MakeTexts(std::vector<std::string>(hostile.size(), "x"));
    answer = [&](const httplib::Request&, httplib::Response& response, int) {
        std::string content;
        for (size_t i = 0; i < hostile.size(); ++i) content += std::to_string(i + 1) + ". " + hostile[i] + "\n";
        response.set_content(ChatAnswer(content), "application/json");
    };
    TranslationRun run(texts, languages[0], languages[1]);
    run.SendNextBatch();
    ASSERT_TRUE(RunToTheEnd(run));
    EXPECT_EQ(run.GetState(), TranslationRun::State::Finished) << run.GetLog().back();
    // A project text cannot hold a zero byte (nor can its XML file): the byte is left out.
    const std::vector<std::string> stored = {"it's", "back\\slash", "carriage\rreturn", "nulbyte",
                                             "'); os.exit() --", "two<br/>lines"};
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(German(texts[i]), stored[i]) << i;
    EXPECT_EQ(Queue().Count(), int32_t(texts.size()));
}

// In every case the log starts with the request and ends with the reason, and the undo queue stays
// empty. "Parse Error" follows a body that is not JSON; valid JSON without a usable answer is
// logged as it came, with no such line.
TEST_F(Translation, UnusableRepliesAndCancelsStopTheRunWithoutWriting) {
    const std::vector<TQelObjRef> texts = MakeTexts({"one", "two"});
    const struct {
        const char* what;
        std::function<void(const httplib::Request&, httplib::Response&, int)> answer;
        bool cancel;
        std::vector<std::string> log;
    } cases[] = {
        {"not JSON", [](auto&, auto& r, int) { r.set_content("<html>busy</html>", "text/html"); }, false,
         {"Request started with 2 texts", "<html>busy</html>", "Parse Error"}},
        {"an error answer", [](auto&, auto& r, int) { r.status = 401; r.set_content("{\"error\":1}", "application/json"); },
         false, {"Request started with 2 texts", "{\"error\":1}"}},
        {"empty choices", [](auto&, auto& r, int) { r.set_content("{\"choices\":[]}", "application/json"); }, false,
         {"Request started with 2 texts", "{\"choices\":[]}"}},
        {"a dropped connection", [](auto&, auto& r, int) { HttpStandIn::CutShort(r, 400, "application/json"); }, false,
         {"Request started with 2 texts", std::string(200, 'x'), "Parse Error"}},
        {"a slow reply cancelled", [this](auto&, auto& r, int) { service.Hold(); r.set_content(ChatAnswer("1. a\n2. b"), "application/json"); },
         true, {"Request started with 2 texts", "Aborted"}},
        {"an answer past the size limit",
         [](auto&, auto& r, int) {
             // The content alone is as long as the limit, so the JSON around it takes the body
             // past it.
             r.set_content(ChatAnswer(std::string(WebTransfer::kMaxMemoryBodyBytes, 'a')), "application/json");
         },
         false, {"Request started with 2 texts", GetLanguageText("TranslateAnswerTooLarge")}},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        TranslationRun run(texts, languages[0], languages[1]);
        run.SendNextBatch();
        if (c.cancel) {
            // Gives the request time to reach the service, which then holds its reply, so that the
            // cancel falls into a running transfer.
            SDL_Delay(50);
            run.Cancel();
            service.Release();
            // The released reply is a good one for both texts. Polling on for about 100 ms gives
            // it the chance to arrive, and it must still not be written.
            for (int i = 0; i < 20; ++i) {
                run.Poll();
                SDL_Delay(5);
            }
        }
        ASSERT_TRUE(RunToTheEnd(run)) << c.what;
        EXPECT_EQ(run.GetState(), TranslationRun::State::Stopped) << c.what;
        EXPECT_EQ(run.GetLog(), c.log) << c.what;
        EXPECT_EQ(Queue().Count(), 0) << c.what;
    }
}

// A service whose certificate is not trusted (made for the test, its authority unknown): the
// log says that the certificate was refused, not that the answer did not parse.
TEST_F(Translation, ARefusedCertificateIsSaidSo) {
    // A second service with its own handler, which would give a proper answer. The run can
    // therefore stop for no other reason than the refused certificate.
    HttpStandIn secure(true, folder.Os());
    secure.server->Post("/v1/chat/completions", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(ChatAnswer("1. eins"), "application/json");
    });
    secure.Listen();
    settings.Write(u"Translate/Address", Utf8ToWxString(secure.Url("")));
    TranslationRun run(MakeTexts({"one"}), languages[0], languages[1]);
    run.SendNextBatch();
    ASSERT_TRUE(RunToTheEnd(run));
    EXPECT_EQ(run.GetLog(), (std::vector<std::string>{"Request started with 1 texts",
                                                      GetLanguageText("TranslateCertificateRefused")}));
}

TEST_F(Translation, TheKeyGoesOnlyOverHttpsOrToThisComputer) {
    const std::vector<TQelObjRef> texts = MakeTexts({"one"});
    settings.Write(u"Translate/Address", u"http://translate.example.invalid");
    TranslationRun run(texts, languages[0], languages[1]);
    run.SendNextBatch();
    // Checked without a Poll: the address is refused inside SendNextBatch, before a request
    // starts, so the key is never put on the way.
    EXPECT_EQ(run.GetState(), TranslationRun::State::Stopped);
    ASSERT_EQ(run.GetLog().size(), 1u);
    EXPECT_EQ(run.GetLog()[0].find("Request started"), std::string::npos);
    EXPECT_TRUE(requests.empty());

    const struct {
        const char* url;
        bool keeps;
    } urls[] = {{"https://api.example.com/v1", true}, {"http://127.0.0.1:8080/", true}, {"http://localhost/", true},
                {"http://[::1]:81/", true},         {"http://api.example.com", false}, {"http://127.0.0.1.example.com/", false},
                {"http://127.1.2.3/", true},
                {"ftp://127.0.0.1/", false},        {"not a url", false}};
    for (const auto& u : urls) EXPECT_EQ(HttpUrlKeepsSecrets(u.url), u.keeps) << u.url;
}

// Adds a root container to show the dialogs in. The tests create dialogs with new and do not
// delete them, as the container they are shown in owns them. Drawing the root also drives a
// running translation, in place of the direct Poll calls used above.
class TranslationDialogs : public Translation {
protected:
    void SetUp() override {
        Translation::SetUp();
        InstallBlockFonts();
        root.SetRect({0, 0, 1000, 700});
    }
    // Calls the callbacks directly, without a mouse event, so it works whether or not the button
    // is enabled; the tests check IsEnabled separately.
    static void Click(Button* button) {
        for (auto& click : button->clickCallbacks) click();
    }

    RecordingGraphics graphics;
    BaseContainer root;
};

TEST_F(TranslationDialogs, TheOptionsSayWhereTheKeyIsKeptWhenNoSecretStoreAnswers) {
    auto* withStore = new TranslateOptionsDialog;
    withStore->ShowModal(&root, nullptr);
    EXPECT_EQ(withStore->GetKeyNote(), nullptr);
    withStore->Close(0);
    root.Draw();

    struct NoStore : MemoryCredentialStore {
        bool IsAvailable() override { return false; }
    } none;
    SetCredentialStore(&none);
    auto* without = new TranslateOptionsDialog;
    without->ShowModal(&root, nullptr);
    ASSERT_NE(without->GetKeyNote(), nullptr);
    EXPECT_EQ(without->GetKeyNote()->GetText(), GetLanguageText("TranslateKeyInSettingsFile"));
    // Returns the list that drawn strings are added to. Clearing it leaves only what the next Draw
    // puts there.
    std::vector<std::string>& drawn = InstallBlockFonts();
    drawn.clear();
    root.Layout();
    root.Draw();
    std::string shown;
    // The note may be wrapped over several drawn lines, so these are joined with spaces before
    // searching for the whole sentence.
    for (const std::string& line : drawn) shown += line + " ";
    EXPECT_NE(shown.find(GetLanguageText("TranslateKeyInSettingsFile")), std::string::npos) << shown;
    without->Close(0);
    root.Draw();
    SetCredentialStore(&store);
}

TEST_F(TranslationDialogs, TheOptionsShowTheDefaultsAndOkStoresWhatWasTyped) {
    WriteTranslationSettings("", "", "");
    // With both entries gone the dialog has nothing stored to show and must fall back to the
    // default model and prompt.
    settings.Remove(u"Translate/Model");
    settings.Remove(u"Translate/Prompt");
    {
        auto* options = new TranslateOptionsDialog;
        options->ShowModal(&root, nullptr);
        root.Draw();
        EXPECT_EQ(options->GetKeyBox()->GetText(), "");
        EXPECT_TRUE(options->GetKeyBox()->IsMasked());
        EXPECT_EQ(options->GetModelBox()->GetText(), "gpt-4.1");
        EXPECT_EQ(options->GetPromptBox()->GetText(), kDefaultTranslationPrompt);
        options->GetKeyBox()->SetText(kKey);
        options->GetModelBox()->SetText("model-y");
        options->GetPromptBox()->SetText("first %s\nsecond %s %s");
        options->Confirm();
    }
    root.Draw();
    EXPECT_EQ(ReadBytes(folder.Os("qeleditor.ini")).find(kKey), std::string::npos);
    wxString prompt;
    settings.Read(u"Translate/Prompt", prompt);
    EXPECT_EQ(prompt, u"first %s\\nsecond %s %s");
    auto* again = new TranslateOptionsDialog;
    again->ShowModal(&root, nullptr);
    // The box holds the real key, although masked, so that pressing OK again does not replace it;
    // the drawn strings below must not contain it.
    EXPECT_EQ(again->GetKeyBox()->GetText(), kKey);
    std::vector<std::string>& drawn = InstallBlockFonts();
    drawn.clear();
    root.Layout();
    root.Draw();
    // Without this the loop over the drawn lines would pass on an empty list and prove nothing.
    ASSERT_FALSE(drawn.empty());
    for (const std::string& line : drawn) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    EXPECT_EQ(again->GetPromptBox()->GetText(), "first %s\nsecond %s %s");
    // Close without Confirm is the way of Cancel: the changed model must not reach the settings.
    again->GetModelBox()->SetText("changed");
    again->Close(0);
    root.Draw();
    EXPECT_EQ(ReadTranslationSettings().model, "model-y") << "Cancel stores nothing";
}

TEST_F(TranslationDialogs, TheDialogShowsTheRunAndClosesWhenEveryTextIsDone) {
    const std::vector<TQelObjRef> texts = MakeTexts(std::vector<std::string>(100, std::string(40, 'd')));
    answer = Echo;
    auto* dialog = new TranslateViaOpenAiDialog(texts, languages[0], languages[1]);
    int32_t result = -1;
    dialog->ShowModal(&root, [&](int32_t r) { result = r; });
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetCancelButton()->IsEnabled());
    // The result is tested first because the dialog may no longer exist once it has closed, and
    // the second batch can finish before a progress of 67 is ever seen here.
    ASSERT_TRUE(WaitFor([&] { return result != -1 || dialog->GetRun().GetProgress() == 67; }, [&] { root.Draw(); }));
    ASSERT_TRUE(WaitFor([&] { return result != -1; }, [&] { root.Draw(); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Queue().Count(), 100);
    // Draws on after closing, so that anything still coming from the finished run would show
    // before the files are searched.
    for (int i = 0; i < 20; ++i) root.Draw();
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Os())) {
        if (!file.is_regular_file()) continue;
        EXPECT_EQ(ReadBytes(file.path().string()).find(kKey), std::string::npos) << file.path();
    }
}

TEST_F(TranslationDialogs, CancelLogsAbortedAndOkClosesOrClosingEndsTheRequest) {
    const std::vector<TQelObjRef> texts = MakeTexts({"one", "two"});
    answer = [this](auto&, auto& response, int) {
        service.Hold();
        response.set_content(ChatAnswer("1. a\n2. b"), "application/json");
    };
    auto* dialog = new TranslateViaOpenAiDialog(texts, languages[0], languages[1]);
    int32_t result = -1;
    dialog->ShowModal(&root, [&](int32_t r) { result = r; });
    root.Draw();
    Click(dialog->GetCancelButton());
    // Cancel takes effect within the click: the log line and the swapped buttons are there before
    // another frame is drawn.
    EXPECT_EQ(dialog->GetRun().GetLog().back(), "Aborted");
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
    EXPECT_EQ(dialog->GetCount(false), 2u);
    EXPECT_STREQ(dialog->GetText(1), "Aborted");
    Click(dialog->GetOkButton());
    // OK after a cancel closes with the same result, 1, as a finished run, so the caller cannot
    // tell the two apart by it.
    EXPECT_EQ(result, 1);
    // Now the held reply may go out, after the dialog has closed. It would fit both texts, so an
    // empty queue shows that it was ignored.
    service.Release();
    for (int i = 0; i < 20; ++i) root.Draw();
    EXPECT_EQ(Queue().Count(), 0);

    // The service answers only once the window is gone, so that no reply can come first.
    std::promise<void> windowGone;
    // A std::function needs a lambda that can be copied, which a shared_future allows and a plain
    // future does not.
    std::shared_future<void> gone = windowGone.get_future().share();
    answer = [gone](auto&, auto& response, int) {
        // The wait is bounded so that the service's thread does not hang for good if the test ends
        // before the promise is set.
        gone.wait_for(std::chrono::seconds(10));
        response.set_content(ChatAnswer("1. a\n2. b"), "application/json");
    };
    {
        // A container of its own, so that leaving the block destroys the dialog while its request
        // is still waiting for an answer.
        BaseContainer window;
        window.SetRect({0, 0, 800, 600});
        auto* running = new TranslateViaOpenAiDialog(texts, languages[0], languages[1]);
        running->ShowModal(&window, nullptr);
        window.Draw();
    } // the window takes the dialog, and its transfer, with it
    // The service replies from here on, to a transfer whose dialog is gone. Nothing may be
    // written.
    windowGone.set_value();
    for (int i = 0; i < 20; ++i) root.Draw();
    EXPECT_EQ(Queue().Count(), 0);
}

} // namespace
