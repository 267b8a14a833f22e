/*
 * Shows a movie frame by frame inside a toolkit dialog. Draw pushes the player on and, once
 * StartPlayback returns false, sets finished and closes the surrounding dialog; later draws then
 * do nothing. HandleEvent translates pointer events for the same player. The player and the
 * renderer pointer are shared by the whole editor, and the box owns neither.
 */
#include "editor/controls/MoviePreviewBox.h"

#include <algorithm>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include "audio/movie/MoviePlayer.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/Container.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Dialog.h"
#include "platform/Event.h"

namespace {

GraphicsInterface*& InstalledRenderer() {
    static GraphicsInterface* renderer = nullptr;
    return renderer;
}

// Toolkit colours hold red in the low byte: this blue is 0x0000FF as 0xRRGGBB.
constexpr uint32_t kBlack = 0x000000, kProgressBlue = 0xFF0000;

} // namespace

MoviePlayer& EditorMoviePlayer() {
    static MoviePlayer player;
    return player;
}

void SetMoviePreviewRenderer(GraphicsInterface* renderer) {
    InstalledRenderer() = renderer;
}

GraphicsInterface* GetMoviePreviewRenderer() {
    return InstalledRenderer();
}

MoviePreviewBox::MoviePreviewBox(MoviePlayer& player) : Component("moviepreview"), player(player) {}

void MoviePreviewBox::Draw() {
    if (finished) return;
    GuiGraphics* graphics = GetGuiGraphics();
    const GuiDrawOrigin origin = DrawOrigin();
    const auto [width, height] = GetSize();
    if (graphics) graphics->FillRect(TRect(int32_t(origin.x), int32_t(origin.y), width, height), kBlack, 1.0f);
    // The player is given global coordinates, while the toolkit rectangles use the draw origin.
    int32_t x = 0, y = 0;
    LocalToGlobal(x, y);
    if (!player.StartPlayback(float(x), float(y), float(width), float(height))) {
        finished = true;
        // The break ends the walk at the nearest dialog, so an outer one stays open.
        for (Component* up = GetParent(); up; up = up->GetParent())
            if (auto* dialog = dynamic_cast<Dialog*>(up)) {
                dialog->Close(0);
                break;
            }
        return;
    }
    // The renderer batches the picture: it goes out before the toolkit draws over it.
    if (GraphicsInterface* renderer = GetMoviePreviewRenderer()) renderer->FlushBatch();
    const float duration = player.GetDuration();
    // A length of 0 gives an empty bar instead of a division by zero; min caps a time past the
    // end.
    const float played = duration > 0 ? std::min(1.0f, player.GetTime() / duration) : 0.0f;
    // A box 360 high gets a bar of 6; below 60 the integer division gives 0 and no bar shows.
    const int32_t barHeight = height / 60;
    if (graphics)
        graphics->FillRect(TRect(int32_t(origin.x), int32_t(origin.y) + height - barHeight, int32_t(played * float(width)),
                                 barHeight),
                           kProgressBlue, 1.0f);
}

bool MoviePreviewBox::HandleEvent(Event* event) {
    if (event->IsMouseMove() || event->IsButtonDown()) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = event->x;
        motion.motion.state = event->IsButtonDown() || event->IsDrag() ? SDL_BUTTON_LMASK : 0;
        player.HandleEvent(motion);
    }
    return Component::HandleEvent(event);
}
