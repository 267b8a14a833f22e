// Starting the command-line build.
#include "editor/app/CommandLineBuild.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/app/EditorOptions.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

int32_t CommandLineBuildPlatform(const EditorOptions& options) {
    // Without a name the table's end row is matched, whose exporter is Windows'.
    if (options.platform.empty()) return kPlatformWindows;
    const int32_t index = FindPlatformByName(options.platform.ToUtf8());
    if (index < 0) QEL_LOG(LOG_ERROR, u"unknown build platform %s", options.platform);
    return index;
}

bool PrepareCommandLineBuild(const EditorOptions& options, const TQuelvarine& project,
                             CommandLineBuildInputs& inputs) {
    if (!options.build || options.inputFile.empty()) return false;
    const int32_t platform = CommandLineBuildPlatform(options);
    if (platform < 0) return false;
    if (options.target.empty()) {
        QEL_LOG(LOG_ERROR, u"The build needs an output file (-t); no build started");
        return false;
    }
    // The packed game's containers go beside the file and its zip is named after it: a folder
    // taken for the file put the containers in it and looked for them beside it.
    if (IsDirectory(AbsolutePathOf(options.target))) {
        QEL_LOG(LOG_ERROR, u"The build's output (-t) is the packed game file, such as out/Main.qel, and %s is a folder; no build started",
                ToShownPath(AbsolutePathOf(options.target)));
        return false;
    }
    const TQelObjRef game = project.GetGameObject();
    inputs.settings = std::make_unique<ExporterSettings>();
    inputs.settings->Parse(game.GetString(XmlId::GameBuildOptions).ToUtf8());
    const wxString name = game.GetString(XmlId::GameGameName);
    const wxString company = game.GetString(XmlId::GameCompanyName);
    inputs.settings->Set("gamename", name.empty() ? "Quelvarine Game" : name.ToUtf8());
    inputs.settings->Set("company", company.empty() ? "Quelvarine Studio" : company.ToUtf8());
    // Absolute, so that the build thread does not depend on the working folder.
    inputs.projectFile = AbsolutePathOf(options.inputFile);
    inputs.outputFile = AbsolutePathOf(options.target);
    inputs.exporter = CreatePlatformExporter(platform);
    // Settings the build dialog never stored build as the dialog would have stored them, and
    // are refused as it refuses them.
    AddDefaultSettings(*inputs.settings, *inputs.exporter);
    std::string refusal;
    if (!inputs.exporter->CheckSettings(*inputs.settings, refusal)) {
        QEL_LOG(LOG_ERROR, u"%s: %s", Utf8ToWxString(GetLanguageText("#BuildSettingsError")),
                Utf8ToWxString(GetLanguageTextWith("#BuildNotStarted%s", refusal)));
        return false;
    }
    return true;
}
