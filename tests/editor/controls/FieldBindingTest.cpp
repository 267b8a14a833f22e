// The binding of a field control: which field it reads, when it listens, reads and writes
// (by its flags), which notifications reach it, and its greyed state without an object.
#include "ControlTestGame.h"
#include "editor/controls/ConfirmDelete.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/TQelLink.h"

namespace {

using Binding = ControlTest;

// A field of -1 in SetObject means "keep the field already set", whether it came from SetField or
// from an earlier SetObject. That is why 12 survives the move from the animation to the door.
TEST_F(Binding, FieldIdMinusOneKeepsTheBoundFieldAndAnyOtherReplacesIt) {
    QelTextCtrl* text = Place(new QelTextCtrl);
    text->SetField(kModel);
    text->SetObject(animation, -1);
    EXPECT_EQ(text->GetField(), kModel);
    text->SetObject(animation, 12);
    EXPECT_EQ(text->GetField(), 12);
    text->SetObject(door, -1);
    EXPECT_EQ(text->GetField(), 12);
}

TEST_F(Binding, FlagsDecideReadingListeningAndWriting) {
    struct Case {
        uint32_t flags;
        bool reads, listens, writes;
    } cases[] = {
        {0, false, false, false},
        {AutoRefresh, true, true, false},
        {WriteOnChange, false, false, true},
        {AutoRefresh | WriteOnChange, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The previous case left 'other' in the field, so each case stores the starting value
        // again.
        animation.SetString(kModel, wxString(u"model.glb"), 0);
        QelTextCtrl* text = Place(new QelTextCtrl);
        // Flags and field come before SetObject, because binding the object is the moment a
        // control with AutoRefresh reads its field.
        text->SetFlags(c.flags);
        text->SetField(kModel);
        text->SetObject(animation, -1);
        EXPECT_EQ(text->GetText() == "model.glb", c.reads);
        // Drops the command run by the previous case, so the count covers only the typing below.
        Queue().Clear();
        TypeText(*text, "x");
        EXPECT_EQ(Queue().Count(), c.writes ? 1 : 0);
        // A marker in the box: it stays when the control does not listen and gives way to "other"
        // when it does.
        text->SetText("typed");
        ASSERT_TRUE(Run("setValue(VAnimationModelName,'other'," + Ref(animation) + ")"));
        // Link notifications wait until they are flushed; without this even a listening control
        // would still show "typed".
        FlushLinkNotifications();
        EXPECT_EQ(text->GetText() == "other", c.listens);
    }
}

// A rename concerns only a control bound to the object itself (-1). A change of the whole object
// makes a bound field read again, a field change does so only when the ids match, and a deletion
// triggers no read.
TEST_F(Binding, NotificationKindsReachTheFieldTheyConcern) {
    animation.SetString(kModel, wxString(u"stored"), 0);
    struct Case {
        int32_t boundField;
        int32_t kind;
        int32_t eventField;
        bool reads;
    } cases[] = {
        {kModel, ON_RENAME, -1, false},      {-1, ON_RENAME, -1, true},
        {kModel, ON_CHANGE, -1, true},       {kModel, ON_CHANGEFIELD, kModel, true},
        {kModel, ON_CHANGEFIELD, 12, false}, {-1, ON_CHANGEFIELD, kModel, false},
        {kModel, ON_DELETE, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boundField << " kind " << c.kind);
        QelTextCtrl* text = Place(new QelTextCtrl);
        text->SetField(c.boundField);
        text->SetObject(animation, -1);
        // The marker differs from both the stored text and the object's name, so a read of either
        // one shows.
        text->SetText("typed");
        SendLink(*text, c.kind, c.eventField);
        EXPECT_EQ(text->GetText() != "typed", c.reads);
    }
}

TEST_F(Binding, ARenameReachesOnlyTheControlOfTheObjectItself) {
    animation.SetString(kModel, wxString(u"stored"), 0);
    QelTextCtrl* name = Place(new QelTextCtrl);
    QelTextCtrl* model = Place(new QelTextCtrl);
    name->SetObject(animation, -1);
    model->SetObject(animation, kModel);
    // A control with no field set before that is bound with -1 shows the object's name.
    EXPECT_EQ(name->GetText(), "Swing");
    model->SetText("typed");
    ASSERT_TRUE(Run("setName(" + Ref(animation) + ",'Slam')"));
    FlushLinkNotifications();
    EXPECT_EQ(name->GetText(), "Slam");
    EXPECT_EQ(model->GetText(), "typed");
}

// A control counts as enabled only when the page asked for it and its object exists. The deletion
// takes effect at the next Draw, which is why each check after a change draws first.
TEST_F(Binding, AControlGreysAtTheNextDrawOnceItsObjectIsGone) {
    QelTextCtrl* text = Place(new QelTextCtrl);
    text->SetEnabled(true);
    EXPECT_FALSE(text->IsEnabled()) << "no object yet";
    text->SetObject(animation, kModel);
    text->Draw();
    EXPECT_TRUE(text->IsEnabled());
    ASSERT_TRUE(Run("deleteObject(" + Ref(animation) + ")"));
    FlushLinkNotifications();
    text->Draw();
    EXPECT_FALSE(text->IsEnabled());
    // The request is switched off while no object is bound, and binding the living door must not
    // switch it back on.
    text->SetEnabled(false);
    text->SetObject(door, -1);
    text->Draw();
    EXPECT_FALSE(text->IsEnabled()) << "the page's request still holds";
}

} // namespace

namespace {

TEST_F(Binding, DeletionAsksOnlyWhenTheSettingSaysSo) {
    int32_t runs = 0;
    ConfirmDelete(&parent, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    settings.WriteBool(u"General/AskDelete", true);
    // The parent here offers no window for the question, so the callback is dropped instead of
    // being run unasked.
    ConfirmDelete(&parent, [&] { ++runs; });
    EXPECT_EQ(runs, 1) << "nothing is deleted without a window to ask in";
}

} // namespace
