// The Orvex Movie class over the movie services' players, on machine code and interpreted: a
// movie opened by a script owns its player and closes it when the script lets it go, its
// members reach the player, and a handle on an object's movie follows the entity's player.
#include <algorithm>
#include <string>
#include <vector>

#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/player/script/OrvexPlayerFixture.h"

namespace {

using OrvexMovieLines = std::vector<std::string>;

// Records the calls it gets in a list that belongs to the test. The destructor writes to that list
// too, so the list must outlive the player.
struct ScriptedPlayer : TMoviePlayer {
    explicit ScriptedPlayer(OrvexMovieLines& log) : log(log) {}
    // Lets a test tell deletion from closing, and find out whether someone else has deleted the
    // player.
    ~ScriptedPlayer() override { log.push_back("deleted"); }
    bool Open(const TMovieOpening& o) override {
        log.push_back("open " + o.file.ToUtf8());
        return true;
    }
    void SetAdditive(bool on) override { blended = on; }
    void SetLoop(bool on) override { looping = on; }
    bool GetLoop() const override { return looping; }
    bool IsBlended() const override { return blended; }
    void GetColor(uint8_t c[4]) const override { std::copy_n(color, 4, c); }
    int32_t GetWidth() const override { return 40; }
    int32_t GetHeight() const override { return 20; }
    void SetColor(const uint8_t c[4]) override { std::copy_n(c, 4, color); }
    bool StartPlayback(float x, float y, float w, float h) override {
        log.push_back("draw " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + std::to_string(int(w)) +
                      "x" + std::to_string(int(h)));
        return true;
    }
    void Close() override { log.push_back("close"); }
    // Whole milliseconds, so that 2.5 seconds reads as "seek 2500".
    void Seek(float seconds) override { log.push_back("seek " + std::to_string(int(seconds * 1000))); }
    // Fixed whatever was sought, so a script that sets Time to 2.5 still reads 1.5, which shows
    // that the read asks the player.
    float GetTime() const override { return 1.5f; }
    float GetDuration() const override { return 4.25f; }
    void Pause() override { log.push_back("pause"); }
    void Resume() override { log.push_back("resume"); }
    void SetBlendMode(int32_t) override {}
    void SetOpenTraceback(const wxString&) override {}
    OrvexMovieLines& log;
    bool looping = false, blended = false;
    uint8_t color[4] = {255, 255, 255, 255};
};

// Installs itself as the movie services for its lifetime. Players made here write to its log, so
// they have to be gone before it is.
struct ScriptedMovies : TMovieServices {
    ScriptedMovies() { Install(this); }
    ~ScriptedMovies() { Install(nullptr); }
    std::unique_ptr<TMoviePlayer> CreateMoviePlayer() override { return std::make_unique<ScriptedPlayer>(log); }
    bool AreVideosEnabled() override { return true; }
    void CallScriptCallback(void*) override {}
    void CallLuaReference(int32_t) override {}
    // The callback is a counted script object; without this release the live count in the callback
    // test would stay raised.
    void ReleaseScriptCallback(void* callback) override { ReleaseScriptObject(callback); }
    void ReleaseLuaReference(int32_t) override {}
    OrvexMovieLines log;
};

using OrvexMovies = OrvexPlayerFixture;

// The log is compared as a whole, so order counts: the player is closed before it is deleted. Draw
// without arguments passes position 0,0 and a size of -1 by -1.
TEST_P(OrvexMovies, AnOpenedMovieReachesItsPlayerAndGoesWithTheScript) {
    ScriptedMovies movies;
    const int64_t live = LiveScriptObjects();
    // Packs 1 for both draws, 1.5 * 10 = 15 at the tens and 4.25 * 100 = 425 at the thousands,
    // 425151 in all.
    EXPECT_EQ(Run("Movie m = Movie.Open(\"qelpath:movies/intro.webm\");"
                  "bool drawn = m.Draw() && m.Draw(10.0, 20.0, 300.0, 200.0);"
                  "m.Pause(); m.Resume(); m.Time = 2.5;"
                  "return (drawn ? 1 : 0) + (int)(m.Time * 10.0) * 10 + (int)(m.Duration * 100.0) * 1000;"),
              1 + 15 * 10 + 425 * 1000);
    // The path loses its prefix and turns native; the movie goes with the script's last reference.
    EXPECT_EQ(movies.log, (OrvexMovieLines{"open movies\\intro.webm", "draw 0,0 -1x-1", "draw 10,20 300x200",
                                           "pause", "resume", "seek 2500", "close", "deleted"}));
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(OrvexMovies, LoopBlendColorAndCallbackAreThePlayers) {
    ScriptedMovies movies;
    const int64_t live = LiveScriptObjects();
    // The flags give 111, with nothing set before. Green 0.5 is kept as the byte 127, reads back
    // as 127 / 255, and times 254 is 126.5, cut to 126; a byte of 128 would give 127.
    EXPECT_EQ(Run("Movie m = Movie.Open(\"a.mp4\"); int before = (m.Loop ? 1 : 0) + (m.Blend ? 2 : 0);"
                  "m.Loop = true; m.Blend = true; m.Color = Color(1.0, 0.5, 0.0, 1.0);"
                  "Color c = m.Color; bool none = m.Callback == null; m.Callback = () { };"
                  "Func<void> back = m.Callback; m.Callback = () { };"
                  "return before * 1000 + (m.Loop ? 100 : 0) + (m.Blend ? 10 : 0) + (none && back != null ? 1 : 0)"
                  " + (int)(c.G * 254.0) * 10000;"),
              111 + 126 * 10000);
    // Two callbacks were set, one after the other, and the first was also held in back; the equal
    // count shows that both are let go.
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(OrvexMovies, WithoutAPlayerTheMembersDoNothing) {
    // No services are installed here, yet Open gives a usable object. Draw and Loop stay false,
    // while time and alpha of 0 add 4 and 8.
    EXPECT_EQ(Run("Movie m = Movie.Open(\"a.mp4\"); m.Pause(); m.Time = 3.0; m.Loop = true; m.Finish();"
                  "Color c = m.Color;"
                  "return (m.Draw() ? 1 : 0) + (m.Loop ? 2 : 0) + (m.Time == 0.0 ? 4 : 0) + (c.A == 0.0 ? 8 : 0);"),
              12);
}

// The handle finds the player through the entity at each call, so it outlives the movie safely.
TEST_P(OrvexMovies, AnObjectsMovieIsFoundThroughItsEntity) {
    ScriptedMovies movies;
    // The handle is kept in a static field, so it lives on between the calls while the test adds
    // and removes the movie.
    ASSERT_TRUE(Compile("static Movie held;"
                        "static int Hold() { held = Objects.Index(\"Crate\").Movie; return held == null ? 0 : 1; }"
                        "static int Use() { held.Loop = true; return (held.Loop ? 1 : 0) + (held.Draw() ? 2 : 0); }"
                        "static int Drop() { held = null; return 0; }"));
    EXPECT_EQ(Call("Hold"), 0); // no entity
    OrvexMovieLines log;
    auto* player = new ScriptedPlayer(log);
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t entity = registry.Create();
    registry.Emplace<TQuelvarineObject*>(entity, crate.Get());
    EXPECT_EQ(Call("Hold"), 0); // no movie
    registry.Emplace<RMovie>(entity).player = player;
    EXPECT_EQ(Call("Hold"), 1);
    EXPECT_EQ(Call("Use"), 3);
    EXPECT_TRUE(player->looping);
    // The lambda also removes the component. Whether that deletes the player depends on the hooks
    // registered at the time, so the log is asked and the line below deletes it otherwise: once in
    // either case.
    const bool deletedByHook = [&] {
        registry.Remove<RMovie>(entity);
        return std::find(log.begin(), log.end(), "deleted") != log.end();
    }();
    if (!deletedByHook) delete player;
    // The script's handle is still there, but its entity has no movie, so Loop reads false and
    // Draw fails.
    EXPECT_EQ(Call("Use"), 0);
    Call("Drop");
    registry.Destroy(entity);
}

// StartMovie plays on the entity of a scene object, replacing its movie; without an entity or a
// path it does nothing.
TEST_P(OrvexMovies, StartMovieGivesTheEntityANewMovie) {
    ScriptedMovies movies;
    ASSERT_TRUE(Compile("static int Play() { Object c = Objects.Index(\"Crate\");"
                        "  c.StartMovie(path(\"qelpath:movies/loop.webm\"), true, 0.5, point(3, 4), true);"
                        "  Movie m = c.Movie; return m == null ? 0 : (m.Loop ? 1 : 0) + (m.Blend ? 2 : 0); }"
                        "static int Empty() { Objects.Index(\"Crate\").StartMovie(path(\"\"), false, 1.0, point(0, 0), false);"
                        "  return 0; }"
                        "static int Body() { return Objects.Index(\"Crate\").GetBody().Object == null ? 1 : 0; }"));
    EXPECT_EQ(Call("Play"), 0); // no running entity yet
    EXPECT_TRUE(movies.log.empty());
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t entity = registry.Create();
    registry.Emplace<TQuelvarineObject*>(entity, crate.Get());
    // 1 for the loop flag and 2 for blending, both read back through a new handle.
    EXPECT_EQ(Call("Play"), 3);
    ASSERT_TRUE(registry.Has<RMovie>(entity));
    EXPECT_FLOAT_EQ(registry.Get<RMovie>(entity).scale, 0.5f);
    EXPECT_FLOAT_EQ(registry.Get<RMovie>(entity).x, 3.0f);
    // Adds no line to the log, not even a close: an empty path leaves the running movie alone.
    Call("Empty");
    EXPECT_EQ(movies.log, (OrvexMovieLines{"open movies\\loop.webm"}));
    // The entity has no physics body: GetBody gives null, whose member fails its null check.
    {
        CapturedLog log;
        EXPECT_EQ(Call("Body"), 0);
        EXPECT_NE(log.Text().find("nullcheck fail"), std::string::npos) << log.Text();
    }
    // Read before the component goes, as the pointer is still needed for the deletion below.
    TMoviePlayer* const player = registry.Get<RMovie>(entity).player;
    registry.Remove<RMovie>(entity);
    if (std::find(movies.log.begin(), movies.log.end(), "deleted") == movies.log.end()) delete player;
    registry.Destroy(entity);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexMovies, testing::Values(false, true), OrvexModeName);

} // namespace
