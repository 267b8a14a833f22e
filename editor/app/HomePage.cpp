/*
 * Builds the start page as one vertical column (gap, logo, version line, project line, gap) above
 * two columns of links, and fills it from the version record, the open project and the editor
 * settings. The constructor creates the widgets and hangs callbacks on the links that act on the
 * main window. Layout then runs at each size change or scale change: it centres the page in its
 * parent, lets FitGaps shrink the two gaps when the rows are too tall, and finally moves the logo
 * and the two lines below it. Both Layout and Draw read the parent's rectangle, so the page
 * belongs inside a container that fills the workspace.
 */
#include "editor/app/HomePage.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/app/EditorVersion.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/TMainFrame.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "platform/wxFile.h"

namespace {

// Sizes here are in unscaled pixels; HomeScaled turns them into screen pixels.
constexpr float kHomePageWidth = 1200;
constexpr uint32_t kHomeLinkCursor = 12;
constexpr int32_t kGamePropertiesWorkspace = -1;
// Above the logo, and between the project's lines and the links.
constexpr float kHomeTopGap = 150;
constexpr float kHomeLinksGap = 130;

// Cuts off the fraction: 150 at a UI scale of 1.25 gives 187.
int32_t HomeScaled(float pixels) {
    return int32_t(pixels * GetUiScale());
}

// The master test comes first, so a project that is both master and team shows as master. No
// project at all reads as the default kind.
std::string ProjectKindText(const TQuelvarineGame* project) {
    if (project && project->IsMasterProject()) return "[master]";
    if (project && project->IsTeamProject()) return "[team]";
    return "[default]";
}

} // namespace

std::string RecentFileTimeText(bool exists, int64_t modificationTime) {
    if (!exists) return "file is missing";
    const std::time_t seconds = std::time_t(modificationTime);
    std::tm local{};
    // The reentrant form fills the caller's own structure, so no shared buffer is involved; null
    // means the time does not fit a calendar date.
    if (!localtime_r(&seconds, &local)) return "";
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions: month 2 and year 124 on the
    // 5th at 9:07 give "05.03.2024, 09:07".
    std::snprintf(text, sizeof text, "%02d.%02d.%d, %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

// The outer container takes the workspace's full size, while the page inside sets its own width
// and position against it.
Component* CreateHomePageView(TMainFrame& frame) {
    auto* view = new Container("");
    auto* rows = new AlignSizer;
    rows->vertical = 1;
    view->SetSizer(rows);
    rows->Add(new HomePage(frame));
    return view;
}

HomePage::HomePage(TMainFrame& owner) : Container("home"), frame(owner) {
    rows = new AlignSizer;
    rows->vertical = 1;
    SetSizer(rows);
    // Only the height matters; the width stays unset. FitGaps computes both gap heights anew at
    // each layout, so these are starting values.
    topGap = new EmptySpace(int32_t(kUnsetSize), HomeScaled(kHomeTopGap));
    rows->Add(topGap);
    logo = new Bitmap(GetSkinIconDirectory() + "../Home.png", "");
    logo->SetName("home-logo");
    rows->Add(logo);

    const EditorVersion& version = GetEditorVersion();
    versionLabel = new Label(
        wxString::Format(u"%s %d %s", version.version, version.buildNumber, version.buildTime).ToUtf8(), "",
        "version");
    rows->Add(versionLabel);
    const TQuelvarineGame* project = GetEditorGame();
    projectLabel = new Label(std::string("filetype: ") + ProjectKindText(project) +
                                 " revision: " + std::to_string(project ? project->GetRevision() : 0),
                             "", "version");
    rows->Add(projectLabel);
    linksGap = new EmptySpace(int32_t(kUnsetSize), HomeScaled(kHomeLinksGap));
    rows->Add(linksGap);

    auto* columns = new AlignSizer;
    rows->AddSizer(columns);
    auto* left = new AlignSizer;
    left->vertical = 1;
    columns->AddSizer(left);
    auto* right = new AlignSizer;
    right->vertical = 1;
    columns->AddSizer(right);

    // The callbacks hold the window and not the page, because an answer can arrive after this page
    // has been replaced by a new one.
    TMainFrame* window = &frame;
    const auto showGame = [window] { window->SwitchWorkspace(kGamePropertiesWorkspace); };
    AddLink(*left, "#StartupNewGame", "newgame")->clickCallbacks.push_back([window, showGame] {
        // CanClose answers through its callback, so the new game is made inside it and not after
        // the call; a refusal leaves the open project untouched.
        window->CanClose([window, showGame](bool allowed) {
            if (allowed) window->NewGameWithNote(false, showGame);
        });
    });
    AddDescription(*left, "#StartupNewGameDesc");
    AddLink(*left, "#StartupNewTemplate", "newtemplate")->clickCallbacks.push_back([window, showGame] {
        window->CanClose([window, showGame](bool allowed) {
            if (allowed) window->NewGameWithNote(true, showGame);
        });
    });
    AddDescription(*left, "#StartupNewTemplateDesc");
    AddLink(*right, "#StartupLoadGame", "loadgame")->clickCallbacks.push_back([window, showGame] {
        window->OpenGame(showGame);
    });
    AddDescription(*right, "StartupLoadGameDesc");
    right->Add(new Label(GetLanguageText("StartupLoadLastGame"), "", "link"));
    AddRecentFiles(*right);
}

// The name is given to the label along with its text. The label is returned so that the caller can
// attach the click action.
Label* HomePage::AddLink(AlignSizer& column, const std::string& key, const std::string& name) {
    auto* link = new Label(GetLanguageText(key.c_str()), "", name);
    link->SetCursor(kHomeLinkCursor);
    column.Add(link);
    return link;
}

void HomePage::AddDescription(AlignSizer& column, const std::string& key) {
    auto* description = new Label(GetLanguageText(key.c_str()), "", "desc");
    description->EnableWordWrap();
    description->SetFixedWidth(500);
    column.Add(description);
}

// Adds two labels for each path, the file name and its time, in the order in which the settings
// list them. Without settings the column simply ends at its heading.
void HomePage::AddRecentFiles(AlignSizer& column) {
    const TIniFile* settings = GetEditorSettings();
    if (!settings) return;
    TMainFrame* window = &frame;
    for (const wxString& path : ReadRecentFiles(*settings)) {
        // The project is replaced: the window asks first whether the open one may go.
        const auto open = [window, path] {
            window->CanClose([window, path](bool allowed) {
                if (!allowed) return;
                // The workspace is switched only once the file has loaded, so a failed load leaves
                // the user on the Home page.
                window->LoadGameFile(path, [window](bool loaded) {
                    if (loaded) window->SwitchWorkspace(kGamePropertiesWorkspace);
                });
            });
        };
        auto* name = new Label(ExtractFileName(path).ToUtf8(), ToOsPath(path), "lru");
        name->SetCursor(kHomeLinkCursor);
        name->clickCallbacks.push_back(open);
        column.Add(name);
        // A missing file keeps its entry and its click action; its time is not asked for, and the
        // label says that it is missing.
        const bool exists = FileExists(path);
        auto* time =
            new Label(RecentFileTimeText(exists, exists ? GetFileModificationTime(path) : 0), "", "lru-time");
        time->SetCursor(kHomeLinkCursor);
        time->clickCallbacks.push_back(open);
        column.Add(time);
    }
}

// The order matters: position and width first, then the gaps, then the container's own layout,
// which places the children. The logo and labels are moved last, or that layout would overwrite
// their positions.
void HomePage::Layout() {
    ApplySkin();
    const float width = float(HomeScaled(kHomePageWidth));
    // In a parent 1600 wide at scale 1 the page starts at 200; in one narrower than the page x
    // becomes negative and both sides are cut equally.
    if (Component* owner = GetParent()) rect.x = owner->GetRect().width / 2 - width / 2;
    rect.width = width;
    FitGaps();
    Container::Layout();
    // The logo and the two lines above the links stay centred on the page's middle.
    const float left = float(HomeScaled(kHomePageWidth / 2) - logo->GetImageWidth() / 2);
    const TRectF place = logo->GetRect();
    logo->SetRect({left, place.y, float(logo->GetImageWidth()), place.height});
    // Both labels take the logo's left edge and keep the row and size that the sizer gave them.
    for (Label* label : {versionLabel, projectLabel}) {
        const TRectF at = label->GetRect();
        label->SetRect({left, at.y, at.width, at.height});
    }
}

void HomePage::FitGaps() {
    const float top = float(HomeScaled(kHomeTopGap)), links = float(HomeScaled(kHomeLinksGap));
    // Full gaps are restored before measuring, since an earlier layout may have shrunk them;
    // otherwise they would not grow back in a taller window.
    topGap->SetPreferredSize(kUnsetSize, top);
    topGap->SetMinSize(kUnsetSize, top);
    linksGap->SetPreferredSize(kUnsetSize, links);
    linksGap->SetMinSize(kUnsetSize, links);
    rows->CalcMin();
    // Rows that fit, or whose height is not known, keep the full gaps.
    if (rows->minHeight == kUnsetSize || rows->minHeight <= rect.height) return;
    // The gaps give way before the rows, each by its share, so that a long recent-file list
    // in a low window is not squeezed into itself.
    const float keep = std::max(0.0f, 1.0f - (rows->minHeight - rect.height) / (top + links));
    // At scale 1 the gaps are 150 and 130. Rows needing 900 in a page of 760 are 140 too tall,
    // half of 280, so the gaps become 75 and 65. From 280 too tall onwards both are 0. Rounding
    // down keeps the sum within the page.
    topGap->SetPreferredSize(kUnsetSize, std::floor(top * keep));
    topGap->SetMinSize(kUnsetSize, std::floor(top * keep));
    linksGap->SetPreferredSize(kUnsetSize, std::floor(links * keep));
    linksGap->SetMinSize(kUnsetSize, std::floor(links * keep));
}

void HomePage::Draw() {
    // The skin's background covers the whole workspace, not only the page.
    if (Component* owner = GetParent()) {
        const GuiDrawOrigin origin = DrawOrigin();
        const TRectF& area = owner->GetRect();
        // Subtracting the page's own offset from its drawing origin gives the parent's origin.
        // This is painted before the children, which it would otherwise cover.
        DrawSkin({origin.x - rect.x, origin.y - rect.y, area.width, area.height}, true, false, false, false);
    }
    Container::Draw();
}
