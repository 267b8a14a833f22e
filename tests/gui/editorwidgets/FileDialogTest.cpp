// The file and folder choosers over a temporary folder tree: the filter, the listing, and the
// modal dialogs driven by key and mouse events pushed before they open.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/core/Container.h"
#include "gui/editorwidgets/FileChooser.h"
#include "gui/editorwidgets/FileChooserDialog.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/FileTypeFilter.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace fs = std::filesystem;

namespace {

// Checks the choosers from the inside out: first the filter parser and the error text, which need
// no window, then FileChooserDialog driven by direct calls, and last ShowFileDialog and
// ShowFolderDialog driven by queued input. The fixture builds a fresh folder tree and sets the
// chooser's labels for each test, on top of the root window of EditorWidgetTest. A dialog function
// returns only when its dialog has ended, so the keys and clicks that end it must be in the queue
// before the call. Expected paths go through Engine, because the dialog functions report paths in
// that form.
TEST(FileTypeFilter, PairsTheEntriesAddsAllFilesAndTakesTheFirstExtension) {
    struct Case {
        const char* text;
        std::vector<std::string> patterns;
        const char* extension;
    };
    // The text is read as pairs of description and pattern, and a last part without a partner is
    // dropped. "*.*" is added unless a pair already brings it, so "*.exe|*.exe" gives two types
    // but "All|*.*" only one. The extension comes from the first pattern of the first type:
    // "*.png;*.jpg" gives "png", while "*.*" gives none.
    const Case cases[] = {
        {"Images|*.png;*.jpg|All|*.*", {"*.png;*.jpg", "*.*"}, "png"},
        {"*.exe|*.exe", {"*.exe", "*.*"}, "exe"},
        {"Text|*.txt|unpaired", {"*.txt", "*.*"}, "txt"},
        {"All|*.*", {"*.*"}, ""},
        {"", {"*.*"}, ""},
        {"lonely", {"*.*"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FileTypeFilter filter = FileTypeFilter::Parse(c.text);
        std::vector<std::string> patterns;
        for (const FileType& type : filter.types)
            patterns.push_back(type.pattern);
        EXPECT_EQ(patterns, c.patterns);
        EXPECT_EQ(filter.defaultExtension, c.extension);
    }
    // The added entry uses its pattern as its description too.
    EXPECT_EQ(FileTypeFilter::Parse("*.exe|*.exe").types.back().description, "*.*");
    // One fitting pattern of the list is enough, and case does not count.
    EXPECT_TRUE(FileTypeFilter::Matches("*.png;*.jpg", "Photo.JPG"));
    // The dot belongs to the pattern, so a file merely called "png" does not fit.
    EXPECT_FALSE(FileTypeFilter::Matches("*.png", "png"));
    EXPECT_TRUE(FileTypeFilter::Matches("", "anything"));
}

TEST(FileChooserError, LongTextsAreCutAtACharacterBoundaryInsideTheBuffer) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xC3\xA9"; // é
    SetFileChooserError(text);
    const std::string kept = GetFileChooserError();
    // The text is 400 bytes long and at most 255 are kept. 127 two-byte letters make 254, and a
    // further byte would be half a letter.
    EXPECT_EQ(kept.size(), 254u);
    EXPECT_EQ(kept, text.substr(0, 254));
    // One single-byte letter in front shifts the boundaries: 1 + 127 * 2 = 255, so the limit is
    // now used in full.
    SetFileChooserError("x" + text);
    EXPECT_EQ(std::string(GetFileChooserError()).size(), 255u);
}

class FileDialogTest : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = fs::path(::testing::TempDir()) / ("chooser-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Data");
        fs::create_directories(folder / "images");
        // Each name serves a case: "data" differs from the folder "Data" only in case,
        // ".hidden.png" fits the picture filter but must not be listed, and "secret.png" loses all
        // its permissions below. This needs a file system that tells case apart.
        for (const char* name :
             {"data", "caf\xC3\xA9.png", "notes.txt", "secret.png", "tool.exe", ".hidden.png"})
            std::ofstream(folder / name) << "x";
        ::chmod((folder / "secret.png").c_str(), 0);
        // The order is the three titles for open, save and folder, then the Up, OK and Cancel
        // buttons, then the message, whose %s takes the typed name.
        SetFileChooserLabels({"Open", "Save As", "Select Folder", "Up", "OK", "Cancel", "There is no file %s"});
    }
    void TearDown() override {
        // The labels are set through a free function and would outlast the fixture, so they are
        // emptied again.
        SetFileChooserLabels({});
        fs::remove_all(folder);
        EditorWidgetTest::TearDown();
    }
    // Turns a path of the operating system into the UTF-8 engine form that the dialog specs take
    // and return.
    static std::string Engine(const fs::path& path) { return FromOsPath(path.string()).ToUtf8(); }
    // Where the chooser's list lies in the window: a chooser opened the same way, measured.
    TRectF ListRect(FileChooserDialog::Mode mode) {
        auto* probe = new FileChooserDialog(mode, "", FileTypeFilter{}, folder, "");
        probe->ShowModal(root.get(), nullptr);
        ListBox* list = probe->GetList();
        int32_t x = 0, y = 0;
        list->LocalToGlobal(x, y);
        // The height is that of one row, not of the list, so that callers can work out where a row
        // lies.
        const TRectF where{float(x), float(y), list->GetRect().width, float(list->GetRowHeight())};
        probe->Close(0);
        return where;
    }

    fs::path folder;
};

TEST_F(FileDialogTest, TheListShowsFoldersFirstThenMatchingFilesAndNamesMatchIgnoringCase) {
    auto* chooser = new FileChooserDialog(FileChooserDialog::kOpen, "",
                                          FileTypeFilter::Parse("Images|*.png|All|*.*"), folder, "");
    chooser->ShowModal(root.get(), nullptr);
    // The first type, "*.png", is in force. It leaves out notes.txt, tool.exe and the file "data",
    // but folders are listed whatever the filter.
    EXPECT_EQ(chooser->GetShownNames(),
              (std::vector<std::string>{"Data", "images", "caf\xC3\xA9.png", "secret.png"}));
    std::vector<fs::path> chosen;
    chooser->onChosen = [&](const fs::path& path) { chosen.push_back(path); };
    // The exact spelling picks the folder although a file "data" lies beside it; entering it does
    // not call onChosen.
    chooser->GetNameBox()->SetText("Data");
    chooser->Accept();
    EXPECT_EQ(chooser->GetFolder(), folder / "Data") << "a folder's name enters it";
    // Accept has moved the chooser into Data, so it must go back before the next names are looked
    // up.
    chooser->OpenFolder(folder);
    // The name is found although the filter hides it, and the chosen path has the spelling on the
    // disk.
    chooser->GetNameBox()->SetText("NOTES.TXT");
    chooser->Accept();
    // An exact match goes before one that ignores case, so this is the file and not the folder
    // "Data".
    chooser->GetNameBox()->SetText("data");
    chooser->Accept();
    EXPECT_EQ(chosen, (std::vector<fs::path>{folder / "notes.txt", folder / "data"}));
}

// The open folder's path is read whole beside the Up button, in a subfolder (a longer path)
// as in the first folder, and the button does not cover it.
TEST_F(FileDialogTest, ThePathOfEachOpenedFolderIsShownWholeBesideUp) {
    auto* chooser = new FileChooserDialog(FileChooserDialog::kOpen, "", FileTypeFilter{}, folder, "");
    chooser->ShowModal(root.get(), nullptr);
    Label* path = chooser->GetPathLabel();
    const Button* up = nullptr;
    // The button is found by the label given in SetUp, among the siblings of the path label.
    for (Component* child : path->GetParent()->GetChildren())
        if (auto* button = dynamic_cast<Button*>(child); button && button->GetLabel() == "Up") up = button;
    ASSERT_NE(up, nullptr);
    // The last folder is two levels deeper and does not exist yet; create_directories leaves the
    // existing ones alone.
    for (const fs::path& opened : {folder, folder / "images", folder / "images" / "deeper" / "and deeper"}) {
        fs::create_directories(opened);
        chooser->OpenFolder(opened);
        // The block fonts record the lines they draw. Clearing the record first means that a match
        // below comes from this frame and not from an earlier folder.
        InstallBlockFonts().clear();
        DrawFrame();
        EXPECT_EQ(path->GetText(), opened.string());
        const auto& drawn = InstallBlockFonts();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& line) {
            return line.ends_with(" " + opened.string());
        })) << opened;
        // The two do not overlap if either one ends at or before the x where the other begins, so
        // the button may stand on either side.
        const bool apart = up->GetRect().x + up->GetRect().width <= path->GetRect().x ||
                           path->GetRect().x + path->GetRect().width <= up->GetRect().x;
        EXPECT_TRUE(apart) << opened;
    }
    chooser->Close(0);
}

TEST_F(FileDialogTest, OpenChoosesThePresetNameOnReturn) {
    FileDialogSpec spec;
    spec.filter = "Images|*.png;*.jpg|All|*.*";
    spec.defaultFolder = Engine(folder);
    spec.defaultFileName = "caf\xC3\xA9.png";
    spec.title = "Pick a picture";
    // Return alone accepts the name offered in the box.
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFileDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "caf\xC3\xA9.png"));

    // A file nobody may read is offered and chosen like any other.
    spec.defaultFileName = "";
    // The text reaches the name box without a click, so the box must have the focus when the
    // dialog opens.
    PushText("secret.png");
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFileDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "secret.png"));
}

TEST_F(FileDialogTest, SaveStartsBesideAnExistingFileAndAddsTheDefaultExtension) {
    FileDialogSpec spec;
    spec.save = true;
    spec.filter = "Text|*.txt";
    // The name carries a whole path and no default folder is set, so the chooser has to take the
    // folder from the name. A single Return is enough even though the file exists.
    spec.defaultFileName = Engine(folder / "notes.txt");
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFileDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "notes.txt"));

    spec.defaultFileName = "";
    spec.defaultFolder = Engine(folder);
    // The bare name gets "txt", the extension of the filter's first pattern.
    PushText("report");
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFileDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "report.txt"));
}

// A name typed without an extension takes the type chosen in the box; a typed extension stays,
// so that the name says what is written; choosing a type shows its extension in the name.
TEST_F(FileDialogTest, ASavedNameWithoutAnExtensionTakesTheChosenType) {
    // Types 0 and 1 are the two given pairs, and 2 is the all-files entry that Parse adds. That
    // entry has no extension of its own, so "Demo" falls back to the filter's default, "qed".
    const struct {
        int32_t type;
        const char* typed;
        const char* saved;
    } cases[] = {
        {0, "Demo", "Demo.qed"},      {1, "Demo", "Demo.qeb"},      {2, "Demo", "Demo.qed"},
        {1, "Demo.qed", "Demo.qed"}, {0, "Demo.qeb", "Demo.qeb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " as type " + std::to_string(c.type));
        auto* chooser = new FileChooserDialog(FileChooserDialog::kSave, "",
                                              FileTypeFilter::Parse("QED files (*.qed)|*.qed|QEB files (*.qeb)|*.qeb"),
                                              folder, "");
        chooser->ShowModal(root.get(), nullptr);
        fs::path chosen;
        chooser->onChosen = [&](const fs::path& path) { chosen = path; };
        // The type is set before the name is typed, so an added extension can only come from
        // Accept.
        chooser->GetTypeBox()->SetSelection(c.type);
        chooser->GetNameBox()->SetText(c.typed);
        chooser->Accept();
        EXPECT_EQ(chosen, folder / c.saved);
    }
    // Choosing a type renames an offered extension in the name box; another one stays.
    auto* chooser = new FileChooserDialog(FileChooserDialog::kSave, "",
                                          FileTypeFilter::Parse("QED files (*.qed)|*.qed|QEB files (*.qeb)|*.qeb"),
                                          folder, "Demo.qed");
    chooser->ShowModal(root.get(), nullptr);
    // The offered "qed" belongs to one of the filter's types, so it is replaced by that of the new
    // type.
    chooser->GetTypeBox()->Select(1);
    EXPECT_EQ(chooser->GetNameBox()->GetText(), "Demo.qeb");
    chooser->GetTypeBox()->Select(2);
    EXPECT_EQ(chooser->GetNameBox()->GetText(), "Demo.qeb") << "all files name no extension";
    // "txt" belongs to none of the filter's types, so it counts as the user's own and stays.
    chooser->GetNameBox()->SetText("notes.txt");
    chooser->GetTypeBox()->Select(0);
    EXPECT_EQ(chooser->GetNameBox()->GetText(), "notes.txt");
    chooser->Close(0);
}

// The labels of the buttons under a component, in layout order.
std::vector<std::string> ButtonLabelsIn(Component* at) {
    std::vector<std::string> texts;
    // The component itself comes first, then its children depth first. A component that is neither
    // a button nor a container adds nothing.
    if (auto* button = dynamic_cast<Button*>(at)) texts.push_back(button->GetLabel());
    if (auto* container = dynamic_cast<Container*>(at))
        for (Component* child : container->GetChildren())
            for (const std::string& text : ButtonLabelsIn(child))
                texts.push_back(text);
    return texts;
}

// Every word of the chooser is one the program gave it: its titles, buttons and message.
TEST_F(FileDialogTest, TheChoosersOwnWordsAreTheLabelsItWasGiven) {
    // All seven labels differ from those of SetUp, so a word fixed in the chooser would show up in
    // the comparisons.
    SetFileChooserLabels({"Auf", "Sichern", "Ordner", "Hoch", "Gut", "Nein", "Fehlt: %s!"});
    const struct {
        FileChooserDialog::Mode mode;
        const char* title;
    } modes[] = {{FileChooserDialog::kOpen, "Auf"}, {FileChooserDialog::kSave, "Sichern"},
                 {FileChooserDialog::kFolder, "Ordner"}};
    for (const auto& m : modes) {
        // The empty title makes the chooser fall back to the label for its mode.
        auto* chooser = new FileChooserDialog(m.mode, "", FileTypeFilter{}, folder, "");
        chooser->ShowModal(root.get(), nullptr);
        EXPECT_EQ(chooser->GetTitle(), m.title);
        EXPECT_EQ(ButtonLabelsIn(chooser), (std::vector<std::string>{"Hoch", "Gut", "Nein"})) << m.title;
        // Only opening demands that the file exist. The typed name takes the place of %s, and the
        // chooser stays open, so it is closed below as in the other modes.
        if (m.mode == FileChooserDialog::kOpen) {
            chooser->GetNameBox()->SetText("missing.txt");
            chooser->Accept();
            EXPECT_EQ(chooser->GetStatusLabel()->GetText(), "Fehlt: missing.txt!");
        }
        chooser->Close(0);
    }
}

TEST_F(FileDialogTest, WithoutAGivenFolderTheChooserStartsInTheWorkingFolder) {
    // The working folder belongs to the whole process, so it is kept here and put back at the end.
    const fs::path before = fs::current_path();
    fs::current_path(folder / "images");
    // No folder and a folder that does not exist lead to the same start.
    for (const char* missing : {"", "no-such-folder"}) {
        FileDialogSpec spec;
        spec.save = true;
        spec.filter = "Text|*.txt";
        spec.defaultFolder = missing;
        PushText("report");
        PushTap(SDLK_RETURN);
        ASSERT_TRUE(ShowFileDialog(spec));
        EXPECT_EQ(spec.path, Engine(folder / "images" / "report.txt")) << missing;
    }
    fs::current_path(before);
}

// The message log's file while a test runs.
std::string LoggedDuring(const std::function<void()>& run) {
    FILE* file = std::tmpfile();
    SetLogFile(file);
    run();
    // The log lets go of the file before it is read and closed.
    SetLogFile(nullptr);
    // The file began empty and was only written to, so its position is its length. This must be
    // asked before rewinding; an empty log gives 0 and an empty string.
    std::string text(size_t(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

TEST_F(FileDialogTest, CancelIsSilentAndAFailureIsLogged) {
    FileDialogSpec spec;
    // A marker that shows whether a call without a result leaves the path alone.
    spec.path = "unchanged";
    spec.defaultFolder = Engine(folder / "missing");
    PushTap(SDLK_ESCAPE);
    // The default folder does not exist, yet cancelling logs nothing: the chooser starts elsewhere
    // and does not count this as a failure.
    EXPECT_EQ(LoggedDuring([&] { EXPECT_FALSE(ShowFileDialog(spec)); }), "");
    EXPECT_EQ(spec.path, "unchanged");

    // Without a window there is nothing to show the dialog in.
    SetCurrentRoot(nullptr);
    const std::string logged = LoggedDuring([&] { EXPECT_FALSE(ShowFileDialog(spec)); });
    // The root is put back before the checks, so that whatever follows finds a current window
    // again.
    SetCurrentRoot(root.get());
    EXPECT_EQ(spec.path, "unchanged");
    EXPECT_NE(logged.find("Error: FileChooser: there is no window to show the dialog in"), std::string::npos)
        << logged;
}

TEST_F(FileDialogTest, AFolderIsChosenByClickingItOrEnteringIt) {
    // Clicks are queued as window positions before the dialog exists, so the list is measured
    // beforehand on a chooser of the same mode.
    const TRectF list = ListRect(FileChooserDialog::kFolder);
    // The middle of a row: row 0 lies half a row height below the top of the list, row 1 one and a
    // half.
    const auto rowY = [&](int row) { return int32_t(list.y + list.height * float(row) + list.height / 2); };
    FolderDialogSpec spec;
    spec.defaultFolder = Engine(folder);
    // One click selects Data, the first row, and Return chooses the selected folder.
    PushClick(int32_t(list.x) + 30, rowY(0));
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFolderDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "Data"));

    // A double click on the second row enters images; Return then chooses the open folder itself,
    // so both ways give the folder's own path.
    PushDoubleClick(int32_t(list.x) + 30, rowY(1));
    PushTap(SDLK_RETURN);
    ASSERT_TRUE(ShowFolderDialog(spec));
    EXPECT_EQ(spec.path, Engine(folder / "images"));
}

} // namespace
