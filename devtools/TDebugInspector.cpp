// The inspector object: its settings file, the per-frame hook a shown page installs, and the
// per-frame update.
#include "devtools/TDebugInspector.h"

#include <cstdio>

#include "devtools/PerformanceCounters.h"
#include "devtools/SkinFolders.h"
#include "devtools/StatisticsOverlay.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TabButton.h"
#include "platform/PathFunctions.h"
#include "platform/TStandardPaths.h"

float InspectorUiScale(float displayScale) {
    return displayScale < 1.25f ? 1.0f : displayScale;
}

TDebugInspector::TDebugInspector(TGameControl& control, GraphicsInterface* renderer,
                                 soundengine::TSoundInterface* sound)
    : control(control), renderer(renderer), sound(sound), root(std::make_unique<BaseContainer>()) {
    // The editor's folders are asked for by argument: loader and picture threads may ask for
    // the game's folders at the same time.
    const TStandardPaths paths;
    wxString program = paths.GetProgramDir();
    MakeNativePath(program);
    SetUIResourceRoot(ExtractDirectory(program).ToUtf8());
    SetSkinRoot(paths.GetDataDir(false));
    // Read only: a player's machine without an editor gets no editor's folder.
    wxString settingsPath = paths.FindConfigDir(true) + u"qeleditor.ini";
    MakeNativePath(settingsPath);
    settings = TIniFile(settingsPath);
}

TDebugInspector::~TDebugInspector() {
    // The pages die with the root; their hooks are never called again.
    active = false;
    root.reset();
    if (graphics) {
        // The fonts' glyphs live on the device the inspector drew with.
        skins.reset();
        ReleaseSkinFonts();
        ReleaseDefaultFont();
        SetGuiGraphics(nullptr);
        graphics.reset();
    }
}

void TDebugInspector::SetPageHook(std::function<void()> hook) {
    pageHook = std::move(hook);
    active = true;
}

bool TDebugInspector::PressTab(int32_t index) {
    if (index < 0 || size_t(index) >= tabButtons.size()) return false;
    RunClickCallbacks(tabButtons[size_t(index)]->clickCallbacks);
    return true;
}

void TDebugInspector::CaptureScreen() {
    if (renderer) renderer->CaptureScreenshot(false);
}

void TDebugInspector::UpdateStrip() {
    // Screenshot comparisons ask for the same figures every run, as wide as a running game's.
    const bool fixed = AreStatisticsOverlayNumbersFixed();
    char text[64];
    std::snprintf(text, sizeof text, "%.1fms", fixed ? 16.2 : double(GetAverageFrameTime()));
    frameLabel->SetText(text);
    std::snprintf(text, sizeof text, "%dM", fixed ? 20 : int32_t(EstimateVideoMemory() >> 20));
    memoryLabel->SetText(text);
    std::snprintf(text, sizeof text, "%.2f%% ", fixed ? 7.38 : double(GetProcessCpuUsage()));
    cpuLabel->SetText(text);
}
