// The particle class with a recording particle system: options, emitters, images packed into
// an atlas capped at the device's largest texture, image centres, warm-up, update and draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "lua/graphics/TScriptParticleSystem.h"
#include "tests/lua/graphics/LuaGraphicsTestState.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Rows from the top left; a rectangle that does not fit the row starts the next one.
class ShelfPacker : public TRectanglePacking {
public:
    explicit ShelfPacker(int32_t side) : side(side) {}
    // Fills a row from left to right and opens a new one below its tallest rectangle when the
    // width no longer fits. With side 256, two 101-wide squares land at (0,0) and (101,0); a third
    // would end at 303, so it goes to (0,101).
    bool Insert(int32_t width, int32_t height, wxPoint& place) override {
        if (x + width > side) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // Checked after the row change, so false means that not even a fresh row has room; place
        // is then left untouched.
        if (width > side || y + height > side) return false;
        place = wxPoint(x, y);
        x += width;
        rowHeight = std::max(rowHeight, height);
        return true;
    }

private:
    int32_t side;
    int32_t x = 0;
    int32_t y = 0;
    int32_t rowHeight = 0;
};

// What one system was told to do. It belongs to the services, not to the system, so a test can
// still read it after Lua has collected the system.
struct Record {
    std::vector<std::string> properties;
    std::string emitter;
    std::vector<std::string> paths;
    std::string ownPicture;
    int32_t atlasSide = 0;
    std::vector<std::string> uploads;
    std::vector<TParticleFrame> frames;
    int32_t warmupSteps = 0;
    int32_t updates = 0;
    std::vector<float> draws;
    bool deleted = false;
};

class RecordingSystem : public TScriptParticleSystem {
public:
    explicit RecordingSystem(Record& record) : record(record) {}
    ~RecordingSystem() override { record.deleted = true; }
    // Records the key and the Lua type of the value, as in "size:table", not the value. Only
    // warmup is also stored as a number, because GetWarmup has to return it.
    void SetProperty(const char* key, lua_State* state, int index) override {
        if (std::string(key) == "warmup") warmup = static_cast<int32_t>(lua_tointeger(state, index));
        record.properties.push_back(std::string(key) + ":" + luaL_typename(state, index));
    }
    // The space after the kind is written even without an image, so a plain circle gives "2 ",
    // while an empty string means this was not called.
    void SetEmitter(ParticleEmitterKind kind, const wxString& image, bool alphaImage) override {
        record.emitter =
            std::to_string(static_cast<int>(kind)) + " " + image.ToUtf8() + (alphaImage ? " alpha" : "");
    }
    void AddImagePath(const wxString& path) override { record.paths.push_back(path.ToUtf8()); }
    // Reports 300 by 200 whatever the path, a size LoadPicture never gives, so a frame's aspect
    // shows which of the two supplied it.
    bool LoadOwnPicture(const wxString& path, int32_t& width, int32_t& height) override {
        record.ownPicture = path.ToUtf8();
        width = 300;
        height = 200;
        return true;
    }
    void CreateAtlas(int32_t side) override { record.atlasSide = side; }
    void UploadToAtlas(int32_t x, int32_t y, const TParticlePicture& picture) override {
        record.uploads.push_back(std::to_string(x) + "," + std::to_string(y) + " " +
                                 std::to_string(picture.width));
    }
    std::vector<TParticleFrame>& GetFrames() override { return record.frames; }
    int32_t GetWarmup() const override { return warmup; }
    void WarmupStep() override { ++record.warmupSteps; }
    void Update() override { ++record.updates; }
    void Draw(float opacity) override { record.draws.push_back(opacity); }

private:
    Record& record;
    int32_t warmup = 0;
};

class RecordingServices : public TScriptParticleServices {
public:
    // The system keeps a reference into the vector, so records must not reallocate while systems
    // live; the reserve in SetUp covers 16 of them per test.
    TScriptParticleSystem* CreateSystem() override {
        records.emplace_back();
        return new RecordingSystem(records.back());
    }
    // The start of the path picks the outcome: "missing" fails, "wide" gives 300 by 100, anything
    // else 100 by 100 with four zero bytes per pixel, 40000 in total.
    bool LoadPicture(const wxString& path, TParticlePicture& picture) override {
        if (path.StartsWith(u"missing")) return false;
        picture.width = path.StartsWith(u"wide") ? 300 : 100;
        picture.height = 100;
        picture.pixels.assign(size_t(picture.width) * picture.height * 4, 0);
        return true;
    }
    int32_t GetMaxTextureSize() override { return maxTexture; }
    std::unique_ptr<TRectanglePacking> CreatePacker(int32_t side) override {
        return std::make_unique<ShelfPacker>(side);
    }

    std::vector<Record> records;
    int32_t maxTexture = 4096;
};

class LuaParticlesClassTest : public LuaGraphicsTest {
protected:
    void SetUp() override {
        LuaGraphicsTest::SetUp();
        services.records.reserve(16);
        TScriptParticleServices::Install(&services);
    }
    void TearDown() override {
        // Closing the state collects the remaining systems, whose destructors write to their
        // records, so it must happen while services still exists.
        LuaGraphicsTest::TearDown();
        TScriptParticleServices::Install(nullptr);
    }
    const Record& Last() const { return services.records.back(); }

    RecordingServices services;
};

TEST_F(LuaParticlesClassTest, OptionsReachTheSystemAndItsEmitter) {
    Run("ps = particleSystem:new({emitter = {emitterType = 'circle', radius = 50, size = {1, 2}}, "
        "creationRate = 10,"
        " additive = true, other = {}})");
    EXPECT_EQ(Last().emitter, "2 ");
    std::vector<std::string> properties = Last().properties;
    // Lua does not specify the order in which table keys are traversed, so sorting keeps the
    // comparison independent of it. emitterType, additive and other do not arrive as properties.
    std::sort(properties.begin(), properties.end());
    EXPECT_EQ(properties, (std::vector<std::string>{"creationRate:number", "radius:number", "size:table"}));
    EXPECT_EQ(Eval("type(ps)"), "userdata");
}

TEST_F(LuaParticlesClassTest, ImageEmitterAndUnknownEmitterType) {
    Run("particleSystem:new({emitter = {emitterType = 'image', image = 'qelpath:masks/star.png', imageType = "
        "'alpha'}})");
    EXPECT_EQ(Last().emitter, "6 masks/star.png alpha");
    EXPECT_TRUE(Last().properties.empty());
    LogRecorder log;
    Run("particleSystem:new({emitter = {emitterType = 'ring', radius = 5}})");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"no emittertype ring"});
    // An unknown type is logged and SetEmitter is not called, yet the system is still created and
    // the emitter's radius still reaches it.
    EXPECT_EQ(Last().emitter, "");
    EXPECT_EQ(Last().properties, std::vector<std::string>{"radius:number"});
}

TEST_F(LuaParticlesClassTest, ThreeImagesPackIntoA256Atlas) {
    Run("particleSystem:new({images = {'qelpath:a.png', 'b.png', 'missing.png', 'c.png'},"
        " imageCenter = {{1, 2}, 'skip', {3}, {5, 6}, {7, 8}}})");
    // missing.png is registered as a path although it cannot be loaded; it gets no upload and no
    // frame, so c.png takes the third place.
    EXPECT_EQ(Last().paths, (std::vector<std::string>{"a.png", "b.png", "missing.png", "c.png"}));
    // Each picture takes one pixel more than its 100 in both directions, as the offsets of 101
    // show. At side 128 a second one fits neither beside nor below the first (202 > 128), so 256
    // is needed.
    EXPECT_EQ(Last().atlasSide, 256);
    EXPECT_EQ(Last().uploads, (std::vector<std::string>{"0,0 100", "101,0 100", "0,101 100"}));
    ASSERT_EQ(Last().frames.size(), 3u);
    EXPECT_FLOAT_EQ(Last().frames[1].left, 101.0f / 256);
    EXPECT_FLOAT_EQ(Last().frames[2].top, 101.0f / 256);
    EXPECT_FLOAT_EQ(Last().frames[0].width, 100.0f / 256);
    EXPECT_FLOAT_EQ(Last().frames[0].aspect, 1.0f);
    // Centres: the second table element {3} counts but is no pair, so its frame keeps the
    // middle; 'skip' does not count.
    EXPECT_FLOAT_EQ(Last().frames[0].centerX, 1);
    EXPECT_FLOAT_EQ(Last().frames[1].centerX, 0.5f);
    // {5, 6} is the third table, so it goes to frame 2; {7, 8} has no frame left.
    EXPECT_FLOAT_EQ(Last().frames[2].centerY, 6);
}

TEST_F(LuaParticlesClassTest, OneImageIsTheSystemsOwnPicture) {
    Run("particleSystem:new({images = {'qelpath:wide.png'}})");
    EXPECT_EQ(Last().ownPicture, "wide.png");
    EXPECT_EQ(Last().atlasSide, 0);
    ASSERT_EQ(Last().frames.size(), 1u);
    EXPECT_FLOAT_EQ(Last().frames[0].width, 1);
    EXPECT_FLOAT_EQ(Last().frames[0].height, 1);
    // Aspect is height over width, here of the size LoadOwnPicture reported.
    EXPECT_FLOAT_EQ(Last().frames[0].aspect, 200.0f / 300);
    Run("particleSystem:new({images = {}})");
    EXPECT_EQ(Last().atlasSide, 128);
    EXPECT_TRUE(Last().frames.empty());
}

TEST_F(LuaParticlesClassTest, AtlasStopsAtTheLargestTextureAndLeavesOutWhatDoesNotFit) {
    services.maxTexture = 300; // 256 is the largest power of two
    LogRecorder log;
    Run("particleSystem:new({images = {'wide1.png', 'a.png', 'b.png', 'c.png', 'd.png'}})");
    EXPECT_EQ(Last().atlasSide, 256);
    EXPECT_EQ(Last().frames.size(), 4u);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"particle image wide1.png does not fit into a texture of 256 pixels"});
}

TEST_F(LuaParticlesClassTest, WarmupUpdateDrawAndProperties) {
    Run("ps = particleSystem:new({warmup = 60}) ps:update() ps:draw() ps:updateDraw(0.5) ps.size = {1, 2}");
    EXPECT_EQ(Last().warmupSteps, 60);
    // One from update and one from updateDraw; the 60 warm-up steps are counted apart. A draw
    // without an argument uses opacity 1.
    EXPECT_EQ(Last().updates, 2);
    EXPECT_EQ(Last().draws, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(Last().properties.back(), "size:table");
    // Assigning a field goes to SetProperty and cannot be read back from the object, while method
    // names do resolve.
    EXPECT_EQ(Eval("ps.size"), "nil");
    EXPECT_EQ(Eval("type(ps.update)"), "function");
    EXPECT_NE(Eval("particleSystem.update({})").find("Quelvarine.TParticles expected"), std::string::npos);
    EXPECT_NE(Eval("(function() ps[true] = 2 end)()").find("bad argument #2"), std::string::npos);
    Run("ps = nil collectgarbage()");
    EXPECT_TRUE(Last().deleted);
}

TEST_F(LuaParticlesClassTest, WithoutParticleServicesNothingIsCreated) {
    TScriptParticleServices::Install(nullptr);
    // select('#') counts returned values, so 0 means that nothing is returned, not even a nil.
    EXPECT_EQ(Eval("select('#', particleSystem:new({}))"), "0");
}

} // namespace
