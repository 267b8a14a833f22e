// Lua in the forms game scripts use: handlers reading and writing a shared state table, grown
// until the text has the given bytes or the handler index reaches its limit.
#pragma once

#include <climits>
#include <cstddef>
#include <string>

inline std::string GeneratedLuaHandlers(size_t bytes, int indexLimit = INT_MAX) {
    std::string text = "local state = {count = 0, names = {}}\n";
    for (int i = 0; text.size() < bytes && i < indexLimit; i += 8) {
        const std::string n = std::to_string(i);
        text += "function handler" + n +
                "(object, value)\n"
                "  local total = state.count + value * 2 - #state.names\n"
                "  if object.visible and total > " +
                n +
                " then\n"
                "    state.names[#state.names + 1] = 'item' .. tostring(total)\n"
                "  elseif not object.hidden then\n"
                "    for k, v in pairs(state.names) do print(k, v) end\n"
                "  end\n"
                "end\n";
    }
    return text;
}
