// Buttons at run time: opacity, activation, sprites, scale, conditions and components.
#include "runtime/interfaces/TButton.h"

#include <algorithm>

#include "graphics/particles/TParticles.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TMoviePlayer.h"
#include "tests/runtime/interfaces/InterfaceFixture.h"

namespace {

struct CountingOwner : TButtonOwner {
    // Only notifying refreshes count; Refresh(false) leaves the number as it is.
    void Refresh(bool notify) override { refreshes += notify ? 1 : 0; }
    int refreshes = 0;
};

struct CountingPlayer : TMoviePlayer {
    // Counts living players through a reference to the counter in CountingMovies: one up here, one
    // down in the destructor. The counter must therefore outlive the players.
    explicit CountingPlayer(int& open) : open(open) { ++open; }
    ~CountingPlayer() override { --open; }
    bool Open(const TMovieOpening&) override { return true; }
    void SetAdditive(bool) override {}
    // Kept so that a test can read which loop setting the component chose.
    void SetLoop(bool on) override { looping = on; }
    bool GetLoop() const override { return looping; }
    bool IsBlended() const override { return false; }
    void GetColor(uint8_t c[4]) const override { std::fill_n(c, 4, uint8_t(255)); }
    int32_t GetWidth() const override { return 40; }
    int32_t GetHeight() const override { return 20; }
    void SetColor(const uint8_t*) override {}
    bool StartPlayback(float, float, float, float) override { return true; }
    void Close() override {}
    void Seek(float) override {}
    float GetTime() const override { return 0; }
    float GetDuration() const override { return 0; }
    void Pause() override {}
    void Resume() override {}
    void SetBlendMode(int32_t) override {}
    void SetOpenTraceback(const wxString&) override {}
    int& open;
    bool looping = false;
};

struct CountingMovies : TMovieServices {
    // Installed for as long as the object lives. Declare it before the button that uses it: locals
    // die in reverse order, so the button goes first.
    CountingMovies() { Install(this); }
    ~CountingMovies() { Install(nullptr); }
    std::unique_ptr<TMoviePlayer> CreateMoviePlayer() override {
        auto player = std::make_unique<CountingPlayer>(open);
        // Only observes the player, whose ownership passes to the caller. The pointer may be read
        // only while that player is alive, that is, before the button is deactivated.
        last = player.get();
        return player;
    }
    bool AreVideosEnabled() override { return true; }
    void CallScriptCallback(void*) override {}
    void CallLuaReference(int32_t) override {}
    void ReleaseScriptCallback(void*) override {}
    void ReleaseLuaReference(int32_t) override {}
    int open = 0;
    CountingPlayer* last = nullptr;
};

struct TextScripts : TComponentScripts {
    // Installs itself in the same way as CountingMovies, so it too has to be declared before the
    // buttons of a test.
    TextScripts() { Install(this); }
    ~TextScripts() { Install(nullptr); }
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string& settings) override {
        // The settings text tells which container a system was made for; the system returned is a
        // plain default one.
        particles.push_back(settings);
        return std::make_unique<TParticles>();
    }
    void ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner, int32_t alignment, const TQelObjRef&,
                        const wxPoint& offset, bool follows) override {
        // Text id, owner id, alignment and offset in one line, with a final r when the text
        // follows. Text 7 on owner 3 with alignment 2 and offset (3, 4) reads "7@3 a2 3,4 r".
        shown.push_back(std::to_string(text.GetId().id) + "@" + std::to_string(owner.GetId().id) + " a" +
                        std::to_string(alignment) + " " + std::to_string(offset.x) + "," + std::to_string(offset.y) +
                        (follows ? " r" : ""));
    }
    void AwakeBehaviour(void*, const TQelObjRef&) override {}
    bool OverridesRender(void*) override { return false; }
    void CallShaderCallback(const std::string&, const TQelObjRef&) override {}
    void RenderBehaviour(void*) override {}
    void CallBehaviourEvent(void*, BehaviourEvent, float, const void*) override {}
    void DestroyBehaviour(void*) override {}
    std::vector<std::string> shown;
    std::vector<std::string> particles;
};

class TButtonTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        button = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
        // Full opacity is the starting point; the tests of the alpha overwrite it.
        button.SetInt(XmlId::ButtonVisibility, 100, 0);
    }
    TQelObjRef button;
};

} // namespace

TEST_F(TButtonTest, VisibilityIsClampedIntoTheAlpha) {
    // The field is a percentage and the alpha runs from 0 to 1: 40 gives 0.4, while -5 and 150 end
    // at the limits. Here the value is in place before the button is built.
    for (auto [visibility, alpha] : {std::pair{-5, 0.0f}, {150, 1.0f}, {40, 0.4f}}) {
        button.SetInt(XmlId::ButtonVisibility, visibility, 0);
        TButton running(button, nullptr);
        EXPECT_FLOAT_EQ(Alpha(running.GetEntity()), alpha) << visibility;
    }
    // The same limits have to hold for a button that already runs and hears of the change through
    // the field.
    TButton running(button, nullptr);
    button.SetInt(XmlId::ButtonVisibility, -5, kNotify);
    EXPECT_FLOAT_EQ(Alpha(running.GetEntity()), 0.0f);
    button.SetInt(XmlId::ButtonVisibility, 150, kNotify);
    EXPECT_FLOAT_EQ(Alpha(running.GetEntity()), 1.0f);
}

TEST_F(TButtonTest, ActivationShowsWhatThereIsToDrawOnce) {
    {
        // Lives in its own block, so that it is gone before the animation is linked and the second
        // button is built on the same object.
        TButton bare(button, nullptr);
        // Being active and being drawn are separate: EActive is there without ERenderable as long
        // as there is nothing to show.
        EXPECT_TRUE(registry.Has<EActive>(bare.GetEntity()));
        EXPECT_FALSE(registry.Has<ERenderable>(bare.GetEntity())) << "no sprite, no movie, no animation";
    }
    // Linked before the button exists, so that building the button is what starts the animation.
    button.StoreLink(XmlId::ButtonAnimation, Animation(button, XmlId::ButtonAnimations), false, false);
    TButton running(button, nullptr);
    const uint32_t e = running.GetEntity();
    TGAnimation* first = running.GetMainAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(registry.Has<ERenderable>(e));
    EXPECT_EQ(registry.Get<RAnimation>(e).animation, first);
    // The button is already active. Starting again would replace the animation and leave a
    // different pointer, or a second entry in the running list.
    running.SetActive(true);
    EXPECT_EQ(running.GetMainAnimation(), first) << "a second activation does not restart";
    EXPECT_EQ(GetRunningAnimations().size(), 1u);
    // Deactivation takes back the components that activation added and also gives up the main
    // animation, so the pointer in first must not be used from here on.
    running.SetActive(false);
    EXPECT_FALSE(registry.Has<EActive>(e));
    EXPECT_FALSE(registry.Has<ERenderable>(e));
    EXPECT_FALSE(registry.Has<RAnimation>(e));
    EXPECT_EQ(running.GetMainAnimation(), nullptr);
    // The animation link is still set, so only the inactive state keeps the restart from taking
    // effect.
    running.RestartAnimation();
    EXPECT_EQ(running.GetMainAnimation(), nullptr) << "an inactive button restarts nothing";
}

TEST_F(TButtonTest, SpritesFollowSelectionAndTheirObjects) {
    TQelObjRef on = Sprite(TUtf8String("on.png"), 10, 10);
    TQelObjRef off = Sprite(TUtf8String("off.png"), 10, 10);
    // Both sprites are linked before the button is built, and it starts unselected, hence the
    // inactive one in the first check.
    button.StoreLink(XmlId::ButtonActiveSprite, on, false, false);
    button.StoreLink(XmlId::ButtonInactiveSprite, off, false, false);
    TButton running(button, nullptr);
    const uint32_t e = running.GetEntity();
    EXPECT_TRUE(registry.Has<ERenderable>(e));
    // RSprite points at the sprite held by the button, not at the one in the game object, so the
    // comparison is by address.
    EXPECT_EQ(registry.Get<RSprite>(e).picture, &running.GetInactiveSprite());
    running.SetSelected(true);
    EXPECT_EQ(registry.Get<RSprite>(e).picture, &running.GetActiveSprite());
    EXPECT_EQ(running.GetActiveSprite().GetPathRef(), TUtf8String("on.png"));
    // The sprite object changes: the button reloads.
    TSprite replaced;
    replaced.SetPath(TUtf8String("lit.png"));
    // Neither the link nor the selection changes here, only the content of the linked object,
    // which the button has to listen to as well.
    on.SetSprite(XmlId::SpriteSprite, replaced, kNotify);
    EXPECT_EQ(running.GetActiveSprite().GetPathRef(), TUtf8String("lit.png"));
    // Another sprite object is linked: the button follows it.
    button.StoreLink(XmlId::ButtonActiveSprite, Sprite(TUtf8String("new.png"), 4, 4), false, true);
    EXPECT_EQ(running.GetActiveSprite().GetPathRef(), TUtf8String("new.png"));
}

TEST_F(TButtonTest, ScaleSetsBothAxesAndConditionsRefreshTheOwner) {
    TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
    // A variable condition takes its result from ConditionValue, so the test can switch it by
    // writing that field.
    condition.SetBool(XmlId::ConditionIsVariable, true, 0);
    condition.SetBool(XmlId::ConditionValue, false, 0);
    button.StoreLink(XmlId::ButtonCondition, condition, false, false);
    CountingOwner owner;
    TButton running(button, &owner);
    EXPECT_FALSE(running.IsAvailable());
    // An unmet condition keeps the new button from becoming active at all.
    EXPECT_FALSE(registry.Has<EActive>(running.GetEntity()));
    condition.SetBool(XmlId::ConditionValue, true, kNotify);
    // One change of the condition gives exactly one notifying Refresh. This owner only counts, so
    // nothing is checked about the button becoming active.
    EXPECT_EQ(owner.refreshes, 1);
    EXPECT_TRUE(running.IsAvailable());

    // One write to the common scale has to arrive in both axis fields of the object, where they
    // are read back.
    button.SetFloat(XmlId::ButtonScale, 2.0f, kNotify);
    EXPECT_FLOAT_EQ(button.GetFloat(XmlId::ButtonScaleX), 2.0f);
    EXPECT_FLOAT_EQ(button.GetFloat(XmlId::ButtonScaleY), 2.0f);
}

TEST_F(TButtonTest, OtherAnimationsAreHeldOnceAndStopped) {
    TButton running(button, nullptr);
    const uint32_t e = running.GetEntity();
    // Started from outside for the button's entity, so the button learns of it only through
    // OnAnimationAdded.
    TGAnimation* a = StartAnimation(Animation(button, XmlId::ButtonAnimations), int32_t(e), false, 100.0f, -1);
    running.OnAnimationAdded(a);
    // A repeated report of the same animation must not add a second entry.
    running.OnAnimationAdded(a);
    EXPECT_EQ(running.GetOtherAnimations(), std::vector<TGAnimation*>{a});
    EXPECT_TRUE(registry.Has<RAnimations>(e));
    // Empties the list and removes RAnimations with it, so the component does not stay behind with
    // nothing to hold.
    running.StopAnimations();
    EXPECT_TRUE(running.GetOtherAnimations().empty());
    EXPECT_FALSE(registry.Has<RAnimations>(e));
}

TEST_F(TButtonTest, ATransformComponentWritesTheButtonsFields) {
    TQelObjRef component = game.CreateObject(TableId::Components, button, XmlId::ButtonComponents, false);
    // Type 0 is the transform component.
    component.SetInt(XmlId::ComponentType, 0, 0);
    component.SetString(XmlId::ComponentData, TUtf8String("{'pos':{'x':5.7,'y':6},'rot':30,'sc':2}"), 0);
    TButton running(button, nullptr);
    running.ApplyComponents();
    // The offset has whole coordinates and the fraction is cut off, not rounded: 5.7 becomes 5.
    EXPECT_EQ(button.GetPoint(XmlId::ButtonOffset), wxPoint(5, 6));
    EXPECT_FLOAT_EQ(button.GetFloat(XmlId::ButtonRotation), 30.0f);
    // The single value sc sets both axes.
    EXPECT_FLOAT_EQ(button.GetFloat(XmlId::ButtonScaleX), 2.0f);
    EXPECT_FLOAT_EQ(button.GetFloat(XmlId::ButtonScaleY), 2.0f);
}

TEST_F(TButtonTest, AMovieComponentPlaysWhileTheButtonIsActive) {
    CountingMovies movies;
    TQelObjRef component = game.CreateObject(TableId::Components, button, XmlId::ButtonComponents, false);
    // Type 9 is the movie component; m names the movie and the key l is left out on purpose.
    component.SetInt(XmlId::ComponentType, 9, 0);
    component.SetString(XmlId::ComponentData, TUtf8String("{'m':'intro.ogv','s':1}"), 0);
    TButton running(button, nullptr);
    running.ApplyComponents();
    const uint32_t e = running.GetEntity();
    ASSERT_TRUE(registry.Has<RMovie>(e));
    EXPECT_TRUE(registry.Has<ERenderable>(e));
    // Counts the players alive now, so 1 also shows that no second player was made along the way.
    EXPECT_EQ(movies.open, 1);
    EXPECT_TRUE(movies.last->looping) << "a movie without l loops";
    // Deactivation destroys the player instead of pausing it: the count falls from 1 to 0 and
    // movies.last no longer points to a living object.
    running.SetActive(false);
    EXPECT_FALSE(registry.Has<RMovie>(e));
    EXPECT_EQ(movies.open, 0);
    // A new player is created from the stored component, without another ApplyComponents.
    running.SetActive(true);
    EXPECT_TRUE(registry.Has<RMovie>(e));
    EXPECT_TRUE(registry.Has<ERenderable>(e));
    EXPECT_EQ(movies.open, 1);
}

TEST_F(TButtonTest, TheTextComponentIsShownAndShownAgain) {
    TextScripts scripts;
    TQelObjRef label = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
    TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    // Adds a text component, type 1, with two links: index 0 is the label and index 1 the font.
    // The numbers in tx and ft are indices into these links, so 0 and 1 are the valid ones.
    auto add = [&](const char* json) {
        TQelObjRef c = game.CreateObject(TableId::Components, button, XmlId::ButtonComponents, false);
        c.SetInt(XmlId::ComponentType, 1, 0);
        c.SetString(XmlId::ComponentData, TUtf8String(json), 0);
        c.AddLink(XmlId::ComponentLinks, label, false);
        c.AddLink(XmlId::ComponentLinks, font, false);
    };
    add("{'tx':0,'ft':2,'a':2}"); // the font index equals the link count: no text
    TButton without(button, nullptr);
    without.ApplyComponents();
    without.ShowText();
    EXPECT_TRUE(scripts.shown.empty());
    add("{'tx':0,'ft':1,'a':2,'off':{'x':3,'y':4},'r':true}");
    // Built on the same object, so it reads both components. The first still yields no text, and
    // the record holds only what the second shows.
    TButton running(button, nullptr);
    running.ApplyComponents();
    // ApplyComponents has already shown the text once, so this call makes the second of the two
    // equal entries.
    running.ShowText();
    const std::string expected =
        std::to_string(label.GetId().id) + "@" + std::to_string(button.GetId().id) + " a2 3,4 r";
    EXPECT_EQ(scripts.shown, (std::vector<std::string>{expected, expected}));
}

TEST_F(TButtonTest, AParticleComponentMakesOnlyTheContainersOwnSystem) {
    TextScripts scripts;
    TQelObjRef container = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
    container.SetString(XmlId::ParticleContainerSettings, wxString(u"{main}"), 0);
    // The inner container hangs in the sub-particle list of the outer one, and its settings differ
    // so that the record would reveal it.
    TQelObjRef sub = game.CreateObject(TableId::ParticleContainers, container, XmlId::ParticleContainerSubParticles, false);
    sub.SetString(XmlId::ParticleContainerSettings, wxString(u"{sub}"), 0);
    TQelObjRef c = game.CreateObject(TableId::Components, button, XmlId::ButtonComponents, false);
    // Type 2 is the particle component, and pt is the index of the container among the component's
    // links.
    c.SetInt(XmlId::ComponentType, 2, 0);
    c.SetString(XmlId::ComponentData, TUtf8String("{'pt':0}"), 0);
    c.AddLink(XmlId::ComponentLinks, container, false);
    TButton running(button, nullptr);
    running.ApplyComponents();
    // One entry means that the sub container was not turned into a system, which the empty
    // subSystems below confirms on the entity.
    EXPECT_EQ(scripts.particles, std::vector<std::string>{"{main}"});
    ASSERT_TRUE(registry.Has<RParticles>(running.GetEntity()));
    EXPECT_TRUE(registry.Get<RParticles>(running.GetEntity()).subSystems.empty());
    // A particle system alone is enough to make the button drawable; it has no sprite, movie or
    // animation.
    EXPECT_TRUE(registry.Has<ERenderable>(running.GetEntity()));
}
