// What an author meets in the main window, driven by pushed SDL input through the editor's main
// loop in a private X server, with the window's services installed as the editor installs them
// (before the frame sets itself up): the animation editor's add-frame button opens the frame
// dialog, whose chooser takes a typed picture that joins the frame strip; choosing scenes,
// objects and animations leaves the project unmodified; the command queue lists a rename typed
// into a list; the template's pictures land beside the new project; a number field and an
// in-place rename take Enter; the build dialog's output field takes typing; the build log
// scrolled to its end shows its last line above its horizontal bar.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/pictures/TPictureIO.h"
#include "data/game/TTextRef.h"
#include "data/model/TQelObjRef.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/app/MainFrameServices.h"
#include "editor/app/ObjectZipWriter.h"
#include "editor/app/MenuOverlayHandler.h"
#include "editor/app/TMainFrame.h"
#include "editor/canvas/LanguageFormat.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelScriptCtrl.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StatusBar.h"
#include "devtools/SkinFolders.h"
#include "editor/build/PlatformExporter.h"
#include "editor/dialogs/DlgBuild.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "gui/editorwidgets/Grid.h"
#include "editor/dialogs/DlgCommandQueue.h"
#include "editor/dialogs/DlgExecuteCommand.h"
#include "editor/dialogs/DlgExportTexts.h"
#include "editor/dialogs/DlgImportSpeechFiles.h"
#include "editor/dialogs/DlgImportTeamFile.h"
#include "editor/dialogs/DlgImportTexts.h"
#include "editor/dialogs/DlgIntegrityCheck.h"
#include "editor/dialogs/DlgLoadGraphic.h"
#include "editor/dialogs/DlgNewGameInfo.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/ZipUnpackDialog.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/animation/AnimationToolbar.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "files/TextValue.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/FileChooserDialog.h"
#include "gui/editorwidgets/FileTypeFilter.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/TabButton.h"
#include "platform/PathFunctions.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/OptionDialog.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/LayoutChecks.h"
#include "tests/editor/app/MainWindowFixture.h"

// Named: the unity build joins this file with the other window tests.
namespace main_window_authoring {

// The first shown component of the type that passes the test.
template <class T> T* FindShownOf(Component* from, const std::function<bool(T*)>& test = nullptr) {
    return static_cast<T*>(FindShown(from, [&](Component* c) {
        auto* typed = dynamic_cast<T*>(c);
        return typed && (!test || test(typed));
    }));
}

TreeItem* FindItem(TreeItem* from, const std::string& text) {
    if (!from) return nullptr;
    if (from->text == text) return from;
    for (TreeItem* child : from->children)
        if (TreeItem* found = FindItem(child, text)) return found;
    return nullptr;
}

class MainWindowAuthoring : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow([this] { InstallMainFrameServices(frame); });
        if (HasFatalFailure()) return;
        InitEditorCommandSystem(GetEditorGame());
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
    }
    void TearDown() override {
        UninstallMainFrameServices();
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    // The window as the loop paints it; the title follows the project at each paint.
    void Paint() {
        graphics->BeginPaint(frame->GetSdlWindow());
        frame->Paint();
        graphics->EndPaint();
    }

    void PushKey(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = frame->GetWindowId();
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }
    void PushTap(SDL_Keycode code) {
        PushKey(code, true);
        PushKey(code, false);
    }
    void PushSelectAll() {
        PushKey(SDLK_LCTRL, true);
        PushTap(SDLK_a);
        PushKey(SDLK_LCTRL, false);
    }
    // Text as the keyboard sends it, a chunk of at most a few bytes per event.
    void PushText(const std::string& text) {
        for (size_t at = 0; at < text.size(); at += 8) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.windowID = frame->GetWindowId();
            std::snprintf(event.text.text, sizeof event.text.text, "%s", text.substr(at, 8).c_str());
            SDL_PushEvent(&event);
        }
    }
    static void CentreOf(Component* c, int32_t& x, int32_t& y) {
        x = int32_t(c->GetRect().width / 2), y = int32_t(c->GetRect().height / 2);
        c->LocalToGlobal(x, y);
    }
    void ClickOn(Component* c) {
        ASSERT_NE(c, nullptr);
        int32_t x = 0, y = 0;
        CentreOf(c, x, y);
        PushClick(x, y);
        Turns(3);
    }
    void ClickRow(QelObjListCtrl* list, int32_t row) {
        int32_t x = 20, y = row * list->GetRowHeight() + list->GetRowHeight() / 2;
        list->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
    }
    void ClickTreeItem(TreeView* tree, TreeItem* item) {
        ASSERT_NE(item, nullptr);
        int32_t x = 60, y = tree->GetItemY(item) + tree->GetItemHeight() / 2;
        tree->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
    }
    template <class View> View* Open(int32_t id) {
        Toolbar* toolbar = id == -1 || id >= -2 ? frame->GetLeftToolbar() : frame->GetRightToolbar();
        ClickOn(toolbar->GetButtonBitmap(frame->GetWorkspaceButton(id)));
        EXPECT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == id; })) << id;
        Turns(3);
        return FindShownOf<View>(frame->GetRoot());
    }
    // A label of the main menu, the menu opened by its button.
    void ClickButton(Component* in, const char* key) {
        const std::string label = GetLanguageText(key);
        ClickOn(FindShownOf<Button>(in, [&](Button* b) { return b->GetLabel() == label; }));
    }
    // The build dialog's output chosen with its browse button: the chooser waits in a loop of its
    // own and reads the name typed into its name box and Return, queued behind the click.
    void ChooseOutput(DlgBuild& dialog, const std::string& path) {
        int32_t x = 0, y = 0;
        CentreOf(&dialog.GetBrowseButton(), x, y);
        PushClick(x, y);
        PushText(path);
        PushTap(SDLK_RETURN);
        ASSERT_TRUE(TurnsUntil([&] { return dialog.GetOutputBox().GetText() == path; }))
            << dialog.GetOutputBox().GetText();
        Turns(3);
    }
    // A build by input: the build dialog from the menu, the output chosen, the platform's row
    // clicked (the list wheeled down first when the row lies below its end) and the build
    // button; the progress dialog once the build has ended, null when none ended.
    DlgBuildProgress* BuildByInput(const std::string& output, int32_t platform) {
        ChooseFromMenu("BuildGame...");
        if (!TurnsUntil([&] { return frame->GetBuildDialog() != nullptr; })) return nullptr;
        DlgBuild* dialog = frame->GetBuildDialog();
        Turns(5);
        ChooseOutput(*dialog, output);
        ListBox& platforms = dialog->GetPlatformList();
        const int32_t rowHeight = platforms.GetRowHeight();
        int32_t x = 20, y = rowHeight / 2;
        platforms.LocalToGlobal(x, y);
        if ((platform + 1) * rowHeight > int32_t(platforms.GetRect().height)) {
            PushWheel(x, y, -10);
            Turns(3);
        }
        x = 20, y = platform * rowHeight + rowHeight / 2;
        platforms.LocalToGlobal(x, y);
        PushClick(x, y);
        EXPECT_TRUE(TurnsUntil([&] { return dialog->GetSelectedPlatform() == platform; }));
        ClickButton(dialog, "BuildGame");
        const bool ended = TurnsUntil(
            [&] { return frame->GetBuildProgress() && frame->GetBuildProgress()->GetState().done; });
        EXPECT_TRUE(ended) << (frame->GetBuildProgress() ? "the build did not end" : "no build started");
        Turns(5);
        return ended ? frame->GetBuildProgress() : nullptr;
    }
    // The text of the message box that comes, closed by its button.
    std::string CloseMessage() {
        EXPECT_TRUE(TurnsUntil([&] { return dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer()); }));
        Turns(5);
        auto* box = dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer());
        if (!box) return std::string();
        Label* text = FindShownOf<Label>(box, [](Label* l) { return !l->GetText().empty(); });
        const std::string shown = text ? text->GetText() : std::string();
        ClickButton(box, "OK");
        return shown;
    }
    void ChooseFromMenu(const char* key) {
        ClickOn(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton()));
        ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
        Turns(10);
        const std::string text = GetLanguageText(key);
        ClickOn(FindShownOf<Label>(frame->GetMenuOverlay(), [&](Label* l) { return l->GetText() == text; }));
    }
    TQelObjRef Named(int32_t table, const char16_t* name) {
        TQelObjRef object;
        EXPECT_TRUE(GetEditorGame()->FindObjectByName(name, table, object)) << WxStringToUtf8(name);
        return object;
    }
    // What the author reads: the title without "*", and the project and its undo history as
    // the title says.
    void ExpectUnmodified(const char* after) {
        Paint();
        EXPECT_EQ(frame->GetTitleText().find('*'), std::string::npos) << after << ": " << frame->GetTitleText();
        EXPECT_FALSE(GetEditorGame()->IsModified()) << after;
        EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), -1) << after;
    }
};

// The frame dialog is made after the frame replaced its root at set-up: it opens over the root
// the window shows (a freed one before), and the picture typed into its chooser is the new
// frame, after the current one.
TEST_F(MainWindowAuthoring, TheAddFrameButtonsDialogTakesAPictureThatJoinsTheStrip) {
    ASSERT_TRUE(Load(MakeDemo()));
    auto* view = Open<CharactersWorkspace>(TableId::Characters);
    ASSERT_NE(view, nullptr);
    ClickRow(view->characters->GetList(), 0);
    const TQelObjRef front = Named(TableId::Animations, u"front");
    ASSERT_TRUE(view->outfits->GetTree()->SelectObject(front));
    Turns(5);
    auto* page = dynamic_cast<EditorAnimation*>(view->animationPage);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetObject(), front);
    const int32_t before = page->GetTimeline()->GetFrameCount();
    ASSERT_GT(before, 0);

    ClickOn(page->GetToolbar()->GetButtonBitmap(page->GetButtonId(AnimationButton::AddFrame)));
    Turns(3);
    auto* dialog = dynamic_cast<DlgLoadGraphic*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr) << "no frame dialog over the window's root";
    // The frame part's captions keep a gap before their controls, the column of the sound control.
    auto* soundControl = FindShownOf<QelPathCtrl>(dialog);
    ASSERT_NE(soundControl, nullptr);
    for (const char* key : {"AnimationFrameSound", "Volume", "Balance", "AnimationFrameAction"}) {
        Label* caption =
            FindShownOf<Label>(dialog, [key](Label* l) { return l->GetText() == GetLanguageText(key); });
        ASSERT_TRUE(caption) << key;
        ExpectCaptionKeepsAGapBefore(*caption, *soundControl);
    }
    const std::string picture = folder.Os("demo/pictures/crate.png");
    ASSERT_TRUE(std::filesystem::is_regular_file(picture));
    // The chooser waits in a loop of its own and reads the keys queued behind the click.
    Bitmap* browse = FindShownOf<Bitmap>(
        dialog, [](Bitmap* b) { return b->GetTooltip() == GetLanguageText("BrowsePath"); });
    ASSERT_NE(browse, nullptr);
    int32_t x = 0, y = 0;
    CentreOf(browse, x, y);
    PushClick(x, y);
    PushText(picture);
    PushTap(SDLK_RETURN);
    Turns(5);
    EXPECT_EQ(dialog->GetPathBox()->GetText(), "pictures/crate.png") << "the path as the system writes it";
    ClickOn(FindShownOf<Button>(dialog, [](Button* b) { return b->GetLabel() == GetLanguageText("OK"); }));
    ASSERT_TRUE(TurnsUntil([&] { return page->GetTimeline()->GetFrameCount() == before + 1; }));
    EXPECT_EQ(frame->GetRoot()->GetTopLayer() == dialog, false);
    TSpriteList sprites;
    front.GetSpriteList(XmlId::AnimationSprites, sprites);
    ASSERT_EQ(int32_t(sprites.size()), before + 1);
    EXPECT_EQ(sprites[1].GetPath(), u"pictures\\crate.png");
    Paint();
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
}

// A cancelled frame dialog leaves the project as it was: the title has no "*" and the undo
// history holds nothing to undo or redo.
TEST_F(MainWindowAuthoring, ACancelledAddFrameDialogLeavesNothingToSaveOrRedo) {
    ASSERT_TRUE(Load(MakeDemo()));
    auto* view = Open<CharactersWorkspace>(TableId::Characters);
    ASSERT_NE(view, nullptr);
    ClickRow(view->characters->GetList(), 0);
    QelObjTreeCtrl* tree = view->outfits->GetTree();
    ASSERT_TRUE(tree->SelectObject(Named(TableId::Animations, u"front")));
    Turns(5);
    ASSERT_NE(tree->GetSelection(), nullptr);
    ClickTreeItem(tree, FindItem(tree->GetSelection()->parent, "right"));
    auto* page = dynamic_cast<EditorAnimation*>(view->animationPage);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetObject().GetName().ToStdString(), "right");
    const int32_t frames = page->GetTimeline()->GetFrameCount();
    ExpectUnmodified("choosing the walk animation");

    ClickOn(page->GetToolbar()->GetButtonBitmap(page->GetButtonId(AnimationButton::AddFrame)));
    Turns(3);
    auto* dialog = dynamic_cast<DlgLoadGraphic*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr) << "no frame dialog over the window's root";
    ClickButton(dialog, "Cancel");
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->GetTopLayer() != dialog; }));
    Turns(5);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), frames);
    ExpectUnmodified("cancelling the frame dialog");
    EXPECT_EQ(GetCommandQueue()->Count(), 0) << "the cancelled dialog's commands wait to be redone";
}

// Save As with the binary type chosen in the chooser's type box writes the binary project file
// under the name the box then shows, and the title names that file; the chooser speaks in the
// language file's words.
TEST_F(MainWindowAuthoring, SaveAsWritesTheTypeChosenInTheChoosersTypeBox) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    const std::string folderOfProject = std::filesystem::path(project).parent_path().string();
    // Where the chooser's type box, its second entry and its OK button lie: a chooser opened
    // the same way, measured.
    auto* probe = new FileChooserDialog(FileChooserDialog::kSave, "",
                                        FileTypeFilter::Parse("QED files (*.qed)|*.qed|QEB files (*.qeb)|*.qeb"),
                                        folderOfProject, "Demo.qed");
    probe->ShowModal(frame->GetRoot(), nullptr);
    Turns(2);
    // Its own words are the language file's.
    EXPECT_EQ(probe->GetTitle(), GetLanguageText("FileChooserSaveAs"));
    EXPECT_NE(FindShownOf<Button>(probe, [](Button* b) { return b->GetLabel() == GetLanguageText("FileChooserUp"); }),
              nullptr);
    ComboBox* types = probe->GetTypeBox();
    int32_t boxX = 0, boxY = 0, okX = 0, okY = 0;
    CentreOf(types, boxX, boxY);
    Event press(kEventLeftDown);
    types->HandleEvent(&press);
    ListBox* entries = types->GetListBox();
    int32_t entryX = 20, entryY = entries->GetRowHeight() + entries->GetRowHeight() / 2;
    entries->LocalToGlobal(entryX, entryY);
    types->HandleEvent(&press);
    CentreOf(FindShownOf<Button>(probe, [](Button* b) { return b->GetLabel() == GetLanguageText("OK"); }), okX, okY);
    probe->Close(0);
    Turns(2);

    ClickOn(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton()));
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
    Turns(10);
    Label* saveAs = FindShownOf<Label>(frame->GetMenuOverlay(),
                                       [](Label* l) { return l->GetText() == GetLanguageText("SaveGameAs..."); });
    ASSERT_NE(saveAs, nullptr);
    int32_t x = 0, y = 0;
    CentreOf(saveAs, x, y);
    // The chooser waits in a loop of its own and reads the clicks queued behind the menu's.
    PushClick(x, y);
    PushClick(boxX, boxY);
    PushClick(entryX, entryY);
    PushClick(okX, okY);
    const std::string written = folderOfProject + "/Demo.qeb";
    ASSERT_TRUE(TurnsUntil([&] { return std::filesystem::exists(written) && !frame->IsLoadingOrSaving(); }));
    Turns(5);
    std::ifstream file(written, std::ios::binary);
    const std::string start(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(start.rfind("<?xml", 0), 0u) << "an XML file under the binary type's name";
    EXPECT_EQ(frame->GetProjectFilePath(), ToNativePath(FromOsPath(written)));
    Paint();
    EXPECT_NE(frame->GetTitleText().find("Demo.qeb"), std::string::npos) << frame->GetTitleText();
}

// The build dialog by input: the output file chosen with the browse button; a click on its box,
// which takes no typing, does not show it as the box that takes the keys; a second click on the
// chosen platform's row does not rename it; Escape closes the dialog, and the output chosen stays
// the game's.
TEST_F(MainWindowAuthoring, TheBuildDialogsOutputIsChosenNotTypedAndStaysChosen) {
    ASSERT_TRUE(Load(MakeDemo()));
    ChooseFromMenu("BuildGame...");
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildDialog() != nullptr; }));
    DlgBuild* dialog = frame->GetBuildDialog();
    Turns(5);
    const std::string chosen = folder.Os("OUT/Chosen.qel");
    ChooseOutput(*dialog, chosen);

    ClickOn(&dialog->GetOutputBox());
    PushText("typed");
    Turns(3);
    EXPECT_EQ(dialog->GetOutputBox().GetText(), chosen);
    EXPECT_FALSE(dialog->GetOutputBox().ShowsFocus());

    ListBox& platforms = dialog->GetPlatformList();
    int32_t rowX = 20, rowY = kPlatformLinux * platforms.GetRowHeight() + platforms.GetRowHeight() / 2;
    platforms.LocalToGlobal(rowX, rowY);
    PushClick(rowX, rowY);
    ASSERT_TRUE(TurnsUntil([&] { return dialog->GetSelectedPlatform() == kPlatformLinux; }));
    // Past the double-click time: a second, single click on the chosen row.
    SDL_Delay(600);
    Turns(3);
    PushClick(rowX, rowY);
    Turns(10);
    EXPECT_FALSE(platforms.IsEditing());
    EXPECT_EQ(std::string(dialog->GetText(kPlatformLinux)), "Linux");

    PushTap(SDLK_ESCAPE);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildDialog() == nullptr; }));
    EXPECT_EQ(GetEditorGame()->GetGameObject().GetPath(XmlId::GameComposedFile), FromOsPath(chosen));
    ChooseFromMenu("BuildGame...");
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildDialog() != nullptr; }));
    EXPECT_EQ(frame->GetBuildDialog()->GetOutputBox().GetText(), chosen);
    frame->GetBuildDialog()->Close(0);
    Turns(3);
}

// A build whose export fails, by input: the game's files fit on the small disk the output lies
// on, its Linux zip does not. The progress dialog says that the build failed; nothing reads as
// finished or as complete.
TEST_F(MainWindowAuthoring, ABuildWhoseZipFindsTheDiskFullShowsThatItFailed) {
    const std::string full = folder.Os("full");
    std::filesystem::create_directories(full);
    if (std::system(("mount -t tmpfs -o size=4m tmpfs '" + full + "' 2> /dev/null").c_str()) != 0)
        GTEST_SKIP() << "no small disk can be mounted here (the test mounts a tmpfs as root)";
    struct Unmount {
        std::string at;
        ~Unmount() { EXPECT_EQ(std::system(("umount '" + at + "'").c_str()), 0); }
    } unmount{full};
    // A player package larger than the disk's room.
    const std::string platform = folder.Os("data/Quelvarine Editor/platform");
    std::filesystem::create_directories(platform);
    const std::string make = "import os, sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
                             "    z.writestr('start.sh', 'GAME_NAME=\\n')\n"
                             "    z.writestr('qelplayer', os.urandom(6 << 20))\n";
    std::ofstream(folder.Os("package.py")) << make;
    ASSERT_EQ(std::system((std::string(QEL_PYTHON) + " '" + folder.Os("package.py") + "' '" + platform +
                           "/qelplayer_linux.zip'").c_str()),
              0);

    ASSERT_TRUE(Load(MakeDemo()));
    DlgBuildProgress* progress = BuildByInput(full + "/Demo.qel", kPlatformLinux);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->Succeeded());
    EXPECT_TRUE(std::filesystem::is_regular_file(full + "/Demo.qel"));
    bool noSpace = false;
    for (const std::string& line : progress->GetState().lines) {
        noSpace = noSpace || (line.find("Cannot write the zip") != std::string::npos &&
                              line.find("No space left on device") != std::string::npos);
        EXPECT_EQ(line.find(GetLanguageText("#ProgressFinished")), std::string::npos) << line;
    }
    EXPECT_TRUE(noSpace);
    // What the person reads in the dialog.
    const auto shows = [&](const std::string& text) {
        return FindShownOf<Label>(progress, [&](Label* l) { return l->GetText() == text; }) != nullptr;
    };
    EXPECT_TRUE(shows(GetLanguageText("#ProgressFailed")));
    EXPECT_FALSE(shows("100 %"));
    EXPECT_FALSE(shows(GetLanguageText("#ProgressFinished")));
    ClickButton(progress, "OK");
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildProgress() == nullptr; }));
}

// The build dialog's log scrolled to its end, by input: a build of the demo under a name wider
// than the dialog logs more lines than the dialog shows, and its last line shows whole above the
// log's horizontal bar, in the widgets' places and on the screen.
TEST_F(MainWindowAuthoring, TheBuildLogsLastLineShowsWholeAboveItsHorizontalBar) {
    ASSERT_TRUE(Load(MakeDemo()));
    // The packed files alone need no player package.
    DlgBuildProgress* progress = BuildByInput(
        folder.Os("OUT/The demo built under a name far wider than the dialog that shows how the build "
                  "goes.qel"),
        kPlatformQelFiles);
    ASSERT_NE(progress, nullptr);
    const std::vector<std::string>& lines = progress->GetState().lines;
    ListBox& log = progress->GetLog();
    ScrollPane* pane = log.GetScrollPane();
    ASSERT_NE(pane, nullptr);
    const int32_t rowHeight = log.GetRowHeight();
    ASSERT_GT(int32_t(lines.size()) * rowHeight, int32_t(log.GetRect().height))
        << "the log shows all its lines";
    ASSERT_TRUE(pane->IsHorizontalBarShown()) << "no line is wider than the dialog";

    // The pane, its bar and the list lie in the frame of the pane's parent.
    const auto onWindow = [&](float x, float y) {
        int32_t gx = int32_t(x), gy = int32_t(y);
        pane->GetParent()->LocalToGlobal(gx, gy);
        return wxPoint(gx, gy);
    };
    const TRectF bar = pane->GetHorizontalBar()->GetRect();
    const int32_t barTop = onWindow(bar.x, bar.y).y;
    const wxPoint list = onWindow(log.GetRect().x, log.GetRect().y);
    // The top of a row's text on the window, the list's scroll included.
    const auto textTop = [&](size_t row) { return list.y + log.GetRowOffset(int64_t(row)); };
    const size_t last = lines.size() - 1;
    EXPECT_GE(textTop(last), list.y);
    EXPECT_LE(textTop(last) + rowHeight, barTop) << "the last line reaches under the bar";
    EXPECT_LE(list.y + int32_t(log.GetRect().height), barTop);

    // On the screen: the last line's time stamp reaches as far down as the one above it, which
    // shows whole, and ends above the bar's top.
    const std::vector<uint8_t> rgb = Screenshot();
    const auto at = [&](int32_t px, int32_t py) {
        return &rgb[(size_t(py) * size_t(windowWidth) + size_t(px)) * 3];
    };
    const uint8_t* background = at(list.x + int32_t(log.GetRect().width) - 4, textTop(last) + rowHeight / 2);
    const auto isText = [&](const uint8_t* p) {
        int32_t difference = 0;
        for (int32_t channel = 0; channel < 3; ++channel)
            difference += std::abs(p[channel] - background[channel]);
        return difference > 120;
    };
    // The lowest row of text pixels under the line's time stamp, from the line's top; -1 for none.
    const auto stampBottom = [&](size_t row) {
        const int32_t stampWidth = GetDefaultFont()->GetTextWidth(lines[row].substr(0, lines[row].find(' ')));
        int32_t bottom = -1;
        for (int32_t dy = 0; dy < rowHeight; ++dy)
            for (int32_t dx = 0; dx < stampWidth; ++dx)
                if (isText(at(list.x + dx, textTop(row) + dy))) bottom = dy;
        return bottom;
    };
    const int32_t whole = stampBottom(last - 1);
    ASSERT_GT(whole, 0) << "no text drawn in the log";
    EXPECT_EQ(stampBottom(last), whole) << "the last line is cut";
    EXPECT_LT(textTop(last) + whole, barTop);
    KeepScreenshot("build-log-at-its-end");
    ClickButton(progress, "OK");
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildProgress() == nullptr; }));
}

// A Lua syntax error typed into the scripts workspace is named in the status bar while the
// pointer is over the place the editor marks, on the line it is on.
TEST_F(MainWindowAuthoring, ALuaSyntaxErrorIsNamedInTheStatusBarUnderThePointer) {
    ASSERT_TRUE(Load(MakeDemo()));
    Open<DockManager>(TableId::Scripts);
    auto* scripts = FindShownOf<QelObjListCtrl>(frame->GetRoot());
    ASSERT_NE(scripts, nullptr);
    ClickRow(scripts, 0);
    // The editor is the content of its scroll pane.
    auto* pane = FindShownOf<ScrollPane>(
        frame->GetRoot(), [](ScrollPane* p) { return dynamic_cast<ScriptEditor*>(p->GetContent()) != nullptr; });
    ASSERT_NE(pane, nullptr);
    auto* editor = static_cast<ScriptEditor*>(pane->GetContent());
    ClickOn(editor);
    PushSelectAll();
    PushText("local y = 2\nlocal x = = 1\n");
    Turns(10);
    ASSERT_EQ(editor->GetText(), "local y = 2\nlocal x = = 1\n");
    // The pointer swept along the lines; the text under it is the editor's own.
    std::string named, seen;
    for (int32_t down = 2; down < 60 && named.empty(); down += 5)
        for (int32_t along = 30; along < 270 && named.empty(); along += 6) {
            int32_t x = along, y = down;
            const uint64_t at = editor->PositionAt(x, y);
            editor->LocalToGlobal(x, y);
            PushMouse(SDL_MOUSEMOTION, x, y);
            Turns(1);
            const std::string status = frame->GetStatusBar()->GetText();
            if (seen.find(status) == std::string::npos) seen += "[" + status + "]";
            if (status.find("'='") != std::string::npos)
                named = std::count(editor->GetText().begin(), editor->GetText().begin() + int64_t(at), '\n') == 1
                            ? "on line 2"
                            : "elsewhere";
        }
    EXPECT_EQ(named, "on line 2") << "the status bar read " << seen;
}

// Choosing is no edit: neither the scene and its object, nor a character and the animation
// the canvas and the animation page then play, nor a scene's action list, which names its
// actions, marks the title or fills the undo history.
TEST_F(MainWindowAuthoring, ChoosingScenesObjectsAndAnimationsLeavesTheProjectUnmodified) {
    ASSERT_TRUE(Load(MakeDemo()));
    Turns(10);
    ExpectUnmodified("the load");
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    const int32_t hall = scenes->scenes->FindRow(Named(TableId::Scenes, u"Hall").GetId());
    ASSERT_GE(hall, 0);
    ClickRow(scenes->scenes, hall);
    Turns(10);
    ExpectUnmodified("choosing the hall");
    ClickRow(scenes->objects, 0);
    Turns(10);
    ExpectUnmodified("choosing an object of the hall");

    auto* characters = Open<CharactersWorkspace>(TableId::Characters);
    ASSERT_NE(characters, nullptr);
    ClickRow(characters->characters->GetList(), 0);
    ExpectUnmodified("choosing a character");
    QelObjTreeCtrl* tree = characters->outfits->GetTree();
    ASSERT_TRUE(tree->SelectObject(Named(TableId::Animations, u"front")));
    Turns(5);
    // Its sibling, clicked.
    ASSERT_NE(tree->GetSelection(), nullptr);
    ClickTreeItem(tree, FindItem(tree->GetSelection()->parent, "back"));
    ASSERT_EQ(characters->animationPage->GetObject().GetName().ToStdString(), "back");
    // The page plays the animation for a while.
    Turns(30);
    ExpectUnmodified("choosing a standing animation");
}

// The space between two components of a row, in window pixels: from the right edge of the first
// to the left edge of the second.
float GapBetween(Component& left, Component& right) {
    int32_t leftEdge = int32_t(left.GetRect().width), y = 0, rightEdge = 0, y2 = 0;
    left.LocalToGlobal(leftEdge, y);
    right.LocalToGlobal(rightEdge, y2);
    return float(rightEdge - leftEdge);
}

// A rename typed into the scene list is the undo history's newest row, in the words of the
// language file, and the dialog's Undo takes it back.
TEST_F(MainWindowAuthoring, TheCommandQueueListsARenameTypedIntoTheSceneList) {
    ASSERT_TRUE(Load(MakeDemo()));
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    const TQelObjRef garden = Named(TableId::Scenes, u"Garden");
    const int32_t row = scenes->scenes->FindRow(garden.GetId());
    ASSERT_GE(row, 0);
    int32_t x = 20, y = row * scenes->scenes->GetRowHeight() + scenes->scenes->GetRowHeight() / 2;
    scenes->scenes->LocalToGlobal(x, y);
    // A double click starts the rename with the whole name selected.
    PushClick(x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    Turns(3);
    ASSERT_TRUE(scenes->scenes->IsEditing());
    TextBox& editor = scenes->scenes->GetEditor();
    EXPECT_EQ(editor.GetText(), "Garden");
    // The selection is laid over the text: it may not hide it in the text's own colour.
    EXPECT_NE(editor.GetSelectionColor(), editor.GetTextColor());
    PushText("Yard");
    PushTap(SDLK_RETURN);
    Turns(3);
    EXPECT_FALSE(scenes->scenes->IsEditing());
    ASSERT_EQ(garden.GetName().ToStdString(), "Yard");

    ChooseFromMenu("CmdQueue");
    auto* queue = dynamic_cast<DlgCommandQueue*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(queue, nullptr);
    const auto& rows = queue->GetTree()->GetRootItem()->children;
    ASSERT_FALSE(rows.empty());
    std::string expected = GetLanguageText("CmdSetName%s%s");
    expected.replace(expected.find("%s"), 2, "Scene \"Garden\"");
    expected.replace(expected.find("%s"), 2, "Yard");
    EXPECT_EQ(rows.front()->text, expected);
    EXPECT_TRUE(queue->GetUndoButton()->IsEnabled());
    // The label before the buttons keeps its distance from them.
    const std::string undoText = GetLanguageText("LabelUndoRedoCmd");
    Label* undoLabel = FindShownOf<Label>(queue, [&](Label* l) { return l->GetText() == undoText; });
    ASSERT_NE(undoLabel, nullptr);
    EXPECT_GE(GapBetween(*undoLabel, *queue->GetUndoButton()), 4.0f);
    ClickOn(queue->GetUndoButton());
    EXPECT_EQ(garden.GetName().ToStdString(), "Garden");

    // So does the command dialog's label from its field. A closing dialog fades out first.
    queue->Close(1);
    ChooseFromMenu("ExecuteCommand...");
    auto* execute = dynamic_cast<DlgExecuteCommand*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(execute, nullptr);
    Label* commandLabel = FindShownOf<Label>(execute, [](Label* l) { return l->GetText() == "Command"; });
    ASSERT_NE(commandLabel, nullptr);
    EXPECT_GE(GapBetween(*commandLabel, *execute->GetCommandBox()), 4.0f);
    execute->Close(0);
    Turns(20);
}

// A number field writes what is typed, and Enter ends the entry: no line break joins the
// number, the field shows it as it stands.
TEST_F(MainWindowAuthoring, ANumberFieldTakesEnterAndAnInPlaceRenameToo) {
    ASSERT_TRUE(Load(MakeDemo()));
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    ClickRow(scenes->scenes, scenes->scenes->FindRow(Named(TableId::Scenes, u"Hall").GetId()));
    ClickRow(scenes->objects, 0);
    const TQelObjRef object = scenes->objects->GetRowObject(0);
    Spinner* x = scenes->objectPage->GetPosition()->GetXSpinner();
    ASSERT_TRUE(x->IsVisible());
    ClickOn(x);
    PushSelectAll();
    PushText("25");
    PushTap(SDLK_RETURN);
    Turns(3);
    EXPECT_EQ(x->GetText(), "25");
    EXPECT_EQ(object.GetPoint(XmlId::ObjectPosition).x, 25);

    // The outfit tree renames in place too; the keypad's Enter ends it as Return does.
    auto* characters = Open<CharactersWorkspace>(TableId::Characters);
    ASSERT_NE(characters, nullptr);
    ClickRow(characters->characters->GetList(), 0);
    QelObjTreeCtrl* tree = characters->outfits->GetTree();
    TreeItem* outfit = FindItem(tree->GetRootItem(), "Everyday");
    ClickTreeItem(tree, outfit);
    PushTap(SDLK_F2);
    PushSelectAll();
    PushText("Sunday");
    PushTap(SDLK_KP_ENTER);
    Turns(3);
    EXPECT_EQ(Named(TableId::Outfits, u"Sunday").GetName().ToStdString(), "Sunday");
}

// The output file is chosen through the browse button, never typed: the box takes no keys.
// Every platform row has its picture, and the rules' two pages are the tabs of one group.
TEST_F(MainWindowAuthoring, TheBuildDialogTakesNoTypedOutputAndShowsItsRulePagesAsTabs) {
    ASSERT_TRUE(Load(MakeDemo()));
    ChooseFromMenu("BuildGame...");
    DlgBuild* dialog = frame->GetBuildDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string shown = dialog->GetOutputFile();
    ClickOn(&dialog->GetOutputBox());
    PushSelectAll();
    PushText(folder.Os("typed/Demo.qel"));
    PushTap(SDLK_RETURN);
    Turns(3);
    EXPECT_EQ(dialog->GetOutputFile(), shown);

    for (const PlatformTableRow* row = GetPlatformTable(); row->name; ++row)
        EXPECT_TRUE(std::filesystem::is_regular_file(
            ToOsPath(Utf8ToWxString(GetSkinIconDirectory() + "../export/" + row->icon))))
            << row->name;
    const auto tab = [&](const char* key) {
        return FindShownOf<TabButton>(dialog, [&](TabButton* t) { return t->GetLabel() == GetLanguageText(key); });
    };
    const auto shownBox = [&] {
        const std::string label = GetLanguageText("#ExportScenesSeparate");
        return FindShownOf<CheckBox>(dialog, [&](CheckBox* box) { return box->GetLabel() == label; });
    };
    const auto shownRules = [&] {
        return FindShownOf<Grid>(dialog, [&](Grid* grid) { return grid == &dialog->GetRulesTable(); });
    };
    TabButton* simplified = tab("Simplified");
    TabButton* advanced = tab("Advanced");
    ASSERT_NE(simplified, nullptr);
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(simplified->GetParent(), advanced->GetParent()) << "one tab group";
    EXPECT_NE(shownBox(), nullptr);
    EXPECT_EQ(shownRules(), nullptr);
    ClickOn(advanced);
    Turns(3);
    EXPECT_EQ(shownBox(), nullptr);
    EXPECT_NE(shownRules(), nullptr);
}

// "New game from the template", with a project open whose folder is the working folder: the
// template's pictures go into the graphics folder beside the new project file.
TEST_F(MainWindowAuthoring, TheTemplatesPicturesLandBesideTheNewProject) {
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load(demo));
    std::filesystem::create_directories(folder.Os("New"));
    frame->SwitchWorkspace(-2);
    Turns(5);
    const std::string link = GetLanguageText("#StartupNewTemplate");
    ClickOn(FindShownOf<Label>(frame->GetRoot(), [&](Label* l) { return l->GetText() == link; }));
    auto* note = dynamic_cast<DlgNewGameInfo*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(note, nullptr);
    Button* ok = FindShownOf<Button>(note, [](Button* b) { return b->GetLabel() == GetLanguageText("OK"); });
    ASSERT_NE(ok, nullptr);
    int32_t x = 0, y = 0;
    CentreOf(ok, x, y);
    // The save chooser opens behind the note and takes the typed name.
    PushClick(x, y);
    const std::string project = folder.Os("New/Game.qed");
    PushText(project);
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(TurnsUntil([&] { return std::filesystem::exists(project) && !frame->IsLoadingOrSaving(); }));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("New/graphics/room.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("demo/graphics/room.png")));
    // The game's screen shows the whole room.
    TPictureIO room;
    const auto [width, height] = room.OpenForPreload(Utf8ToWxString(folder.Os("New/graphics/room.png")));
    room.CloseReader();
    EXPECT_GT(width, 0);
    EXPECT_EQ(GetEditorGame()->GetGameObject().GetPoint(XmlId::GameWindowResolution), wxPoint(width, height));
    EXPECT_NE(frame->GetTitleText().find("Game.qed"), std::string::npos) << frame->GetTitleText();
}

// The menu's text entries on the demo: the export dialog takes a typed output file and writes a
// PO file that gettext accepts; a second export asks before it overwrites; the import dialog
// reads the edited file back, which the title and the undo history show as one step.
TEST_F(MainWindowAuthoring, TheTextEntriesExportTheDemosTextsAndReadTheTranslationBack) {
    ASSERT_TRUE(Load(MakeDemo()));
    const std::string path = folder.Os("texts.po");
    ChooseFromMenu("ExportTexts...");
    auto* exportDialog = dynamic_cast<DlgExportTexts*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(exportDialog, nullptr);
    Turns(10);
    // The longest caption too keeps a gap before its box.
    const auto captioned = [](Component* in, const char* key) {
        return FindShownOf<Label>(in, [key](Label* l) { return l->GetText() == GetLanguageText(key); });
    };
    Label* translationCaption = captioned(exportDialog, "ExportTranslationLanguage");
    ASSERT_NE(translationCaption, nullptr);
    ExpectCaptionKeepsAGapBefore(*translationCaption, *exportDialog->translationLanguageBox);
    ClickOn(exportDialog->outputBox);
    PushText(path);
    Turns(3);
    ClickButton(exportDialog, "OK");
    const std::string exported = CloseMessage();
    EXPECT_NE(exported.find("texts were exported."), std::string::npos) << exported;
    EXPECT_NE(exported.rfind("0 texts", 0), 0u) << exported;
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::system(("msgfmt -c -o /dev/null '" + path + "'").c_str()), 0);

    // The path is remembered; the file is there: the question comes, and yes exports.
    ChooseFromMenu("ExportTexts...");
    exportDialog = dynamic_cast<DlgExportTexts*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(exportDialog, nullptr);
    Turns(10);
    EXPECT_EQ(exportDialog->GetOutputFile(), path);
    ClickButton(exportDialog, "OK");
    ASSERT_TRUE(TurnsUntil([&] { return dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer()); }));
    Turns(5);
    ClickButton(frame->GetRoot()->GetTopLayer(), "ButtonYes");
    EXPECT_EQ(CloseMessage(), exported);

    // Every translation filled in, then read back.
    std::string po;
    {
        std::ifstream in(path, std::ios::binary);
        po.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string key = "\nmsgstr \"";
    for (size_t at = po.find(key, po.find("#: id:")); at != std::string::npos; at = po.find(key, at + 1))
        po.replace(at + key.size(), po.find('\n', at + 1) - at - key.size(), "Translated\"");
    std::ofstream(path, std::ios::binary) << po;
    const int32_t steps = GetCommandQueue()->Count();
    ChooseFromMenu("ImportTexts...");
    auto* importDialog = dynamic_cast<DlgImportTexts*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(importDialog, nullptr);
    Turns(10);
    Label* fileCaption = captioned(importDialog, "ImportFile");
    ASSERT_NE(fileCaption, nullptr);
    ExpectCaptionKeepsAGapBefore(*fileCaption, *importDialog->fileBox);
    ClickOn(importDialog->fileBox);
    PushText(path);
    Turns(3);
    EXPECT_FALSE(importDialog->originalText->IsEnabled()) << "a PO file carries no original language";
    ClickOn(importDialog->translatedText);
    EXPECT_TRUE(importDialog->translatedText->IsChecked());
    ClickButton(importDialog, "OK");
    const std::string imported = CloseMessage();
    EXPECT_NE(imported.find("texts were imported."), std::string::npos) << imported;
    const auto translatedTexts = [] {
        std::vector<TQelObjRef> texts;
        GetEditorGame()->GetObjects(TableId::Texts, texts, false);
        int32_t count = 0;
        for (const TQelObjRef& text : texts) {
            TTextList entries;
            text.GetTextList(XmlId::TextTextLanguages, entries);
            for (const TextValue& entry : entries)
                count += entry.text == TUtf8String("Translated");
        }
        return count;
    };
    EXPECT_GT(translatedTexts(), 0);
    Paint();
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
    EXPECT_EQ(GetCommandQueue()->Count(), steps + 1);
    ASSERT_TRUE(GetCommandQueue()->Undo());
    EXPECT_EQ(translatedTexts(), 0);
    ASSERT_TRUE(GetCommandQueue()->Redo());
    EXPECT_GT(translatedTexts(), 0);
}

// The speech-file import from the menu on the demo: OK without a folder is refused with its
// message; a folder of recordings outside the project, copied into a folder of the project,
// gives two texts their speech files, counts the file of no text as failed, skips the others,
// and leaves the project modified.
TEST_F(MainWindowAuthoring, TheSpeechImportGivesTheDemosTextsTheRecordingsOfAFolder) {
    ASSERT_TRUE(Load(MakeDemo()));
    std::vector<TQelObjRef> texts;
    GetEditorGame()->GetObjects(TableId::Texts, texts, false);
    ASSERT_GE(texts.size(), 2u);
    const std::string recordings = folder.Os("recordings");
    std::filesystem::create_directories(recordings);
    const auto write = [&](const std::string& name, const char* bytes) {
        std::ofstream(recordings + "/" + name, std::ios::binary) << bytes;
    };
    const std::string first = "line_" + std::to_string(texts[0].GetId().id) + ".mp3";
    const std::string second = "line_" + std::to_string(texts[1].GetId().id) + ".OGG";
    write(first, "first");
    write(second, "second");
    write("line_99999.mp3", "no such text");
    write("intro.mp3", "no id");
    write("notes.txt", "not audio");
    Paint();
    ASSERT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();

    ChooseFromMenu("ImportSpeechFiles...");
    auto* dialog = dynamic_cast<DlgImportSpeechFiles*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    Turns(10);
    // The text id's caption keeps a gap before its radios, and its text stands apart from the
    // heading of the rows below.
    const auto shownText = [dialog](const char* key) {
        return FindShownOf<Label>(dialog, [key](Label* l) { return l->GetText() == GetLanguageText(key); });
    };
    Label* idCaption = shownText("ImportSpeechTextId");
    Label* nameHeading = shownText("ImportSpeechFilename");
    ASSERT_TRUE(idCaption && nameHeading && idCaption->font);
    ExpectCaptionKeepsAGapBefore(*idCaption, *dialog->idAtBeginning);
    int32_t idX = 0, idY = 0, headingX = 0, headingY = 0;
    idCaption->LocalToGlobal(idX, idY);
    nameHeading->LocalToGlobal(headingX, headingY);
    const float captionBottom = float(idY) + idCaption->paddingTop + float(idCaption->font->lineHeight);
    EXPECT_GE(float(headingY) + nameHeading->paddingTop - captionBottom, 4)
        << "the heading's text touches the caption above it";
    EXPECT_EQ(dialog->targetLanguageBox->GetCount(), 1);
    EXPECT_FALSE(dialog->targetDirectoryBox->IsEnabled());
    ClickButton(dialog, "OK");
    EXPECT_EQ(CloseMessage(), GetLanguageText("ImportSpeechNoImportDirectory"));
    ASSERT_EQ(frame->GetRoot()->GetTopLayer(), dialog);

    ClickOn(dialog->sourceBox);
    PushText(recordings);
    ClickOn(dialog->toDirectory);
    EXPECT_TRUE(dialog->targetDirectoryBox->IsEnabled());
    ClickOn(dialog->targetDirectoryBox);
    PushText("speech/english");
    ClickOn(dialog->prefixBox);
    PushText("en_");
    Turns(3);
    EXPECT_EQ(dialog->createdExample->GetText(), "speech/english/en_comment_117.mp3");
    // The preview's caption and its example read as two texts, a gap between them.
    ExpectCaptionKeepsAGapBefore(*dialog->createdCaption, *dialog->createdExample);
    ClickButton(dialog, "OK");
    EXPECT_EQ(CloseMessage(), FormatLanguageInts("ImportSpeechSummary%d%d", {2, 1}));
    EXPECT_EQ(frame->GetRoot()->GetTopLayer(), dialog) << "the dialog stays open";

    const auto sound = [](const TQelObjRef& text) {
        TTextList entries;
        text.GetTextList(XmlId::TextTextLanguages, entries);
        return entries.empty() ? std::string() : entries.front().sound.ToWxString().ToUtf8();
    };
    EXPECT_EQ(sound(texts[0]), "speech\\english\\en_" + first);
    EXPECT_EQ(sound(texts[1]), "speech\\english\\en_" + second);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("demo/speech/english/en_" + first)));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("demo/speech/english/en_" + second)));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("demo/speech/english/en_intro.mp3")));
    Paint();
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
    ClickButton(dialog, "Cancel");
    Turns(5);
    EXPECT_NE(frame->GetRoot()->GetTopLayer(), dialog);
}

// The integrity check from the menu on the demo: it ends with its last line, a repair run
// starts again by its button, Control+A and Control+C take the lines out, and OK closes.
TEST_F(MainWindowAuthoring, TheIntegrityCheckRunsFromTheMenuAndHandsItsLinesOut) {
    ASSERT_TRUE(Load(MakeDemo()));
    ChooseFromMenu("IntegrityCheck...");
    auto* dialog = dynamic_cast<DlgIntegrityCheck*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TurnsUntil([&] { return !dialog->IsRunning(); }));
    Turns(10);
    ASSERT_FALSE(dialog->GetLines().empty());
    EXPECT_NE(dialog->GetLines().back().find(" Check finished"), std::string::npos) << dialog->GetLines().back();
    EXPECT_TRUE(dialog->ok->IsEnabled());
    EXPECT_FALSE(dialog->cancel->IsEnabled());

    ClickOn(dialog->clearMissing);
    ASSERT_TRUE(TurnsUntil([&] { return !dialog->IsRunning() && dialog->ok->IsEnabled(); }));
    Turns(5);
    const std::vector<std::string> lines = dialog->GetLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" Check finished"), std::string::npos);
    ClickOn(dialog->GetList());
    for (SDL_Keycode key : {SDLK_a, SDLK_c}) {
        PushKey(SDLK_LCTRL, true);
        PushTap(key);
        PushKey(SDLK_LCTRL, false);
        Turns(3);
    }
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\n";
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied ? copied : ""), expected);
    SDL_free(copied);
    ClickOn(dialog->ok);
    EXPECT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
}

// The demo's first character turned to the right, whose standing animation nobody drew: the
// integrity check from the menu names it among its lines.
TEST_F(MainWindowAuthoring, TheIntegrityCheckNamesACharacterThatStartsFacingADirectionNobodyDrew) {
    ASSERT_TRUE(Load(MakeDemo()));
    const TQelObjRef hero = GetEditorGame()->GetGameObject().GetLink(XmlId::GameFirstCharacter);
    std::vector<TQelObjRef> standing;
    hero.GetLink(XmlId::CharacterCurrentOutfit).GetLinks(XmlId::OutfitStandingAnimations, 1, standing);
    ASSERT_FALSE(standing.empty());
    hero.SetInt(XmlId::CharacterDirection, 0, 0);
    for (const TQelObjRef& animation : standing)
        if (animation.GetInt(XmlId::AnimationDirection) == 0) animation.SetSpriteList(XmlId::AnimationSprites, {}, 0);
    ChooseFromMenu("IntegrityCheck...");
    auto* dialog = dynamic_cast<DlgIntegrityCheck*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TurnsUntil([&] { return !dialog->IsRunning(); }));
    Turns(5);
    std::string warning = GetLanguageText("#CharacterStartsUnseen%s");
    warning.replace(warning.find("%s"), 2, hero.GetName().ToStdString());
    const std::vector<std::string>& lines = dialog->GetLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(warning) != std::string::npos;
    })) << warning;
    ClickOn(dialog->ok);
    EXPECT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
}

// Clear Missing Files on a project whose picture file went and whose script puts its sound
// paths together from a folder and a name: the object's page shows the cleared picture at
// once, the script keeps its code, Ctrl+Z brings the picture back and Ctrl+Y clears it again;
// a picture dropped on the page afterwards takes the old one's place.
TEST_F(MainWindowAuthoring, ClearMissingFilesKeepsScriptsAndIsUndoneByCtrlZ) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame& game = *GetEditorGame();
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    ClickRow(scenes->scenes, scenes->scenes->FindRow(Named(TableId::Scenes, u"Hall").GetId()));
    ClickRow(scenes->objects, 0);
    Turns(5);
    QelPathCtrl* picture = scenes->objectPage->GetSprite();
    const wxString path = picture->GetPath();
    ASSERT_FALSE(path.empty());
    const std::string shown = picture->GetPathBox()->GetText();
    const TQelObjRef sprite = scenes->objects->GetRowObject(0).GetLink(XmlId::ObjectSprite);
    ASSERT_FALSE(sprite.IsEmpty());
    const wxPoint place(7, 9);
    TSprite placed = sprite.GetSprite(XmlId::SpriteSprite);
    placed.SetPosition(place);
    sprite.SetSprite(XmlId::SpriteSprite, placed, 0);
    const std::string file = folder.Os("demo/" + ToOsPath(path));
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::filesystem::rename(file, file + ".away");
    std::filesystem::create_directories(folder.Os("demo/sounds"));
    const TQelObjRef script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    const wxString code = u"play('qelpath:sounds/' .. name .. '.ogg')";
    script.SetString(XmlId::ScriptScript, code, 0);
    const int32_t history = GetCommandQueue()->Count();

    ChooseFromMenu("IntegrityCheck...");
    auto* dialog = dynamic_cast<DlgIntegrityCheck*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TurnsUntil([&] { return !dialog->IsRunning() && dialog->ok->IsEnabled(); }));
    ClickOn(dialog->clearMissing);
    ASSERT_TRUE(TurnsUntil([&] { return !dialog->IsRunning() && dialog->ok->IsEnabled(); }));
    const std::vector<std::string> lines = dialog->GetLines();
    const auto reported = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(reported("file missing '" + ToOsPath(path) + "'"));
    EXPECT_TRUE(reported("file missing 'sounds/'")) << "a piece of a path in code is reported";
    ClickOn(dialog->ok);
    ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    Turns(5);
    EXPECT_EQ(script.GetString(XmlId::ScriptScript), code);
    EXPECT_EQ(picture->GetPathBox()->GetText(), "") << "the page shows the cleared picture";
    EXPECT_EQ(GetCommandQueue()->Count(), history + 1);

    PushControlKey(SDLK_z);
    Turns(5);
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPath(), path);
    EXPECT_EQ(picture->GetPathBox()->GetText(), shown);
    PushControlKey(SDLK_y);
    Turns(5);
    EXPECT_EQ(picture->GetPathBox()->GetText(), "");

    // The file back and dropped on the page: it keeps the place the cleared one had.
    std::filesystem::rename(file + ".away", file);
    int32_t x = 0, y = 0;
    CentreOf(picture->GetPathBox(), x, y);
    PushMouse(SDL_MOUSEMOTION, x, y);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = frame->GetWindowId();
    drop.drop.file = SDL_strdup(file.c_str());
    SDL_PushEvent(&drop);
    ASSERT_TRUE(TurnsUntil([&] { return !sprite.GetSprite(XmlId::SpriteSprite).GetPath().empty(); }));
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPosition(), place);
}

// The team file goes out through File's entry and its chooser, which says where it wrote it,
// and comes back through Import team file: the merge dialog shows its overview, Next runs it to
// a text both sides changed, whose words the grid shows under the field's label with every
// language on hover; the author keeps the master's words by the row and Keep selected, and
// Close ends it with the master saved, the undo history empty and the working folder where it
// was.
TEST_F(MainWindowAuthoring, ATeamFileGoesOutAndComesBackThroughTheMergeGrid) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame& game = *GetEditorGame();
    const std::string workingFolder = std::filesystem::current_path().string();
    const std::string team = folder.Os("team.qed");
    // The chooser runs a loop of its own and reads the typed name queued behind the click.
    const auto chooseWithFile = [&](const char* key, const std::string& path) {
        ClickOn(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton()));
        ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
        Turns(10);
        const std::string text = GetLanguageText(key);
        Label* entry = FindShownOf<Label>(frame->GetMenuOverlay(), [&](Label* l) { return l->GetText() == text; });
        ASSERT_NE(entry, nullptr);
        int32_t x = 0, y = 0;
        CentreOf(entry, x, y);
        PushClick(x, y);
        PushText(path);
        PushTap(SDLK_RETURN);
        Turns(5);
    };
    chooseWithFile("ExportTeamFile...", team);
    MessageDialog* written = nullptr;
    ASSERT_TRUE(TurnsUntil([&] {
        return (written = dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer())) != nullptr;
    }));
    EXPECT_TRUE(std::filesystem::exists(team));
    EXPECT_EQ(written->GetTitle(), GetLanguageText("#TitleExportTeamFile"));
    ClickButton(written, "OK");
    ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));

    // A text that both sides change: the member in the team file, the author by a command.
    std::vector<TQelObjRef> texts;
    game.GetObjects(TableId::Texts, texts, true);
    const auto spoken = std::find_if(texts.begin(), texts.end(), [](const TQelObjRef& t) {
        TTextList entries;
        t.GetTextList(XmlId::TextTextLanguages, entries);
        return !entries.empty() && entries.front().text.HasText();
    });
    ASSERT_NE(spoken, texts.end());
    const TQelObjRef text = *spoken;
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    const int32_t language = entries.front().language;
    const std::string languageName = TQelObjRef(game.GetObject(TObjectId(language, TableId::Languages))).GetName().ToStdString();
    {
        TQuelvarineGame member;
        ASSERT_EQ(LoadGame(member, FromOsPath(team), u"", 2, false, nullptr, nullptr), 1);
        const TQelObjRef theirs(member.GetObject(text.GetId()));
        TTextList changed = entries;
        changed.front().text = TUtf8String("Words of the team");
        theirs.SetTextList(XmlId::TextTextLanguages, changed, 0);
        theirs.SetLastModified(member.GetRevision());
        ASSERT_TRUE(member.Save(FromOsPath(team), nullptr));
    }
    const std::string command = "setValue(VTextTextLanguages,{text='Words of the master',sound='',language=" +
                                std::to_string(language) + "},'" + WxStringToUtf8(GetObjectIdText(text)) +
                                "',{flags=1,index=0})";
    ASSERT_TRUE(ExecuteCommandString(Utf8ToWxString(command), nullptr, 0, wxString()));
    ASSERT_GT(GetCommandQueue()->Count(), 0);

    chooseWithFile("ImportTeamFile...", team);
    DlgImportTeamFile* dialog = nullptr;
    ASSERT_TRUE(TurnsUntil([&] {
        dialog = dynamic_cast<DlgImportTeamFile*>(frame->GetRoot()->GetTopLayer());
        return dialog && dialog->next->IsEnabled();
    }));
    Turns(5);
    ClickOn(dialog->next);
    ASSERT_TRUE(TurnsUntil([&] { return dialog->keepCurrent->IsEnabled(); }));
    Turns(5);
    Grid* grid = dialog->grid;
    ASSERT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetCellText(0, 0), GetFieldLabelText(XmlId::TextTextLanguages).ToUtf8());
    EXPECT_EQ(grid->GetCellText(0, 1), "Words of the master");
    EXPECT_EQ(grid->GetCellText(0, 2), "Words of the team");
    EXPECT_EQ(grid->GetCellText(0, 3), "Words of the team") << "the team's stamp is as new";
    // The pointer resting on the imported words shows every language's text.
    const TRectF cell = grid->CellRect(0, 2);
    int32_t x = int32_t(cell.x + cell.width / 2), y = int32_t(cell.y + cell.height / 2);
    grid->LocalToGlobal(x, y);
    PushMouse(SDL_MOUSEMOTION, x, y);
    ASSERT_TRUE(TurnsUntil([&] { return grid->IsTooltipOpen(); }));
    EXPECT_NE(grid->GetTooltip().find(languageName + ": Words of the team"), std::string::npos) << grid->GetTooltip();
    PushClick(x, y);
    Turns(3);
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int32_t>{0});
    ClickOn(dialog->keepCurrent);
    Turns(3);
    EXPECT_EQ(grid->GetCellText(0, 3), "Words of the master");
    ClickOn(dialog->next);
    ASSERT_TRUE(TurnsUntil([&] { return dialog->IsFinished(); }));
    Turns(5);
    EXPECT_EQ(dialog->next->GetLabel(), GetLanguageText("Close"));
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
    ClickOn(dialog->next);
    EXPECT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    EXPECT_EQ(TTextRef(text).GetLanguageEntry(language).text.ToStdString(), "Words of the master");
    EXPECT_EQ(std::filesystem::current_path().string(), workingFolder);
    Paint();
    EXPECT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
}

// An object zip chosen through a scene list's context menu is unpacked off the window's thread:
// its progress dialog counts the megabytes and its Stop leaves project and folder as they were;
// a zip bomb is refused with a message; a whole import pastes the scene with its files.
TEST_F(MainWindowAuthoring, AnObjectZipImportShowsItsProgressStopsAndRefusesABomb) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    const std::string projectFolder = folder.Os("demo");
    const std::string made = folder.Os("zips");
    std::filesystem::create_directories(made);
    ASSERT_TRUE(WriteObjectZip(FromOsPath(made + "/hall.qzp"), {Named(TableId::Scenes, u"Hall")}));
    const std::string script = R"PY(
import os, random, sys, zipfile
made = sys.argv[1]
tmpl = zipfile.ZipFile(os.path.join(made, 'hall.qzp')).read('tmpl.xml')
random.seed(7)
# Ten thousand small files: long enough to unpack that Stop comes first.
with zipfile.ZipFile(os.path.join(made, 'large.qzp'), 'w') as z:
    z.writestr('tmpl.xml', tmpl)
    for n in range(10000):
        z.writestr('imported/f%05d.bin' % n, random.randbytes(512))
# Forty mebibytes of zeros in a few kilobytes.
with zipfile.ZipFile(os.path.join(made, 'bomb.qzp'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('tmpl.xml', tmpl)
    for n in range(40):
        z.writestr('imported/zeros%d.png' % n, bytes(1 << 20))
)PY";
    std::ofstream(made + "/make.py") << script;
    ASSERT_EQ(std::system((std::string(QEL_PYTHON) + " " + made + "/make.py " + made).c_str()), 0);
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    const uint64_t rowsBefore = scenes->scenes->GetCount(false);
    const int32_t undoBefore = GetCommandQueue()->GetCurrentIndex();
    // The list's context menu on its first row, its Import entry, and the zip typed into the
    // chooser that the entry opens.
    const auto import = [&](const std::string& zip) {
        int32_t x = 20, y = scenes->scenes->GetRowHeight() / 2;
        scenes->scenes->LocalToGlobal(x, y);
        PushClick(x, y);
        PushClick(x, y, SDL_BUTTON_RIGHT);
        const std::string label = GetLanguageText("#Import");
        const auto entry = [&] {
            Component* panel = frame->GetRoot()->GetTopLayer();
            return panel ? FindShownOf<Menu>(panel, [&](Menu* m) { return m->GetLabel() == label; }) : nullptr;
        };
        ASSERT_TRUE(TurnsUntil([&] { return entry() != nullptr; }));
        Turns(3);
        int32_t ex = 0, ey = 0;
        CentreOf(entry(), ex, ey);
        PushClick(ex, ey);
        PushText(zip);
        PushTap(SDLK_RETURN);
    };
    const auto projectUnchanged = [&](const char* after) {
        EXPECT_EQ(scenes->scenes->GetCount(false), rowsBefore) << after;
        EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), undoBefore) << after;
        EXPECT_FALSE(std::filesystem::exists(projectFolder + "/imported")) << after;
        for (const auto& entry : std::filesystem::directory_iterator(projectFolder))
            EXPECT_NE(entry.path().filename().string()[0], '.') << after << ": " << entry.path();
    };

    import(made + "/large.qzp");
    const auto progress = [&] { return dynamic_cast<ZipUnpackDialog*>(frame->GetRoot()->GetTopLayer()); };
    ASSERT_TRUE(TurnsUntil([&] { return progress() != nullptr; }));
    EXPECT_EQ(progress()->GetTitle(), GetLanguageText("ZipUnpacking"));
    // What the archive's files claim, in megabytes, beside what is unpacked.
    const std::string claimed = "/ 4.88MB";
    ASSERT_TRUE(TurnsUntil([&] {
        return progress() && FindShownOf<Label>(progress(), [&](Label* l) {
                   return l->GetText().find(claimed) != std::string::npos && l->GetText().rfind("0.00MB", 0) != 0;
               });
    })) << "the megabytes unpacked of those claimed";
    ClickButton(progress(), "StopDownload");
    ASSERT_TRUE(TurnsUntil([&] { return progress() == nullptr; })) << "the stopped unpacking closes its dialog";
    Turns(5);
    projectUnchanged("a stopped import");

    import(made + "/bomb.qzp");
    std::string expected = GetLanguageText("ObjectZipTooLarge%s");
    expected.replace(expected.find("%s"), 2, "1024");
    EXPECT_EQ(CloseMessage(), expected);
    projectUnchanged("a refused bomb");

    // The hall's own files stand in the project folder already: they are replaced on Yes.
    import(made + "/hall.qzp");
    ASSERT_TRUE(TurnsUntil([&] { return dynamic_cast<OptionDialog*>(frame->GetRoot()->GetTopLayer()); }));
    Turns(3);
    ClickButton(frame->GetRoot()->GetTopLayer(), "#ButtonYes");
    ASSERT_TRUE(TurnsUntil([&] { return scenes->scenes->GetCount(false) == rowsBefore + 1; }))
        << "the pasted scene's row";
    Turns(5);
    EXPECT_GE(scenes->scenes->FindRow(Named(TableId::Scenes, u"Hall1").GetId()), 0);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), undoBefore + 1) << "one undo step";
}

} // namespace main_window_authoring
