// Video conversion on the device against a reference on the processor, with frames that
// ffmpeg makes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics/TFramebuffer.h"
#include "graphics/render/TVideoFrame.h"
#include "tests/graphics/render/gl/RenderGLContext.h"

namespace {

// One raw frame of ffmpeg's test source in the pixel format, planes back to back.
std::vector<uint8_t> FfmpegFrame(int32_t width, int32_t height, const std::string& format, const std::string& filter) {
    // The process id keeps test programs that run at the same time from overwriting each other's
    // frame, and the format separates the two cases.
    const std::string path = "/tmp/qel-video-" + std::to_string(getpid()) + "-" + format + ".raw";
    const std::string command = "ffmpeg -v error -y -f lavfi -i 'testsrc2=size=" + std::to_string(width) + "x" +
                                std::to_string(height) + ":rate=1" + filter + "' -frames:v 1 -pix_fmt " + format +
                                " -f rawvideo " + path;
    // An empty result stands for a failed command; the caller's size check turns it into a test
    // failure.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return data;
}

// Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t Channel(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

// With alpha set, the frame carries a fourth plane at full size.
struct VideoCase {
    int32_t width, height;
    bool alpha;
};

using VideoGLTest = RenderGLTest;

// Converts each frame on the device, reads it back and computes every pixel again on the processor
// from the same planes.
TEST_F(VideoGLTest, ConversionMatchesTheProcessorReference) {
    const VideoCase cases[] = {{64, 48, false}, {72, 40, true}};
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.width);
        const int32_t w = c.width, h = c.height, cw = w / 2, ch = h / 2;
        const std::vector<uint8_t> raw =
            c.alpha ? FfmpegFrame(w, h, "yuva420p", ",format=yuva420p,geq=lum=lum(X\\,Y):cb=cb(X\\,Y):cr=cr(X\\,Y):a=X*255/W")
                    : FfmpegFrame(w, h, "yuv420p", "");
        // Full-size luma, an equal alpha plane if there is one, and two chroma planes of a quarter
        // each: 64 x 48 gives 3072 + 1536 = 4608 bytes, 72 x 40 with alpha gives 5760 + 1440 =
        // 7200.
        const size_t expected = size_t(w) * h * (c.alpha ? 2 : 1) + size_t(cw) * ch * 2;
        ASSERT_EQ(raw.size(), expected) << "ffmpeg made no frame";
        const uint8_t* y = raw.data();
        const uint8_t* u = y + size_t(w) * h;
        const uint8_t* v = u + size_t(cw) * ch;
        // The planes follow one another without padding, so each starts where the one before it
        // ends; alpha comes last.
        const uint8_t* a = c.alpha ? v + size_t(cw) * ch : nullptr;

        TVideoFrame frame(*renderer, w, h, true);
        frame.ConvertYuv({y, u, v, a, {w, cw, cw, w}});
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        frame.GetFramebuffer()->Bind(); // read-back reads the bound framebuffer
        frame.GetFramebuffer()->ReadAll(rgba.data());

        int32_t wrong = 0;
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px) {
                const float Y = float(y[py * w + px]) / 255;
                // One chroma sample serves 2 x 2 pixels: pixel (5, 3) of the 64 wide frame uses
                // sample 1 * 32 + 2 = 34.
                const float U = float(u[(py / 2) * cw + px / 2]) / 255 - 0.5f;
                const float V = float(v[(py / 2) * cw + px / 2]) / 255 - 0.5f;
                const float A = a ? float(a[py * w + px]) / 255 : 1.0f;
                // The colours are multiplied by alpha before they are clamped, so the expected
                // picture is premultiplied. Without an alpha plane A is 1 and changes nothing.
                const uint8_t reference[4] = {Channel((Y + 1.403f * V - 0.06641f) * 1.071134f * A),
                                              Channel((Y - 0.344f * U - 0.714f * V - 0.05859f) * 1.062236f * A),
                                              Channel((Y + 1.770f * U - 0.06641f) * 1.071134f * A), Channel(A)};
                // Read back bottom row first; the frame's first row is the picture's top.
                const uint8_t* got = &rgba[(size_t(py) * w + px) * 4];
                // A difference of 2 is allowed for rounding on the two sides; all larger ones are
                // counted, the first five are printed.
                for (int i = 0; i < 4; ++i)
                    if (std::abs(int(got[i]) - int(reference[i])) > 2 && wrong++ < 5)
                        ADD_FAILURE() << "(" << px << ", " << py << ") channel " << i << ": " << int(got[i])
                                      << " against " << int(reference[i]);
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
