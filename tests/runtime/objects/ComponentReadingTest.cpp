// Component lists of scene objects: quoting, transforms, and which of several particle or
// shader components counts.
#include "runtime/objects/ComponentReading.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/particles/TParticles.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TObject.h"
#include "tests/graphics/FlagDevice.h"
#include "tests/graphics/particles/RecordingDevice.h"
#include "tests/platform/DeepJson.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Writes down what the object code asks of the scripts, as short texts in the order of the calls.
// The tests compare these lists whole, so a missing, extra or misplaced call shows up. Changing a
// text format here means changing the expected lists too.
struct FakeScripts : TComponentScripts {
    std::vector<std::string> settings;
    std::vector<TParticles*> made;
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string& text) override {
        settings.push_back(text);
        auto system = std::make_unique<TParticles>();
        // Ownership goes to the caller with the returned pointer. The raw copy is kept for
        // comparing addresses and may dangle once the system has been replaced.
        made.push_back(system.get());
        return system;
    }
    void ShowObjectText(const TQelObjRef&, const TQelObjRef&, int32_t alignment, const TQelObjRef&,
                        const wxPoint& offset, bool follows) override {
        // Alignment 2 with offset 4,5 and the follow flag becomes "2 4,5 follows".
        texts.push_back(std::to_string(alignment) + " " + std::to_string(offset.x) + "," + std::to_string(offset.y) +
                        (follows ? " follows" : ""));
    }
    void AwakeBehaviour(void* b, const TQelObjRef&) override { calls.push_back("awake " + Name(b)); }
    // The class name decides: a behaviour called Drawer claims to draw, and others do not.
    bool OverridesRender(void* b) override { return Name(b) == "Drawer"; }
    void RenderBehaviour(void* b) override { calls.push_back("render " + Name(b)); }
    void CallShaderCallback(const std::string& function, const TQelObjRef& o) override {
        calls.push_back("shader " + function + " " + wxString(o.GetName()).ToUtf8());
    }
    void CallBehaviourEvent(void* b, BehaviourEvent event, float seconds, const void* contact) override {
        static const char* const names[] = {"fixed", "update", "contact", "contact end"};
        // The event value is the index into the names, so their order must match BehaviourEvent.
        // Seconds are written as whole milliseconds: 0.016 becomes 16.
        calls.push_back(std::string(names[int(event)]) + " " + Name(b) + " " + std::to_string(int(seconds * 1000)) +
                        (contact ? " " + *static_cast<const std::string*>(contact) : ""));
    }
    void DestroyBehaviour(void* b) override {
        // The name is read from the behaviour itself, so it has to be recorded before the delete.
        calls.push_back("destroy " + Name(b));
        delete static_cast<std::string*>(b);
    }
    static std::string Name(void* b) { return *static_cast<std::string*>(b); }
    std::vector<std::string> calls;
    std::vector<std::string> texts;
};

// Behaviours are their class names.
struct FakeBehaviours : TBehaviourFactory {
    // Returns a heap string that DestroyBehaviour above deletes. The class name "Missing" gives
    // null, which is how a behaviour that cannot be made is tried out.
    void* CreateBehaviour(const std::string& className, const TQelObjRef&, uint32_t, const std::string&,
                          const std::vector<TQelObjRef>&) override {
        return className == "Missing" ? nullptr : new std::string(className);
    }
};

// Counts the shader programs created while it exists.
struct ShaderDevice : FlagDevice {
    ShaderDevice() : FlagDevice(false) {}
    TShader* CreateShader() override {
        ++made;
        return new RecordingShader;
    }
    int made = 0;
};

// Each test adds components to the object's data first and builds a TObject from it afterwards,
// since the components are read during construction. What was read then shows in the recorded
// calls, the entity's components and the data fields.
class ComponentReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TComponentScripts::Install(&scripts);
        object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        for (int32_t field : {XmlId::ObjectVisibility, XmlId::ObjectScrollFactorX, XmlId::ObjectScrollFactorY})
            object.SetInt(field, 100, 0);
    }
    // The installed scripts are a member of this fixture, so the pointer is withdrawn before they
    // go away.
    void TearDown() override { TComponentScripts::Install(nullptr); }
    // Components are read in the order they are added. The numbers in the settings, such as 'pt',
    // 'sh', 'tx' and 'ft', are positions in the list of links given here.
    void Add(int32_t type, const char* json, const std::vector<TQelObjRef>& links = {}) {
        TQelObjRef component = game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, type, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(json), 0);
        for (const TQelObjRef& link : links) component.AddLink(XmlId::ComponentLinks, link, false);
    }
    TQelObjRef Container(const char* settings) {
        TQelObjRef container = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
        container.SetString(XmlId::ParticleContainerSettings, TUtf8String(settings), 0);
        return container;
    }

    TQuelvarineGame game;
    TQelObjRef object;
    FakeScripts scripts;
    TEntityRegistry& registry = GetEntityRegistry();
};

TEST_F(ComponentReadingTest, SingleQuotesParseAndTheLastParticleComponentWins) {
    Add(2, "{'pt':0}", {Container("{a=1}")});
    Add(2, "{'pt':0}", {Container("{a=2}")});
    Add(2, "{'pt':5}", {Container("{a=3}")}); // index out of range: skipped
    Add(2, "{'pt':", {Container("{a=4}")});   // malformed: skipped
    TObject running(object);
    // The first two components each create a system, but the entity ends up with the second,
    // made[1]. The two bad ones never reach the scripts.
    EXPECT_EQ(scripts.settings, (std::vector<std::string>{"{a=1}", "{a=2}"}));
    ASSERT_TRUE(registry.Has<RParticles>(running.GetEntity()));
    EXPECT_EQ(registry.Get<RParticles>(running.GetEntity()).system, scripts.made[1]);
    EXPECT_TRUE(registry.Has<ERenderable>(running.GetEntity()));
}

TEST_F(ComponentReadingTest, SettingsNestedAMillionDeepAreSkippedWithAWarning) {
    const std::string deep = MillionOpenBrackets();
    Add(0, deep.c_str());
    // Here the nesting sits inside a value of a behaviour component, while the one above is nested
    // from its first character.
    Add(8, ("{'sh':" + deep).c_str());
    Add(2, "{'pt':0}", {Container("{a=1}")});
    // The recorder must exist before the object is built, because the warnings come from the
    // constructor.
    LogRecorder log(LOG_WARNING);
    TObject running(object);
    EXPECT_EQ(scripts.settings, std::vector<std::string>{"{a=1}"}) << "the components after them are read";
    EXPECT_TRUE(scripts.calls.empty());
    // One warning for each of the two deep texts. Reading stops at the depth limit, so a million
    // brackets cannot exhaust the stack.
    EXPECT_EQ(log.Matching("A JSON text (component's settings) nests deeper than 256 levels").size(), 2u);
}

TEST_F(ComponentReadingTest, OnlyTheFirstShaderComponentMakesAProgram) {
    // The device is created before the object so that it is there when the constructor asks for a
    // shader.
    ShaderDevice device;
    TQelObjRef first = game.CreateObject(TableId::Shaders, TQelObjRef(), -1, false);
    TQelObjRef second = game.CreateObject(TableId::Shaders, TQelObjRef(), -1, false);
    Add(7, "{'sh':3}", {first}); // out of range: no program
    Add(7, "{'sh':0}", {first});
    Add(7, "{'sh':0}", {second});
    TObject running(object);
    // The component with index 3 has a single link and is passed over without using up the one
    // place. The second makes the program, and the third is then ignored.
    EXPECT_EQ(device.made, 1);
    EXPECT_NE(running.GetShader(), nullptr);
}

TEST_F(ComponentReadingTest, TransformsWriteTheObjectsFields) {
    object.SetFloat(XmlId::ObjectScaleX, 1.0f, 0);
    object.SetFloat(XmlId::ObjectScaleY, 1.0f, 0);
    Add(0, "{'pos':{'x':12.7,'y':-3},'rot':0.5,'sc':2,'scx':3}");
    TObject running(object);
    // Positions are cut to whole numbers, so 12.7 becomes 12.
    EXPECT_EQ(object.GetPoint(XmlId::ObjectOffset), wxPoint(12, -3));
    EXPECT_FLOAT_EQ(object.GetFloat(XmlId::ObjectRotation), 0.5f);
    EXPECT_FLOAT_EQ(object.GetFloat(XmlId::ObjectScaleX), 3.0f); // "sc" first, then "scx"
    // 'sc' sets both scales to 2 and 'scx' then replaces the horizontal one, which leaves 3 and 2.
    EXPECT_FLOAT_EQ(object.GetFloat(XmlId::ObjectScaleY), 2.0f);
    // The entity's transform has to agree with the data fields after the components are read.
    const RTransforms& local = registry.Get<RTransforms>(running.GetEntity());
    EXPECT_FLOAT_EQ(local.offsetX, 12.0f);
    EXPECT_FLOAT_EQ(local.scaleX, 3.0f);
}

TEST_F(ComponentReadingTest, ATransformWithoutScalesLeavesThemAndTextsNeedBothLinks) {
    // A value other than 1 shows that the scale is left alone and not reset to a default.
    object.SetFloat(XmlId::ObjectScaleX, 1.5f, 0);
    Add(0, "{'pos':{'x':1,'y':2}}");
    TQelObjRef text = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
    TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    Add(1, "{'tx':0,'ft':1,'a':2,'off':{'x':4,'y':5},'r':true}", {text, font});
    // With two links the valid positions are 0 and 1, so font 2 does not exist and no text is
    // shown.
    Add(1, "{'tx':0,'ft':2}", {text, font});
    TObject running(object);
    EXPECT_FLOAT_EQ(object.GetFloat(XmlId::ObjectScaleX), 1.5f);
    EXPECT_EQ(scripts.texts, std::vector<std::string>{"2 4,5 follows"});
}

TEST_F(ComponentReadingTest, BehavioursWakeRenderWhenTheyDrawAndGoWithTheObject) {
    FakeBehaviours factory;
    TBehaviourFactory::Install(&factory);
    Add(8, "{'sh':'Walker'}");
    Add(8, "{'sh':'Missing'}");
    Add(8, "{'sh':'Drawer'}");
    {
        TObject running(object);
        const uint32_t e = running.GetEntity();
        // Three components were added, but Missing gave no behaviour and takes no place in the
        // list.
        EXPECT_EQ(running.GetBehaviours().size(), 2u);
        EXPECT_TRUE(registry.Has<RObjBehRender>(e));
        RenderEntity(e);
    }
    TBehaviourFactory::Install(nullptr);
    // One behaviour that draws is enough to make the entity render its behaviours, and then Walker
    // is called as well. Waking, rendering and destroying each follow the order of the components.
    const std::vector<std::string> expected{"awake Walker",  "awake Drawer",   "render Walker",
                                            "render Drawer", "destroy Walker", "destroy Drawer"};
    EXPECT_EQ(scripts.calls, expected);
}

TEST_F(ComponentReadingTest, TheShaderCallbackRunsWithTheDataObjectBeforeTheBehavioursDraw) {
    FakeBehaviours factory;
    TBehaviourFactory::Install(&factory);
    Add(8, "{'sh':'Drawer'}");
    object.SetName(TUtf8String("lamp"));
    {
        TObject running(object);
        RecordingShader shader;
        shader.callbackName = "onShade";
        registry.Emplace<TShader*>(running.GetEntity(), &shader);
        // Drops the wake call, so that the list holds what rendering adds.
        scripts.calls.clear();
        RenderEntity(running.GetEntity());
        EXPECT_EQ(scripts.calls, (std::vector<std::string>{"render Drawer"})); // not a usable program
        // A non-empty value makes the program usable. Before that the callback is skipped, though
        // the behaviour still draws.
        shader.loaded = "x";
        scripts.calls.clear();
        RenderEntity(running.GetEntity());
        EXPECT_EQ(scripts.calls, (std::vector<std::string>{"shader onShade lamp", "render Drawer"}));
        // The shader is a local declared after the object and is destroyed before it. Its pointer
        // must leave the registry first, or the object would go away with a dangling one on its
        // entity.
        registry.Remove<TShader*>(running.GetEntity());
    }
    TBehaviourFactory::Install(nullptr);
}

TEST_F(ComponentReadingTest, FrameAndContactEventsReachEveryBehaviourInOrder) {
    FakeBehaviours factory;
    TBehaviourFactory::Install(&factory);
    Add(8, "{'sh':'A'}");
    Add(8, "{'sh':'B'}");
    {
        TObject running(object);
        scripts.calls.clear();
        const uint32_t e = running.GetEntity();
        const float seconds = 0.016f;
        const std::string contact = "c1";
        // The update is broadcast without naming an entity, while the events below are sent to
        // this one. Its payload is a pointer to the seconds.
        registry.BroadcastEvent(EventTypeNumber<UpdateEvent>(), &seconds);
        // Without a payload the behaviours receive 0 seconds, hence "fixed A 0".
        registry.SendEvent(e, EventTypeNumber<FixedUpdateEvent>(), nullptr);
        registry.SendEvent(e, EventTypeNumber<ContactEvent>(), &contact);
        registry.SendEvent(e, EventTypeNumber<ContactEndEvent>(), &contact);
        const std::vector<std::string> expected{"update A 16",         "update B 16",        "fixed A 0",
                                                "fixed B 0",           "contact A 0 c1",     "contact B 0 c1",
                                                "contact end A 0 c1", "contact end B 0 c1"};
        // Compared while the object is alive, so the list holds no destroy calls. For each event A
        // comes before B, as their components were added.
        EXPECT_EQ(scripts.calls, expected);
    }
    TBehaviourFactory::Install(nullptr);
}

} // namespace
