// The audio mixer workspace over the demo project in a window under the private X server, by
// pushed input alone: the music bus chosen in the tree, its fader dragged, the drag undone,
// with the bus's stored settings text read before, after and after the undo.

#include <string>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/Fader.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "gui/widgets/Label.h"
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
        view = Place(new AudioMixerWorkspace(WorkspaceHooks()), {0, 0, float(kRootWidth), float(kRootHeight)});
        Run();
        Run();
    }
    void TearDown() override {
        soundengine::DeleteContainerVoices();
        soundengine::ClearMixerRegistry();
        DemoWindowTest::TearDown();
    }
    std::string Stored() const { return music.GetUtf8String(XmlId::AudioBusSettings).ToStdString(); }
    void Centre(Component& component, int32_t& x, int32_t& y) {
        x = int32_t(component.GetRect().width / 2);
        y = int32_t(component.GetRect().height / 2);
        component.LocalToGlobal(x, y);
    }

    TQelObjRef music;
    AudioMixerWorkspace* view = nullptr;
};

TEST_F(MixerWindow, TheMusicBusFaderIsDraggedAndTheDragUndone) {
    QelObjTreeCtrl* tree = view->busses->GetTree();
    tree->SelectObject(Named(u"eMusicVolume", TableId::AudioBusses));
    Run();
    TreeItem* item = FindObjectItem(*tree, music);
    ASSERT_NE(item, nullptr);
    int32_t x = 60, y = tree->GetItemY(item) + tree->GetItemHeight() / 2;
    tree->LocalToGlobal(x, y);
    PushClick(x, y);
    Run();
    AudioBusPage& page = *view->page;
    ASSERT_EQ(page.title->GetText().substr(page.title->GetText().size() - 7), ": Music");
    ASSERT_TRUE(page.fader->IsVisible());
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
}

} // namespace
