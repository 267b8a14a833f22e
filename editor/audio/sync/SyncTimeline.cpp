/*
 * Draws the ruler of the sync editor and turns a left press into a seek of the preview voices.
 * Times become pixels as offset + seconds * pixelsPerSecond, both read from the editor at each
 * draw, so no layout is kept between frames. Draw sorts the tempo markers first, because the
 * seconds stop at the first of them and the measures of each stop where the next begins. The
 * container voices are touched only under their lock, in HandleEvent and at the end of Draw.
 */
#include "editor/audio/sync/SyncTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/bus/SyncBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/audio/sync/SyncBeatGrid.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/TMutex.h"

using soundengine::SyncMarker;

namespace {

const uint32_t kGrey = Rgb(153, 153, 153);

std::string Count(int64_t n) {
    return std::to_string(n);
}

} // namespace

SyncTimeline::SyncTimeline(SyncBusEditor& owner) : Component("synctimeline"), editor(owner) {}

void SyncTimeline::Fit() {
    SetPreferredSize(kUnsetSize, 30);
}

bool SyncTimeline::HandleEvent(Event* event) {
    if (event->type == kEventLeftDown) {
        // At 50 pixels per second a press at x 125 means 2.5 seconds, so a seek to 2500.
        const int32_t milliseconds = ToPixel(event->x / editor.pixelsPerSecond * 1000);
        TMutexLock lock(soundengine::ContainerVoicesLock());
        for (soundengine::AudioVoice* voice : soundengine::ContainerVoices())
            voice->Seek(milliseconds);
    }
    Component::HandleEvent(event);
    return true;
}

void SyncTimeline::DrawTick(float x, float opacity) const {
    const GuiDrawOrigin& origin = DrawOrigin();
    DrawSegment(origin.x + x, origin.y, origin.x + x, origin.y + 15, GetTextColor(), opacity);
}

void SyncTimeline::Draw() {
    const float ox = DrawOrigin().x, oy = DrawOrigin().y;
    DrawSkin(TRectF{ox, oy, rect.width, rect.height}, true, false, false, false);
    const soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    const double p = editor.pixelsPerSecond, offset = editor.offset, w = rect.width;
    // Only tempo markers with a beat make a ruler.
    std::vector<const SyncMarker*> tempos;
    // A beat length of zero must not get through, since the walk below divides by it and steps by
    // it.
    for (const SyncMarker& marker : bus->markers)
        if (marker.type == soundengine::kTempoMarker && BeatLength(marker) > 0) tempos.push_back(&marker);
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const SyncMarker* a, const SyncMarker* b) { return a->position < b->position; });
    const auto label = [&](double x, const std::string& text, uint32_t color) {
        DrawTextIn(font, float(ox + x + 2), oy + 10, text, color);
    };
    if (p > 25) {
        const double stop = tempos.empty() ? w : std::min(w, offset + p * tempos[0]->position);
        // The first second shown, so that a far scroll costs nothing.
        for (int64_t n = std::max<int64_t>(0, int64_t(-offset / p)); offset + double(n) * p <= stop; ++n) {
            const double x = offset + double(n) * p;
            // The cast truncates, so the first n can lie just left of the view: at 50 pixels per
            // second and offset -220 it is 4 with x -20, and the first label drawn is n 5 at x 30,
            // reading 6.
            if (x < 0) continue;
            label(x, Count(n + 1), kWhite);
            DrawTick(float(x), 1.0f);
        }
    }
    for (size_t t = 0; t < tempos.size(); ++t) {
        const SyncMarker& marker = *tempos[t];
        const double beat = BeatLength(marker) * p;
        // Narrow beats thin out the measure labels: a beat of 4 pixels gives step 3, so the
        // measures labelled are 1, 4, 7 and so on. From 10 pixels a beat the step is 1.
        const int64_t step = std::max<int64_t>(1, int64_t(std::ceil(10 / beat)));
        const double end = t + 1 < tempos.size() ? std::min(w, offset + p * tempos[t + 1]->position) : w;
        const int32_t perMeasure = std::max(marker.beatsPerMeasure, 1);
        const double measure = beat * perMeasure;
        double x = offset + p * marker.position;
        // Measures left of the view are skipped at once; one that far left shows nothing.
        const double skipped = x < 0 ? std::floor(-x / measure) : 0;
        // The bound also keeps the cast to int64_t below in range.
        if (skipped > 1e15) continue;
        int64_t i = 0, m = int64_t(skipped);
        x += skipped * measure;
        // Beats narrower than 25 pixels show no label or tick: the walk goes by measures then.
        const bool beatsShown = beat > 25;
        for (; x <= end; x += beatsShown ? beat : measure) {
            if (x >= 0 && m % step == 0) {
                label(x, Count((i == 0 ? m : i) + 1), i == 0 ? kWhite : kGrey);
                DrawTick(float(x), i == 0 ? 1.0f : 0.5f);
            }
            // When the walk goes by measures, i stays 0 and each pass counts one measure.
            if (!beatsShown || ++i >= perMeasure) {
                i = 0;
                ++m;
            }
        }
    }
    // Held to the end of the function, because the front voice and its root are read through the
    // shared list. A root that is not a SyncBus has no play line.
    TMutexLock lock(soundengine::ContainerVoicesLock());
    const std::vector<soundengine::AudioVoice*>& voices = soundengine::ContainerVoices();
    if (voices.empty() || !voices.front()->root) return;
    if (const auto* playing = dynamic_cast<const soundengine::SyncBus*>(voices.front()->root.get())) {
        const float x = float(ToPixel(playing->clock * p + ox + offset));
        DrawSegment(x, oy, x, oy + rect.height, kWhite, 1.0f);
    }
}
