// The particle editor in the editor's main window, by input alone: the demo's particle container
// chosen in the particle workspace, the emission count's point dragged up on its curve, and the
// preview on the canvas then showing far more particles; Ctrl+Z brings the stored text back and
// the view shows it again. A number typed key by key into a field is one undo step. A new
// container starts with a picture, so that its particles are seen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/particles/CurveEditorScale.h"
#include "editor/particles/FloatCurveEditor.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "editor/controls/QelObjectList.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TabButton.h"
#include "tests/editor/app/MainWindowFixture.h"

namespace {

class ParticlesByInput : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow();
        if (HasFatalFailure()) return;
        InitEditorCommandSystem(GetEditorGame());
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
    }
    void TearDown() override {
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }
    bool Turns(int count) {
        for (int i = 0; i < count; ++i)
            if (!EditorMainLoopTurn(*graphics, state)) return false;
        return true;
    }
    static std::pair<int32_t, int32_t> Global(Component* c, int32_t x, int32_t y) {
        c->LocalToGlobal(x, y);
        return {x, y};
    }
    void ClickOn(Component* c) {
        const auto [x, y] = Global(c, int32_t(c->GetRect().width / 2), int32_t(c->GetRect().height / 2));
        PushClick(x, y);
        Turns(3);
    }
    void PushDragMove(int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = frame->GetWindowId();
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Keycode key, bool down, uint16_t mod) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = frame->GetWindowId();
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    // The demo's fire chosen in the particle workspace's list, its emission tab in front.
    void ShowTheFiresEmission() {
        ASSERT_TRUE(Load(MakeDemo()));
        ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Fire", TableId::ParticleContainers, fire));
        ASSERT_TRUE(Turns(10));
        ClickOn(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(TableId::ParticleContainers)));
        ASSERT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == TableId::ParticleContainers; }));
        Turns(3);
        auto* list = Find<QelObjListCtrl>();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetRowObject(0), fire);
        const auto [rowX, rowY] = Global(list, 40, list->GetRowOffset(0) + list->GetRowHeight() / 2);
        PushClick(rowX, rowY);
        Turns(5);
        const std::string emission = GetLanguageText("#ParticleEmission");
        auto* tab = Find<TabButton>([&](TabButton& b) { return b.GetLabel() == emission; });
        ASSERT_TRUE(tab);
        ClickOn(tab);
    }
    void ControlZ() {
        PushKey(SDLK_LCTRL, true, KMOD_LCTRL);
        PushKey(SDLK_z, true, KMOD_LCTRL);
        PushKey(SDLK_z, false, KMOD_LCTRL);
        PushKey(SDLK_LCTRL, false, 0);
        Turns(5);
    }
    template <class Shown> Shown* Find(const std::function<bool(Shown&)>& test = [](Shown&) { return true; }) {
        return static_cast<Shown*>(FindShown(frame->GetRoot(), [&](Component* c) {
            auto* shown = dynamic_cast<Shown*>(c);
            return shown && test(*shown);
        }));
    }
    // The pixels around the demo's emitter (centre 320, 300 on the hall, which the canvas shows
    // unscrolled at 100 %) that the additive sparks have made almost white, in the next frame.
    int32_t WhitePixelsAtTheFire(TToolBox& canvas) {
        Turns(2);
        const std::vector<uint8_t> rgb = Screenshot();
        const auto [left, top] = Global(&canvas, 0, 0);
        int32_t white = 0;
        for (int32_t y = top + 60; y < top + 340 && y < kHeight; ++y)
            for (int32_t x = left + 220; x < left + 420 && x < kWidth; ++x) {
                const uint8_t* pixel = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
                white += pixel[0] > 240 && pixel[1] > 240 && pixel[2] > 240;
            }
        return white;
    }

    TQelObjRef fire;
};

TEST_F(ParticlesByInput, ACurvePointDraggedChangesThePreviewAndUndoBringsTheStoredTextBack) {
    ASSERT_NO_FATAL_FAILURE(ShowTheFiresEmission());
    const wxString stored = fire.GetString(XmlId::ParticleContainerSettings);
    auto* count = Find<FloatCurveEditor>();
    auto* canvas = Find<TToolBox>();
    ASSERT_TRUE(count && count->curve && canvas);
    ASSERT_EQ(count->curve->values, (std::vector<float>{3}));
    // Let the preview fill up with the stored rate before it is measured.
    for (int i = 0; i < 60; ++i) Turns(1), SDL_Delay(16);
    const int32_t before = WhitePixelsAtTheFire(*canvas);

    // The emission count's only point, dragged from 3 to about 40 particles a frame.
    const float width = count->GetRect().width, height = 90;
    const CurveEditorScale& scale = count->GetScale();
    const auto [x, y] = Global(count, CurveEditorScale::PointX(width, 0), scale.PointY(height, 3));
    const auto [x2, y2] = Global(count, CurveEditorScale::PointX(width, 0), scale.PointY(height, 40));
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    for (int step = 1; step <= 4; ++step) PushDragMove(x, y + (y2 - y) * step / 4);
    PushMouse(SDL_MOUSEBUTTONUP, x2, y2);
    Turns(3);
    ASSERT_EQ(count->curve->values.size(), 1u);
    EXPECT_GT(count->curve->values[0], 30);
    const wxString edited = fire.GetString(XmlId::ParticleContainerSettings);
    EXPECT_NE(edited, stored);
    EXPECT_EQ(edited.ToUtf8().find(",numberOfEmitted={0.000000,3.000000}"), std::string::npos);
    for (int i = 0; i < 60; ++i) Turns(1), SDL_Delay(16);
    const int32_t after = WhitePixelsAtTheFire(*canvas);
    EXPECT_GT(after, 10 * before + 500) << before << " " << after;

    ControlZ();
    EXPECT_EQ(fire.GetString(XmlId::ParticleContainerSettings), stored);
    // The view reloaded the container: its curve is the stored one again.
    count = Find<FloatCurveEditor>();
    ASSERT_TRUE(count && count->curve);
    EXPECT_EQ(count->curve->values, (std::vector<float>{3}));
}

// The most particles at once, typed as 400 key by key: the stored text changes with every key,
// and one Ctrl+Z brings it back as it was before the first.
TEST_F(ParticlesByInput, ANumberTypedIntoAFieldIsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(ShowTheFiresEmission());
    const wxString stored = fire.GetString(XmlId::ParticleContainerSettings);
    auto* caption = Find<Label>([](Label& l) { return l.GetText() == GetLanguageText("#ParticleMaximumCount"); });
    ASSERT_TRUE(caption);
    const std::vector<Component*>& siblings = caption->GetParent()->GetChildren();
    const auto at = std::find(siblings.begin(), siblings.end(), caption);
    ASSERT_TRUE(at != siblings.end() && at + 1 != siblings.end());
    auto* field = dynamic_cast<Spinner*>(*(at + 1));
    ASSERT_TRUE(field);

    ClickOn(field);
    PushKey(SDLK_LCTRL, true, KMOD_LCTRL);
    PushKey(SDLK_a, true, KMOD_LCTRL);
    PushKey(SDLK_a, false, KMOD_LCTRL);
    PushKey(SDLK_LCTRL, false, 0);
    Turns(2);
    wxString last = stored;
    for (const char* key : {"4", "0", "0"}) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.windowID = frame->GetWindowId();
        text.text.text[0] = key[0];
        SDL_PushEvent(&text);
        Turns(2);
        EXPECT_NE(fire.GetString(XmlId::ParticleContainerSettings), last) << "the key " << key << " wrote";
        last = fire.GetString(XmlId::ParticleContainerSettings);
    }
    PushKey(SDLK_RETURN, true, 0);
    PushKey(SDLK_RETURN, false, 0);
    Turns(2);
    EXPECT_EQ(field->GetText(), "400");
    ClickOn(Find<QelObjListCtrl>());
    ControlZ();
    EXPECT_EQ(fire.GetString(XmlId::ParticleContainerSettings), stored) << "one undo takes the whole number back";
}

// A container made by the list's add button names the editor's soft dot as its picture, which
// the project's graphics folder now holds.
TEST_F(ParticlesByInput, ANewContainerStartsWithAPictureOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(ShowTheFiresEmission());
    auto* list = Find<QelObjListCtrl>();
    ASSERT_TRUE(list);
    std::vector<TQelObjRef> before;
    GetEditorGame()->GetGameObject().GetLinksSorted(XmlId::GameParticleContainerLinks, before);
    QelObjectList& panel = *ListPanel(list);
    ClickOn(panel.GetToolbar()->GetButtonBitmap(panel.GetAddButton()));
    PushKey(SDLK_ESCAPE, true, 0);
    PushKey(SDLK_ESCAPE, false, 0);
    TQelObjRef made;
    ASSERT_TRUE(TurnsUntil([&] {
        std::vector<TQelObjRef> now;
        GetEditorGame()->GetGameObject().GetLinksSorted(XmlId::GameParticleContainerLinks, now);
        for (const TQelObjRef& container : now)
            if (std::find(before.begin(), before.end(), container) == before.end()) made = container;
        return made.IsSet() && !made.GetString(XmlId::ParticleContainerSettings).empty();
    }));
    const std::string settings = made.GetString(XmlId::ParticleContainerSettings).ToUtf8();
    EXPECT_NE(settings.find("qelpath:graphics/particle.png"), std::string::npos) << settings;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("demo/graphics/particle.png")));
}

} // namespace
