// The object tree models: what each model shows of a fixture project, how single items follow
// additions, moves, renames and deletions, and how a graph or a project that runs in a circle
// is released or filled.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "ControlTestGame.h"
#include "TreeRowsCheck.h"
#include "data/model/DataTypeCode.h"
#include "editor/controls/ObjTreeModels.h"
#include "editor/controls/QelObjTreeLink.h"
#include "gui/editorwidgets/TreeView.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Fixture that fills a plain TreeView from a model graph. Build starts the graph at an object,
// commands then change the project, Flush delivers the changes to the items, and Dump turns the
// items into text to compare. The test owns the graph through root and gives it back in TearDown.
class TreeModels : public ControlTest {
protected:
    void TearDown() override {
        if (root) root->Release();
        // The records that belong to the items are reached through the items, so they have to be
        // freed before DeleteRoot removes those.
        if (view.GetRootItem()) FreeItemRecords(view.GetRootItem());
        view.DeleteRoot();
        // Release only moves the nodes to the list of dead ones; this call is what frees them.
        DeleteDeadTreeNodes();
        ControlTest::TearDown();
    }
    // New characters and outfits come with default outfits and animations; these start bare.
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        // Each field exists for some tables only. Asking for the field type first lets the same
        // loop serve characters, outfits and objects such as busses, which have none of them.
        for (const int32_t defaults :
             {XmlId::CharacterOutfits, XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations}) {
            if (object.GetFieldType(defaults) != eDataLinkList) continue;
            // The links are copied out first, so deleting a child does not disturb the list being
            // walked.
            std::vector<TQelObjRef> made;
            object.GetLinks(defaults, 0, made);
            for (TQelObjRef& child : made)
                child.DeleteObject();
        }
        return object;
    }
    void Build(QelObjTreeLink* model, const TQelObjRef& object) {
        // Stored before the fill, so TearDown releases the graph even if the test stops early. An
        // earlier graph has to be released by the caller, since its pointer is overwritten here.
        root = model;
        QelObjTreeLink::BuildRoot(root, object);
    }
    // One line per item, depth-first: indent, text, icon, "+" when expanded.
    std::string Dump() {
        std::string out;
        // A std::function, because the lambda has to call itself by name. It prints the children
        // of the item it is given, so the view's root item does not appear. Collapsed items are
        // descended into as well, which lets the dump show what a user would first have to open.
        const std::function<void(const TreeItem*, int)> walk = [&](const TreeItem* item, int level) {
            for (const TreeItem* child : item->children) {
                out += std::string(size_t(level) * 2, ' ') + child->text + " " +
                       std::to_string(child->imageIndex) + (child->expanded ? " +" : "") + "\n";
                walk(child, level + 1);
            }
        };
        if (view.GetRootItem()) walk(view.GetRootItem(), 0);
        return out;
    }
    void Flush() { FlushLinkNotifications(); }

    TreeView view;
    QelObjTreeLink* root = nullptr;
};

// Group items exist even when they are empty, and the groups keep the model's order. Filling
// leaves the outfits and their groups collapsed, including the walk group that has an animation.
// Animations have no icon and print as -1.
TEST_F(TreeModels, EachModelShowsItsFixture) {
    const TQelObjRef hero =
        Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Hero");
    const TQelObjRef casual = Make(TableId::Outfits, hero, XmlId::CharacterOutfits, "Casual");
    Make(TableId::Outfits, hero, XmlId::CharacterOutfits, "Formal");
    Make(TableId::Animations, casual, XmlId::OutfitWalkAnimations, "Walk");
    Make(TableId::Animations, casual, XmlId::OutfitTurnAnimations, "Turn");
    Build(BuildOutfitAnimationModel(&view, nullptr), hero);
    EXPECT_EQ(Dump(), "VCharacterOutfits 0 +\n"
                      "  Casual 1\n"
                      "    VOutfitWalkAnimations 2\n"
                      "      Walk -1 +\n"
                      "    VOutfitStandingAnimations 3\n"
                      "    VOutfitTalkAnimations 4\n"
                      "    VOutfitRandomAnimations 5\n"
                      "    VOutfitCharacterAnimations 6\n"
                      "    VOutfitTurnAnimations 7\n"
                      "      Turn -1 +\n"
                      "  Formal 1\n"
                      "    VOutfitWalkAnimations 2\n"
                      "    VOutfitStandingAnimations 3\n"
                      "    VOutfitTalkAnimations 4\n"
                      "    VOutfitRandomAnimations 5\n"
                      "    VOutfitCharacterAnimations 6\n"
                      "    VOutfitTurnAnimations 7\n");
}

TEST_F(TreeModels, DialogPartsNestThroughFollowUpDialogs) {
    const TQelObjRef hero =
        Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Hero");
    const TQelObjRef talk = Make(TableId::Dialogs, hero, XmlId::CharacterDialogs, "Talk");
    const TQelObjRef hello = Make(TableId::DialogParts, talk, XmlId::DialogDialogParts, "Hello");
    Make(TableId::DialogParts, talk, XmlId::DialogDialogParts, "Bye");
    // The follow-up dialog belongs to the part that leads there.
    const TQelObjRef more = Make(TableId::Dialogs, hello, XmlId::DialogPartNextDialog, "More");
    // Creating the dialog inside the part must also have set the part's link, because the model
    // finds the follow-up dialog through it.
    ASSERT_EQ(hello.GetLink(XmlId::DialogPartNextDialog), more);
    Make(TableId::DialogParts, more, XmlId::DialogDialogParts, "Weather");
    // The follow-up dialog gets no item of its own: Weather belongs to More but appears directly
    // below Hello.
    Build(BuildDialogPartModel(&view, nullptr), talk);
    EXPECT_EQ(Dump(), "CharacterDialogRoot 0 +\n"
                      "  Hello 1 +\n"
                      "    Weather 1 +\n"
                      "  Bye 1 +\n");

    // A part added to the follow-up dialog lands below the part that leads there.
    ASSERT_TRUE(Run("createObject(eDialogParts," + Ref(more) + ",VDialogDialogParts)"));
    // The new part is a child of More, so the update has to find Hello's item from there and
    // append after Weather.
    Flush();
    EXPECT_EQ(Dump(), "CharacterDialogRoot 0 +\n"
                      "  Hello 1 +\n"
                      "    Weather 1 +\n"
                      "    DialogPart0 1 +\n"
                      "  Bye 1 +\n");
}

TEST_F(TreeModels, ItemsFollowAdditionsMovesRenamesAndDeletions) {
    const TQelObjRef hero =
        Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Hero");
    const TQelObjRef casual = Make(TableId::Outfits, hero, XmlId::CharacterOutfits, "Casual");
    Build(BuildOutfitAnimationModel(&view, nullptr), hero);
    // The path leads through the outfits group and Casual to its first group. The pointer is kept
    // across the following commands, so it also relies on updates changing the items in place
    // instead of rebuilding them.
    TreeItem* walkGroup = view.GetRootItem()->children[0]->children[0]->children[0];
    EXPECT_FALSE(walkGroup->expanded);

    // The first animation of a group expands it; later ones follow by order.
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_TRUE(Run("createObject(eAnimations," + Ref(casual) + ",VOutfitWalkAnimations)"));
        // Flushed before the rename, so the item is added under its default name first and the
        // rename then has to reach an existing item.
        Flush();
        std::vector<TQelObjRef> walks;
        casual.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
        // New animations go to the end of the list, so the last link is the one just created.
        ASSERT_TRUE(Run("setName(" + Ref(walks.back()) + ",'" + name + "')"));
        Flush();
    }
    EXPECT_TRUE(walkGroup->expanded);
    const auto groupTexts = [&] {
        std::string texts;
        for (const TreeItem* item : walkGroup->children)
            texts += item->text;
        return texts;
    };
    EXPECT_EQ(groupTexts(), "ABC");

    // The second of three moved down by one.
    std::vector<TQelObjRef> walks;
    casual.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
    // walks was read as A, B, C and is not read again, so walks[1] stays B. The first move gives
    // A, C, B; the second finds B at the end, succeeds and changes nothing.
    ASSERT_TRUE(Run("changeOrder('down'," + Ref(walks[1]) + ")"));
    Flush();
    EXPECT_EQ(groupTexts(), "ACB");
    ASSERT_TRUE(Run("changeOrder('down'," + Ref(walks[1]) + ")"));
    Flush();
    EXPECT_EQ(groupTexts(), "ACB") << "nothing below the last";

    // Deleting the outfit takes its groups and animations along; the selection inside goes too.
    view.SelectItem(walkGroup->children[0]);
    ASSERT_TRUE(Run("deleteObject(" + Ref(casual) + ")"));
    Flush();
    // The walk group has left the tree with its outfit, so walkGroup must not be used from here
    // on.
    EXPECT_EQ(Dump(), "VCharacterOutfits 0 +\n");
    EXPECT_EQ(view.GetSelection(), nullptr);
}

TEST_F(TreeModels, TheViewsRowsFollowEachUpdateOfTheItems) {
    const TQelObjRef hero =
        Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Hero");
    const TQelObjRef casual = Make(TableId::Outfits, hero, XmlId::CharacterOutfits, "Casual");
    Make(TableId::Outfits, hero, XmlId::CharacterOutfits, "Formal");
    Build(BuildOutfitAnimationModel(&view, nullptr), hero);
    view.ExpandAll();
    view.Fit();
    ExpectRowsOfTheItems(view);
    // Runs one command and compares the view's rows with the items at once, so a failure names the
    // command that caused it. The assertion leaves just this lambda, and the steps after it still
    // run.
    const auto step = [&](const std::string& command) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(Run(command));
        Flush();
        ExpectRowsOfTheItems(view);
    };
    for (int i = 0; i < 3; ++i)
        step("createObject(eAnimations," + Ref(casual) + ",VOutfitWalkAnimations)");
    std::vector<TQelObjRef> walks;
    casual.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
    // The moves take the three animations from 0, 1, 2 to 1, 0, 2 and back again. The deletion
    // after them therefore removes a row from the middle, and the last step removes a whole
    // subtree.
    step("setName(" + Ref(walks[0]) + ",'First')");
    step("changeOrder('down'," + Ref(walks[0]) + ")");
    step("changeOrder('up'," + Ref(walks[0]) + ")");
    step("deleteObject(" + Ref(walks[1]) + ")");
    step("deleteObject(" + Ref(casual) + ")");
}

TEST_F(TreeModels, AudioBussesNestToAnyDepthAndOnlyListeningModesFollow) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef music = Make(TableId::AudioBusses, gameObject, XmlId::GameAudioMixLinks, "Music");
    // The type decides the icon, and the two numbers differ: type 1 shows icon 1, type 5 icon 3
    // and type 2 icon 4. A new bus without a set type shows icon 0.
    music.SetInt(XmlId::AudioBusType, 1, 0);
    Make(TableId::AudioBusses, music, XmlId::AudioBusLinks, "Drums").SetInt(XmlId::AudioBusType, 5, 0);
    Make(TableId::AudioBusses, gameObject, XmlId::GameAudioContainerLinks, "Box")
        .SetInt(XmlId::AudioBusType, 2, 0);
    Build(BuildAudioBusModel(&view, nullptr, 0), gameObject);
    // The project root has no item of its own; container busses start collapsed.
    EXPECT_EQ(Dump(), "AudioContainers 0 +\n"
                      "  Box 4\n"
                      "AudioBusses 0 +\n"
                      "  Music 1 +\n"
                      "    Drums 3 +\n");
    ASSERT_TRUE(Run("createObject(eAudioBusses," + Ref(music) + ",VAudioBusLinks)"));
    Flush();
    // The new bus must follow Drums at the same depth, so both lines are searched for as one
    // piece.
    EXPECT_NE(Dump().find("    Drums 3 +\n    AudioBus0 0 +\n"), std::string::npos) << Dump();

    // The mix-only tree does not listen: the next bus shows after a rebuild.
    root->Release();
    // Builds a second graph for the same view. It already shows AudioBus0, so the next bus, named
    // AudioBus1, is the one to look for.
    Build(BuildAudioBusModel(&view, nullptr, 2), gameObject);
    ASSERT_TRUE(Run("createObject(eAudioBusses," + Ref(music) + ",VAudioBusLinks)"));
    Flush();
    EXPECT_EQ(Dump().find("AudioBus1"), std::string::npos);
    // Fills the tree again from the same graph, without making a new one.
    QelObjTreeLink::BuildRoot(root, gameObject);
    EXPECT_NE(Dump().find("AudioBus1"), std::string::npos);
}

// The folders of two icon themes as busses within busses: the mix tree shows them in the
// pre-order that the tree program prints for the folders.
TEST_F(TreeModels, NestedBussesFollowARealFolderTree) {
    // Makes a bus for the folder and calls itself for the folders inside, passing the new bus as
    // owner. The themes go into the mix field of the game and deeper folders into the link field
    // of their parent bus.
    const std::function<void(const std::filesystem::path&, const TQelObjRef&, int32_t)> add =
        [&](const std::filesystem::path& folder, const TQelObjRef& owner, int32_t field) {
            const TQelObjRef bus = Make(TableId::AudioBusses, owner, field, folder.filename().c_str());
            bus.SetInt(XmlId::AudioBusType, 6, 0);
            std::vector<std::filesystem::path> folders;
            // Links to folders are left out, so a link that points back up cannot make the
            // recursion endless.
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_directory() && !entry.is_symlink()) folders.push_back(entry.path());
            // The iterator returns entries in no particular order. Sorted by bytes they match the
            // output of tree, which runs with LC_ALL=C for the same reason.
            std::sort(folders.begin(), folders.end());
            for (const auto& child : folders)
                add(child, bus, XmlId::AudioBusLinks);
        };
    std::string expected = "AudioBusses 0 +\n";
    for (const std::string theme : {"/usr/share/icons/hicolor", "/usr/share/icons/Adwaita"}) {
        // The test needs these folders from the system and is skipped, not failed, where one is
        // absent.
        if (!std::filesystem::is_directory(theme)) GTEST_SKIP() << theme << " is missing";
        const CommandResult tree = RunAndCapture("LC_ALL=C tree -n --noreport -d --charset=ascii " + theme + " 2>/dev/null");
        const std::string& printed = tree.output;
        if (tree.status != 0 || printed.empty()) GTEST_SKIP() << "the tree program is not installed";
        // "|   `-- apps" becomes two spaces per level and the name, below the theme's own bus.
        expected += "  " + std::filesystem::path(theme).filename().string() + " 0 +\n";
        // The first line printed is the theme's own path, which has been added above, so reading
        // starts at the second.
        size_t lineStart = printed.find('\n') + 1;
        while (lineStart < printed.size()) {
            const size_t lineEnd = printed.find('\n', lineStart);
            const std::string line = printed.substr(lineStart, lineEnd - lineStart);
            const size_t name = line.find("-- ") + 3;
            // Each level takes four characters in the printout and two in the dump. For |-- 16x16
            // the name starts at 4, giving 2 + 2 = 4 spaces; for apps in the line quoted above it
            // starts at 8, giving 2 + 4 = 6.
            expected += std::string(2 + name / 4 * 2, ' ') + line.substr(name) + " 0 +\n";
            lineStart = lineEnd + 1;
        }
        add(theme, game.GetGameObject(), XmlId::GameAudioMixLinks);
    }
    Build(BuildAudioBusModel(&view, nullptr, 2), game.GetGameObject());
    EXPECT_EQ(Dump(), expected);
}

TEST_F(TreeModels, ACyclicProjectEndsWithOneWarning) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef a = Make(TableId::AudioBusses, gameObject, XmlId::GameAudioMixLinks, "A");
    const TQelObjRef b = Make(TableId::AudioBusses, a, XmlId::AudioBusLinks, "B");
    // B lists A again: the busses contain each other.
    b.AddLink(XmlId::AudioBusLinks, a, false);
    // A second circle, of a bus that lists itself.
    b.AddLink(XmlId::AudioBusLinks, b, false);
    LogRecorder log(LOG_WARNING);
    Build(BuildAudioBusModel(&view, nullptr, 2), gameObject);
    // Each bus appears once, at the place where it is reached first, and the repeated links add no
    // items.
    EXPECT_EQ(Dump(), "AudioBusses 0 +\n"
                      "  A 0 +\n"
                      "    B 0 +\n");
    // Both circles are met in this fill, but the warning is given once and not per repeated link.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The graphs are released without having been filled, and root stays null, so TearDown has no
// graph to release here.
TEST_F(TreeModels, ReleasingTheGraphsFreesEveryNode) {
    // Cycles (a part's follow-up dialog, a bus within busses) and a shared node (the
    // animation node of six groups): LeakSanitizer reports any node left behind.
    for (const int32_t mode : {0, 1, 2})
        BuildAudioBusModel(&view, nullptr, mode)->Release();
    BuildDialogPartModel(&view, nullptr)->Release();
    BuildOutfitAnimationModel(&view, nullptr)->Release();
    BuildSceneWaySystemModel(&view, nullptr)->Release();
    // The count covers all six graphs and takes the list to be empty at the start. A shared node
    // entered twice would raise it and later be deleted twice, and a node that a cycle keeps alive
    // would lower it.
    EXPECT_EQ(DeadTreeNodes().size(), 36u) << "each node once, the shared one too";
    DeleteDeadTreeNodes();
    EXPECT_TRUE(DeadTreeNodes().empty());
}

} // namespace
