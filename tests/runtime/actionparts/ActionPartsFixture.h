// Test fixture of the action parts: the control fixture with the parts installed, programs
// of real parts, and recording fakes of the savegame, video, sound and Orvex seams.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/actionparts/ActionParts.h"
#include "runtime/actionparts/TActionScene.h"
#include "runtime/actionparts/TActionSound.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/actionparts/TOrvexActionParts.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "tests/runtime/control/ControlTestFixture.h"

using namespace ActionCommand;

// Lets a test write a program of action parts as a braced list, turns that list into objects of
// the game data and steps it through the interpreter. Program and AddPart copy the descriptions
// into table objects, and Run starts the action and does one step. SetUp installs the fakes, which
// note the calls they record as plain strings instead of saving, playing or showing anything. A
// test then checks those strings, the object data, or the marker value, which a Mark part raises
// once the run gets that far.
struct Part {
    // Not explicit, so a braced list converts to a Part and trailing fields can be left out. The
    // order alternates number and link: {LoadSaveGame, 1, {}, 1} sets number 1, no link and alt 1.
    Part(int32_t c, int32_t n = 0, TQelObjRef l = {}, int32_t a = 0, TQelObjRef al = {}, int32_t a2 = 0,
         const char* t = "")
        : command(c), number(n), link(l), alt(a), altLink(al), alt2(a2), text(t) {}
    int32_t command;
    int32_t number;     // ActionPartInt (242)
    TQelObjRef link;    // ActionPartLink (180)
    int32_t alt;        // ActionPartAltInt (291)
    TQelObjRef altLink; // ActionPartAltLink (290)
    int32_t alt2;       // ActionPartAltInt2 (591)
    // Not owned. AddPart copies the text into the part object, so a string literal, or anything
    // that lives until then, will do.
    const char* text;   // ActionPartString (654), or the path (181) for sound and video parts
};

// Saves, loads and deletes are recorded with the slot number exactly as the part passed it, so a
// negative slot shows up as "save -1".
struct FakeOperations final : TGameOperations {
    std::vector<std::string> calls;
    std::map<int32_t, bool> existing;
    bool videoPlaying = false;
    // Called from inside SaveGame, after the call is recorded. It lets a test look at the run in
    // the state a savegame would catch it in. When empty it is skipped.
    std::function<void()> onSave;
    void SaveGame(int32_t slot) override {
        calls.push_back("save " + std::to_string(slot));
        if (onSave) onSave();
    }
    void SaveBookmark(int32_t slot) override { calls.push_back("bookmark " + std::to_string(slot)); }
    void LoadSavegame(int32_t slot) override { calls.push_back("load " + std::to_string(slot)); }
    void DeleteSavegame(int32_t slot) override { calls.push_back("delete " + std::to_string(slot)); }
    // A slot that the test did not set up counts as missing: the lookup adds it to the map with
    // the value false.
    bool SavegameExists(int32_t slot) override { return existing[slot]; }
    void ScrollSavegames(bool backwards) override { calls.push_back(backwards ? "scroll back" : "scroll"); }
    // The flag is written as 1 or 0, so a skippable video in mode 3 gives "video intro.ogv 1 3".
    // The video then counts as playing until SkipVideo is called or the test clears videoPlaying,
    // since no time passes here.
    void PlayVideo(const wxString& path, bool skippable, int32_t mode) override {
        calls.push_back("video " + path.ToUtf8() + " " + std::to_string(skippable) + " " + std::to_string(mode));
        videoPlaying = true;
    }
    bool IsVideoPlaying() override { return videoPlaying; }
    void SkipVideo() override { videoPlaying = false; }
    void PauseVideo() override {}
    void ResumeVideo() override {}
};

struct FakeSound final : TActionSound {
    std::vector<std::string> calls;
    // Holds one entry per path: starting a path that is already playing replaces its id, and
    // StopSound ends it whatever the id.
    std::map<std::string, int32_t> playing; // path -> id
    int32_t volumes[5] = {100, 100, 100, 100, 100};
    // Counts up with successful starts alone: the first sound gets 7 and the next 8, and a failed
    // start uses up no id.
    int32_t nextId = 7;
    int32_t StartSound(const wxString& path, const TQelObjRef&, int32_t volume, int32_t balance, bool loop,
                       int32_t kind, int32_t fadeMs, int32_t) override {
        calls.push_back("start " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance) +
                        " " + std::to_string(loop) + " " + std::to_string(kind) + " " + std::to_string(fadeMs));
        // The one path that fails to start. The attempt is still recorded, but the path does not
        // enter playing, so IsPlaying stays false and FindSound returns -1.
        if (path.ToUtf8() == "missing.ogg") return -1;
        playing[path.ToUtf8()] = nextId;
        return nextId++;
    }
    bool IsPlaying(const wxString& path) override { return playing.count(path.ToUtf8()) != 0; }
    void StopSound(const wxString& path) override {
        calls.push_back("stop " + path.ToUtf8());
        playing.erase(path.ToUtf8());
    }
    int32_t FindSound(const wxString& path) override {
        const auto it = playing.find(path.ToUtf8());
        return it == playing.end() ? -1 : it->second;
    }
    bool GetSoundFlag(int32_t) override { return true; }
    // The same answer for any id, whatever balance StartSound was given.
    int32_t GetSoundBalance(int32_t) override { return -20; }
    void SetSoundSettings(const wxString& path, int32_t volume, int32_t balance, int32_t kind, bool flag,
                          int32_t) override {
        calls.push_back("settings " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance) +
                        " " + std::to_string(kind) + " " + std::to_string(flag));
    }
    // The "#" before the id keeps these records apart from those of SetSoundSettings, which name
    // the path.
    void SetSoundSettingsById(int32_t id, int32_t volume, int32_t balance, int32_t kind, bool flag,
                              int32_t) override {
        calls.push_back("settings #" + std::to_string(id) + " " + std::to_string(volume) + " " +
                        std::to_string(balance) + " " + std::to_string(kind) + " " + std::to_string(flag));
    }
    void FadeSound(int32_t id, int32_t durationMs, int32_t volume, bool) override {
        calls.push_back("fade #" + std::to_string(id) + " " + std::to_string(durationMs) + " " +
                        std::to_string(volume));
    }
    // The channel indexes the array directly, so it must be 0 to 4, in the order of the SetVolumes
    // parameters: sound, music, speech, movie, global.
    int32_t GetVolume(int32_t channel) override { return volumes[channel]; }
    void SetVolumes(int32_t sound, int32_t music, int32_t speech, int32_t movie, int32_t global) override {
        const int32_t levels[5] = {sound, music, speech, movie, global};
        // A level of -1 leaves its channel alone: from the initial levels, (50, -1, -1, -1, 80)
        // gives 50, 100, 100, 100, 80.
        for (int i = 0; i < 5; ++i)
            if (levels[i] != -1) volumes[i] = levels[i];
    }
    void FadeInBus(const TQelObjRef&, int32_t first, int32_t second) override {
        calls.push_back("bus in " + std::to_string(first) + " " + std::to_string(second));
    }
    void FadeOutBus(const TQelObjRef&, int32_t first, int32_t second) override {
        calls.push_back("bus out " + std::to_string(first) + " " + std::to_string(second));
    }
};

struct FakeScene final : TActionScene {
    std::vector<std::string> calls;
    void StartLightmapTransition(int32_t ms) override { calls.push_back("lightmap " + std::to_string(ms)); }
    void SetSnoop(bool on, int32_t ms) override {
        calls.push_back(std::string(on ? "snoop in " : "snoop out ") + std::to_string(ms));
    }
    void UpdateSnoop(int32_t ms) override { calls.push_back("snoop update " + std::to_string(ms)); }
    void SetButtonSelected(uint32_t entity, bool selected) override {
        calls.push_back((selected ? "select " : "deselect ") + std::to_string(entity));
    }
};

class ActionPartsTest : public ControlTest {
protected:
    // The base comes first because the parts are installed on its control. The fakes are members,
    // so the installed pointers stay valid until TearDown clears them.
    void SetUp() override {
        ControlTest::SetUp();
        InstallActionParts(&control);
        TGameOperations::Install(&operations);
        TActionSound::Install(&sound);
        TActionScene::Install(&sceneRuntime);
    }
    // Takes the pointers back before the members they point to are destroyed. The Orvex seam is
    // cleared too, although SetUp installs nothing there, so a test that installs its own leaves
    // nothing behind. The base goes last.
    void TearDown() override {
        InstallActionParts(nullptr);
        TGameOperations::Install(nullptr);
        TActionSound::Install(nullptr);
        TOrvexActionParts::Install(nullptr);
        TActionScene::Install(nullptr);
        ControlTest::TearDown();
    }

    // Creates the action without a parent and adds the parts in list order. programParts grows
    // across the programs of a test and is not cleared, so the indices of a second program follow
    // on from those of the first.
    TQelObjRef Program(const std::vector<Part>& parts) {
        TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        action.SetName(TUtf8String("program"));
        for (const Part& p : parts) programParts.push_back(AddPart(action, p));
        return action;
    }
    // Writes the text both as string and as path, so the same Part works for commands reading
    // either one. An unset link is not stored at all, which leaves the field as CreateObject made
    // it.
    TQelObjRef AddPart(const TQelObjRef& action, const Part& p) {
        TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, p.command, 2);
        part.SetInt(XmlId::ActionPartInt, p.number, 2);
        part.SetInt(XmlId::ActionPartAltInt, p.alt, 2);
        part.SetInt(XmlId::ActionPartAltInt2, p.alt2, 2);
        part.SetString(XmlId::ActionPartString, TUtf8String(p.text), 2);
        part.SetPath(XmlId::ActionPartPath, Utf8CStringToWxString(p.text), 2);
        if (p.link.IsSet()) part.StoreLink(XmlId::ActionPartLink, p.link, false, false);
        if (p.altLink.IsSet()) part.StoreLink(XmlId::ActionPartAltLink, p.altLink, false, false);
        return part;
    }
    // Starts the program and runs one step of the running actions.
    TGAction* Run(const std::vector<Part>& parts, bool skip = false) {
        // The pointer is also read after the run has ended, as tests check its finished flag. A
        // test that needs the run while the first step is still going must call StartAction and
        // Step itself.
        TGAction* run = StartAction(Program(parts));
        Step(skip);
        return run;
    }
    void Step(bool skip = false) { UpdateActions(16, skip); }
    bool Running(TGAction* run) const { return !run->finished; }

    TQelObjRef New(int32_t table, const char* name, const TQelObjRef& parent = {}, int32_t field = -1) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef Value(int32_t number) {
        TQelObjRef value = New(TableId::Values, "v");
        value.SetInt(XmlId::ValueInt, number, 2);
        return value;
    }
    // A part that adds number to the marker value.
    Part Mark(int32_t number) { return {SetValue, 1, marker, number}; }
    // Marks add up over a whole test, so a test with several runs compares the difference before
    // and after, or expects the running total.
    int32_t Marked() const { return marker.GetInt(XmlId::ValueInt); }

    FakeOperations operations;
    FakeSound sound;
    FakeScene sceneRuntime;
    // Created while the fixture is constructed, before SetUp, so game must already be usable once
    // the base class is constructed. GoogleTest builds a new fixture for each test, so the marker
    // starts at 0 again.
    TQelObjRef marker = Value(0);
    std::vector<TQelObjRef> programParts;
};
