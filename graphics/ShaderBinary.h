// The shader container ("QSBIN\n" and its per-target, per-stage entries) and the reader
// that takes one entry out of it. Lengths and offsets come from outside data and are
// checked against the container before use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShaderConstantInfo {
    // 0 other, 1-4 float scalar or vector, 5 texture, 6 integer scalar.
    int32_t type = 0;
    // In 4-byte components; the sampler slot for a texture ("_t_" + sampler name).
    int32_t offset = 0;
    std::string name;
};

struct ShaderAttributeInfo {
    std::string semantic;
    std::string name;
    int32_t components = 0;
    int32_t componentSize = 0;
};

struct ShaderBinaryEntry {
    std::string code;
    std::vector<ShaderConstantInfo> constants;
    std::vector<ShaderAttributeInfo> attributes;
    // The stage's constant block in 4-byte components.
    int32_t constantSize = 0;
};

// One entry as the container holds it: "<target>;<stage>;<layout length>;<layout><payload
// length>;<payload>". stage is "vs" or "ps".
std::string ShaderBinaryRecord(const std::string& target, const std::string& stage, const std::string& layout,
                               const std::string& payload);

// Finds the entry of target ("glsl", "hlsl3", "hlsl4", ...) and stage ("vs", "ps"); the
// shader name is used in messages only. The entry is cleared first, and left cleared on
// failure.
bool ReadShaderBinaryEntry(const std::string& container, const std::string& shaderName,
                           const std::string& target, const std::string& stage, ShaderBinaryEntry& entry);
