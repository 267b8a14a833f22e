// FontsWorkspace: the game's fonts in a list, the selected font's page above a canvas in the
// centre that shows the font's sprite with the font tool editing its letter table. A
// navigation path selects its font.
#pragma once

#include <memory>
#include <vector>

#include "editor/objects/SelectionContext.h"
#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class EditorFontProperties;
class QelObjectList;
class TTool;
class TToolBox;

inline constexpr int32_t kFontsWorkspaceKey = 3;
extern const char* const kFontsDefaultLayout;

class FontsWorkspace : public DockManager {
public:
    explicit FontsWorkspace(const WorkspaceHooks& hooks);
    ~FontsWorkspace() override;

    // From the selected object up to its font.
    void Navigate(const std::vector<TQelObjRef>& path);

    QelObjectList* fonts = nullptr;
    EditorFontProperties* fontPage = nullptr;
    TToolBox* canvas = nullptr;
    TTool* fontTool = nullptr;

private:
    WorkspaceHooks hooks;
    std::unique_ptr<SelectionContext> canvasSelection;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateFontsWorkspace(const WorkspaceHooks& hooks);
