/*
 * Reads drawn pictures back from OpenGL and compares them with pictures kept on disk. The readers
 * turn OpenGL's bottom-up rows into tightly packed RGB with the top row first, which is the layout
 * the matchers store and load. With QEL_UPDATE_GOLDEN set to exactly 1 a matcher writes the
 * picture and compares nothing. Otherwise it loads the stored picture, checks the size and passes
 * both to one shared comparison, which relies on that check because it indexes both by the golden
 * length.
 */
#include "tests/graphics/gl/GoldenPicture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "graphics/TFramebuffer.h"

std::vector<uint8_t> ReadFramebufferRgb(TFramebuffer& framebuffer, int32_t width, int32_t height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4), rgb;
    framebuffer.ReadPixels(rgba.data(), 0, 0, width, height);
    // Starts at the last row in memory, which is the top of the picture, and drops the alpha byte.
    // In a 2x2 picture the first pixel copied begins at byte (1 * 2 + 0) * 4 = 8.
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            rgb.insert(rgb.end(), p, p + 3);
        }
    return rgb;
}

std::vector<uint8_t> ReadWindowRgb(int32_t width, int32_t height) {
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> rows(rowBytes * size_t(height)), rgb(rows.size());
    // With the default alignment of 4 a row of 3 pixels would take 12 bytes instead of 9, and the
    // read would run past the end of rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(rows.begin() + ptrdiff_t(size_t(height - 1 - row) * rowBytes), rowBytes,
                    rgb.begin() + ptrdiff_t(size_t(row) * rowBytes));
    return rgb;
}

namespace {

// A channel more than 8 off counts as wrong.
void ExpectNearGolden(const std::vector<uint8_t>& rgb, const std::vector<uint8_t>& golden,
                      const std::string& path, int32_t maxWrong) {
    // Counts channels, not pixels, so one pixel can add three. A difference of 8 still passes and
    // 9 counts.
    int32_t wrong = 0;
    for (size_t i = 0; i < golden.size(); ++i)
        wrong += std::abs(int(golden[i]) - int(rgb[i])) > 8;
    EXPECT_LE(wrong, maxWrong) << path << ": channels off the golden picture by more than 8";
}

} // namespace

void ExpectMatchesGoldenPng(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            const std::string& path, int32_t maxWrong) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (const char* update = std::getenv("QEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        // Raw RGB has no header, so convert must be told the size and depth.
        FILE* pipe =
            popen(("/usr/bin/convert -size " + size + " -depth 8 rgb:- '" + path + "'").c_str(), "w");
        ASSERT_NE(pipe, nullptr);
        fwrite(rgb.data(), 1, rgb.size(), pipe);
        // The exit status of convert arrives only here, so a failed write fails the test.
        ASSERT_EQ(pclose(pipe), 0) << "needs Debian's imagemagick";
        return;
    }
    std::vector<uint8_t> golden;
    // The error text of convert is dropped. If it cannot run or read the file, golden stays empty
    // and the size assertion below reports it.
    FILE* pipe = popen(("/usr/bin/convert '" + path + "' -depth 8 rgb:- 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    uint8_t buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        golden.insert(golden.end(), buffer, buffer + n);
    pclose(pipe);
    ASSERT_EQ(golden.size(), rgb.size()) << "needs Debian's imagemagick and " << path;
    ExpectNearGolden(rgb, golden, path, maxWrong);
}

void ExpectMatchesGoldenPpm(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            const std::string& path, int32_t maxWrong) {
    if (const char* update = std::getenv("QEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden picture " << path;
    std::string magic;
    int32_t goldenWidth = 0, goldenHeight = 0, maximum = 0;
    in >> magic >> goldenWidth >> goldenHeight >> maximum;
    // Exactly one whitespace byte separates the header from the pixels. Left in the stream, it
    // would shift each channel by one.
    in.get();
    ASSERT_EQ(std::make_pair(goldenWidth, goldenHeight), std::make_pair(width, height));
    std::vector<uint8_t> golden(rgb.size());
    in.read(reinterpret_cast<char*>(golden.data()), std::streamsize(golden.size()));
    ExpectNearGolden(rgb, golden, path, maxWrong);
}
