// Object movies through recording movie services: component settings and their defaults,
// the videos switch, stopping on deactivation, drawing in full colour and the end of a movie.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/Matrix3.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"
#include "runtime/objects/TObject.h"

namespace {

using ObjectMovieLines = std::vector<std::string>;

// Every call of interest becomes a line in the shared log, so a test can compare whole sequences,
// order included. The log is held by reference and must outlive the player.
struct RecordingPlayer : TMoviePlayer {
    explicit RecordingPlayer(ObjectMovieLines& log) : log(log) {}
    // Logged on destruction, so a test sees the moment the owner frees the player, apart from
    // "close".
    ~RecordingPlayer() override { log.push_back("deleted"); }
    bool Open(const TMovieOpening& o) override {
        log.push_back("open " + o.file.ToUtf8() + " bus " + std::to_string(o.audioBus.GetId().id));
        return true;
    }
    void SetAdditive(bool on) override { log.push_back(on ? "additive" : "normal"); }
    void SetLoop(bool on) override { log.push_back(on ? "loop" : "once"); }
    bool GetLoop() const override { return false; }
    bool IsBlended() const override { return false; }
    void GetColor(uint8_t c[4]) const override { std::fill_n(c, 4, uint8_t(255)); }
    int32_t GetWidth() const override { return 40; }
    int32_t GetHeight() const override { return 20; }
    void SetColor(const uint8_t c[4]) override {
        log.push_back("color " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + " " +
                      std::to_string(c[3]));
    }
    bool StartPlayback(float x, float y, float w, float h) override {
        // The int casts truncate, which keeps the expected lines free of decimals.
        log.push_back("play " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + std::to_string(int(w)) +
                      "x" + std::to_string(int(h)));
        // False tells the drawing code that the movie is over; the place and size have been logged
        // by then.
        return !ended;
    }
    void Close() override { log.push_back("close"); }
    void Seek(float) override {}
    float GetTime() const override { return 0; }
    float GetDuration() const override { return 0; }
    void Pause() override {}
    void Resume() override {}
    void SetBlendMode(int32_t) override {}
    void SetOpenTraceback(const wxString&) override {}
    ObjectMovieLines& log;
    bool ended = false;
};

struct RecordingMovies : TMovieServices {
    // Installation is global, so the destructor installs null again; otherwise the next test would
    // reach a destroyed object.
    RecordingMovies() { Install(this); }
    ~RecordingMovies() { Install(nullptr); }
    std::unique_ptr<TMoviePlayer> CreateMoviePlayer() override {
        auto player = std::make_unique<RecordingPlayer>(log);
        // A plain pointer to a player owned by the caller. It dangles once "deleted" is logged, so
        // use it only while the movie runs.
        last = player.get();
        return player;
    }
    bool AreVideosEnabled() override { return videos; }
    void CallScriptCallback(void*) override { log.push_back("script callback"); }
    void CallLuaReference(int32_t r) override { log.push_back("lua callback " + std::to_string(r)); }
    void ReleaseScriptCallback(void*) override { log.push_back("release script"); }
    void ReleaseLuaReference(int32_t r) override { log.push_back("release lua " + std::to_string(r)); }
    ObjectMovieLines log;
    RecordingPlayer* last = nullptr;
    bool videos = true;
};

class ObjectMovieTest : public ::testing::Test {
protected:
    // Tests also call this again in mid-test to get an object without components. The earlier
    // objects stay in the game; only the two references move on.
    void SetUp() override {
        object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        for (int32_t field : {XmlId::ObjectVisibility, XmlId::ObjectScrollFactorX, XmlId::ObjectScrollFactorY})
            object.SetInt(field, 100, 0);
        bus = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    }
    // Adds a movie component to the object, with the bus as its one link. The tests call it before
    // they build the TObject, which opens the movie in its constructor.
    void AddMovie(const char* json) {
        TQelObjRef component = game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, 9, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(json), 0);
        component.AddLink(XmlId::ComponentLinks, bus, false);
    }
    // Gives the object a condition that fails: its own value 1 is compared with the linked value
    // 0. Setting ObjectValueInt to 0 later makes the two match and shows the object again.
    void Hide() {
        TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        value.SetInt(XmlId::ValueInt, 0, 0);
        object.SetInt(XmlId::ObjectValueInt, 1, 0);
        object.StoreLink(XmlId::ObjectValue, value, false, true);
        object.SetInt(XmlId::ObjectValueOperator, 0, 0);
    }

    // Declared first and so destroyed last: the services and their log are still there while the
    // game is torn down.
    RecordingMovies movies;
    TQuelvarineGame game;
    TQelObjRef object, bus;
    TEntityRegistry& registry = GetEntityRegistry();
};

TEST_F(ObjectMovieTest, ComponentSettingsOpenTheMovieWithTheirDefaults) {
    struct Case {
        const char* json;
        ObjectMovieLines opened; // "bus" is followed by the bus id, or -1
        bool busLinked;
        float scale;
    };
    // The first case sets all but the loop, which defaults to on; its path loses the prefix and
    // gets backslashes. The second leaves out 'a' and 's', giving normal blending and scale 0. 'b'
    // picks one of the component's links: 0 finds the bus, 5 is past the single link and gives -1.
    const Case cases[] = {
        {"{'m':'qelpath:movies/intro.ogv','o':{'x':3,'y':4},'a':true,'s':2,'b':0}",
         {"open movies\\intro.ogv bus ", "additive", "loop"}, true, 2.0f},
        {"{'m':'a.ogv','l':false,'b':5}", {"open a.ogv bus ", "normal", "once"}, false, 0.0f},
    };
    // Taken by value because the bus id, known only after SetUp, is appended to the first expected
    // line.
    for (Case c : cases) {
        SetUp();
        c.opened[0] += c.busLinked ? std::to_string(bus.GetId().id) : "-1";
        AddMovie(c.json);
        movies.log.clear();
        {
            TObject running(object);
            EXPECT_EQ(movies.log, c.opened) << c.json;
            ASSERT_TRUE(registry.Has<RMovie>(running.GetEntity())) << c.json;
            EXPECT_EQ(registry.Get<RMovie>(running.GetEntity()).scale, c.scale) << c.json;
            EXPECT_TRUE(registry.Has<ERenderable>(running.GetEntity()));
        }
        // Checked after the inner scope, whose end destroys the TObject and with it the player.
        EXPECT_EQ(movies.log.back(), "deleted") << c.json;
    }
    TObject last(object);
    EXPECT_EQ(last.GetMovie().file, u"a.ogv");
}

TEST_F(ObjectMovieTest, VideosOffOrAnEmptyFileStartNothing) {
    AddMovie("{'m':'a.ogv'}");
    movies.videos = false;
    {
        TObject running(object);
        EXPECT_FALSE(registry.Has<RMovie>(running.GetEntity()));
        // The settings are read even when videos are off; only the player is missing.
        EXPECT_EQ(running.GetMovie().file, u"a.ogv");
    }
    // Videos go back on so that the empty file alone is the reason nothing starts.
    movies.videos = true;
    SetUp();
    AddMovie("{'m':''}");
    TObject empty(object);
    EXPECT_FALSE(registry.Has<RMovie>(empty.GetEntity()));
    // The log was never cleared, so this covers both halves: not even a player that was created
    // and dropped, which would have logged "deleted".
    EXPECT_TRUE(movies.log.empty());
}

TEST_F(ObjectMovieTest, HidingTheObjectStopsItsMovieAndShowingStartsItAgain) {
    AddMovie("{'m':'a.ogv'}");
    TObject running(object);
    movies.last->luaCallback = 12;
    movies.log.clear();
    Hide();
    EXPECT_FALSE(registry.Has<RMovie>(running.GetEntity()));
    // Stopping is not ending: the Lua reference is released without being called, and before the
    // player closes.
    EXPECT_EQ(movies.log, (ObjectMovieLines{"release lua 12", "close", "deleted"}));
    // 0 now equals the linked value, so the object shows and a new player is created; the old one
    // is already deleted.
    object.SetInt(XmlId::ObjectValueInt, 0, TQuelvarineObject::kNotifyIfDifferent);
    EXPECT_TRUE(registry.Has<RMovie>(running.GetEntity()));
}

TEST_F(ObjectMovieTest, MoviesDrawInFullColourAndAnEndedOneCallsScriptThenLuaAndGoes) {
    AddMovie("{'m':'a.ogv','o':{'x':10,'y':5},'s':0.5}");
    TObject running(object);
    const uint32_t e = running.GetEntity();
    RTransform& transform = registry.Get<RTransform>(e);
    transform.transform = Matrix3::Translation(100, 50);
    // Elements 0 and 4 are the x and y scale, set after the translation so that the offset 100,50
    // stays unscaled.
    transform.transform.m[0] = transform.transform.m[4] = 2.0f;
    registry.Get<RColor>(e) = RColor{1.0f, 0.5f, 0.0f, 0.8f};
    registry.EmplaceOrReplace<RBrightness>(e, RBrightness{0.5f});
    // Only the address serves as a callback handle; the recording services never read through it.
    int script = 0;
    movies.last->scriptCallback = &script;
    movies.last->luaCallback = 7;
    movies.log.clear();
    RenderEntity(e);
    // Position is 100 + 10 x 2 = 120 and 50 + 5 x 2 = 60; size is 40 x 0.5 x 2 = 40 by 20 x 0.5 x
    // 2 = 20. Colour parts are scaled to 255 and truncated, so 0.5 gives 127, and the brightness
    // of 0.5 leaves them alone.
    EXPECT_EQ(movies.log, (ObjectMovieLines{"color 255 127 0 204", "play 120,60 40x20"}));
    movies.last->ended = true;
    movies.log.clear();
    RenderEntity(e);
    // The last draw still happens. Both callbacks run before either is released, and the player is
    // closed and deleted after that.
    EXPECT_EQ(movies.log,
              (ObjectMovieLines{"color 255 127 0 204", "play 120,60 40x20", "script callback",
                                "lua callback 7", "release script", "release lua 7", "close", "deleted"}));
    EXPECT_FALSE(registry.Has<RMovie>(e));
}

} // namespace
