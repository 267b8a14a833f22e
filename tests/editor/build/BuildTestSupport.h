// Helpers of the build tests: a recording progress target, pictures made by netpbm, and a
// small game project on disk.
#pragma once

#include <string>
#include <vector>

#include "editor/build/BuildProgressEvent.h"
#include "platform/EventHandler.h"
#include "platform/wxString.h"

class TQuelvarineGame;

// Keeps every BuildProgressEvent delivered to it; Deliver() runs the posted-event queue.
class RecordingTarget : public EventHandler {
public:
    bool HandleEvent(Event* event) override;
    void Deliver();
    std::vector<std::wstring> Statuses() const;
    bool Has(int32_t kind) const;
    bool HasStatus(const std::string& text) const;
    int32_t Count(int32_t kind) const;

    std::vector<BuildProgressEvent> events;
    // When set, a status with this text requests the cancel of the running build.
    std::string cancelOnStatus;
};

// A width x height picture of one colour written by netpbm: "png", "jpg" or "pcx"; "webp" by cwebp.
void MakePicture(const std::string& path, int32_t width, int32_t height, const std::string& kind);
int RunShell(const std::string& command, std::string* output = nullptr);
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
// The project built into the packed game at output with the plain exporter, default settings
// and no scaling; the target's events delivered.
bool BuildWithPlainExporter(TQuelvarineGame& project, const wxString& output, RecordingTarget& target);
// The player run in this process: offscreen video, silent audio, its per-user folders in the folder.
void UsePlayerTestEnvironment(const std::string& folder);
// The build's default rules into the game object.
void SetDefaultRules(TQuelvarineGame& game);
