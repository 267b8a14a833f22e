// Golden pictures of the OpenGL tests: a framebuffer read as RGB rows, top row first, and its
// comparison with a binary PPM file (QEL_UPDATE_GOLDEN=1 writes the file instead).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFramebuffer;

std::vector<uint8_t> ReadFramebufferRgb(TFramebuffer& framebuffer, int32_t width, int32_t height);
// The bound draw target of the current context (a window's back buffer) the same way.
std::vector<uint8_t> ReadWindowRgb(int32_t width, int32_t height);
// A channel more than 8 off the golden value counts as wrong; at most maxWrong may be.
void ExpectMatchesGoldenPpm(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            const std::string& path, int32_t maxWrong);
// The same against a PNG file, read and written through ImageMagick's convert.
void ExpectMatchesGoldenPng(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            const std::string& path, int32_t maxWrong);
