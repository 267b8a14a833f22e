// ComponentShader: the program of a shader component.
#pragma once

#include <memory>

#include <rapidjson/document.h>

#include "data/model/TQelObjRef.h"

class TShader;

// The shader object's compiled container loaded into a new program under the object's name.
// When the container has the "hlsl4" pixel and vertex programs, usable becomes true: a float
// uniform "time" then follows the clock (seconds) whenever the program is used, and the pixel
// program's other float uniforms but "color" take the numbers that the settings' object "U"
// holds for them. Null without a device or shader object.
std::unique_ptr<TShader> CreateComponentShader(const TQelObjRef& source, const rapidjson::Value& settings,
                                               bool& usable);
