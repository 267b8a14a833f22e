// The inspector's window, built on its first shown frame: the strip of statistics, the dialog
// "Console" with its sixteen tab buttons and page area, the skin and the code font; then its
// per-frame update.
#include <SDL2/SDL_video.h>

#include "devtools/InspectorPageContext.h"
#include "devtools/InspectorPages.h"
#include "devtools/SimpleBar.h"
#include "devtools/SkinFolders.h"
#include "devtools/TDebugInspector.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/ImportTmTheme.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiFreetypeFont.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/gl/GuiPictureFile.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/CodeFontFile.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"

namespace {

using PageBuilder = void (*)(InspectorPageContext&);

struct SideTab {
    const char* label;
    char letter; // 0: none
    PageBuilder build;
};

// The order here is the order of the buttons and the index PressTab takes; BuildWindow opens index
// 0 as the first page.
constexpr SideTab kSideTabs[] = {
    {"Overview", 'o', ShowOverviewPage},      {"Log", 'l', ShowLogPage},
    {"Scenes", 's', ShowScenesPage},          {"Characters", 'c', ShowCharactersPage},
    {"Interfaces", 0, ShowInterfacesPage},    {"Items", 'i', ShowItemsPage},
    {"Values", 'v', ShowValuesPage},          {"Conditions", 'k', ShowConditionsPage},
    {"Actions", 'a', ShowActionsPage},        {"Sounds", 'u', ShowSoundsPage},
    {"Animations", 'n', ShowAnimationsPage},  {"Textures", 'x', ShowTexturesPage},
    {"Lua Execute", 'e', ShowLuaExecutePage}, {"Lua Handlers", 0, ShowLuaHandlersPage},
    {"Lua Errors", 0, ShowLuaErrorsPage},     {"Savegames", 0, ShowSavegamesPage},
};

// The window's display scale; SDL2 reports it as the display's dots per inch over 96.
float DisplayScale() {
    // Without a window or a usable figure the scale is 1.0. 144 dots per inch give 1.5; 115 give
    // about 1.2, which InspectorUiScale then turns into 1.0.
    SDL_Window* window = GetApplicationWindow();
    float dpi = 0;
    if (!window || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0 ||
        dpi <= 0)
        return 1.0f;
    return dpi / 96.0f;
}

// "…/skins/0/png/" + "../" folds to "…/skins/0/", with the operating system's separators.
std::string SkinDirectory() {
    std::string folder = GetSkinIconDirectory();
    for (char& c : folder)
        if (c == '\\') c = '/';
    const std::string icons = "png/";
    if (folder.size() >= icons.size() &&
        folder.compare(folder.size() - icons.size(), icons.size(), icons) == 0)
        folder.resize(folder.size() - icons.size());
    return folder;
}

Label* StripLabel(AlignSizer& row, const char* text) {
    auto* label = new Label(text);
    row.Add(label);
    return label;
}

} // namespace

// Graphics, fonts and skin come first, then the widgets, then the first page. The built flag is
// set at the start, so a second call, even one made by a page while it opens, returns at once.
void TDebugInspector::BuildWindow() {
    if (built) return;
    built = true;
    if (renderer) {
        screenWidth = renderer->GetSurfaceWidth();
        screenHeight = renderer->GetSurfaceHeight();
        // Graphics installed by the host are kept. The graphics member then stays null, and the
        // destructor, which releases fonts and graphics only when it is set, leaves the host's
        // alone.
        if (!GetGuiGraphics()) {
            TGraphicsSubSystem* device = renderer->GetDevice();
            auto gl = std::make_unique<GuiGraphicsGL>(*device);
            gl->SetTargetSize(screenWidth, screenHeight);
            gl->SetPictureLoader([device](const std::string& path, float scale) {
                return LoadGuiPictureFile(*device, path, scale);
            });
            // Moving the unique_ptr does not move the object, so the pointer registered here stays
            // valid until the destructor clears it.
            SetGuiGraphics(gl.get());
            graphics = std::move(gl);
            InstallGuiFreetypeFonts();
        }
    } else if (screenWidth == 0) {
        screenWidth = 1280;
        screenHeight = 720;
    }
    root->SetSize(screenWidth, screenHeight);

    wxString colors;
    settings.Read(u"Settings/Colors", colors, u"");
    int32_t fontSize = 15;
    settings.ReadInt(u"Settings/FontSize", fontSize);
    SetSkinIndex(0);

    // A skin manager that exists already is used but not owned. Scale, number and directory are
    // all set before LoadSkin runs.
    if (!GetSkinManager()) skins = std::make_unique<SkinManager>();
    const float scale = InspectorUiScale(DisplayScale());
    GetSkinManager()->SetScale(scale);
    GetSkinManager()->SetSkinNumber(GetSkinIndex());
    GetSkinManager()->SetSkinDirectory(SkinDirectory());
    GetSkinManager()->LoadSkin();

    // The editor's code font, which its settings name; the system's when the player lacks it.
    CodeFontPath() = CodeFontFile(&settings, UIResourceRoot());
    if (GuiFont* code = GetCodeFont()) {
        // The font size is scaled like the skin: 15 at a scale of 1.5 loads as 22.5.
        code->Load(Utf8ToWxString(CodeFontPath()), float(fontSize) * scale);
        code->textColor = 0xFFFFFF;
    }
    if (!colors.IsEmpty()) ImportTmTheme(UIResourceRoot() + "skins/lua/" + colors.ToUtf8());

    // A sizer adopts its items into its container: each is set on its container first.
    auto* column = new AlignSizer;
    column->vertical = 1;
    root->SetSizer(column);
    auto* top = new AlignSizer;
    column->AddSizer(top);
    auto* bar = new SimpleBar;
    bar->SetPreferredSize(kUnsetSize, 25);
    auto* labels = new AlignSizer;
    bar->SetSizer(labels);
    frameLabel = StripLabel(*labels, "00.0ms");
    memoryLabel = StripLabel(*labels, "000M");
    cpuLabel = StripLabel(*labels, "00.00%");
    menuBar = bar;
    top->Add(bar, 0);
    top->Add(new EmptySpace(10000, 25), 1);
    column->Add(new EmptySpace(10000, 10000));

    dialog = new Dialog("Console");
    dialog->SetCloseEnabled(false);
    // Seven tenths of the window, cut to whole pixels: 1366 by 768 gives 956 by 537.
    dialog->SetRect({0, 0, float(int32_t(screenWidth * 0.7f)), float(int32_t(screenHeight * 0.7f))});
    auto* content = new AlignSizer;
    dialog->SetContentSizer(content);
    auto* tabs = new TabBar(true, "sidetab", "sidebutton");
    tabs->SetPreferredSize(300, kUnsetSize);
    auto* pageArea = new SwitchableComponent(true);
    pageArea->Switch(new Container("page"));
    content->Add(tabs);
    content->Add(pageArea);
    dialog->Show(root.get());

    for (const SideTab& tab : kSideTabs) {
        // Each button's callback holds its own copy of the context, and mutable lets the builder
        // change that copy. The overview page alone is given the dialog; the other pages get null.
        InspectorPageContext context{this, pageArea, tabs, tab.build == ShowOverviewPage ? dialog : nullptr};
        auto* button = new TabButton(
            tab.label, "sidebutton", [context, build = tab.build]() mutable { build(context); }, 0);
        tabs->AddTab(button);
        tabButtons.push_back(button);
        if (tab.letter) shortcuts.emplace_back(tab.letter, button);
    }
    // Needs the buttons added above, since PressTab runs the first one's callbacks. The layout and
    // size are applied again afterwards because root was still without its sizer at the first
    // SetSize.
    PressTab(0);
    dialog->Layout();
    root->SetSize(screenWidth, screenHeight);
}

// Must be followed by FinishDrawing, which restores the view saved here. When the host installed
// the graphics, the member is null, the cast gives null and the target size is left alone.
void TDebugInspector::PrepareDrawing() {
    if (!renderer) return;
    if (auto* gl = dynamic_cast<GuiGraphicsGL*>(graphics.get())) gl->SetTargetSize(screenWidth, screenHeight);
    // Colour is weighted by the source's alpha while alpha adds up: 0.5 drawn over an opaque 1
    // gives 0.5 + 1 * 0.5 = 1, so an opaque picture stays opaque.
    renderer->GetDevice()->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    // The toolkit lays out in the window's pixels, and its texts are drawn through the renderer's
    // projection: that projection is the window's too, not the game's picture's, which is
    // smaller whenever the window is not the game's own size.
    renderer->SaveViewState();
}

void TDebugInspector::FinishDrawing() {
    if (renderer) renderer->RestoreViewState();
}

void TDebugInspector::Update() {
    if (!visible) {
        // The bar can stay over the game without the dialog, but not before the window is built,
        // as menuBar and the labels are null until then.
        if (alwaysShowStatistics && built) {
            PrepareDrawing();
            UpdateStrip();
            const TRectF r = menuBar->GetRect();
            GuiDrawOrigin& origin = DrawOrigin();
            // The bar is drawn here without its parents, so its position is set by hand and put
            // back to zero for later drawing.
            origin = {r.x, r.y};
            menuBar->Draw();
            origin = {};
            FinishDrawing();
        }
        return;
    }
    BuildWindow();
    if (renderer &&
        (renderer->GetSurfaceWidth() != screenWidth || renderer->GetSurfaceHeight() != screenHeight)) {
        screenWidth = renderer->GetSurfaceWidth();
        screenHeight = renderer->GetSurfaceHeight();
        root->SetSize(screenWidth, screenHeight);
    }
    PrepareDrawing();
    // The open page's hook runs before the drawing, so what it changes shows in the same frame.
    // While the inspector is hidden it does not run.
    if (active && pageHook) pageHook();
    UpdateStrip();
    root->Draw();
    FinishDrawing();
}
