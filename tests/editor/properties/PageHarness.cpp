/*
 * Builds the small project, hosts pages in a root of fixed size and drives them through an object
 * list, as a user's selection would. Selecting goes from the list's selection context to the
 * page's, and the notifications are flushed before the helper returns, so a test can read the page
 * at once. The undo check compares text snapshots of the whole project before and after a step,
 * then after one Undo and one Redo. The log helper diverts messages to a temporary file and counts
 * texts in it.
 */
#include "tests/editor/properties/PageHarness.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/SelectionContext.h"
#include "platform/MessageLog.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {
constexpr int32_t kRootWidth = 1000, kRootHeight = 700;

TQelObjRef Make(TQuelvarineGame& game, int32_t table, const TQelObjRef& parent, int32_t field, const char* name) {
    TQelObjRef object = game.CreateObject(table, parent, field, false);
    object.SetName(TUtf8String(name));
    return object;
}
// Empty for equal texts, else both around the first byte where they differ.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t at = 0;
    // If one text is the start of the other, the loop stops at the shorter one's end, so the
    // position never exceeds either size and neither substr below can throw.
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Up to 80 equal bytes are shown as context: a difference at byte 200 prints bytes 120 to 319
    // of both texts.
    const size_t from = at > 80 ? at - 80 : 0;
    return "\n got: " + a.substr(from, 200) + "\n want: " + b.substr(from, 200);
}
} // namespace

// The old level is read in the initialiser list, before the body overwrites it.
PageLog::PageLog(int32_t level) : file(std::tmpfile()), previousLevel(GetLogLevel()) {
    SetLogLevel(level);
    SetLogFile(file);
}

PageLog::~PageLog() {
    // The log lets go of the file before it is closed, so no later message is written to a closed
    // stream.
    SetLogFile(nullptr);
    SetLogLevel(previousLevel);
    std::fclose(file);
}

int PageLog::Count(const std::string& needle) {
    // Reading a stream that was just written needs a flush or a seek in between; the rewind then
    // makes every count cover the log from its beginning.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[4096];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file))
        text.append(chunk, n);
    // Back at the end, later log lines are appended and the stream may change from reading to
    // writing again.
    std::fseek(file, 0, SEEK_END);
    int count = 0;
    // The search resumes one byte after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

void PageHarness::SetUp() {
    // The base class goes first, since the game and the hall used below come from it.
    ControlTest::SetUp();
    const TQelObjRef gameObject = game.GetGameObject();
    title = Make(game, TableId::Scenes, gameObject, XmlId::GameSceneLinks, "Title");
    // A menu is a scene with this flag set, which makes start an object in a menu.
    title.SetBool(XmlId::SceneIsMenu, true, 0);
    start = Make(game, TableId::Objects, title, XmlId::SceneObjects, "Start");
    lamp = Make(game, TableId::Objects, gameObject, XmlId::GameItems, "Lamp");
    coins = Make(game, TableId::Values, hall, XmlId::SceneValues, "Coins");
    coins.SetInt(XmlId::ValueInt, 5, 0);
    dice = Make(game, TableId::Values, hall, XmlId::SceneValues, "Dice");
    dice.SetBool(XmlId::ValueRandom, true, 0);
    dice.SetInt(XmlId::ValueRandomMin, 1, 0);
    dice.SetInt(XmlId::ValueRandomMax, 6, 0);
    hero = Make(game, TableId::Characters, gameObject, XmlId::GameCharacterLinks, "Hero");
    // The order of creation matters here: tests expect inventory in the second row of the
    // interfaces, and music ahead of effects.
    commands = Make(game, TableId::Interfaces, gameObject, XmlId::GameInterfaces, "Commands");
    inventory = Make(game, TableId::Interfaces, gameObject, XmlId::GameInterfaces, "Inventory");
    music = Make(game, TableId::AudioBusses, gameObject, XmlId::GameAudioContainerLinks, "Music");
    effects = Make(game, TableId::AudioBusses, gameObject, XmlId::GameAudioContainerLinks, "Effects");
    root.SetSize(kRootWidth, kRootHeight);
    list = new QelObjListCtrl;
    Adopt(root, list);
}

void PageHarness::TearDown() {
    // Pending notifications go out before the base class takes its own setting down.
    FlushLinkNotifications();
    ControlTest::TearDown();
}

void PageHarness::OpenPage(QelEditor* page) {
    Adopt(root, page);
    // The page fills the whole root.
    page->SetRect({0, 0, float(kRootWidth), float(kRootHeight)});
    // This connection is what carries a selection in the list to the page; without it Select would
    // leave the page empty.
    page->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
    page->Layout();
}

void PageHarness::Select(const TQelObjRef& object) {
    list->GetSelectionContext()->Select(object);
    FlushLinkNotifications();
}

void PageHarness::Deselect(const TQelObjRef& object) {
    list->GetSelectionContext()->Deselect(object);
    FlushLinkNotifications();
}

std::vector<std::string> PageHarness::ExpectOneUndoStep(const std::function<void()>& step) {
    // Whatever is still pending from earlier calls is delivered now, so that it cannot blur the
    // first snapshot or the command count.
    FlushLinkNotifications();
    const std::string before = Snapshot();
    const int32_t first = Queue().Count();
    step();
    FlushLinkNotifications();
    const std::string after = Snapshot();
    std::vector<std::string> texts;
    int32_t open = 0;
    for (int32_t i = first; i < Queue().Count(); ++i) {
        texts.push_back(WxStringToUtf8(Queue().GetText(i)));
        const int32_t mark = Queue().GetCommand(i)->GetGroupMark();
        // Mark 1 opens a group and mark 2 closes it: marks 1, 0, 2 take the count through 1, 1, 0.
        // Two groups in a row would balance as well, but then a single Undo would not bring back
        // the first snapshot.
        if (mark == 1) ++open;
        if (mark == 2) --open;
        EXPECT_GE(open, 0) << "a group closed that was not open: " << texts.back();
        EXPECT_LE(open, 1) << "groups nest: " << texts.back();
        EXPECT_EQ(LuaParseError(texts.back()), "");
    }
    EXPECT_EQ(open, 0) << "a group stays open";
    // A step that wrote nothing ends here, since an Undo would take back an earlier command
    // instead.
    if (texts.empty()) return texts;
    EXPECT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(FirstDifference(Snapshot(), before), "") << "one undo restores the project";
    // The Redo also leaves the project in the state the step produced, so the caller can go on
    // testing from there.
    EXPECT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(FirstDifference(Snapshot(), after), "") << "one redo gives the result again";
    return texts;
}

std::string PageHarness::LuaParseError(const std::string& command) {
    TempFolder folder;
    const std::string path = folder.Os("command.lua");
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the parser reads it.
    std::ofstream(path, std::ios::binary) << command;
    // With -p the command is only parsed, neither run nor written out as bytecode; the redirection
    // brings the error text into the captured output.
    const std::string run = "luac5.4 -p -- '" + path + "' 2>&1";
    const CommandResult parse = RunAndCapture(run);
    if (parse.status == 0) return "";
    // An empty result means success, so a failure without output needs a text of its own.
    return parse.output.empty() ? "luac5.4 failed" : parse.output;
}

std::vector<std::string> PageHarness::DictionaryWordsWithApostrophe(size_t count) {
    std::vector<std::string> words;
    std::ifstream dictionary("/usr/share/dict/american-english");
    std::string word;
    // If the dictionary cannot be opened the first read fails and the result is empty, so callers
    // may get fewer words than they asked for. Words need at least four bytes: "a's" is passed
    // over.
    while (words.size() < count && std::getline(dictionary, word))
        if (word.find('\'') != std::string::npos && word.size() > 3) words.push_back(word);
    return words;
}
