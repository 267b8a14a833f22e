// ComponentKindTable: the component kinds an owner can hold, with their labels, whether an
// owner may hold one only, and their settings in sheet order (type code, label, JSON key,
// default and the preview member the value feeds). Filled once on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An enumeration's entries in order: name and value.
using ComponentEnumeration = std::vector<std::pair<std::string, int32_t>>;

// The setting type codes; the stored form of each is in ComponentSettings.h.
enum ComponentSettingType : int32_t {
    kSettingInt = 1,
    kSettingFloat = 2,
    kSettingBox = 4,
    kSettingPath = 5,
    kSettingPoint = 6,
    kSettingBool = 7,
    kSettingString = 8,
    kSettingEnum = 9,
    kSettingBoolArray = 10,
    kSettingIntArray = 11,
    kSettingFloatArray = 12,
    kSettingEnumArray = 13,
    kSettingStringArray = 14,
    kSettingPointArray = 15,
    kSettingText = 20,
    kSettingFont = 22,
    kSettingClass = 23,
    kSettingParticles = 24,
    kSettingShader = 25,
    kSettingAudioBus = 26,
    kSettingTableLinkFirst = 30, // an object of table (type - 30)
    kSettingTableLinkLast = 73,
    kSettingPointList = 102,
    kSettingPathList = 103,
    kSettingAlignment = 150,
};

enum ComponentKindNumber : int32_t {
    kKindTransform = 0,
    kKindText = 1,
    kKindParticles = 2,
    kKindBody = 3,
    kKindShader = 7,
    kKindBehaviour = 8,
    kKindMovie = 9,
    kKindBoxFixture = 100,
    kKindCircleFixture = 101,
    kKindEdgesFixture = 102,
    kKindTileMap = 103,
};

// Where a preview record takes a setting's value; kNone for none.
enum class PreviewMember : int32_t {
    kNone, kPosition, kScaleX, kScaleY, kRotation, kOffset, kText, kFont, kAlignment, kApplyRotateScale,
    kParticles, kShader, kPoints, kCentre, kRadius, kBox, kFile, kAdditive, kScale, kLoop, kAudioBus,
};

struct ComponentSetting {
    int32_t type = 0;
    std::string label;
    std::string key;
    // A float for float settings, an int otherwise.
    union {
        int32_t intDefault = 0;
        float floatDefault;
    };
    PreviewMember member = PreviewMember::kNone;
    const ComponentEnumeration* enumeration = nullptr;
};

struct ComponentKind {
    int32_t number = 0;
    std::string label;
    bool single = false;
    std::vector<ComponentSetting> settings;
    // The enumerations the settings point to, for kinds built from a script class.
    std::vector<std::unique_ptr<ComponentEnumeration>> enumerations;
};

// Fills the table when it is empty; it is never emptied.
void RegisterComponentKinds();
// Filled on first use.
const std::vector<ComponentKind>& ComponentKindTable();
// The last kind with the number, or null.
const ComponentKind* FindComponentKind(int32_t number);
// A setting whose value is a position in ComponentLinks.
bool IsLinkSetting(int32_t type);
