// Building the game from the main window: the build dialog, storing its values in the game
// as one undo step, the save, and the build in its progress dialog.
#include <functional>
#include <memory>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/app/BuildRequest.h"
#include "editor/app/TMainFrame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/dialogs/DlgBuild.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "platform/PathFunctions.h"
#include "script/commands/TCommand.h"

namespace {

using BuildDialogWrite = std::function<void(int32_t groupMark, const wxString& label)>;

// The writes as one labelled undo step.
void RunBuildDialogWrites(const std::vector<BuildDialogWrite>& writes) {
    const wxString label = Utf8ToWxString(GetLanguageText("BuildTitle"));
    for (size_t i = 0; i < writes.size(); ++i) {
        int32_t mark = TCommand::kNoMark;
        if (writes.size() > 1 && i == 0) mark = TCommand::kGroupFirst;
        if (writes.size() > 1 && i + 1 == writes.size()) mark = TCommand::kGroupLast;
        writes[i](mark, label);
    }
}

} // namespace

void TMainFrame::ShowBuildDialog() {
    auto* dialog = new DlgBuild;
    buildDialog = dialog;
    dialog->ShowModal(GetRoot(), [this, dialog](int32_t result) {
        buildDialog = nullptr;
        OnBuildDialogConfirmed(*dialog, result == 1);
    });
}

void TMainFrame::OnBuildDialogConfirmed(DlgBuild& dialog, bool confirmed) {
    const TQelObjRef game = GetEditorGame()->GetGameObject();
    std::vector<BuildDialogWrite> writes;
    TStringList storedRules;
    game.GetStringList(XmlId::GameBuildRules, storedRules);
    // A game without rules is built with the defaults, and keeps them.
    if (dialog.HaveBuildRulesChanged() || (confirmed && storedRules.empty())) {
        TStringList rules;
        for (const std::string& rule : dialog.GetBuildRules())
            rules.push_back(TUtf8String(rule.c_str()));
        writes.push_back([game, rules](int32_t mark, const wxString& label) {
            ExecSetValueStringList(game, XmlId::GameBuildRules, rules, mark, label);
        });
    }
    // The output the author chose stays chosen, however the dialog was closed (Escape too), as
    // the rules do.
    wxString outputFile = Utf8ToWxString(dialog.GetOutputFile());
    MakeNativePath(outputFile);
    if (outputFile != game.GetPath(XmlId::GameComposedFile))
        writes.push_back([game, outputFile](int32_t mark, const wxString& label) {
            ExecSetValuePath(game, XmlId::GameComposedFile, outputFile, mark, label);
        });
    if (confirmed) {
        const wxString options = dialog.GetSettings().ToText();
        if (options != game.GetString(XmlId::GameBuildOptions))
            writes.push_back([game, options](int32_t mark, const wxString& label) {
                ExecSetValueString(game, XmlId::GameBuildOptions, options, mark, label);
            });
    }
    RunBuildDialogWrites(writes);
    if (!confirmed) return;

    auto request = std::make_shared<BuildRequest>();
    request->exporter = CreatePlatformExporter(dialog.GetSelectedPlatform());
    request->optionText = game.GetString(XmlId::GameBuildOptions).ToUtf8();
    ExporterSettings options;
    options.Parse(request->optionText);
    ReadBuildSwitches(options, *request);
    request->outputFile = game.GetPath(XmlId::GameComposedFile);
    const wxString name = game.GetString(XmlId::GameGameName);
    const wxString company = game.GetString(XmlId::GameCompanyName);
    request->gameName = name.empty() ? "Quelvarine Game" : name.ToUtf8();
    request->companyName = company.empty() ? "Quelvarine Studio" : company.ToUtf8();
    Save([this, request](bool saved) { StartBuild(*request, saved); });
}

void TMainFrame::StartBuild(BuildRequest& request, bool saved) {
    if (!saved || projectFilePath.empty()) return;
    auto settings = std::make_unique<ExporterSettings>();
    settings->Parse(request.optionText);
    settings->Set("gamename", request.gameName);
    settings->Set("company", request.companyName);
    auto* progress = new DlgBuildProgress;
    if (!progress->StartBuild(projectFilePath, request.outputFile, std::move(request.exporter), request.scale,
                              request.convertToWebP, request.keepJpeg, std::move(settings))) {
        delete progress;
        return;
    }
    buildProgress = progress;
    progress->ShowModal(GetRoot(), [this](int32_t) { buildProgress = nullptr; });
}
