// Test helper: SDL's offscreen video driver (a hidden window with a Mesa context through EGL,
// no display needed) and the dummy audio driver, started once per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Starts SDL's video and game-controller parts once; false (with the reason) when they fail.
bool StartOffscreenSdl(std::string& error);
// SDL started as above and a 320 x 200 game window made; the GL drivers stay loaded for the
// tests after it.
testing::AssertionResult OpenOffscreenGameWindow();
