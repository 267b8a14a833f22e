// The object list: its source (with and without owner), row labels, the selection it keeps
// by object across refills and publishes, and the notifications that refill it.
#include "ControlTestGame.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// Checks the list by its labels, selection and contexts, mostly without a size or a draw. Edits go
// through Run as commands, and the list hears of them only when FlushLinkNotifications delivers
// the changes, so the checks come after the flush.
class ObjectList : public ControlTest {
protected:
    QelObjListCtrl* List() { return Place(new QelObjListCtrl); }
    // Goes through every row, including those that a search or a collapsed folder hides.
    static std::vector<std::string> Texts(QelObjListCtrl& list) {
        std::vector<std::string> texts;
        for (uint64_t row = 0; row < list.GetCount(false); ++row)
            texts.push_back(list.GetText(row));
        return texts;
    }
    using Rows = std::vector<std::string>;

    TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
};

TEST_F(ObjectList, SceneObjectsAreListedFromTheirSceneOrOnceAnOwnerArrives) {
    QelObjListCtrl* list = List();
    EXPECT_TRUE(list->SetFilter(&sceneObjects, 1, hall));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    // The owner field is the link of the path through which the objects hang on their scene.
    EXPECT_EQ(list->GetOwnerFieldId(), XmlId::SceneObjects);

    // An empty owner is no error: the filter is kept and the list stays empty until SetOwner
    // brings a scene. Setting the same owner again returns false, as nothing changes.
    EXPECT_TRUE(list->SetFilter(&sceneObjects, 1, TQelObjRef()));
    EXPECT_TRUE(Texts(*list).empty());
    EXPECT_TRUE(list->SetOwner(hall));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    EXPECT_FALSE(list->SetOwner(hall));

    const TQelObjFilter objects(&game, "\\eObjects");
    // A refused filter also clears the rows that the previous source had left. The same filter is
    // accepted without an owner and then lists the objects of the game.
    EXPECT_FALSE(list->SetFilter(&objects, 1, hall));
    EXPECT_TRUE(Texts(*list).empty());
    EXPECT_TRUE(list->SetFilterWithoutOwner(&objects, 2));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    EXPECT_FALSE(list->SetFilter(nullptr, 1, hall));
}

TEST_F(ObjectList, ParentLevelsPrefixTheParentsNames) {
    QelObjListCtrl* list = List();
    list->SetParentLevels(1);
    list->SetFilter(&sceneObjects, 1, hall);
    EXPECT_EQ(Texts(*list), (Rows{"Hall: Door", "Hall: Key"}));
    // The parent's name is built into the label when the list is filled. Hall has no row of its
    // own here, so its rename causes no refill.
    ASSERT_TRUE(Run("setName(" + Ref(hall) + ",'Kitchen')"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list)[0], "Hall: Door") << "a rename of an object that is not listed";
    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Chair')"));
    FlushLinkNotifications();
    // Door's rename does refill the list, and the label then picks up both new names at once.
    EXPECT_EQ(Texts(*list)[0], "Kitchen: Chair");
}

// The label function names only what has no name yet: a name the author gave survives a look.
TEST_F(ObjectList, ALabelNamesOnlyAnObjectWithoutAName) {
    QelObjListCtrl* list = List();
    // Returns the same text for every object, so a named object wrongly passed through it would
    // show at once.
    list->SetLabelFunction([](const TQelObjRef&) { return wxString(u"Derived"); });
    key.SetName(TUtf8String(""));
    list->SetFilter(&sceneObjects, 1, hall);
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Derived"}));
    EXPECT_STREQ(door.GetName().CStr(), "Door");
    // The derived text is stored in the object as its name and not only shown, so filling the list
    // changes the game's data.
    EXPECT_STREQ(key.GetName().CStr(), "Derived");
}

TEST_F(ObjectList, RowsAreFoundByTableAndId) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    EXPECT_EQ(list->FindRow(key.GetId()), 1);
    // The right number with another table finds nothing: both parts of the id have to agree.
    EXPECT_EQ(list->FindRow(TObjectId(key.GetId().id, TableId::Scenes)), -1);
    // An object without a row can't be selected, and the caller is told so.
    EXPECT_FALSE(list->SelectObject(hall));
}

TEST_F(ObjectList, TheLastSingleSelectionStaysCurrentAndIsPublished) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    std::vector<int32_t> selectedRows;
    list->rowSelectedCallbacks.push_back([&](int32_t row) { selectedRows.push_back(row); });
    list->ToggleSelection(1, true);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    EXPECT_EQ(list->GetSelectionContext()->GetSelection(), key);
    // With a second row selected, the current row and the published object stay those of the last
    // single selection, and the row callback isn't called again: its log still holds just one 1.
    list->ToggleSelection(0, true);
    EXPECT_EQ(list->GetSelectedObjects().size(), 2u);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    EXPECT_EQ(list->GetSelectionContext()->GetSelection(), key);
    EXPECT_EQ(selectedRows, (std::vector<int32_t>{1}));
    list->ClearSelection();
    // The change is reported by hand after the clearing. An empty selection, unlike a multiple
    // one, does reset the current row to -1 and empties the context.
    list->OnSelectionChanged({});
    EXPECT_EQ(list->GetCurrentRow(), -1);
    EXPECT_FALSE(list->GetSelectionContext()->GetSelection().IsSet());
}

TEST_F(ObjectList, TheSelectionFollowsItsObjectThroughRefills) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    ASSERT_TRUE(list->SelectObject(key));
    // Key moves from row 1 to row 0. A selection kept by row number would now be on Door.
    ASSERT_TRUE(Run("changeOrder('up'," + Ref(key) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list), (Rows{"Key", "Door"}));
    EXPECT_EQ(list->GetCurrentRow(), 0);
    TQelObjRef selected;
    ASSERT_TRUE(list->GetSelectedObject(selected));
    EXPECT_EQ(selected, key);

    // Door is row 1 by now, so its removal leaves Key at row 0 and still current.
    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list), (Rows{"Key"}));
    EXPECT_EQ(list->GetCurrentRow(), 0);
}

TEST_F(ObjectList, AConnectedContextGivesTheOwnerOrTheSelection) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, TQelObjRef());
    SelectionContext elsewhere;
    // What is selected elsewhere is passed on to the list's own context from here on.
    elsewhere.AddListener(list->GetSelectionContext(), true);
    // What the object is decides what happens: a scene fits as the filter's owner and fills the
    // list, while key, an object in the list, becomes the selected row.
    elsewhere.Select(hall);
    EXPECT_EQ(list->GetOwner(), hall);
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    elsewhere.Select(key);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    // Taking the scene back leaves the list without an owner, and so without rows.
    elsewhere.Deselect(hall);
    EXPECT_TRUE(Texts(*list).empty());
}

} // namespace

namespace {

// grep's byte offsets of every case-free occurrence, relative to each line's start.
std::vector<std::vector<int32_t>> GrepOffsets(const std::string& file, const std::vector<std::string>& lines,
                                              const std::string& needle) {
    // Byte offset of each line in the file, with one byte added for the newline: "Door1" and
    // "FrontDOOR" put the first three starts at 0, 6 and 16.
    std::vector<size_t> lineStarts;
    size_t start = 0;
    for (const std::string& line : lines) {
        lineStarts.push_back(start);
        start += line.size() + 1;
    }
    // One entry per line, left empty where grep finds nothing.
    std::vector<std::vector<int32_t>> offsets(lines.size());
    // The C locale makes grep work on bytes; -o prints each match on its own, -b its offset in the
    // file, and -i ignores case. The needle stands in single quotes and is read as a pattern, so
    // it should be plain letters.
    FILE* pipe = ::popen(("LC_ALL=C grep -o -b -i -- '" + needle + "' " + file).c_str(), "r");
    if (!pipe) return offsets;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        // A line reads like "11:DOOR"; stoul stops at the colon.
        const size_t offset = std::stoul(buffer);
        const size_t line =
            size_t(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin()) - 1;
        offsets[line].push_back(int32_t(offset - lineStarts[line]));
    }
    ::pclose(pipe);
    return offsets;
}

TEST_F(ObjectList, SearchRangesAreWhereGrepFindsTheText) {
    // The first names are chosen for their edges: a match at the start, at the end, two in a row,
    // none, and "dodoor", where a match begins right after a false start. Words from the
    // dictionary fill the list up to 400.
    std::vector<std::string> names = {"Door1", "FrontDOOR", "doorDoor", "Window1", "dodoor"};
    std::ifstream dictionary("/usr/share/dict/words");
    for (std::string word; std::getline(dictionary, word) && names.size() < 400;)
        if (word.find('\'') == std::string::npos) names.push_back(word);
    ASSERT_GT(names.size(), 100u) << "the word list of wamerican is missing";
    for (const std::string& name : names)
        game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false)
            .SetName(TUtf8String(name.c_str()));
    const std::string file = folder.Os("names.txt");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before grep opens it. Its lines are in the order of the names.
    std::ofstream(file) << [&] {
        std::string text;
        for (const std::string& name : names)
            text += name + "\n";
        return text;
    }();

    QelObjListCtrl* list = List();
    const TQelObjFilter objects(&game, "\\eObjects");
    list->SetFilterWithoutOwner(&objects, 2);
    // The new objects follow Door and Key, so name i stands at row i + 2 below.
    ASSERT_EQ(list->GetCount(false), names.size() + 2) << "the door and the key come first";
    // Door holds "door" and Key holds "e".
    for (const std::string needle : {"door", "AN", "e"}) {
        SCOPED_TRACE(needle);
        list->ApplySearch(needle);
        const auto expected = GrepOffsets(file, names, needle);
        int32_t shown = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            std::vector<int32_t> starts;
            for (const auto& range : list->GetMatchRanges()[i + 2]) {
                starts.push_back(range.start);
                EXPECT_EQ(range.end - range.start, int32_t(std::string(needle).size()));
            }
            EXPECT_EQ(starts, expected[i]) << names[i];
            EXPECT_EQ(list->IsItemShown(i + 2), !expected[i].empty());
            shown += !expected[i].empty();
        }
        // The names counted above leave out the two rows before them. Door adds one for "door" and
        // Key adds one for "e", while neither contains "an".
        EXPECT_EQ(list->GetShownCount(), shown + (std::string(needle) != "AN" ? 1 : 0));
    }
    list->ApplySearch("");
    EXPECT_TRUE(list->IsItemShown(0));
    // Without a search all rows are shown, yet the count is 0: in this list it counts matches, not
    // visible rows.
    EXPECT_EQ(list->GetShownCount(), 0);
}

} // namespace

namespace {

TEST_F(ObjectList, CollapsedFoldersHideTheirRowsAcrossRefillsAndLists) {
    const TQelObjRef room =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    for (const char* name : {"-Doors", "Door1", "Door2", "-Windows", "Window1"})
        game.CreateObject(TableId::Objects, room, XmlId::SceneObjects, false).SetName(TUtf8String(name));
    QelObjListCtrl* list = List();
    // The list needs a size here because the folder is collapsed by a mouse press at a position.
    list->SetRect({0, 0, 300, 400});
    list->SetFilter(&sceneObjects, 1, room);
    const auto shown = [](QelObjListCtrl& of) {
        std::vector<bool> flags;
        for (uint64_t row = 0; row < of.GetCount(false); ++row) {
            of.PrepareItem(row);
            flags.push_back(of.IsItemShown(row));
        }
        return flags;
    };
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, true, true, true, true}));
    // Presses at the left edge of row 0, two pixels below its top, where a folder row is opened
    // and closed.
    Event press(kEventLeftDown);
    press.x = 3;
    press.y = list->GetRowOffset(0) + 2;
    list->HandleEvent(&press);
    EXPECT_TRUE(list->IsFolderCollapsed(0));
    // The folder reaches to the next folder row, so rows 1 and 2 are hidden while "-Windows" and
    // Window1 stay.
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_FALSE(list->IsItemShown(2)) << "asked out of order";
    // A refill builds the rows anew; the collapsed folder has to be remembered outside them.
    list->Rebuild(false, -1);
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, false, false, true, true}));
    // This list was never clicked, yet it shows the folder collapsed, as the state is shared
    // between lists.
    QelObjListCtrl* other = List();
    other->SetFilter(&sceneObjects, 1, room);
    EXPECT_EQ(shown(*other), (std::vector<bool>{true, false, false, true, true}));
    // Opens the folder through the second list, which also leaves the shared state as it was
    // before the test.
    other->ToggleFolder(0);
    EXPECT_EQ(shown(*other), (std::vector<bool>{true, true, true, true, true}));
}

} // namespace
