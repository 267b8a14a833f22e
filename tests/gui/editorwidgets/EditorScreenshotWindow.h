// The editor widgets' screenshot window: skin 0 on the OpenGL device, a menu bar with a File
// menu, a toolbar, a combo box, a tree with Adwaita icons, a grid and three docked panels
// with tabs, compared with golden pictures within a tolerance. QEL_UPDATE_GOLDEN=1 writes the
// pictures instead (look at them before checking in).
#pragma once

#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuBar.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/PictureList.h"
#include "gui/widgets/ScrollPane.h"
#include "tests/graphics/gl/GoldenPicture.h"

// Builds one fixed 800 by 600 window of editor widgets under the base fixture's root, lets a test
// act on it, and compares the drawn result with a stored picture. SetUp runs the base setup, then
// the font hook, then the icon list, then the widgets, because each step uses what the one before
// prepared. A test pushes input at the file menu or the combo box, calls Pump to deliver it, and
// ends with Compare. The tree keeps a pointer to the icon list, so TearDown drops the widgets
// before the pictures.
inline const std::string kIcons = "/usr/share/icons/Adwaita/16x16/";
inline const std::string kGoldenFolder = std::string(QEL_TEST_DATA) + "/gui/";

class EditorScreenshot : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        // Called after the base setup has installed the block fonts, so an override can put others
        // in their place.
        PrepareFonts();
        // The order counts: the tree items below name their pictures by position, 0 for the
        // folder, 1 for the image and 2 for the text file.
        AppendPicture(icons, kIcons + "places/folder.png");
        AppendPicture(icons, kIcons + "mimetypes/image-x-generic.png");
        AppendPicture(icons, kIcons + "mimetypes/text-x-generic.png");

        bar = Place(new MenuBar, {0, 0, 800, 26});
        file = new Menu("&File", "", 0);
        bar->AddMenu(file);
        for (const char* label : {"New", "Open", "Save"})
            file->AddItem(label, "");
        file->SetItemState(2, false);
        bar->AddMenu(new Menu("Edit", "", 0));
        // Place laid the bar out while it was still empty, so it needs a second layout now that
        // the menus exist; the same holds for the toolbar and the docks.
        bar->Layout();

        auto* tools = Place(new Toolbar(0, "toolbar"), {0, 26, 800, 35});
        for (const char* icon : {"places/folder.png", "mimetypes/image-x-generic.png"})
            tools->AddButton(Toolbar::kRadio, kIcons + icon, "", "", 0, false);
        tools->AddSeparator();
        tools->AddButton(Toolbar::kToggle, kIcons + "mimetypes/text-x-generic.png", "", "", 0, false);
        tools->AddButton(Toolbar::kPush, "", "", "Build", 0, true);
        tools->Layout();

        // The three strips fill the root exactly: 26 for the bar, 35 for the toolbar, and 61 + 539
        // = 600.
        docks = Place(new DockManager, {0, 61, 800, 539});
        auto* tree = new TreeView;
        tree->SetImageList(&icons);
        TreeItem* top = tree->ResetRoot();
        TreeItem* scenes = tree->AddItem(top, "Scenes", 0);
        // AddItem returns the new item, so Door goes under Hall, two levels below Scenes.
        tree->AddItem(tree->AddItem(scenes, "Hall", 1), "Door", 2);
        tree->AddItem(scenes, "Garden", 1);
        TreeItem* items = tree->AddItem(top, "Items", 0);
        tree->SetItemHasChildren(items, true);
        tree->ExpandAll();
        // The last child of Scenes is Garden, as Hall was added before it.
        tree->SelectItem(scenes->children.back());
        // The first argument is the key by which the layout text below refers to a window, so the
        // two must agree.
        docks->RegisterWindow("tree", "Objects", new ScrollPane(tree));
        docks->RegisterWindow("props", "Properties", new Label("Properties"));
        auto* grid = new Grid;
        grid->SetSize(2, 2);
        grid->SetColumnWidth(0, 140);
        grid->SetColumnWidth(1, 140);
        grid->SetColumnHeader(0, "Name");
        grid->SetColumnHeader(1, "Export");
        // Cells are addressed by row, then column: (0, 1) is the check in Hero's row under Export.
        grid->SetCellText(0, 0, "Hero");
        grid->SetCellCheck(0, 1, true);
        grid->SetCellEditableText(1, 0, "Guard");
        grid->SetCellCheck(1, 1, false);
        docks->RegisterWindow("grid", "Grid", grid);
        docks->RegisterWindow("log", "Log", new Label("Log lines"));
        auto* centre = new Container("centre");
        combo = new ComboBox;
        // The last literal is split because a hex escape takes in every hex digit that follows,
        // and the "a" of "ais" is one.
        for (const char* text : {"English", "Deutsch",
                                 "Fran\xC3\xA7"
                                 "ais"})
            combo->Append(text);
        combo->SetParent(centre);
        centre->GetChildren().push_back(combo);
        docks->SetCenter(centre);
        docks->LoadLayout(
            R"({"hierarchy":[{"subContainer":[{"staticSizing":true,"prefSize":220,"tabs":["tree","sp","props"]},)"
            R"({"hierarchy":true,"staticSizing":true,"prefSize":290,"alignment":1,"vertical":true,"subContainer":[)"
            R"({"prefSize":2,"name":"grid"},{"prefSize":1,"name":"log"}]}]}]})");
        docks->Layout();
        // Relative to the centre container, so a test converts with LocalToGlobal before it
        // clicks.
        combo->SetRect({40, 40, 180, 25});
    }
    void TearDown() override {
        root.reset();
        ClearPictures(icons);
        EditorWidgetTest::TearDown();
    }
    // Before any widget is made: the fonts the widgets take.
    virtual void PrepareFonts() {}
    void Compare(const std::string& name) {
        // DrawFrame creates the target on its first call, so drawing first also guarantees that
        // there is one to read.
        for (int i = 0; i < 3; ++i)
            DrawFrame();
        // The tolerance is 800 * 600 / 200 = 2400, half a percent of the pixel count.
        ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                               kGoldenFolder + name, kRootWidth * kRootHeight / 200);
    }

    PictureList icons;
    // These four point into the widget tree under root and are not deleted here; they are invalid
    // once TearDown has reset root.
    MenuBar* bar = nullptr;
    Menu* file = nullptr;
    DockManager* docks = nullptr;
    ComboBox* combo = nullptr;
};
