// Test fixture of the game control: a hand-driven clock and recording fakes of the later
// subsystems and of the script layers, all writing into one call log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TDialogDisplay.h"
#include "runtime/control/TGameControl.h"

// Drives a TGameControl frame by frame and keeps what it called, in order, for the test to
// compare. ControlTest::Frame empties the log, moves the clock and runs one MainLoop, during which
// the control calls the two fakes that hold a reference to that log. A script call can also run an
// action the test registered, so a test can act on the control in the middle of a frame. The fakes
// answer from public fields, which are set before the frame that needs them.
// RecordingDialogDisplay stands apart, with its own list and no link to the fixture.
inline TTween Linear(double from, double to, double duration) {
    TTween tween;
    // Linear easing keeps the value in proportion to the elapsed time: Linear(0, 30, 48) stands at
    // 10 after 16 ms.
    InitTween(tween, from, to, duration, GetEaseFunction(kEaseLinearIn), false, false);
    return tween;
}

// Counts whole-line matches; arguments written into a line must be part of the text searched for.
inline int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The lines that start with the prefix.
inline std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    // Searching backwards from position 0 can match only at the start, so "Mouse" keeps "Mouse
    // panel 1" but not "GetMouse". An empty prefix keeps all lines.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    return kept;
}

// Time stands still until someone adds to ticks, so frame lengths are exact and do not depend on
// the machine.
class ManualClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return ticks; }
    uint32_t ticks = 1000;
};

class RecordingSystems final : public TGameSystems {
public:
    explicit RecordingSystems(std::vector<std::string>& log) : log(log) {}
    void PollDownloads() override { log.push_back("PollDownloads"); }
    void UpdateSound() override { log.push_back("UpdateSound"); }
    uint32_t GetEntityAt(const wxPoint&) override {
        log.push_back("GetEntityAt");
        return entityUnderPointer;
    }
    void Interact(uint32_t entity, int32_t kind) override {
        log.push_back("Interact " + std::to_string(entity) + " " + std::to_string(kind));
    }
    // Leaves no trace in the log, so a proximity question does not disturb a comparison of whole
    // frames.
    bool IsCharacterNear(uint32_t, const TQelObjRef&) override { return characterNear; }
    void UpdateCharacters(int32_t) override { log.push_back("UpdateCharacters"); }
    void UpdateScene(int32_t) override { log.push_back("UpdateScene"); }
    void UpdateCursor(int32_t) override { log.push_back("UpdateCursor"); }
    void RunClientCallbacks() override { log.push_back("RunClientCallbacks"); }
    void UpdateSpriteCache() override { log.push_back("UpdateSpriteCache"); }
    // Answers true while a picture was waiting: with picturesWaiting at 2 the answers are true,
    // true, false. The counter keeps falling below zero, so assign it anew for a second round
    // instead of adding to it. The time passed in is stored before uploadCost moves the clock.
    bool UploadPreloadedPicture(int32_t msSinceFrameStart) override {
        log.push_back("Upload");
        uploadTimes.push_back(msSinceFrameStart);
        if (clock) clock->ticks += uploadCost;
        return --picturesWaiting >= 0;
    }
    bool ConsoleHandlesKey(const TKeyEvent&) override {
        log.push_back("Console");
        return consoleTakes;
    }
    void NotifyBehavioursOfKey(const TKeyEvent&) override { log.push_back("Behaviours"); }
    // Kept apart from the log, with the log's length when it came: every hover change and click
    // reaches it.
    void NotifyBehavioursOfMouse(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) override {
        behaviourMouse.push_back(std::to_string(entity) + " " + std::to_string(type) + " " +
                                 std::to_string(position.x) + "," + std::to_string(position.y) + " " +
                                 std::to_string(button));
        // An entry of 3 means that three log lines came before this notification. Frame clears the
        // log but not these two lists, so entries of earlier frames refer to a log that is gone.
        behaviourMouseAt.push_back(log.size());
    }
    void RunGameKeyActions(const TKeyEvent&) override { log.push_back("GameKeys"); }
    void LoadSavegame(int32_t slot) override { log.push_back("LoadSavegame " + std::to_string(slot)); }
    void ReloadingGame(bool otherGame) override {
        log.push_back(otherGame ? "ReloadingGame other" : "ReloadingGame");
    }
    void GameReloaded(bool otherGame) override {
        log.push_back(otherGame ? "GameReloaded other" : "GameReloaded");
    }
    void PlaceCharactersAtStart() override { log.push_back("PlaceCharactersAtStart"); }
    void CompleteCharacterWalks() override { log.push_back("CompleteCharacterWalks"); }
    void JumpToScrollTarget() override { log.push_back("JumpToScrollTarget"); }
    void StopSoundIfPlaying(const wxString& path) override { log.push_back("StopSound " + path.ToUtf8()); }
    void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) override {
        log.push_back("FrameSound " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance));
    }
    void BeginProfilerSection(const TUtf8String&) override { log.push_back("Begin"); }
    void EndProfilerSection() override { log.push_back("End"); }

    std::vector<std::string>& log;
    std::vector<std::string> behaviourMouse;
    std::vector<size_t> behaviourMouseAt;
    ManualClock* clock = nullptr;
    uint32_t uploadCost = 0;
    std::vector<int32_t> uploadTimes;
    int32_t picturesWaiting = 0;
    uint32_t entityUnderPointer = 0xFFFFFFFF;
    bool consoleTakes = false;
    bool characterNear = false;
};

class RecordingScripts final : public TGameScripts {
public:
    explicit RecordingScripts(std::vector<std::string>& log) : log(log) {}
    void CallMainLoopHandler(const wxString& name) override { Call("MainLoop " + name.ToUtf8()); }
    void CallMouseHandler(const wxString& name, int32_t code, const wxPoint&) override {
        Call("Mouse " + name.ToUtf8() + " " + std::to_string(code));
    }
    bool CallKeyHandler(const wxString& name, const TKeyEvent&) override {
        Call("Key " + name.ToUtf8());
        // Read after the call's action has run, so the action can still set the answer. A handler
        // without an entry answers false.
        return keyAnswers[name.ToUtf8()];
    }
    void CallEngineEventHandler(const wxString& name, const wxString& event, const wxString& data) override {
        Call("Event " + name.ToUtf8() + " " + event.ToUtf8() + " " + data.ToUtf8());
    }
    void CallActionAreaHandler(const wxString& name, const wxString& what, const TQelObjRef&,
                               const TQelObjRef&) override {
        Call("Area " + name.ToUtf8() + " " + what.ToUtf8());
    }
    void CallObjectHandler(const wxString& name, const char* hookName, const TQelObjRef& object) override {
        Call("Object " + name.ToUtf8() + " " + hookName + " " + wxString(object.GetName()).ToUtf8());
    }
    void SetGlobalNumber(const wxString& name, double value) override {
        // The cast drops the fraction, so 2.9 is logged as 2; CallTweenCallback does the same.
        log.push_back("Global " + name.ToUtf8() + " " + std::to_string(int(value)));
    }
    void RunChunk(const wxString& chunk) override { log.push_back("Chunk " + chunk.ToUtf8()); }
    bool CallTweenCallback(int32_t reference, double value) override {
        Call("Callback " + std::to_string(reference) + " " + std::to_string(int(value)));
        return reference != stopReference;
    }
    void CallDelayed(int32_t reference, const wxString& chunk) override {
        // No space stands between the two parts: reference 5 with chunk "x" gives "Delayed 5x",
        // which is also the key for an action.
        Call("Delayed " + std::to_string(reference) + chunk.ToUtf8());
    }
    // Kept out of the log; a reference released twice appears twice.
    void ReleaseReference(int32_t reference) override { released.push_back(reference); }

    // What a handler does when called, by the log line of its call.
    std::map<std::string, std::function<void()>> actions;
    std::map<std::string, bool> keyAnswers;
    std::vector<int32_t> released;
    int32_t stopReference = -100;

private:
    // Logs before running the action, so lines caused by the action follow the line of its call.
    // The key is the full line with its arguments, such as "Mouse panel 3". The action runs in
    // place inside the map: it may add entries, but must not erase or replace its own.
    // SetGlobalNumber and RunChunk bypass this and trigger no action.
    void Call(const std::string& line) {
        log.push_back(line);
        const auto it = actions.find(line);
        if (it != actions.end()) it->second();
    }

    std::vector<std::string>& log;
};

// The dialog box's calls, one a line.
class RecordingDialogDisplay final : public TDialogDisplay {
public:
    void Build(const TQelObjRef&) override { calls.push_back("Build"); }
    void Clear() override { calls.push_back("Clear"); }
    void Draw() override {}
    void Update(int32_t) override {}
    void UpdateHover(const wxPoint& point) override {
        calls.push_back("Hover " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void Select() override { calls.push_back("Select"); }
    void WheelScroll(int32_t kind) override { calls.push_back("Wheel " + std::to_string(kind)); }
    void SetSelectedPart(int32_t) override {}
    // The getters give fixed answers whatever the setters were given: after SetSelectedPart(2)
    // this is still -1.
    int32_t GetSelectedPart() const override { return -1; }
    void SetScrollPosition(int32_t) override {}
    int32_t GetScrollPosition() const override { return 0; }
    int32_t GetOptionCount() const override { return 0; }
    std::vector<std::string> calls;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Running actions are not owned by the fixture, so they are cleared on both sides of a
        // test. TearDown comes before the members are destroyed, which means the control and the
        // game still exist when the actions go.
        DestroyAllActions();
        systems.clock = &clock;
    }
    void TearDown() override { DestroyAllActions(); }

    // A text object of the game in the current language.
    TQelObjRef Text(const char* utf8) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return text;
    }

    // Runs one frame of ms milliseconds and returns its log.
    std::vector<std::string> Frame(uint32_t ms = 16) {
        // Drops whatever was logged between frames, so the returned copy holds this frame alone.
        log.clear();
        clock.ticks += ms;
        control.MainLoop();
        return log;
    }

    // Members are built in this order and destroyed in reverse. The log and the clock must come
    // before the fakes and the control that refer to them, and the control last.
    std::vector<std::string> log;
    ManualClock clock;
    RecordingSystems systems{log};
    RecordingScripts scripts{log};
    TQuelvarineGame game;
    TGameControl control{game, clock, &scripts, &systems};
};
