// The shader container's entries written and read. Every field is read through one cursor that never leaves
// the bytes it was given; a length or a number that does not fit is a malformed container.
#include "graphics/ShaderBinary.h"

#include <limits>
#include <string_view>

#include "platform/MessageLog.h"

namespace {

// Writes single container entries and finds one by scanning from the front. ReadShaderBinaryEntry
// steps a Cursor over each entry by its stated lengths, and only the match has its layout parsed,
// attributes before the first '#' and constants after it. The cursor hands out views into the
// container, while the results are copied into the entry.
constexpr std::string_view kMagic = "QSBIN\n";

// The engine's ';'-terminated decimal reader: an optional '-', then every character up to
// ';' or the end adds (c - '0') times its place value, unvalidated. Saturates instead of
// overflowing; callers check the range.
int64_t ParseNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    constexpr int64_t kLimit = int64_t(1) << 40;
    int64_t value = 0;
    for (char c : text) {
        // Unvalidated characters still count: "1.5" gives 1, then 8, then 85. Empty text gives 0.
        value = value * 10 + (c - '0');
        // Clamping at each step keeps the next multiplication by ten within 64 bits.
        if (value > kLimit || value < -kLimit) {
            value = value > 0 ? kLimit : -kLimit;
            break;
        }
    }
    return negative ? -value : value;
}

int32_t ToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Keeps position at or below bytes.size(), which the subtraction in Length relies on.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return position >= bytes.size(); }
    char Peek() const { return AtEnd() ? '\0' : bytes[position]; }

    // The text up to the next ';' (which is consumed); false when there is none.
    bool Field(std::string_view& out) {
        const size_t end = bytes.find(';', position);
        if (end == std::string_view::npos) return false;
        out = bytes.substr(position, end - position);
        position = end + 1;
        return true;
    }
    // Like Field, but the rest of the bytes count as the last field.
    std::string_view FieldOrRest() {
        std::string_view out;
        if (Field(out)) return out;
        out = bytes.substr(position);
        position = bytes.size();
        return out;
    }
    // A length field that must fit in the bytes still to come.
    bool Length(size_t& out) {
        std::string_view text;
        if (!Field(text)) return false;
        const int64_t value = ParseNumber(text);
        if (value < 0 || uint64_t(value) > bytes.size() - position) return false;
        out = size_t(value);
        return true;
    }
    // The count must come from Length: substr would shorten the view, but position would still
    // move by the full count.
    std::string_view Take(size_t count) {
        const std::string_view out = bytes.substr(position, count);
        position += count;
        return out;
    }

private:
    std::string_view bytes;
    size_t position = 0;
};

// Missing trailing fields read as empty or 0, and an empty name ends the list.
void ReadAttributes(std::string_view part, std::vector<ShaderAttributeInfo>& out) {
    Cursor cursor(part);
    while (!cursor.AtEnd()) {
        ShaderAttributeInfo info;
        info.name = cursor.FieldOrRest();
        if (info.name.empty()) break;
        info.components = ToInt32(ParseNumber(cursor.FieldOrRest()));
        info.componentSize = ToInt32(ParseNumber(cursor.FieldOrRest()));
        info.semantic = cursor.FieldOrRest();
        out.push_back(std::move(info));
    }
}

// Reads name, offset and an optional type until "#size": "tint;4;3;fade;8;#size;12" gives tint
// type 3, fade type 0 and a constantSize of 12.
void ReadConstants(std::string_view part, ShaderBinaryEntry& entry) {
    Cursor cursor(part);
    while (!cursor.AtEnd()) {
        const std::string_view name = cursor.FieldOrRest();
        if (name == "#size") {
            entry.constantSize = ToInt32(ParseNumber(cursor.FieldOrRest()));
            return;
        }
        ShaderConstantInfo info;
        info.name = name;
        info.offset = ToInt32(ParseNumber(cursor.FieldOrRest()));
        // A digit here can only be a type, so constant names must not start with one.
        if (cursor.Peek() >= '0' && cursor.Peek() <= '9')
            info.type = ToInt32(ParseNumber(cursor.FieldOrRest()));
        entry.constants.push_back(std::move(info));
    }
}

bool Incompatible(const std::string& shaderName, ShaderBinaryEntry& entry) {
    entry = ShaderBinaryEntry();
    QEL_LOG(LOG_ERROR, u"Shader Binary incompatible %s", Utf8ToWxString(shaderName));
    return false;
}

} // namespace

// Layout "a;b" and payload "xyz" for glsl and vs give "glsl;vs;3;a;b3;xyz". The lengths let both
// hold any byte, but target and stage must not contain ';'. The magic is not added.
std::string ShaderBinaryRecord(const std::string& target, const std::string& stage, const std::string& layout,
                               const std::string& payload) {
    return target + ";" + stage + ";" + std::to_string(layout.size()) + ";" + layout +
           std::to_string(payload.size()) + ";" + payload;
}

bool ReadShaderBinaryEntry(const std::string& container, const std::string& shaderName,
                           const std::string& target, const std::string& stage, ShaderBinaryEntry& entry) {
    entry = ShaderBinaryEntry();
    // A container with nothing after the magic is reported as absent, not as incompatible.
    if (container.size() <= kMagic.size()) {
        QEL_LOG(LOG_ERROR, u"Shader Binary doesnt exist %s", Utf8ToWxString(shaderName));
        return false;
    }
    if (std::string_view(container).substr(0, kMagic.size()) != kMagic)
        return Incompatible(shaderName, entry);

    Cursor cursor(std::string_view(container).substr(kMagic.size()));
    for (;;) {
        std::string_view entryTarget, entryStage;
        size_t layoutLength = 0, codeLength = 0;
        if (!cursor.Field(entryTarget) || !cursor.Field(entryStage) || !cursor.Length(layoutLength))
            return Incompatible(shaderName, entry);
        const std::string_view layout = cursor.Take(layoutLength);
        if (!cursor.Length(codeLength)) return Incompatible(shaderName, entry);
        const std::string_view code = cursor.Take(codeLength);
        // Both blocks are already consumed here, so a mismatch leaves the cursor at the next
        // entry. The first match wins, and later entries are not checked.
        if (entryTarget == target && entryStage == stage) {
            const size_t hash = layout.find('#');
            ReadAttributes(layout.substr(0, hash), entry.attributes);
            if (hash != std::string_view::npos) ReadConstants(layout.substr(hash + 1), entry);
            entry.code = code;
            return true;
        }
        // Ending exactly after an entry means the target is absent; leftover bytes are read as
        // another entry.
        if (cursor.AtEnd()) {
            QEL_LOG(LOG_ERROR, u"Shader Binary doesnt contain %s %s", Utf8ToWxString(target),
                    Utf8ToWxString(shaderName));
            return false;
        }
    }
}
