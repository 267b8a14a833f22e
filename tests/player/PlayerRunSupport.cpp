// Fixture games and qelplayer runs for end-to-end tests.
#include <gtest/gtest.h>

#include "PlayerRunSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "tests/platform/TempFolder.h"

// The object is created with no parent and no field, an unset reference and -1. A caller that
// wants it reached from another object links it afterwards, as the tests do with GameStartAction.
TQelObjRef Named(TQuelvarineGame& game, int32_t table, const char* name) {
    const TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
    object.SetName(TUtf8String(name));
    return object;
}

TQelObjRef Action(TQuelvarineGame& game, const char* name, const std::vector<Part>& parts) {
    const TQelObjRef action = Named(game, TableId::Actions, name);
    for (const Part& spec : parts) {
        // Parts are created under the action in the table's order, which is the order they are
        // meant to run in. A row such as {command, {}, 3} leaves the later members at their
        // defaults: number 3, both alternative numbers 0 and an empty script.
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, spec.command, 2);
        part.SetInt(XmlId::ActionPartInt, spec.number, 2);
        part.SetInt(XmlId::ActionPartAltInt, spec.altNumber, 2);
        part.SetInt(XmlId::ActionPartAltInt2, spec.altNumber2, 2);
        part.SetString(XmlId::ActionPartString, wxString(spec.script), 2);
        // A row whose link is {} leaves the link field untouched instead of storing an unset
        // reference.
        if (spec.link.IsSet()) part.StoreLink(XmlId::ActionPartLink, spec.link, false, false);
    }
    return action;
}

// No start action is set, so each test stores its own. Hall and Hero are not returned; a caller
// fetches them again through the first scene and first character links.
void MakeHallGame(TQuelvarineGame& game, const char* gameName) {
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetString(XmlId::GameCompanyName, wxString(u"Acme"), 2);
    gameObject.SetString(XmlId::GameGameName, Utf8ToWxString(gameName), 2);
    gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), 2);
    const TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
    hall.SetName(TUtf8String("Hall"));
    // The hall is already the game's child through GameSceneLinks; this second link makes it the
    // scene the game begins in. The hero below needs both kinds of link too.
    gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
    const TQelObjRef hero =
        game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
}

std::string UnitOf(const TempFolder& folder, const char* name, const char* mode, const std::string& source) {
    const std::string sourcePath = folder.Os(std::string(name) + ".oq");
    const std::string unitPath = folder.Os(std::string(name) + ".unit");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(sourcePath) << source;
    const std::string command =
        std::string(QEL_UNIT_TOOL) + " " + mode + " -o " + unitPath + " " + sourcePath;
    if (std::system(command.c_str()) != 0) return {};
    std::string unit = ReadTextFile(unitPath);
    while (!unit.empty() && (unit.back() == '\n' || unit.back() == '\r')) unit.pop_back();
    return unit;
}

TQelObjRef AddContainer(TQuelvarineGame& game, const TQelObjRef& parent, int32_t field, const char* name,
                        const std::string& unit) {
    const TQelObjRef container = game.CreateObject(TableId::BlockContainers, parent, field, false);
    container.SetName(TUtf8String(name));
    container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), 2);
    return container;
}

// The directory may exist already, so repeated calls add files to one plug-in; WriteOrvexPlugin
// relies on this for its two files.
void WritePlugin(const TempFolder& folder, const char* directory, const char* text, const char* file) {
    const std::filesystem::path path = std::filesystem::path(folder.Os("plugins")) / directory;
    std::filesystem::create_directories(path);
    std::ofstream(path / file) << text;
}

void WriteOrvexPlugin(const TempFolder& folder, const char* directory, const char* source, const char* cls) {
    WritePlugin(folder, directory, source, "plugin.oq");
    WritePlugin(folder, directory, (std::string("[Plugin]\nClass=") + cls + "\n").c_str(), "config.ini");
}

// This enters the plug-in in the game but writes no file. The directory must be the one given to
// WritePlugin or WriteOrvexPlugin.
TQelObjRef AddPlugin(TQuelvarineGame& game, const char* directory, bool active) {
    const TQelObjRef plugin =
        game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
    plugin.SetName(TUtf8String(directory));
    plugin.SetBool(XmlId::PluginActive, active, 2);
    plugin.SetString(XmlId::PluginDirectory, Utf8ToWxString(directory), 2);
    return plugin;
}

namespace {

// Results from 0 to 255 are the child's exit status, with 126 for a working folder that can't be
// entered and 127 for a program that can't be started. Negative ones come from this side: -1 after
// the time limit, -2 when fork fails, -3 when a signal ended the player.
int RunPlayerProcess(const TempFolder& folder, const std::vector<std::string>& words,
                     const std::string& workingFolder, bool offscreen, const std::function<void()>& watch) {
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        // The child is a copy of the test process, so it leaves by _exit: a plain exit would run
        // the test program's exit handlers and flush its copied output buffers a second time.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        // The child inherits the test's environment, so the display case has to remove the
        // variable; leaving it alone could keep an offscreen setting from outside.
        if (offscreen)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        // The whole run is leak-checked: a leak report ends it with a failure status. What the
        // GL driver keeps to the process end the player names itself.
        setenv("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0", 1);
        std::vector<const char*> argv{QEL_PLAYER_PROGRAM};
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        // execv needs the closing null. The other pointers refer to the strings in words, which
        // outlive the call.
        argv.push_back(nullptr);
        execv(QEL_PLAYER_PROGRAM, const_cast<char* const*>(argv.data()));
        // Reached just when execv fails, as on success it does not return.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay as a zombie until the test
            // program ends.
            waitpid(child, &status, 0);
            return -1;
        }
        // The watch runs in the test's process between two polls, so a slow one delays the next
        // check and uses up the same 60 seconds.
        if (watch) watch();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

} // namespace

int RunPlayer(const TempFolder& folder, const std::vector<std::string>& words,
              const std::string& workingFolder) {
    return RunPlayerProcess(folder, words, workingFolder, true, nullptr);
}

int RunPlayerOnDisplay(const TempFolder& folder, const std::vector<std::string>& words,
                       const std::function<void()>& watch) {
    return RunPlayerProcess(folder, words, std::string(), false, watch);
}

// A file that can't be opened gives an empty text and no error, so a missing log shows up in the
// checks made on it.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

testing::AssertionResult ContainsInOrder(const std::string& text, const std::vector<const char*>& lines) {
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = text.find(line, at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "missing or out of order: " << line << "\n" << text;
        at = found;
    }
    return testing::AssertionSuccess();
}
