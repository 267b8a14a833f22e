/*
 * Builds the one table of component kinds and answers lookups in it. Small helpers assemble each
 * setting and kind, and RegisterComponentKinds adds them in a fixed order to a vector that lives
 * as long as the program. Both ComponentKindTable and FindComponentKind go through that
 * registration first, so callers need no set-up call of their own.
 */
#include "editor/components/ComponentKindTable.h"

#include "editor/objects/LanguageTexts.h"

namespace {

std::vector<ComponentKind>& Table() {
    static std::vector<ComponentKind> table;
    return table;
}

// The label is looked up in the language texts here, once, while the key is stored as given.
ComponentSetting Setting(int32_t type, const char* label, const char* key, PreviewMember member = PreviewMember::kNone,
                         int32_t intDefault = 0) {
    ComponentSetting setting;
    setting.type = type;
    setting.label = GetLanguageText(label);
    setting.key = key;
    setting.intDefault = intDefault;
    setting.member = member;
    return setting;
}

// The two defaults share a union, so the float is written last, over the int default of 0 that
// Setting stored.
ComponentSetting FloatSetting(const char* label, const char* key, float floatDefault,
                              PreviewMember member = PreviewMember::kNone) {
    ComponentSetting setting = Setting(kSettingFloat, label, key, member);
    setting.floatDefault = floatDefault;
    return setting;
}

ComponentKind Kind(int32_t number, const char* label, bool single, std::vector<ComponentSetting> settings) {
    return ComponentKind{number, GetLanguageText(label), single, std::move(settings), {}};
}

// What every fixture kind starts with.
std::vector<ComponentSetting> Material(std::vector<ComponentSetting> shape) {
    // These four feed no preview member. The shape's own settings follow them, so a box fixture
    // ends up with five, its Box at index 4.
    std::vector<ComponentSetting> settings{Setting(kSettingBool, "Sensor", "s"), FloatSetting("Friction", "fr", 0),
                                           FloatSetting("Restitution", "r", 0), FloatSetting("Density", "d", 1)};
    settings.insert(settings.end(), shape.begin(), shape.end());
    return settings;
}

} // namespace

void RegisterComponentKinds() {
    std::vector<ComponentKind>& table = Table();
    // A second run would append every kind again. ComponentKindTable calls this each time and
    // relies on the early return.
    if (!table.empty()) return;
    using M = PreviewMember;
    table.push_back(Kind(kKindTransform, "Transform", true,
                         {Setting(kSettingPoint, "Position", "pos", M::kPosition), FloatSetting("Scale", "scx", 1, M::kScaleX),
                          FloatSetting("ScaleX", "scx", 1, M::kScaleX), FloatSetting("ScaleY", "scy", 1, M::kScaleY),
                          FloatSetting("Rotation", "rot", 0, M::kRotation)}));
    table.push_back(Kind(kKindText, "Text", true,
                         {Setting(kSettingPoint, "Offset", "off", M::kOffset), Setting(kSettingText, "Text", "tx", M::kText),
                          Setting(kSettingFont, "Font", "ft", M::kFont),
                          Setting(kSettingAlignment, "Alignment", "a", M::kAlignment),
                          Setting(kSettingBool, "ApplyRotateScale", "r", M::kApplyRotateScale)}));
    table.push_back(Kind(kKindParticles, "Particle System", true, {Setting(kSettingParticles, "Particles", "pt", M::kParticles)}));
    // A key has its meaning only within its kind: "fr" is Fixed Rotation here but Friction in the
    // fixtures.
    table.push_back(Kind(kKindBody, "Box2D Body", true,
                         {Setting(kSettingBool, "Static", "st"), Setting(kSettingBool, "Fixed Rotation", "fr"),
                          FloatSetting("Linear Damping", "ld", 0), FloatSetting("Angular Damping", "ad", 0),
                          FloatSetting("Gravity Scale", "gs", 1)}));
    table.push_back(Kind(kKindEdgesFixture, "Box2D Edges Fixture", false,
                         Material({Setting(kSettingPointList, "Points", "p", M::kPoints)})));
    table.push_back(Kind(kKindCircleFixture, "Box2D Circle Fixture", false,
                         Material({Setting(kSettingPoint, "Position", "p", M::kCentre), FloatSetting("Radius", "rd", 20, M::kRadius)})));
    table.push_back(Kind(kKindBoxFixture, "Box2D Box Fixture", false, Material({Setting(kSettingBox, "Box", "b", M::kBox)})));
    table.push_back(Kind(kKindTileMap, "TMX", false, {Setting(kSettingPath, "File", "f", M::kFile)}));
    table.push_back(Kind(kKindMovie, "Movie", true,
                         {Setting(kSettingPath, "Movie", "m", M::kFile), Setting(kSettingBool, "Additive", "a", M::kAdditive),
                          FloatSetting("Scale", "s", 1, M::kScale), Setting(kSettingPoint, "Offset", "o", M::kOffset),
                          Setting(kSettingBool, "Loop", "l", M::kLoop), Setting(kSettingAudioBus, "AudioBus", "b", M::kAudioBus)}));
    table.push_back(Kind(kKindShader, "Shader", true, {Setting(kSettingShader, "Link", "sh", M::kShader)}));
    table.push_back(Kind(kKindBehaviour, "Behaviour", false, {Setting(kSettingClass, "Link", "sh")}));
}

const std::vector<ComponentKind>& ComponentKindTable() {
    RegisterComponentKinds();
    return Table();
}

// The loop runs to the end instead of stopping at the first match, so a later entry wins. The
// pointer leads into the table itself and stays valid, since a filled table doesn't grow.
const ComponentKind* FindComponentKind(int32_t number) {
    const ComponentKind* found = nullptr;
    for (const ComponentKind& kind : ComponentKindTable())
        if (kind.number == number) found = &kind;
    return found;
}

// True for 20, 22, 24 to 26 and 30 to 73. A class setting, 23, is left out although its neighbours
// count: 24 passes, 23 doesn't.
bool IsLinkSetting(int32_t type) {
    return type == kSettingText || type == kSettingFont || (type >= kSettingParticles && type <= kSettingAudioBus) ||
           (type >= kSettingTableLinkFirst && type <= kSettingTableLinkLast);
}
