#include "editor/components/ComponentData.h"

#include <cmath>

#include <rapidjson/document.h>

#include "data/game/GameXmlIds.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/components/ComponentSettings.h"
#include "graphics/Matrix3.h"
#include "platform/NumberConversion.h"

namespace {

constexpr uint32_t kPreviewColor = 0x0000FF;

wxPoint Transformed(const Matrix3& transform, float x, float y) {
    const Vector3 v = transform.TransformVector(Vector3(x, y, 1));
    return wxPoint(int32_t(v.x), int32_t(v.y));
}

int32_t IntOf(const rapidjson::Value& value) {
    return value.IsNumber() ? ClampToInt32(value.GetDouble()) : 0;
}

float FloatOf(const rapidjson::Value& value) {
    return value.IsNumber() ? float(value.GetDouble()) : 0.0f;
}

int32_t MemberInt(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() ? IntOf(found->value) : 0;
}

std::unique_ptr<ComponentData> MakeRecord(int32_t kind) {
    switch (kind) {
    case kKindTransform: return std::make_unique<TransformComponent>();
    case kKindText: return std::make_unique<TextComponent>();
    case kKindParticles: return std::make_unique<ParticleComponent>();
    case kKindBody: return std::make_unique<Box2DBodyComponent>();
    case kKindShader: return std::make_unique<ShaderComponent>();
    case kKindBehaviour: return std::make_unique<BehaviourComponent>();
    case kKindMovie: return std::make_unique<MovieComponent>();
    case kKindBoxFixture: return std::make_unique<Box2DFixtureBoxComponent>();
    case kKindCircleFixture: return std::make_unique<Box2DFixtureCircleComponent>();
    case kKindEdgesFixture: return std::make_unique<Box2DFixtureEdgesComponent>();
    case kKindTileMap: return std::make_unique<TMXComponent>();
    default: return nullptr;
    }
}

// The record's member that a setting feeds; null when this record has none of that name.
struct Target {
    PreviewPoint* point = nullptr;
    float* number = nullptr;
    bool* flag = nullptr;
    TQelObjRef* link = nullptr;
    wxString* file = nullptr;
    int32_t* integer = nullptr;
};

Target TargetOf(ComponentData& record, PreviewMember member) {
    using M = PreviewMember;
    Target t;
    if (auto* r = dynamic_cast<TransformComponent*>(&record)) {
        if (member == M::kPosition) t.point = &r->position;
        if (member == M::kScaleX) t.number = &r->scaleX;
        if (member == M::kScaleY) t.number = &r->scaleY;
        if (member == M::kRotation) t.number = &r->rotation;
    } else if (auto* r = dynamic_cast<TextComponent*>(&record)) {
        if (member == M::kOffset) t.point = &r->offset;
        if (member == M::kText) t.link = &r->text;
        if (member == M::kFont) t.link = &r->font;
        if (member == M::kAlignment) t.integer = &r->alignment;
        if (member == M::kApplyRotateScale) t.flag = &r->applyRotateScale;
    } else if (auto* r = dynamic_cast<ParticleComponent*>(&record)) {
        if (member == M::kParticles) t.link = &r->container;
    } else if (auto* r = dynamic_cast<ShaderComponent*>(&record)) {
        if (member == M::kShader) t.link = &r->shader;
    } else if (auto* r = dynamic_cast<MovieComponent*>(&record)) {
        if (member == M::kFile) t.file = &r->file;
        if (member == M::kAdditive) t.flag = &r->additive;
        if (member == M::kScale) t.number = &r->scale;
        if (member == M::kOffset) t.point = &r->offset;
        if (member == M::kLoop) t.flag = &r->loop;
        if (member == M::kAudioBus) t.link = &r->audioBus;
    } else if (auto* r = dynamic_cast<Box2DFixtureCircleComponent*>(&record)) {
        if (member == M::kCentre) t.point = &r->centre;
        if (member == M::kRadius) t.number = &r->radius;
    } else if (auto* r = dynamic_cast<TMXComponent*>(&record)) {
        if (member == M::kFile) t.file = &r->file;
    }
    return t;
}

void Copy(ComponentData& record, const ComponentSetting& setting, rapidjson::Value& value,
          const std::vector<TQelObjRef>& links) {
    const Target t = TargetOf(record, setting.member);
    switch (setting.type) {
    case kSettingFloat:
        // A missing number keeps the starting value, as the player does: no scale is scale 1.
        if (t.number && value.IsNumber()) *t.number = FloatOf(value);
        break;
    case kSettingBox:
        if (auto* box = dynamic_cast<Box2DFixtureBoxComponent*>(&record); box && value.IsObject()) {
            box->x = MemberInt(value, "x");
            box->y = MemberInt(value, "y");
            box->w = MemberInt(value, "w");
            box->h = MemberInt(value, "h");
        }
        break;
    case kSettingPath:
        if (t.file) {
            *t.file = value.IsString() ? Utf8ToWxString(std::string(value.GetString(), value.GetStringLength()))
                                       : wxString();
            if (t.file->StartsWith(u"qelpath:")) *t.file = t.file->Substring(8, -1);
        }
        break;
    case kSettingPoint:
        if (!value.IsObject()) value.SetObject();
        if (t.point) {
            const auto x = value.FindMember("x"), y = value.FindMember("y");
            t.point->x = x != value.MemberEnd() ? FloatOf(x->value) : 0.0f;
            t.point->y = y != value.MemberEnd() ? FloatOf(y->value) : 0.0f;
        }
        break;
    case kSettingBool:
        if (t.flag) *t.flag = value.IsTrue();
        break;
    case kSettingText:
    case kSettingFont:
    case kSettingParticles:
    case kSettingShader:
    case kSettingAudioBus:
        // An index past the links leaves the member as it started.
        if (t.link && value.IsNumber()) {
            const double index = value.GetDouble();
            if (index >= 0 && index < double(links.size())) *t.link = links[size_t(index)];
        }
        break;
    case kSettingPointList:
        if (auto* edges = dynamic_cast<Box2DFixtureEdgesComponent*>(&record); edges && value.IsArray())
            for (rapidjson::SizeType i = 0; i + 1 < value.Size(); i += 2)
                edges->points.emplace_back(IntOf(value[i]), IntOf(value[i + 1]));
        break;
    case kSettingAlignment:
        if (t.integer) *t.integer = IntOf(value);
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<ComponentData> CreateComponentData(const TQelObjRef& component, IPaintBox* canvas) {
    RegisterComponentKinds();
    const int32_t number = component.GetInt(XmlId::ComponentType);
    const ComponentKind* kind = FindComponentKind(number);
    const std::vector<TQelObjRef> links = ReadComponentLinks(component);
    std::unique_ptr<ComponentData> record = MakeRecord(number);
    if (!record) return nullptr;
    record->canvas = canvas;
    record->kind = number;
    record->component = component;
    rapidjson::Document document;
    if (!ParseComponentSettings(component.GetString(XmlId::ComponentData), document) || !kind) return record;
    auto& allocator = document.GetAllocator();
    for (const ComponentSetting& setting : kind->settings) {
        auto member = document.FindMember(setting.key.c_str());
        if (member == document.MemberEnd()) {
            document.AddMember(rapidjson::Value(setting.key.c_str(), allocator), rapidjson::Value(), allocator);
            member = document.FindMember(setting.key.c_str());
        }
        if (setting.member != PreviewMember::kNone) Copy(*record, setting, member->value, links);
    }
    return record;
}

void TransformComponent::Draw(const Matrix3& transform, PreviewPainter& painter) {
    const wxPoint q = Transformed(transform, position.x, position.y);
    painter.DrawLine(wxPoint(q.x - 3, q.y), wxPoint(q.x + 2, q.y), kPreviewColor);
    painter.DrawLine(wxPoint(q.x, q.y - 3), wxPoint(q.x, q.y + 2), kPreviewColor);
}

void Box2DFixtureBoxComponent::Draw(const Matrix3& transform, PreviewPainter& painter) {
    const wxPoint a = Transformed(transform, float(x), float(y));
    const wxPoint b = Transformed(transform, float(x + w), float(y + h));
    painter.DrawRect(TRect(a.x, a.y, b.x - a.x, b.y - a.y), kPreviewColor);
}

void Box2DFixtureCircleComponent::Draw(const Matrix3& transform, PreviewPainter& painter) {
    const Vector3 c = transform.TransformVector(Vector3(centre.x, centre.y, 1));
    const float r = radius * transform.m[0];
    const auto at = [&](int32_t i) {
        const double t = double(i) * M_PI / 12.0;
        return wxPoint(int32_t(c.x + std::sin(t) * r), int32_t(c.y + std::cos(t) * r));
    };
    for (int32_t i = 0; i < 24; ++i)
        painter.DrawLine(at(i), at(i + 1), kPreviewColor);
}

void Box2DFixtureEdgesComponent::Draw(const Matrix3& transform, PreviewPainter& painter) {
    for (size_t i = 1; i < points.size(); ++i)
        painter.DrawLine(Transformed(transform, float(points[i - 1].first), float(points[i - 1].second)),
                         Transformed(transform, float(points[i].first), float(points[i].second)), kPreviewColor);
}

TRect MovieComponent::Area(const Matrix3& transform, int32_t width, int32_t height) const {
    const wxPoint at = Transformed(transform, offset.x, offset.y);
    return TRect(at.x, at.y, int32_t(float(width) * transform.m[0] * scale),
                 int32_t(float(height) * transform.m[4] * scale));
}
