// The main window's top row: the main menu's overlay built from its entries (with the
// shortcuts their texts carry), the workspace buttons, the run buttons with the save menu, the
// search box and the window buttons.
#include <SDL2/SDL.h>

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "devtools/SkinFolders.h"
#include "editor/app/HelpAddresses.h"
#include "editor/app/MenuOverlayHandler.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TeamFileMerge.h"
#include "editor/app/TextTransfer.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/DialogPartNumbering.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LabelWithRightText.h"
#include "gui/widgets/TextBox.h"
#include "platform/SystemServices.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr uint32_t kHandCursor = 12;
constexpr int32_t kGameWorkspace = -1;

// One entry of the menus, taken out of the Menu builder before it is deleted.
struct MenuEntry {
    Menu* menu;
    std::string key;
    int32_t id;
    std::string label;
    std::vector<ClickCallback> callbacks;
    EnableCondition condition;
};

// The Help menu's addresses come from the build; an address left unset keeps its entry disabled.
std::function<void()> OpenAddress(const char* address) {
    return [address] { OpenWithShell(Utf8ToWxString(address)); };
}
EnableCondition AddressIsSet(const char* address) {
    return {[address] { return *address != 0; }, true};
}

std::string IconPath(const std::string& name, bool scalable) {
    const bool svg = scalable && GetUiScale() != 1.0f;
    return GetSkinIconDirectory() + "workspaces/" + name + (scalable ? (svg ? ".svg" : ".png") : "");
}

} // namespace

void TMainFrame::BuildMenuOverlay() {
    auto* content = new Container("menucontent");
    auto* columns = new AlignSizer;
    content->SetSizer(columns);
    menuOverlay = new MenuOverlayHandler(content, {0, 0, 500, 300});
    GetRoot()->ShowPopup(menuOverlay);

    struct Row {
        const char* menu;
        const char* key;
        std::function<void()> action;
        EnableCondition condition;
    };
    const EnableCondition always;
    const std::vector<Row> rows = {
        {"File", "NewGame",
         [this] {
             CanClose([this](bool allowed) {
                 if (allowed) NewGameWithNote(false, nullptr);
             });
         },
         always},
        {"File", "LoadGame...", [this] { OpenGame([this] { SwitchWorkspace(kGameWorkspace); }); }, always},
        {"File", "SaveGame", [this] { Save(nullptr); }, always},
        {"File", "SaveGameAs...", [this] { SaveAs(nullptr); }, always},
        {"File", "SaveAndRunGame", [this] { Save([this](bool saved) { RunGameAfterSave(saved); }); }, always},
        {"File", "SaveGameAsSeq", [this] { SaveNumberedCopy(nullptr); }, always},
        {"File", "ExportTeamFile...", [this] { ExportTeamFile(); }, always},
        {"File",
         "ImportTeamFile...",
         [this] { ImportTeamFile(); },
         {[] { return bool(GetTeamFileMerge()); }, true}},
        {"File", "Quit", [this] { CloseWindow(); }, always},
        {"Tools",
         "Undo",
         [] { EditorUndo(); },
         {[] { return GetCommandQueue() && GetCommandQueue()->GetCurrentIndex() >= 0; }, true}},
        {"Tools",
         "Redo",
         [] { EditorRedo(); },
         {[] {
              const TCommandQueue* queue = GetCommandQueue();
              return queue && queue->GetCurrentIndex() < queue->Count() - 1;
          },
          true}},
        {"Tools", "CmdQueue", [this] { ShowCommandQueueDialog(); }, always},
        {"Tools", "ExecuteCommand...", [this] { ShowExecuteCommandDialog(); }, always},
        {"Tools", "Explorer", [this] { ShowExplorer(); }, always},
        {"Tools", "BuildGame...", [this] { ShowBuildDialog(); }, always},
        {"Tools", "GenerateActionNames", [] { GenerateActionNames(); }, always},
        {"Tools", "GenerateActionPartNames", [] { GenerateActionPartNames(); }, always},
        {"Tools", "GenerateDialogLayerNames", [] { GenerateDialogLayerNames(); }, always},
        {"Extras",
         "ExportTexts...",
         [this] { ExportTexts(TQelObjRef()); },
         {[] { return GetTextTransfer().CanExport(); }, true}},
        {"Extras", "ImportTexts...", [this] { ImportTexts(); }, {[] { return GetTextTransfer().CanImport(); }, true}},
        {"Extras",
         "ImportSpeechFiles...",
         [this] { ImportSpeechFiles(); },
         {[] { return bool(GetTextTransfer().showSpeechImport); }, true}},
        {"Extras", "IntegrityCheck...", [this] { ShowIntegrityCheck(); }, {[] { return GetEditorGame() != nullptr; }, true}},
        {"Extras", "Options", [this] { ShowOptionsDialog(); }, always},
        {"Extras", "ActionPartAdministration", [this] { OpenActionPartAdministration(); }, always},
        {"Extras", "RunGame", [this] { RunGame(); }, always},
        {"Help", "Help", [this] { ShowHelp(); }, always},
        {"Help", "ShowWebsite", OpenAddress(GetHelpAddresses().website), AddressIsSet(GetHelpAddresses().website)},
        {"Help", "ShowForum", OpenAddress(GetHelpAddresses().forum), AddressIsSet(GetHelpAddresses().forum)},
        {"Help", "About...", [this] { ShowAboutDialog(); }, always},
    };

    // The Menu widget serves as the builder of the entries only.
    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<MenuEntry> entries;
    for (const Row& row : rows) {
        if (menus.empty() || menus.back()->GetLabel() != row.menu)
            menus.push_back(std::make_unique<Menu>(row.menu, "", 0));
        Menu& menu = *menus.back();
        const int32_t id = menu.AddItem(GetLanguageText(row.key), "");
        if (row.action) menu.GetItemCallbacks(id).push_back(row.action);
        menu.GetItemEnabledCondition(id) = row.condition;
        entries.push_back(
            {&menu, row.key, id, GetLanguageText(row.key), menu.GetItemCallbacks(id), row.condition});
    }

    AlignSizer* column = nullptr;
    const Menu* previous = nullptr;
    const std::string numberedCopyText = GetLanguageText("#SaveGameAsSeq");
    for (const MenuEntry& entry : entries) {
        if (entry.menu != previous) {
            previous = entry.menu;
            column = new AlignSizer;
            column->vertical = 1;
            columns->AddSizer(column);
            auto* head = new Label(entry.menu->GetLabel(), "", "menuhead");
            head->SetCursor(kHandCursor);
            column->Add(head);
        }
        std::string shown, shortcutText;
        std::vector<ClickCallback>* clicks = nullptr;
        EnableCondition* condition = nullptr;
        Component* item = nullptr;
        if (SplitMenuLabel(entry.label, shown, shortcutText)) {
            const ShortcutText parsed = ParseShortcutText(shortcutText);
            MenuShortcut shortcut;
            shortcut.entryCallbacks = entry.callbacks;
            shortcut.hasEntry = true;
            shortcut.control = parsed.control;
            shortcut.key = parsed.key;
            shortcuts.push_back(std::move(shortcut));
            auto* label = new LabelWithRightText(shown, parsed.display);
            label->SetName("menupoint");
            clicks = &label->clickCallbacks;
            condition = &label->enableCondition;
            item = label;
        } else {
            auto* label = new Label(shown, "", "menupoint");
            if (entry.key == "SaveGameAsSeq" && shown == numberedCopyText) numberedCopyLabel = label;
            clicks = &label->clickCallbacks;
            condition = &label->enableCondition;
            item = label;
        }
        item->SetCursor(kHandCursor);
        column->Add(item);
        const std::vector<ClickCallback> actions = entry.callbacks;
        clicks->push_back([this, actions] {
            menuOverlay->Close();
            leftToolbar->SetButtonChecked(menuButton, false);
            RunClickCallbacks(actions);
        });
        if (entry.condition.inUse) *condition = entry.condition;
    }
    menus.clear();

    // A click on the menu button while the menu is open closes it by the focus loss; the
    // button's own click then must not open it again.
    menuOverlay->Bind(kEventFocusLost, [this](Event*) {
        Component* under = GetRoot()->GetComponentAt(lastPointerX, lastPointerY);
        if (under && under == leftToolbar->GetButtonBitmap(menuButton)) menuClosed = true;
        leftToolbar->SetButtonChecked(menuButton, false);
        return false;
    });
}

void TMainFrame::BuildWorkspaceButtons() {
    menuButton = leftToolbar->AddButton(Toolbar::kToggle, IconPath("menu25.png", false), "", "", 0, false);
    leftToolbar->GetButtonCallbacks(menuButton).push_back([this] {
        if (menuClosed) {
            menuClosed = false;
            return;
        }
        menuOverlay->Fit();
        const auto [width, height] = menuOverlay->GetPreferredSize();
        menuOverlay->SetRect({0, 0, width, height});
        menuOverlay->Layout();
        ToggleOverlayBelow(*menuOverlay, *leftToolbar);
    });
    AddWorkspaceButton(*leftToolbar, -2, IconPath("home25.png", false), "#Home");
    leftToolbar->AddSeparator();
    backButton = leftToolbar->AddButton(Toolbar::kPush, IconPath("back25", true), "",
                                        GetLanguageText("#Back"), 0, false);
    leftToolbar->GetButtonCallbacks(backButton).push_back([this] { NavigateBack(); });
    forwardButton = leftToolbar->AddButton(Toolbar::kPush, IconPath("forward25", true), "",
                                           GetLanguageText("#Forward"), 0, false);
    leftToolbar->GetButtonCallbacks(forwardButton).push_back([this] { NavigateForward(); });
    leftToolbar->EnableButton(backButton, false);
    leftToolbar->EnableButton(forwardButton, false);
    leftToolbar->AddSeparator();
    AddWorkspaceButton(*leftToolbar, -1, IconPath("game25.svg", false), "#GameProperties");
    const struct {
        int32_t id;
        const char* icon;
        const char* tooltip;
    } left[] = {
        {4, "scene25", "#Scenes"},    {0, "character25", "#Characters"}, {1, "interface25", "#Interfaces"},
        {6, "item25", "#Items"},      {15, "cursor25", "#Cursors"},      {3, "font25", "#Fonts"},
        {30, "script25", "#Scripts"}, {23, "particle25", "#Particles"},  {14, "text25", "#Texts"},
        {36, "shader25", "#Shaders"}, {37, "audio25", "#Audio"},         {40, "block25", "#Block"},
    };
    for (const auto& button : left)
        AddWorkspaceButton(*leftToolbar, button.id, IconPath(button.icon, true), button.tooltip);

    const struct {
        int32_t id;
        const char* icon;
        const char* tooltip;
    } right[] = {{-4, "debug25", "#Debug"}, {-3, "profiler25", "#Profiler"}, {39, "plugin25", "#Plugins"}};
    for (const auto& button : right)
        AddWorkspaceButton(*rightToolbar, button.id, IconPath(button.icon, true), button.tooltip);
    rightToolbar->AddSeparator();
    const struct {
        const char* icon;
        std::function<void()> action;
    } windowButtons[] = {
        {"r_minimize.png", [this] { Minimize(); }},
        {"r_maximize.png", [this] { ToggleMaximize(); }},
        {"r_close.png", [this] { CloseWindow(); }},
    };
    for (const auto& button : windowButtons) {
        const int32_t id =
            rightToolbar->AddButton(Toolbar::kPush, IconPath(button.icon, false), "", "", 0, false);
        rightToolbar->GetButtonCallbacks(id).push_back(button.action);
    }
}

void TMainFrame::AddWorkspaceButton(Toolbar& toolbar, int32_t workspaceId, const std::string& icon,
                                    const std::string& tooltipKey) {
    const int32_t id =
        toolbar.AddButton(Toolbar::kToggle, icon, "", GetLanguageText(tooltipKey.c_str()), 0, false);
    toolbar.GetButtonCallbacks(id).push_back([this, workspaceId] { EnterWorkspace(workspaceId); });
    workspaceButtons[workspaceId] = id;
}

void TMainFrame::BuildRunButtons() {
    const int32_t run = runToolbar->AddButton(Toolbar::kToggle, IconPath("play25", true), "",
                                              GetLanguageText("SaveAndRunGame"), 0, false);
    runToolbar->GetButtonCallbacks(run).push_back([this, run] {
        runToolbar->SetButtonChecked(run, false);
        Save([this](bool saved) { RunGameAfterSave(saved); });
    });
    const int32_t scene = runToolbar->AddButton(Toolbar::kToggle, IconPath("playscene25", true), "",
                                                GetLanguageText("SaveAndRunGameScene"), 0, false);
    runToolbar->GetButtonCallbacks(scene).push_back([this, scene] {
        runToolbar->SetButtonChecked(scene, false);
        Save([this](bool saved) { RunSceneAfterSave(saved); });
    });
}

void TMainFrame::BuildSaveMenu() {
    auto* content = new Container("savemenucontent");
    auto* columns = new AlignSizer;
    content->SetSizer(columns);
    saveMenu = new MenuOverlayHandler(content, {0, 0, 390, 150});
    GetRoot()->ShowPopup(saveMenu);

    struct Row {
        int32_t column;
        const char* key;
        const char* rightText;
        const char* skinClass;
        std::function<void()> action;
    };
    const std::vector<Row> rows = {
        {1, "Save", nullptr, "savemenuhead", nullptr},
        {1, "+RunGame", nullptr, "savemenupoint",
         [this] {
             Save([this](bool saved) {
                 if (saved) RunGame();
             });
         }},
        {1, "+RunScene", "F8", "savemenupoint",
         [this] { Save([this](bool saved) { RunSceneAfterSave(saved); }); }},
        {1, "RunSceneWithoutSave", "Ctrl+F8", "savemenupoint", [this] { RunSceneWithoutSave(); }},
        {1, "GotoMessagesLog", nullptr, "savemenupoint", [this] { OpenGameLogFolder(); }},
        {1, "GotoQeleditorLog", nullptr, "savemenupoint", [this] { OpenEditorLogFolder(); }},
        {2, "SeqSave", nullptr, "savemenuhead", nullptr},
        {2, "+RunGame", nullptr, "savemenupoint",
         [this] {
             const wxString path = GetNumberedCopyPath();
             SaveToPath(path, [this, path](bool saved) {
                 if (!saved) return;
                 if (TIniFile* settings = GetEditorSettings()) AddRecentFile(*settings, path);
                 UpdateNumberedCopy();
                 RunGame();
             });
         }},
        {2, "+RunScene", nullptr, "savemenupoint",
         [this] {
             SaveToPath(GetNumberedCopyPath(), [this](bool saved) { RunSceneAfterNumberedSave(saved); });
         }},
    };
    AlignSizer* column = nullptr;
    int32_t columnNumber = 0;
    for (const Row& row : rows) {
        if (row.column != columnNumber) {
            columnNumber = row.column;
            column = new AlignSizer;
            column->vertical = 1;
            columns->AddSizer(column);
        }
        std::vector<ClickCallback>* clicks = nullptr;
        Component* item = nullptr;
        if (row.rightText) {
            auto* label = new LabelWithRightText(GetLanguageText(row.key), row.rightText);
            label->SetName(row.skinClass);
            clicks = &label->clickCallbacks;
            item = label;
        } else {
            auto* label = new Label(GetLanguageText(row.key), "", row.skinClass);
            clicks = &label->clickCallbacks;
            item = label;
        }
        column->Add(item);
        if (!row.action) continue;
        item->SetCursor(kHandCursor);
        const std::function<void()> action = row.action;
        clicks->push_back([this, action] {
            saveMenu->autoClose = false;
            saveMenu->Hide();
            action();
        });
        // F8 and Ctrl+F8 name their labels.
        if (row.rightText) {
            MenuShortcut shortcut;
            shortcut.labelCallbacks = clicks;
            shortcut.control = row.rightText[0] == 'C';
            shortcut.key = kKeyF1 + 7;
            shortcuts.push_back(std::move(shortcut));
        }
    }

    for (Component* child : runToolbar->GetChildren()) {
        child->Bind(kEventEnter, [this](Event*) {
            saveMenu->autoClose = false;
            if (!saveMenu->IsVisible()) {
                ToggleOverlayBelow(*saveMenu, *runToolbar);
                saveMenu->Fit();
                const TRectF at = saveMenu->GetRect();
                const auto [width, height] = saveMenu->GetPreferredSize();
                saveMenu->SetRect({at.x, at.y, width, height});
                saveMenu->Layout();
            }
            return false;
        });
        child->Bind(kEventLeave, [this](Event*) {
            if (saveMenu->IsVisible()) saveMenu->autoClose = true;
            return false;
        });
    }
}
