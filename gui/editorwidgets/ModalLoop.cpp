/*
 * Alternates between drawing a frame and feeding SDL input to the root until the dialog is done or
 * a quit request arrives.
 */
#include "gui/editorwidgets/ModalLoop.h"

#include <SDL2/SDL.h>

#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"

namespace {
std::function<void(BaseContainer&)>& ModalFrame() {
    static std::function<void(BaseContainer&)> frame;
    return frame;
}
} // namespace

void SetModalFrame(std::function<void(BaseContainer&)> frame) {
    ModalFrame() = std::move(frame);
}

ModalLoopResult RunModalLoop(BaseContainer& root, const std::function<bool()>& done, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "SDL_WaitEventTimeout: the video subsystem is not initialised";
        return kModalFailed;
    }
    InputTranslator translator;
    const auto deliver = [&root](Event* event) { root.HandleEvent(event); };
    while (!done()) {
        if (ModalFrame()) ModalFrame()(root);
        SDL_Event input;
        // The wait ends after 30 ms without input, so the frame is drawn and done() asked again
        // even when nothing happens.
        if (SDL_WaitEventTimeout(&input, 30) == 0) continue;
        do {
            if (input.type == SDL_QUIT) {
                // The host's own loop still has to see it.
                SDL_PushEvent(&input);
                return kModalQuit;
            }
            translator.Translate(input, deliver);
            // SDL hands the dropped string to the receiver, so it is freed, after Translate has
            // read it.
            if (input.type == SDL_DROPFILE || input.type == SDL_DROPTEXT) SDL_free(input.drop.file);
        } while (!done() && SDL_PollEvent(&input));
    }
    return kModalDone;
}
