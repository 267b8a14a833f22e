// The frame editor page in a real window on the OpenGL renderer under the test's private X
// server, beside a list of the demo hero's walk animations, driven by pushed SDL events: a
// three-frame animation chosen in the list and shown at zoom 1 and, after a click on Zoom in,
// at zoom 2 (golden pictures; QEL_UPDATE_GOLDEN=1 writes them: look at them before checking
// in); arrow keys and a sprite drag on the canvas, a frame dragged in the strip, two pictures
// dropped on the page, then Ctrl+Z twice; a 3D model's animation drawn posed at the frame
// reached by playing, its model released when another animation is shown and with the page.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/properties/animation/EditorAnimationProperties.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelRegistry.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/EditorDemoProject.h"
#include "tests/editor/canvas/CanvasRendererPictures.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives the animation page as a user would and checks the stored data, the controls and the drawn
// pixels. SetUp opens the demo project, trims one walk animation to three frames and connects the
// page's selection to a list beside it, so that a click on a row chooses the animation shown.
// Input helpers push SDL events; Run drains that queue through the translator into the component
// tree, delivers link notifications and paints. Positions are taken from the laid-out components,
// so a Paint must come before a click that depends on a changed layout.
constexpr int32_t kWidth = 800, kHeight = 500;
constexpr int32_t kListWidth = 180;
// The code of a user event that only this test pushes. It travels in the queue with the mouse
// events, so Run renews the translator exactly between the events before it and those after it.
constexpr int32_t kForgetClicks = 0x51E1;

class AnimationEditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // TearDown returns to this folder, whatever the test changes in between.
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        ASSERT_TRUE(screen.Open("animation", kWidth, kHeight, "1024x768x24", error)) << error;
        pictures = InstallCanvasRendererPictures(*screen.renderer);
        InstallBlockFonts();
        SetSkinRoot(Utf8ToWxString(QEL_SOURCE_DIR));
        // Set before the skin is loaded, so that pictures the skin asks for come through LoadIcon.
        screen.gui->SetPictureLoader([this](const std::string& path, float) { return LoadIcon(path); });
        skins = std::make_unique<SkinManager>();
        skins->SetSkinDirectory(std::string(QEL_SOURCE_DIR) + "/skins/0/");
        skins->LoadSkin();

        OpenDemoInEditor(folder, game, settings);
        // A failed ASSERT inside OpenDemoInEditor returns only from that function, so SetUp has to
        // stop itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
        SetProjectSaved(true);

        ASSERT_TRUE(game.FindObjectByName(u"Everyday", TableId::Outfits, outfit));
        std::vector<TQelObjRef> walks;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
        ASSERT_FALSE(walks.empty());
        walk = walks[0];
        // Three of its four frames, the third a little apart.
        TSpriteList sprites;
        walk.GetSpriteList(XmlId::AnimationSprites, sprites);
        // Without this check, resize would fill a shorter list up with blank sprites.
        ASSERT_GE(sprites.size(), 3u);
        sprites.resize(3);
        // Six pixels to the right let the third frame be told from the others in the pictures.
        sprites[2].SetPosition(sprites[2].GetPosition() + wxPoint(6, 0));
        walk.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        // The centre drag test starts at this point and expects undo to bring it back.
        walk.SetPoint(XmlId::AnimationCenter, wxPoint(60, 90), 0);

        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        list = new QelObjListCtrl;
        Place(list, {0, 0, float(kListWidth), float(kHeight)});
        // The filter starts at the outfit and follows its walk animations, so the list holds the
        // animations of this outfit. It is kept in a member because the list gets only a pointer.
        filter = std::make_unique<TQelObjFilter>(&game, "\\eOutfits\\VOutfitWalkAnimations\\eAnimations");
        list->SetFilter(filter.get(), 1, outfit);
        // Created without an object; the page stays empty until a row is chosen or a test calls
        // SetObject.
        page = EditorAnimation::Create(TQelObjRef(), {TUtf8String("ShowAnimationCenter=true"),
                                                      TUtf8String("ShowAnimationWalkCycle=true")});
        Place(page, {float(kListWidth), 0, float(kWidth - kListWidth), float(kHeight)});
        // From here on the page follows the list's selection, which is why ChooseWalk only has to
        // click.
        page->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
        // The first layout and drawing, so that rows and buttons have their places before a test
        // asks for them.
        Paint();
    }
    void TearDown() override {
        // The components go first, while the filter, game, skin and renderer they use still exist.
        // Notifications still queued are then delivered before the editor's global pointers to
        // game and settings are cleared; both are members here and die after TearDown. What was
        // made with the renderer is given up before the window closes.
        root.reset();
        FlushLinkNotifications();
        SetProjectSaved(false);
        ShutdownEditorCommandSystem();
        ClearLanguageTexts();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
        skins.reset();
        pictures.reset();
        screen.Close();
        EXPECT_EQ(chdir(startFolder), 0);
    }

    // Skin icons (PNG) decoded by ImageMagick's convert as PAM.
    std::shared_ptr<GuiPicture> LoadIcon(std::string path) {
        // Skin paths may use backslashes, which the file system here does not take as separators.
        std::replace(path.begin(), path.end(), '\\', '/');
        FILE* pipe = popen(("/usr/bin/convert -background none '" + path + "' -depth 8 pam:- 2>/dev/null").c_str(), "r");
        if (!pipe) return nullptr;
        int32_t width = 0, height = 0, depth = 0;
        char line[128];
        // Reads the text header up to its ENDHDR line. Each sscanf matches only the line with its
        // own keyword and leaves the variable alone on the others, so the order of the header
        // lines does not matter.
        while (std::fgets(line, sizeof line, pipe) && std::strncmp(line, "ENDHDR", 6) != 0) {
            std::sscanf(line, "WIDTH %d", &width);
            std::sscanf(line, "HEIGHT %d", &height);
            std::sscanf(line, "DEPTH %d", &depth);
        }
        // Four bytes per pixel: a 16 x 16 icon takes 1024. If convert fails there is no header,
        // the sizes stay 0, the buffer is empty and the icon counts as not loaded.
        std::vector<uint8_t> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
        const bool complete =
            depth == 4 && !pixels.empty() && std::fread(pixels.data(), 1, pixels.size(), pipe) == pixels.size();
        // The pipe is closed before the result is looked at, so that the failure path closes it
        // too.
        pclose(pipe);
        if (!complete) return nullptr;
        auto picture = std::make_shared<GuiTexturePicture>();
        picture->texture.reset(screen.device->CreateTexture());
        picture->texture->Create(true, true, false, false, PIXEL_RGBA, width, height);
        picture->texture->UpdateAll(pixels.data());
        picture->width = width;
        picture->height = height;
        return picture;
    }
    void Place(Component* child, TRectF where) {
        root->GetChildren().push_back(child);
        child->SetParent(root.get());
        child->SetRect(where);
        child->Layout();
    }
    // Lays out before each drawing, so a change made since the last one is in its place. The
    // returned bytes hold three channels per pixel, which the model test relies on when it
    // compares two drawings.
    std::vector<uint8_t> Paint() {
        return screen.Paint([&] { root->Layout(); root->Draw(); }, true);
    }
    // The pushed input into the root, as the editor's loop takes it, Ctrl+Z undoing.
    void Run() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_USEREVENT && event.user.code == kForgetClicks) {
                // A new translator knows nothing of earlier presses, so the next one cannot be
                // paired with them.
                translator = InputTranslator();
                continue;
            }
            translator.Translate(event, [&](Event* e) {
                // Letter key codes follow each other, so Z is 25 after A. The key is handled here
                // and not passed on, so no component sees Ctrl+Z.
                if (e->type == kEventKeyDown && e->control && e->key == kKeyA + ('Z' - 'A')) {
                    EditorUndo();
                    return;
                }
                root->HandleEvent(e);
            });
            // SDL hands the path string to whoever takes the event; it is freed only after the
            // translator has read it.
            if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
        }
        // Link notifications are queued, so without this flush the page would be painted, and
        // checked, as it was before the edits.
        FlushLinkNotifications();
        Paint();
    }
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error. The
    // ASSERT leaves only Push, so the calling test goes on but is marked as failed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushMove(int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    void PushButton(bool down, int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.timestamp = clickTime;
        Push(event);
    }
    // Never the second half of a double click.
    void ForgetClicks() {
        clickTime += 2000;
        SDL_Event forget{};
        forget.type = SDL_USEREVENT;
        forget.user.code = kForgetClicks;
        Push(forget);
    }
    void Click(int32_t x, int32_t y) {
        ForgetClicks();
        PushMove(x, y);
        PushButton(true, x, y);
        PushButton(false, x, y);
        Run();
    }
    // The press, the moves and the release are each run on their own, so the page flushes and
    // paints in mid-drag as it would for a slow hand. The pointer goes through the middle first: a
    // drag from (0, 0) to (10, 5) passes (5, 2). Tests count the commands afterwards to see that
    // these intermediate steps add none.
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        ForgetClicks();
        PushMove(x0, y0);
        PushButton(true, x0, y0);
        Run();
        PushMove((x0 + x1) / 2, (y0 + y1) / 2);
        PushMove(x1, y1);
        Run();
        PushButton(false, x1, y1);
        Run();
    }
    // Sets only the key code and leaves the modifier field zero; a held modifier has to be pushed
    // as a key of its own, as ControlZ does.
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        Push(event);
    }
    void Tap(SDL_Keycode key) {
        PushKey(key, true);
        PushKey(key, false);
        Run();
    }
    // Control is still down when Tap runs the queue and is let go only afterwards; otherwise Run
    // would see a plain Z.
    void ControlZ() {
        PushKey(SDLK_LCTRL, true);
        Tap(SDLK_z);
        PushKey(SDLK_LCTRL, false);
        Run();
    }
    // The copy is made with SDL's allocator because Run frees it with SDL_free. The event carries
    // no position, so callers push a mouse move first. It is only queued here, so that several
    // files can be dropped before one Run.
    void DropFile(const std::string& osPath) {
        SDL_Event event{};
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(osPath.c_str());
        Push(event);
    }
    // A window point of a component.
    static wxPoint At(Component& component, int32_t x, int32_t y) {
        // The call changes x and y in place, from the component's coordinates to the window's.
        component.LocalToGlobal(x, y);
        return wxPoint(x, y);
    }
    void ClickButton(AnimationButton button) {
        Bitmap* bitmap = page->GetToolbar()->GetButtonBitmap(page->GetButtonId(button));
        // The middle of the button's picture, taken from the current layout, so the tests need no
        // fixed toolbar positions.
        const wxPoint at = At(*bitmap, int32_t(bitmap->GetRect().width) / 2, int32_t(bitmap->GetRect().height) / 2);
        Click(at.x, at.y);
    }
    void ChooseWalk() {
        for (uint64_t row = 0; row < list->GetCount(false); ++row) {
            if (list->GetRowObject(int32_t(row)) != walk) continue;
            // The list sits at the window's top left corner, so its coordinates are window
            // coordinates. With rows 20 high, row 1 would be clicked at y = 30.
            Click(20, int32_t(row) * list->GetRowHeight() + list->GetRowHeight() / 2);
            return;
        }
        FAIL() << "the walk animation is not listed";
    }
    void Golden(const std::string& name) {
        for (int frame = 0; frame < 3; ++frame)
            Paint();
        // Three drawings come before the one compared. The last argument is 800 * 500 / 200 =
        // 2000, half a percent of the picture's pixels.
        ExpectMatchesGoldenPng(Paint(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/" + name,
                               kWidth * kHeight / 200);
    }
    // Read from the stored animation, not from the page, so a change that is only displayed does
    // not pass.
    std::vector<wxPoint> Offsets() {
        TSpriteList sprites;
        walk.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::vector<wxPoint> offsets;
        for (const TSprite& sprite : sprites)
            offsets.push_back(sprite.GetPosition());
        return offsets;
    }
    std::vector<std::string> Paths() {
        TSpriteList sprites;
        walk.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::vector<std::string> paths;
        for (const TSprite& sprite : sprites)
            paths.push_back(sprite.GetPathRef().ToStdString());
        return paths;
    }
    // The strip's window x at the middle of a frame's cell.
    int32_t CellX(int32_t frame) {
        TimelineFramesCtrl* strip = page->GetTimeline()->GetFrames();
        // Asks the strip about every pixel column, so the result holds for any cell width: a cell
        // from 40 to 79 gives 59. For a frame that is not in view both stay -1, and the point lies
        // just left of the strip.
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < int32_t(strip->GetRect().width); ++x) {
            if (strip->FrameAt(float(x)) != frame) continue;
            if (first < 0) first = x;
            last = x;
        }
        return At(*strip, (first + last) / 2, 0).x;
    }
    int32_t StripY() {
        TimelineFramesCtrl* strip = page->GetTimeline()->GetFrames();
        return At(*strip, 0, int32_t(strip->GetRect().height) / 4).y;
    }

    char startFolder[4096] = {};
    RendererTestWindow screen;
    TempFolder folder;
    std::shared_ptr<void> pictures;
    std::unique_ptr<SkinManager> skins;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef outfit, walk;
    std::unique_ptr<BaseContainer> root;
    std::unique_ptr<TQelObjFilter> filter;
    // Both are handed to root by Place and must not be used after root is reset. The last test
    // takes the page out of root and deletes it itself.
    QelObjListCtrl* list = nullptr;
    EditorAnimation* page = nullptr;
    InputTranslator translator;
    uint32_t clickTime = 0;
};

TEST_F(AnimationEditorWindow, AThreeFrameAnimationAtZoomOneAndTwo) {
    ChooseWalk();
    ASSERT_EQ(page->GetObject(), walk);
    ASSERT_NE(page->GetAnimation(), nullptr);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 3);
    Golden("animation-editor-zoom1.png");
    ClickButton(AnimationButton::ZoomIn);
    float zoom = 0;
    int32_t x = 0, y = 0;
    page->GetCanvas()->GetView(&x, &y, &zoom);
    EXPECT_EQ(zoom, 2.0f);
    EXPECT_NE(page->GetZoomLabel()->GetText().find("200"), std::string::npos) << page->GetZoomLabel()->GetText();
    // The zoom the buttons set is read after them, at the toolbar's end.
    Bitmap* zoomOut = page->GetToolbar()->GetButtonBitmap(page->GetButtonId(AnimationButton::ZoomOut));
    // The label must start no further left than the right edge of the Zoom out button.
    EXPECT_GE(At(*page->GetZoomLabel(), 0, 0).x, At(*zoomOut, int32_t(zoomOut->GetRect().width), 0).x);
    // Two steps from frame 0 reach frame 2, the one SetUp moved aside.
    ClickButton(AnimationButton::Next);
    ClickButton(AnimationButton::Next);
    EXPECT_EQ(page->GetTimeline()->GetCurrentFrame(), 2);
    Golden("animation-editor-zoom2.png");
    ClickButton(AnimationButton::Properties);
    EXPECT_FALSE(page->GetCanvas()->IsVisible());
    Golden("animation-editor-properties.png");
}

TEST_F(AnimationEditorWindow, ACentreDragIsOneCommandAndControlZTakesItBack) {
    ChooseWalk();
    ClickButton(AnimationButton::Centre);
    ASSERT_TRUE(page->GetModes().IsCenterMode());
    const int32_t before = GetCommandQueue()->GetCurrentIndex();
    // The drag has to start on the centre itself, at (60, 90), and ends 15 to the right and 20 up.
    const wxPoint from = At(*page->GetCanvas(), 60, 90), to = At(*page->GetCanvas(), 75, 70);
    Drag(from.x, from.y, to.x, to.y);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), before + 1);
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(75, 70));
    // The spinner is checked as well as the stored point, since it must follow the drag through
    // the notifications.
    EXPECT_EQ(page->GetTimeline()->GetCenterXSpinner()->GetValue(), 75);
    ControlZ();
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(60, 90));
    EXPECT_EQ(page->GetCenterPoint(), wxPoint(60, 90));
}

TEST_F(AnimationEditorWindow, KeysADragAStripMoveAndDroppedPicturesThenControlZTwice) {
    ChooseWalk();
    ASSERT_EQ(page->GetTimeline()->GetCurrentFrame(), 0);
    const std::vector<wxPoint> start = Offsets();
    const std::vector<std::string> paths = Paths();
    TPaintBox* canvas = page->GetCanvas();
    const wxPoint middle = At(*canvas, 100, 100);

    // A click focuses the canvas; a release at the start writes nothing.
    const int32_t beforeClick = GetCommandQueue()->GetCurrentIndex();
    Click(middle.x, middle.y);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), beforeClick);
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    Tap(SDLK_DOWN);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), beforeClick + 3) << "one command per press";
    // Two presses to the right and one down move frame 0 by (2, 1); the drag below adds (10, 5)
    // and makes it (12, 6).
    EXPECT_EQ(Offsets()[0], start[0] + wxPoint(2, 1));
    EXPECT_EQ(page->GetTimeline()->GetFrameXSpinner()->GetValue(), start[0].x + 2);

    Drag(middle.x, middle.y, middle.x + 10, middle.y + 5);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), beforeClick + 4) << "the drag is one command";
    EXPECT_EQ(Offsets()[0], start[0] + wxPoint(12, 6));

    // Frame 0 dragged behind frame 2.
    Drag(CellX(0), StripY(), CellX(2) + 2, StripY());
    const std::vector<std::string> moved = Paths();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NE(moved[0], paths[0]) << "the first frame moved";
    // The picture must still be there exactly once: a frame dragged in the strip is moved, not
    // copied.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), paths[0]), 1);

    // The drops land where the pointer is, so it is put over the canvas first.
    PushMove(middle.x, middle.y);
    DropFile(folder.Os("demo/" + ToOsPath(Utf8ToWxString(paths[1]))));
    DropFile(folder.Os("demo/" + ToOsPath(Utf8ToWxString(paths[2]))));
    Run();
    ASSERT_EQ(Paths().size(), 5u);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 5);
    // Both pictures are added behind the three frames in the order dropped, and the last one
    // added, index 4, becomes current.
    EXPECT_EQ(page->GetTimeline()->GetCurrentFrame(), 4);
    EXPECT_EQ(Paths()[3], paths[1]);

    // Each dropped file is a command of its own, so two undos leave the three frames in the order
    // the strip drag gave them.
    ControlZ();
    ControlZ();
    EXPECT_EQ(Paths(), moved);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 3);
    EXPECT_EQ(page->GetAnimation()->GetFrameCount(), 3);
    ControlZ();
    // The key presses and the canvas drag are still in force here; they changed offsets, not
    // paths.
    EXPECT_EQ(Paths(), paths) << "the strip move undone as one step";
}

// A model of two bones on an outfit of the hero, drawn without shadow, outline or occlusion, so
// that each frame is drawn the same in every run.
TEST_F(AnimationEditorWindow, AModelAnimationIsDrawnPosedAtTheFrameReachedAndItsModelGoesWithThePage) {
    // Has to be in place before the page shows the model animation, and stays until the page is
    // deleted below.
    InstallEditorAnimationMedia();
    const wxString model = FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/models/two_bones.gltf");
    // A second outfit under the same parent as the demo outfit, so the demo's own outfit is not
    // changed.
    TQelObjRef robot = game.CreateObject(TableId::Outfits, outfit.GetParent(), XmlId::CharacterOutfits, false);
    robot.SetPath(XmlId::OutfitModel, model, 0);
    robot.SetInt(XmlId::OutfitModelScaleFactor, 100, 0);
    robot.SetInt(XmlId::OutfitCameraAngle, 0, 0);
    robot.SetInt(XmlId::OutfitLightColor, 0xC0C0C0, 0);
    robot.SetInt(XmlId::OutfitAmbientLightColor, 0x404040, 0);
    robot.SetInt(XmlId::OutfitModelShadow, 0, 0);
    robot.SetBool(XmlId::OutfitModelShowOutline, false, 0);
    robot.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
    TQelObjRef wave = game.CreateObject(TableId::Animations, robot, XmlId::OutfitStandingAnimations, false);
    wave.SetInt(XmlId::AnimationModelAnimIndex, 0, 0);

    page->SetObject(wave);
    FlushLinkNotifications();
    ASSERT_NE(page->GetAnimation(), nullptr);
    ASSERT_TRUE(page->GetAnimation()->HasModelAnimation());
    QelComboBox& animations = *page->GetPropertiesPage()->GetModelAnimations();
    ASSERT_EQ(animations.GetCount(), 1);
    EXPECT_EQ(animations.GetItem(0).text, "wave");
    EXPECT_EQ(animations.GetSelection(), 0);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 2000) << "two seconds of millisecond ticks";
    for (AnimationButton button : {AnimationButton::AddFrame, AnimationButton::LoadSequence, AnimationButton::Onion,
                                   AnimationButton::FramePositions, AnimationButton::Centre,
                                   AnimationButton::Studio, AnimationButton::FrameTimes})
        EXPECT_FALSE(page->IsButtonEnabled(button)) << int(button);
    EXPECT_TRUE(page->IsButtonEnabled(AnimationButton::Previous)) << "a model steps on its first frame too";

    // A dropped picture is no frame of a model.
    TSpriteList sprites;
    walk.GetSpriteList(XmlId::AnimationSprites, sprites);
    // The drop is ignored when neither a command nor a sprite has been added.
    const int32_t before = GetCommandQueue()->GetCurrentIndex();
    PushMove(At(*page->GetCanvas(), 100, 100).x, At(*page->GetCanvas(), 100, 100).y);
    DropFile(folder.Os("demo/" + ToOsPath(sprites[0].GetPathRef().ToWxString())));
    Run();
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), before);
    EXPECT_EQ(wave.GetListCount(XmlId::AnimationSprites), 0);

    // The whole render target in view.
    const auto zoom = [&] {
        float z = 0;
        int32_t x = 0, y = 0;
        page->GetCanvas()->GetView(&x, &y, &z);
        return z;
    };
    // Ten clicks at most, so a button that has no effect ends in the failed check below and not in
    // an endless loop.
    for (int click = 0; click < 10 && zoom() > 0.25f; ++click)
        ClickButton(AnimationButton::ZoomOut);
    ASSERT_EQ(zoom(), 0.25f);
    ClickButton(AnimationButton::First);
    for (int frame = 0; frame < 3; ++frame)
        Paint();
    // The drawing at tick 0 is kept for comparison with the one after playing.
    const std::vector<uint8_t> first = Paint();
    EXPECT_EQ(page->GetAnimation()->GetModelFrame(), 0);
    // Played for a second of the editor's clock, then paused: the lower bone has turned by a
    // right angle, and the timeline stands at the tick reached.
    ClickButton(AnimationButton::Play);
    // The clock moves only by this call, so a tick of exactly 1000 can be expected, one per
    // millisecond.
    AddTimeToEditableAnimations(1000.0f);
    Paint();
    ClickButton(AnimationButton::Play);
    const int32_t frame = page->GetTimeline()->GetCurrentFrame();
    EXPECT_EQ(frame, 1000);
    Golden("animation-editor-model.png");
    EXPECT_EQ(page->GetAnimation()->GetModelFrame(), frame) << "the drawing keeps the timeline's frame";
    const std::vector<uint8_t> turned = Paint();
    size_t changed = 0;
    // A pixel counts once if any of its three channels differs. More than 500 of the 400000 pixels
    // must change, so slight noise is not taken for a new pose.
    for (size_t i = 0; i + 2 < first.size(); i += 3)
        changed += first[i] != turned[i] || first[i + 1] != turned[i + 1] || first[i + 2] != turned[i + 2];
    EXPECT_GT(changed, 500u) << "the model is posed at the chosen frame";

    // Another model animation index takes another instance; the one before is released.
    TModel3D* loaded = TModelRegistry::Get()->Find(model);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetUseCount(), 1);
    // The model has a single animation, so index 3 finds none and gives 0 frames, and index 0
    // brings the 2000 back. A use count above 1 after either change would mean that the earlier
    // instance was kept.
    for (const auto& [index, frames] : {std::pair{3, 0}, {0, 2000}}) {
        // Unlike the setup writes with 0, this one notifies, so the page learns of the new index
        // at the flush.
        wave.SetInt(XmlId::AnimationModelAnimIndex, index, TQuelvarineObject::kStoreAndNotify);
        FlushLinkNotifications();
        Paint();
        EXPECT_EQ(page->GetTimeline()->GetFrameCount(), frames) << index;
        EXPECT_EQ(loaded->GetUseCount(), 1) << index;
    }

    page->SetObject(walk);
    FlushLinkNotifications();
    EXPECT_FALSE(TModelRegistry::Get()->Contains(model)) << "released when another animation is shown";
    page->SetObject(wave);
    FlushLinkNotifications();
    Paint();
    ASSERT_TRUE(TModelRegistry::Get()->Contains(model));
    // Taken out of root before it is deleted, so that neither a later drawing nor TearDown reaches
    // a deleted page.
    root->RemoveChild(page);
    delete page;
    page = nullptr;
    EXPECT_FALSE(TModelRegistry::Get()->Contains(model)) << "no animation uses the model any more";
    UninstallEditorAnimationMedia();
}

} // namespace
