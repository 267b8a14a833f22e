// The loading screen: the game's loading picture stretched over the game's screen inside one
// whole frame; without a picture, or with one that cannot be read, the frame stays clear.
#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "player/startup/PlayerWindow.h"
#include "player/startup/TLoadingControl.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "tests/graphics/pictures/FakePictureRenderer.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"

namespace {

// Writes a small PNG by hand and checks what TLoadingControl draws from it. Png builds the file
// from chunks, SetLoadingPicture links it to the game object, and the control reads it from there
// when it is made, so file and link must exist before the control. The draws end up in the fake
// picture renderer, which SetUp puts in place after the window has brought its own.
void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data: IEND has length 0 and
// a checksum over its 4 type bytes. The type must have at least 4 characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// An opaque RGBA PNG of the size.
std::string Png(uint32_t width, uint32_t height) {
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Each row starts with a filter byte, 0 for unfiltered. A 4 x 2 picture gives 2 * (1 + 4 *
        // 4) = 34 bytes before packing.
        rows += '\0';
        for (uint32_t x = 0; x < width; ++x) rows += std::string("\x20\x40\x60\xFF", 4);
    }
    // compressBound gives the worst case. compress then puts the real length into size, and the
    // resize below cuts off the unused rest, which must not get into the chunk.
    uLongf size = compressBound(uLong(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             uLong(rows.size()));
    packed.resize(size);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

class LoadingControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            // Window and game screen differ in size on purpose: the picture has to fill 640 x 480,
            // not 800 x 600.
            ASSERT_TRUE(CreateGameWindow({800, 600}, {640, 480}));
        }
        KeepDriversLoaded();
        // The window brings its own picture layer; the fake one records the draws.
        SetPictureRenderer(&pictures);
    }
    // Runs before the fixture's members are destroyed, so the fake renderer still exists while the
    // window goes.
    void TearDown() override { DestroyGameWindow(); }

    // The game's Loadings object showing the file.
    void SetLoadingPicture(const wxString& path) {
        const TQelObjRef loading = game.CreateObject(TableId::Loadings, TQelObjRef(), -1, false);
        loading.SetSprite(XmlId::LoadingSprite, TSprite(path), TQuelvarineObject::kQuietIfDifferent);
        game.GetGameObject().StoreLink(XmlId::GameLoading, loading, false, false);
    }

    TempFolder folder;
    TQuelvarineGame game;
    FakePictureRenderer pictures;
};

} // namespace

TEST_F(LoadingControlTest, PaintsTheLoadingPictureOverTheScreen) {
    // 4 x 2 becomes 640 x 480, a factor of 160 across and 240 down: the picture is stretched
    // without keeping its proportions.
    std::ofstream(folder.Os("loading.png"), std::ios::binary) << Png(4, 2);
    SetLoadingPicture(folder.Engine("loading.png"));
    TLoadingControl loading(PlayerRenderer(), game.GetGameObject(), {640, 480});
    ASSERT_TRUE(loading.HasPicture());
    loading.Paint();
    ASSERT_EQ(pictures.textureDraws.size(), 1u);
    const auto& draw = pictures.textureDraws[0];
    EXPECT_EQ(draw.source.width, 4);
    EXPECT_EQ(draw.source.height, 2);
    EXPECT_EQ(draw.destination.x, 0);
    EXPECT_EQ(draw.destination.y, 0);
    EXPECT_EQ(draw.destination.width, 640);
    EXPECT_EQ(draw.destination.height, 480);
    EXPECT_EQ(loading.GetViewSize(), wxPoint(640, 480));
}

TEST_F(LoadingControlTest, WithoutAReadablePictureTheFrameStaysClear) {
    // The game object has no GameLoading link yet, so this is the case without any picture, and
    // Paint must still work.
    TLoadingControl none(PlayerRenderer(), game.GetGameObject(), {640, 480});
    EXPECT_FALSE(none.HasPicture());
    none.Paint();

    // The signature takes 8 bytes and the IHDR chunk 25, so 30 bytes end inside the first chunk's
    // checksum: the file starts like a PNG but has no complete chunk.
    std::ofstream(folder.Os("broken.png"), std::ios::binary) << Png(4, 2).substr(0, 30);
    SetLoadingPicture(folder.Engine("broken.png"));
    TLoadingControl broken(PlayerRenderer(), game.GetGameObject(), {640, 480});
    broken.Paint();
    // Covers both controls, as neither Paint may have drawn a texture.
    EXPECT_TRUE(pictures.textureDraws.empty());
}
