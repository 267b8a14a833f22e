// The particle workspace over the demo project in a window under the private X server, by pushed
// input alone: the demo's fire chosen, its preview scene shown, and its emitter centre dragged
// across the canvas with the "..." pick button on, as a person places an effect in the scene;
// the button shows whether the drag will move the centre.

#include <string>

#include <SDL.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/particles/ParticleSystemView.h"
#include "gui/core/Container.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/Button.h"
#include "tests/editor/DemoWindowTestSupport.h"
#include "tests/graphics/gl/GoldenPicture.h"

namespace {

// The first component below the given one, in the order drawn, that is a T and passes the test.
template <typename T, typename Test> T* FindBelow(Component* component, const Test& test) {
    if (auto* found = dynamic_cast<T*>(component); found && test(*found)) return found;
    if (auto* container = dynamic_cast<Container*>(component))
        for (Component* child : container->GetChildren())
            if (T* found = FindBelow<T>(child, test)) return found;
    return nullptr;
}

class ParticleWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        view = Place(CreateParticleSystemView(WorkspaceHooks()), {0, 0, float(kRootWidth), float(kRootHeight)});
        Run();
        Run();
    }
    void Centre(Component& component, int32_t& x, int32_t& y) {
        x = int32_t(component.GetRect().width / 2);
        y = int32_t(component.GetRect().height / 2);
        component.LocalToGlobal(x, y);
    }
    // Whether the button's face, just inside its left edge, shows the skin's blue of a pressed one
    // once the skin's change of face has run its course.
    bool LooksPressed(Component& button) {
        PushMove(kRootWidth - 1, kRootHeight - 1);
        for (int frame = 0; frame < 25; ++frame) {
            SDL_Delay(20);
            Run();
        }
        int32_t x = 3, y = int32_t(button.GetRect().height / 2);
        button.LocalToGlobal(x, y);
        const std::vector<uint8_t> rgb = ReadFramebufferRgb(*target, kRootWidth, kRootHeight);
        const size_t at = (size_t(y) * kRootWidth + size_t(x)) * 3;
        return rgb[at + 2] > rgb[at] + 40;
    }
    std::string Stored(const TQelObjRef& container) const {
        return container.GetUtf8String(XmlId::ParticleContainerSettings).ToStdString();
    }

    DockManager* view = nullptr;
};

TEST_F(ParticleWindow, ThePickButtonLetsADragOverTheSceneMoveTheEmitterCentre) {
    const TQelObjRef fire = Named(u"Fire", TableId::ParticleContainers);
    auto* list = FindBelow<QelObjListCtrl>(view, [](QelObjListCtrl&) { return true; });
    ASSERT_NE(list, nullptr);
    list->SelectObject(fire);
    Run();
    Run();
    ASSERT_NE(Stored(fire).find("center={320.000000,300.000000}"), std::string::npos) << Stored(fire);
    auto* canvas = FindBelow<TToolBox>(view, [](TToolBox&) { return true; });
    auto* pick = FindBelow<Button>(view, [](Button& button) { return button.GetLabel() == "..."; });
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(pick, nullptr);
    int32_t x, y;
    EXPECT_FALSE(LooksPressed(*pick));
    Centre(*pick, x, y);
    PushClick(x, y);
    Run();
    EXPECT_TRUE(LooksPressed(*pick)) << "the pick mode is on but its button does not say so";
    // A press on the canvas and a drag by 30 and 20 pixels at the canvas's 100 %.
    Centre(*canvas, x, y);
    PushMove(x, y);
    PushButton(true, x, y);
    PushMove(x + 10, y + 10);
    PushMove(x + 30, y + 20);
    PushButton(false, x + 30, y + 20);
    Run();
    Run();
    const std::string moved = Stored(fire);
    EXPECT_EQ(moved.find("center={320.000000,300.000000}"), std::string::npos) << "the centre stayed: " << moved;
    // Without the pick mode the same drag leaves the centre where it is.
    Centre(*pick, x, y);
    PushClick(x, y);
    Run();
    EXPECT_FALSE(LooksPressed(*pick));
    Centre(*canvas, x, y);
    PushMove(x, y);
    PushButton(true, x, y);
    PushMove(x - 40, y - 40);
    PushButton(false, x - 40, y - 40);
    Run();
    EXPECT_EQ(Stored(fire), moved);
}

} // namespace
