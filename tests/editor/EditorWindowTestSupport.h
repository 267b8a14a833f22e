// EditorWindowTest: the toolkit's window fixture with the editor's input rules: queued input
// into the root with Ctrl+Z undoing as the main window's Undo does, change notifications
// flushed, and frames compared with the editor's golden pictures.
#pragma once

#include <string>

#include "editor/objects/TQelLink.h"
#include "gui/core/KeyCodes.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/editorwidgets/EditorWidgetTestSupport.h"

class EditorWindowTest : public EditorWidgetTest {
protected:
    // The queued input into the root, then one frame drawn.
    void Run() {
        SDL_Event input;
        while (SDL_PollEvent(&input)) {
            if (input.type == SDL_USEREVENT && input.user.code == kForgetClicks) {
                translator = InputTranslator();
                continue;
            }
            translator.Translate(input, [this](Event* event) {
                if (event->type == kEventKeyDown && event->control && event->key == kKeyA + ('Z' - 'A')) {
                    GetCommandQueue()->Undo();
                    return;
                }
                root->HandleEvent(event);
            });
        }
        FlushLinkNotifications();
        root->Layout();
        DrawFrame();
    }
    void PushControlZ() {
        PushKey(SDLK_LCTRL, true);
        PushTap(SDLK_z);
        PushKey(SDLK_LCTRL, false);
        Run();
    }
    // The settled frame against the golden picture of that name in the editor's test data.
    void Compare(const std::string& name) {
        for (int i = 0; i < 3; ++i)
            DrawFrame();
        ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                               std::string(QEL_TEST_DATA) + "/editor/" + name, kRootWidth * kRootHeight / 200);
    }
};
