// Load fix-ups: dialog part labels, break tags and the order of directed animations.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadFixups.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"

namespace {

// Builds small dialog trees, texts and animations in memory and checks what the load fix-up
// helpers return for them. The fixture's helpers share one game: a part is created under its
// dialog, then linked to a text object, and the label is read from the part alone. Tag replacement
// and animation order are checked without the fixture.
class DialogPartLabelTest : public ::testing::Test {
protected:
    TQelObjRef Create(int32_t table, const TQelObjRef& parent, int32_t field) {
        return game.CreateObject(table, parent, field, false);
    }
    // A second call for the same part links a new text, and the label then follows that one;
    // LongTextsAreCut relies on it.
    void SetText(const TQelObjRef& part, const std::string& content) {
        const TQelObjRef text = Create(TableId::Texts, TQelObjRef(), -1);
        TextValue entry;
        entry.text = TUtf8String(content.c_str());
        text.SetTextList(XmlId::TextTextLanguages, {entry}, 2);
        part.StoreLink(XmlId::DialogPartText, text, false, false);
    }

    TQuelvarineGame game;
};

TEST_F(DialogPartLabelTest, NumbersFollowTheDialogTree) {
    const TQelObjRef top = Create(TableId::Dialogs, TQelObjRef(), -1);
    std::vector<TQelObjRef> parts;
    for (int i = 0; i < 3; ++i)
        parts.push_back(Create(TableId::DialogParts, top, XmlId::DialogDialogParts));
    // The sub-dialog hangs below the third part, so its own parts are numbered 3.1 and 3.2.
    const TQelObjRef sub = Create(TableId::Dialogs, parts[2], XmlId::DialogPartNextDialog);
    const TQelObjRef first = Create(TableId::DialogParts, sub, XmlId::DialogDialogParts);
    const TQelObjRef second = Create(TableId::DialogParts, sub, XmlId::DialogDialogParts);
    SetText(second, "Where?");
    EXPECT_EQ(DialogPartLabel(second), u"3.2. Where?");
    // Without a text only the number and one space remain.
    EXPECT_EQ(DialogPartLabel(first), u"3.1. ");
    SetText(parts[0], "Hi");
    EXPECT_EQ(DialogPartLabel(parts[0]), u"1. Hi");
}

TEST_F(DialogPartLabelTest, LongTextsAreCut) {
    const TQelObjRef top = Create(TableId::Dialogs, TQelObjRef(), -1);
    const TQelObjRef part = Create(TableId::DialogParts, top, XmlId::DialogDialogParts);
    SetText(part, std::string(80, 'x'));
    EXPECT_EQ(DialogPartLabel(part), u"1. " + wxString(80, u'x'));
    SetText(part, std::string(81, 'x'));
    // 77 characters and three dots make 80 again, so a cut text is no longer than the longest
    // uncut one.
    EXPECT_EQ(DialogPartLabel(part), u"1. " + wxString(77, u'x') + u"...");
}

TEST(ReplaceBreakTagsTest, Cases) {
    EXPECT_EQ(ReplaceBreakTags(u"a<br><br>b"), u"a<br/><br/>b");
    EXPECT_EQ(ReplaceBreakTags(u"plain"), u"plain");
    EXPECT_EQ(ReplaceBreakTags(u"kept<br/>"), u"kept<br/>");
    EXPECT_EQ(ReplaceBreakTags(u"<br"), u"<br");
    EXPECT_EQ(ReplaceBreakTags(u""), u"");
}

TEST(AnimationDirectionLessTest, DirectionThenOrder) {
    TQuelvarineGame game;
    std::vector<TQelObjRef> animations;
    // Indices 0 to 3 hold 270, 0, 90 and 90; the last two differ in creation order.
    for (int32_t direction : {270, 0, 90, 90}) {
        animations.push_back(game.CreateObject(TableId::Animations, TQelObjRef(), -1, false));
        animations.back().SetInt(XmlId::AnimationDirection, direction, 2);
    }
    EXPECT_TRUE(AnimationDirectionLess(animations[1], animations[2]));
    EXPECT_FALSE(AnimationDirectionLess(animations[0], animations[2]));
    // Equal directions: the smaller order first.
    EXPECT_TRUE(AnimationDirectionLess(animations[2], animations[3]));
    // Asking both ways round shows a strict order, which std::sort needs.
    EXPECT_FALSE(AnimationDirectionLess(animations[3], animations[2]));
}

} // namespace
