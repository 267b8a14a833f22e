// THScene: the light map, whose pixel colours tint the characters and objects it affects,
// its cross-fade to a new light map and the script function that may rewrite each colour.
#include "runtime/scenes/THScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "lua/HookCalls.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/LightmapFunction.h"
#include "runtime/objects/RenderComponents.h"

namespace {

// Loads the scene's light map and gives, for a scene point, the colour that tints what stands
// there. LoadLightmap reads into the first of two pixel blocks; during a transition the old
// picture moves to the second, and UpdateLightmapTransition runs the clock until it is dropped.
// GetLightmapColor reads one or both pictures, blends them by that clock and passes the result
// through the script function. StartLightmapTransition must come before the change of light map,
// since LoadLightmap keeps the old picture only while a transition time is set. The tick source
// and last tick are shared by all scenes.
constexpr int32_t kPixelsOnly = 2;
constexpr int32_t kLongestLightmapStep = 50;

uint32_t SteadyTicks() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t (*lightmapTicks)() = SteadyTicks;
int64_t previousLightmapTick = -1; // none yet

// Grey from the scene's brightness: what an entity gets without a light map.
uint32_t GreyFromBrightness(float brightness) {
    const uint32_t v = uint32_t(ClampToInt32(brightness * 255.0f)) & 0xFF;
    // The multiplication copies the byte into all three channels: brightness 0.2 gives 51, or
    // 0x33, and so 0xFF333333.
    return 0xFF000000u | v * 0x010101u;
}

bool HoldsPixels(const TPictureIO* picture) {
    return picture && picture->GetPixels() && picture->GetPixelWidth() > 0 && picture->GetPixelHeight() > 0;
}

// A scaled coordinate as a pixel index inside 0..size-1; NaN and huge values stay inside too.
int32_t PixelIndex(float coordinate, float scale, int32_t size) {
    // The limits are tested before the cast, because converting NaN or a value too large for an
    // int is undefined. With scale 0.5 and size 400, coordinate 300 gives 150 and 900 gives 399.
    const double scaled = double(coordinate) * double(scale);
    if (!(scaled > 0)) return 0; // also NaN
    if (scaled >= double(size - 1)) return size - 1;
    return int32_t(scaled);
}

// Mixes the three low bytes one by one and leaves the top byte 0. A channel going from 100 to 200
// is 125 at t = 0.25.
uint32_t Blend(uint32_t from, uint32_t to, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
        result |= (uint32_t(int32_t(a * (1 - t) + b * t)) & 0xFF) << shift;
    }
    return result;
}

} // namespace

void THScene::SetLightmapTicks(uint32_t (*ticks)()) {
    lightmapTicks = ticks ? ticks : SteadyTicks;
    // Ticks of two different clocks cannot be compared, so the next step starts afresh at 0.
    previousLightmapTick = -1;
}

// Drops the pictures only; the blocks' memory stays with the scene until its destructor.
void THScene::DeleteLightmaps() {
    lightmap.reset();
    fadingLightmap.reset();
}

// Only sets the time. A fade needs a LoadLightmap before it runs out.
void THScene::StartLightmapTransition(int32_t ms) {
    lightmapTransitionTime = ms;
    lightmapClock = 0;
}

void THScene::LoadLightmap() {
    if (!lightmap) {
        lightmap = std::make_unique<TPictureIO>();
        lightmap->SetMemoryBlock(&lightmapBlocks[0]);
    }
    if (lightmapTransitionTime <= 0 || !HoldsPixels(lightmap.get())) {
        lightmap->Unload();
        // With no transition set or no old pixels to fade from, the new light map shows at once.
        lightmapTransitionTime = lightmapClock = 0;
    } else {
        // The old light map keeps its pixels in its block while the new one reads into the other.
        fadingLightmap = std::move(lightmap);
        fadingScaleX = lightmapScaleX;
        fadingScaleY = lightmapScaleY;
        std::swap(lightmapBlocks[0], lightmapBlocks[1]);
        // After the swap the old pixels are recorded in the second block, so the old picture must
        // be pointed there before the new one takes the first.
        fadingLightmap->SetMemoryBlock(&lightmapBlocks[1]);
        lightmap = std::make_unique<TPictureIO>();
        lightmap->SetMemoryBlock(&lightmapBlocks[0]);
    }
    const wxString path = data.GetPath(XmlId::SceneLightMap);
    if (path.empty()) {
        lightmap.reset();
        return;
    }
    lightmapBlocks[0].used = 0;
    if (!lightmap->LoadFromFile(path, kPixelsOnly) || !HoldsPixels(lightmap.get())) {
        // A failed load drops the fading picture as well, and GetLightmapColor falls back to grey.
        DeleteLightmaps();
        return;
    }
    const TQuelvarine* project = data.GetProject();
    const wxPoint window =
        project ? project->GetGameObject().GetPoint(XmlId::GameWindowResolution) : wxPoint();
    // Scales lead from scene points to light-map pixels, so the light map may be smaller than the
    // background: 480 pixels for a width of 1920 give 0.25, and x = 1000 reads pixel 250. Without
    // a background the game's window size serves, and without either the scale is 1.
    const float referenceX = float(background.GetWidth() > 0 ? background.GetWidth() : window.x);
    const float referenceY = float(background.GetHeight() > 0 ? background.GetHeight() : window.y);
    lightmapScaleX = referenceX > 0 ? float(lightmap->GetPixelWidth()) / referenceX : 1.0f;
    lightmapScaleY = referenceY > 0 ? float(lightmap->GetPixelHeight()) / referenceY : 1.0f;
}

void THScene::UpdateLightmapTransition() {
    if (lightmapTransitionTime > 0) {
        const uint32_t now = lightmapTicks();
        // The first step counts 0 and a long one at most 50 ms, so a frame of 400 ms does not jump
        // through the fade.
        const int64_t step = previousLightmapTick < 0 ? 0
                                                      : std::min<int64_t>(int64_t(now) - previousLightmapTick,
                                                                          kLongestLightmapStep);
        previousLightmapTick = now;
        // The 32-bit tick wraps around in time; the negative step this gives counts as 0.
        lightmapClock += int32_t(std::max<int64_t>(step, 0));
        if (lightmapClock > lightmapTransitionTime) {
            fadingLightmap.reset();
            lightmapTransitionTime = lightmapClock = 0;
            previousLightmapTick = -1;
        }
    }
    // Outside the condition, so the savegame pictures are drawn whether or not a fade runs.
    DrawSavegamePictures();
}

uint32_t THScene::ReadLightmap(const TPictureIO& picture, float scaleX, float scaleY, const wxPoint& at,
                               float brightness) const {
    const int32_t x = PixelIndex(float(at.x), scaleX, picture.GetPixelWidth());
    const int32_t y = PixelIndex(float(at.y), scaleY, picture.GetPixelHeight());
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    picture.ReadPixel(picture.GetRow(y) + size_t(x) * size_t(picture.GetBytesPerPixel()), red, green, blue,
                      alpha);
    if (brightness < 1) {
        red = uint8_t(ClampToInt32(float(red) * brightness));
        green = uint8_t(ClampToInt32(float(green) * brightness));
        blue = uint8_t(ClampToInt32(float(blue) * brightness));
    }
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

uint32_t THScene::GetLightmapColor(TQuelvarineObject* object, const wxPoint& at) {
    TEntityRegistry& registry = GetEntityRegistry();
    const float brightness =
        registry.Has<RBrightness>(entity) ? registry.Get<RBrightness>(entity).factor : 1.0f;
    if (!HoldsPixels(lightmap.get())) return GreyFromBrightness(brightness);
    uint32_t colour = ReadLightmap(*lightmap, lightmapScaleX, lightmapScaleY, at, brightness);
    if (lightmapTransitionTime > 0 && HoldsPixels(fadingLightmap.get())) {
        const uint32_t fading = ReadLightmap(*fadingLightmap, fadingScaleX, fadingScaleY, at, brightness);
        // The clock is reset once it passes the transition time, so the share of the new colour
        // stays within 0 to 1.
        colour = Blend(fading, colour, float(lightmapClock) / float(lightmapTransitionTime));
    }
    return CallLightmapFunction(object, colour);
}

uint32_t THScene::CallLightmapFunction(TQuelvarineObject* object, uint32_t colour) {
    const wxString& function = GetLightmapFunction();
    if (function.empty() || lightmapFunctionFailed) return colour;
    TScriptValue who, blue, green, red, outBlue, outGreen, outRed;
    who.SetObjectPtr(object);
    // The function gets each channel as a fraction, so 51 arrives as 0.2.
    blue.SetFloat(double(colour & 0xFF) / 255.0);
    green.SetFloat(double((colour >> 8) & 0xFF) / 255.0);
    red.SetFloat(double((colour >> 16) & 0xFF) / 255.0);
    for (TScriptValue* result : {&outBlue, &outGreen, &outRed})
        result->SetKind(TScriptValue::kNumber);
    // Result slots take the returned values from the last one back.
    if (!CallHookFunction(function.ToUtf8(), {&who, &blue, &green, &red}, {&outRed, &outGreen, &outBlue})) {
        // The call has reported its error; calling again each frame would only repeat it.
        lightmapFunctionFailed = true;
        return colour;
    }
    const auto channel = [](const TScriptValue& value) {
        // The remainder keeps huge results within reach of the integer cast; NaN and infinity give
        // 0. A result of 1.0 becomes 255, while 2.0 gives 510, of which the low byte, 254, is
        // kept.
        const double scaled = double(value.GetNumber()) * 255.0;
        return std::isfinite(scaled) ? uint32_t(int64_t(std::fmod(scaled, 4294967296.0))) & 0xFF : 0u;
    };
    return channel(outRed) << 16 | channel(outGreen) << 8 | channel(outBlue);
}
