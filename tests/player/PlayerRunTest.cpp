// qelplayer as a process on a game made here: its start action sets a value and pushes a
// click as an SDL event; the click's script handler starts an action that changes another value
// and quits. The log shows each step, and the player exits 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kSetValue = 70, kExecuteScript = 138, kQuitGame = 55;

struct Part {
    int32_t command;
    TQelObjRef link;
    int32_t number = 0;
    int32_t altNumber = 0;
    const char16_t* script = u"";
};

TQelObjRef Named(TQuelvarineGame& game, int32_t table, const char* name) {
    const TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
    object.SetName(TUtf8String(name));
    return object;
}

TQelObjRef Action(TQuelvarineGame& game, const char* name, const std::vector<Part>& parts) {
    const TQelObjRef action = Named(game, TableId::Actions, name);
    for (const Part& spec : parts) {
        const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, spec.command, 2);
        part.SetInt(XmlId::ActionPartInt, spec.number, 2);
        part.SetInt(XmlId::ActionPartAltInt, spec.altNumber, 2);
        part.SetString(XmlId::ActionPartString, wxString(spec.script), 2);
        if (spec.link.IsSet()) part.StoreLink(XmlId::ActionPartLink, spec.link, false, false);
    }
    return action;
}

// The fixture game's project file.
void WriteGame(const wxString& path) {
    TQuelvarineGame game;
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetString(XmlId::GameCompanyName, wxString(u"Acme"), 2);
    gameObject.SetString(XmlId::GameGameName, wxString(u"RunTest"), 2);
    gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), 2);
    const TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
    hall.SetName(TUtf8String("Hall"));
    gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
    const TQelObjRef hero = game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    const TQelObjRef started = Named(game, TableId::Values, "Started");
    const TQelObjRef clicks = Named(game, TableId::Values, "Clicks");
    Action(game, "Clicked",
           {{kSetValue, clicks, 0, 7},
            {kExecuteScript, {}, 0, 0, u"print('clicks ' .. Values.Clicks.ValueInt)"},
            {kQuitGame, {}}});
    const TQelObjRef start = Action(
        game, "Start",
        {{kSetValue, started, 0, 1},
         {kExecuteScript, {}, 0, 0,
          u"print('started ' .. Values.Started.ValueInt .. ', scene ' .. game.CurrentScene.name .. ', ' .. game.CurrentCharacter.name)<br/>"
          u"function onClick(code, at) print('click ' .. tostring(code == eEvtMouseLeftButtonDown)) "
          u"startAction(Actions.Clicked) end<br/>"
          u"registerEventHandler('mouseEvent', 'onClick', {eEvtMouseLeftButtonDown})<br/>"
          u"createEvent('eEvtMouseLeftButtonDown')<br/>createEvent('eEvtMouseLeftButtonUp')"}});
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

// Runs qelplayer with the words; its exit status, or -1 when it had to be killed.
int RunPlayer(const TempFolder& folder, const std::vector<std::string>& words) {
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        // The GL driver unloads with the window, so its lifetime allocations cannot be told
        // from ours by name here; the in-process tests check for leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<const char*> argv{QEL_PLAYER_PROGRAM};
        for (const std::string& word : words) argv.push_back(word.c_str());
        argv.push_back(nullptr);
        execv(QEL_PLAYER_PROGRAM, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(PlayerRun, AGameRunsFromItsStartActionThroughAPushedClickToItsQuit) {
    TempFolder folder;
    WriteGame(folder.Engine("game.qed"));
    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    const std::string text = ReadFile(log);
    size_t at = 0;
    for (const char* line : {"qelplayer: the game starts", "started 1, scene Hall, Hero", "click true", "clicks 7",
                             "qelplayer: the game ended"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        at = found;
    }
}
