// The renderer on the OpenGL device under Xvfb: frames compared with golden pictures, a
// transition half-way, screenshots read back, window modes.
#include <cmath>
#include <functional>

#include "graphics/Matrix3.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TPicturePixels.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/render/WindowMode.h"
#include "tests/graphics/render/gl/RenderGLContext.h"

namespace {

// Every picture gets a page of its own size with one tile.
class OwnPageAllocator : public TPageAllocator {
public:
    // Registers itself as the page allocator, so a test constructs it before its first
    // CreateSpriteTexture. It keeps a reference to the renderer, which therefore has to be the one
    // the test goes on using.
    explicit OwnPageAllocator(GraphicsInterface& r) : renderer(r) { SetPageAllocator(this); }
    // The page is appended first because CreatePageTexture fills in the entry at the back of the
    // list. The sprite then gets one tile covering the whole page, so texture coordinates run over
    // the full picture and no neighbouring picture can bleed in.
    bool PlaceSpriteTiles(int32_t width, int32_t height, int32_t bpp, TTiledSprite& sprite, bool) override {
        TexturePages().emplace_back();
        if (!renderer.CreatePageTexture(width, height, bpp, TexturePages().back())) return false;
        TexturePages().back().width = float(width);
        TexturePages().back().height = float(height);
        // The tile refers to its page by index, which is that of the entry just appended: with
        // three pages in the list it is 2.
        sprite.SetSingleTile(0, 0, width, height, int32_t(TexturePages().size() - 1));
        return true;
    }
    // Pages are neither shared nor reused here, so there is no space to give back and the indices
    // held by other sprites stay valid.
    void ReleaseSpriteTiles(TTiledSprite&) override {}
    void ResetPage(int32_t) override {}
    GraphicsInterface& renderer;
};

// Receives the screenshot in place of a real picture. It keeps only the pointer it is handed, so
// the pixels have to be read before the screenshot is released.
class ShotPicture : public TPicturePixels {
public:
    void SetPixels(const uint8_t* p, int32_t w, int32_t h, int32_t) override {
        pixels = p;
        width = w;
        height = h;
    }
    void SetMemoryBlock(TMemoryBlock*) override {}
    // Clears the pointer only; the bytes were not allocated here and are not freed here.
    void ReleasePixels() override { pixels = nullptr; }
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
};

// The neutral tint: a factor of one for each channel, so that a drawn texel keeps its colour.
const uint8_t kWhite[4] = {255, 255, 255, 255};

// Opaque RGBA squares, starting with a bright cell at the top left. The blue ramp makes columns
// differ, so a shifted or mirrored picture shows even where the cells would coincide. For size 16
// and cell 4, the texel at (4, 0) lies in a dark cell and is 20, 40, 4 * 255 / 15 = 68. The size
// must be at least 2, as the ramp divides by size - 1.
std::vector<uint8_t> Checker(int32_t size, int32_t cell) {
    std::vector<uint8_t> p(size_t(size) * size * 4);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            uint8_t* t = &p[(size_t(y) * size + x) * 4];
            const bool on = ((x / cell) + (y / cell)) % 2 == 0;
            t[0] = on ? 255 : 20;
            t[1] = on ? 200 : 40;
            t[2] = uint8_t(x * 255 / (size - 1));
            t[3] = 255;
        }
    return p;
}

// Reads the window's viewport back and turns it into an image with the top row first, so tests can
// use the same coordinates for drawing and checking. The frame has to be composed by then, through
// EndFrame or DrawTransition.
Image Screen(GraphicsInterface& renderer) {
    int32_t w = 0, h = 0;
    const uint8_t* pixels = renderer.ReadScreenPixels(w, h, true);
    return FromReadBack(pixels, w, h);
}

// Three bytes to a pixel. The caller keeps x and y inside the image, and the pointer is good only
// as long as the image's data is.
const uint8_t* At(const Image& image, int32_t x, int32_t y) { return &image.rgb[(size_t(y) * image.width + x) * 3]; }

// The default tolerance of 2 absorbs rounding in blending and in the conversion to bytes. Each
// channel is checked apart, so a failure names the one that is off.
void ExpectPixel(const Image& image, int32_t x, int32_t y, int r, int g, int b, int tolerance = 2) {
    const uint8_t* p = At(image, x, y);
    EXPECT_NEAR(p[0], r, tolerance) << "(" << x << ", " << y << ") red";
    EXPECT_NEAR(p[1], g, tolerance) << "(" << x << ", " << y << ") green";
    EXPECT_NEAR(p[2], b, tolerance) << "(" << x << ", " << y << ") blue";
}

TEST_F(RenderGLTest, FrameWithSpritesMatchesItsGolden) {
    EXPECT_EQ(viewport.x, 16); // 64 x 64 pillarboxed into 96 x 64
    OwnPageAllocator allocator(*renderer);
    const std::vector<uint8_t> checker = Checker(16, 4);
    std::shared_ptr<TTiledSprite> a, b;
    // The last numbers are bytes per pixel and bytes per row: 4 and 16 * 4 = 64 here, 3 and 8 * 3
    // = 24 for the second picture.
    ASSERT_TRUE(renderer->CreateSpriteTexture(a, checker.data(), 16, 16, 4, 64, false));
    std::vector<uint8_t> rgb(8 * 4 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    ASSERT_TRUE(renderer->CreateSpriteTexture(b, rgb.data(), 8, 4, 3, 24, false));

    renderer->BeginFrame(true, 0);
    // Colours given as a number hold red in the lowest byte: 0x402010 is red 0x10, green 0x20,
    // blue 0x40, as the first pixel check expects.
    renderer->FillRect(TRect(0, 0, 64, 64), 0x402010, 1);
    renderer->DrawGradientRect(TRect(0, 40, 64, 24), 0x0000FF, 0xFF0000, 1, 1);
    // Destinations are x, y, width and height, not two corners.
    const float d1[4] = {4, 4, 16, 16};
    renderer->DrawTexture(a.get(), Matrix3(), TRect(0, 0, 16, 16), d1, 1, false, kWhite, nullptr, false);
    const float d2[4] = {30, 8, 32, 16};
    const uint8_t tint[4] = {255, 128, 255, 255};
    // Alpha, mirroring and a tint that halves green come together in this one draw; the golden
    // picture alone checks their result.
    renderer->DrawTexture(b.get(), Matrix3(), TRect(0, 0, 8, 4), d2, 0.75f, true, tint, nullptr, false);
    // The four copies share one texture and take only the middle 8 x 8 texels of the checker, at x
    // 4, 14, 24 and 34.
    renderer->BeginBatch();
    for (int i = 0; i < 4; ++i) {
        const float d[4] = {float(4 + i * 10), 26, 8, 8};
        renderer->DrawTexture(a.get(), Matrix3(), TRect(4, 4, 8, 8), d, 1, false, kWhite, nullptr, false);
    }
    // The batch is sent before the line is drawn, which keeps the drawing order.
    renderer->FlushBatch();
    renderer->DrawLine(wxPoint(0, 38), wxPoint(64, 38), 0x00FF00, 1);
    renderer->EndFrame(false, true);

    const Image image = Screen(*renderer);
    ASSERT_EQ(image.width, 64);
    ExpectPixel(image, 1, 1, 0x10, 0x20, 0x40);      // the fill
    ExpectPixel(image, 4, 4, 255, 200, 0);          // the checker's first cell
    ExpectPixel(image, 8, 4, 20, 40, 68);           // its second cell
    ExpectPixel(image, 10, 38, 0, 255, 0);          // the line
    ExpectMatchesGolden(image, "sprite-frame");
    renderer->Present();
}

// The window's pixels of the viewport, then target 0's alpha below them as grey.
Image ScreenAndTargetAlpha(GraphicsInterface& renderer) {
    Image image = Screen(renderer);
    TFramebuffer& target = *renderer.GetTargetFramebuffer();
    std::vector<uint8_t> rgba(size_t(target.GetWidth()) * target.GetHeight() * 4);
    // Reading the target needs it bound, so the binding found here is put back afterwards. A null
    // one stands for the window's own framebuffer.
    TFramebuffer* bound = renderer.GetDevice()->GetCurrentFramebuffer();
    target.Bind();
    target.ReadAll(rgba.data());
    if (bound)
        bound->Bind();
    else
        renderer.GetDevice()->BindDefaultFramebuffer();
    // The alpha rows are appended to the image as they are, so both must be equally wide or the
    // lower half would come out skewed.
    EXPECT_EQ(target.GetWidth(), image.width);
    // ReadAll gives the bottom row first; counting down puts the top row first, as in the window's
    // part above. Alpha is written three times to make a grey pixel.
    for (int32_t y = target.GetHeight() - 1; y >= 0; --y)
        for (int32_t x = 0; x < target.GetWidth(); ++x)
            image.rgb.insert(image.rgb.end(), 3, rgba[(size_t(y) * target.GetWidth() + x) * 4 + 3]);
    // The height has to grow with the data: 64 rows of window and 64 of alpha make 128.
    image.height += target.GetHeight();
    return image;
}

// Frames that start with an opaque picture over the whole target, or nearly so, against
// pictures the renderer made when every frame cleared and blended: the window and target 0's
// alpha are the same to the last bit.
TEST_F(RenderGLTest, FramesOverAnOpaqueBackgroundMatchTheirGoldensExactly) {
    OwnPageAllocator allocator(*renderer);
    const std::vector<uint8_t> checker = Checker(64, 8), small = Checker(32, 4);
    std::vector<uint8_t> seeThrough = checker, translucent = Checker(16, 4);
    // A single texel with no alpha, at (20, 20), makes the picture no longer opaque, although it
    // covers the target and looks like the background elsewhere.
    seeThrough[(size_t(20) * 64 + 20) * 4 + 3] = 0;
    // Eight bytes are two pixels, so the even columns become translucent and the odd ones stay
    // opaque.
    for (size_t i = 3; i < translucent.size(); i += 8) translucent[i] = 96;
    std::vector<uint8_t> rgb(size_t(64) * 64 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 13 / 7);
    std::shared_ptr<TTiledSprite> background, half, holed, glass, plain;
    ASSERT_TRUE(renderer->CreateSpriteTexture(background, checker.data(), 64, 64, 4, 256, false));
    ASSERT_TRUE(renderer->CreateSpriteTexture(half, small.data(), 32, 32, 4, 128, false));
    ASSERT_TRUE(renderer->CreateSpriteTexture(holed, seeThrough.data(), 64, 64, 4, 256, false));
    ASSERT_TRUE(renderer->CreateSpriteTexture(glass, translucent.data(), 16, 16, 4, 64, false));
    // Three bytes per pixel carry no alpha, so this picture is opaque by its format rather than by
    // its values.
    ASSERT_TRUE(renderer->CreateSpriteTexture(plain, rgb.data(), 64, 64, 3, 192, false));
    TGraphicsSubSystem& device = *renderer->GetDevice();
    // Stretches the whole sprite over the given rectangle. 64 x 64 at the origin covers the
    // target; less height or an alpha below 1 lets the cleared target take part in the result.
    auto draw = [&](const std::shared_ptr<TTiledSprite>& sprite, float x, float y, float w, float h,
                    float alpha = 1) {
        const float d[4] = {x, y, w, h};
        renderer->DrawTexture(sprite.get(), Matrix3(), TRect(0, 0, sprite->width, sprite->height), d, alpha, false,
                              kWhite, nullptr, false);
    };
    // Three translucent draws whose result depends on the colour and alpha beneath them, so a
    // background stored or blended wrongly shows up here too.
    auto overlays = [&] {
        draw(glass, 10, 12, 16, 16);
        renderer->FillRect(TRect(30, 30, 20, 10), 0x00FF80, 0.5f);
        renderer->DrawLine(wxPoint(0, 50), wxPoint(64, 58), 0xFFFFFF, 0.4f);
    };
    // The cases vary what decides whether a background hides everything: its format, scale,
    // height, alpha and texels. The short one leaves 16 rows uncovered, and those must look
    // cleared. The others change the blending or the frame order around the background.
    const struct {
        const char* golden;
        std::function<void()> frame;
    } cases[] = {
        {"opaque-background", [&] { draw(background, 0, 0, 64, 64); overlays(); }},
        {"opaque-rgb-background", [&] { draw(plain, 0, 0, 64, 64); overlays(); }},
        {"opaque-background-scaled", [&] { draw(half, 0, 0, 64, 64); overlays(); }},
        {"opaque-background-short", [&] { draw(background, 0, 0, 64, 48); overlays(); }},
        {"opaque-background-faded", [&] { draw(background, 0, 0, 64, 64, 0.75f); overlays(); }},
        {"see-through-background", [&] { draw(holed, 0, 0, 64, 64); overlays(); }},
        {"opaque-background-then-source-alpha",
         [&] {
             draw(background, 0, 0, 64, 64);
             // A different blend function in mid-frame has to take effect even though the draw
             // before it was opaque. The function is device state that outlives the case, so it is
             // set back to the premultiplied one for the cases that follow.
             device.SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0);
             renderer->FillRect(TRect(8, 8, 24, 24), 0xFF0000, 0.5f);
             device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
         }},
        {"fill-before-opaque-background",
         [&] {
             // The background is not the first draw here, yet it must hide the fill completely.
             renderer->FillRect(TRect(0, 0, 8, 8), 0x0000FF, 0.5f);
             draw(background, 0, 0, 64, 64);
         }},
        {"opaque-background-composed-then-more",
         [&] {
             // The overlays come after the frame was ended and target 0 opened again, so they have
             // to blend with a background drawn before the composition.
             draw(background, 0, 0, 64, 64);
             renderer->EndFrame(false, true);
             renderer->BeginFrame(false, 0);
             overlays();
             renderer->EndFrame(false, false);
         }},
        {"frame-after-opaque-background",
         [&] {
             // The first frame is presented and a new one begun, so the result must hold the
             // overlays alone. Anything left of the background would show that the new frame was
             // not cleared properly.
             draw(background, 0, 0, 64, 64);
             renderer->EndFrame(false, true);
             renderer->Present();
             renderer->BeginFrame(true, 0);
             overlays();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        renderer->BeginFrame(true, 0);
        c.frame();
        // Some cases end their frame themselves; the others, and the one that begins a second
        // frame, are ended here so that the window holds the picture before it is read.
        if (!renderer->IsFrameComposed()) renderer->EndFrame(false, true);
        // Tolerance 0 makes the comparison exact.
        ExpectMatchesGolden(ScreenAndTargetAlpha(*renderer), c.golden, 0);
        renderer->Present();
    }
}

// A render target's picture (a 3D model's) drawn at its own size or larger reads no mipmaps,
// so stale ones change nothing; drawn smaller it gets them made first, as if made at once.
TEST_F(RenderGLTest, ARenderTargetGetsItsMipmapsMadeWhenShownSmaller) {
    OwnPageAllocator allocator(*renderer);
    // Cells of two texels average away quickly when the picture shrinks, while the other picture
    // is plain white, so mipmaps of the wrong one are easy to tell apart.
    const std::vector<uint8_t> checker = Checker(64, 2);
    std::vector<uint8_t> other(size_t(64) * 64 * 4, 255);
    std::shared_ptr<TTiledSprite> picture, wrong;
    ASSERT_TRUE(renderer->CreateSpriteTexture(picture, checker.data(), 64, 64, 4, 256, false));
    ASSERT_TRUE(renderer->CreateSpriteTexture(wrong, other.data(), 64, 64, 4, 256, false));
    TGraphicsSubSystem& device = *renderer->GetDevice();
    // Draws a sprite over the whole of a target. Sprites go to whichever framebuffer is bound, so
    // the target is bound before the clear and the draw.
    auto fill = [&](TFramebuffer& target, const std::shared_ptr<TTiledSprite>& sprite) {
        // Mesa takes a target's storage, which making mipmaps replaces, anew only when another
        // target was bound since, as between frames.
        renderer->GetTargetFramebuffer()->Bind();
        target.Bind();
        device.SetClearColor(0, 0, 0, 0);
        device.Clear(false);
        const float d[4] = {0, 0, 64, 64};
        renderer->DrawTexture(sprite.get(), Matrix3(), TRect(0, 0, 64, 64), d, 1, false, kWhite, nullptr, false);
    };
    // Both targets end up with the same full-size picture. One has its mipmaps made at once, the
    // other is only told that they are out of date.
    std::unique_ptr<TFramebuffer> eager(device.CreateFramebuffer()), lazy(device.CreateFramebuffer());
    eager->Create(false, false, false, 64, 64, false);
    lazy->Create(false, false, false, 64, 64, false);
    renderer->BeginFrame(true, 0);
    fill(*eager, picture);
    eager->GenerateMipmaps();
    // The lazy target's mipmaps show another picture until they are made again.
    fill(*lazy, wrong);
    // The order matters: mipmaps are made from the white picture, then the full size is
    // overwritten, and only then are they declared stale. Without that last call a smaller drawing
    // would have no reason to make them anew.
    lazy->GenerateMipmaps();
    fill(*lazy, picture);
    lazy->InvalidateMipmaps();
    // Shows the target through a sprite built by hand, whose only tile points at the framebuffer
    // instead of a texture page, and returns the resulting pixels. The pointer is a plain one, so
    // the target must outlive the call.
    auto shown = [&](TFramebuffer& target, float scale) {
        TTiledSprite sprite;
        sprite.width = sprite.height = 64;
        TSpriteTile& tile = sprite.tiles.emplace_back();
        tile.x1 = tile.y1 = 64;
        tile.renderTarget = &target;
        renderer->GetTargetFramebuffer()->Bind();
        // At scale 0.5 the picture covers only 32 x 32 pixels; the clear keeps the larger drawing
        // before it from showing around it.
        device.Clear(false);
        renderer->DrawScaled(&sprite, Matrix3(), 0, 0, 64, scale, 1, false, kWhite, nullptr, false);
        std::vector<uint8_t> rgba(size_t(64) * 64 * 4);
        renderer->GetTargetFramebuffer()->ReadAll(rgba.data());
        return rgba;
    };
    // The larger scales come first on purpose: they must look right while the mipmaps are still
    // stale. The first smaller one has them made, after which the two targets no longer differ and
    // the order could prove nothing.
    for (const float scale : {1.0f, 2.0f, 0.5f, 0.3f}) {
        SCOPED_TRACE(scale);
        const std::vector<uint8_t> a = shown(*eager, scale), b = shown(*lazy, scale);
        size_t differing = 0, first = 0;
        // Counts the differing bytes and keeps the index of the first, since the counter is 0 only
        // once at a difference. When none differ, first stays 0 and is still a valid index for the
        // message.
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << first << " " << int(a[first]) << " " << int(b[first]);
    }
    renderer->EndFrame(false, true);
    renderer->Present();
}

// A render target blank outside its content is drawn only where its content can reach: every
// pixel as when the whole picture is drawn, wherever and at whatever size it lands. An area said
// too small shows that the drawing keeps to it.
TEST_F(RenderGLTest, ARenderTargetBlankAroundItsContentDrawsTheSamePixels) {
    OwnPageAllocator allocator(*renderer);
    const std::vector<uint8_t> checker = Checker(64, 4), small = Checker(20, 2);
    std::vector<uint8_t> glassy = small;
    // Twelve bytes are three pixels: each third texel is half transparent, so the background shows
    // through the content as well as around it.
    for (size_t i = 3; i < glassy.size(); i += 12) glassy[i] = 128;
    std::shared_ptr<TTiledSprite> background, content;
    ASSERT_TRUE(renderer->CreateSpriteTexture(background, checker.data(), 64, 64, 4, 256, false));
    ASSERT_TRUE(renderer->CreateSpriteTexture(content, glassy.data(), 20, 20, 4, 80, false));
    TGraphicsSubSystem& device = *renderer->GetDevice();
    // The figure is a transparent 64 x 64 target with a 20 x 20 picture in it. All outside that
    // picture is truly blank, which is the condition for limiting the drawing to it.
    std::unique_ptr<TFramebuffer> figure(device.CreateFramebuffer());
    figure->Create(false, false, false, 64, 64, false);
    renderer->BeginFrame(true, 0);
    figure->Bind();
    device.SetClearColor(0, 0, 0, 0);
    device.Clear(false);
    // Counted from the top, the content fills rows 10 to 29. The blank area is given from the
    // bottom, where its first row is 64 - 10 - 20 = 34.
    const float at[4] = {20, 10, 20, 20};
    renderer->DrawTexture(content.get(), Matrix3(), TRect(0, 0, 20, 20), at, 1, false, kWhite, nullptr, false);
    // Rows from the bottom: the content lies in rows 34 to 53.
    const int32_t area[4] = {20, 34, 20, 20};
    // Draws the background and then the figure over it at the given place and scale. The opaque
    // background covers the target, so no clear is needed and nothing remains from the previous
    // call.
    auto shown = [&](float x, float y, float scale) {
        TTiledSprite sprite;
        sprite.width = sprite.height = 64;
        TSpriteTile& tile = sprite.tiles.emplace_back();
        tile.x1 = tile.y1 = 64;
        tile.renderTarget = figure.get();
        renderer->GetTargetFramebuffer()->Bind();
        const float whole[4] = {0, 0, 64, 64};
        renderer->DrawTexture(background.get(), Matrix3(), TRect(0, 0, 64, 64), whole, 1, false, kWhite, nullptr,
                              false);
        renderer->DrawScaled(&sprite, Matrix3(), x, y, 64, scale, 1, false, kWhite, nullptr, false);
        std::vector<uint8_t> rgba(size_t(64) * 64 * 4);
        renderer->GetTargetFramebuffer()->ReadAll(rgba.data());
        return rgba;
    };
    // The places cover whole and fractional positions and content cut off by the edge. At {-50,
    // -40, 3} the content runs from x 10 to 70 and from y -10 to 50, past the top and the right
    // side. At 1.37 filtering spreads its border over neighbouring pixels, which must not be cut
    // away.
    const struct {
        float x, y, scale;
    } cases[] = {{0, 0, 1}, {-7, 5, 1}, {-30, -20, 2}, {3.3f, 2.6f, 1.37f}, {-50, -40, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.scale);
        // The previous case left its too small area set; without this the reference picture would
        // be cut as well.
        figure->ForgetBlank();
        const std::vector<uint8_t> whole = shown(c.x, c.y, c.scale);
        figure->SetBlankOutside(area[0], area[1], area[2], area[3]);
        EXPECT_TRUE(shown(c.x, c.y, c.scale) == whole);
        // Six texels less on each side leave 8 x 8 of the 20 x 20, so part of the content must be
        // missing. If the pictures still matched, the area would be having no effect and the check
        // above would prove nothing.
        figure->SetBlankOutside(area[0] + 6, area[1] + 6, area[2] - 12, area[3] - 12);
        EXPECT_FALSE(shown(c.x, c.y, c.scale) == whole);
    }
    renderer->EndFrame(false, true);
    renderer->Present();
}

// A picture one texel to the pixel on whole pixels, mirrored or not, shows its texels exactly;
// half a pixel off or scaled, linear filtering still mixes neighbours, after such draws too and
// in a batch that holds both.
TEST_F(RenderGLTest, PicturesTexelToPixelShowTheirTexelsAndOthersStayFiltered) {
    // The renderer is started anew before the allocator is made, because the allocator keeps a
    // reference to it. A fatal assertion inside a helper returns from the helper only, so the test
    // has to ask for it and stop by itself.
    StartRenderer(false, false);
    if (HasFatalFailure()) return;
    OwnPageAllocator allocator(*renderer);
    // Eight columns of unrelated colours, every row alike, so that rows need no matching.
    constexpr int32_t kColumns = 8;
    const uint8_t columns[kColumns][3] = {{250, 10, 90},  {0, 200, 40},   {120, 30, 255}, {60, 250, 0},
                                          {255, 128, 20}, {10, 20, 220},  {200, 200, 10}, {30, 90, 160}};
    std::vector<uint8_t> pixels(size_t(kColumns) * 64 * 4);
    for (size_t i = 0; i < size_t(kColumns) * 64; ++i) {
        std::copy(columns[i % kColumns], columns[i % kColumns] + 3, &pixels[i * 4]);
        pixels[i * 4 + 3] = 255;
    }
    std::shared_ptr<TTiledSprite> picture;
    ASSERT_TRUE(renderer->CreateSpriteTexture(picture, pixels.data(), kColumns, 64, 4, kColumns * 4, false));
    renderer->BeginFrame(true, 0);
    // Draws the whole picture at full height, so only the horizontal position, scale and direction
    // vary.
    auto draw = [&](float x, float width, bool mirror) {
        const float d[4] = {x, 0, width, 64};
        renderer->DrawTexture(picture.get(), Matrix3(), TRect(0, 0, kColumns, 64), d, 1, mirror, kWhite, nullptr,
                              false);
    };
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "in a batch" : "one by one");
        // The black fill wipes out the pass before; otherwise the batch could pass on pixels the
        // single draws left behind.
        renderer->FillRect(TRect(0, 0, 64, 64), 0x000000, 1);
        if (batch) renderer->BeginBatch();
        // The four draws cover columns 2 to 10, 12 to 20, 22.5 to 30.5 and 34 to 50. The gaps keep
        // them from touching, and exact and filtered draws follow each other in one batch.
        draw(2, kColumns, false);
        draw(12, kColumns, true);
        draw(22.5f, kColumns, false);
        draw(34, 2 * kColumns, false);
        if (batch) renderer->FlushBatch();
        std::vector<uint8_t> rgba(size_t(64) * 64 * 4);
        renderer->GetTargetFramebuffer()->ReadAll(rgba.data());
        // Checks one pixel of row 30 against a computed mix. Any row the picture covers would do,
        // as its rows are alike; the tolerance of 1 is for rounding.
        auto expect = [&](int32_t x, const std::function<double(int)>& channel) {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(rgba[(size_t(30) * 64 + x) * 4 + c], channel(c), 1) << "column " << x << " channel " << c;
        };
        for (int i = 0; i < kColumns; ++i) {
            SCOPED_TRACE(i);
            for (int c = 0; c < 3; ++c) {
                // Exact equality, not a tolerance: the smallest trace of a neighbouring column
                // would fail it. The mirrored copy must show the same columns in reverse.
                EXPECT_EQ(rgba[(size_t(30) * 64 + 2 + i) * 4 + c], columns[i][c]);
                EXPECT_EQ(rgba[(size_t(30) * 64 + 12 + i) * 4 + c], columns[kColumns - 1 - i][c]);
            }
            // The last column has no right neighbour to mix with.
            if (i + 1 < kColumns) {
                // Pixel 23 + i has its centre at 23.5 + i, which is i + 1 texels from the left
                // edge at 22.5: just between columns i and i + 1, so each gives half.
                expect(23 + i, [&](int c) { return (columns[i][c] + columns[i + 1][c]) / 2.0; });
                // At double size, pixel 2i + 1 has its centre at (2i + 1.5) / 2 = i + 0.75 in
                // texels. That is a quarter past the centre of column i, hence 0.75 and 0.25.
                expect(34 + 2 * i + 1, [&](int c) { return 0.75 * columns[i][c] + 0.25 * columns[i + 1][c]; });
            }
        }
    }
    renderer->EndFrame(false, true);
    renderer->Present();
}

// The debug overlay sends its outlines as one batch of lines: they land where single lines do,
// and what is drawn after the batch lies over them.
TEST_F(RenderGLTest, BatchedLinesDrawLikeSingleLinesAndUnderWhatFollows) {
    renderer->BeginFrame(true, 0);
    renderer->FillRect(TRect(0, 0, 64, 64), 0x000000, 1);
    renderer->DrawLine(wxPoint(0, 10), wxPoint(64, 10), 0x0000FF, 1);
    // The line at 10 is drawn alone and the next two in a batch; all three must land on the row
    // they name.
    renderer->BeginBatch();
    renderer->DrawLine(wxPoint(0, 20), wxPoint(64, 20), 0x00FF00, 1);
    renderer->DrawLine(wxPoint(0, 30), wxPoint(64, 30), 0xFF0000, 1);
    renderer->FlushBatch();
    // The triangle crosses the blue line at row 30 and is drawn after the flush, so (4, 30) must
    // be white. Column 40 lies outside it and shows the lines themselves.
    renderer->FillTriangle(wxPoint(0, 25), wxPoint(20, 25), wxPoint(0, 45), 0xFFFFFF, 1);
    renderer->EndFrame(false, true);

    const Image image = Screen(*renderer);
    ExpectPixel(image, 40, 10, 255, 0, 0);
    ExpectPixel(image, 40, 20, 0, 255, 0);
    ExpectPixel(image, 40, 30, 0, 0, 255);
    ExpectPixel(image, 4, 30, 255, 255, 255);
    ExpectPixel(image, 40, 40, 0, 0, 0);
    renderer->Present();
}

TEST_F(RenderGLTest, CrossFadeHalfWayMixesTheLayers) {
    // The second argument picks the target: layers 1 and 2 are filled first, then target 0 is
    // opened for the transition to mix them into.
    renderer->BeginFrame(false, 1);
    renderer->FillRect(TRect(0, 0, 64, 64), 0x0000FF, 1);
    renderer->BeginFrame(false, 2);
    renderer->FillRect(TRect(0, 0, 64, 64), 0xFF0000, 1);
    renderer->FillRect(TRect(0, 0, 32, 32), 0x00FF00, 1);
    renderer->BeginFrame(true, 0);
    renderer->DrawTransition(4, 0.5f);
    const Image image = Screen(*renderer);
    // Red and blue at half strength give 127.5 each, so 128 with a tolerance of 3. At (8, 8) the
    // second layer is green, which also shows that the layers are not flipped.
    ExpectPixel(image, 48, 48, 128, 0, 128, 3);
    ExpectPixel(image, 8, 8, 128, 128, 0, 3);
    ExpectMatchesGolden(image, "crossfade-half");
    renderer->Present();
}

TEST_F(RenderGLTest, ShiftHalfWayMatchesItsGolden) {
    renderer->BeginFrame(false, 1);
    renderer->FillRect(TRect(0, 0, 64, 64), 0x0000FF, 1);
    // The white band marks the first layer's top, so the golden picture shows how far and which
    // way the layer has moved; a plain colour would hide part of that.
    renderer->FillRect(TRect(0, 0, 64, 8), 0xFFFFFF, 1);
    renderer->BeginFrame(false, 2);
    renderer->FillRect(TRect(0, 0, 64, 64), 0xFF0000, 1);
    renderer->BeginFrame(true, 0);
    renderer->DrawTransition(5, 0.5f);
    ExpectMatchesGolden(Screen(*renderer), "shift-half");
    renderer->Present();
}

TEST_F(RenderGLTest, ScreenshotIsTheViewportBottomRowFirst) {
    ShotPicture shot;
    // The picture has to be set before the capture, which hands its pixels to it.
    renderer->SetScreenshotPicture(&shot);
    renderer->BeginFrame(true, 0);
    renderer->FillRect(TRect(0, 0, 64, 32), 0x0000FF, 1); // top half red
    renderer->FillRect(TRect(0, 32, 64, 32), 0xFF0000, 1);
    renderer->EndFrame(false, true);
    renderer->CaptureScreenshot(true);
    ASSERT_NE(shot.pixels, nullptr);
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 64);
    EXPECT_EQ(shot.pixels[2], 255); // the first row is the bottom: blue
    EXPECT_EQ(shot.pixels[0], 0);
    // Three bytes to a pixel; row 63 is the last in memory and the top of the picture, so it is
    // red.
    const uint8_t* top = shot.pixels + size_t(63) * 64 * 3;
    EXPECT_EQ(top[0], 255);
    const Image image = FromReadBack(shot.pixels, shot.width, shot.height);
    ExpectMatchesGolden(image, "screenshot");
    // Released only after the comparisons, since the picture merely points at these bytes. The
    // renderer then has to let go of the picture itself, which lives on this test's stack.
    renderer->ReleaseScreenshot(true);
    renderer->SetScreenshotPicture(nullptr);
    renderer->Present();
}

TEST_F(RenderGLTest, UnlockedAspectFillsTheWindow) {
    // The setting is global, so it is on only while the surface is resized and off again before
    // anything can fail. The 64 x 64 picture then gets a target of the window's 96 x 64 instead of
    // bars at the sides.
    SetAspectRatioUnlocked(true);
    renderer->ResizeSurface(kWindowWidth, kWindowHeight, 64, 64, viewport);
    SetAspectRatioUnlocked(false);
    EXPECT_EQ(renderer->GetTargetWidth(), 96);
    renderer->BeginFrame(true, 0);
    renderer->FillRect(TRect(0, 0, 96, 64), 0x00FF00, 1);
    renderer->EndFrame(false, true);
    const Image image = Screen(*renderer);
    ASSERT_EQ(image.width, 96);
    // Opposite corners: both lie in columns that would be bars with the aspect locked.
    ExpectPixel(image, 0, 0, 0, 255, 0);
    ExpectPixel(image, 95, 63, 0, 255, 0);
    renderer->Present();
}

TEST_F(RenderGLTest, WindowModesReadBackAsSet) {
    EXPECT_EQ(renderer->GetWindowMode(), WINDOW_MODE_WINDOWED);
    // A size can be set in windowed mode only; the same call is refused below while the desktop
    // mode is on.
    EXPECT_TRUE(renderer->SetWindowSize(kWindowWidth, kWindowHeight));
    renderer->SetWindowMode(WINDOW_MODE_DESKTOP, 0, 0);
    EXPECT_EQ(renderer->GetWindowMode(), WINDOW_MODE_DESKTOP);
    EXPECT_FALSE(renderer->SetWindowSize(100, 100));
    renderer->ToggleWindowMode();
    EXPECT_EQ(renderer->GetWindowMode(), WINDOW_MODE_WINDOWED);
    renderer->SetWindowMode(WINDOW_MODE_EXCLUSIVE, -1, 0);
    EXPECT_EQ(renderer->GetWindowMode(), WINDOW_MODE_EXCLUSIVE);
    // Two toggles go to windowed and back. Ending in the exclusive mode shows that the toggle
    // returns to the last fullscreen mode, not to a fixed one.
    renderer->ToggleWindowMode();
    renderer->ToggleWindowMode();
    EXPECT_EQ(renderer->GetWindowMode(), WINDOW_MODE_EXCLUSIVE);
    // Leaves the window in windowed mode at the end.
    renderer->SetWindowMode(WINDOW_MODE_WINDOWED, 0, 0);
    EXPECT_FALSE(renderer->IsFullscreen());
}

} // namespace
