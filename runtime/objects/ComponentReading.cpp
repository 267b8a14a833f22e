// ComponentReading: the component kinds that an owner's entity takes from its list.
#include "runtime/objects/ComponentReading.h"

#include <algorithm>
#include <string>

#include <rapidjson/document.h>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/TShader.h"
#include "graphics/particles/TParticles.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/ComponentShader.h"
#include "runtime/objects/ObjectBodies.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"

namespace {

// The numbers are those stored in the component data, and ReadComponents builds in their ascending
// order. A transform (0) thus comes before the body (3) that starts from it, and the body before
// the fixtures and maps (100 to 103) that are added to it.
enum ComponentKind : int32_t {
    kTransform = 0,
    kText = 1,
    kParticles = 2,
    kShader = 7,
    kBehaviour = 8,
    kMovie = 9,
    kBody = 3,
    kBoxFixture = 100,
    kCircleFixture = 101,
    kEdgesFixture = 102,
    kTileMap = 103,
};

// The running values a body component starts from: the owner's offset, else the transform's.
struct BodyPlacement {
    // The position starts as the owner's offset and the rotation as 0; a transform component
    // overwrites both. The body stays null until a body component creates one.
    wxPoint position;
    float rotation = 0;
    b2Body* body = nullptr;
};

constexpr int32_t kReadNotify = TQuelvarineObject::kNotifyIfDifferent;

// Anything but a number gives 0; fractions and values beyond 32 bits are left to the clamping
// conversion.
int32_t WholeNumber(const rapidjson::Value& value) {
    return value.IsNumber() ? ClampToInt32(value.GetDouble()) : 0;
}

// One entry of the owner's list with its parsed settings. The settings name other objects by their
// index in the links, and the readers below give 0, false or an empty reference for a missing
// member. They look members up without checking the document, so Parse must have succeeded first.
struct Component {
    TQelObjRef object;
    std::vector<TQelObjRef> links;
    rapidjson::Document json;

    // The link at the index member, empty when missing or out of range.
    TQelObjRef Link(const char* key) const {
        const auto found = json.FindMember(key);
        if (found == json.MemberEnd() || !found->value.IsNumber()) return TQelObjRef();
        const double index = found->value.GetDouble();
        // Compared as doubles, before the cast, since converting a negative or too large double to
        // size_t is undefined. With two links, 1 gives the second and 2 gives an empty reference.
        if (index < 0 || index >= double(links.size())) return TQelObjRef();
        return links[size_t(index)];
    }
    bool Has(const char* key) const { return json.HasMember(key) && json[key].IsNumber(); }
    double Number(const char* key) const { return Has(key) ? json[key].GetDouble() : 0.0; }
    // Only a JSON true counts; the number 1 or the string "true" reads as false.
    bool Flag(const char* key) const { return json.HasMember(key) && json[key].IsTrue(); }
    wxPoint Point(const char* key) const {
        const auto found = json.FindMember(key);
        if (found == json.MemberEnd() || !found->value.IsObject()) return wxPoint(0, 0);
        const auto coordinate = [&](const char* name) {
            const auto member = found->value.FindMember(name);
            return member != found->value.MemberEnd() ? WholeNumber(member->value) : 0;
        };
        return wxPoint(coordinate("x"), coordinate("y"));
    }
};

// The editor writes single quotes for the JSON string delimiters.
bool Parse(Component& component) {
    // The stored text {'rot':90} becomes {"rot":90} before it is parsed.
    wxString text = component.object.GetString(XmlId::ComponentData);
    text.Replace(u"'", u"\"", true);
    const std::string utf8 = text.ToUtf8();
    // Valid JSON that is not an object is refused too, because the member lookups of Component
    // work on objects only.
    return ReadJson(component.json, utf8, u"component's settings") && component.json.IsObject();
}

void ReadTransform(TComponentOwner& owner, const Component& c) {
    const TQelObjRef& o = owner.object;
    const TTransformFields& f = *owner.transform;
    o.SetPoint(f.offset, c.Point("pos"), kReadNotify);
    // The rotation centre has no setting of its own: reading a transform puts it back to the
    // origin.
    o.SetPoint(f.rotationCenter, wxPoint(0, 0), kReadNotify);
    o.SetFloat(f.rotation, float(c.Number("rot")), kReadNotify);
    // A missing position or rotation is written as 0, but a missing scale leaves the owner's value
    // alone; writing its 0 would shrink the owner to nothing.
    if (c.Has("sc")) o.SetFloat(f.scale, float(c.Number("sc")), kReadNotify);
    if (c.Has("scx")) o.SetFloat(f.scaleX, float(c.Number("scx")), kReadNotify);
    if (c.Has("scy")) o.SetFloat(f.scaleY, float(c.Number("scy")), kReadNotify);
}

void ReadText(TComponentOwner& owner, const Component& c) {
    TTextSettings settings{c.Link("tx"), c.Link("ft"), ClampToInt32(c.Number("a")), c.Point("off"),
                           c.Flag("r")};
    TComponentScripts* scripts = TComponentScripts::Get();
    if (settings.text.IsEmpty() || settings.font.IsEmpty()) return;
    // Kept before the check for script services, so an owner that shows its text later has the
    // settings even when nothing can be shown now.
    if (owner.text) *owner.text = settings;
    if (!scripts) return;
    scripts->ShowObjectText(settings.text, owner.object, settings.alignment, settings.font, settings.offset,
                            settings.followsOwner);
}

void ReadParticles(TComponentOwner& owner, const Component& c) {
    const TQelObjRef container = c.Link("pt");
    TComponentScripts* scripts = TComponentScripts::Get();
    if (container.IsEmpty() || !scripts) return;
    const std::string settings = container.GetString(XmlId::ParticleContainerSettings).ToUtf8();
    if (settings.empty()) return;
    TEntityRegistry& registry = GetEntityRegistry();
    // A later particle component replaces an earlier one.
    registry.Remove<RParticles>(owner.entity);
    std::unique_ptr<TParticles> main = scripts->CreateParticleSystem(settings);
    if (!main) return;
    RParticles particles;
    // The component stores plain pointers, so each system is released from its unique_ptr as it is
    // handed over.
    particles.system = main.release();
    std::vector<TQelObjRef> subs;
    if (owner.subParticles) container.GetLinks(XmlId::ParticleContainerSubParticles, 0, subs);
    // A sub-system that cannot be created is left out; the main one and the others are still
    // shown.
    for (const TQelObjRef& sub : subs)
        if (std::unique_ptr<TParticles> system =
                scripts->CreateParticleSystem(sub.GetString(XmlId::ParticleContainerSettings).ToUtf8()))
            particles.subSystems.push_back(system.release());
    InstallRenderComponentHooks();
    registry.Emplace<RParticles>(owner.entity, std::move(particles));
    registry.EmplaceOrReplace<ERenderable>(owner.entity);
}

void ReadShader(TComponentOwner& owner, Component& c) {
    const TQelObjRef source = c.Link("sh");
    // The first shader that has a source object wins. Once owner.shader is set, later shader
    // components are ignored, even if that program turned out not to be usable.
    if (source.IsEmpty() || owner.shader) return;
    bool usable = false;
    owner.shader = CreateComponentShader(source, c.json, usable);
    // The entity gets a borrowed pointer while the owner keeps the program, so owner.shader must
    // not be reset while the entity still refers to it.
    if (usable) GetEntityRegistry().EmplaceOrReplace<TShader*>(owner.entity, owner.shader.get());
}

// Follows the same steps as AttachBehaviour, waking before appending, but also marks the entity as
// renderable when the behaviour overrides Render.
void ReadBehaviour(TComponentOwner& owner, const Component& c) {
    void* behaviour = CreateBehaviourFromComponent(owner.object, c.object, owner.entity);
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!behaviour || !scripts) return;
    scripts->AwakeBehaviour(behaviour, owner.object);
    owner.behaviours.push_back(behaviour);
    TEntityRegistry& registry = GetEntityRegistry();
    if (scripts->OverridesRender(behaviour)) {
        registry.EmplaceOrReplace<RObjBehRender>(owner.entity);
        registry.EmplaceOrReplace<ERenderable>(owner.entity);
    }
}

// False when the file is empty: the components sorted after it are not built.
bool ReadMovie(TComponentOwner& owner, const Component& c) {
    const auto file = c.json.FindMember("m");
    // Cleared first, so a missing or non-text "m" counts as an empty file and no earlier path
    // survives.
    owner.movie->file = wxString();
    if (file != c.json.MemberEnd() && file->value.IsString())
        owner.movie->file.AssignUtf8(file->value.GetString(), int(file->value.GetStringLength()));
    if (owner.movie->file.empty()) return false;
    owner.movie->offset = c.Point("o");
    // A movie loops unless told otherwise: without "l" the loop is on, and only a present "l" that
    // is not true turns it off.
    owner.movie->loop = !c.json.HasMember("l") || c.Flag("l");
    owner.movie->additive = c.Flag("a");
    owner.movie->scale = float(c.Number("s"));
    owner.movie->audioBus = c.Link("b");
    return true;
}

void ReadBody(TComponentOwner& owner, const Component& c, BodyPlacement& placement) {
    TBodySettings settings;
    settings.isStatic = c.Flag("st");
    settings.fixedRotation = c.Flag("fr");
    settings.linearDamping = float(c.Number("ld"));
    settings.angularDamping = float(c.Number("ad"));
    settings.gravityScale = float(c.Number("gs"));
    // Later fixtures go to the body created last; when creation fails, the placement keeps the
    // body it had.
    if (b2Body* body = CreateObjectBody(owner.entity, placement.position, placement.rotation, settings))
        placement.body = body;
}

// The surface values shared by all fixture kinds and by tile maps; the caller adds kind and
// geometry.
TObjectFixtureRecord Material(const Component& c) {
    TObjectFixtureRecord record;
    record.sensor = c.Flag("s");
    record.friction = float(c.Number("fr"));
    record.restitution = float(c.Number("r"));
    record.density = float(c.Number("d"));
    return record;
}

void AddFixture(TComponentOwner& owner, const TObjectFixtureRecord& record, const BodyPlacement& placement) {
    // The record keeps the unscaled geometry for the owner, while the shape itself is made at
    // scale 1 in both directions.
    owner.fixtures->push_back(record);
    CreateObjectFixture(placement.body, record, 1.0f, 1.0f, owner.object);
}

void ReadBoxFixture(TComponentOwner& owner, const Component& c, const BodyPlacement& placement) {
    TObjectFixtureRecord record = Material(c);
    record.kind = kFixtureBox;
    const auto box = c.json.FindMember("b");
    if (box != c.json.MemberEnd() && box->value.IsObject()) {
        const char* const keys[4] = {"x", "y", "w", "h"};
        // Members absent from "b" leave their slot of the record as it was initialised.
        for (int i = 0; i < 4; ++i) {
            const auto member = box->value.FindMember(keys[i]);
            if (member != box->value.MemberEnd()) record.geometry[i] = WholeNumber(member->value);
        }
    }
    // Non-negative as the shape has it; a rescale starts from this.
    if (record.geometry[2] < 0)
        record.geometry[0] += record.geometry[2], record.geometry[2] = -record.geometry[2];
    // A negative size moves the corner and flips the sign, so the box covers the same area: y 10
    // with height -4 becomes y 6 with height 4.
    if (record.geometry[3] < 0)
        record.geometry[1] += record.geometry[3], record.geometry[3] = -record.geometry[3];
    AddFixture(owner, record, placement);
}

void ReadCircleFixture(TComponentOwner& owner, const Component& c, const BodyPlacement& placement) {
    TObjectFixtureRecord record = Material(c);
    record.kind = kFixtureCircle;
    record.radius = float(c.Number("rd"));
    const wxPoint centre = c.Point("p");
    record.geometry[0] = centre.x;
    record.geometry[1] = centre.y;
    AddFixture(owner, record, placement);
}

void ReadEdgesFixture(TComponentOwner& owner, const Component& c, const BodyPlacement& placement) {
    const auto points = c.json.FindMember("p");
    if (points == c.json.MemberEnd() || !points->value.IsArray()) return;
    const auto& list = points->value;
    // The list is flat, x then y, and each step of two numbers reuses the previous end point. Six
    // numbers give two edges, from 0-3 and 2-5; fewer than four give none. The outline closes only
    // if the last point repeats the first.
    for (rapidjson::SizeType i = 0; i + 3 < list.Size(); i += 2) {
        TObjectFixtureRecord record = Material(c);
        record.kind = kFixtureEdge;
        for (rapidjson::SizeType k = 0; k < 4; ++k)
            record.geometry[k] = WholeNumber(list[i + k]);
        AddFixture(owner, record, placement);
    }
}

void ReadTileMap(TComponentOwner& owner, const Component& c, const BodyPlacement& placement) {
    const auto file = c.json.FindMember("f");
    wxString path;
    if (file != c.json.MemberEnd() && file->value.IsString())
        path.AssignUtf8(file->value.GetString(), int(file->value.GetStringLength()));
    if (path.StartsWith(u"qelpath:")) path = path.Substring(8, -1);
    std::unique_ptr<TMXRenderer> map = LoadTmxMapFile(path);
    if (!map) return;
    // Kept because release() empties the unique_ptr, while the collision boxes below still need
    // the map.
    TMXRenderer* shown = map.get();
    TEntityRegistry& registry = GetEntityRegistry();
    InstallRenderComponentHooks();
    registry.Remove<TMXRenderer*>(owner.entity);
    registry.Emplace<TMXRenderer*>(owner.entity, map.release());
    registry.EmplaceOrReplace<ERenderable>(owner.entity);
    // The map's boxes share this component's one material and are given the owner's fixture list
    // along with the current body.
    AddTileCollisionBoxes(*shown, Material(c), placement.body, *owner.fixtures, owner.object);
}

} // namespace

const TTransformFields kObjectTransformFields{XmlId::ObjectOffset, XmlId::ObjectRotationCenter, XmlId::ObjectRotation,
                                              XmlId::ObjectScale,  XmlId::ObjectScaleX,         XmlId::ObjectScaleY};

// Builds the components in order of kind, carrying the placement from transform to body to
// fixtures. Entries whose settings cannot be parsed are skipped without stopping the rest.
bool ReadComponents(TComponentOwner& owner, int32_t listField) {
    std::vector<TQelObjRef> list;
    owner.object.GetLinks(listField, 0, list);
    // Stable, so several components of one kind keep their listed order; among transforms the last
    // one therefore decides the values.
    std::stable_sort(list.begin(), list.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
        return a.GetInt(XmlId::ComponentType) < b.GetInt(XmlId::ComponentType);
    });
    bool movie = false;
    BodyPlacement placement{owner.object.GetPoint(owner.transform->offset)};
    for (const TQelObjRef& entry : list) {
        Component component{entry, {}, {}};
        entry.GetLinks(XmlId::ComponentLinks, 0, component.links);
        if (!Parse(component)) continue;
        const int32_t kind = entry.GetInt(XmlId::ComponentType);
        if (kind == kMovie && owner.movie) {
            // Ends the whole reading, not just this entry. Kinds 0 to 8 are already built by now,
            // but later movies and the fixtures and maps from 100 up are not. The result is still
            // true if an earlier movie was read.
            if (!ReadMovie(owner, component)) return movie;
            movie = true;
        }
        // Owners without a fixture list pass over these kinds entirely, so no body is created for
        // them either.
        if (owner.fixtures) {
            switch (kind) {
            case kBody:
                ReadBody(owner, component, placement);
                break;
            case kBoxFixture:
                ReadBoxFixture(owner, component, placement);
                break;
            case kCircleFixture:
                ReadCircleFixture(owner, component, placement);
                break;
            case kEdgesFixture:
                ReadEdgesFixture(owner, component, placement);
                break;
            case kTileMap:
                ReadTileMap(owner, component, placement);
                break;
            default:
                break;
            }
        }
        switch (kind) {
        case kTransform:
            ReadTransform(owner, component);
            // Taken from the settings rather than read back from the owner, so a missing "pos" or
            // "rot" places the body at 0.
            placement.position = component.Point("pos");
            placement.rotation = float(component.Number("rot"));
            break;
        case kText: ReadText(owner, component); break;
        case kParticles: ReadParticles(owner, component); break;
        case kShader: ReadShader(owner, component); break;
        case kBehaviour: ReadBehaviour(owner, component); break;
        default: break;
        }
    }
    return movie;
}
