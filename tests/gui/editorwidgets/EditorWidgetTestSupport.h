// The editor widgets' test window: skin 0 on the OpenGL device under the private X server, a
// root the size of the window, text as blocks (7 pixels a byte, 14 a line), and input pushed
// as SDL events into the window's queue, then taken through the toolkit's input translation
// into the root.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/SkinSheet.h"
#include "gui/skin/UiScale.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

class EditorWidgetTest : public GLTest {
protected:
    static constexpr int32_t kRootWidth = 800, kRootHeight = 600;
    static constexpr int32_t kForgetClicks = 0x51E1;

    void SetUp() override {
        GLTest::SetUp();
        InstallBlockFonts();
        DrawOrigin() = {};
        SetGuiGraphics(&graphics);
        graphics.SetPictureLoader([this](const std::string& path, float) { return LoadPicture(path); });
        SetUiScale(1.0f);
        previousSheet = CurrentSkinSheet();
        skins = std::make_unique<SkinManager>();
        skins->SetSkinDirectory(std::string(QEL_SKINS_DIR) + "/0/");
        skins->LoadSkin();
        root = std::make_unique<BaseContainer>();
        root->SetSize(kRootWidth, kRootHeight);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        root.reset();
        skins.reset();
        SetCurrentSkinSheet(previousSheet);
        SetGuiGraphics(nullptr);
        SetUiScale(1.0f);
        GLTest::TearDown();
    }

    // The child fills the root, laid out by hand.
    template <typename T> T* Place(T* child, TRectF where) {
        root->GetChildren().push_back(child);
        child->SetParent(root.get());
        child->SetRect(where);
        child->Layout();
        return child;
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushMove(int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    static void PushButton(bool down, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT,
                           uint32_t time = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.timestamp = time;
        Push(event);
    }
    // A move there, a press and a release, never taken as the second half of a double click
    // (SDL stamps pushed events with the current time).
    void PushClick(int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        clickTime += 2000;
        SDL_Event forget{};
        forget.type = SDL_USEREVENT;
        forget.user.code = kForgetClicks;
        Push(forget);
        PushMove(x, y);
        PushButton(true, x, y, button, clickTime);
        PushButton(false, x, y, button, clickTime);
    }
    void PushDoubleClick(int32_t x, int32_t y) {
        PushClick(x, y);
        PushButton(true, x, y, SDL_BUTTON_LEFT, clickTime + 100);
        PushButton(false, x, y, SDL_BUTTON_LEFT, clickTime + 100);
    }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        Push(event);
    }
    static void PushTap(SDL_Keycode key) {
        PushKey(key, true);
        PushKey(key, false);
    }
    static void PushText(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        text.copy(event.text.text, sizeof event.text.text - 1);
        Push(event);
    }
    // Every queued event into the root, then one frame drawn.
    void Pump() {
        SDL_Event input;
        while (SDL_PollEvent(&input)) {
            if (input.type == SDL_USEREVENT && input.user.code == kForgetClicks) {
                translator = InputTranslator();
                continue;
            }
            translator.Translate(input, [this](Event* event) { root->HandleEvent(event); });
            if (input.type == SDL_DROPFILE) SDL_free(input.drop.file);
        }
        DrawFrame();
    }
    void DrawFrame() {
        if (!target) target = Target(kRootWidth, kRootHeight);
        graphics.SetTargetSize(kRootWidth, kRootHeight);
        Device().SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
        graphics.FillRect(TRect(0, 0, kRootWidth, kRootHeight), 0x302820, 1.0f);
        root->Draw();
    }
    uint32_t Cursor() { return root->GetCursor(nullptr); }

    // Pictures and icons (PNG or SVG) decoded by ImageMagick's convert as PAM; engine paths
    // with backslashes, as the toolkit passes them.
    std::shared_ptr<GuiPicture> LoadPicture(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        FILE* pipe = popen(
            ("/usr/bin/convert -background none '" + path + "' -depth 8 pam:- 2>/dev/null").c_str(), "r");
        if (!pipe) return nullptr;
        int32_t width = 0, height = 0, depth = 0;
        char line[128];
        while (std::fgets(line, sizeof line, pipe) && std::strncmp(line, "ENDHDR", 6) != 0) {
            std::sscanf(line, "WIDTH %d", &width);
            std::sscanf(line, "HEIGHT %d", &height);
            std::sscanf(line, "DEPTH %d", &depth);
        }
        std::vector<uint8_t> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
        const bool complete = depth == 4 && !pixels.empty() &&
                              std::fread(pixels.data(), 1, pixels.size(), pipe) == pixels.size();
        pclose(pipe);
        if (!complete) return nullptr;
        auto picture = std::make_shared<GuiTexturePicture>();
        picture->texture = Texture(width, height, pixels);
        picture->width = width;
        picture->height = height;
        return picture;
    }

    GuiGraphicsGL graphics{Device()};
    std::shared_ptr<SkinSheet> previousSheet;
    std::unique_ptr<SkinManager> skins;
    std::unique_ptr<BaseContainer> root;
    std::unique_ptr<TFramebuffer> target;
    InputTranslator translator;
    uint32_t clickTime = 0;
};
