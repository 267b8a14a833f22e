// Scene objects with body, fixture and map components: the shapes they make, rescales,
// degenerate shapes, the write-back into their fields, and contacts reaching behaviours.
#include "runtime/objects/ObjectBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TObject.h"
#include "runtime/physics/EPhysicsSystem.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

// Passed by writes that a running object must react to, such as moving or rescaling its body.
// Writes made before the TObject exists pass 0, as there is nobody to tell.
constexpr int32_t kWriteNotify = TQuelvarineObject::kNotifyIfDifferent;

// Behaviours are names; their contact calls are recorded.
struct ContactScripts : TComponentScripts {
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string&) override { return nullptr; }
    void ShowObjectText(const TQelObjRef&, const TQelObjRef&, int32_t, const TQelObjRef&, const wxPoint&,
                        bool) override {}
    void AwakeBehaviour(void*, const TQelObjRef&) override {}
    bool OverridesRender(void*) override { return false; }
    void RenderBehaviour(void*) override {}
    void CallShaderCallback(const std::string&, const TQelObjRef&) override {}
    // Every behaviour here is a std::string made by NamedBehaviours, which is what makes the cast
    // valid. Events other than the two contact ones are ignored, so frame events do not clutter
    // the list.
    void CallBehaviourEvent(void* b, BehaviourEvent event, float, const void*) override {
        if (event == BehaviourEvent::Contact) calls.push_back("contact " + *static_cast<std::string*>(b));
        if (event == BehaviourEvent::ContactEnd) calls.push_back("end " + *static_cast<std::string*>(b));
    }
    // The counterpart of the new in NamedBehaviours::CreateBehaviour: the string's ownership
    // passes through a void pointer and ends here, so the two must agree on the type.
    void DestroyBehaviour(void* b) override { delete static_cast<std::string*>(b); }
    std::vector<std::string> calls;
};

struct NamedBehaviours : TBehaviourFactory {
    void* CreateBehaviour(const std::string& className, const TQelObjRef&, uint32_t, const std::string&,
                          const std::vector<TQelObjRef>&) override {
        return new std::string(className);
    }
};

// Warning lines written while it lives.
class Warnings {
public:
    // The old level is saved in the initialiser list, before the body changes it. Only what is
    // logged after this point is counted, so the object must exist before the code that warns.
    Warnings() : file(std::tmpfile()), level(GetLogLevel()) {
        SetLogLevel(LOG_WARNING);
        SetLogFile(file);
    }
    ~Warnings() {
        // The log lets go of the file before it is closed; otherwise a later message would be
        // written to a closed stream.
        SetLogFile(nullptr);
        SetLogLevel(level);
        std::fclose(file);
    }
    int Count(const std::string& needle) {
        // The writer may still hold lines in its buffer, so they are flushed before the file is
        // read from its start. Reading runs to the end, where the next log lines then continue, so
        // Count can be called repeatedly.
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // An int, so that EOF differs from a byte of 0xFF.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += char(c);
        int count = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++count;
        return count;
    }

private:
    FILE* file;
    int32_t level;
};

// Box2D's own shape of a fixture as text, in pixels, so that a case reads as one line.
std::string Describe(const b2Fixture* fixture) {
    char text[128];
    const b2Shape* shape = fixture->GetShape();
    // 50 pixels make a metre, so 2.0 reads as 100. Rounding, in place of a cast, keeps a float
    // such as 0.5999 from showing up one pixel short.
    const auto px = [](float metres) { return int(std::lround(metres * 50.0f)); };
    if (shape->GetType() == b2Shape::e_polygon) {
        // Box2D orders a box's vertices around its outline, so 0 and 2 are opposite corners and
        // their difference is the full size. This holds for unrotated boxes, which is what these
        // components make.
        const auto* box = static_cast<const b2PolygonShape*>(shape);
        std::snprintf(text, sizeof text, "box %d,%d %dx%d", px(box->m_centroid.x), px(box->m_centroid.y),
                      px(box->m_vertices[2].x - box->m_vertices[0].x),
                      px(box->m_vertices[2].y - box->m_vertices[0].y));
    } else if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        std::snprintf(text, sizeof text, "circle %d,%d r%d", px(circle->m_p.x), px(circle->m_p.y),
                      px(circle->m_radius));
    } else {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        std::snprintf(text, sizeof text, "edge %d,%d-%d,%d", px(edge->m_vertex1.x), px(edge->m_vertex1.y),
                      px(edge->m_vertex2.x), px(edge->m_vertex2.y));
    }
    return text;
}

class ObjectBodiesTest : public ::testing::Test {
protected:
    // Must come before any TObject: the hooks, scripts and factory are used as its components are
    // built.
    void SetUp() override {
        RegisterComponentHooks(registry);
        TComponentScripts::Install(&scripts);
        TBehaviourFactory::Install(&behaviours);
    }
    // The TObjects are locals of the test bodies and are gone by now, so their behaviours were
    // destroyed while the scripts were still installed.
    void TearDown() override {
        TComponentScripts::Install(nullptr);
        TBehaviourFactory::Install(nullptr);
    }
    // Sets every scale and percentage to neutral, so that a shape comes out in the size its
    // component names unless a test changes the scale.
    TQelObjRef Object(const wxPoint& offset = wxPoint(0, 0)) {
        TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        for (int32_t field :
             {XmlId::ObjectVisibility, XmlId::ObjectScrollFactorX, XmlId::ObjectScrollFactorY})
            object.SetInt(field, 100, 0);
        object.SetFloat(XmlId::ObjectScaleX, 1.0f, 0);
        object.SetFloat(XmlId::ObjectScaleY, 1.0f, 0);
        object.SetPoint(XmlId::ObjectOffset, offset, 0);
        return object;
    }
    // Components are read when the TObject is constructed, so the tests add them first. By what
    // they produce here, type 3 gives the body, 100 a box, 101 a circle, 102 a line of edges, 103
    // a map, 0 a starting transform and 8 a behaviour.
    void Add(const TQelObjRef& object, int32_t type, const std::string& json) {
        TQelObjRef component = game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, type, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(json.c_str()), 0);
    }
    // Null when the entity has no physics body, which is a valid state: fixtures alone do not make
    // one.
    b2Body* Body(const TObject& running) {
        return registry.Has<EPhysicsBody>(running.GetEntity())
                   ? registry.Get<EPhysicsBody>(running.GetEntity()).body
                   : nullptr;
    }
    // Needs a body, as it follows the pointer unchecked. The result is in the order in which the
    // fixtures were made.
    std::vector<std::string> Shapes(const TObject& running) {
        std::vector<std::string> shapes;
        for (const b2Fixture* f = Body(running)->GetFixtureList(); f; f = f->GetNext())
            shapes.push_back(Describe(f));
        // Box2D keeps its newest fixture first.
        std::reverse(shapes.begin(), shapes.end());
        return shapes;
    }

    TQuelvarineGame game;
    TEntityRegistry& registry = GetEntityRegistry();
    ContactScripts scripts;
    NamedBehaviours behaviours;
};

} // namespace

TEST_F(ObjectBodiesTest, ComponentsMakeTheirShapesAndRescalesRemakeThemFromTheRecords) {
    const TQelObjRef object = Object(wxPoint(100, 50));
    // The negative linear damping is expected to arrive as 0, while the other values pass through
    // unchanged.
    Add(object, 3, "{'ld':-0.5,'ad':2,'gs':0.5,'fr':true}");
    // The negative width is turned round: from x = 10, -20 wide becomes left edge -10 and width
    // 20. The centre is then (0, 10 + 30 / 2) = (0, 25).
    Add(object, 100, "{'b':{'x':10,'y':10,'w':-20,'h':30},'fr':0.7,'r':0.1,'d':2,'s':true}");
    // Half sizes are whole pixels: 7 / 2 gives 3, so the box is 6 wide with its centre at x = 3.
    Add(object, 100, "{'b':{'x':0,'y':0,'w':7,'h':4}}");
    Add(object, 101, "{'rd':10,'p':{'x':4,'y':-6}}");
    // Three points make two edges, and each edge has its own fixture and its own record.
    Add(object, 102, "{'p':[0,0,100,0,100,50]}");
    TObject running(object);
    b2Body* body = Body(running);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 1.0f);
    EXPECT_EQ(body->GetLinearDamping(), 0.0f);
    EXPECT_EQ(body->GetAngularDamping(), 2.0f);
    EXPECT_EQ(body->GetGravityScale(), 0.5f);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_EQ(Shapes(running), (std::vector<std::string>{"box 0,25 20x30", "box 3,2 6x4", "circle 4,-6 r10",
                                                         "edge 0,0-100,0", "edge 100,0-100,50"}));
    // The list starts with the newest of five fixtures, so four steps lead to the first one made,
    // the sensor box.
    const b2Fixture* sensor = body->GetFixtureList()->GetNext()->GetNext()->GetNext()->GetNext();
    EXPECT_TRUE(sensor->IsSensor());
    EXPECT_FLOAT_EQ(sensor->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(sensor->GetDensity(), 2.0f);
    // The records keep the unscaled, non-negative geometry.
    ASSERT_EQ(running.GetFixtures().size(), 5u);
    // A record holds left, top, width and height after the sign was turned, and before any scale
    // or halving.
    EXPECT_EQ(running.GetFixtures()[0].geometry[0], -10);
    EXPECT_EQ(running.GetFixtures()[0].geometry[2], 20);

    // Width 7 x 2 = 14 halves evenly, so the second box is now 14 wide. Scaling the existing 6
    // would have given 12, which shows that shapes are remade from the records. The circle's
    // radius follows the x scale here, though y stays at 1.
    object.SetFloat(XmlId::ObjectScaleX, 2.0f, kWriteNotify);
    EXPECT_EQ(Shapes(running), (std::vector<std::string>{"box 0,25 40x30", "box 7,2 14x4", "circle 8,-6 r20",
                                                         "edge 0,0-200,0", "edge 200,0-200,50"}));
    // Two separate writes, each of which remakes the shapes; the expected values hold after both.
    // For the first box the height 30 x 0.5 = 15 gives a half of 7, thus 14, and the centre is at
    // 5 + 7 = 12.
    object.SetFloat(XmlId::ObjectScaleX, 0.5f, kWriteNotify);
    object.SetFloat(XmlId::ObjectScaleY, 0.5f, kWriteNotify);
    EXPECT_EQ(Shapes(running), (std::vector<std::string>{"box 0,12 10x14", "box 1,1 2x2", "circle 2,-3 r5",
                                                         "edge 0,0-50,0", "edge 50,0-50,25"}));
}

TEST_F(ObjectBodiesTest, DegenerateShapesAreLeftOutWithAWarningAndComeBackWithAScale) {
    Warnings warnings;
    const TQelObjRef object = Object();
    object.SetName(TUtf8String("crate"));
    Add(object, 3, "{'st':true}");
    // One pixel wide: half of it is 0 in whole pixels, so no box can be made from it at scale 1.
    Add(object, 100, "{'b':{'x':0,'y':0,'w':1,'h':8}}");
    Add(object, 101, "{'rd':0}");
    // Both points coincide, which leaves an edge without length.
    Add(object, 102, "{'p':[5,5,5,5]}");
    Add(object, 102, "{'p':[5]}"); // one point: no edge and no record
    TObject running(object);
    ASSERT_TRUE(Body(running));
    EXPECT_EQ(Body(running)->GetType(), b2_staticBody);
    EXPECT_EQ(Body(running)->GetFixtureList(), nullptr);
    // The records are kept although no fixture was made. They are what allows a later scale to
    // bring a shape back.
    EXPECT_EQ(running.GetFixtures().size(), 3u);
    EXPECT_EQ(warnings.Count("Physics shape of object 'crate'"), 3);
    // The box is now 4 wide with half sizes 2 and 4. The circle's radius of 0 and the edge without
    // length stay degenerate at every scale.
    object.SetFloat(XmlId::ObjectScaleX, 4.0f, kWriteNotify);
    EXPECT_EQ(Shapes(running), std::vector<std::string>{"box 2,4 4x8"});
    object.SetFloat(XmlId::ObjectScaleX, 0.0f, kWriteNotify);
    EXPECT_EQ(Body(running)->GetFixtureList(), nullptr);
    // A scale that is not a number compares false with everything, so it needs its own case; like
    // 0 it must leave the body without fixtures.
    object.SetFloat(XmlId::ObjectScaleX, std::nanf(""), kWriteNotify);
    EXPECT_EQ(Body(running)->GetFixtureList(), nullptr);
}

// Without a component of type 3 the entity gets no body. The fixture's record is still made, and
// the transform component does not change that.
TEST_F(ObjectBodiesTest, FixturesWithoutABodyKeepTheirRecordsOnly) {
    const TQelObjRef object = Object();
    Add(object, 100, "{'b':{'x':0,'y':0,'w':8,'h':8}}");
    Add(object, 0, "{'pos':{'x':30,'y':40},'rot':0.5}");
    TObject running(object);
    EXPECT_EQ(Body(running), nullptr);
    EXPECT_EQ(running.GetFixtures().size(), 1u);
    object.SetFloat(XmlId::ObjectScaleX, 2.0f, kWriteNotify); // nothing to rescale
}

TEST_F(ObjectBodiesTest, ABodyStartsAtTheTransformAndFollowsScriptWritesButNotItsOwnWriteBack) {
    const TQelObjRef object = Object(wxPoint(500, 500));
    Add(object, 0, "{'pos':{'x':30,'y':40},'rot':0.5}");
    Add(object, 3, "{'gs':1}");
    Add(object, 100, "{'b':{'x':-10,'y':-10,'w':20,'h':20},'d':1}");
    TObject running(object);
    b2Body* body = Body(running);
    ASSERT_TRUE(body);
    // The transform component wins over the object's offset of (500, 500): 30 / 50 = 0.6 and 40 /
    // 50 = 0.8. The rotation goes into the body as it is, in radians.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 0.8f);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.5f);
    // A script's write moves the body.
    object.SetPoint(XmlId::ObjectOffset, wxPoint(100, 200), kWriteNotify);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 4.0f);
    // Frames interpolate between steps; the written offset lags the body and must not pull it
    // back to a truncated pixel.
    for (int frame = 0; frame < 7; ++frame)
        UpdateEntitySystems(13, wxPoint(0, 0));
    const EPhysicsBody& state = registry.Get<EPhysicsBody>(running.GetEntity());
    // With gravity the body falls towards larger y, away from the 4.0 the script set.
    EXPECT_GT(body->GetPosition().y, 4.0f);
    EXPECT_NE(body->GetPosition().y, float(object.GetPoint(XmlId::ObjectOffset).y) * 0.02f);
    // The field gets the interpolated position, cut to a whole pixel, and not the body's own. If
    // this write were taken for a script's, the body would be set back to that pixel on each frame
    // and lose its fraction.
    EXPECT_EQ(object.GetPoint(XmlId::ObjectOffset).y, int32_t(state.y / 0.02f));
    EXPECT_FLOAT_EQ(object.GetFloat(XmlId::ObjectRotation), state.angle);
}

TEST_F(ObjectBodiesTest, ContactsReachTheBehavioursOfBothObjectsOnce) {
    // The floor's top is at y 300 and the crate is 40 high about its centre at 200, so its bottom
    // starts at 220 and has 80 pixels to fall.
    const TQelObjRef floor = Object(wxPoint(0, 300));
    Add(floor, 3, "{'st':true}");
    Add(floor, 100, "{'b':{'x':-500,'y':0,'w':1000,'h':40}}");
    Add(floor, 8, "{'sh':'Floor'}");
    const TQelObjRef crate = Object(wxPoint(0, 200));
    Add(crate, 3, "{'gs':1}"); // a missing gravity scale reads 0
    Add(crate, 100, "{'b':{'x':-20,'y':-20,'w':40,'h':40},'d':1}");
    Add(crate, 8, "{'sh':'Crate'}");
    TObject ground(floor), box(crate);
    for (int frame = 0; frame < 60; ++frame)
        UpdateEntitySystems(20, wxPoint(0, 0));
    // Sorted because the order in which the two sides are told is not part of the check. One entry
    // each shows that resting on the floor for many frames does not repeat the contact.
    std::sort(scripts.calls.begin(), scripts.calls.end());
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"contact Crate", "contact Floor"}));
    // Resting on the floor: its bottom at the floor's top, y 300.
    EXPECT_NEAR(crate.GetPoint(XmlId::ObjectOffset).y, 280, 1);
    scripts.calls.clear();
    // Lifts the crate 180 pixels clear of the floor. The next frame ends the contact for both
    // sides, and the crate cannot have fallen back by then.
    crate.SetPoint(XmlId::ObjectOffset, wxPoint(0, 100), kWriteNotify);
    UpdateEntitySystems(20, wxPoint(0, 0));
    std::sort(scripts.calls.begin(), scripts.calls.end());
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"end Crate", "end Floor"}));
}

TEST_F(ObjectBodiesTest, MapCollisionLayersBecomeOneBoxPerRunOfSolidTiles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qel-tilemap-bodies";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the map is loaded. Tiles listed in the tileset are the solid ones: ids 1 and 2 are
    // numbers 2 and 3 in the layer, 1 is not solid and 0 is empty. 2147483650 is tile 2 with TMX's
    // horizontal flip bit set, which must not affect whether it is solid.
    std::ofstream(folder / "floor.tmx") << R"(<map tilewidth="10" tileheight="10">
<tileset firstgid="1" name="t" tilewidth="10" tileheight="10"><image source="t.png" width="40" height="10"/>
<tile id="1"/><tile id="2"/></tileset>
<layer name="solid" width="5" height="2"><data encoding="csv">2,3,2147483650,1,2,
0,1,2,2,3</data></layer></map>)";
    const TQelObjRef object = Object();
    Add(object, 3, "{'st':true}");
    Add(object, 103, "{'f':'qelpath:" + (folder / "floor.tmx").string() + "','fr':0.4}");
    {
        TObject running(object);
        ASSERT_TRUE(registry.Has<TMXRenderer*>(running.GetEntity()));
        // Row 0: tiles 2, 3, -2 solid, 1 not, 2 solid to the row's end; row 1: 2, 2, 3 at its end.
        EXPECT_EQ(Shapes(running),
                  (std::vector<std::string>{"box 15,5 30x10", "box 45,5 10x10", "box 35,15 30x10"}));
        EXPECT_FLOAT_EQ(Body(running)->GetFixtureList()->GetFriction(), 0.4f);
    }
    // The inner block has ended, so the running object and its map renderer are gone before their
    // files are deleted.
    std::filesystem::remove_all(folder);
}
