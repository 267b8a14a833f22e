// TSavegameServices: what writing and reading a savegame needs of the player above the game
// control: the runtime state kept outside the project (animations, texts, objects) and the
// window's picture. TSavegameScriptState: the script globals, which the script layer keeps.
// Tests use fakes.
#pragma once

class TPictureMEM;

class TSavegameServices {
public:
    // Writes the state kept outside the project into it (running animations, text times).
    virtual void PrepareForSave() = 0;
    // Rebuilds animations, texts, scene objects, interfaces, scene and cursor from a state
    // just read.
    virtual void RebuildAfterLoad() = 0;
    // The picture the window shows; false when there is none (the savegame has no thumbnail).
    virtual bool CaptureScreenshot(TPictureMEM& picture) = 0;

protected:
    ~TSavegameServices() = default;
};

class TSavegameScriptState {
public:
    // The globals go into the project's ScriptVariables table before the state is written,
    // and come back from it after a load.
    virtual void Store() = 0;
    virtual void Restore() = 0;

protected:
    ~TSavegameScriptState() = default;
};
