// Path relocation and batch rename: the proposed common start (first differing byte, a
// shorter text, a cut that would split a character), the replacement rule, the objects
// reached through owned links each once (a duplicate and a cycle), and OK as one undo step
// that marks the project modified.
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "editor/dialogs/DlgRelocate.h"
#include "editor/dialogs/DlgRename.h"
#include "editor/dialogs/PathRelocation.h"
#include "editor/dialogs/PrefixReplacement.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

TEST(PrefixReplacement, ProposalAndRule) {
    // The first text is the proposal, cut at the first byte where another differs. The pics texts
    // part at byte 5, which leaves "pics\". A text that differs at byte 0, such as "xbc", is
    // passed over and "abc" stays whole. The two accented letters share their lead byte C3 and
    // differ in the next, so the cut moves back from 2 to 1 and leaves "a".
    const struct {
        std::vector<std::string> texts;
        std::string proposal;
    } proposals[] = {
        {{"pics\\a.png", "pics\\b.png", "pics\\c\\d.png"}, "pics\\"},
        {{"abc", "xbc"}, "abc"},
        {{"pics\\long.png", "pic"}, "pics\\long.png"},
        {{"a\xC3\xA9.png", "a\xC3\xA8.png"}, "a"},
        {{}, ""},
    };
    for (const auto& c : proposals)
        EXPECT_EQ(ProposeCommonPrefix(c.texts), c.proposal) << c.proposal;
    // The search text counts only at the start. An empty one matches there, so the replacement is
    // put in front, and a text shorter than the search, such as "pic", stays unchanged.
    const struct {
        const char* text;
        const char* search;
        const char* replace;
        const char* result;
    } rules[] = {
        {"pics\\a.png", "pics\\", "art\\", "art\\a.png"},
        {"snd\\a.wav", "pics\\", "art\\", "snd\\a.wav"},
        {"a.png", "", "art\\", "art\\a.png"},
        {"pic", "pics\\", "art\\", "pic"},
    };
    for (const auto& c : rules)
        EXPECT_EQ(ReplacePrefix(c.text, c.search, c.replace), c.result) << c.text;
}

// Fields are found by their data type and not by fixed ids, so the tests hold for whichever field
// of the table has that type.
class Relocation : public ControlTest {
protected:
    // Returns the first field of the type that has no projection (-1), or 0 when there is none.
    // Callers assert against 0 before they use the id.
    int32_t FieldOfType(int32_t table, int32_t type) {
        for (const FieldDescriptor& field : game.GetDataGroup(table)->GetFields())
            if (field.GetType() == type && field.GetProjectTo() == -1) return field.GetId();
        return 0;
    }
    // The dialogs are shown in this container. As a member of the derived class it is destroyed
    // before the game in the base fixture.
    BaseContainer root;
};

TEST_F(Relocation, EveryOwnedObjectOnceAndOneUndoStep) {
    const int32_t animationPath = FieldOfType(TableId::Animations, eDataPath);
    const int32_t sprites = FieldOfType(TableId::Animations, eDataSpriteList);
    TQelObjRef font = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
    const int32_t objectSprite = FieldOfType(TableId::Fonts, eDataSprite);
    const int32_t animationLink = FieldOfType(TableId::Animations, eDataLink);
    ASSERT_NE(animationPath, 0);
    ASSERT_NE(sprites, 0);
    ASSERT_NE(objectSprite, 0);
    ASSERT_NE(animationLink, 0);
    animation.SetPath(animationPath, u"pics\\swing\\model.x", 0);
    // The middle sprite lies outside "pics\" and must come through unchanged and in its place.
    animation.SetSpriteList(sprites, {TSprite(u"pics\\swing\\1.png"), TSprite(u"sounds\\x.png"), TSprite(u"pics\\2.png")},
                            0);
    font.SetSprite(objectSprite, TSprite(u"pics\\key.png"), 0);
    // The animation owns the door that owns it: the walk must still end.
    animation.StoreLink(animationLink, door, true, false);

    // The hall is given twice, and the door is both given and owned, so duplicates can arise from
    // the input as well as from the walk.
    const std::vector<TQelObjRef> objects = CollectRelocationObjects({hall, door, hall});
    for (const TQelObjRef& object : objects)
        EXPECT_EQ(std::count(objects.begin(), objects.end(), object), 1);
    // The loop above would also pass if an object were missing; these three checks prove that the
    // owned ones are reached.
    EXPECT_EQ(std::count(objects.begin(), objects.end(), door), 1);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), key), 1);
    EXPECT_EQ(std::count(objects.begin(), objects.end(), animation), 1);

    // Clears the flag that the setup may have set, so that the later check sees only what Apply
    // did.
    game.SetModified(false);
    const std::string before = Snapshot();
    auto* dialog = new DlgRelocate;
    dialog->ShowModal(&root, nullptr);
    dialog->SetObjects({hall, door, font});
    // Given objects first, then what they own; each path once although the door is given and owned.
    EXPECT_EQ(dialog->GetTexts(),
              (std::vector<std::string>{"pics\\key.png", "pics\\swing\\1.png", "sounds\\x.png", "pics\\2.png",
                                        "pics\\swing\\model.x"}));
    EXPECT_EQ(dialog->GetSearchBox()->GetText(), "pics\\");
    // Until UpdatePreview runs, the preview shows the texts unchanged, although the search box
    // already holds a proposal.
    EXPECT_EQ(dialog->GetPreview(), dialog->GetTexts());
    dialog->GetSearchBox()->SetText("pics\\");
    dialog->GetReplaceBox()->SetText("art\\");
    dialog->UpdatePreview();
    // The indexes follow the order of texts asserted above: 4 is the model's path, 2 the sound
    // folder's.
    EXPECT_EQ(dialog->GetPreview()[4], "art\\swing\\model.x");
    EXPECT_EQ(dialog->GetPreview()[2], "sounds\\x.png");
    const int32_t commands = Queue().Count();
    dialog->Apply();
    FlushLinkNotifications();
    EXPECT_EQ(animation.GetPath(animationPath).ToUtf8(), "art\\swing\\model.x");
    EXPECT_EQ(font.GetSprite(objectSprite).GetPath().ToUtf8(), "art\\key.png");
    TSpriteList list;
    animation.GetSpriteList(sprites, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].GetPath().ToUtf8(), "art\\swing\\1.png");
    EXPECT_EQ(list[1].GetPath().ToUtf8(), "sounds\\x.png");
    EXPECT_EQ(list[2].GetPath().ToUtf8(), "art\\2.png");
    EXPECT_TRUE(game.IsModified());
    // Four of the five paths start with "pics\", and the queue grows by four; the one under
    // "sounds\" adds nothing. They still form one undo step.
    EXPECT_EQ(Queue().Count(), commands + 4);

    // One undo brings every path back.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(animation.GetPath(animationPath).ToUtf8(), "pics\\swing\\model.x");
    EXPECT_EQ(font.GetSprite(objectSprite).GetPath().ToUtf8(), "pics\\key.png");
    // The snapshot covers more than the fields read above, so a side effect that undo leaves
    // behind would show here.
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(animation.GetPath(animationPath).ToUtf8(), "art\\swing\\model.x");
}

TEST_F(Relocation, RenameReplacesTheStartOfNamesInOneStep) {
    auto* dialog = new DlgRename;
    dialog->ShowModal(&root, nullptr);
    // The names change after the dialog is shown but before SetObjects, which is where it takes
    // its texts.
    door.SetName(TUtf8String("Hall door"));
    key.SetName(TUtf8String("Hall key"));
    // The door is given twice and listed once, at its first place.
    dialog->SetObjects({door, key, door, hall});
    EXPECT_EQ(dialog->GetTexts(), (std::vector<std::string>{"Hall door", "Hall key", "Hall"}));
    // The shorter "Hall" agrees with the proposal's start and leaves it as it is.
    EXPECT_EQ(dialog->GetSearchBox()->GetText(), "Hall ");
    dialog->GetSearchBox()->SetText("Hall ");
    dialog->GetReplaceBox()->SetText("Cellar ");
    dialog->UpdatePreview();
    EXPECT_EQ(dialog->GetPreview(), (std::vector<std::string>{"Cellar door", "Cellar key", "Hall"}));
    const int32_t commands = Queue().Count();
    dialog->Apply();
    FlushLinkNotifications();
    EXPECT_EQ(door.GetName().ToStdString(), "Cellar door");
    EXPECT_EQ(hall.GetName().ToStdString(), "Hall");
    // Only two of the three names start with "Hall " including the space, so two commands are
    // added and a single undo takes both back.
    EXPECT_EQ(Queue().Count(), commands + 2);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(door.GetName().ToStdString(), "Hall door");
    EXPECT_EQ(key.GetName().ToStdString(), "Hall key");
}

} // namespace
