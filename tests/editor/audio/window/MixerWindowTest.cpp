// The audio mixer workspace over the demo project in a window under the private X server, by
// pushed input alone: the music bus chosen in the tree (its top bar's buttons clear of the
// preview bar), its fader dragged and the drag undone,
// a send added by its button and undone, with the bus's stored settings text read before,
// after and after each undo; a mixer bus dragged onto another in the tree, with the stored
// order read before, after and after the undo; and a sound bus chosen in the tree, whose page
// shows its file's whole description and its waveform once the summary worker has read it,
// frames going on meanwhile.

#include <string>
#include <vector>

#include <SDL.h>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "audio/sound/ContainerVoices.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/Fader.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

class MixerWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Every game has the music volume bus; the mixer bus below it is the one a person adjusts.
        const TQelObjRef volume = Named(u"eMusicVolume", TableId::AudioBusses);
        music = game.CreateObject(TableId::AudioBusses, volume, XmlId::AudioBusLinks, false);
        music.SetInt(XmlId::AudioBusType, soundengine::kMixerBus, TQuelvarineObject::kStoreAndNotify);
        music.SetName(TUtf8String("Music"));
        // A sound bus playing the demo's theme.
        sound = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioContainerLinks, false);
        sound.SetInt(XmlId::AudioBusType, soundengine::kSoundBus, TQuelvarineObject::kStoreAndNotify);
        sound.SetName(TUtf8String("Theme"));
        const std::string source = "[{'type':'sound','src':'qelpath:" + folder.Os("demo/sounds/theme.ogg") + "'}]";
        sound.SetString(XmlId::AudioBusSettings, TUtf8String(source.c_str()), TQuelvarineObject::kStoreAndNotify);
        view = Place(new AudioMixerWorkspace(WorkspaceHooks()), {0, 0, float(kRootWidth), float(kRootHeight)});
        Run();
        Run();
    }
    void TearDown() override {
        soundengine::DeleteContainerVoices();
        soundengine::ClearMixerRegistry();
        ClearLanguageTexts();
        DemoWindowTest::TearDown();
    }
    std::string Stored() const { return music.GetUtf8String(XmlId::AudioBusSettings).ToStdString(); }
    // The names of the game's mixer buses in their stored order.
    std::string MixerOrder() const {
        std::vector<TQelObjRef> mixers;
        game.GetGameObject().GetLinks(XmlId::GameAudioMixLinks, 1, mixers);
        std::string names;
        for (const TQelObjRef& mixer : mixers)
            names += (names.empty() ? "" : ",") + mixer.GetName().ToStdString();
        return names;
    }
    // A click on the bus's row of the tree, then a frame.
    void ClickRow(const TQelObjRef& bus) {
        QelObjTreeCtrl* tree = view->busses->GetTree();
        TreeItem* item = FindObjectItem(*tree, bus);
        ASSERT_NE(item, nullptr);
        int32_t x = 60, y = tree->GetItemY(item) + tree->GetItemHeight() / 2;
        tree->LocalToGlobal(x, y);
        PushClick(x, y);
        Run();
    }
    void Centre(Component& component, int32_t& x, int32_t& y) {
        x = int32_t(component.GetRect().width / 2);
        y = int32_t(component.GetRect().height / 2);
        component.LocalToGlobal(x, y);
    }

    TQelObjRef music;
    TQelObjRef sound;
    AudioMixerWorkspace* view = nullptr;
};

TEST_F(MixerWindow, TheMusicBusFaderIsDraggedAndASendAddedEachUndoneInOneStep) {
    view->busses->GetTree()->SelectObject(Named(u"eMusicVolume", TableId::AudioBusses));
    Run();
    ASSERT_NO_FATAL_FAILURE(ClickRow(music));
    AudioBusPage& page = *view->page;
    ASSERT_EQ(page.title->GetText().substr(page.title->GetText().size() - 7), ": Music");
    ASSERT_TRUE(page.fader->IsVisible());
    {
        // The fader's title stands above its strip and its value below it, inside its box.
        const Fader& shown = *page.fader;
        ASSERT_TRUE(shown.font);
        const float line = float(shown.font->lineHeight);
        const float stripBottom = shown.GetRect().height - shown.paddingBottom;
        EXPECT_LE(10 + line, shown.paddingTop) << "the strip runs through the title";
        EXPECT_LE(stripBottom + 10 + line, shown.GetRect().height) << "the value is drawn below the box";
    }
    // The top bar's buttons stand apart from the preview bar below them: just above the play
    // button the page shows, not a button's face.
    Run();
    const std::vector<uint8_t> rgb = ReadFramebufferRgb(*target, kRootWidth, kRootHeight);
    const auto pixel = [&](int32_t x, int32_t y) {
        const size_t at = (size_t(y) * kRootWidth + size_t(x)) * 3;
        return std::vector<uint8_t>(rgb.begin() + std::ptrdiff_t(at), rgb.begin() + std::ptrdiff_t(at + 3));
    };
    int32_t playX = int32_t(page.playButton->GetRect().width / 2), playY = 0;
    page.playButton->LocalToGlobal(playX, playY);
    for (Button* button : {page.newAutomation, page.newSend}) {
        ASSERT_TRUE(button->IsVisible());
        int32_t left = 0, top = 0, right = int32_t(button->GetRect().width), bottom = int32_t(button->GetRect().height);
        button->LocalToGlobal(left, top);
        button->LocalToGlobal(right, bottom);
        EXPECT_TRUE(bottom <= playY || right <= playX || playX < left) << "a button's rectangle reaches the preview bar";
        if (left <= playX && playX < right) {
            EXPECT_NE(pixel(playX, playY - 2), pixel((left + right) / 2, bottom - 3))
                << "a button is drawn right down to the play button";
        }
    }
    const std::string before = Stored();

    // From the 0 dB mark down to the -12 dB mark of the fader's scale, in steps.
    Fader& fader = *page.fader;
    const TRectF inner = fader.GetRect();
    const auto at = [&](double fraction, int32_t& gx, int32_t& gy) {
        gx = int32_t(inner.width / 2);
        gy = int32_t(fader.paddingTop + (inner.height - fader.paddingTop - fader.paddingBottom) * fraction);
        fader.LocalToGlobal(gx, gy);
    };
    int32_t gx = 0, gy = 0;
    at(FaderFractionOf(0), gx, gy);
    PushMove(gx, gy);
    PushButton(true, gx, gy);
    for (double fraction : {0.3, 0.4, 0.5}) {
        at(fraction, gx, gy);
        PushMove(gx, gy);
    }
    PushButton(false, gx, gy);
    Run();
    const std::string after = Stored();
    EXPECT_LT(fader.value, -10);
    EXPECT_GE(fader.value, -12.5);
    EXPECT_NE(after.find("\"volume\":" + std::to_string(fader.value).substr(0, 5)), std::string::npos) << after;

    PushControlZ();
    EXPECT_EQ(Stored(), before) << "one undo takes the whole drag back";
    EXPECT_EQ(fader.value, 0) << "the page shows the restored volume";

    // The same page adds a send by its button; one undo takes that away too.
    ASSERT_TRUE(page.newSend->IsVisible());
    Centre(*page.newSend, gx, gy);
    PushClick(gx, gy);
    Run();
    EXPECT_NE(Stored().find("\"send\":[{"), std::string::npos) << Stored();
    ASSERT_EQ(page.sendArea->GetChildren().size(), 1u);
    EXPECT_TRUE(page.sendArea->GetChildren().front()->IsVisible());
    EXPECT_GT(page.sendArea->GetChildren().front()->GetRect().height, 0) << "the row is laid out on the page";
    PushControlZ();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(page.sendArea->GetChildren().empty()) << "the page shows the bus without the send";
}

TEST_F(MixerWindow, AMixerBusDraggedOntoAnotherTakesItsPlaceAndTheUndoPutsItBack) {
    std::vector<TQelObjRef> mixers;
    game.GetGameObject().GetLinks(XmlId::GameAudioMixLinks, 1, mixers);
    // The demo's four volume buses: music, sound, speech and movie.
    ASSERT_GE(mixers.size(), 2u);
    QelObjTreeCtrl* tree = view->busses->GetTree();
    TreeItem* first = FindObjectItem(*tree, mixers.front());
    TreeItem* last = FindObjectItem(*tree, mixers.back());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    const std::string before = MixerOrder();
    const std::string lastName = mixers.back().GetName().ToStdString();
    const std::string expected = lastName + "," + before.substr(0, before.size() - lastName.size() - 1);

    // From the last mixer's row up to the lower half of the first's, in steps.
    const int32_t rowHeight = tree->GetItemHeight();
    int32_t x = 60, fromY = tree->GetItemY(last) + rowHeight / 2, toX = 60;
    int32_t toY = tree->GetItemY(first) + rowHeight * 3 / 4;
    tree->LocalToGlobal(x, fromY);
    tree->LocalToGlobal(toX, toY);
    PushMove(x, fromY);
    PushButton(true, x, fromY);
    for (int32_t step = 1; step <= 4; ++step)
        PushMove(x, fromY + (toY - fromY) * step / 4);
    PushButton(false, x, toY);
    Run();
    EXPECT_EQ(MixerOrder(), expected) << "it takes the first place; before: " << before;
    TreeItem* moved = FindObjectItem(*tree, mixers.back());
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->parent, nullptr);
    EXPECT_EQ(moved->parent->children.front(), moved) << "the tree follows";

    PushControlZ();
    EXPECT_EQ(MixerOrder(), before) << "one undo puts it back";
}

// Without a sound device a preview cannot be heard: the play button's click says so in a
// message, once, instead of letting the preview stop after its first moment unexplained.
TEST_F(MixerWindow, PlayWithoutASoundDeviceSaysWhyNothingIsHeard) {
    // No driver of that name: the device that the first preview asks for cannot be opened.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    ASSERT_NO_FATAL_FAILURE(ClickRow(sound));
    AudioBusPage& page = *view->page;
    int32_t x = 0, y = 0;
    Centre(*page.playButton, x, y);
    const auto message = [&] {
        for (size_t i = 0; i < root->GetLayerCount(); ++i)
            if (auto* dialog = dynamic_cast<MessageDialog*>(root->GetLayer(i)))
                return dialog;
        return static_cast<MessageDialog*>(nullptr);
    };
    PushClick(x, y);
    Run();
    MessageDialog* told = message();
    ASSERT_NE(told, nullptr) << "nothing on the screen says why nothing is heard";
    told->Close(0);
    for (int i = 0; i < 40; ++i)
        Run();
    PushClick(x, y);
    Run();
    EXPECT_EQ(message(), nullptr) << "the page tells it once";
}

TEST_F(MixerWindow, ASoundBusPageShowsItsFilesWaveformOnceRead) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    QelObjTreeCtrl* tree = view->busses->GetTree();
    // Its row shown (the containers opened), the music bus chosen; then the click.
    ASSERT_TRUE(tree->SelectObject(sound));
    tree->SelectObject(music);
    Run();
    ASSERT_NO_FATAL_FAILURE(ClickRow(sound));
    AudioWaveformComponent& waveform = *view->page->waveform;
    ASSERT_TRUE(waveform.IsVisible());
    // The title says what the file is in all the width that the file's controls leave it: it
    // reaches the file label, which stands at the right with the path beside it.
    Label& title = *view->page->title;
    EXPECT_NE(title.GetText().find(" / "), std::string::npos) << title.GetText();
    EXPECT_NE(title.GetText().find(" Hz"), std::string::npos) << title.GetText();
    const TRectF file = view->page->fileLabel->GetRect();
    EXPECT_GE(title.GetRect().x + title.GetRect().width, file.x - 1) << title.GetText();
    EXPECT_GE(view->page->path->GetRect().x, file.x + file.width - 1);

    int32_t frames = 0;
    while (!(waveform.GetSummary() && waveform.GetSummary()->Ready()) && frames < 500) {
        SDL_Delay(5);
        Run();
        ++frames;
    }
    ASSERT_LT(frames, 500) << "the file is read within a few seconds";
    Run();

    // The inner area's middle row, where every column of a sounding file has its line, against
    // its top row, which only a full-scale sample reaches.
    const std::vector<uint8_t> rgb = ReadFramebufferRgb(*target, kRootWidth, kRootHeight);
    int32_t left = int32_t(waveform.paddingLeft), top = int32_t(waveform.paddingTop);
    waveform.LocalToGlobal(left, top);
    const int32_t width = int32_t(waveform.GetRect().width - waveform.paddingLeft - waveform.paddingRight);
    const int32_t middle = top + int32_t(waveform.GetRect().height - waveform.paddingTop - waveform.paddingBottom) / 2;
    ASSERT_GT(width, 100);
    int32_t drawn = 0;
    for (int32_t column = left; column < left + width && column < kRootWidth; ++column) {
        const size_t at = (size_t(middle) * kRootWidth + size_t(column)) * 3;
        const size_t above = (size_t(top) * kRootWidth + size_t(column)) * 3;
        if (rgb[at] != rgb[above] || rgb[at + 1] != rgb[above + 1] || rgb[at + 2] != rgb[above + 2]) ++drawn;
    }
    EXPECT_GT(drawn, width * 9 / 10) << "the waveform fills the view";
}

} // namespace
