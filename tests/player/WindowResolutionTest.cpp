// The game window's size from the resolution mode of -r or config.ini's RESOLUTION.
#include <gtest/gtest.h>

#include "player/startup/WindowResolution.h"

namespace {

TEST(WindowResolutionTest, EachModeGivesItsWindowSize) {
    const wxPoint game(1280, 720), desktop(1920, 1080), small(1024, 768), none(0, 0);
    const struct {
        TResolutionOption mode;
        wxPoint requested, desktop, expected;
    } kCases[] = {
        {TResolutionOption::None, {}, desktop, game},
        {TResolutionOption::Game, {}, small, game}, // the game's size even where it does not fit
        {TResolutionOption::Desktop, {}, desktop, desktop},
        {TResolutionOption::Desktop, {}, none, game},
        {TResolutionOption::Size, {640, 480}, desktop, {640, 480}},
        {TResolutionOption::Auto, {}, desktop, game},
        {TResolutionOption::Auto, {}, {1280, 720}, game},
        // Too wide: the desktop's width, the game's shape.
        {TResolutionOption::Auto, {}, small, {1024, 576}},
        // Too tall: the desktop's height.
        {TResolutionOption::Auto, {}, {1600, 600}, {1066, 600}},
        {TResolutionOption::Auto, {}, none, game},
    };
    for (const auto& item : kCases) {
        const wxPoint size = ChooseWindowSize(item.mode, item.requested, game, item.desktop);
        EXPECT_EQ(size, item.expected) << int(item.mode) << " on " << item.desktop.x << "x" << item.desktop.y
                                       << ": " << size.x << "x" << size.y;
    }
}

} // namespace
