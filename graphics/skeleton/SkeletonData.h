// The setup data of a skeleton as read from its file: bones, slots, skins, constraints,
// events and animations. Immutable once read; skeletons are built over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/skeleton/Animation.h"
#include "graphics/skeleton/Color.h"
#include "graphics/skeleton/Skin.h"

namespace spine {

// How a bone takes its parent's transform.
enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    int index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
    bool skinRequired = false; // posed only while a skin that lists the bone is set
};

struct SlotData {
    int index = 0;
    std::string name;
    BoneData* bone = nullptr;
    Color color;
    Color darkColor{0, 0, 0, 1};
    bool hasDarkColor = false;
    std::string attachmentName; // empty: no attachment in the setup pose
    BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue, audioPath;
    float volume = 1, balance = 0;
};

struct IkConstraintData {
    std::string name;
    int order = 0;
    std::vector<BoneData*> bones; // one or two
    BoneData* target = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false, uniform = false;
    bool skinRequired = false; // applied only while a skin that lists the constraint is set
};

struct TransformConstraintData {
    std::string name;
    int order = 0;
    std::vector<BoneData*> bones;
    BoneData* target = nullptr;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    bool relative = false, local = false;
    bool skinRequired = false; // applied only while a skin that lists the constraint is set
};

// Where the first bone sits on the path, how far apart the bones are, and how they turn.
enum class PositionMode { Fixed, Percent };
enum class SpacingMode { Length, Fixed, Percent, Proportional };
enum class RotateMode { Tangent, Chain, ChainScale };

struct PathConstraintData {
    std::string name;
    int order = 0;
    std::vector<BoneData*> bones;
    SlotData* target = nullptr; // the slot showing the path attachment
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
    bool skinRequired = false; // applied only while a skin that lists the constraint is set
};

class SkeletonData {
public:
    std::string name, version, hash;
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<std::unique_ptr<BoneData>> bones; // parents before children
    std::vector<std::unique_ptr<SlotData>> slots; // setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> pathConstraints;

    BoneData* findBone(const std::string& name) const;
    SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    EventData* findEvent(const std::string& name) const;
    Animation* findAnimation(const std::string& name) const;
};

} // namespace spine
