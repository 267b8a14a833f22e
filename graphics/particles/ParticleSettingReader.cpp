// ParticleSettingReader: the keys of each value type as tables walked by one lookup.
#include "graphics/particles/ParticleSettingReader.h"

#include <cstring>
#include <lua.hpp>
#include <vector>

#include "graphics/particles/TParticles.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"

namespace {

// Applies one script setting to a particle system, chosen first by the type of its Lua value and
// then by its key. ApplyParticleSetting switches on the type; ApplyNumber and ApplyTable look the
// key up in tables that pair a name with a member pointer, so a further setting of a listed kind
// needs just a new row. A helper that returns false has changed no setting, and its caller logs
// the key. Settings kept in the emitter need the system to have one; those of the system itself
// work without it.
void LogNoSettingField(const char* key) {
    QEL_LOG(LOG_ERROR, u"no field %s in particle system", Utf8CStringToWxString(key));
}

// The script interface's integer of a number: one with a fraction gives 0.
int32_t IntegerOf(lua_State* state, int index) {
    // lua_tointegerx accepts a float with a whole value, so 3.0 gives 3, while 2.5 clears
    // isInteger and gives 0. The table reader's IntegerValue cuts 2.5 to 2 instead.
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(state, index, &isInteger);
    return isInteger ? static_cast<int32_t>(value) : 0;
}

// Entry must have a C string member named key. The scan is linear and case-sensitive, and null
// means the key is not in this table, so a caller can go on to the next one.
template <class Entry> const Entry* Find(const Entry* table, size_t count, const char* key) {
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(table[i].key, key) == 0) return &table[i];
    return nullptr;
}

struct FloatKey {
    const char* key;
    float Emitter::*member;
};

const FloatKey kEmitterNumbers[] = {
    {"length", &Emitter::length},     {"angle", &Emitter::angle},
    {"radius", &Emitter::radius},     {"innerRadius", &Emitter::innerRadius},
    {"sizeX", &Emitter::sizeX},       {"sizeY", &Emitter::sizeY},
    {"duration", &Emitter::duration}, {"directionToRotationOffset", &Emitter::directionToRotationOffset},
};

struct IntegerKey {
    const char* key;
    int32_t TParticles::*member;
};

const IntegerKey kSystemIntegers[] = {
    {"shader", &TParticles::shader},
    {"creationRate", &TParticles::creationRate},
    {"maximum", &TParticles::maximum},
    {"warmup", &TParticles::warmup},
};

struct PairKey {
    const char* key;
    ParticleCurvePair Emitter::*member;
};

const PairKey kPairs[] = {
    {"emissionDirection", &Emitter::emissionDirection},
    {"visibility", &Emitter::visibility},
    {"velocity", &Emitter::velocity},
    {"weight", &Emitter::weight},
    {"life", &Emitter::life},
    {"size", &Emitter::size},
    {"rotation", &Emitter::rotation},
    {"angularVelocity", &Emitter::angularVelocity},
    {"motionRandomness", &Emitter::motionRandomness},
    {"spin", &Emitter::spin},
};

struct CurveKey {
    const char* key;
    ParticleCurve Emitter::*member;
};

const CurveKey kCurves[] = {
    {"velocityOverLife", &Emitter::velocityOverLife},
    {"angularVelocityOverLife", &Emitter::angularVelocityOverLife},
    {"motionRandomnessOverLife", &Emitter::motionRandomnessOverLife},
    {"sizeOverLife", &Emitter::sizeOverLife},
    {"spinOverLife", &Emitter::spinOverLife},
    {"weightOverLife", &Emitter::weightOverLife},
    {"numberOfEmitted", &Emitter::numberOfEmitted},
    {"visibilityOverLife", &Emitter::visibilityOverLife},
};

template <class Entry, size_t N> const Entry* Find(const Entry (&table)[N], const char* key) {
    return Find(table, N, key);
}

// The numbers of the table's elements 1, 2, ... up to the first nil or non-number.
std::vector<float>& ReadNumberList(lua_State* state, int index) {
    // One buffer serves every call, so the returned reference holds these numbers just until the
    // next call.
    static std::vector<float> scratch;
    scratch.clear();
    // The type test is strict: {1, 2, "x", 4} gives 1 and 2, and a numeric string ends the list as
    // well. The pop after the loop removes the value that ended it.
    for (lua_Integer i = 1; lua_rawgeti(state, index, i) == LUA_TNUMBER; ++i) {
        scratch.push_back(float(lua_tonumber(state, -1)));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return scratch;
}

bool ApplyNumber(lua_State* state, TParticles& system, const char* key, int index) {
    if (std::strcmp(key, "imageChoice") == 0) {
        system.imageDuration = lua_tonumber(state, index);
        system.randomImage = false;
        return true;
    }
    // These members lie in the system, so they are handled before an emitter is required. A new
    // warmup is just stored here; no steps are run.
    if (const IntegerKey* entry = Find(kSystemIntegers, key)) {
        system.*(entry->member) = IntegerOf(state, index);
        return true;
    }
    Emitter* options = system.emitter.get();
    if (!options) return false;
    if (std::strcmp(key, "loops") == 0) {
        const double loops = lua_tonumber(state, index);
        // Converting a double outside the int32_t range is undefined, so such values and NaN give
        // 0. Within it the fraction is dropped: 2.5 gives 2, and -2147483648.5 still gives
        // -2147483648.
        options->loops = loops > -2147483649.0 && loops < 2147483648.0 ? int32_t(loops) : 0;
        return true;
    }
    if (const FloatKey* entry = Find(kEmitterNumbers, key)) {
        options->*(entry->member) = float(lua_tonumber(state, index));
        return true;
    }
    return false;
}

bool ApplyTable(lua_State* state, Emitter& options, const char* key, int index) {
    const std::vector<float>& list = ReadNumberList(state, index);
    if (const PairKey* entry = Find(kPairs, key)) {
        (options.*(entry->member)).Assign(list);
        return true;
    }
    if (const CurveKey* entry = Find(kCurves, key)) {
        (options.*(entry->member)).Assign(list);
        return true;
    }
    if (std::strcmp(key, "colorOverLife") == 0) {
        options.colorOverLife.Assign(list);
        return true;
    }
    // A list of another length falls through to false, so {3, 4, 5} leaves the centre alone and
    // its key is logged.
    if (std::strcmp(key, "center") == 0 && list.size() == 2) {
        options.centerX = list[0];
        options.centerY = list[1];
        return true;
    }
    return false;
}

} // namespace

void ApplyParticleSetting(lua_State* state, TParticles& system, const char* key, int index) {
    index = lua_absindex(state, index);
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        if (system.emitter && std::strcmp(key, "directionToRotation") == 0)
            system.emitter->directionToRotation = lua_toboolean(state, index) != 0;
        else
            LogNoSettingField(key);
        break;
    case LUA_TNUMBER:
        if (!ApplyNumber(state, system, key, index)) LogNoSettingField(key);
        break;
    case LUA_TSTRING:
        if (std::strcmp(key, "imageChoice") == 0) {
            system.imageDuration = 0;
            system.randomImage = true;
        } else if (std::strcmp(key, "transferMode") == 0) {
            system.additive = std::strcmp(lua_tostring(state, index), "add") == 0;
        } else {
            LogNoSettingField(key);
        }
        break;
    case LUA_TTABLE:
        // Without an emitter, or when the Lua stack can't grow, the table is ignored with no log
        // entry; the message is for a key that ApplyTable refused.
        if (system.emitter && lua_checkstack(state, 2) && !ApplyTable(state, *system.emitter, key, index))
            LogNoSettingField(key);
        break;
    default:
        break;
    }
}
