// Entity set-up from data fields: border polygons, transforms and shaders, behaviours.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/PolygonFunctions.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/entities/TLoadedShaders.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/DeepJson.h"

namespace {

// Turns a rectangle into an array, which EXPECT_EQ can compare and print field by field.
std::array<int32_t, 4> Fields(const TRect& r) {
    return {r.x, r.y, r.width, r.height};
}

class EntitySetupTest : public ::testing::Test {
protected:
    // The game control installs the hooks; the interaction area's hook frees its polygons.
    void SetUp() override {
        RegisterComponentHooks(registry);
        // These are the neutral values: no rotation, the pivot at (-1, -1) and scale 1. Starting
        // from them, a test that changes one field knows that this field alone causes the effect.
        object.SetFloat(XmlId::ObjectRotation, 0.0f, 2);
        object.SetPoint(XmlId::ObjectRotationCenter, wxPoint(-1, -1), 2);
        object.SetFloat(XmlId::ObjectScaleX, 1.0f, 2);
        object.SetFloat(XmlId::ObjectScaleY, 1.0f, 2);
    }
    // The registry is shared by the whole process, so the entity has to be removed here; its hooks
    // then free what its components own.
    void TearDown() override { registry.Destroy(entity); }

    void Apply(TShader* shaderOverride = nullptr) {
        ApplyTransformFields(object, entity, XmlId::ObjectRotation, XmlId::ObjectRotationCenter,
                             XmlId::ObjectScaleX, XmlId::ObjectScaleY, XmlId::ObjectOffset,
                             XmlId::ObjectMatrixId, XmlId::ObjectShaderSet, shaderOverride);
    }

    // The order of the members matters: object is created from game, and entity from registry, in
    // their initializers.
    TQuelvarineGame game;
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    TEntityRegistry& registry = GetEntityRegistry();
    uint32_t entity = registry.Create();
};

TEST_F(EntitySetupTest, BorderPointsBecomeAnInteractionArea) {
    // An empty list of points leaves the entity without any interaction component.
    SetInteractionPolygons(entity, object, {});
    EXPECT_FALSE(registry.Has<EInteractable>(entity));
    LogRecorder log(LOG_WARNING);
    object.SetName("door");
    // The point (-10000, -10000) separates polygons, so this is one of three points and one of
    // two. Two points do not enclose an area, which brings the warning, yet that polygon is kept
    // and counts towards the bounds.
    const TPointList points = {{0, 0}, {10, 0}, {10, 10}, {-10000, -10000}, {20, 20}, {30, 20}};
    SetInteractionPolygons(entity, object, points);
    ASSERT_TRUE(registry.Has<EInteractable>(entity));
    ASSERT_TRUE(registry.Has<EInteractionArea>(entity));
    const EInteractionArea& area = registry.Get<EInteractionArea>(entity);
    ASSERT_EQ(area.polygons->size(), 2u);
    EXPECT_EQ((*area.polygons)[1].size(), 2u);
    // Bounds include their last pixel: x runs from 0 to 30 and y from 0 to 20, which gives 31 by
    // 21.
    EXPECT_EQ(Fields(area.bounds), Fields(TRect(0, 0, 31, 21)));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "Illegal polygon border for object 'door' (id: " + std::to_string(object.GetId().id) + ")");
    // Setting the border again replaces the polygons.
    SetInteractionPolygons(entity, object, {{5, 5}, {6, 5}, {6, 6}});
    // The component is fetched again instead of using area from above, because the second call
    // replaced its contents.
    EXPECT_EQ(registry.Get<EInteractionArea>(entity).polygons->size(), 1u);
    EXPECT_EQ(Fields(registry.Get<EInteractionArea>(entity).bounds), Fields(TRect(5, 5, 2, 2)));
}

TEST(PolygonFunctionsTest, EmptyPolygonsAreDroppedAndNoPointsGiveAZeroRectangle) {
    TPolygonSet set;
    // Separators at the start and the end would each make an empty polygon. These are dropped and
    // do not count as illegal, so the result is still true.
    EXPECT_TRUE(SplitPolygons({{-10000, -10000}, {1, 1}, {2, 1}, {2, 2}, {-10000, -10000}}, set));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(Fields(GetPolygonsBounds(TPolygonSet())), Fields(TRect()));
    // A single point covers one pixel, hence a width and height of 1 and not 0.
    EXPECT_EQ(Fields(GetPolygonsBounds({{{-3, 4}}})), Fields(TRect(-3, 4, 1, 1)));
}

TEST(PolygonFunctionsTest, BoundsWiderThanTheIntegerRangeHaveTheLargestExtent) {
    const TRect bounds = GetPolygonsBounds({{{INT32_MIN, 0}, {INT32_MAX, 5}, {400, INT32_MIN}}});
    // The true width would be 2^32 and the height 2^31 + 6. Neither fits into 32 bits, so both are
    // limited to INT32_MAX while the corner stays exact.
    EXPECT_EQ(Fields(bounds), Fields(TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)));
    // The smallest case over the limit: from -1 to INT32_MAX - 1 there are 2^31 columns, one more
    // than fits.
    EXPECT_EQ(Fields(GetPolygonsBounds({{{-1, 0}, {INT32_MAX - 1, 0}}})), Fields(TRect(-1, 0, INT32_MAX, 1)));
}

struct FakeShaders : TLoadedShaders {
    std::vector<std::pair<TShader*, bool>> list;
    size_t GetShaderCount() const override { return list.size(); }
    TShader* GetShader(size_t index) const override { return list[index].first; }
    // A shader that is not in the list counts as unusable.
    bool IsUsable(const TShader* shader) const override {
        for (const auto& entry : list)
            if (entry.first == shader) return entry.second;
        return false;
    }
};

TEST_F(EntitySetupTest, TransformsComeAndGoWithTheFields) {
    Apply();
    EXPECT_FALSE(registry.Has<RTransforms>(entity));
    // One field away from its neutral value is enough for the component to appear; the others are
    // then stored with their neutral values.
    object.SetPoint(XmlId::ObjectOffset, wxPoint(5, 0), 2);
    Apply();
    ASSERT_TRUE(registry.Has<RTransforms>(entity));
    const RTransforms& t = registry.Get<RTransforms>(entity);
    EXPECT_EQ(t.offsetX, 5.0f);
    EXPECT_EQ(t.offsetY, 0.0f);
    EXPECT_EQ(t.scaleX, 1.0f);
    EXPECT_EQ(t.scaleY, 1.0f);
    EXPECT_EQ(t.rotation, 0.0f);
    EXPECT_EQ(t.pivotX, -1);
    object.SetFloat(XmlId::ObjectScaleY, 2.0f, 2);
    Apply();
    EXPECT_EQ(registry.Get<RTransforms>(entity).scaleY, 2.0f);
    // With all fields neutral again, Apply has to remove the component, not leave one that does
    // nothing.
    object.SetPoint(XmlId::ObjectOffset, wxPoint(0, 0), 2);
    object.SetFloat(XmlId::ObjectScaleY, 1.0f, 2);
    Apply();
    EXPECT_FALSE(registry.Has<RTransforms>(entity));
}

TEST_F(EntitySetupTest, ShaderSetsOverridesAndUnusableShaders) {
    int a = 0, b = 0, c = 0;
    TShader* first = reinterpret_cast<TShader*>(&a);
    TShader* broken = reinterpret_cast<TShader*>(&b);
    TShader* fromComponent = reinterpret_cast<TShader*>(&c);
    FakeShaders shaders;
    shaders.list = {{first, true}, {broken, false}};
    TLoadedShaders::Install(&shaders);
    // Shader sets count from 1, and 0 means that the object has none of its own, so the override
    // is used.
    object.SetInt(XmlId::ObjectShaderSet, 0, 2);
    Apply(fromComponent);
    EXPECT_EQ(registry.Get<TShader*>(entity), fromComponent);
    object.SetInt(XmlId::ObjectShaderSet, 1, 2);
    // The object's own shader set wins over the override: set 1 is the first entry of the list.
    Apply(fromComponent);
    EXPECT_EQ(registry.Get<TShader*>(entity), first);
    // Set 2 is the broken shader and set 3 lies past the end of the list. Both leave the shader
    // from the earlier call in place.
    for (int32_t unchanged : {2, 3}) { // unusable, then beyond the list
        object.SetInt(XmlId::ObjectShaderSet, unchanged, 2);
        Apply();
        EXPECT_EQ(registry.Get<TShader*>(entity), first);
    }
    object.SetInt(XmlId::ObjectShaderSet, 0, 2);
    // Without a set of its own and without an override nothing is left to use, so the component is
    // removed.
    Apply();
    EXPECT_FALSE(registry.Has<TShader*>(entity));
    TLoadedShaders::Install(nullptr);
}

// Records the arguments of the last call and returns its own address, so a test can tell a created
// behaviour from a refused one.
struct FakeFactory : TBehaviourFactory {
    std::string className, json;
    uint32_t entity = 0;
    size_t links = 0;
    void* CreateBehaviour(const std::string& name, const TQelObjRef&, uint32_t e, const std::string& data,
                          const std::vector<TQelObjRef>& componentLinks) override {
        className = name;
        json = data;
        entity = e;
        links = componentLinks.size();
        return this;
    }
};

TEST_F(EntitySetupTest, BehavioursComeOnlyFromBehaviourComponentsWithJsonData) {
    FakeFactory factory;
    TBehaviourFactory::Install(&factory);
    TQelObjRef component = game.CreateObject(TableId::Components, TQelObjRef(), -1, false);
    component.SetInt(XmlId::ComponentType, 8, 2);
    // The data is written with single quotes but reaches the factory as JSON with double quotes.
    // The entry sh supplies the class name.
    component.SetString(XmlId::ComponentData, wxString(u"{'sh': 'Lamp', 'speed': 3}"), 2);
    EXPECT_EQ(CreateBehaviourFromComponent(object, component, entity), &factory);
    EXPECT_EQ(factory.className, "Lamp");
    EXPECT_EQ(factory.json, "{\"sh\": \"Lamp\", \"speed\": 3}");
    EXPECT_EQ(factory.entity, entity);
    // A missing entity is no reason to refuse: the number is handed on to the factory unchanged.
    EXPECT_EQ(CreateBehaviourFromComponent(object, component, kNoEntity), &factory);
    EXPECT_EQ(factory.entity, kNoEntity);

    struct Case {
        int32_t type;
        wxString data;
    };
    // Each row is refused for one reason: another component type, an unclosed object, no sh entry,
    // an array instead of an object, an sh that is no text, and brackets nested so deeply that a
    // parser with unlimited recursion would run out of stack.
    for (const Case& c : {Case{7, u"{'sh': 'Lamp'}"}, Case{8, u"{'sh': 'Lamp'"}, Case{8, u"{'speed': 3}"},
                          Case{8, u"['sh']"}, Case{8, u"{'sh': 3}"},
                          Case{8, u"{'sh': 'Lamp', 'a':" + Utf8ToWxString(MillionOpenBrackets())}}) {
        component.SetInt(XmlId::ComponentType, c.type, 2);
        component.SetString(XmlId::ComponentData, c.data, 2);
        // The message is cut to 40 characters because the last row is huge.
        EXPECT_EQ(CreateBehaviourFromComponent(object, component, entity), nullptr) << c.data.ToUtf8().substr(0, 40);
    }
    TBehaviourFactory::Install(nullptr);
}

} // namespace
