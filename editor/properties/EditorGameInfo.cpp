/*
 * Shows facts about the open game: version, description and about text are editable and bound to
 * fields, while project type and revision are plain labels filled once in the constructor. A later
 * change of type or revision does not reach those labels until the page is built again.
 */
#include "editor/properties/EditorGameInfo.h"

#include <string>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {

template <class Value> Value* InfoTipped(Value* value, const char* tipKey) {
    value->SetTooltip(GetLanguageText(tipKey));
    return value;
}

// Makes a wrapping text box with neither width nor height preset, for texts of several lines.
QelTextCtrl* LongText(const char* tipKey) {
    auto* box = InfoTipped(new QelTextCtrl, tipKey);
    box->EnableWordWrap();
    box->SetPreferredSize(kUnsetSize, kUnsetSize);
    return box;
}

// Takes a null project and answers with the default key. The master test comes first, so it wins
// if both tests would hold.
const char* ProjectTypeKey(const TQuelvarine* project) {
    if (project && project->IsMasterProject()) return "ProjectTypeMaster";
    if (project && project->IsTeamProject()) return "ProjectTypeSlave";
    return "ProjectTypeDefault";
}

} // namespace

EditorGameInfo::EditorGameInfo() {
    auto* grid = new GridSizer;
    SetSizer(grid);
    const TQuelvarineGame* game = GetEditorGame();
    AddPageRow(*grid, 0, MakePageLabel("Version", "VersionTip"), version = InfoTipped(new QelTextCtrl, "VersionTip"));
    AddPageRow(*grid, 1, MakePageLabel("ProjectType", "ProjectTypeTip"),
               projectType = InfoTipped(PageValueLabel(GetLanguageText(ProjectTypeKey(game))), "ProjectTypeTip"));
    AddPageRow(*grid, 2, MakePageLabel("Revision", "RevisionTip"),
               revision = InfoTipped(PageValueLabel(std::to_string(game ? game->GetRevision() : 0)), "RevisionTip"));
    AddPageRow(*grid, 3, MakePageLabel("Description"), description = LongText("DescriptionTip"));
    AddPageRow(*grid, 4, MakePageLabel("About"), about = LongText("AboutTip"));
    BindControl(version, XmlId::GameVersion);
    BindControl(description, XmlId::GameDescription);
    BindControl(about, XmlId::GameAbout);
    // The controls know their fields by now; this names the object they belong to. Without a game
    // the page keeps no object and shows revision 0.
    if (game) SetObject(game->GetGameObject());
}
