#include "editor/online/PluginRegistrations.h"

#include <map>
#include <unordered_set>

namespace {

std::map<std::string, int32_t>& PartIds() {
    static auto* const ids = new std::map<std::string, int32_t>;
    return *ids;
}

std::unordered_set<const TXMLElement*>& Definitions() {
    static auto* const definitions = new std::unordered_set<const TXMLElement*>;
    return *definitions;
}

} // namespace

void ClearPluginActionPartIds() {
    PartIds().clear();
}

void SetPluginActionPartId(const std::string& name, int32_t id) {
    PartIds()[name] = id;
}

int32_t PluginActionPartId(const std::string& name) {
    const auto found = PartIds().find(name);
    return found == PartIds().end() ? -1 : found->second;
}

void MarkPluginDefinition(const TXMLElement* element) {
    Definitions().insert(element);
}

bool IsPluginDefinition(const TXMLElement* element) {
    return Definitions().count(element) != 0;
}

void ForgetPluginDefinitions() {
    Definitions().clear();
}
