// Running texts: lines laid out, hooks and handlers, hover and click regions, output kinds,
// pausing, script placement and destruction during the update walk.
#include "runtime/texts/TGText.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/texts/THText.h"
#include "runtime/texts/TTextServices.h"
#include "runtime/texts/TextHandlers.h"
#include "text/markup/HoverTag.h"

namespace {

// Stands in for the services and logs the handler calls in order as short strings, such as
// "started@TextStartedHook" or "onHover in look", so one comparison checks names, arguments and
// sequence. There is no font manager, so the tests look at lines, breaks and tags, not at measured
// sizes.
struct FakeServices : TTextServices {
    FakeServices() { Install(this); }
    ~FakeServices() override { Install(nullptr); }
    wxPoint GetCursorPosition() override { return cursor; }
    TRect GetScreenArea() override { return {0, 0, 1280, 720}; }
    TRect GetGameArea() override { return {0, 0, 1280, 600}; }
    TFontManager* GetFontManager() override { return nullptr; }
    TSignalSlot* GetSoundSystem() override { return nullptr; }
    bool CallTextEvent(const std::string& function, const char* hookName, const TQelObjRef&) override {
        calls.push_back(function + "@" + hookName);
        return true;
    }
    bool CallPositionHook(const std::string& function, const TQelObjRef&, bool& placed) override {
        calls.push_back(function);
        placed = placedByScript;
        return true;
    }
    bool CallTextHook(const std::string& function, const TQelObjRef&, wxString& text) override {
        calls.push_back(function);
        text = replacement;
        return true;
    }
    bool CallRenderHook(const std::string&, const TQelObjRef&, const std::vector<wxString>&,
                        const std::vector<int32_t>&, const wxPoint&, int32_t, uint32_t, bool&) override {
        return false;
    }
    bool CallHoverHandler(const std::string& function, const TRect&, const wxString& text, bool entered) override {
        calls.push_back(function + (entered ? " in " : " out ") + WxStringToUtf8(text));
        // Runs inside the handler call, and so inside the update walk, which lets a test destroy a
        // text at that moment.
        if (onHover) onHover();
        return true;
    }
    bool CallClickHandler(const std::string& function, const TRect&, const wxString& text) override {
        calls.push_back(function + " click " + WxStringToUtf8(text));
        return true;
    }

    wxPoint cursor{-1, -1};
    bool placedByScript = false;
    wxString replacement;
    std::vector<std::string> calls;
    std::function<void()> onHover;
};

class TGTextTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Handlers are cleared first, so destroying the leftover texts calls none of them. The
        // loop uses a copy, since each destruction changes the running list.
        SetTextStartedHandler("");
        SetTextStoppedHandler("");
        SetTextTextHook("");
        SetTextPositionHook("");
        for (TGText* text : std::vector<TGText*>(GetRunningTexts())) DestroyRunningText(text);
    }
    TTextRef Text(const char* utf8) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return text;
    }
    TQelObjRef State() { return game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false); }
    // Takes the showing by value, so switching autoEnd off does not alter the caller's copy. The
    // new text belongs to the running list, not to the caller.
    TGText* Show(const char* utf8, TTextShowing showing = {}) {
        showing.autoEnd = false;
        return new THText(State(), Text(utf8), showing);
    }
    // Nothing is drawn in these tests, so the region is set by hand: x from 100 to 150, y from 100
    // to 120. The cast is unchecked, and the tag at this index must be a HoverTag.
    static HoverTag& Hover(TGText& text, size_t index) {
        auto& tag = static_cast<HoverTag&>(*text.GetTags()[index]);
        tag.x = 100, tag.y = 100, tag.width = 50, tag.height = 20; // where the renderer drew it
        return tag;
    }
    static wxString Current(const TGText& text) { return text.GetString(XmlId::TextCurrentText); }

    FakeServices services;
    TQuelvarineGame game;
};

} // namespace

TEST_F(TGTextTest, LinesAreLaidOutTagFreeOneAfterTheOther) {
    // The <p1> tag ends the first part after one second, and <br/> breaks a line within a part.
    TGText* text = Show("Hi <b>bold</b><p1>second<br/><#f00>red");
    EXPECT_EQ(Current(*text), wxString(u"Hi bold"));
    ASSERT_EQ(text->GetTags().size(), 1u);
    // Tag positions count in the tag-free text: "Hi " is three characters, so the bold starts at
    // 3.
    EXPECT_EQ(text->GetTags()[0]->start, 3);
    EXPECT_EQ(text->GetLines(), std::vector<wxString>{u"Hi bold"});
    // 999 is one short of the pause, and the next 1 completes it, which pins the change to exactly
    // 1000.
    UpdateRunningTexts(999);
    EXPECT_EQ(Current(*text), wxString(u"Hi bold"));
    UpdateRunningTexts(1);
    EXPECT_EQ(Current(*text), wxString(u"second\nred"));
    EXPECT_EQ(text->GetLines(), (std::vector<wxString>{u"second", u"red"}));
    // The break is the index of the newline, right after the six letters of "second".
    EXPECT_EQ(text->GetLineBreaks(), std::vector<int32_t>{6});
    // Only the new part's tags remain; the bold tag went with the first part.
    ASSERT_EQ(text->GetTags().size(), 1u);
    EXPECT_EQ(text->GetTags()[0]->kind, uint32_t(FXTag::kColor));
}

TEST_F(TGTextTest, HandlersAndTheTextHookRunUnderTheirNames) {
    SetTextStartedHandler("started");
    SetTextStoppedHandler("stopped");
    SetTextTextHook("retext");
    // The hook's answer is parsed like any other text, so its markup becomes a tag and does not
    // show in the current text.
    services.replacement = u"<i>new</i> words";
    TGText* text = Show("old words");
    EXPECT_EQ(Current(*text), wxString(u"new words"));
    EXPECT_EQ(text->GetTags().size(), 1u);
    DestroyRunningText(text);
    // The text hook runs before the started handler, and destroying a text that still runs calls
    // the stopped handler.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"retext", "started@TextStartedHook", "stopped@TextStoppedHook"}));
    EXPECT_TRUE(GetRunningTexts().empty());
}

TEST_F(TGTextTest, HoverAndClickRegionsCallTheirHandlers) {
    TGText* text = Show("a <hl onHover>look</h> and <hc onClick>press</h>");
    // Only the first tag gets a region for now; the click tag has none until later.
    Hover(*text, 0);
    services.cursor = {120, 110};
    UpdateRunningTexts(10);
    UpdateRunningTexts(10); // no change, no call
    services.cursor = {0, 0};
    UpdateRunningTexts(10);
    services.cursor = {120, 110};
    UpdateRunningTexts(10);
    // The cursor is inside the first tag's region, but a click needs a tag with a click handler.
    EXPECT_FALSE(text->HandleClick()) << "the hover tag has no click handler";
    // Both tags now cover the same rectangle, and the click must reach the one that handles it.
    Hover(*text, 1);
    EXPECT_TRUE(text->HandleClick());
    // HandleClick asks for the cursor itself. As no update runs while the cursor is away, the
    // hover region still counts as entered, and moving back logs nothing.
    services.cursor = {500, 500};
    EXPECT_FALSE(text->HandleClick());
    services.cursor = {120, 110};
    // Destroying the text closes the open hover, so every "in" is matched by an "out", the last
    // one coming after the click.
    DestroyRunningText(text); // the mouse is still over the hover region
    EXPECT_EQ(services.calls, (std::vector<std::string>{"onHover in look", "onHover out look", "onHover in look",
                                                        "onClick click press", "onHover out look"}));
}

TEST_F(TGTextTest, ATextDestroyedByItsHandlerDuringTheWalkGoesAfterIt) {
    TGText* doomed = Show("<hl onHover>x</h>");
    TGText* other = Show("still here");
    Hover(*doomed, 0);
    services.cursor = {110, 110};
    // Destroys the text from within its own update. The second call checks that asking twice for
    // the same text does no harm.
    services.onHover = [&] {
        DestroyRunningText(doomed);
        DestroyRunningText(doomed);
    };
    // The walk has to get past the doomed text and leave only the other one in the list.
    UpdateRunningTexts(10);
    EXPECT_EQ(GetRunningTexts(), std::vector<TGText*>{other});
    // The lambda refers to local variables, so it is removed before they go out of scope and
    // TearDown destroys the remaining text.
    services.onHover = nullptr;
}

TEST_F(TGTextTest, ATextThatReleasedItsStateGoesWithoutTouchingIt) {
    SetTextStoppedHandler("stopped");
    TGText* text = Show("kept");
    // A separate reference to the state object, needed because the text is deleted below while the
    // object is still examined.
    const TQelObjRef state = *text;
    text->ReleaseState();
    DestroyRunningText(text);
    // After ReleaseState the text no longer speaks for the object, so its end neither calls the
    // stopped handler nor removes the object, which still counts as 1 below.
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(state.GetString(XmlId::TextCurrentText), wxString(u"kept"));
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveTexts), 1);
    // The deleted text no longer listens to the object.
    state.SetPoint(XmlId::TextPosition, wxPoint(1, 2), TQuelvarineObject::kNotifyIfDifferent);
}

TEST_F(TGTextTest, ObjectTextsFollowTheObjectOutputSetting) {
    TQelObjRef g = game.GetGameObject();
    g.SetInt(XmlId::GameTextOutput, 0, 0);
    g.SetInt(XmlId::GameObjectTextOutput, 1, 0); // speech only
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    TTextShowing showing;
    // The owner makes this an object's text, so the object setting of 1 applies and the line stays
    // empty, although the text runs and keeps its owner and position.
    showing.owner = object;
    showing.position = {40, 50};
    TGText* objectText = Show("said, not shown", showing);
    EXPECT_EQ(Current(*objectText), wxString());
    EXPECT_EQ(objectText->GetLink(XmlId::TextOwner), object);
    // Without an owner the game's own setting of 0 applies, and the text is shown.
    TGText* gameText = Show("shown", {});
    EXPECT_EQ(Current(*gameText), wxString(u"shown"));
    EXPECT_EQ(gameText->GetPoint(XmlId::TextPosition), wxPoint(0, 0));
    EXPECT_EQ(objectText->GetPoint(XmlId::TextPosition), wxPoint(40, 50));
}

TEST_F(TGTextTest, PausedTextsKeepTheirLine) {
    TGText* text = Show("one<p1>two");
    PauseAllTexts();
    // Time during a pause is not made up later: 5000 would cover the one-second wait five times
    // over, yet after resuming the full 1000 is still needed.
    UpdateRunningTexts(5000);
    EXPECT_EQ(Current(*text), wxString(u"one"));
    ResumeAllTexts();
    UpdateRunningTexts(1000);
    EXPECT_EQ(Current(*text), wxString(u"two"));
    text->SaveElapsed();
    // The elapsed time starts again with the new line, so the saved value is 0 and not 1000.
    EXPECT_EQ(text->GetInt(XmlId::TextTimeElapsed), 0);
}

TEST_F(TGTextTest, AScriptWritingThePositionTakesOverPlacement) {
    SetTextPositionHook("place");
    TGText* text = Show("here");
    // The hook is called but reports that it placed nothing, so the text counts as placed neither
    // by the engine nor by a script.
    text->UpdatePosition();
    EXPECT_FALSE(text->IsEnginePlaced()) << "no speaker: the engine leaves the text where it was given";
    EXPECT_EQ(services.calls, std::vector<std::string>{"place"});
    EXPECT_FALSE(text->IsScriptPlaced());
    // The write to the position itself marks the text as placed by script, whatever the hook
    // answered.
    text->SetPoint(XmlId::TextPosition, {5, 6}, 0);
    EXPECT_TRUE(text->IsScriptPlaced());
}

TEST_F(TGTextTest, ALoadedTextContinuesFromItsSavedState) {
    TQelObjRef state = State();
    // The saved line still holds its markup, so restoring has to parse it again to get the plain
    // text and the tag.
    state.SetString(XmlId::TextCurrentText, wxString(u"<b>saved</b> line"), 0);
    state.SetInt(XmlId::TextTimeElapsed, 700, 0);
    state.SetInt(XmlId::TextTimeToWait, 1000, 0);
    state.SetBool(XmlId::TextActive, true, 0);
    // The state is filled in before the text is built on it. The text given here must not appear,
    // because the saved line wins.
    auto* text = new THText(state, Text("whatever"));
    text->RestoreState();
    // The wait goes on from 700 of 1000 instead of starting over.
    EXPECT_EQ(text->elapsed, 700);
    EXPECT_EQ(Current(*text), wxString(u"saved line"));
    EXPECT_EQ(text->GetTags().size(), 1u);
    EXPECT_EQ(text->GetSpeaker(), nullptr);
}
