// The paths control: where its dialogs start, the whole list written in one setValue, rows
// added, deleted and dropped.
#include <filesystem>

#include "ControlTestGame.h"
#include "editor/controls/QelPathsCtrl.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/ListBox.h"

namespace {

// Fixture that makes a fresh temporary folder the working folder and marks the project as saved,
// so that relative paths count from there. TearDown undoes both before the folder is destroyed.
class PathsControl : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(project.Os());
        SetProjectSaved(true);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        SetProjectSaved(false);
        ControlTest::TearDown();
    }
    // The working folder in the engine's form, to which the tests add parts with backslashes.
    static std::string Cwd() { return WxStringToUtf8(FromOsPath(std::filesystem::current_path().string())); }

    TempFolder project;
    std::filesystem::path previous;
    // The field that holds the list. QelPathsCtrl::kFolders is something else, a file type, so the
    // tests write that one with its class name.
    static constexpr int32_t kFolders = XmlId::GameAdditionalFolders;
};

TEST_F(PathsControl, DialogsStartBesideTheLastPath) {
    QelPathsCtrl* control = Place(new QelPathsCtrl);
    FileDialogSpec file;
    FolderDialogSpec folder;
    ASSERT_TRUE(control->MakeAddSpecs(file, folder));
    EXPECT_EQ(file.defaultFolder, Cwd());
    EXPECT_EQ(file.defaultFileName, "");
    // The last entry decides the start: the dialog opens in "music" with "b.ogg" preset, not in
    // "sounds". The folder then ends in a backslash, unlike the bare working folder used for an
    // empty list.
    control->SetPaths({"sounds\\a.wav", "music\\b.ogg"});
    control->SetFileType(1);
    ASSERT_TRUE(control->MakeAddSpecs(file, folder));
    EXPECT_EQ(file.defaultFolder, Cwd() + "\\music\\");
    EXPECT_EQ(file.defaultFileName, "b.ogg");
    EXPECT_EQ(file.filter, "SoundFileWildcard");
    control->SetFileType(QelPathsCtrl::kFolders);
    // False tells the caller to use the folder dialog; its spec is filled in all the same.
    EXPECT_FALSE(control->MakeAddSpecs(file, folder)) << "folder mode picks a folder";
    EXPECT_EQ(folder.defaultFolder, Cwd() + "\\music\\");
    control->SetFileType(4);
    EXPECT_FALSE(control->MakeAddSpecs(file, folder)) << "an unknown kind keeps the filter";
}

TEST_F(PathsControl, EveryChangeWritesTheWholeList) {
    QelPathsCtrl* control = Place(new QelPathsCtrl);
    const TQelObjRef gameObject = game.GetGameObject();
    control->SetObject(gameObject, kFolders);
    std::vector<int32_t> told;
    control->pathListeners.push_back([&](int32_t value) { told.push_back(value); });
    const std::string head = "setValue(VGameAdditionalFolders,{";
    const std::string tail = "}," + Ref(gameObject) + ")";

    // Neither name exists on disk. The absolute path is shortened to "b", and the second "b" is
    // kept, as duplicates are allowed. The refused path reaches neither the list nor the
    // listeners, hence three calls.
    EXPECT_TRUE(control->AcceptChosenFile(u"it's"));
    EXPECT_TRUE(control->AcceptChosenFile(Utf8ToWxString(project.Os("b"))));
    EXPECT_TRUE(control->AcceptChosenFile(u"b"));
    EXPECT_FALSE(control->AcceptChosenFile(u"/usr/share"));
    EXPECT_EQ(History().back(), head + "'it\\'s','b','b'" + tail);
    EXPECT_EQ(told.size(), 3u);

    // Row 1 is the first of the two equal entries; only that row goes. Deleting also clears the
    // selection, so the next DeletePath has nothing to work on.
    control->GetListBox()->SetSelection(1);
    control->DeletePath();
    EXPECT_EQ(History().back(), head + "'it\\'s','b'" + tail);
    EXPECT_EQ(control->GetListBox()->GetSelection(), -1);
    const int32_t count = Queue().Count();
    control->DeletePath();
    EXPECT_EQ(Queue().Count(), count) << "nothing selected, nothing deleted";

    FlushLinkNotifications();
    // Empties the control only. ReadValue then has to bring the list back from the game object,
    // with the quote unescaped.
    control->SetPaths({});
    control->ReadValue();
    EXPECT_EQ(control->GetPaths(), (std::vector<std::string>{"it's", "b"}));

    const wxString dropped = Utf8ToWxString(project.Os("c d"));
    Event drop(kEventDrop);
    drop.text = dropped.c_str();
    control->HandleEvent(&drop);
    // A drop adds to the end of the list like a chosen file, and a space in the name needs no
    // escaping.
    EXPECT_EQ(History().back(), head + "'it\\'s','b','c d'" + tail);
}

// The delete button is a push button: each click removes the selected row, not only the first.
TEST_F(PathsControl, TheDeleteButtonWorksOnEveryClick) {
    QelPathsCtrl* control = Place(new QelPathsCtrl);
    control->SetPaths({"a", "b", "c"});
    Toolbar* toolbar = nullptr;
    // The toolbar is found among the control's children by its type; the first match is kept.
    for (Component* child : control->GetChildren())
        if (!toolbar) toolbar = dynamic_cast<Toolbar*>(child);
    ASSERT_NE(toolbar, nullptr);
    for (const char* left : {"b,c", "c"}) {
        // Selected anew in each round, because a deletion leaves no row selected. The list goes
        // from a,b,c to b,c and then to c.
        control->GetListBox()->SetSelection(0);
        toolbar->OnButtonClicked(toolbar->GetButtonBitmap(1));
        std::string shown;
        for (const std::string& path : control->GetPaths())
            shown += (shown.empty() ? "" : ",") + path;
        EXPECT_EQ(shown, left);
    }
}

} // namespace
