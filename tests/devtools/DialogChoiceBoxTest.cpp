// The dialog choice box: which parts are offered, their layout in the character's dialog area,
// hover, scrolling by arrows, wheel and script, and the dialog action a confirmed choice starts.
// Fonts and the markup layout are a fake: 10 pixels a character, lines 20 pixels high.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "devtools/TDialogChoiceBox.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"

namespace {

// Adds the seconds to a total owned by the fake that created it, so time given to several texts
// sums up in one number. The fake must outlive the effects, as they hold a reference to it.
class FakeEffects final : public TTextEffects {
public:
    explicit FakeEffects(double& total) : total(total) {}
    void Advance(double seconds) override { total += seconds; }
    double& total;
};

struct DrawnLine {
    std::string text;
    int32_t index;
    std::string font;
    TRect rect;
};

class FakeDialogText final : public TDialogText {
public:
    void SelectFont(const TQelObjRef& font) override {
        // An empty font is recorded as "-". DrawTextLine stores whichever font was selected last,
        // which is how the tests learn what each line was drawn with.
        current = font.IsEmpty() ? "-" : font.GetName().ToStdString();
    }
    int32_t GetLineHeight() override { return 20; }
    void GetTextExtent(const wxString& text, int32_t& width, int32_t& height) override {
        width = int32_t(text.size()) * 10;
        height = 20;
    }
    // Breaks at line feeds, then every width / 10 characters.
    std::unique_ptr<TTextEffects> LayoutText(const wxString& text, int32_t width,
                                             std::vector<wxString>& lines) override {
        // At least one character a line, so the loop below moves on even when the width is under
        // ten pixels.
        const size_t perLine = size_t(std::max(1, width / 10));
        size_t start = 0;
        // The comparison includes the end of the text, so an empty text and one that ends in a
        // line feed still produce an empty line: "a\n" gives "a" and "".
        while (start <= text.size()) {
            size_t end = text.find(u'\n', start);
            if (end == wxString::npos) end = text.size();
            // The second half of the condition lets an empty stretch yield its one line. At a
            // width of 200 there are 20 characters a line, so "A long question that wraps" splits
            // after "that" and the space goes to the next line.
            for (size_t at = start; at < end || at == start; at += perLine)
                lines.push_back(text.substr(at, std::min(perLine, end - at)));
            start = end + 1;
        }
        return std::make_unique<FakeEffects>(advanced);
    }
    void DrawTextLine(const wxString& line, int32_t index, TTextEffects*, const TRect& rect) override {
        drawn.push_back({line.ToUtf8(), index, current, rect});
    }

    std::string current;
    std::vector<DrawnLine> drawn;
    double advanced = 0;
};

class ManualClock final : public TFrameClock {
public:
    // Time stands still for the control; the wheel tests sleep for real instead.
    uint32_t GetTicks() override { return 1000; }
};

class DialogBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Running actions live outside the fixture, so any left by another test are removed before
        // this one counts them.
        DestroyAllActions();
        hero = Named(TableId::Characters, "Hero");
        for (const auto& [field, name] : {std::pair{XmlId::CharacterActiveDialogFont, "active"},
                                          std::pair{XmlId::CharacterInactiveDialogFont, "inactive"},
                                          std::pair{XmlId::CharacterActiveUsedDialogFont, "activeUsed"},
                                          std::pair{XmlId::CharacterInactiveUsedDialogFont, "inactiveUsed"}})
            hero.StoreLink(field, Named(TableId::Fonts, name), false, false);
        // The area is x, y, width and height. With lines of 20 pixels and no space between parts,
        // line n starts at 400 + 20 * n and five lines fit, which the tests below count on.
        hero.SetRect(XmlId::CharacterDialogArea, TRect(100, 400, 300, 100), 2);
        hero.SetInt(XmlId::CharacterDialogVerticalSpace, 0, 2);
        control.SetCurrentCharacter(hero);
        control.SetWindowSize({1280, 720});
        // Connects the box to the control: from here StartDialog fills the box and EndDialog
        // empties it, without the tests calling Build.
        control.SetDialogDisplay(&box);
        dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    }
    void TearDown() override { DestroyAllActions(); }

    TQelObjRef Named(int32_t table, const char* name) {
        TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef Text(const std::string& content) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        // Stored under the current language, with the entry added if missing, so that the box
        // finds it when it asks for the text.
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(content.c_str());
        return text;
    }
    // Appends a part to the owner's list. The box offers parts in that order, so the order of the
    // calls in a test decides the indices it uses.
    TQelObjRef Part(const TQelObjRef& owner, const std::string& content, bool available = true) {
        TQelObjRef part = game.CreateObject(TableId::DialogParts, owner, XmlId::DialogDialogParts, false);
        part.SetBool(XmlId::DialogPartAvailable, available, 2);
        part.StoreLink(XmlId::DialogPartText, Text(content), false, false);
        return part;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const wxString& line : box.GetLines())
            lines.push_back(line.ToUtf8());
        return lines;
    }
    std::vector<int32_t> LineTops() const {
        std::vector<int32_t> tops;
        for (const TRect& rect : box.GetLineRects())
            tops.push_back(rect.y);
        return tops;
    }
    // Reads the parts of the game's dialog action in sorted order; the confirming test compares
    // this with the stored order.
    std::vector<TQelObjRef> ActionParts() {
        std::vector<TQelObjRef> parts;
        game.GetGameObject().GetLink(XmlId::GameDialogAction).GetLinksSorted(XmlId::ActionActionParts, parts);
        return parts;
    }

    // The order of these members matters: the control takes the game and the clock, and the box
    // takes the control and the text. The references come last, so they are released before the
    // game they point into.
    TQuelvarineGame game;
    ManualClock clock;
    TGameControl control{game, clock, nullptr, nullptr};
    FakeDialogText text;
    TDialogChoiceBox box{control, text};
    TQelObjRef hero;
    TQelObjRef dialog;
};

TEST_F(DialogBoxTest, WhichPartsAreShown) {
    TQelObjRef yes = Named(TableId::Conditions, "yes");
    yes.SetBool(XmlId::ConditionIsVariable, true, 2);
    yes.SetBool(XmlId::ConditionValue, true, 2);
    TQelObjRef no = Named(TableId::Conditions, "no");
    // Only marked as a variable; its value was never set and reads as false.
    no.SetBool(XmlId::ConditionIsVariable, true, 2);
    TQelObjRef seven = Named(TableId::Values, "seven");
    seven.SetInt(XmlId::ValueInt, 7, 2);
    struct Case {
        TQelObjRef condition;
        bool negate;
        TQelObjRef value;
        int32_t op;
        int32_t right;
        bool shown;
    };
    // With neither condition nor value a part is shown, unless negated. When both are linked one
    // is enough: "no" with 7 against 7 is shown, and so is "yes" with 7 against 8. A missing
    // condition doesn't count as met once a value is linked, or the row comparing 7 with 8 under
    // operator 0 would be shown.
    const Case cases[] = {
        {{}, false, {}, 0, 0, true},     {{}, true, {}, 0, 0, false},     {yes, false, {}, 0, 0, true},
        {yes, true, {}, 0, 0, false},    {no, true, {}, 0, 0, true},      {no, false, {}, 0, 0, false},
        {{}, false, seven, 0, 7, true},  {{}, false, seven, 0, 8, false}, {{}, true, seven, 1, 7, false},
        {{}, false, seven, 1, 8, true},  {{}, false, seven, 2, 7, true},  {{}, false, seven, 3, 7, false},
        {{}, false, seven, 4, 7, true},  {{}, false, seven, 5, 6, true},  {{}, false, seven, 5, 7, false},
        {{}, false, seven, 6, 7, false}, {no, false, seven, 0, 7, true},  {yes, false, seven, 0, 8, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Each row gets its own part, so nothing set by one row reaches the next.
        TQelObjRef part = Part(dialog, "x");
        part.StoreLink(XmlId::DialogPartCondition, c.condition, false, false);
        part.SetBool(XmlId::DialogPartConditionNegate, c.negate, 2);
        part.StoreLink(XmlId::DialogPartValue, c.value, false, false);
        part.SetInt(XmlId::DialogPartValueOperator, c.op, 2);
        part.SetInt(XmlId::DialogPartValueInt, c.right, 2);
        EXPECT_EQ(IsDialogPartShown(part), c.shown) << "row " << row;
        ++row;
    }
}

TEST_F(DialogBoxTest, LayoutCutsAtBreaksAndPausesAndPlacesPartsApart) {
    hero.SetInt(XmlId::CharacterDialogVerticalSpace, 5, 2);
    hero.SetRect(XmlId::CharacterDialogArea, TRect(100, 400, 200, 100), 2);
    // The break starts a new line and the pause ends what is shown, so this part takes two lines.
    Part(dialog, "Hello<br/>there<p1000>never shown");
    Part(dialog, "hidden", false);
    Part(dialog, "A long question that wraps");
    control.StartDialog(dialog);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hello", "there", "A long question that", " wraps"}));
    // The second part starts below the first one's two lines and the space: 400 + 2 * 20 + 5 =
    // 445. The part that isn't available takes no room.
    EXPECT_EQ(LineTops(), (std::vector<int32_t>{400, 420, 445, 465}));
    EXPECT_EQ(box.GetShownParts().size(), 2u);
    EXPECT_EQ(box.GetLineRects()[0].x, 100); // left aligned
    // The rectangle is as wide as its text, five characters of ten pixels, and not as wide as the
    // area.
    EXPECT_EQ(box.GetLineRects()[0].width, 50);
    EXPECT_FALSE(box.CanScrollUp());
    EXPECT_FALSE(box.CanScrollDown());

    // 1 puts the line at the right edge, 100 + 200 - 50 = 250, and 2 in the middle, 100 + 100 - 25
    // = 175. The unknown 7 falls back to the left edge.
    const std::pair<int32_t, int32_t> alignments[] = {{1, 100 + 200 - 50}, {2, 100 + 100 - 25}, {7, 100}};
    for (const auto& [alignment, x] : alignments) {
        game.GetGameObject().SetInt(XmlId::GameDialogTextAlignment, alignment, 2);
        // Built again because the lines keep the places they were given by the last layout.
        box.Build(dialog);
        EXPECT_EQ(box.GetLineRects()[0].x, x) << "alignment " << alignment;
    }

    // An unset area takes the whole window.
    hero.SetRect(XmlId::CharacterDialogArea, TRect(0, -1, 0, 0), 2);
    box.Build(dialog);
    EXPECT_EQ(box.GetDialogArea().width, 1280);
    EXPECT_EQ(box.GetDialogArea().height, 720);
    control.EndDialog();
    EXPECT_EQ(box.GetLineCount(), 0);
}

TEST_F(DialogBoxTest, UsedPartsStayUnusedWhileTheirNextDialogOffersNewChoices) {
    // A used part whose next dialog still has something unused is treated as unused, so the player
    // can see there is more behind it. "fresh" is that something until it is marked used below.
    TQelObjRef follow = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    TQelObjRef fresh = Part(follow, "fresh");
    TQelObjRef leads = Part(dialog, "leads on");
    leads.SetBool(XmlId::DialogPartUsed, true, 2);
    leads.StoreLink(XmlId::DialogPartNextDialog, follow, false, false);
    TQelObjRef done = Part(dialog, "done");
    done.SetBool(XmlId::DialogPartUsed, true, 2);
    control.StartDialog(dialog);
    EXPECT_EQ(box.GetLinesUsed(), (std::vector<bool>{false, true}));

    fresh.SetBool(XmlId::DialogPartUsed, true, 2);
    box.Build(dialog);
    EXPECT_EQ(box.GetLinesUsed(), (std::vector<bool>{true, true}));

    // Fonts: the selected used line draws with the active used font, the other with the
    // inactive one when no inactive used font is set.
    hero.StoreEmptyLink(XmlId::CharacterInactiveUsedDialogFont, false);
    box.Build(dialog);
    // Inside the first line, which is 80 pixels wide and runs from 400 to 420.
    box.UpdateHover({105, 405});
    EXPECT_EQ(box.GetSelectedPart(), 0);
    box.Draw();
    ASSERT_EQ(text.drawn.size(), 2u);
    EXPECT_EQ(text.drawn[0].font, "activeUsed");
    EXPECT_EQ(text.drawn[1].font, "inactive");
}

TEST_F(DialogBoxTest, HoverSelectsAndScriptSelectionSurvivesMovesOffTheLines) {
    Part(dialog, "one");
    Part(dialog, "two");
    control.StartDialog(dialog);
    // The second line starts at 420 and "two" is 30 pixels wide, so this point is on it. A
    // selection made by hovering is dropped as soon as the pointer leaves the lines.
    box.UpdateHover({110, 425});
    EXPECT_EQ(box.GetSelectedPart(), 1);
    box.UpdateHover({10, 10});
    EXPECT_EQ(box.GetSelectedPart(), -1);

    // A selection made by script stays when the pointer moves over empty space, and only hovering
    // another line replaces it.
    box.SetSelectedPart(0);
    box.UpdateHover({10, 10});
    EXPECT_EQ(box.GetSelectedPart(), 0);
    box.SetSelectedPart(2); // outside the shown parts: ignored
    box.SetSelectedPart(-1);
    EXPECT_EQ(box.GetSelectedPart(), 0);
    box.UpdateHover({110, 425});
    EXPECT_EQ(box.GetSelectedPart(), 1);
}

TEST_F(DialogBoxTest, ScrollingByScriptWheelAndArrows) {
    hero.SetRect(XmlId::CharacterDialogArea, TRect(100, 400, 300, 60), 2); // three lines fit
    for (const char* line : {"a", "b", "c", "d", "e", "f"})
        Part(dialog, line);
    control.StartDialog(dialog);
    EXPECT_FALSE(box.CanScrollUp());
    EXPECT_TRUE(box.CanScrollDown());

    box.SetSelectedPart(4); // below: scrolls until its line is inside
    EXPECT_EQ(box.GetFirstVisibleLine(), 2);
    EXPECT_EQ(LineTops()[4], 440);
    EXPECT_TRUE(box.CanScrollUp());
    box.SetSelectedPart(0); // above: its line becomes the first visible
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);
    EXPECT_EQ(LineTops()[0], 400);

    // Two wheel events closer than 10 ms scroll once.
    box.WheelScroll(TDialogChoiceBox::kWheelDown);
    box.WheelScroll(TDialogChoiceBox::kWheelDown);
    EXPECT_EQ(box.GetFirstVisibleLine(), 1);
    // Longer than the 10 ms in which a second wheel event is dropped, so the next one counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(12));
    box.WheelScroll(TDialogChoiceBox::kWheelDown);
    EXPECT_EQ(box.GetFirstVisibleLine(), 2);

    box.Draw();
    std::vector<std::string> drawn;
    for (const DrawnLine& line : text.drawn)
        drawn.push_back(line.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"c", "d", "e"}));

    // A click while the pointer is over an arrow scrolls instead of choosing.
    box.UpdateHover({5, 5});
    box.SetSelectedPart(5);
    // Part 5 is the last, so the view ends at d, e and f and there is nothing further down.
    EXPECT_EQ(box.GetFirstVisibleLine(), 3);
    EXPECT_FALSE(box.CanScrollDown());
    std::this_thread::sleep_for(std::chrono::milliseconds(12));
    box.WheelScroll(TDialogChoiceBox::kWheelUp);
    EXPECT_EQ(box.GetFirstVisibleLine(), 2);
    // The dialog still runs and no action was started, so none of the scrolling was taken for a
    // choice.
    EXPECT_TRUE(control.GetRunningDialog() == dialog);
    EXPECT_TRUE(GetRunningActions().empty());
}

TEST_F(DialogBoxTest, ScriptScrollPositionsOutsideTheLinesAreIgnored) {
    hero.SetRect(XmlId::CharacterDialogArea, TRect(100, 400, 300, 60), 2); // three lines fit
    for (const char* line : {"a", "b", "c", "d", "e", "f"})
        Part(dialog, line);
    control.StartDialog(dialog);
    box.SetScrollPosition(2);
    EXPECT_EQ(box.GetScrollPosition(), 2);
    EXPECT_EQ(LineTops()[2], 400);
    // Six lines have the positions 0 to 5, so 6 is the first one past the end. Values outside are
    // dropped and not moved to the nearest valid one, which is why the position stays at 2.
    for (int32_t outside : {-1, 6, 1 << 30})
        box.SetScrollPosition(outside);
    EXPECT_EQ(box.GetScrollPosition(), 2);
    EXPECT_EQ(LineTops()[2], 400);
}

TEST_F(DialogBoxTest, ConfirmingBuildsTheDialogActionWithBothSpeakers) {
    TQelObjRef guard = Named(TableId::Characters, "Guard");
    // Owned by the guard while the hero is the current character, so the question and the answer
    // get different speakers.
    TQelObjRef talk = game.CreateObject(TableId::Dialogs, guard, XmlId::CharacterDialogs, false);
    TQelObjRef own = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    TQelObjRef step = game.CreateObject(TableId::ActionParts, own, XmlId::ActionActionParts, false);
    step.SetInt(XmlId::ActionPartCommand, 1, 2);
    TQelObjRef ask = Part(talk, "May I pass?");
    // Takes the part out of the dialog once it has been chosen, which leaves "Bye" as the reason
    // to return.
    ask.SetBool(XmlId::DialogPartRemove, true, 2);
    ask.StoreLink(XmlId::DialogPartAnswerText, Text("No."), false, false);
    ask.StoreLink(XmlId::DialogPartAction, own, false, false);
    Part(talk, "Bye");

    // A dialog action left from before loses its parts.
    TQelObjRef old =
        game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameDialogAction, false);
    // If this old part were kept, the count below would be five instead of four.
    game.CreateObject(TableId::ActionParts, old, XmlId::ActionActionParts, false);

    control.StartDialog(talk);
    box.SetSelectedPart(0);
    box.Select();

    // By the time Select returns, the dialog has ended and the box is empty; what comes next is up
    // to the action.
    EXPECT_TRUE(control.GetRunningDialog().IsEmpty());
    EXPECT_EQ(box.GetLineCount(), 0);
    EXPECT_FALSE(ask.GetBool(XmlId::DialogPartAvailable));
    EXPECT_TRUE(ask.GetBool(XmlId::DialogPartUsed));
    const std::vector<TQelObjRef> parts = ActionParts();
    // The order is the question, the answer, the step of the part's own action and last the return
    // to the dialog.
    ASSERT_EQ(parts.size(), 4u);
    // The run steps through the list as stored: it holds the parts in the same order.
    std::vector<TQelObjRef> stored;
    game.GetGameObject().GetLink(XmlId::GameDialogAction).GetLinks(XmlId::ActionActionParts, 0, stored);
    EXPECT_TRUE(stored == parts);
    EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartCommand), 23);
    EXPECT_EQ(TTextRef(parts[0].GetLink(XmlId::ActionPartLink)).GetText(), u"May I pass?");
    EXPECT_EQ(parts[0].GetLink(XmlId::ActionPartAltLink), hero);
    EXPECT_EQ(TTextRef(parts[1].GetLink(XmlId::ActionPartLink)).GetText(), u"No.");
    EXPECT_EQ(parts[1].GetLink(XmlId::ActionPartAltLink), guard);
    EXPECT_EQ(parts[2].GetInt(XmlId::ActionPartCommand), 1);  // the part's own action
    EXPECT_EQ(parts[3].GetInt(XmlId::ActionPartCommand), 13); // back to the dialog: "Bye" is left
    EXPECT_EQ(parts[3].GetLink(XmlId::ActionPartLink), talk);
    EXPECT_TRUE(IsActionRunning(game.GetGameObject().GetLink(XmlId::GameDialogAction)));
}

TEST_F(DialogBoxTest, ContinuationByNextDialogAndReturnKind) {
    // Nests the dialogs: inner has a part, that part owns sub as its next dialog, and sub offers
    // the choice. So inner is one level above sub.
    TQelObjRef inner = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    TQelObjRef innerPart = game.CreateObject(TableId::DialogParts, inner, XmlId::DialogDialogParts, false);
    TQelObjRef sub = game.CreateObject(TableId::Dialogs, innerPart, XmlId::DialogPartNextDialog, false);
    TQelObjRef choice = Part(sub, "choice");
    // Gives inner something to offer, so that returning to it has a point.
    Part(inner, "still here");
    struct Case {
        int32_t returnKind;
        bool next;
        TQelObjRef expected;
    };
    TQelObjRef follow = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    Part(follow, "then");
    // A linked next dialog is taken first. Without one the return kind decides: 0 stays in the
    // same dialog, 1 goes one level up to inner, and 2 ends the talk.
    const Case cases[] = {{0, true, follow}, {0, false, sub}, {1, false, inner}, {2, false, {}}};
    for (const Case& c : cases) {
        // The dialogs are shared by all rows, so the choice is set up again each time; storing an
        // empty reference below also removes the link of the row before.
        choice.SetBool(XmlId::DialogPartAvailable, true, 2);
        choice.SetInt(XmlId::DialogPartReturn, c.returnKind, 2);
        choice.StoreLink(XmlId::DialogPartNextDialog, c.next ? follow : TQelObjRef(), false, false);
        control.StartDialog(sub);
        box.SetSelectedPart(0);
        box.Select();
        const std::vector<TQelObjRef> parts = ActionParts();
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(parts.empty());
        const bool continues = parts.back().GetInt(XmlId::ActionPartCommand) == 13;
        EXPECT_EQ(continues, !c.expected.IsEmpty()) << "return " << c.returnKind;
        if (continues) {
            EXPECT_EQ(parts.back().GetLink(XmlId::ActionPartLink), c.expected) << "return " << c.returnKind;
        }
        // Ends the action this row started before the next row opens a dialog and builds another.
        DestroyAllActions();
    }
}

TEST_F(DialogBoxTest, EffectsAdvanceWithTheFrame) {
    Part(dialog, "one");
    Part(dialog, "two");
    control.StartDialog(dialog);
    // The frame time is in milliseconds and the effects get seconds. Each part has its own
    // effects, so both add 0.5 to the shared total.
    box.Update(500);
    EXPECT_DOUBLE_EQ(text.advanced, 1.0); // two parts, half a second each
}

} // namespace
