// The translator page (id and name, the two languages, the jumps to the speaking action part
// and to the text's place) and the sprite page's preview of the field's picture.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/TextLanguages.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/EditorTranslator.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/properties/PageHarness.h"

namespace {

// Adds two languages and a text spoken by an action part to the harness's project, and records the
// page's jumps instead of following them.
class TranslatorPage : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        const TQelObjRef gameObject = game.GetGameObject();
        english = game.CreateObject(TableId::Languages, gameObject, XmlId::GameLanguages, false);
        german = game.CreateObject(TableId::Languages, gameObject, XmlId::GameLanguages, false);
        // Both languages are set before a page is opened, so its first control shows English and
        // its second German.
        SetCurrentTextLanguage(english);
        SecondTextLanguage() = german;
        // The chain from action to part to text is what the jump follows upwards: from the text it
        // has to find the part that speaks it, and from there the action.
        action = game.CreateObject(TableId::Actions, gameObject, XmlId::GameActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        spoken = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
        spoken.SetName(TUtf8String("Greeting"));
        // Entries are keyed by the id of the language object, and a missing one is added on the
        // way.
        TTextRef(spoken).GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Hello");
        TTextRef(spoken).GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String("Hallo");
        // The hook belongs to the class and not to one page, and the lambda captures this fixture;
        // TearDown therefore has to remove it before the fixture is gone.
        EditorTranslator::SetActionPartOpener([this](BaseContainer*, const TQelObjRef& a, const TQelObjRef& p) {
            opened.push_back({a, p});
        });
        EditorTranslator::SetNavigator([this](const TQelObjRef& object) { navigated.push_back(object); });
    }
    void TearDown() override {
        EditorTranslator::SetActionPartOpener(nullptr);
        EditorTranslator::SetNavigator(nullptr);
        // The two languages are global as well and refer to objects of this test's game, so they
        // are emptied before the base class tears down.
        CurrentTextLanguage() = TQelObjRef();
        SecondTextLanguage() = TQelObjRef();
        PageHarness::TearDown();
    }
    // As a choice from the second control's language menu.
    void PreviewIn(EditorTranslator& page, const TQelObjRef& language) {
        // The test does not know where a language stands in the menu, so it tries the first eight
        // entries until the wanted one is set. If it is set already, nothing is chosen.
        for (int32_t index = 0; index < 8 && !(SecondTextLanguage() == language); ++index)
            page.GetPreviewText()->SelectLanguage(index);
        // A failed assertion returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_EQ(SecondTextLanguage(), language);
    }
    TQelObjRef english, german, action, part, spoken;
    std::vector<std::pair<TQelObjRef, TQelObjRef>> opened;
    std::vector<TQelObjRef> navigated;
};

TEST_F(TranslatorPage, ShowsTheTextInBothLanguages) {
    EditorTranslator* page = Open(new EditorTranslator);
    // With no object the page shows the id -1 and an empty name.
    EXPECT_EQ(page->GetIdLabel()->GetText(), "ID -1");
    EXPECT_EQ(page->GetNameLabel()->GetText(), "");
    Select(spoken);
    EXPECT_EQ(page->GetIdLabel()->GetText(), "ID " + std::to_string(spoken.GetId().id));
    EXPECT_EQ(page->GetNameLabel()->GetText(), "Greeting");
    EXPECT_EQ(page->GetEditingText()->GetTextBox()->GetText(), "Hello");
    EXPECT_EQ(page->GetPreviewText()->GetTextBox()->GetText(), "Hallo");

    // Choosing English for the second control makes both show the same text; the first must not
    // react.
    PreviewIn(*page, english);
    EXPECT_EQ(SecondTextLanguage(), english);
    EXPECT_EQ(CurrentTextLanguage(), english) << "the preview language changes the second control only";
    EXPECT_EQ(page->GetPreviewText()->GetTextBox()->GetText(), "Hello");
    EXPECT_EQ(page->GetEditingText()->GetTextBox()->GetText(), "Hello");
    PreviewIn(*page, german);
    EXPECT_EQ(CurrentTextLanguage(), english);
    EXPECT_EQ(page->GetPreviewText()->GetTextBox()->GetText(), "Hallo");

    // Renaming by a command and not by a new selection shows that the label follows notifications.
    ASSERT_TRUE(Run("setName(" + Ref(spoken) + ",'Welcome')"));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetNameLabel()->GetText(), "Welcome");
}

// Both languages are compact spoken-text controls, without flag or preview row: each edits its
// language's text and that entry's voice file, and the second follows the chosen language.
TEST_F(TranslatorPage, EachLanguageHasItsVoiceFile) {
    // The voice file is kept in the same entry as the text, so each language has its own.
    TTextRef(spoken).GetOrAddLanguageEntry(english.GetId().id).sound = TUtf8String("en\\hello.wav");
    TTextRef(spoken).GetOrAddLanguageEntry(german.GetId().id).sound = TUtf8String("de\\hallo.wav");
    EditorTranslator* page = Open(new EditorTranslator);
    Select(spoken);
    for (QelLangTextCtrlEx* control : {page->GetEditingText(), page->GetPreviewText()}) {
        EXPECT_EQ(control->GetFlagBitmap(), nullptr);
        EXPECT_EQ(control->GetPreviewBox(), nullptr);
        EXPECT_FALSE(control->GetDialogButton()->IsVisible());
        // The path control edits the text object itself; the language decides which entry it
        // reads.
        EXPECT_EQ(control->GetVoicePath()->GetObject(), spoken);
    }
    EXPECT_FALSE(page->GetEditingText()->UsesSecondLanguage());
    EXPECT_TRUE(page->GetPreviewText()->UsesSecondLanguage());
    EXPECT_EQ(page->GetEditingText()->GetVoicePath()->GetPath(), u"en\\hello.wav");
    EXPECT_EQ(page->GetPreviewText()->GetVoicePath()->GetPath(), u"de\\hallo.wav");
    // After the switch both controls point at the English file, so the second has changed its
    // voice path along with its text.
    PreviewIn(*page, english);
    EXPECT_EQ(page->GetPreviewText()->GetVoicePath()->GetPath(), u"en\\hello.wav");
    EXPECT_EQ(page->GetEditingText()->GetVoicePath()->GetPath(), u"en\\hello.wav");
}

TEST_F(TranslatorPage, JumpsToTheSpeakingPartOrNowhere) {
    EditorTranslator* page = Open(new EditorTranslator);
    Select(spoken);
    page->ShowAction();
    ASSERT_EQ(opened.size(), 1u);
    // The opener gets the action first and the part second.
    EXPECT_EQ(opened[0].first, action);
    EXPECT_EQ(opened[0].second, part);
    page->GoToText();
    EXPECT_EQ(navigated, std::vector<TQelObjRef>{spoken});

    // Two texts without a speaker: one has no parent at all, the other belongs to a scene as its
    // name. Neither may open anything or reuse the jump recorded above.
    const TQelObjRef loose = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
    const TQelObjRef named = hall.GetLink(XmlId::SceneName);
    for (const TQelObjRef& text : {loose, named}) {
        Select(text);
        page->ShowAction();
    }
    EXPECT_EQ(opened.size(), 1u) << "a text not spoken by an action part opens nothing";
}

using SpritePage = PageHarness;

TEST_F(SpritePage, ThePreviewFollowsTheSpriteAndEmptiesWithoutAnObject) {
    EditorSprite* page = Open(new EditorSprite(XmlId::ObjectSprite));
    EXPECT_EQ(page->GetPath()->GetField(), XmlId::ObjectSprite);
    // The sprite is created in the very field the page was built for, which is how the page finds
    // it from the lamp.
    const TQelObjRef sprite = game.CreateObject(TableId::Sprites, lamp, XmlId::ObjectSprite, false);
    ASSERT_FALSE(sprite.IsEmpty());
    sprite.SetSprite(XmlId::SpriteSprite, TSprite(wxString(u"pictures\\lamp.png")), 0);
    Select(lamp);
    EXPECT_EQ(page->GetPicture().GetPathRef().ToStdString(), "pictures\\lamp.png");
    // Deselecting must clear the picture too, or the last object's sprite would stay on an empty
    // page.
    Deselect(lamp);
    EXPECT_TRUE(page->GetPicture().GetPathRef().ToStdString().empty()) << "no object, no picture";
}

} // namespace
