// The reader of the particle text format.
#include "graphics/particles/ParticleTableReader.h"

#include <cstring>
#include <lua.hpp>
#include <string_view>

#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"

namespace {

// Builds a particle system from a Lua table by walking its string keys and handing each value to
// the reader for that key. CreateParticleSystem drives the walk and ReadSystemKey stores the
// system's own values; the emitter subtable goes to ReadEmitter, which creates the object through
// MakeEmitter and then fills it from kEmitterKeys. Readers find their value on top of the stack
// and must leave the stack as it was, because the lua_next walk continues from the key below. A
// reader returns false for a value it can't use, and the walk's callback logs the key.
constexpr lua_Integer kMaxListEntries = 1 << 20;

void LogNoTableField(const char* name) {
    QEL_LOG(LOG_ERROR, u"no field %s in particle system", Utf8CStringToWxString(name));
}

// The numbers of a sequence, read raw; false when an entry is no number.
bool ReadNumbers(lua_State* state, int index, std::vector<double>& out) {
    if (!lua_istable(state, index)) return false;
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(state, index));
    // A longer list is refused whole, before memory is reserved for it. ReadImages and
    // ReadImageCenters instead stop after the first 1048576 entries.
    if (count > kMaxListEntries) return false;
    out.reserve(size_t(count));
    for (lua_Integer i = 1; i <= count; ++i) {
        const bool number = lua_rawgeti(state, index, i) == LUA_TNUMBER;
        out.push_back(number ? lua_tonumber(state, -1) : 0);
        lua_pop(state, 1);
        // The pop comes first so that the stack is level on this return too. out then ends in a
        // placeholder 0, so callers must not use it after false.
        if (!number) return false;
    }
    return true;
}

void FillCurve(ParticleCurve& curve, const double* values, size_t count) {
    // Entries alternate time and value, and an unpaired last number is dropped: {0, 1, 0.5, 2, 9}
    // gives times 0, 0.5 and values 1, 2. Testing i + 1 rather than count - 1 keeps a count of 0
    // from wrapping around.
    for (size_t i = 0; i + 1 < count; i += 2) {
        curve.times.push_back(float(values[i]));
        curve.values.push_back(float(values[i + 1]));
    }
}

bool ReadCurve(lua_State* state, int index, ParticleCurve& curve) {
    std::vector<double> numbers;
    if (!ReadNumbers(state, index, numbers)) return false;
    // The curve is reset only once the whole list has been read, so a refused list leaves the
    // earlier curve in place. The reset is needed because FillCurve appends.
    curve = ParticleCurve();
    FillCurve(curve, numbers.data(), numbers.size());
    return true;
}

// Odd counts split at the first -10000, even counts in half.
bool ReadPair(lua_State* state, int index, ParticleCurvePair& pair) {
    std::vector<double> numbers;
    if (!ReadNumbers(state, index, numbers)) return false;
    pair = ParticleCurvePair();
    // Two curves of whole pairs have an even count, and a separator between them makes it odd. {0,
    // 10, 0, 20} splits at 2 into (0, 10) and (0, 20). {0, 10, 1, 20, -10000, 0, 30} has seven
    // numbers, so split is 4 and next is 5: two pairs for the minimum, one for the maximum. An odd
    // count without a separator goes wholly to the minimum and leaves the maximum empty.
    size_t split = numbers.size() / 2, next = split;
    if (numbers.size() % 2 == 1) {
        split = next = numbers.size();
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] == -10000) {
                split = i;
                next = i + 1;
                break;
            }
        }
    }
    FillCurve(pair.minimum, numbers.data(), split);
    FillCurve(pair.maximum, numbers.data() + next, numbers.size() - next);
    return true;
}

bool ReadColorCurve(lua_State* state, int index, ParticleColorCurve& curve) {
    std::vector<double> numbers;
    if (!ReadNumbers(state, index, numbers)) return false;
    curve = ParticleColorCurve();
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        curve.times.push_back(float(numbers[i]));
        const double color = numbers[i + 1];
        // The range test comes before the cast because converting an out-of-range double is
        // undefined; such colours and NaN become 0. ParticleStep reads red from the low byte, so
        // 255 is full red and 65280 full green. A double holds every 32-bit colour exactly, which
        // a float would not.
        curve.colors.push_back(color >= 0 && color < 4294967296.0 ? uint32_t(color) : 0);
    }
    return true;
}

// The entry point of a key of the emitter table: true when the value was used.
using EmitterField = bool (*)(lua_State*, Emitter&);

// The member is a template argument, so each key gets a plain function that fits EmitterField. The
// strict type test refuses a numeric string such as "3", which lua_tonumber would convert.
template <float Emitter::*Member> bool NumberField(lua_State* state, Emitter& e) {
    if (lua_type(state, -1) != LUA_TNUMBER) return false;
    e.*Member = float(lua_tonumber(state, -1));
    return true;
}
template <ParticleCurvePair Emitter::*Member> bool PairField(lua_State* state, Emitter& e) {
    return ReadPair(state, lua_gettop(state), e.*Member);
}
template <ParticleCurve Emitter::*Member> bool CurveField(lua_State* state, Emitter& e) {
    return ReadCurve(state, lua_gettop(state), e.*Member);
}
bool LoopsField(lua_State* state, Emitter& e) {
    if (lua_type(state, -1) != LUA_TNUMBER) return false;
    const double loops = lua_tonumber(state, -1);
    // The fraction is dropped, so 2.5 gives 2; NaN and values outside the two bounds give 0
    // instead of an undefined conversion.
    e.loops = loops > -2147483648.0 && loops < 2147483648.0 ? int32_t(loops) : 0;
    return true;
}
bool DirectionToRotationField(lua_State* state, Emitter& e) {
    if (lua_type(state, -1) != LUA_TBOOLEAN) return false;
    e.directionToRotation = lua_toboolean(state, -1) != 0;
    return true;
}
bool CenterField(lua_State* state, Emitter& e) {
    std::vector<double> numbers;
    if (!ReadNumbers(state, lua_gettop(state), numbers) || numbers.size() != 2) return false;
    e.centerX = float(numbers[0]);
    e.centerY = float(numbers[1]);
    return true;
}
bool ColorOverLifeField(lua_State* state, Emitter& e) {
    return ReadColorCurve(state, lua_gettop(state), e.colorOverLife);
}
// Read when the emitter is created.
bool ConsumedField(lua_State*, Emitter&) { return true; }

struct EmitterKey {
    const char* name;
    EmitterField read;
};

// Searched from the top by ReadEmitter; a key without a row is logged as unknown. The first three
// rows accept values that MakeEmitter looks up itself, so that they are not logged.
const EmitterKey kEmitterKeys[] = {
    {"emitterType", ConsumedField},
    {"image", ConsumedField},
    {"imageType", ConsumedField},
    {"center", CenterField},
    {"loops", LoopsField},
    {"length", NumberField<&Emitter::length>},
    {"angle", NumberField<&Emitter::angle>},
    {"radius", NumberField<&Emitter::radius>},
    {"innerRadius", NumberField<&Emitter::innerRadius>},
    {"sizeX", NumberField<&Emitter::sizeX>},
    {"sizeY", NumberField<&Emitter::sizeY>},
    {"directionToRotation", DirectionToRotationField},
    {"directionToRotationOffset", NumberField<&Emitter::directionToRotationOffset>},
    {"duration", NumberField<&Emitter::duration>},
    {"emissionDirection", PairField<&Emitter::emissionDirection>},
    {"life", PairField<&Emitter::life>},
    {"velocity", PairField<&Emitter::velocity>},
    {"size", PairField<&Emitter::size>},
    {"weight", PairField<&Emitter::weight>},
    {"spin", PairField<&Emitter::spin>},
    {"angularVelocity", PairField<&Emitter::angularVelocity>},
    {"motionRandomness", PairField<&Emitter::motionRandomness>},
    {"visibility", PairField<&Emitter::visibility>},
    {"rotation", PairField<&Emitter::rotation>},
    {"velocityOverLife", CurveField<&Emitter::velocityOverLife>},
    {"sizeOverLife", CurveField<&Emitter::sizeOverLife>},
    {"weightOverLife", CurveField<&Emitter::weightOverLife>},
    {"spinOverLife", CurveField<&Emitter::spinOverLife>},
    {"angularVelocityOverLife", CurveField<&Emitter::angularVelocityOverLife>},
    {"motionRandomnessOverLife", CurveField<&Emitter::motionRandomnessOverLife>},
    {"visibilityOverLife", CurveField<&Emitter::visibilityOverLife>},
    {"numberOfEmitted", CurveField<&Emitter::numberOfEmitted>},
    {"colorOverLife", ColorOverLifeField},
};

std::string WithoutQelPath(std::string path) {
    constexpr std::string_view prefix = "qelpath:";
    // Removes one leading prefix: "qelpath:a.png" becomes "a.png", and a path without it is
    // unchanged. TParticles::Serialize writes the prefix back in front of image paths.
    if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
    return path;
}

std::unique_ptr<Emitter> MakeEmitter(lua_State* state, int table) {
    // The table index must be absolute: after this push a negative one would name another slot.
    // The type is looked up directly because lua_next gives keys in no fixed order, and the object
    // must exist before its fields are read.
    lua_pushstring(state, "emitterType");
    const bool named = lua_rawget(state, table) == LUA_TSTRING;
    // Copied before the pop, since Lua may free the string once it is off the stack.
    const std::string type = named ? lua_tostring(state, -1) : std::string();
    lua_pop(state, 1);
    if (type == "line") return std::make_unique<LineEmitter>();
    if (type == "basic") return std::make_unique<Emitter>();
    if (type == "circle") return std::make_unique<CircleEmitter>();
    if (type == "square") return std::make_unique<SquareEmitter>();
    if (type == "box") return std::make_unique<BoxEmitter>();
    if (type == "point") return std::make_unique<PointEmitter>();
    if (type == "image") {
        auto emitter = std::make_unique<ImageEmitter>();
        lua_pushstring(state, "image");
        const std::string image = lua_rawget(state, table) == LUA_TSTRING ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        lua_pushstring(state, "imageType");
        const bool alpha = lua_rawget(state, table) == LUA_TSTRING && std::strcmp(lua_tostring(state, -1), "alpha") == 0;
        lua_pop(state, 1);
        emitter->LoadImage(WithoutQelPath(image), alpha ? ImageEmitter::MODE_ALPHA : ImageEmitter::MODE_COLOR);
        return emitter;
    }
    QEL_LOG(LOG_ERROR, u"no emittertype %s", Utf8CStringToWxString(type.c_str()));
    return nullptr;
}

// Calls visit(key) with the value on top for every string key of the table, read raw.
template <class Visit> void ForEachStringKey(lua_State* state, int table, Visit visit) {
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        // The type is tested before lua_tostring, which would turn a number key into a string in
        // place and confuse lua_next. Other keys are logged as "?".
        if (lua_type(state, -2) == LUA_TSTRING)
            visit(lua_tostring(state, -2));
        else
            LogNoTableField("?");
        // Removes the value but keeps the key, from which lua_next finds the following entry.
        lua_pop(state, 1);
    }
}

std::unique_ptr<Emitter> ReadEmitter(lua_State* state, int table) {
    std::unique_ptr<Emitter> emitter = MakeEmitter(state, table);
    if (!emitter) return nullptr;
    ForEachStringKey(state, table, [&](const char* key) {
        for (const EmitterKey& field : kEmitterKeys) {
            if (std::strcmp(field.name, key) == 0) {
                if (!field.read(state, *emitter)) LogNoTableField(key);
                return;
            }
        }
        LogNoTableField(key);
    });
    return emitter;
}

bool IntegerValue(lua_State* state, int32_t& out) {
    if (lua_type(state, -1) != LUA_TNUMBER) return false;
    const double value = lua_tonumber(state, -1);
    // Truncates toward zero, so 2.5 gives 2, while 3000000000 is out of range and gives 0.
    out = value > -2147483648.0 && value < 2147483648.0 ? int32_t(value) : 0;
    return true;
}

bool ReadImages(lua_State* state, TParticles& system) {
    const int list = lua_gettop(state);
    if (!lua_istable(state, list)) return false;
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(state, list));
    for (lua_Integer i = 1; i <= count && i <= kMaxListEntries; ++i) {
        // Entries that are not strings are skipped without a gap: {"a", 5, "b"} stores two paths.
        if (lua_rawgeti(state, list, i) == LUA_TSTRING) system.imagePaths.push_back(WithoutQelPath(lua_tostring(state, -1)));
        lua_pop(state, 1);
    }
    return true;
}

bool ReadImageCenters(lua_State* state, TParticles& system) {
    const int list = lua_gettop(state);
    if (!lua_istable(state, list)) return false;
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(state, list));
    for (lua_Integer i = 1; i <= count && i <= kMaxListEntries; ++i) {
        lua_rawgeti(state, list, i);
        std::vector<double> pivot;
        if (ReadNumbers(state, lua_gettop(state), pivot) && pivot.size() == 2)
            system.imageCenters.emplace_back(float(pivot[0]), float(pivot[1]));
        lua_pop(state, 1);
    }
    return true;
}

bool ReadSystemKey(lua_State* state, TParticles& system, const char* key) {
    const int value = lua_gettop(state);
    if (std::strcmp(key, "creationRate") == 0) return IntegerValue(state, system.creationRate);
    if (std::strcmp(key, "maximum") == 0) return IntegerValue(state, system.maximum);
    if (std::strcmp(key, "warmup") == 0) return IntegerValue(state, system.warmup);
    if (std::strcmp(key, "shader") == 0) return IntegerValue(state, system.shader);
    if (std::strcmp(key, "transferMode") == 0) {
        if (lua_type(state, value) != LUA_TSTRING) return false;
        system.additive = std::strcmp(lua_tostring(state, value), "add") == 0;
        return true;
    }
    if (std::strcmp(key, "imageChoice") == 0) {
        if (lua_type(state, value) == LUA_TNUMBER) {
            system.imageDuration = lua_tonumber(state, value);
            system.randomImage = false;
        } else if (lua_type(state, value) == LUA_TSTRING) {
            system.imageDuration = 0;
            system.randomImage = true;
        } else {
            return false;
        }
        return true;
    }
    if (std::strcmp(key, "images") == 0) return ReadImages(state, system);
    if (std::strcmp(key, "imageCenter") == 0) return ReadImageCenters(state, system);
    if (std::strcmp(key, "emitter") == 0) {
        if (!lua_istable(state, value)) return false;
        // Counts as used even when the result is null, because MakeEmitter has already logged the
        // unknown type.
        system.emitter = ReadEmitter(state, value);
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<TParticles> CreateParticleSystem(lua_State* state, int index) {
    // Null is also returned when the stack can't grow. The deepest read takes five of the eight
    // slots: a system key and value, an emitter key and value, and one list number.
    if (!lua_istable(state, index) || !lua_checkstack(state, 8)) return nullptr;
    const int table = lua_absindex(state, index);
    auto system = std::make_unique<TParticles>();
    ForEachStringKey(state, table, [&](const char* key) {
        if (!ReadSystemKey(state, *system, key)) LogNoTableField(key);
    });
    // Must follow the whole walk, as the steps use the emitter, creationRate and maximum, whose
    // keys may come in any order. WarmUp caps the count, so a warmup of 1000 runs 360 steps.
    system->WarmUp();
    return system;
}
