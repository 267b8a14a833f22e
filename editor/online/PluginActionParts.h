// The definition of a plug-in's custom action part, as both registrations fill it (the Lua
// registerActionPart from its table, Editor.RegisterActionPart from its configuration object),
// and its entry in the editor: one definition element among the action-part definitions and the
// link rules of its links and string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ActionPartDefinition {
    struct Link {
        std::string text;
        bool use = false;
        int32_t control = 0;
    };
    struct Integer {
        std::string text;
        int32_t control = 0, min = 0, max = 0, val = 0;
        std::vector<std::string> options;
    };
    bool isIf = false;
    std::string group;
    Link link1, link2;
    int32_t integersUse = 0;
    bool useInt3 = false;
    std::string pointLabel;
    int32_t pointDialog = 0;
    Integer integer1, integer2, integer3;
    std::string pathText;
    bool pathUse = false;
    int32_t pathFilter = 0;
    std::string stringText;
    int32_t stringUse = 0;
    std::vector<std::string> stringOptions;
    // Each list given adds one link rule, also when it is empty.
    std::optional<std::vector<std::string>> link1Filter, link2Filter, stringFilter;
};

// Adds the definition of the part with that name and id. Grouped: it lands at the end of the
// first run of its group, and a group that the definitions' groups do not name becomes "custom";
// otherwise it is appended in the group "custom".
void AddPluginActionPart(const std::string& name, int32_t id, const ActionPartDefinition& definition, bool grouped);
