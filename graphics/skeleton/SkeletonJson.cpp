// Skeleton JSON reading for both file versions. Every name, index and count in the file is
// checked against what it refers to before it is used, and the data is only handed out once
// the whole file has been read.
#include "graphics/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "graphics/skeleton/AttachmentLoader.h"
#include "graphics/skeleton/Timelines.h"
#include "platform/JsonReading.h"

namespace spine {

namespace {

using rapidjson::Value;

// Turns skeleton JSON into a SkeletonData, or into an error text and a null result.
// readSkeletonData parses the text and hands the document to a Reader, which goes through the
// sections in a fixed order, because later ones refer by name to earlier ones. Small typed getters
// check the values and report trouble through fail, which throws ReadError. readSkeletonData
// catches it, so a half-built skeleton is dropped together with the Reader. The file's version
// decides which mix names, curve forms and rotation rules apply.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the read from any depth by throwing, so the readers need no error returns and the code
// after a check can rely on what was checked.
[[noreturn]] void fail(const std::string& jsonText) {
    throw ReadError("skeleton: " + jsonText);
}

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

// Values that keys and linked meshes may expand to beyond the size of the text itself.
constexpr size_t expansionBudget = size_t(32) << 20;

// Null means that the key is absent; a key holding JSON null still yields a value. RapidJSON's
// FindMember requires an object, so callers check IsObject first.
const Value* member(const Value& map, const char* key) {
    const auto found = map.FindMember(key);
    return found == map.MemberEnd() ? nullptr : &found->value;
}

// The limit of 3.0e38 lies just under the largest float, about 3.4e38, so the narrowing cast
// cannot overflow. A value of 1e39 is a valid double but is refused here.
float toFloat(const Value& value, const std::string& what) {
    if (!value.IsNumber()) fail(what + " is not a number");
    const double jsonNumber = value.GetDouble();
    if (!std::isfinite(jsonNumber) || std::abs(jsonNumber) > 3.0e38) fail(what + " is out of range");
    return float(jsonNumber);
}

// An absent key gives the default, but a present one must hold a number: null is refused here,
// unlike in jsonText.
float jsonNumber(const Value& map, const char* key, float otherwise, const std::string& where) {
    const Value* value = member(map, key);
    return value ? toFloat(*value, quoted(key) + " of " + where) : otherwise;
}

// IsInt holds for numbers written without fraction or exponent that fit 32 bits, so both 2.0 and
// 3000000000 are refused instead of being rounded or cut.
int integer(const Value& map, const char* key, int otherwise, const std::string& where) {
    const Value* value = member(map, key);
    if (!value) return otherwise;
    if (!value->IsInt()) fail(quoted(key) + " of " + where + " is not an integer");
    return value->GetInt();
}

bool boolean(const Value& map, const char* key, bool otherwise, const std::string& where) {
    const Value* value = member(map, key);
    if (!value) return otherwise;
    if (!value->IsBool()) fail(quoted(key) + " of " + where + " is not true or false");
    return value->GetBool();
}

// JSON null counts as absent here and gives the default. The length is passed on, so a text with
// an embedded zero character is kept whole.
std::string jsonText(const Value& map, const char* key, const std::string& otherwise,
                     const std::string& where) {
    const Value* value = member(map, key);
    if (!value || value->IsNull()) return otherwise;
    if (!value->IsString()) fail(quoted(key) + " of " + where + " is not a text");
    return std::string(value->GetString(), value->GetStringLength());
}

// Absent gives null, and the caller decides whether that is an error. A present value of another
// kind, JSON null included, ends the read.
const Value* arrayOf(const Value& map, const char* key, const std::string& where) {
    const Value* value = member(map, key);
    if (value && !value->IsArray()) fail(quoted(key) + " of " + where + " is not an array");
    return value;
}

// Follows the same rule as arrayOf: null for an absent key, a failure for a value of the wrong
// kind.
const Value* objectOf(const Value& map, const char* key, const std::string& where) {
    const Value* value = member(map, key);
    if (value && !value->IsObject()) fail(quoted(key) + " of " + where + " is not an object");
    return value;
}

// Makes sure that the getters may look up members in the entry. The index must be below the
// array's size.
const Value& objectAt(const Value& array, rapidjson::SizeType i, const std::string& where) {
    if (!array[i].IsObject()) fail("an entry of " + where + " is not an object");
    return array[i];
}

// A name has no default, because other parts of the file refer to the element by it. An empty text
// is accepted.
std::string nameOf(const Value& map, const std::string& what) {
    const Value* value = member(map, "name");
    if (!value || !value->IsString()) fail(what + " without a name");
    return std::string(value->GetString(), value->GetStringLength());
}

// "RRGGBB" or "RRGGBBAA" into the given channels.
void readColor(const Value& map, const char* key, bool withAlpha, float* out, const std::string& where) {
    const Value* value = member(map, key);
    if (!value) return;
    // The length must match exactly: six digits where alpha is expected would leave the fourth
    // channel of out unwritten, and eight without alpha would write past a three-channel array.
    const size_t digits = withAlpha ? 8 : 6;
    if (!value->IsString() || value->GetStringLength() != digits)
        fail(quoted(key) + " of " + where + " is not a colour of " + std::to_string(digits) +
             " hexadecimal digits");
    const char* s = value->GetString();
    for (size_t channel = 0; channel < digits / 2; ++channel) {
        // Two digits make one byte, and 255 maps to 1: "80" gives 8 * 16 + 0 = 128, which is
        // stored as about 0.502. Upper and lower case digits are both accepted.
        int byte = 0;
        for (size_t i = 0; i < 2; ++i) {
            const char c = s[channel * 2 + i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) fail(quoted(key) + " of " + where + " is not a hexadecimal colour");
            byte = byte * 16 + digit;
        }
        out[channel] = float(byte) / 255;
    }
}

// Starts from the colour that is already there, so an absent key leaves the caller's default in
// place.
void readColor(const Value& map, const char* key, Color& color, const std::string& where) {
    float channels[4] = {color.r, color.g, color.b, color.a};
    readColor(map, key, true, channels, where);
    color = {channels[0], channels[1], channels[2], channels[3]};
}

// One of the names of a table, or a refusal naming the kind of value and the element.
template <class E, size_t N>
E choose(const std::string& value, const std::pair<const char*, E> (&table)[N], const char* kind,
         const std::string& where) {
    // An unknown name is refused instead of falling back to a default. fail does not return, so
    // the function needs no value after the loop.
    for (const auto& entry : table)
        if (value == entry.first) return entry.second;
    fail("unknown " + std::string(kind) + " " + quoted(value) + " for " + where);
}

// The first of several equal names wins. While a list is still being filled, the search sees just
// the entries read so far; readBones relies on this to keep parents before their children.
template <class T> T* findNamedJson(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    for (const auto& item : items)
        if (item->name == name) return item.get();
    return nullptr;
}

// Guards the cast to VertexAttachment in readDeforms. A further attachment type with vertices has
// to be added here before its deform keys can be read.
bool isVertexAttachment(const Attachment* attachment) {
    const AttachmentType type = attachment->getType();
    return type == AttachmentType::Mesh || type == AttachmentType::BoundingBox ||
           type == AttachmentType::Path || type == AttachmentType::Clipping;
}

// Holds the state of a single read: the growing skeleton, the linked meshes that still wait for
// their parents, and the amount of expanded data. read moves the skeleton out at the end, so one
// Reader serves one read.
class Reader {
public:
    Reader(AttachmentLoader& loader, float scale)
        : loader_(loader), scale_(scale), data_(std::make_unique<SkeletonData>()) {}

    std::unique_ptr<SkeletonData> read(const Value& root) {
        if (!root.IsObject()) fail("the root is not an object");
        if (const Value* info = objectOf(root, "skeleton", "the file")) readInfo(*info);
        // Set before the other sections are read, because mixes, curves and rotation keys branch
        // on it. A version text that begins with "3." selects the older form; one that begins
        // otherwise, or no version at all, selects the newer.
        v38_ = data_->version.rfind("3.", 0) == 0;
        // Slots name bones, constraints name bones and slots, and skins name all three. A linked
        // mesh may name a skin that comes later in the file, so linking waits until the last skin
        // is read. Animations come at the end, since their deform keys need the final vertices of
        // linked meshes and their event keys need the events.
        readBones(root);
        readSlots(root);
        readConstraints(root);
        readSkins(root);
        resolveLinkedMeshes();
        readEvents(root);
        if (const Value* animations = objectOf(root, "animations", "the file"))
            for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it)
                readAnimation(std::string(it->name.GetString(), it->name.GetStringLength()), it->value);
        return std::move(data_);
    }

private:
    // A linked mesh that waits for its parent. An empty skin name stands for the default skin, and
    // the parent is looked up in the same slot. The mesh is not owned here; the pointer refers to
    // the object that readAttachment returns to its caller.
    struct LinkedMesh {
        MeshAttachment* mesh;
        std::string skin, parent;
        int slotIndex;
        bool inheritTimelines;
    };

    // Adds to a total for the whole file and is called before the data is copied or allocated
    // where possible. The limit is 32 * 1048576 = 33554432 values: with deform keys of 20000
    // values each and nothing else charged, 1677 keys pass and the next one is refused.
    void spend(size_t values, const std::string& what) {
        expanded_ += values;
        if (expanded_ > expansionBudget) fail("too much data in " + what);
    }

    // The position and size are multiplied by the scale while they are read, so users of the data
    // need not know the scale. Absent fields become 0 or an empty text.
    void readInfo(const Value& info) {
        data_->hash = jsonText(info, "hash", "", "the skeleton");
        data_->version = jsonText(info, "spine", "", "the skeleton");
        data_->x = jsonNumber(info, "x", 0, "the skeleton") * scale_;
        data_->y = jsonNumber(info, "y", 0, "the skeleton") * scale_;
        data_->width = jsonNumber(info, "width", 0, "the skeleton") * scale_;
        data_->height = jsonNumber(info, "height", 0, "the skeleton") * scale_;
    }

    // user says who refers to the bone and goes into the error text. The reference stays valid
    // while more bones are added, because each bone sits in its own unique_ptr and does not move
    // when the vector grows.
    BoneData& boneNamed(const std::string& name, const std::string& user) {
        BoneData* bone = findNamedJson(data_->bones, name);
        if (!bone) fail("bone " + quoted(name) + " not found for " + user);
        return *bone;
    }

    // The result is also the slot's place in data_->slots, since readSlots numbers the slots as it
    // appends them. readPathConstraint uses it as a subscript for that reason.
    int slotIndex(const std::string& name, const std::string& user) {
        SlotData* slot = findNamedJson(data_->slots, name);
        if (!slot) fail("slot " + quoted(name) + " not found for " + user);
        return slot->index;
    }

    void readBones(const Value& root) {
        const Value* bones = arrayOf(root, "bones", "the file");
        if (!bones || bones->Empty()) fail("the file has no bones");
        static const std::pair<const char*, TransformMode> modes[] = {
            {"normal", TransformMode::Normal},
            {"onlyTranslation", TransformMode::OnlyTranslation},
            {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
            {"noScale", TransformMode::NoScale},
            {"noScaleOrReflection", TransformMode::NoScaleOrReflection}};
        for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
            const Value& map = objectAt(*bones, i, "the bones");
            auto bone = std::make_unique<BoneData>();
            bone->index = int(i);
            bone->name = nameOf(map, "a bone");
            const std::string where = "bone " + quoted(bone->name);
            // The bone itself is appended at the end of the loop, so this search covers just the
            // bones before it. A bone that names itself or a later bone as its parent is refused,
            // which rules out cycles and lets Skeleton build and pose the bones in one forward
            // pass.
            if (const std::string parent = jsonText(map, "parent", "", where); !parent.empty())
                bone->parent = findNamedJson(data_->bones, parent);
            // A "parent" key has to lead to a bone even when it holds null or an empty text; a
            // root bone must leave the key out.
            if (member(map, "parent") && !bone->parent)
                fail("parent bone " + quoted(jsonText(map, "parent", "", where)) + " not found for " + where);
            // Together with the check above this makes bone 0 the single root: it has no earlier
            // bone to name, and the bones after it must name one.
            if (!bone->parent && i > 0) fail(where + " has no parent; only the first bone may be the root");
            bone->length = jsonNumber(map, "length", 0, where) * scale_;
            bone->x = jsonNumber(map, "x", 0, where) * scale_;
            bone->y = jsonNumber(map, "y", 0, where) * scale_;
            bone->rotation = jsonNumber(map, "rotation", 0, where);
            bone->scaleX = jsonNumber(map, "scaleX", 1, where);
            bone->scaleY = jsonNumber(map, "scaleY", 1, where);
            bone->shearX = jsonNumber(map, "shearX", 0, where);
            bone->shearY = jsonNumber(map, "shearY", 0, where);
            // "inherit" wins over "transform", and "normal" applies when neither is there. The
            // inner lookup runs in either case, so a "transform" that is not a text is refused
            // even beside a valid "inherit".
            bone->transformMode =
                choose(jsonText(map, "inherit", jsonText(map, "transform", "normal", where), where), modes,
                       "transform mode", where);
            bone->skinRequired = boolean(map, "skin", false, where);
            data_->bones.push_back(std::move(bone));
        }
    }

    void readSlots(const Value& root) {
        const Value* slots = arrayOf(root, "slots", "the file");
        if (!slots) return;
        static const std::pair<const char*, BlendMode> blends[] = {{"normal", BlendMode::Normal},
                                                                   {"additive", BlendMode::Additive},
                                                                   {"multiply", BlendMode::Multiply},
                                                                   {"screen", BlendMode::Screen}};
        for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
            const Value& map = objectAt(*slots, i, "the slots");
            auto slot = std::make_unique<SlotData>();
            slot->index = int(i);
            slot->name = nameOf(map, "a slot");
            const std::string where = "slot " + quoted(slot->name);
            // The bone is required: a slot without the key is looked up under an empty name and
            // normally fails there.
            slot->bone = &boneNamed(jsonText(map, "bone", "", where), where);
            readColor(map, "color", slot->color, where);
            // hasDarkColor records that the key was present, so a dark colour of 000000 still
            // differs from having none. The text has six digits and no alpha, which is why alpha
            // is set to 1 by hand.
            if (member(map, "dark")) {
                float dark[3] = {0, 0, 0};
                readColor(map, "dark", false, dark, where);
                slot->darkColor = {dark[0], dark[1], dark[2], 1};
                slot->hasDarkColor = true;
            }
            slot->attachmentName = jsonText(map, "attachment", "", where);
            slot->blendMode = choose(jsonText(map, "blend", "normal", where), blends, "blend mode", where);
            data_->slots.push_back(std::move(slot));
        }
    }

    // An absent list gives an empty result; a caller that needs a certain number of bones, such as
    // the ik reader, checks it afterwards. The order of the file is kept.
    std::vector<BoneData*> boneList(const Value& map, const std::string& where) {
        std::vector<BoneData*> bones;
        if (const Value* names = arrayOf(map, "bones", where))
            for (const Value& name : names->GetArray()) {
                if (!name.IsString()) fail("a bone name of " + where + " is not a text");
                bones.push_back(&boneNamed(name.GetString(), where));
            }
        return bones;
    }

    void readConstraints(const Value& root) {
        if (const Value* iks = arrayOf(root, "ik", "the file"))
            for (rapidjson::SizeType i = 0; i < iks->Size(); ++i) {
                const Value& map = objectAt(*iks, i, "the ik constraints");
                auto ik = std::make_unique<IkConstraintData>();
                ik->name = nameOf(map, "an ik constraint");
                const std::string where = "ik constraint " + quoted(ik->name);
                ik->order = integer(map, "order", 0, where);
                ik->bones = boneList(map, where);
                if (ik->bones.size() != 1 && ik->bones.size() != 2)
                    fail(where + " must have one or two bones");
                ik->target = &boneNamed(jsonText(map, "target", "", where), where);
                ik->mix = jsonNumber(map, "mix", 1, where);
                // Softness is a distance and scales with the skeleton, while mix is a fraction and
                // does not.
                ik->softness = jsonNumber(map, "softness", 0, where) * scale_;
                if (ik->softness < 0) fail("'softness' of " + where + " is negative");
                ik->skinRequired = boolean(map, "skin", false, where);
                // The flag becomes a sign, 1 or -1; readIkTimeline stores its keys in the same
                // way.
                ik->bendDirection = boolean(map, "bendPositive", true, where) ? 1 : -1;
                ik->compress = boolean(map, "compress", false, where);
                ik->stretch = boolean(map, "stretch", false, where);
                ik->uniform = boolean(map, "uniform", false, where);
                data_->ikConstraints.push_back(std::move(ik));
            }
        if (const Value* transforms = arrayOf(root, "transform", "the file"))
            for (rapidjson::SizeType i = 0; i < transforms->Size(); ++i) {
                const Value& map = objectAt(*transforms, i, "the transform constraints");
                auto t = std::make_unique<TransformConstraintData>();
                t->name = nameOf(map, "a transform constraint");
                const std::string where = "transform constraint " + quoted(t->name);
                t->order = integer(map, "order", 0, where);
                t->bones = boneList(map, where);
                t->target = &boneNamed(jsonText(map, "target", "", where), where);
                t->local = boolean(map, "local", false, where);
                t->skinRequired = boolean(map, "skin", false, where);
                t->relative = boolean(map, "relative", false, where);
                t->offsetRotation = jsonNumber(map, "rotation", 0, where);
                t->offsetX = jsonNumber(map, "x", 0, where) * scale_;
                t->offsetY = jsonNumber(map, "y", 0, where) * scale_;
                t->offsetScaleX = jsonNumber(map, "scaleX", 0, where);
                t->offsetScaleY = jsonNumber(map, "scaleY", 0, where);
                t->offsetShearY = jsonNumber(map, "shearY", 0, where);
                // The older form has one mix for both translation axes and one for both scale
                // axes. The newer one has a mix per axis, and a missing y follows x: a "mixX" of
                // 0.5 without "mixY" gives 0.5 for both.
                if (v38_) {
                    t->mixRotate = jsonNumber(map, "rotateMix", 1, where);
                    t->mixX = t->mixY = jsonNumber(map, "translateMix", 1, where);
                    t->mixScaleX = t->mixScaleY = jsonNumber(map, "scaleMix", 1, where);
                    t->mixShearY = jsonNumber(map, "shearMix", 1, where);
                } else {
                    t->mixRotate = jsonNumber(map, "mixRotate", 1, where);
                    t->mixX = jsonNumber(map, "mixX", 1, where);
                    t->mixY = jsonNumber(map, "mixY", t->mixX, where);
                    t->mixScaleX = jsonNumber(map, "mixScaleX", 1, where);
                    t->mixScaleY = jsonNumber(map, "mixScaleY", t->mixScaleX, where);
                    t->mixShearY = jsonNumber(map, "mixShearY", 1, where);
                }
                data_->transformConstraints.push_back(std::move(t));
            }
        if (const Value* paths = arrayOf(root, "path", "the file"))
            for (rapidjson::SizeType i = 0; i < paths->Size(); ++i)
                readPathConstraint(objectAt(*paths, i, "the path constraints"));
    }

    void readPathConstraint(const Value& map) {
        static const std::pair<const char*, PositionMode> positionModes[] = {
            {"fixed", PositionMode::Fixed}, {"percent", PositionMode::Percent}};
        static const std::pair<const char*, SpacingMode> spacingModes[] = {
            {"length", SpacingMode::Length},
            {"fixed", SpacingMode::Fixed},
            {"percent", SpacingMode::Percent},
            {"proportional", SpacingMode::Proportional}};
        static const std::pair<const char*, RotateMode> rotateModes[] = {
            {"tangent", RotateMode::Tangent},
            {"chain", RotateMode::Chain},
            {"chainScale", RotateMode::ChainScale}};
        auto path = std::make_unique<PathConstraintData>();
        path->name = nameOf(map, "a path constraint");
        const std::string where = "path constraint " + quoted(path->name);
        path->order = integer(map, "order", 0, where);
        path->skinRequired = boolean(map, "skin", false, where);
        path->bones = boneList(map, where);
        // The target is a slot here, not a bone as in the other two constraints. slotIndex fails
        // on an unknown name, so the subscript is in range.
        path->target = data_->slots[size_t(slotIndex(jsonText(map, "target", "", where), where))].get();
        path->positionMode =
            choose(jsonText(map, "positionMode", "percent", where), positionModes, "position mode", where);
        path->spacingMode =
            choose(jsonText(map, "spacingMode", "length", where), spacingModes, "spacing mode", where);
        path->rotateMode =
            choose(jsonText(map, "rotateMode", "tangent", where), rotateModes, "rotate mode", where);
        path->offsetRotation = jsonNumber(map, "rotation", 0, where);
        // The modes must be set by now, because they decide the factor. With a scale of 0.5, a
        // position of 100 becomes 50 in fixed mode, while 0.25 in percent mode stays 0.25.
        path->position = jsonNumber(map, "position", 0, where) * positionScale(*path);
        path->spacing = jsonNumber(map, "spacing", 0, where) * spacingScale(*path);
        if (v38_) {
            path->mixRotate = jsonNumber(map, "rotateMix", 1, where);
            path->mixX = path->mixY = jsonNumber(map, "translateMix", 1, where);
        } else {
            path->mixRotate = jsonNumber(map, "mixRotate", 1, where);
            path->mixX = jsonNumber(map, "mixX", 1, where);
            path->mixY = jsonNumber(map, "mixY", path->mixX, where);
        }
        data_->pathConstraints.push_back(std::move(path));
    }

    // Distances are scaled with the skeleton; fractions of the path's length are not.
    float positionScale(const PathConstraintData& path) const {
        return path.positionMode == PositionMode::Fixed ? scale_ : 1;
    }
    float spacingScale(const PathConstraintData& path) const {
        return path.spacingMode == SpacingMode::Length || path.spacingMode == SpacingMode::Fixed ? scale_ : 1;
    }

    void readSkins(const Value& root) {
        // Fetched with member because both an object and an array are valid here; arrayOf or
        // objectOf would refuse one of the two forms.
        const Value* skins = member(root, "skins");
        if (!skins) return;
        if (skins->IsObject()) { // the older form: skin name -> slots
            for (auto it = skins->MemberBegin(); it != skins->MemberEnd(); ++it)
                readSkin(std::string(it->name.GetString(), it->name.GetStringLength()), &it->value);
        } else if (skins->IsArray()) { // the newer form: [{name, attachments}]
            for (rapidjson::SizeType i = 0; i < skins->Size(); ++i) {
                const Value& map = objectAt(*skins, i, "the skins");
                const std::string name = nameOf(map, "a skin");
                readSkin(name, objectOf(map, "attachments", "skin " + quoted(name)));
                // readSkin has just appended this skin, so back() is the one that the map
                // describes. The older form has no such lists, so its skins bring in no bones or
                // constraints.
                readSkinMembers(map, *data_->skins.back());
            }
        } else {
            fail("'skins' of the file is neither an object nor an array");
        }
    }

    // The skin is registered before its attachments are read. Without attachments it stays empty
    // but can still be found by name, and readSkinMembers can still add to it.
    void readSkin(const std::string& name, const Value* slots) {
        data_->skins.push_back(std::make_unique<Skin>(name));
        Skin& skin = *data_->skins.back();
        // This name marks the skin that Skeleton::getAttachment falls back to and that linked
        // meshes use when they name no skin.
        if (name == "default") data_->defaultSkin = &skin;
        const std::string where = "skin " + quoted(name);
        if (!slots) return;
        if (!slots->IsObject()) fail("the attachments of " + where + " are not an object");
        for (auto s = slots->MemberBegin(); s != slots->MemberEnd(); ++s) {
            const std::string slotName(s->name.GetString(), s->name.GetStringLength());
            const int slot = slotIndex(slotName, where);
            if (!s->value.IsObject())
                fail("the attachments of slot " + quoted(slotName) + " in " + where + " are not an object");
            for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
                if (!a->value.IsObject())
                    fail("attachment " + quoted(a->name.GetString()) + " in slot " + quoted(slotName) +
                         " is not an object");
                const std::string key(a->name.GetString(), a->name.GetStringLength());
                // The attachment is filed under its key in the file, which may differ from its own
                // name; timelines look it up by this key. A null result without a loader error
                // means that the attachment is left out of the skin.
                if (auto attachment = readAttachment(a->value, skin, slot, slotName, key))
                    skin.setAttachment(slot, key, std::move(attachment));
            }
        }
    }

    // The skin-required bones and constraints that a skin brings into the pose, by name.
    void readSkinMembers(const Value& map, Skin& skin) {
        const std::string where = "skin " + quoted(skin.getName());
        for (BoneData* bone : boneList(map, where))
            skin.bones.push_back(bone);
        // Runs through one list of names. find adds the match to the skin and returns whether
        // there was one, so the three calls below differ just in where they search and where they
        // store.
        const auto names = [&](const char* key, const char* kind, auto find) {
            if (const Value* list = arrayOf(map, key, where))
                for (const Value& name : list->GetArray()) {
                    if (!name.IsString())
                        fail("a " + std::string(kind) + " name of " + where + " is not a text");
                    if (!find(std::string(name.GetString(), name.GetStringLength())))
                        fail(std::string(kind) + " " + quoted(name.GetString()) + " not found for " + where);
                }
        };
        names("ik", "ik constraint", [&](const std::string& name) {
            const IkConstraintData* ik = findNamedJson(data_->ikConstraints, name);
            if (ik) skin.ikConstraints.push_back(ik);
            return ik != nullptr;
        });
        names("transform", "transform constraint", [&](const std::string& name) {
            const TransformConstraintData* t = findNamedJson(data_->transformConstraints, name);
            if (t) skin.transformConstraints.push_back(t);
            return t != nullptr;
        });
        names("path", "path constraint", [&](const std::string& name) {
            const PathConstraintData* path = findNamedJson(data_->pathConstraints, name);
            if (path) skin.pathConstraints.push_back(path);
            return path != nullptr;
        });
    }

    // A null attachment is an error when the loader gave a reason, and a skip when it gave none.
    // The loader's reason is passed on as it stands, without the prefix that fail adds.
    void checkLoader(const std::unique_ptr<Attachment>& attachment) {
        if (!attachment && !loader_.getError().empty()) throw ReadError(loader_.getError());
    }

    // Reads one attachment: the loader creates the object for the type, and the fields are filled
    // in when it did. The defaults form a chain, with the name falling back to the key and the
    // path to the name, so an attachment keyed "head" with neither uses "head" for all three.
    std::unique_ptr<Attachment> readAttachment(const Value& map, Skin& skin, int slot,
                                               const std::string& slotName, const std::string& key) {
        const std::string name = jsonText(map, "name", key, "attachment " + quoted(key));
        const std::string where = "attachment " + quoted(name) + " in slot " + quoted(slotName);
        const std::string path = jsonText(map, "path", name, where);
        const std::string type = jsonText(map, "type", "region", where);
        std::unique_ptr<Attachment> result;
        if (type == "region") {
            // Read before the loader is called, because the loader is handed the sequence along
            // with the path.
            Sequence sequence;
            const bool hasSequence = readSequence(map, sequence, where);
            std::unique_ptr<RegionAttachment> region =
                loader_.newRegionAttachment(skin, name, path, hasSequence ? &sequence : nullptr);
            if (region) {
                // A loader that has set up a sequence itself, for example with frame pictures in
                // it, keeps it. The file's sequence is copied in when the attachment still has a
                // count of 0.
                if (hasSequence && region->sequence.count == 0) region->sequence = sequence;
                region->path = path;
                region->x = jsonNumber(map, "x", 0, where) * scale_;
                region->y = jsonNumber(map, "y", 0, where) * scale_;
                region->scaleX = jsonNumber(map, "scaleX", 1, where);
                region->scaleY = jsonNumber(map, "scaleY", 1, where);
                region->rotation = jsonNumber(map, "rotation", 0, where);
                region->width = jsonNumber(map, "width", 32, where) * scale_;
                region->height = jsonNumber(map, "height", 32, where) * scale_;
                readColor(map, "color", region->color, where);
                // Called once the placement, scale, rotation and size are set, so that it works
                // from complete values.
                region->updateRegion();
            }
            result = std::move(region);
        } else if (type == "mesh" || type == "linkedmesh") {
            Sequence sequence;
            const bool hasSequence = readSequence(map, sequence, where);
            std::unique_ptr<MeshAttachment> mesh =
                loader_.newMeshAttachment(skin, name, path, hasSequence ? &sequence : nullptr);
            if (mesh) {
                if (hasSequence && mesh->sequence.count == 0) mesh->sequence = sequence;
                mesh->path = path;
                readColor(map, "color", mesh->color, where);
                mesh->width = jsonNumber(map, "width", 32, where) * scale_;
                mesh->height = jsonNumber(map, "height", 32, where) * scale_;
                if (type == "linkedmesh") {
                    const std::string parent = jsonText(map, "parent", "", where);
                    if (parent.empty()) fail("linked mesh " + quoted(name) + " has no parent");
                    // "timelines" wins over "deform", and true applies when neither is there. The
                    // inner lookup runs first, so a malformed "deform" is refused even beside a
                    // valid "timelines".
                    const bool inherit =
                        boolean(map, "timelines", boolean(map, "deform", true, where), where);
                    // The parent may sit in a skin that has not been read yet, so the mesh is just
                    // noted here and gets its geometry in resolveLinkedMeshes. Its own path,
                    // colour and size are already set.
                    linked_.push_back({mesh.get(), jsonText(map, "skin", "", where), parent, slot, inherit});
                } else {
                    readMesh(map, *mesh, where);
                }
            }
            result = std::move(mesh);
        } else if (type == "boundingbox") {
            std::unique_ptr<BoundingBoxAttachment> box = loader_.newBoundingBoxAttachment(skin, name);
            if (box) {
                // A vertex stands for two world values, x and y, hence the doubled count.
                // vertexCountOf has already compared it with the list's size.
                readVertices(map, *box, vertexCountOf(map, where) * 2, where);
                readColor(map, "color", box->color, where);
            }
            result = std::move(box);
        } else if (type == "path") {
            std::unique_ptr<PathAttachment> pathAttachment = loader_.newPathAttachment(skin, name);
            if (pathAttachment) {
                pathAttachment->closed = boolean(map, "closed", false, where);
                pathAttachment->constantSpeed = boolean(map, "constantSpeed", true, where);
                const int vertexCount = vertexCountOf(map, where);
                readVertices(map, *pathAttachment, vertexCount * 2, where);
                if (const Value* lengths = arrayOf(map, "lengths", where)) {
                    // vertexCount bounds the list, so a short vertex list cannot come with an
                    // endless list of lengths. Fewer entries, or no list at all, are accepted.
                    if (int(lengths->Size()) > vertexCount)
                        fail("'lengths' of " + where + " has more entries than vertices");
                    for (const Value& length : lengths->GetArray())
                        pathAttachment->lengths.push_back(toFloat(length, "a length of " + where) * scale_);
                }
                readColor(map, "color", pathAttachment->color, where);
            }
            result = std::move(pathAttachment);
        } else if (type == "point") {
            std::unique_ptr<PointAttachment> point = loader_.newPointAttachment(skin, name);
            if (point) {
                point->x = jsonNumber(map, "x", 0, where) * scale_;
                point->y = jsonNumber(map, "y", 0, where) * scale_;
                point->rotation = jsonNumber(map, "rotation", 0, where);
                readColor(map, "color", point->color, where);
            }
            result = std::move(point);
        } else if (type == "clipping") {
            std::unique_ptr<ClippingAttachment> clipping = loader_.newClippingAttachment(skin, name);
            if (clipping) {
                // Without an "end" the attachment keeps its default endSlot. A name that is given
                // must belong to a slot; it is stored as an index, not as a pointer.
                if (const std::string end = jsonText(map, "end", "", where); !end.empty())
                    clipping->endSlot = slotIndex(end, where);
                readVertices(map, *clipping, vertexCountOf(map, where) * 2, where);
                readColor(map, "color", clipping->color, where);
            }
            result = std::move(clipping);
        } else {
            fail("unknown attachment type " + quoted(type) + " in slot " + quoted(slotName));
        }
        // One place for all types: a null result either ends the read with the loader's reason or
        // goes back to readSkin as a skip. A linked mesh is configured here as well, before it has
        // its parent's vertices.
        checkLoader(result);
        if (result) loader_.configureAttachment(*result);
        return result;
    }

    // Returns whether there is a sequence at all, so the callers can tell "none" from a filled one
    // and pass null to the loader. A sequence that is present but unusable ends the read.
    bool readSequence(const Value& map, Sequence& sequence, const std::string& where) {
        const Value* value = objectOf(map, "sequence", where);
        if (!value) return false;
        sequence.count = integer(*value, "count", 0, "the sequence of " + where);
        sequence.start = integer(*value, "start", 1, "the sequence of " + where);
        // Digits are held between 0 and 16, which bounds the zero padding in Sequence::pathOf.
        // With start 1 and 3 digits, frame 0 of the path "run" is "run001".
        sequence.digits = std::clamp(integer(*value, "digits", 0, "the sequence of " + where), 0, 16);
        sequence.setupIndex = integer(*value, "setup", 0, "the sequence of " + where);
        // A missing "count" reads as 0 and is refused here. The bound on start keeps start + i
        // within an int for the frames below count, as pathOf adds the two: with count 4, start
        // may be at most 1073741820.
        if (sequence.count < 1 || sequence.setupIndex < 0 || sequence.setupIndex >= sequence.count ||
            sequence.start < 0 || sequence.start > (1 << 30) - sequence.count)
            fail("the sequence of " + where + " has no picture for its setup index");
        return true;
    }

    // The callers double the result, which cannot overflow once this check has passed, because
    // twice the count is no larger than the list in the file.
    int vertexCountOf(const Value& map, const std::string& where) {
        const int count = integer(map, "vertexCount", 0, where);
        const Value* vertices = member(map, "vertices");
        // A weighted vertex takes at least 5 numbers and a plain one 2: more vertices than half
        // the list cannot be there.
        if (count < 0 || !vertices || !vertices->IsArray() || size_t(count) * 2 > vertices->Size())
            fail("'vertexCount' of " + where + " does not match its vertices");
        return count;
    }

    // Plain x, y pairs when the list has exactly two numbers per vertex; weighted otherwise.
    void readVertices(const Value& map, VertexAttachment& attachment, int valueCount,
                      const std::string& where) {
        const Value* vertices = arrayOf(map, "vertices", where);
        if (!vertices) fail(where + " has no vertices");
        // Counts two world values per vertex in both forms. In the weighted form the vertices
        // array has its own length, three numbers per bone of a vertex.
        attachment.worldVerticesLength = valueCount;
        const rapidjson::SizeType size = vertices->Size();
        const auto at = [&](rapidjson::SizeType i) {
            return toFloat((*vertices)[i], "a vertex value of " + where);
        };
        // Four vertices give a valueCount of 8, so a list of 8 numbers is plain. bones stays empty
        // in this form.
        if (size == rapidjson::SizeType(valueCount)) {
            for (rapidjson::SizeType i = 0; i < size; ++i)
                attachment.vertices.push_back(at(i) * scale_);
            return;
        }
        // A weighted vertex is a bone count followed by four numbers per bone: bone index, x, y
        // and weight. The run 1, 3, 10, 20, 1 is one vertex on bone 3 at (10, 20) with weight 1.
        // At scale 1 it adds 1, 3 to bones and 10, 20, 1 to vertices.
        rapidjson::SizeType i = 0;
        for (int vertex = 0; vertex < valueCount / 2; ++vertex) {
            if (i >= size || !(*vertices)[i].IsInt())
                fail("the weighted vertices of " + where + " are malformed");
            const int boneCount = (*vertices)[i++].GetInt();
            // Checks the whole run of the vertex at once, so the loop below can read four numbers
            // per bone without further tests. i is at most size here, so the subtraction cannot
            // wrap, and the count is widened before it is multiplied.
            if (boneCount < 1 || size_t(boneCount) * 4 > size - i)
                fail("the weighted vertices of " + where + " are malformed");
            attachment.bones.push_back(boneCount);
            for (int b = 0; b < boneCount; ++b, i += 4) {
                const Value& bone = (*vertices)[i];
                // The bone list is complete before skins are read, so the index is compared with
                // its final size. The vertex refers to bones by index, not by name as elsewhere in
                // the file.
                if (!bone.IsInt() || bone.GetInt() < 0 || size_t(bone.GetInt()) >= data_->bones.size())
                    fail("bone index " + std::string(bone.IsInt() ? std::to_string(bone.GetInt()) : "?") +
                         " out of range in " + where);
                attachment.bones.push_back(bone.GetInt());
                attachment.vertices.push_back(at(i + 1) * scale_);
                attachment.vertices.push_back(at(i + 2) * scale_);
                // The weight is a share and not a distance, so the scale does not apply to it.
                attachment.vertices.push_back(at(i + 3));
            }
        }
        // Numbers left over mean that the count and the list disagree, and then the split into
        // vertices above was wrong as well.
        if (i != size) fail("the vertices of " + where + " do not match its vertex count");
    }

    void readMesh(const Value& map, MeshAttachment& mesh, const std::string& where) {
        const Value* uvs = arrayOf(map, "uvs", where);
        if (!uvs || uvs->Size() % 2 != 0) fail(where + " needs an even number of uvs");
        // Triangle indices are stored as uint16_t, which ends at 65535, so 65536 vertices are the
        // most that can be addressed.
        if (uvs->Size() / 2 > 65536) fail(where + " has more than 65536 vertices");
        for (const Value& uv : uvs->GetArray())
            mesh.regionUVs.push_back(toFloat(uv, "a uv of " + where));
        // A mesh takes its vertex count from its uvs, two per vertex, instead of from a
        // "vertexCount": 8 uvs mean 4 vertices, and thus 8 coordinates in the plain form.
        readVertices(map, mesh, int(uvs->Size()), where);
        const Value* triangles = arrayOf(map, "triangles", where);
        if (!triangles || triangles->Size() % 3 != 0) fail(where + " needs three indices per triangle");
        const int vertexCount = int(uvs->Size() / 2);
        for (const Value& index : triangles->GetArray()) {
            // Checked while the index is still an int. After the cast below, an index of 65537
            // would have turned into 1 and looked valid.
            if (!index.IsInt() || index.GetInt() < 0 || index.GetInt() >= vertexCount)
                fail("triangle index " + std::string(index.IsInt() ? std::to_string(index.GetInt()) : "?") +
                     " out of range in " + where);
            mesh.triangles.push_back(uint16_t(index.GetInt()));
        }
        mesh.hullLength = integer(map, "hull", 0, where);
        // Comes after the uvs, vertices and triangles are in place, so that it works on the whole
        // mesh.
        mesh.updateRegion();
    }

    // Parents first; a parent may itself be linked. Chains are walked without recursion.
    void resolveLinkedMeshes() {
        std::vector<char> state(linked_.size(), 0); // 0 open, 1 on the current chain, 2 done
        // Leads from a mesh to its entry in linked_, which tells whether a parent is itself linked
        // and so has to be resolved first.
        std::unordered_map<const Attachment*, size_t> linkedIndices;
        for (size_t i = 0; i < linked_.size(); ++i)
            linkedIndices[linked_[i].mesh] = i;
        // Without a skin name the default skin is searched, which may be missing; both that and an
        // unknown skin end in the failure below. The type check is what makes the cast valid, and
        // a linked mesh passes it as well.
        const auto parentOf = [&](const LinkedMesh& link) -> MeshAttachment* {
            const Skin* skin = link.skin.empty() ? data_->defaultSkin : data_->findSkin(link.skin);
            Attachment* parent = skin ? skin->getAttachment(link.slotIndex, link.parent) : nullptr;
            if (!parent || parent->getType() != AttachmentType::Mesh)
                fail("parent mesh " + quoted(link.parent) + " not found for linked mesh " +
                     quoted(link.mesh->getName()));
            return static_cast<MeshAttachment*>(parent);
        };
        std::vector<std::pair<size_t, MeshAttachment*>> chain;
        for (size_t start = 0; start < linked_.size(); ++start) {
            chain.clear();
            // Follows the links upward from start and stops at a plain mesh, through the break, or
            // at a linked mesh that is already done. Meeting a mesh of the current chain again
            // means a cycle, such as a mesh whose parent links back to it. The loop replaces
            // recursion, so a long chain cannot use up the stack.
            for (size_t i = start; state[i] != 2;) {
                if (state[i] == 1)
                    fail("linked mesh " + quoted(linked_[i].mesh->getName()) + " is linked in a cycle");
                state[i] = 1;
                MeshAttachment* parent = parentOf(linked_[i]);
                chain.push_back({i, parent});
                const auto next = linkedIndices.find(parent);
                if (next == linkedIndices.end()) break;
                i = next->second;
            }
            // Goes backwards, so the mesh closest to the finished parent comes first. With C
            // linked to B and B linked to the plain mesh A, the chain holds C, B; B takes A's
            // data, and then C finds B complete.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                LinkedMesh& link = linked_[it->first];
                // The parent's arrays are filled by now, so their sizes are the right amount to
                // charge. A short entry in the file can repeat a large mesh, and many such entries
                // would add up without this.
                spend(it->second->vertices.size() + it->second->regionUVs.size() +
                          it->second->triangles.size(),
                      "linked mesh " + quoted(link.mesh->getName()));
                link.mesh->setParentMesh(*it->second);
                // Takes the parent's timelineAttachment and not the parent itself, so inheriting
                // reaches through a chain of links. The parent's value is final here because
                // parents are handled first. Without inheriting, the mesh answers to its own
                // timelines.
                link.mesh->timelineAttachment =
                    link.inheritTimelines ? it->second->timelineAttachment : link.mesh;
                state[it->first] = 2;
            }
        }
    }

    // The values read here are the defaults of the event: readEventKeys falls back to them for
    // what a key leaves out.
    void readEvents(const Value& root) {
        const Value* events = objectOf(root, "events", "the file");
        if (!events) return;
        for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
            auto event = std::make_unique<EventData>();
            event->name.assign(it->name.GetString(), it->name.GetStringLength());
            const std::string where = "event " + quoted(event->name);
            if (!it->value.IsObject()) fail(where + " is not an object");
            event->intValue = integer(it->value, "int", 0, where);
            event->floatValue = jsonNumber(it->value, "float", 0, where);
            event->stringValue = jsonText(it->value, "string", "", where);
            event->audioPath = jsonText(it->value, "audio", "", where);
            event->volume = jsonNumber(it->value, "volume", 1, where);
            event->balance = jsonNumber(it->value, "balance", 0, where);
            data_->events.push_back(std::move(event));
        }
    }

    // The keys of one timeline: each an object, in time order. Returns the times.
    template <class PerKey>
    void readKeys(const Value& keys, Timeline& timeline, const std::string& where, PerKey perKey) {
        if (!keys.IsArray()) fail("the keys of " + where + " are not an array");
        for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
            const Value& key = objectAt(keys, i, where);
            const float time = jsonNumber(key, "time", 0, "a key of " + where);
            // Equal times are allowed, and just a step back is refused. A key without a "time"
            // counts as time 0, so it fits at the start of a timeline.
            if (!timeline.times.empty() && time < timeline.times.back())
                fail("keys out of time order in " + where);
            // perKey has to append the time itself, directly or through addKey. The order check
            // above compares with timeline.times.back() and would otherwise have nothing to go by.
            perKey(key, time);
        }
    }

    // The span after each key: "stepped", or a Bézier given in the file version's form.
    // percent: the values run from 0 to 1 whatever the keys hold (deform keys).
    void readCurves(const Value& keys, CurveTimeline& timeline, bool percent, const std::string& where) {
        // Must run after the keys are stored, because it reads their times and values. controls
        // holds four numbers per value: time and value of the first control point, then of the
        // second.
        const int n = timeline.valueCount;
        std::vector<float> controls(size_t(n) * 4);
        // The last key has no span after it, so a curve given there is ignored. Writing k + 1 <
        // Size also holds with no keys at all, where an unsigned Size - 1 would wrap around.
        for (rapidjson::SizeType k = 0; k + 1 < keys.Size(); ++k) {
            const Value* curve = member(keys[k], "curve");
            if (!curve) continue;
            if (curve->IsString()) {
                if (std::strcmp(curve->GetString(), "stepped") != 0)
                    fail("unknown curve " + quoted(curve->GetString()) + " in " + where);
                timeline.setStepped(int(k));
                continue;
            }
            const float t1 = timeline.times[k], t2 = timeline.times[k + 1];
            // Values lie key after key, n to a key: with n = 2, channel 1 of key 3 is at 3 * 2 + 1
            // = 7. In percent mode the result is 0 for key k and 1 for key k + 1, without looking
            // at the stored values.
            const auto value = [&](int channel, size_t key) {
                return percent ? float(key - k) : timeline.values[key * size_t(n) + size_t(channel)];
            };
            if (v38_) { // one curve in the unit square for every value
                float c[4];
                // A plain number is the first of the four fractions, and the other three stand
                // beside it in the key, with 0, 1 and 1 as defaults. An array holds all four at
                // once.
                if (curve->IsNumber()) {
                    c[0] = toFloat(*curve, "the curve of " + where);
                    c[1] = jsonNumber(keys[k], "c2", 0, "a key of " + where);
                    c[2] = jsonNumber(keys[k], "c3", 1, "a key of " + where);
                    c[3] = jsonNumber(keys[k], "c4", 1, "a key of " + where);
                } else if (curve->IsArray() && curve->Size() == 4) {
                    for (rapidjson::SizeType i = 0; i < 4; ++i)
                        c[i] = toFloat((*curve)[i], "the curve of " + where);
                } else {
                    fail("the curve of " + where + " is malformed");
                }
                // The time fractions are held between 0 and 1, so time cannot run backwards within
                // the span. The value fractions are left alone and may overshoot the two keys.
                c[0] = std::clamp(c[0], 0.0f, 1.0f), c[2] = std::clamp(c[2], 0.0f, 1.0f);
                // Spreads the one curve over the time and value range of every channel. Between
                // keys at times 1 and 3 with values 10 and 20, the fractions 0.25, 0, 0.75, 1
                // become the control points (1.5, 10) and (2.5, 20).
                for (int ch = 0; ch < n; ++ch) {
                    const float v1 = value(ch, k), v2 = value(ch, k + 1);
                    float* out = &controls[size_t(ch) * 4];
                    out[0] = t1 + c[0] * (t2 - t1), out[1] = v1 + c[1] * (v2 - v1);
                    out[2] = t1 + c[2] * (t2 - t1), out[3] = v1 + c[3] * (v2 - v1);
                }
            } else { // four numbers per value, in time and value units
                // A percent timeline has one curve of four numbers; otherwise a key with two
                // values needs eight. Numbers beyond those needed are ignored.
                const size_t needed = percent ? 4 : size_t(n) * 4;
                if (!curve->IsArray() || curve->Size() < needed)
                    fail("the curve of " + where + " has too few values");
                for (size_t i = 0; i < needed; ++i)
                    controls[i] = toFloat((*curve)[rapidjson::SizeType(i)], "the curve of " + where);
                for (int ch = 0; ch < n; ++ch) {
                    // Holds both control times between the times of the two keys, as the older
                    // form does with its fractions. The control values are not limited.
                    controls[size_t(ch) * 4] = std::clamp(controls[size_t(ch) * 4], t1, t2);
                    controls[size_t(ch) * 4 + 2] = std::clamp(controls[size_t(ch) * 4 + 2], t1, t2);
                }
            }
            timeline.setBezier(int(k), controls.data());
        }
    }

    // One number of a key: its name in the file, the value that stands in when it is absent, and
    // the factor applied to either.
    struct ValueField {
        const char* key;
        float otherwise, scale;
    };

    void readBoneTimeline(const std::string& type, const Value& keys, int bone, const std::string& where,
                          std::vector<std::unique_ptr<Timeline>>& timelines) {
        using K = TimelineKind;
        // properties and fields run in parallel: fields[i] names the number that is stored for
        // properties[i], so the two lists of a form must have the same length and order.
        struct Form {
            const char* name;
            std::vector<K> properties;
            std::vector<ValueField> fields;
        };
        const float s = scale_;
        // Built on each call because the translate rows carry this Reader's scale: with a scale of
        // 0.01, an x of 150 is stored as 1.5. Scale rows default to 1, so a key that leaves out an
        // axis keeps its size, and the other rows default to 0.
        const Form forms[] = {{"rotate", {K::Rotate}, {{"value", 0, 1}}},
                              {"translate", {K::X, K::Y}, {{"x", 0, s}, {"y", 0, s}}},
                              {"translatex", {K::X}, {{"value", 0, s}}},
                              {"translatey", {K::Y}, {{"value", 0, s}}},
                              {"scale", {K::ScaleX, K::ScaleY}, {{"x", 1, 1}, {"y", 1, 1}}},
                              {"scalex", {K::ScaleX}, {{"value", 1, 1}}},
                              {"scaley", {K::ScaleY}, {{"value", 1, 1}}},
                              {"shear", {K::ShearX, K::ShearY}, {{"x", 0, 1}, {"y", 0, 1}}},
                              {"shearx", {K::ShearX}, {{"value", 0, 1}}},
                              {"sheary", {K::ShearY}, {{"value", 0, 1}}}};
        const Form* form = nullptr;
        for (const Form& f : forms)
            if (type == f.name) form = &f;
        if (!form) fail("unknown timeline type " + quoted(type) + " for " + where);
        auto timeline = std::make_unique<BoneTimeline>(bone, form->properties);
        const std::string timelineWhere = type + " timeline of " + where;
        readKeys(keys, *timeline, timelineWhere, [&](const Value& key, float time) {
            // No form has more than two fields; one with more would need a larger array here.
            float values[2];
            for (size_t i = 0; i < form->fields.size(); ++i) {
                const ValueField& field = form->fields[i];
                // 3.8 writes rotations as "angle".
                const char* name =
                    form->properties[0] == K::Rotate && !member(key, "value") ? "angle" : field.key;
                values[i] = jsonNumber(key, name, field.otherwise, "a key of " + timelineWhere) * field.scale;
            }
            timeline->addKey(time, values);
        });
        if (v38_ && form->properties[0] == K::Rotate) // 3.8 turns the shorter way between keys
            for (size_t k = 1; k < timeline->values.size(); ++k) {
                // remainder gives the change closest to zero, from -180 to 180. From 170 to -170
                // the difference is -340, which becomes 20, so the second key is stored as 190.
                // The previous key has already been adjusted, so the angles go on from there
                // instead of jumping back.
                const float change = std::remainder(timeline->values[k] - timeline->values[k - 1], 360.0f);
                // If the difference overflows to infinity, remainder yields no number, and the key
                // then repeats the angle before it.
                timeline->values[k] = timeline->values[k - 1] + (std::isfinite(change) ? change : 0);
            }
        // Has to follow the adjustment above, because the older curve form works out its control
        // values from the stored angles.
        readCurves(keys, *timeline, false, timelineWhere);
        timelines.push_back(std::move(timeline));
    }

    void readSlotTimeline(const std::string& type, const Value& keys, int slot, const std::string& where,
                          std::vector<std::unique_ptr<Timeline>>& timelines) {
        const std::string timelineWhere = type + " timeline of " + where;
        // Attachment keys switch without a blend, so curves are not read. times and names grow
        // together, one entry each per key, and a missing or null "name" is stored as an empty
        // text.
        if (type == "attachment") {
            auto timeline = std::make_unique<AttachmentTimeline>(slot);
            readKeys(keys, *timeline, timelineWhere, [&](const Value& key, float time) {
                timeline->times.push_back(time);
                timeline->names.push_back(jsonText(key, "name", "", "a key of " + timelineWhere));
            });
            timelines.push_back(std::move(timeline));
            return;
        }
        using C = ColorChannel;
        struct Field {
            const char* key;
            bool withAlpha;
        };
        struct Form {
            const char* name;
            std::vector<C> channels;
            std::vector<Field> fields; // colour texts in channel order; none: "value" is the alpha
        };
        const Form forms[] = {
            {"color", {C::R, C::G, C::B, C::A}, {{"color", true}}},
            {"rgba", {C::R, C::G, C::B, C::A}, {{"color", true}}},
            {"rgb", {C::R, C::G, C::B}, {{"color", false}}},
            {"alpha", {C::A}, {}},
            {"twoColor",
             {C::R, C::G, C::B, C::A, C::DarkR, C::DarkG, C::DarkB},
             {{"light", true}, {"dark", false}}},
            {"rgba2",
             {C::R, C::G, C::B, C::A, C::DarkR, C::DarkG, C::DarkB},
             {{"light", true}, {"dark", false}}},
            {"rgb2", {C::R, C::G, C::B, C::DarkR, C::DarkG, C::DarkB}, {{"light", false}, {"dark", false}}}};
        const Form* form = nullptr;
        for (const Form& f : forms)
            if (type == f.name) form = &f;
        // A "sequence" entry is passed over without an error, and other unknown types end the
        // read.
        if (!form) {
            if (type == "sequence") return; // sequences are keyed per attachment, under "attachments"
            fail("unknown timeline type " + quoted(type) + " for " + where);
        }
        auto timeline = std::make_unique<ColorTimeline>(slot, form->channels);
        readKeys(keys, *timeline, timelineWhere, [&](const Value& key, float time) {
            // Seven is the largest number of channels in the forms above. The colours fill the
            // array from the front: for "rgba2", "light" takes places 0 to 3 and "dark" places 4
            // to 6, which matches the channel list. "alpha" has no colour text and uses place 0.
            float values[7] = {1, 1, 1, 1, 1, 1, 1};
            if (form->fields.empty()) values[0] = jsonNumber(key, "value", 1, "a key of " + timelineWhere);
            float* out = values;
            for (const Field& field : form->fields) {
                // readColor takes an absent key as nothing to do, which would silently leave the
                // ones in place. A colour key has to give its colours, so this is checked first.
                if (!member(key, field.key))
                    fail("a key of " + timelineWhere + " has no " + quoted(field.key));
                readColor(key, field.key, field.withAlpha, out, "a key of " + timelineWhere);
                out += field.withAlpha ? 4 : 3;
            }
            timeline->addKey(time, values);
        });
        readCurves(keys, *timeline, false, timelineWhere);
        timelines.push_back(std::move(timeline));
    }

    // Turns each key into a full vertex list of the attachment, whatever part the file gives. The
    // attachment must have its final vertices, which is why animations are read after the linked
    // meshes are resolved.
    void readDeformTimeline(const Value& keys, int slot, const VertexAttachment& attachment,
                            const std::string& where, std::vector<std::unique_ptr<Timeline>>& timelines) {
        auto timeline = std::make_unique<DeformTimeline>(slot, attachment);
        const size_t length = size_t(attachment.deformLength());
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            // Charged before the list is allocated, because a key of a few characters still
            // expands to the full length.
            spend(length, where);
            std::vector<float> deform(length, 0.0f);
            if (const Value* vertices = arrayOf(key, "vertices", "a key of " + where)) {
                const int offset = integer(key, "offset", 0, "a key of " + where);
                // The offset is compared with the length first, so the subtraction cannot wrap.
                // With length 8 and offset 2, up to 6 numbers fit; they fill the places from 2 on,
                // and the rest stay 0.
                if (offset < 0 || size_t(offset) > length || vertices->Size() > length - size_t(offset))
                    fail("deform key out of range in " + where);
                for (rapidjson::SizeType i = 0; i < vertices->Size(); ++i)
                    deform[size_t(offset) + i] = toFloat((*vertices)[i], "a vertex of " + where) * scale_;
            }
            // Plain vertices: the keys hold offsets from the setup positions.
            if (!attachment.isWeighted())
                for (size_t i = 0; i < length; ++i)
                    deform[i] += attachment.vertices[i];
            const float none = 0;
            timeline->addKey(time, &none);
            timeline->keyVertices.push_back(std::move(deform));
        });
        readCurves(keys, *timeline, true, where);
        timelines.push_back(std::move(timeline));
    }

    // skin -> slot -> attachment -> keys (or, in 4.x's "attachments", -> {"deform": keys}).
    void readDeforms(const Value& skins, bool nested, const std::string& animation,
                     std::vector<std::unique_ptr<Timeline>>& timelines) {
        const std::string where = "the deforms of animation " + quoted(animation);
        if (!skins.IsObject()) fail(where + " are not an object");
        for (auto k = skins.MemberBegin(); k != skins.MemberEnd(); ++k) {
            // The attachment is searched in the skin that the file names, without the fallback to
            // the default skin that Skeleton::getAttachment has.
            const Skin* skin = data_->findSkin(k->name.GetString());
            if (!skin) fail("skin " + quoted(k->name.GetString()) + " not found for " + where);
            if (!k->value.IsObject()) fail(where + " are malformed");
            for (auto s = k->value.MemberBegin(); s != k->value.MemberEnd(); ++s) {
                const int slot = slotIndex(s->name.GetString(), where);
                if (!s->value.IsObject()) fail(where + " are malformed");
                for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
                    const std::string name(a->name.GetString(), a->name.GetStringLength());
                    const Attachment* attachment = skin->getAttachment(slot, name);
                    const std::string timelineWhere =
                        "timeline of attachment " + quoted(name) + " in animation " + quoted(animation);
                    // Checked when a deform is really read and not up front, because in the nested
                    // form the attachment may be a region with just a sequence, which has no
                    // vertices.
                    const auto vertexAttachment = [&]() -> const VertexAttachment& {
                        if (!attachment || !isVertexAttachment(attachment))
                            fail("attachment " + quoted(name) + " not found for " + where);
                        return *static_cast<const VertexAttachment*>(attachment);
                    };
                    if (!nested) {
                        readDeformTimeline(a->value, slot, vertexAttachment(), "deform " + timelineWhere,
                                           timelines);
                        continue;
                    }
                    if (!a->value.IsObject()) fail(where + " are malformed");
                    // An attachment may have a deform, a sequence or both. Other names in the
                    // object are passed over.
                    if (const Value* keys = member(a->value, "deform"))
                        readDeformTimeline(*keys, slot, vertexAttachment(), "deform " + timelineWhere,
                                           timelines);
                    if (const Value* keys = member(a->value, "sequence")) {
                        if (!attachment) fail("attachment " + quoted(name) + " not found for " + where);
                        readSequenceTimeline(*keys, slot, *attachment, "sequence " + timelineWhere,
                                             timelines);
                    }
                }
            }
        }
    }

    void readSequenceTimeline(const Value& keys, int slot, const Attachment& attachment,
                              const std::string& where, std::vector<std::unique_ptr<Timeline>>& timelines) {
        // Regions and meshes are the types that carry a sequence. Others give null and are refused
        // in the same way as an attachment whose sequence has a count of 0.
        const Sequence* sequence = attachment.getType() == AttachmentType::Region
                                       ? &static_cast<const RegionAttachment&>(attachment).sequence
                                   : attachment.getType() == AttachmentType::Mesh
                                       ? &static_cast<const MeshAttachment&>(attachment).sequence
                                       : nullptr;
        if (!sequence || sequence->count == 0)
            fail("attachment " + quoted(attachment.getName()) + " has no sequence for " + where);
        static const std::pair<const char*, SequenceMode> modes[] = {
            {"hold", SequenceMode::Hold},
            {"once", SequenceMode::Once},
            {"loop", SequenceMode::Loop},
            {"pingpong", SequenceMode::PingPong},
            {"onceReverse", SequenceMode::OnceReverse},
            {"loopReverse", SequenceMode::LoopReverse},
            {"pingpongReverse", SequenceMode::PingPongReverse}};
        auto timeline = std::make_unique<SequenceTimeline>(slot, attachment, sequence->count);
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            const std::string keyWhere = "a key of " + where;
            const SequenceMode mode =
                choose(jsonText(key, "mode", "hold", keyWhere), modes, "sequence mode", where);
            const int index = integer(key, "index", 0, keyWhere);
            // Holds the index to 0 up to count - 1, the same range that readSequence demands of
            // the setup index.
            if (index < 0 || index >= sequence->count) fail("sequence index out of range in " + where);
            const float delay = jsonNumber(key, "delay", 0, keyWhere);
            if (delay < 0) fail("'delay' of " + keyWhere + " is negative");
            // times and keys grow together, so entry i of one belongs to entry i of the other.
            // Sequence keys have no curves.
            timeline->times.push_back(time);
            timeline->keys.push_back({mode, index, delay});
        });
        timelines.push_back(std::move(timeline));
    }

    void readDrawOrder(const Value& keys, const std::string& where,
                       std::vector<std::unique_ptr<Timeline>>& timelines) {
        auto timeline = std::make_unique<DrawOrderTimeline>();
        const size_t slotCount = data_->slots.size();
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            timeline->times.push_back(time);
            std::vector<int> order;
            // A key without "offsets" stores an empty order and costs nothing from the budget; a
            // key with them stores a place for every slot.
            if (const Value* offsets = arrayOf(key, "offsets", "a key of " + where)) {
                // An entry moves a slot of its own, so there cannot be more entries than slots.
                // Refused before the order is allocated.
                if (offsets->Size() > slotCount) fail("draw order offset out of range in " + where);
                spend(slotCount, where);
                // order[place] is the index of the slot drawn at that place, and -1 marks a place
                // that is still free.
                order.assign(slotCount, -1);
                std::vector<int> unchanged;
                size_t original = 0;
                for (rapidjson::SizeType i = 0; i < offsets->Size(); ++i) {
                    const Value& entry = objectAt(*offsets, i, "a key of " + where);
                    const std::string slotName = jsonText(entry, "slot", "", "a key of " + where);
                    const size_t slot = size_t(slotIndex(slotName, where));
                    // original is the first slot not dealt with yet, so entries must come in
                    // rising slot order, each slot once. Without this check the loop below would
                    // look for a slot that it has already passed and run on beyond the last one.
                    if (slot < original) fail("draw order offsets out of slot order in " + where);
                    while (original != slot)
                        unchanged.push_back(int(original++));
                    // The sum is made in 64 bits, so an offset near the limits of int cannot
                    // overflow before the range check.
                    const int64_t target =
                        int64_t(original) + integer(entry, "offset", 0, "a key of " + where);
                    if (target < 0 || target >= int64_t(slotCount) || order[size_t(target)] != -1)
                        fail("draw order offset out of range for slot " + quoted(slotName) + " in " + where);
                    // original equals slot here, so this puts the slot at its target and moves on
                    // to the next one.
                    order[size_t(target)] = int(original++);
                }
                while (original < slotCount)
                    unchanged.push_back(int(original++));
                // Fills the free places from the back with the last unchanged slots, which keeps
                // their order among themselves. With four slots and slot 0 moved by 2, place 2
                // holds 0, and 1, 2, 3 fill places 0, 1 and 3, giving 1, 2, 0, 3. There are as
                // many free places as unchanged slots, so the list cannot run empty.
                for (size_t i = slotCount; i-- > 0;)
                    if (order[i] == -1) {
                        order[i] = unchanged.back();
                        unchanged.pop_back();
                    }
            }
            timeline->orders.push_back(std::move(order));
        });
        timelines.push_back(std::move(timeline));
    }

    void readEventKeys(const Value& keys, const std::string& where,
                       std::vector<std::unique_ptr<Timeline>>& timelines) {
        auto timeline = std::make_unique<EventTimeline>();
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            const std::string name = jsonText(key, "name", "", "a key of " + where);
            const EventData* data = data_->findEvent(name);
            if (!data) fail("event " + quoted(name) + " not found for " + where);
            Event event;
            // Points at the EventData owned by data_->events, so the keys are valid just as long
            // as the SkeletonData lives.
            event.data = data;
            event.time = time;
            // A key states what differs from the event: with a setup "int" of 5, a key without
            // "int" gets 5 as well. The same holds for the number, text, volume and balance below.
            event.intValue = integer(key, "int", data->intValue, "a key of " + where);
            event.floatValue = jsonNumber(key, "float", data->floatValue, "a key of " + where);
            event.stringValue = jsonText(key, "string", data->stringValue, "a key of " + where);
            spend(event.stringValue.size(), where); // each key holds its own copy of the event's text
            event.volume = jsonNumber(key, "volume", data->volume, "a key of " + where);
            event.balance = jsonNumber(key, "balance", data->balance, "a key of " + where);
            timeline->times.push_back(time);
            timeline->events.push_back(std::move(event));
        });
        timelines.push_back(std::move(timeline));
    }

    // The index is the place in the data's list. Skeleton builds its constraints in the same
    // order, so it fits the skeleton's list of that kind too. Of several equal names the first is
    // taken.
    template <class T>
    int constraintIndex(const std::vector<std::unique_ptr<T>>& list, const std::string& name,
                        const char* kind, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->name == name) return int(i);
        fail(std::string(kind) + " " + quoted(name) + " not found for " + where);
    }

    void readIkTimeline(const std::string& name, const Value& keys, const std::string& animation,
                        std::vector<std::unique_ptr<Timeline>>& timelines) {
        const int index = constraintIndex(data_->ikConstraints, name, "ik constraint", animation);
        const std::string where = "timeline of ik constraint " + quoted(name) + " in " + animation;
        auto timeline = std::make_unique<IkConstraintTimeline>(index);
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            const std::string keyWhere = "a key of " + where;
            // Mix and softness go through addKey and may follow a curve. Softness is scaled like
            // the setup value in readConstraints.
            const float values[2] = {jsonNumber(key, "mix", 1, keyWhere),
                                     jsonNumber(key, "softness", 0, keyWhere) * scale_};
            if (values[1] < 0) fail("'softness' of " + keyWhere + " is negative");
            timeline->addKey(time, values);
            // The settings that have no values in between are kept in switches, one entry per key,
            // in step with the times that addKey records.
            timeline->switches.push_back({boolean(key, "bendPositive", true, keyWhere) ? 1 : -1,
                                          boolean(key, "compress", false, keyWhere),
                                          boolean(key, "stretch", false, keyWhere)});
        });
        readCurves(keys, *timeline, false, where);
        timelines.push_back(std::move(timeline));
    }

    void readTransformTimeline(const std::string& name, const Value& keys, const std::string& animation,
                               std::vector<std::unique_ptr<Timeline>>& timelines) {
        const int index =
            constraintIndex(data_->transformConstraints, name, "transform constraint", animation);
        const std::string where = "timeline of transform constraint " + quoted(name) + " in " + animation;
        auto timeline = std::make_unique<TransformConstraintTimeline>(index);
        readKeys(keys, *timeline, where, [&](const Value& key, float time) {
            const std::string keyWhere = "a key of " + where;
            float values[6];
            if (v38_) { // one mix for both translations and one for both scales
                values[0] = jsonNumber(key, "rotateMix", 1, keyWhere);
                values[1] = values[2] = jsonNumber(key, "translateMix", 1, keyWhere);
                values[3] = values[4] = jsonNumber(key, "scaleMix", 1, keyWhere);
                values[5] = jsonNumber(key, "shearMix", 1, keyWhere);
            } else {
                // As in the setup data, a missing y mix follows the x mix of the same key. The
                // places in values must stay in this order, which the older branch fills as well.
                values[0] = jsonNumber(key, "mixRotate", 1, keyWhere);
                values[1] = jsonNumber(key, "mixX", 1, keyWhere);
                values[2] = jsonNumber(key, "mixY", values[1], keyWhere);
                values[3] = jsonNumber(key, "mixScaleX", 1, keyWhere);
                values[4] = jsonNumber(key, "mixScaleY", values[3], keyWhere);
                values[5] = jsonNumber(key, "mixShearY", 1, keyWhere);
            }
            timeline->addKey(time, values);
        });
        readCurves(keys, *timeline, false, where);
        timelines.push_back(std::move(timeline));
    }

    // position, spacing and mix keys of one path constraint.
    void readPathTimelines(const std::string& name, const Value& map, const std::string& animation,
                           std::vector<std::unique_ptr<Timeline>>& timelines) {
        const int index = constraintIndex(data_->pathConstraints, name, "path constraint", animation);
        // The constraint's setup data is needed for its position and spacing modes, which decide
        // how the keys are scaled.
        const PathConstraintData& path = *data_->pathConstraints[size_t(index)];
        const std::string constraintWhere = "path constraint " + quoted(name) + " in " + animation;
        if (!map.IsObject()) fail("the timelines of " + constraintWhere + " are not an object");
        for (auto t = map.MemberBegin(); t != map.MemberEnd(); ++t) {
            const std::string type(t->name.GetString(), t->name.GetStringLength());
            const std::string where = type + " timeline of " + constraintWhere;
            // Each branch sets property, and the last one does not return, so it has a value from
            // here on.
            TimelineKind property;
            if (type == "position")
                property = TimelineKind::PathPosition;
            else if (type == "spacing")
                property = TimelineKind::PathSpacing;
            else if (type == "mix")
                property = TimelineKind::PathMix;
            else
                fail("unknown timeline type " + quoted(type) + " for " + constraintWhere);
            auto timeline = std::make_unique<PathConstraintTimeline>(index, property);
            readKeys(t->value, *timeline, where, [&](const Value& key, float time) {
                const std::string keyWhere = "a key of " + where;
                // A mix key fills all three values, while position and spacing keys fill the first
                // alone.
                float values[3];
                if (property == TimelineKind::PathMix) {
                    values[0] = jsonNumber(key, v38_ ? "rotateMix" : "mixRotate", 1, keyWhere);
                    values[1] = jsonNumber(key, v38_ ? "translateMix" : "mixX", 1, keyWhere);
                    // The older form has one translate mix for both axes; in the newer one a
                    // missing y follows x.
                    values[2] = v38_ ? values[1] : jsonNumber(key, "mixY", values[1], keyWhere);
                } else {
                    // 3.8 names the value after the timeline.
                    const char* field = v38_ && !member(key, "value") ? type.c_str() : "value";
                    // The same factor as for the setup value in readPathConstraint, so that keys
                    // and setup pose stay in one unit. At scale 0.5, a key of 40 becomes 20 for a
                    // fixed position and stays 40 for a percent one.
                    values[0] =
                        jsonNumber(key, field, 0, keyWhere) *
                        (property == TimelineKind::PathPosition ? positionScale(path) : spacingScale(path));
                }
                timeline->addKey(time, values);
            });
            readCurves(t->value, *timeline, false, where);
            timelines.push_back(std::move(timeline));
        }
    }

    // Gathers the timelines section by section: bones, slots, deforms, draw order, events, and
    // then ik, transform and path constraints. Within a section the order of the file is kept, and
    // the animation receives the list in that order.
    void readAnimation(const std::string& name, const Value& map) {
        const std::string where = "animation " + quoted(name);
        if (!map.IsObject()) fail(where + " is not an object");
        std::vector<std::unique_ptr<Timeline>> timelines;
        if (const Value* bones = objectOf(map, "bones", where))
            for (auto b = bones->MemberBegin(); b != bones->MemberEnd(); ++b) {
                const std::string bone(b->name.GetString(), b->name.GetStringLength());
                const std::string boneWhere = "bone " + quoted(bone) + " in " + where;
                // Looked up before the timelines, so an unknown bone is refused even when no
                // timelines are listed for it.
                const int index = boneNamed(bone, where).index;
                if (!b->value.IsObject()) fail("the timelines of " + boneWhere + " are not an object");
                for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t)
                    readBoneTimeline(t->name.GetString(), t->value, index, boneWhere, timelines);
            }
        if (const Value* slots = objectOf(map, "slots", where))
            for (auto s = slots->MemberBegin(); s != slots->MemberEnd(); ++s) {
                const std::string slot(s->name.GetString(), s->name.GetStringLength());
                const std::string slotWhere = "slot " + quoted(slot) + " in " + where;
                const int index = slotIndex(slot, where);
                if (!s->value.IsObject()) fail("the timelines of " + slotWhere + " are not an object");
                for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t)
                    readSlotTimeline(t->name.GetString(), t->value, index, slotWhere, timelines);
            }
        // The two forms are told apart by their key and not by the version: "deform" has the keys
        // right under the attachment, while "attachments" has one level more. A file with both
        // gets the timelines of both.
        if (const Value* deform = member(map, "deform")) readDeforms(*deform, false, name, timelines);
        if (const Value* attachments = member(map, "attachments"))
            readDeforms(*attachments, true, name, timelines);
        // Both spellings are accepted, and "drawOrder" wins when both are there.
        const Value* drawOrder = member(map, "drawOrder");
        if (!drawOrder) drawOrder = member(map, "draworder");
        if (drawOrder) readDrawOrder(*drawOrder, "the draw order of " + where, timelines);
        if (const Value* events = member(map, "events"))
            readEventKeys(*events, "the events of " + where, timelines);
        if (const Value* iks = objectOf(map, "ik", where))
            for (auto k = iks->MemberBegin(); k != iks->MemberEnd(); ++k)
                readIkTimeline(k->name.GetString(), k->value, where, timelines);
        if (const Value* transforms = objectOf(map, "transform", where))
            for (auto k = transforms->MemberBegin(); k != transforms->MemberEnd(); ++k)
                readTransformTimeline(k->name.GetString(), k->value, where, timelines);
        if (const Value* paths = objectOf(map, "path", where))
            for (auto k = paths->MemberBegin(); k != paths->MemberEnd(); ++k)
                readPathTimelines(k->name.GetString(), k->value, where, timelines);
        // The animation joins the skeleton once all its sections are read, and it takes over the
        // timelines.
        data_->animations.push_back(std::make_unique<Animation>(name, std::move(timelines)));
    }

    // Not owned: it comes from the SkeletonJson and has to stay alive during the read.
    AttachmentLoader& loader_;
    const float scale_;
    // Owns what the raw pointers in slots, constraints and skins refer to, so these stay valid
    // when read hands it over.
    std::unique_ptr<SkeletonData> data_;
    bool v38_ = false;
    // Filled by readAttachment while the skins are read, and worked off by resolveLinkedMeshes
    // after the last one.
    std::vector<LinkedMesh> linked_;
    // Total of spend over the whole file. It is not reset between meshes, timelines or animations,
    // so they all share one budget.
    size_t expanded_ = 0;
};

} // namespace

// loader_ is bound to the loader that ownLoader_ has just created. Members are set up in the order
// of their declaration, so ownLoader_ must be declared before loader_.
SkeletonJson::SkeletonJson(const Atlas& atlas)
    : ownLoader_(std::make_unique<AtlasAttachmentLoader>(atlas)), loader_(*ownLoader_) {}

// Here the caller keeps the loader and must let it live as long as this object uses it.
SkeletonJson::SkeletonJson(AttachmentLoader& loader) : loader_(loader) {}

// Defined where AttachmentLoader.h is included, because destroying ownLoader_ needs the complete
// type.
SkeletonJson::~SkeletonJson() = default;

// Takes a text that ends in a zero character. Null is passed on with length 0, as strlen must not
// be called on it, and is then reported as an empty file.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const char* json) {
    return readSkeletonData(json, json ? std::strlen(json) : 0);
}

// Returns the data, or null with the reason in error_. The reason is cleared at the start, so
// after a successful read it is empty.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const char* json, size_t length) {
    error_.clear();
    if (!json || length == 0) {
        error_ = "skeleton: empty file";
        return nullptr;
    }
    rapidjson::Document document;
    const JsonReadResult read = ReadJson(document, std::string_view(json, length), u"skeleton file");
    if (!read) {
        error_ = "skeleton: invalid JSON at offset " + std::to_string(read.offset) + ": " +
                 (read.tooDeep ? "nested too deep" : rapidjson::GetParseError_En(read.code));
        return nullptr;
    }
    loader_.clearError(); // a reason left from an earlier read is not this read's
    try {
        // The Reader is a temporary. When something throws, it is destroyed with the partly read
        // data before a handler below runs, so the caller sees a complete skeleton or none.
        return Reader(loader_, scale_).read(document);
    } catch (const ReadError& e) {
        error_ = e.what();
    } catch (const std::bad_alloc&) {
        // Running out of memory during the read is reported like a bad file. Exceptions of other
        // kinds are not caught here and go on to the caller.
        error_ = "skeleton: out of memory";
    }
    return nullptr;
}

} // namespace spine
