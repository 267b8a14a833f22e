// The picture object: reader choice, load modes and the sprite cache, the failed flag, the
// cache key, the mirrored hit test, drawing and saving, empty textures, over the recording
// renderer; the clipping of float rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "files/TFile.h"
#include "graphics/Matrix3.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TSpriteCache.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/PictureFormatChoice.h"
#include "graphics/pictures/TPictureIO.h"
#include "tests/graphics/pictures/FakePictureRenderer.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/LogRecorder.h"

namespace {
wxString PictureIOW(const std::string& text) {
    return Utf8ToWxString(text);
}

// Gives every test its own folder, renderer and sprite cache, so counts of textures and draws
// start from zero.
class TPictureIOTest : public testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder();
        // 8 x 8: the left half transparent, the right half opaque.
        std::vector<uint8_t> rgba = Transparent(8, 8);
        // Fills 4 columns from x = 4 over all 8 rows. The hit test and empty texture cases rely on
        // which side is transparent.
        FillOpaque(rgba, 8, 4, 0, 4, 8);
        png = folder + "/half.png";
        ASSERT_TRUE(WritePngFile(png, rgba, 8, 8, false));
        // Lossless, so the WebP twin holds the same picture; the cwebp tool has to be installed
        // for any test of this fixture to run.
        ASSERT_EQ(RunCommand("cwebp -quiet -lossless " + png + " -o " + folder + "/half.webp"), 0);
    }
    // Failures are forgotten through a static function, not per picture, so the next test starts
    // without what this one left behind.
    void TearDown() override { TPictureIO::ForgetFailedPictures(); }

    // Declared before the cache and therefore destroyed after it, so textures the cache still
    // holds are released while the renderer exists.
    FakePictureRenderer renderer;
    TSpriteCache cache;
    std::string folder;
    std::string png;
};
} // namespace

// Checks the choice of a reader by itself first, then whole loads from the files that the first
// loop has written.
TEST_F(TPictureIOTest, ReaderIsChosenBySignatureThenByExtension) {
    const std::vector<uint8_t> pngBytes = ReadPictureBytes(png), webpBytes = ReadPictureBytes(folder + "/half.webp");
    struct Case {
        std::vector<uint8_t> bytes;
        const char* name;
        int32_t reader; // 0: none
    } cases[] = {
        {webpBytes, "a.png", TPictureFormat::kWebP},
        {pngBytes, "a.dat", TPictureFormat::kPNG},
        {{'x', 'P', 'N', 'G', 0, 0}, "b.bin", TPictureFormat::kPNG}, // byte 0 is not looked at
        {{'R', 'I', 'P', 'N', 'G', 0}, "c.web", TPictureFormat::kWebP}, // "RI" without "FF": by extension
        {{'R', 'I', 'F', 'F'}, "d.png", TPictureFormat::kPNG},           // 4 bytes: by extension only
        {{'R', 'I', 'F', 'F', 0}, "e.png", TPictureFormat::kWebP},
        {{0, 0, 0, 0, 0}, "f.Webp", TPictureFormat::kWebP},
        {{0, 0, 0, 0, 0}, "g.jpeg", 0}, // no JPEG, GIF, PCX or SVG reader in this library
        {{0, 0, 0, 0, 0}, "h.tga", 0},
        {{0, 0, 0, 0, 0}, "noextension", 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        WriteBytes(path, c.bytes);
        TFile file;
        ASSERT_TRUE(file.OpenRead(PictureIOW(path)));
        std::unique_ptr<TPictureFormat> reader;
        const wxString name = PictureIOW(c.name);
        // Only the part after the last dot is passed on; a name without a dot passes an empty
        // extension.
        const size_t dot = name.find_last_of(u'.');
        CreatePictureFormat(file, reader, dot == wxString::npos ? wxString() : wxString(name.substr(dot + 1)));
        EXPECT_EQ(reader ? reader->GetFormatId() : 0, c.reader) << c.name;
    }
    // Whatever the name, the data decides; the refused names log the header error.
    for (const char* name : {"a.png", "a.dat"}) {
        // "a.png" holds WebP data and "a.dat" PNG data, so both load only if the signature
        // outranks the name.
        TPictureIO picture;
        EXPECT_TRUE(picture.LoadFromFile(PictureIOW(folder + "/" + name), 2)) << name;
        EXPECT_EQ(picture.GetPixelWidth(), 8);
    }
    // Both files hold zero bytes and have no reader. Each load must leave exactly one warning that
    // names the file.
    for (const char* name : {"g.jpeg", "h.tga"}) {
        LogRecorder log(LOG_WARNING);
        TPictureIO picture;
        EXPECT_FALSE(picture.LoadFromFile(PictureIOW(folder + "/" + name), 2));
        EXPECT_EQ(log.Matching(std::string("Error reading header from image ") + name).size(), 1u);
    }
}

// A picture remembers that its load failed, so a missing file isn't looked for again at every
// draw. The flag goes away through Unload for one picture or through ForgetFailedPictures.
TEST_F(TPictureIOTest, FailedFlagRefusesLoadsUntilUnloadOrForget) {
    const wxString missing = PictureIOW(folder + "/missing.png");
    TPictureIO picture;
    EXPECT_FALSE(picture.LoadFromFile(missing, 0));
    EXPECT_TRUE(picture.HasFailed());
    // The file exists from here on, so the refusal that follows can come only from the flag and
    // not from the disk.
    WriteBytes(folder + "/missing.png", ReadPictureBytes(png));
    {
        LogRecorder log;
        EXPECT_FALSE(picture.LoadFromFile(missing, 0));
        EXPECT_TRUE(log.Lines().empty()); // refused at once, nothing read
    }
    // The same object loads now without being unloaded first, so forgetting reaches pictures that
    // already exist.
    TPictureIO::ForgetFailedPictures();
    EXPECT_TRUE(picture.LoadFromFile(missing, 0));

    TPictureIO other;
    std::remove((folder + "/missing.png").c_str());
    EXPECT_FALSE(other.LoadFromFile(PictureIOW(folder + "/gone.png"), 2));
    other.Unload();
    EXPECT_FALSE(other.HasFailed());
}

// Mode 0 keeps just the texture and shares it through the cache, mode 1 keeps texture and pixels,
// and mode 2 keeps just the pixels.
TEST_F(TPictureIOTest, ModesAndTheSpriteCache) {
    TPictureIO first, second;
    ASSERT_TRUE(first.LoadFromFile(PictureIOW(png), 0));
    {
        LogRecorder log;
        ASSERT_TRUE(second.LoadFromFile(PictureIOW(png), 0));
        EXPECT_TRUE(log.Lines().empty()); // from the cache: nothing read, nothing logged
    }
    // Two loads made one texture, because both pictures have the same cache key.
    EXPECT_EQ(renderer.spriteTextures, 1);
    EXPECT_EQ(first.GetSpriteHandle(), second.GetSpriteHandle());
    EXPECT_EQ(first.GetSpriteHandle()->useCount, 3); // two pictures and the cache
    EXPECT_EQ(second.GetWidth(), 8);
    EXPECT_EQ(first.GetPixels(), nullptr);

    // A cached texture can't supply pixels, so mode 1 reads the file again and makes a second
    // texture although the key is already known.
    TPictureIO kept;
    ASSERT_TRUE(kept.LoadFromFile(PictureIOW(png), 1));
    EXPECT_EQ(renderer.spriteTextures, 2);
    EXPECT_NE(kept.GetPixels(), nullptr);

    TPictureIO pixelsOnly;
    ASSERT_TRUE(pixelsOnly.LoadFromFile(PictureIOW(png), 2));
    // The count is still 2: mode 2 doesn't touch the renderer.
    EXPECT_EQ(renderer.spriteTextures, 2);
    EXPECT_EQ(pixelsOnly.GetSpriteHandle(), nullptr);
    EXPECT_NE(pixelsOnly.GetPixels(), nullptr);

    // The scale is part of the cache key, so the texture cached at scale 1 is not reused. The
    // reported width stays that of the file, 8, and not 16.
    TPictureIO scaled;
    scaled.SetScaleFactor(2.0f);
    ASSERT_TRUE(scaled.LoadFromFile(PictureIOW(png), 0));
    EXPECT_EQ(renderer.scaledTextures, 1);
    EXPECT_FLOAT_EQ(renderer.lastScale, 2.0f);
    EXPECT_EQ(scaled.GetWidth(), 8);
}

// The parts are joined by underscores: path, untrimmed flag, scale with two decimals, hit mask
// flag. Pictures that differ in any of these must not share a texture.
TEST_F(TPictureIOTest, CacheKeyHoldsPathUntrimmedScaleAndHitMask) {
    TPictureIO picture(TSprite(u"pics/a.png"), true);
    picture.SetUntrimmed(true);
    picture.SetScaleFactor(1.5f);
    EXPECT_EQ(picture.GetCacheKey().ToUtf8(), "pics/a.png_1_1.50_1");
    TPictureIO plain(TSprite(u"pics/a.png"), false);
    EXPECT_EQ(plain.GetCacheKey().ToUtf8(), "pics/a.png_0_1.00_0");

    // The editor's option adds the file's modification time at scale 1 (0 when unknown).
    TPictureIO::SetUseFileTimeInCacheKey(true);
    // The time goes between the untrimmed flag and the scale. This file doesn't exist, so its time
    // is the second 0.
    EXPECT_EQ(plain.GetCacheKey().ToUtf8(), "pics/a.png_0_0_1.00_0");
    TPictureIO real(TSprite(PictureIOW(png)), false);
    const std::string key = real.GetCacheKey().ToUtf8();
    // At scale 1.5 the option changes nothing, and the key equals the one checked above.
    EXPECT_EQ(picture.GetCacheKey().ToUtf8(), "pics/a.png_1_1.50_1");
    // The option is static, so left on it would change the cache keys of later tests. The key of
    // the real file was taken before this.
    TPictureIO::SetUseFileTimeInCacheKey(false);
    EXPECT_EQ(key.rfind(png + "_0_", 0), 0u) << key;
    // Skips the path and "_0_" (3 characters); what follows is the time, which must not be 0 for a
    // file that exists.
    EXPECT_NE(key.substr(png.size() + 3, 2), "0_") << key;
}

// Columns 0 to 15 are transparent and 16 to 31 opaque. Mirrored, column x reads 31 - x: x = 15
// reads 16 and is opaque, x = 16 reads 15 and is transparent. Points outside the picture count as
// opaque, mirrored or not.
TEST_F(TPictureIOTest, MirroredHitTestReadsTheMirroredColumnAndOutsideIsOpaque) {
    // 32 wide, so that the old mirroring (width - x) reads a whole byte past the mask row.
    std::vector<uint8_t> rgba = Transparent(32, 8);
    FillOpaque(rgba, 32, 16, 0, 16, 8);
    ASSERT_TRUE(WritePngFile(folder + "/wide.png", rgba, 32, 8, false));
    TPictureIO picture(TSprite(), true);
    ASSERT_TRUE(picture.LoadFromFile(PictureIOW(folder + "/wide.png"), 0));
    struct Case {
        int32_t x, y;
        bool mirrored, transparent;
    } cases[] = {
        {0, 0, false, true},   {31, 7, false, false}, {0, 0, true, false},   {0, 7, true, false},
        {31, 7, true, true},   {16, 4, true, true},   {15, 4, true, false},  {-1, 0, false, false},
        {32, 0, true, false},  {0, 8, false, false},  {0, -1, true, false},
    };
    for (const Case& c : cases) {
        // Flag 2 is the mirroring; it can change between queries without loading the picture
        // again.
        picture.SetFlag2(c.mirrored);
        EXPECT_EQ(picture.IsPointTransparent(wxPoint(c.x, c.y)), c.transparent)
            << c.x << "," << c.y << (c.mirrored ? " mirrored" : "");
    }
    // Built without the hit mask, the picture calls even a transparent corner opaque, although
    // mode 1 has kept its pixels.
    TPictureIO noMask;
    ASSERT_TRUE(noMask.LoadFromFile(PictureIOW(folder + "/wide.png"), 1));
    EXPECT_FALSE(noMask.IsPointTransparent(wxPoint(0, 0)));
}

// Assigning an equal sprite must not throw the texture away, or pictures set anew each frame would
// reload each time.
TEST_F(TPictureIOTest, AssignKeepsTheTextureOfAnEqualSprite) {
    // Game data holds paths in native form, which is the form a drawn picture stores.
    wxString native = PictureIOW(png);
    std::replace(native.begin(), native.end(), u'/', u'\\');
    TSprite sprite(native);
    TPictureIO picture(sprite, false);
    ASSERT_TRUE(picture.EnsureLoaded(0));
    // This copy of the handle is not counted in useCount, so the count of 1 at the end is the
    // cache's own.
    const auto handle = picture.GetSpriteHandle();
    picture.Assign(sprite);
    EXPECT_EQ(picture.GetSpriteHandle(), handle);
    picture.Assign(TSprite(PictureIOW(folder + "/half.webp")));
    // Another path drops the texture at once; the new one is loaded only when it is needed.
    EXPECT_EQ(picture.GetSpriteHandle(), nullptr);
    EXPECT_EQ(handle->useCount, 1); // only the cache holds it now
}

// State 5 without a texture is a cancelled preload: the picture is read directly instead of
// staying blank until released; a failed one is not read again.
TEST_F(TPictureIOTest, AFinishedPreloadWithoutTextureLoadsDirectly) {
    TPictureIO cancelled(TSprite(PictureIOW(png)), false);
    cancelled.SetPreloadState(5);
    EXPECT_TRUE(cancelled.EnsureLoaded(0));
    // The direct load also resets the state to 0, so the picture no longer looks like a finished
    // preload.
    EXPECT_EQ(cancelled.GetPreloadState(), 0);

    TPictureIO missing(TSprite(PictureIOW(folder + "/nothing.png")), false);
    // This first attempt sets the failed flag. With it set, the later call returns before it
    // resets the state, which is why 5 remains.
    EXPECT_FALSE(missing.EnsureLoaded(0));
    missing.SetPreloadState(5);
    EXPECT_FALSE(missing.EnsureLoaded(0));
    EXPECT_EQ(missing.GetPreloadState(), 5);
}

// Draw is called without any load before it and has to fetch the texture itself; position and
// mirroring come from the sprite, not from the arguments.
TEST_F(TPictureIOTest, DrawingLoadsFirstAndPassesPositionAndMirror) {
    TSprite sprite(PictureIOW(png));
    sprite.SetPosition(wxPoint(5, 6));
    sprite.SetFlag2(true);
    TPictureIO picture(sprite, false);
    picture.Draw(Matrix3::Identity(), 1.0f, 0xffffff, 1.0f, nullptr);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.draws[0].x, 5);
    EXPECT_FLOAT_EQ(renderer.draws[0].y, 6);
    EXPECT_FLOAT_EQ(renderer.draws[0].width, 8);
    EXPECT_TRUE(renderer.draws[0].mirrored);

    TPictureIO broken(TSprite(PictureIOW(folder + "/nothing.png")), false);
    broken.Draw(Matrix3::Identity(), 1.0f, 0xffffff, 1.0f, nullptr);
    // A picture that can't be loaded is left out: the count stays at the one draw from before.
    EXPECT_EQ(renderer.draws.size(), 1u);
    picture.SetLinearFilter(false);
    EXPECT_TRUE(renderer.pointFilter);
}

TEST_F(TPictureIOTest, LoadedPicturesSaveWithAlpha) {
    TPictureIO picture;
    // Switched off here and in the reading back below, since premultiplied colours could not be
    // compared byte for byte with the file's.
    picture.SetPremultiply(false);
    ASSERT_TRUE(picture.LoadFromFile(PictureIOW(png), 2));
    ASSERT_TRUE(picture.SaveAs(PictureIOW(folder + "/saved.png"), false));
    // Byte 25 is the colour type in the PNG header: 8 bytes of signature, 8 of chunk length and
    // type, 4 of width, 4 of height and 1 of depth come before it. 6 means RGBA.
    EXPECT_EQ(ReadPictureBytes(folder + "/saved.png")[25], 6);
    TPictureIO back;
    back.SetPremultiply(false);
    ASSERT_TRUE(back.LoadFromFile(PictureIOW(folder + "/saved.png"), 2));
    EXPECT_EQ(0, std::memcmp(back.GetPixels(), picture.GetPixels(), 8 * 8 * 4));
}

// OpenForPreload reads the header and keeps file and reader open; ReadData then decodes the pixels
// and closes both. The second call of each shows the state in between.
TEST_F(TPictureIOTest, BackgroundReadInTwoSteps) {
    TPictureIO picture;
    const auto size = picture.OpenForPreload(PictureIOW(png));
    EXPECT_EQ(size.first, 8);
    EXPECT_EQ(size.second, 8);
    EXPECT_EQ(picture.OpenForPreload(PictureIOW(png)), size); // already open: the known size
    EXPECT_TRUE(picture.ReadData());
    EXPECT_NE(picture.GetPixels(), nullptr);
    EXPECT_FALSE(picture.ReadData()); // file and reader are closed

    LogRecorder log(LOG_WARNING);
    TPictureIO missing;
    // A width of -1 tells the caller that the open failed. The failed flag is set all the same, so
    // the failure isn't lost for want of a log line.
    EXPECT_EQ(missing.OpenForPreload(PictureIOW(folder + "/none.png")).first, -1);
    EXPECT_TRUE(missing.HasFailed());
    EXPECT_TRUE(log.Matching("Error reading header").empty()); // a background open logs nothing
}

namespace {
// Has a size and nothing else; the overrides do nothing because the picture is expected to ask
// only for width and height.
class FakeFramebuffer : public TFramebuffer {
public:
    FakeFramebuffer(int32_t w, int32_t h) {
        width = w;
        height = h;
    }
    bool IsValid() const override { return true; }
    void CreateMultisampled(bool, bool, int32_t, int32_t) override {}
    void Create(bool, bool, bool, int32_t, int32_t, bool) override {}
    void Bind() override {}
    void BindTexture(int32_t) override {}
    void BindDepthTexture(int32_t) override {}
    void ResolveTo(TFramebuffer*) override {}
    void GenerateMipmaps() override {}
    void ReadPixels(void*, int32_t, int32_t, int32_t, int32_t) override {}
    void ReadAll(void*) override {}
    TTexture* TakeTexture() override { return nullptr; }
};
} // namespace

TEST_F(TPictureIOTest, RenderTargetsBecomeOnePartWithoutPage) {
    // Declared before the picture, so it outlives the picture, whose part keeps a bare pointer to
    // it.
    FakeFramebuffer target(320, 200);
    TPictureIO picture;
    picture.SetFromFramebuffer(target);
    ASSERT_NE(picture.GetSpriteHandle(), nullptr);
    ASSERT_EQ(picture.GetSpriteHandle()->parts.size(), 1u);
    const TSpritePartHandle& part = *picture.GetSpriteHandle()->parts[0];
    // -1 marks a part that lies on no texture page; the drawing source is the render target
    // instead.
    EXPECT_EQ(part.pageIndex, -1);
    EXPECT_EQ(part.renderTarget, &target);
    EXPECT_EQ(part.sourceX2, 320);
    EXPECT_EQ(part.pageY2, 200);
    EXPECT_EQ(picture.GetWidth(), 320);
    EXPECT_EQ(picture.GetBytesPerPixel(), 4);
    EXPECT_EQ(picture.GetPixels(), nullptr);
    // Counts as loaded although there is no file behind it, so drawing won't try to read one.
    EXPECT_TRUE(picture.EnsureLoaded(0));
}

TEST_F(TPictureIOTest, EmptyTexturesAreUntrimmedAndReplaceTheOldOne) {
    TPictureIO picture(TSprite(), true);
    // Mode 1 with a hit mask: the pixels must stay in memory, because the new texture of the same
    // size is described by them.
    ASSERT_TRUE(picture.LoadFromFile(PictureIOW(png), 1));
    const auto loaded = picture.GetSpriteHandle();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->useCount, 2); // the cache's and the picture's

    // The kept 8 x 8 pixels describe a texture of their size: its left half is transparent.
    picture.CreateEmptyTexture(8, 8, 4);
    ASSERT_NE(picture.GetSpriteHandle(), nullptr);
    EXPECT_NE(picture.GetSpriteHandle(), loaded);
    // Replacing the texture gives back the picture's use of the old one and leaves the cache's.
    EXPECT_EQ(loaded->useCount, 1);
    EXPECT_TRUE(picture.IsPointTransparent(wxPoint(0, 0)));
    EXPECT_FALSE(picture.IsPointTransparent(wxPoint(7, 0)));

    // Of another size nothing describes it, and every point is opaque.
    picture.CreateEmptyTexture(30, 20, 4);
    // Fetched after the second CreateEmptyTexture, so it refers to the new handle.
    const auto& handle = picture.GetSpriteHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->width, 30);
    EXPECT_EQ(handle->height, 20);
    ASSERT_EQ(handle->parts.size(), 1u);
    EXPECT_EQ(handle->parts[0]->sourceX1, 0);
    EXPECT_EQ(handle->parts[0]->sourceX2, 30);
    EXPECT_EQ(handle->parts[0]->sourceY2, 20);
    EXPECT_EQ(picture.GetWidth(), 30);
    EXPECT_EQ(picture.GetHeight(), 20);
    // (0, 0) was transparent at 8 x 8; it must be opaque now, which shows that the old mask no
    // longer applies.
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(29, 19), wxPoint(12, 16)})
        EXPECT_FALSE(picture.IsPointTransparent(p));
}

TEST(IntersectRectF, ClipsTheIntegerRectangleToTheFloatOne) {
    const struct Case {
        TRect a;
        TRectF b;
        TRectF out;
        bool meets;
    } cases[] = {
        // Inside each other: the inner one.
        {TRect(0, 0, 10, 10), {2.5f, 3, 4, 2}, {2.5f, 3, 4, 2}, true},
        {TRect(2, 3, 4, 2), {0, 0, 10, 10}, {2, 3, 4, 2}, true},
        // Overlapping corners; inclusive edges keep the last column and row.
        {TRect(0, 0, 10, 10), {5, 6, 10, 10}, {5, 6, 5, 4}, true},
        {TRect(5, 5, 10, 10), {0, 0, 6, 6}, {5, 5, 1, 1}, true},
        // Fractional edges: the clip keeps them; the answer truncates b to (0, 0, 5, 5).
        {TRect(5, 0, 5, 5), {0.5f, 0, 5.25f, 5}, {5, 0, 0.75f, 5}, false},
        // Apart, or touching only at an edge: empty.
        {TRect(0, 0, 4, 4), {4, 0, 4, 4}, {4, 0, 0, 0}, false},
        {TRect(0, 0, 4, 4), {-10, -10, 2, 2}, {0, 0, 0, 0}, false},
        {TRect(0, 0, 0, 0), {0, 0, 10, 10}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        // Starts at -1 in every field, a value no case expects, so a field left unwritten shows up
        // even where the result is empty.
        TRectF out{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRectF(out, c.a, c.b), c.meets);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
        EXPECT_FLOAT_EQ(out.width, c.out.width);
        EXPECT_FLOAT_EQ(out.height, c.out.height);
    }
}
