// The waveform view: the summary of its file, the zoom and the voice it follows.
#include "editor/controls/AudioWaveformComponent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "audio/bus/AudioSourceBus.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "gui/core/GuiFont.h"
#include "gui/core/RedrawRequests.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"
#include "platform/wxString.h"

namespace {

constexpr float kFullHeight = 200;
constexpr float kCompactHeight = 30;
constexpr uint32_t kCursorColor = 0xFFFFFF;
// How often a view looks again for a summary still in the making.
constexpr uint32_t kSummaryPollMs = 50;
// How often a view draws again while the voice it follows plays.
constexpr uint32_t kCursorRedrawMs = 30;

} // namespace

// Seeks before the voice enters the shared list, so nobody who walks the list meets it at the
// wrong position; 0 or less skips the seek. The caller gets a plain pointer to a voice the list
// may drop, which is why LiveCurrentVoice looks it up before use.
soundengine::AudioVoice* StartPreviewVoice(const soundengine::AudioSourceBus& source, int32_t position) {
    auto* voice = new soundengine::AudioVoice(source.Clone());
    if (position > 0) voice->Seek(position);
    TMutexLock lock(soundengine::ContainerVoicesLock());
    soundengine::ContainerVoices().push_back(voice);
    return voice;
}

AudioWaveformComponent::AudioWaveformComponent() : Component("audio") {
    component = this;
    Component::Layout();
    Fit();
}

AudioWaveformComponent::~AudioWaveformComponent() = default;

// Reads no sound: clearing loaded makes the next Draw ask for it. The old summary moves to
// previous only when there is one, so a second SetFile before that draw does not replace the held
// summary with none.
void AudioWaveformComponent::SetFile(const std::string& file) {
    path = WxStringToUtf8(ToNativePath(Utf8ToWxString(file)));
    loaded = false;
    if (summary) previous = std::move(summary);
}

void AudioWaveformComponent::SetCompact(bool on) {
    compact = on;
    Fit();
}

// The padding is added unscaled: compact at scale 2 asks for 30 * 2 = 60 plus the top and bottom
// padding.
void AudioWaveformComponent::Fit() {
    const float height = (compact ? kCompactHeight : kFullHeight) * GetUiScale();
    SetPreferredSize(-1, height + paddingTop + paddingBottom);
}

// Each call that finds the summary unfinished books the next look, so the polling ends by itself
// once Ready is true.
const SharedWaveformSummary* AudioWaveformComponent::ShownSummary() const {
    if (!summary) return nullptr;
    if (summary->Ready()) return summary.get();
    RequestRedrawIn(kSummaryPollMs);
    return nullptr;
}

int64_t AudioWaveformComponent::GetDuration() const {
    return summary && summary->Ready() ? summary->duration : 0;
}

// Compares addresses only and never reads through currentVoice, since the voice may already be
// deleted.
soundengine::AudioVoice* AudioWaveformComponent::LiveCurrentVoice() {
    if (!currentVoice) return nullptr;
    TMutexLock lock(soundengine::ContainerVoicesLock());
    const auto& voices = soundengine::ContainerVoices();
    if (std::find(voices.begin(), voices.end(), currentVoice) == voices.end()) currentVoice = nullptr;
    return currentVoice;
}

// Inverts the cursor formula in Draw. With 400 pixels between the paddings, an 8000 ms file and
// zoom 2, an x 100 pixels past the left padding gives 0.25 * 8000 / 2 = 1000 ms. The early 0
// guards the division by width and covers a summary not yet read.
int32_t AudioWaveformComponent::PositionAt(float x) const {
    const float width = rect.width - paddingLeft - paddingRight;
    const int64_t duration = GetDuration();
    if (width <= 0 || duration <= 0) return 0;
    const double fraction = std::clamp(double(x - paddingLeft) / double(width), 0.0, 1.0);
    return int32_t(fraction * double(duration) / double(zoom));
}

void AudioWaveformComponent::StopCurrentVoice() {
    {
        // The search and the deletion share one lock, so no other holder of it can remove the
        // voice in between. A voice that has left the list is only forgotten.
        TMutexLock lock(soundengine::ContainerVoicesLock());
        auto& voices = soundengine::ContainerVoices();
        const auto found = std::find(voices.begin(), voices.end(), currentVoice);
        if (currentVoice && found != voices.end()) {
            voices.erase(found);
            delete currentVoice;
        }
    }
    currentVoice = nullptr;
}

// Any voice in the list counts here, not just the followed one. The inner block gives the lock
// back before StopCurrentVoice takes it again.
void AudioWaveformComponent::Click(float x) {
    bool voicesSound = false;
    {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        voicesSound = !soundengine::ContainerVoices().empty();
    }
    if (voicesSound)
        StopCurrentVoice();
    else if (playFromPosition && *playFromPosition)
        (*playFromPosition)(PositionAt(x));
}

bool AudioWaveformComponent::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventWheelUp:
        zoom *= 2;
        return true;
    case kEventWheelDown:
        // Halving stops below 1, so 0.5 is the smallest zoom; there the waveform fills the left
        // half of the width.
        if (zoom >= 1) zoom /= 2;
        return true;
    case kEventLeftDown:
        Click(float(event->x));
        return true;
    default:
        return Component::HandleEvent(event);
    }
}

void AudioWaveformComponent::Draw() {
    if (!loaded) {
        loaded = true;
        // The new summary is requested while previous still holds the old one; dropping that first
        // could free the peaks a reload of the same file shares.
        if (!path.empty()) summary = RequestWaveformSummary(Utf8ToWxString(path));
        previous.reset();
    }
    const SharedWaveformSummary* shown = ShownSummary();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), false, false, false);
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const int32_t left = int32_t(origin.x + paddingLeft), top = int32_t(origin.y + paddingTop);
    const int32_t width = int32_t(rect.width - paddingLeft - paddingRight);
    const int32_t height = int32_t(rect.height - paddingTop - paddingBottom);
    if (width <= 0 || height <= 0) return;
    if (!shown) return;
    const std::vector<int16_t>& peaks = shown->peaks;
    const int32_t middle = top + height / 2;
    const size_t blocks = peaks.size() / 2;
    // The zoomed view shows the first 1/zoom of the file, one column per pixel.
    const double blocksPerColumn = double(blocks) / double(zoom) / double(width);
    const uint32_t color = GetTextColor();
    for (int32_t column = 0; column < width && blocks > 0; ++column) {
        // At 0.25 blocks per column, columns 0 to 3 all draw block 0, because last is at least
        // first + 1. At 2 blocks per column, column 3 merges blocks 6 and 7.
        const size_t first = size_t(double(column) * blocksPerColumn);
        const size_t last = std::max(first + 1, size_t(double(column + 1) * blocksPerColumn));
        if (first >= blocks) break;
        int32_t high = 0, low = 0;
        for (size_t b = first; b < last && b < blocks; ++b) {
            high = std::max<int32_t>(high, peaks[2 * b]);
            low = std::min<int32_t>(low, peaks[2 * b + 1]);
        }
        graphics->DrawLine(left + column, middle - high * (height / 2) / 32767, left + column,
                           middle - low * (height / 2) / 32767, color, 1);
    }
    soundengine::AudioVoice* voice = LiveCurrentVoice();
    const int64_t duration = shown->duration;
    if (!voice || duration <= 0) return;
    // The cursor moves on with the sound, and goes when the voice ends.
    RequestRedrawIn(kCursorRedrawMs);
    const int64_t position = voice->GetPosition();
    // Uses the scale of the columns: 1000 ms of 8000 at zoom 2 over 400 pixels lies 100 pixels
    // from the left. Past the right edge no cursor is drawn, but the redraw is already booked.
    const int32_t x = left + int32_t(double(position) / double(duration) * double(zoom) * double(width));
    if (x > left + width) return;
    graphics->DrawLine(x, top, x, top + height, kCursorColor, 1);
    if (font)
        font->DrawText(float(x + 3), float(top), wxString::Format(u"%.2f", double(position) / 1000).ToUtf8(), 1,
                       nullptr);
}
