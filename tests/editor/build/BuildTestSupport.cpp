// Helpers of the build tests.
#include "tests/editor/build/BuildTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/QelPlatformExporter.h"
#include "platform/PostedEvents.h"
#include "tests/platform/CommandOutput.h"

// Runs a build against a game project in the test process and keeps what it reported.
// BuildWithPlainExporter passes the target to BuildPackedGame and then runs the posted-event
// queue, so that HandleEvent fills the events list which the status and count queries read; a
// query made earlier misses what is still queued. The picture and file helpers prepare input on
// disk, with MakePicture going through WriteTextFile and RunShell.
bool RecordingTarget::HandleEvent(Event* event) {
    // The cast is unchecked, so only a BuildProgressEvent may be sent to this target.
    auto* progress = static_cast<BuildProgressEvent*>(event);
    events.push_back(*progress);
    // As the progress dialog does: the waiting build thread has the program run here.
    if (progress->kind == kBuildRunCommand) AnswerRunCommand(*progress);
    // An empty cancelOnStatus turns this off. The match is on the whole text, and the triggering
    // status is already in events by now.
    if (!cancelOnStatus.empty() && progress->kind == kBuildStatus &&
        progress->statusText.ToUtf8() == cancelOnStatus)
        RequestBuildCancel();
    return true;
}

void RecordingTarget::Deliver() {
    ProcessPostedEvents();
}

std::vector<std::wstring> RecordingTarget::Statuses() const {
    std::vector<std::wstring> texts;
    for (const BuildProgressEvent& event : events)
        if (event.kind == kBuildStatus) texts.emplace_back(event.statusText.begin(), event.statusText.end());
    return texts;
}

bool RecordingTarget::Has(int32_t kind) const {
    return Count(kind) > 0;
}

bool RecordingTarget::HasStatus(const std::string& text) const {
    for (const BuildProgressEvent& event : events)
        if (event.kind == kBuildStatus && event.statusText.ToUtf8() == text) return true;
    return false;
}

int32_t RecordingTarget::Count(int32_t kind) const {
    int32_t count = 0;
    for (const BuildProgressEvent& event : events)
        count += event.kind == kind;
    return count;
}

int RunShell(const std::string& command, std::string* output) {
    // The parentheses make 2>&1 cover the whole command; without them, "a && b" would redirect
    // only the errors of b.
    const CommandResult run = RunAndCapture("(" + command + ") 2>&1");
    if (output) *output = run.output;
    return run.status;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so a shell command started next
    // reads the complete file.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MakePicture(const std::string& path, int32_t width, int32_t height, const std::string& kind) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string ppm = path + ".ppm";
    std::string pixels = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    // Red cycles from 40 to 46 while green and blue stay fixed: pixel 6 has red 46, pixel 7 has 40
    // again.
    for (int32_t i = 0; i < width * height; ++i)
        pixels += std::string{char(40 + i % 7), char(120), char(200)};
    WriteTextFile(ppm, pixels);
    std::string command;
    if (kind == "png") command = "pnmtopng '" + ppm + "' > '" + path + "'";
    // Hex 28/78/c8 is 40, 120, 200, the colour of the pixels where i % 7 is 0, so every seventh
    // pixel becomes transparent.
    if (kind == "alphapng") command = "pnmtopng -transparent =rgb:28/78/c8 '" + ppm + "' > '" + path + "'";
    if (kind == "jpg") command = "pnmtojpeg '" + ppm + "' > '" + path + "'";
    if (kind == "pcx") command = "ppmtopcx -8bit '" + ppm + "' > '" + path + "'";
    if (kind == "webp")
        command =
            "pnmtopng '" + ppm + "' > '" + ppm + ".png' && cwebp -quiet '" + ppm + ".png' -o '" + path + "'";
    RunShell(command);
    std::filesystem::remove(ppm);
    // Only the webp branch makes this file; for the other kinds remove finds nothing and returns
    // false.
    std::filesystem::remove(ppm + ".png");
}

void SetDefaultRules(TQuelvarineGame& game) {
    TStringList rules;
    for (const char* rule : kDefaultBuildRules)
        rules.emplace_back(rule);
    game.GetGameObject().SetStringList(XmlId::GameBuildRules, rules, 0);
}

void UsePlayerTestEnvironment(const std::string& folder) {
    // The last argument 1 replaces a value already set. The variables last for the whole process,
    // so call this before the player starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

bool BuildWithPlainExporter(TQuelvarineGame& project, const wxString& output, RecordingTarget& target) {
    BuildContext context;
    QelPlatformExporter exporter;
    const bool built = BuildPackedGame(context, project, output, exporter, u"", ExporterSettings(),
                                       wxPoint(-1, -1), false, false, &target);
    // Runs before returning so that callers can query the target at once, after a failed build
    // too.
    target.Deliver();
    return built;
}
