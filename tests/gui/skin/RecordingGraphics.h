// A graphics interface for tests that records its calls as text, and loads pictures of
// sizes given per path.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/skin/GuiDrawing.h"

// Stands in for a real back end: its drawing calls append a line of text to one list instead of
// drawing, and tests compare that list with expected strings. Constructing it makes it the
// toolkit's current graphics, so drawing code needs no reference to it. Pictures come from a table
// of sizes that the test fills in before the first draw. The text formats are part of what tests
// rely on, so changing one means changing the expected strings too.
class RecordingGraphics : public GuiGraphics {
public:
    RecordingGraphics() { SetGuiGraphics(this); }
    // Leaves no graphics registered rather than the previous one, so recorders must not be nested:
    // when an inner one ends, the outer is no longer current.
    ~RecordingGraphics() override { SetGuiGraphics(nullptr); }
    void DrawRect(const TRect& r, uint32_t color, float opacity) override {
        calls.push_back("rect " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                        std::to_string(r.width) + " " + std::to_string(r.height) + " " +
                        std::to_string(color) + " " + std::to_string(opacity));
    }
    void FillRect(const TRect& r, uint32_t color, float opacity) override {
        // The opacity here has six decimals, so 1 reads "1.000000", while the calls that use
        // Number give "1". FillRect takes whole pixels, so any fraction is lost before the call
        // arrives.
        calls.push_back("fill " + Text(r) + " " + std::to_string(color) + " " + std::to_string(opacity));
    }
    void FillTriangles(const TPointF* corners, int32_t count, uint32_t color, float opacity) override {
        std::string call = "triangles";
        for (int32_t i = 0; i < count; ++i)
            call += " " + std::to_string(int32_t(corners[i].x)) + "," + std::to_string(int32_t(corners[i].y));
        calls.push_back(call + " " + std::to_string(color) + " " + std::to_string(opacity));
    }
    void EnableScissor(const TRect& r) override { calls.push_back("scissor " + Text(r)); }
    void DisableScissor() override { calls.push_back("scissor off"); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, float opacity) override {
        calls.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                        std::to_string(y2) + " " + std::to_string(color) + " " + Number(opacity));
    }
    // One call: "lines x1,y1 x2,y2/colour ... opacity".
    void DrawLines(const GuiLineSegment* segments, int32_t count, float opacity) override {
        // A count of 0 still records a call, just "lines" and the opacity.
        std::string call = "lines";
        for (int32_t i = 0; i < count; ++i) {
            const GuiLineSegment& s = segments[i];
            call.append(" ").append(std::to_string(s.x1)).append(",").append(std::to_string(s.y1)).append(" ");
            call.append(std::to_string(s.x2)).append(",").append(std::to_string(s.y2)).append("/");
            call.append(std::to_string(s.color));
        }
        calls.push_back(call.append(" ").append(Number(opacity)));
    }
    void DrawPolyline(const TPointF* points, const float* widths, int32_t count, uint32_t color,
                      float opacity) override {
        // Points and widths run in parallel, so both arrays must hold count entries.
        std::string call = "polyline";
        for (int32_t i = 0; i < count; ++i)
            call.append(" ").append(Number(points[i].x)).append(",").append(Number(points[i].y))
                .append("/").append(Number(widths[i]));
        calls.push_back(call + " " + std::to_string(color) + " " + Number(opacity));
    }
    void DrawGradientRect(const TRectF& r, uint32_t top, uint32_t bottom, float topAlpha, float bottomAlpha) override {
        calls.push_back("gradient " + Text(r) + " " + std::to_string(top) + " " + std::to_string(bottom) + " " +
                        Number(topAlpha) + " " + Number(bottomAlpha));
    }
    // A picture of the size given for its path; paths not given fail to load.
    std::shared_ptr<GuiPicture> LoadPicture(const std::string& path, float) override {
        // Recorded before the lookup, so failed loads show up as well and a test can count the
        // attempts.
        calls.push_back("load " + path);
        auto size = pictureSizes.find(path);
        if (size == pictureSizes.end()) return nullptr;
        // Only the size is filled in, as DrawPicture here never looks at the picture.
        auto picture = std::make_shared<GuiPicture>();
        picture->width = size->second.first;
        picture->height = size->second.second;
        return picture;
    }
    void DrawPicture(GuiPicture&, const TRectF& destination, const TRectF& source, uint32_t color, float opacity,
                     const GuiRecolor& recolor, bool repeat) override {
        // The text does not say which picture was drawn, and of the recolouring it gives only the
        // program's number; the preceding load call is what names the path.
        calls.push_back("picture " + Text(destination) + " from " + Text(source) + " " + std::to_string(color) + " " +
                        Number(opacity) + " program " + std::to_string(int(recolor.program)) +
                        (repeat ? " repeat" : ""));
    }
    void DrawRoundedRectQuad(const RoundedRectUniforms& u, const TRectF& quad) override {
        calls.push_back("rounded " + Text(quad));
        // Only the quad goes into the text. The uniforms are kept from the latest call alone, so
        // check them before drawing another rounded rectangle.
        lastRounded = u;
    }
    static std::string Number(float value) {
        char text[32];
        // Six significant digits without trailing zeros: 0.5 gives "0.5" and 1234567 gives
        // "1.23457e+06". Differences beyond the sixth digit do not show.
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    }
    static std::string Text(const TRectF& r) {
        return Number(r.x) + " " + Number(r.y) + " " + Number(r.width) + " " + Number(r.height);
    }
    // Width and height by the exact path string that the face asks for.
    std::map<std::string, std::pair<int32_t, int32_t>> pictureSizes;
    RoundedRectUniforms lastRounded{};
    static std::string Text(const TRect& r) {
        return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
               std::to_string(r.height);
    }
    // In the order of arrival; nothing here empties it, so tests clear it themselves.
    std::vector<std::string> calls;

};

