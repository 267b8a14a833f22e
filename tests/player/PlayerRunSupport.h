// End-to-end support: fixture games made with the data API (a scene "Hall", a character
// "Hero" standing in it, actions from tables of parts), and qelplayer as a child process with
// offscreen video, dummy audio and the per-user folders inside a test folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/model/TQelObjRef.h"

class TempFolder;
class TQuelvarineGame;

struct Part {
    int32_t command;
    TQelObjRef link;
    int32_t number = 0;
    int32_t altNumber = 0;
    const char16_t* script = u"";
    int32_t altNumber2 = 0;
};

TQelObjRef Named(TQuelvarineGame& game, int32_t table, const char* name);
TQelObjRef Action(TQuelvarineGame& game, const char* name, const std::vector<Part>& parts);
// Names the game, gives it a 320x200 screen, its first scene "Hall" and first character "Hero".
void MakeHallGame(TQuelvarineGame& game, const char* gameName);

// The unit of an Orvex source file, as the unit tool writes it (mode -b an action part's body,
// -p classes); empty when the tool fails.
std::string UnitOf(const TempFolder& folder, const char* name, const char* mode, const std::string& source);
// A block container holding the unit under the parent's field, as the editor makes it: the game
// lists only its own, an action part's is the part's alone.
TQelObjRef AddContainer(TQuelvarineGame& game, const TQelObjRef& parent, int32_t field, const char* name,
                        const std::string& unit);

// A plug-in file in the folder's "plugins" folder; an Orvex plug-in's source with the
// config.ini that names its class; the game's plug-in object for a plug-in folder.
void WritePlugin(const TempFolder& folder, const char* directory, const char* text,
                 const char* file = "player.lua");
void WriteOrvexPlugin(const TempFolder& folder, const char* directory, const char* source, const char* cls);
TQelObjRef AddPlugin(TQuelvarineGame& game, const char* directory, bool active);

// The player's exit status, or -1 when it had to be killed after a minute. workingFolder
// empty: the test's own.
int RunPlayer(const TempFolder& folder, const std::vector<std::string>& words,
              const std::string& workingFolder = std::string());
// As RunPlayer, in a window on the X server that DISPLAY names; the watch is called every 5 ms
// while the player runs.
int RunPlayerOnDisplay(const TempFolder& folder, const std::vector<std::string>& words,
                       const std::function<void()>& watch);
std::string ReadTextFile(const std::string& path);
// Whether the lines are in the text in this order.
testing::AssertionResult ContainsInOrder(const std::string& text, const std::vector<const char*>& lines);
