// The engine calling script code: constructors with an argument array under a guard, the
// arguments made from a component's JSON configuration, and the temporaries they hold until the
// call is over.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

class FunctionDef;
class bpParam;
struct bpType;

// What an argument made from JSON holds until the call is over.
struct ScriptArgTemp {
    enum Kind : int32_t { Object = 0, String = 1, WideString = 2, Block = 3 };
    int32_t kind;
    void* pointer;
};

// The allocating constructor called with one 64-bit slot per parameter (integers in the low
// bytes, a float in the low 4 bytes; strings, objects and arrays as pointers): the new object, or
// null after a runtime failure or with the wrong number of slots. One call interface is kept per
// prototype.
void* CallScriptFunction(FunctionDef& constructor, size_t count, const int64_t* args);

// Fills args[index] for the parameter from the JSON value (null when the configuration has no
// such member). A value of another type than the parameter's, or none, gives the empty string, 0
// or null; an integer is read as 32 bits, as the configurations always were.
void JsonToScriptArgument(const rapidjson::Value* value, const bpParam& param, std::vector<int64_t>& args,
                          size_t index, std::vector<ScriptArgTemp>& temps);
void ReleaseScriptArgTemps(std::vector<ScriptArgTemp>& temps);

// A new array of the array type's class holding `count` zeroed elements and one reference, or
// null when the type is no array class.
void* NewZeroedScriptArray(const bpType& type, int64_t count);

struct JsonPoint {
    int32_t x;
    int32_t y;
};
// The members "x" and "y" of a JSON object, each read as a double and truncated toward zero.
JsonPoint ReadJsonPoint(const rapidjson::Value& value);
