// CharacterDirections: rotation frames, delays, sound levels, stick steps.
#include "runtime/characters/CharacterDirections.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberConversion.h"
#include "platform/ProjectRandom.h"

// Directions of 0 to 359 stay in that range: 90 gives 270 and 270 gives 90.
int32_t OppositeDirection(int32_t direction) {
    return direction >= 180 ? direction - 180 : direction + 180;
}

int32_t RotationFrame(int32_t direction, int32_t offset, int32_t count) {
    // The second modulo lifts negative remainders into 0 to 359: direction 10 with offset 90 gives
    // -80, then 280, and with 8 pictures of 45 degrees that is picture 6.
    const int32_t normalised = int32_t(((int64_t(direction) - offset) % 360 + 360) % 360);
    return static_cast<int32_t>(normalised / (360.0 / count));
}

int32_t RandomAnimationDelay(int32_t minimum, int32_t maximum) {
    if (minimum <= 0) minimum = 10000;
    if (maximum <= 0) maximum = 30000;
    // In 64 bits: with both at INT32_MAX the range would overflow.
    int64_t range = int64_t(maximum) - minimum;
    // Equal limits would make the modulo below divide by zero; with a range of 1 the delay is the
    // minimum.
    if (range == 0) range = 1;
    return static_cast<int32_t>(minimum + ProjectRandom() % range);
}

TSoundLevel WalkingSoundLevel(float size, int32_t screenX, int32_t screenWidth) {
    const int32_t x = std::clamp(screenX, 0, std::max(screenWidth, 0));
    // The left edge gives -100, the middle 0, the right edge 100: x 320 on a screen 1280 wide is
    // 320 / 640 * 100 - 100 = -50.
    const int32_t balance = screenWidth > 0 ? int32_t(x / (screenWidth * 0.5) * 100 - 100) : 0;
    size = std::clamp(size, 0.0f, 100.0f);
    // Size 0 would be minus infinity decibels: the quietest level instead.
    const int32_t volume = size <= 0.0f ? -100 : std::max(int32_t(std::log10(size / 100.0) * 20), -100);
    return {volume, balance};
}

wxPoint ControllerWalkStep(const wxPoint& stick, float size, int32_t speed) {
    const double length = std::sqrt(double(stick.x) * stick.x + double(stick.y) * stick.y);
    if (length == 0) return {0, 0};
    const auto axis = [&](int32_t value) {
        const double normalised = value / length * 100;
        // Only the stick's angle counts, since its length was divided out: stick (3, 4) becomes 60
        // and 80, which at size 100 and speed 100 gives a step of (4, 5).
        return std::clamp(ClampToInt32(size * speed * normalised * 0.02 / 30 / 100), -30, 30);
    };
    return {axis(stick.x), axis(stick.y)};
}
