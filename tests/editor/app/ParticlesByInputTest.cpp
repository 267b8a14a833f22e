// The particle editor in the editor's main window, by input alone: the demo's particle container
// chosen in the particle workspace, the emission count's point dragged up on its curve, and the
// preview on the canvas then showing far more particles; Ctrl+Z brings the stored text back and
// the view shows it again. A number typed key by key into a field is one undo step. A new
// container starts with a picture, so that its particles are seen. The emission direction's
// points at time 0 leave its value labels readable and are taken by a click on their squares. In
// a window of 1600 x 1000 the colour keys at the bottom of the particle page are scrolled to and
// edited by clicks.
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
#include "editor/particles/ColorCurveEditor.h"
#include "editor/particles/CurveEditorScale.h"
#include "editor/particles/FloatCurveEditor.h"
#include "editor/controls/QelObjectList.h"
#include "editor/particles/MinMaxCurveEditor.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/ColorPickerPopup.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TabButton.h"
#include "tests/editor/app/MainWindowFixture.h"

namespace {

class ParticlesByInput : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow();
        if (HasFatalFailure()) return;
        InitEditorCommandSystem(GetEditorGame());
        SDL_SetWindowSize(frame->GetSdlWindow(), windowWidth, windowHeight);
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
    template <class Shown> Shown* Find(const std::function<bool(Shown&)>& test = [](Shown&) { return true; }) {
        return static_cast<Shown*>(FindShown(frame->GetRoot(), [&](Component* c) {
            auto* shown = dynamic_cast<Shown*>(c);
            return shown && test(*shown);
        }));
    }
    void PushControlZ() {
        PushKey(SDLK_LCTRL, true, KMOD_LCTRL);
        PushKey(SDLK_z, true, KMOD_LCTRL);
        PushKey(SDLK_z, false, KMOD_LCTRL);
        PushKey(SDLK_LCTRL, false, 0);
        Turns(5);
    }
    // The demo's particle container chosen in the particle workspace, and the page of that title
    // key shown by a click on its tab.
    void ShowTheFireOnItsPage(const char* titleKey) {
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
        const std::string title = GetLanguageText(titleKey);
        auto* tab = Find<TabButton>([&](TabButton& b) { return b.GetLabel() == title; });
        ASSERT_TRUE(tab);
        ClickOn(tab);
    }
    // The pixels around the demo's emitter (centre 320, 300 on the hall, which the canvas shows
    // unscrolled at 100 %) that the additive sparks have made almost white, in the next frame.
    int32_t WhitePixelsAtTheFire(TToolBox& canvas) {
        Turns(2);
        const std::vector<uint8_t> rgb = Screenshot();
        const auto [left, top] = Global(&canvas, 0, 0);
        int32_t white = 0;
        for (int32_t y = top + 60; y < top + 340 && y < windowHeight; ++y)
            for (int32_t x = left + 220; x < left + 420 && x < windowWidth; ++x) {
                const uint8_t* pixel = &rgb[(size_t(y) * size_t(windowWidth) + size_t(x)) * 3];
                white += pixel[0] > 240 && pixel[1] > 240 && pixel[2] > 240;
            }
        return white;
    }

    TQelObjRef fire;
};

TEST_F(ParticlesByInput, ACurvePointDraggedChangesThePreviewAndUndoBringsTheStoredTextBack) {
    ShowTheFireOnItsPage("#ParticleEmission");
    if (HasFatalFailure()) return;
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

    PushControlZ();
    EXPECT_EQ(fire.GetString(XmlId::ParticleContainerSettings), stored);
    // The view reloaded the container: its curve is the stored one again.
    count = Find<FloatCurveEditor>();
    ASSERT_TRUE(count && count->curve);
    EXPECT_EQ(count->curve->values, (std::vector<float>{3}));
}

// The most particles at once, typed as 400 key by key: the stored text changes with every key,
// and one Ctrl+Z brings it back as it was before the first.
TEST_F(ParticlesByInput, ANumberTypedIntoAFieldIsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(ShowTheFireOnItsPage("#ParticleEmission"));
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
    PushControlZ();
    EXPECT_EQ(fire.GetString(XmlId::ParticleContainerSettings), stored) << "one undo takes the whole number back";
}

// A container made by the list's add button names the editor's soft dot as its picture, which
// the project's graphics folder now holds.
TEST_F(ParticlesByInput, ANewContainerStartsWithAPictureOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(ShowTheFireOnItsPage("#ParticleEmission"));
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

TEST_F(ParticlesByInput, TheFirstPointsSquaresLeaveTheValueLabelsFreeAndTakeTheClick) {
    ShowTheFireOnItsPage("#ParticleEmission");
    if (HasFatalFailure()) return;
    auto* direction = Find<MinMaxCurveEditor>([](MinMaxCurveEditor& e) { return e.GetScale().maximum == 360; });
    ASSERT_TRUE(direction && direction->curve);
    ASSERT_EQ(direction->curve->maximum.times, (std::vector<float>{0}));
    Turns(2);
    // The label column (left of the graph's start at x = 25) holds no pixel of the red squares,
    // while the squares of the points at time 0 show right beside it.
    const std::vector<uint8_t> shot = Screenshot();
    const auto [left, top] = Global(direction, 0, 0);
    const auto redAt = [&](int32_t x, int32_t y) {
        const uint8_t* pixel = &shot[(size_t(top + y) * size_t(windowWidth) + size_t(left + x)) * 3];
        return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
    };
    int32_t inLabels = 0, inGraph = 0;
    for (int32_t y = 0; y < 125; ++y) {
        for (int32_t x = 0; x < 25; ++x) inLabels += redAt(x, y);
        for (int32_t x = 25; x < 35; ++x) inGraph += redAt(x, y);
    }
    EXPECT_EQ(inLabels, 0);
    EXPECT_GE(inGraph, 100);

    // A click on the right half of the maximum's square, more than 5 pixels right of the point,
    // takes that point instead of adding one on the line.
    const float height = 115;
    const int32_t y = direction->GetScale().PointY(height, direction->curve->maximum.values[0]);
    const auto [x, windowY] = Global(direction, CurveEditorScale::PointX(direction->GetRect().width, 0) + 8, y);
    PushClick(x, windowY);
    Turns(3);
    EXPECT_EQ(direction->GetSelected(), 0);
    EXPECT_EQ(direction->curve->maximum.times.size(), 1u);
    EXPECT_EQ(direction->curve->minimum.times.size(), 1u);
}

// The colour keys at the bottom of the particle page, in a window of 1600 x 1000 where the page
// must scroll to reach them: the wheel brings the strip into view, a click between the keys adds
// one (drawn with the selection's green outline), a click on the swatch opens the colour
// chooser, and Ctrl+Z takes the added key back out of the stored settings.
class ParticleColoursByInput : public ParticlesByInput {
protected:
    void SetUp() override {
        windowWidth = 1600, windowHeight = 1000;
        ParticlesByInput::SetUp();
    }
    void WheelDown(Component* over, int32_t steps) {
        const auto [x, y] = Global(over, 100, 200);
        for (int32_t i = 0; i < steps; ++i) {
            PushWheel(x, y, -1);
            Turns(2);
        }
    }
    // The window pixel at the middle of key i's square.
    static std::pair<int32_t, int32_t> KeyCentre(ColorCurveEditor& colours, int32_t i) {
        const float x = float(colours.StripStart()) + float(colours.StripLength()) * colours.curve->times[size_t(i)];
        return Global(&colours, int32_t(x) + 5, int32_t(colours.GetRect().height / 2));
    }
};

TEST_F(ParticleColoursByInput, TheKeysAtThePagesBottomAreReachedByScrollingAndEditedByClicks) {
    ShowTheFireOnItsPage("#Particle");
    if (HasFatalFailure()) return;
    const wxString stored = fire.GetString(XmlId::ParticleContainerSettings);
    auto* colours = Find<ColorCurveEditor>();
    ASSERT_TRUE(colours && colours->curve);
    ASSERT_EQ(colours->curve->times.size(), 2u);
    auto* pane = dynamic_cast<ScrollPane*>(colours->GetParent()->GetParent());
    ASSERT_TRUE(pane);
    const auto [paneLeft, paneTop] = Global(colours->GetParent(), 0, 0);
    const int32_t paneBottom = Global(pane, 0, int32_t(pane->GetRect().y + pane->GetRect().height)).second;
    ASSERT_GT(Global(colours, 0, 0).second, paneBottom) << "the strip shows without scrolling: " << paneLeft << "," << paneTop;

    WheelDown(colours->GetParent(), 30);
    const auto [left, top] = Global(colours, 0, 0);
    EXPECT_LE(top + int32_t(colours->GetRect().height), paneBottom);

    // Between the two keys: a third key, selected, in the middle of the strip.
    const auto [firstX, keyY] = KeyCentre(*colours, 0);
    const auto [lastX, lastY] = KeyCentre(*colours, 1);
    const int32_t middleX = (firstX + lastX) / 2;
    PushClick(middleX, keyY);
    Turns(4);
    ASSERT_EQ(colours->curve->times.size(), 3u);
    EXPECT_EQ(colours->GetSelected(), 1);
    PushMouse(SDL_MOUSEMOTION, left + 2, top + 2);
    Turns(3);
    const std::vector<uint8_t> shot = Screenshot();
    const auto [added, addedY] = KeyCentre(*colours, 1);
    const uint8_t* outline = &shot[(size_t(addedY - 5) * size_t(windowWidth) + size_t(added)) * 3];
    EXPECT_TRUE(outline[0] < 60 && outline[1] > 200 && outline[2] < 60)
        << int(outline[0]) << "," << int(outline[1]) << "," << int(outline[2]);
    const wxString edited = fire.GetString(XmlId::ParticleContainerSettings);
    EXPECT_NE(edited, stored);

    // The swatch opens the colour chooser over the page.
    ColorPicker* swatch = colours->GetPicker();
    ClickOn(swatch);
    ASSERT_TRUE(swatch->GetPopup());
    EXPECT_TRUE(frame->GetRoot()->HasLayer(swatch->GetPopup()));
    PushKey(SDLK_ESCAPE, true, 0);
    PushKey(SDLK_ESCAPE, false, 0);
    Turns(3);

    PushControlZ();
    EXPECT_EQ(fire.GetString(XmlId::ParticleContainerSettings), stored);
    colours = Find<ColorCurveEditor>();
    ASSERT_TRUE(colours && colours->curve);
    EXPECT_EQ(colours->curve->times.size(), 2u);
}

} // namespace
