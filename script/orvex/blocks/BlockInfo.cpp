/*
 * Answers whether a block's pins are connected and keeps the default values of its inputs with the
 * texts shown for them. A default is looked up by pin, made from the pin's type kind when missing,
 * and then owned by the block. Making one leaves its text empty; UpdateText fills it from the
 * value and the pin's current type, so it has to run again after either changes.
 */
#include "script/orvex/blocks/BlockInfo.h"

#include <algorithm>
#include <cstdio>

#include "script/orvex/compiler/DeclarationNodes.h"

namespace {

std::string FormatBlockNumber(const char* format, double value) {
    // Room for the widest double: %f writes up to 309 digits before the point, and snprintf would
    // cut anything longer.
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatBlockInt(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

bool ConnectedAt(const std::vector<BlockConnection>& connections, int32_t pin) {
    return std::any_of(connections.begin(), connections.end(),
                       [pin](const BlockConnection& c) { return c.pin == pin; });
}

} // namespace

void BlockDefault::UpdateText(const BlockPin& pin) {
    // The pin's type decides before the value's kind, since an enumeration's value is stored as a
    // plain int (kind 5) and would otherwise show as a number.
    if (pin.type.kind == TypeKind::Enum) {
        if (!pin.type.enumDef) {
            displayText = FormatBlockInt(value.intValue);
            return;
        }
        // The last enumerator of the value wins; none keeps the text.
        for (const EnumDef::Value& enumerator : pin.type.enumDef->values)
            if (enumerator.value == value.intValue) displayText = enumerator.name;
        return;
    }
    switch (value.kind) {
    case 4: displayText = value.boolValue ? "true" : "false"; break;
    case 5:
    // A char shows as its code: a new char default, a space, reads "32".
    case 6: displayText = FormatBlockInt(value.intValue); break;
    case 7: displayText = FormatBlockNumber("%f", static_cast<double>(value.floatValue)); break;
    case 8: displayText = FormatBlockNumber("%f", value.doubleValue); break;
    case 11: displayText = value.text; break;
    case BlockValueNull: displayText = "null"; break;
    // Any other kind leaves the previous text standing.
    default: break;
    }
}

std::unique_ptr<BlockDefault> CreateBlockDefault(int32_t pin, TypeKind kind) {
    auto made = std::make_unique<BlockDefault>();
    made->pin = pin;
    switch (kind) {
    case TypeKind::Bool: made->value.kind = 4; break;
    case TypeKind::Int:
    case TypeKind::Enum: made->value.kind = 5; break;
    case TypeKind::Char:
        made->value.kind = 6;
        made->value.intValue = ' ';
        break;
    case TypeKind::Float: made->value.kind = 7; break;
    case TypeKind::Double: made->value.kind = 8; break;
    case TypeKind::String: made->value.kind = 11; break;
    case TypeKind::Class:
    case TypeKind::Array:
    case TypeKind::Func: made->value.kind = BlockValueNull; break;
    default: return nullptr;
    }
    return made;
}

int32_t IndexOfLink(const TQelObjRef& handle, std::vector<TObjectId>& links) {
    if (handle.IsEmpty()) return -1;
    const TObjectId id = handle.GetId();
    const auto found = std::find(links.begin(), links.end(), id);
    if (found != links.end()) return static_cast<int32_t>(found - links.begin());
    // With links {A, B}, a handle to B gives 1 and one to C appends it and gives 2.
    links.push_back(id);
    return static_cast<int32_t>(links.size() - 1);
}

bool BlockInfo::IsInputConnected(int32_t pin) const {
    return ConnectedAt(inputConnections, pin);
}

bool BlockInfo::IsOutputConnected(int32_t pin) const {
    // Takes the output's own index, as connections store it: output 2 is asked for as 2, not as
    // pin id 1002.
    return ConnectedAt(outputConnections, pin);
}

bool BlockInfo::HasEditableDefault(int32_t pin) const {
    // The pin must be a valid input index; nothing checks it here. Array and Func inputs can hold
    // a null default yet are not editable.
    switch (inputs[size_t(pin)].type.kind) {
    case TypeKind::Bool:
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
    case TypeKind::String:
    case TypeKind::Class: return true;
    default: return false;
    }
}

BlockDefault* BlockInfo::FindDefault(int32_t pin) const {
    for (const auto& entry : defaults)
        if (entry->pin == pin) return entry.get();
    return nullptr;
}

BlockDefault* BlockInfo::GetDefault(int32_t pin) {
    if (BlockDefault* found = FindDefault(pin)) return found;
    std::unique_ptr<BlockDefault> made = CreateBlockDefault(pin, inputs[size_t(pin)].type.kind);
    if (!made) return nullptr;
    defaults.push_back(std::move(made));
    // The pointer survives later additions, because the vector holds owning pointers and moves
    // those, not the defaults.
    return defaults.back().get();
}

const std::string& BlockInfo::GetDefaultText(int32_t pin) {
    // Static, so that the returned reference outlives the call for a pin that takes no default.
    static const std::string none;
    if (BlockDefault* found = FindDefault(pin)) return found->displayText;
    BlockDefault* made = GetDefault(pin);
    if (!made) return none;
    made->UpdateText(inputs[size_t(pin)]);
    return made->displayText;
}

void BlockInfo::UpdateDefaultTexts(int32_t pin) {
    for (const auto& entry : defaults)
        if (entry->pin == pin) entry->UpdateText(inputs[size_t(pin)]);
}

void BlockInfo::UpdateDefaultTexts() {
    // Defaults stay when the pins are rebuilt, so one may name an input that no longer exists; it
    // is passed over and keeps its text.
    for (const auto& entry : defaults)
        if (entry->pin >= 0 && entry->pin < InputCount()) entry->UpdateText(inputs[size_t(entry->pin)]);
}
