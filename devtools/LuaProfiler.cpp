// The Lua call profile: nodes in one array named by index, children as index lists, names
// interned once. Every walk over the tree is iterative: a deep recursion in a script makes a
// path as deep as itself.
#include "devtools/LuaProfiler.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>
#include <utility>

#include <lua.hpp>

#include "data/model/TQelObjRef.h"
#include "devtools/DebuggerSession.h"
#include "devtools/ScriptStops.h"
#include "platform/ThreadServices.h"

namespace {

using ProfileClock = std::chrono::steady_clock;

constexpr int kReportWaitMs = 5000;

struct LuaProfileNode {
    int32_t name = 0;
    double total = 0; // ms
    double self = 0;  // ms
    std::vector<int32_t> children;
};

struct LuaProfile {
    std::vector<LuaProfileNode> nodes;
    std::vector<std::string> names;
    std::unordered_map<std::string, int32_t> nameIndex;
    std::map<int32_t, int32_t> roots; // name index -> node index
    int32_t current = -1;
    ProfileClock::time_point lastEvent;
};

LuaProfile g_profile;
bool g_frameProfiling = false;
bool g_luaProfiling = false;

double MsSince(ProfileClock::time_point counter) {
    return std::chrono::duration<double, std::milli>(ProfileClock::now() - counter).count();
}

int32_t InternName(const std::string& key) {
    const auto [found, added] = g_profile.nameIndex.try_emplace(key, int32_t(g_profile.names.size()));
    if (added) g_profile.names.push_back(key);
    return found->second;
}

int32_t NewNode(int32_t name) {
    g_profile.nodes.push_back(LuaProfileNode{name, 0, 0, {}});
    return int32_t(g_profile.nodes.size() - 1);
}

void ChargeCurrentNode() {
    if (g_profile.current < 0) return;
    g_profile.nodes[size_t(g_profile.current)].self += MsSince(g_profile.lastEvent);
    g_profile.current = -1;
}

// Totals bottom-up: children come after their parent in the array, so one backward pass sees
// every child before its parent.
void ComputeTotals() {
    std::vector<LuaProfileNode>& nodes = g_profile.nodes;
    for (LuaProfileNode& node : nodes)
        node.total = node.self;
    for (size_t i = nodes.size(); i-- > 0;)
        for (const int32_t child : nodes[i].children)
            nodes[i].total += nodes[size_t(child)].total;
}

void SortByTotal(std::vector<int32_t>& list) {
    std::stable_sort(list.begin(), list.end(), [](int32_t a, int32_t b) {
        return g_profile.nodes[size_t(a)].total > g_profile.nodes[size_t(b)].total;
    });
}

// "(t,id):14:update" -> the object's name and ":14:update"; other names and references that
// name no object stay.
std::string ShownName(const std::string& name) {
    if (name.empty() || name[0] != '(') return name;
    const size_t colon = name.find(':');
    TQelObjRef object;
    if (!FindReferencedObject(std::string_view(name).substr(0, colon), object)) return name;
    return object.GetName().ToWxString().ToUtf8() +
           (colon == std::string::npos ? std::string() : name.substr(colon));
}

void AppendNode(std::string& out, const LuaProfileNode& node, const std::vector<std::string>& shownNames) {
    out += FormatFixed(node.total) + ";";
    out += FormatFixed(node.self) + ";";
    AppendCountedText(out, shownNames[size_t(node.name)]);
    AppendIntField(out, int64_t(node.children.size()));
}

} // namespace

void SetProfilingModes(bool frame, bool lua) {
    g_frameProfiling = frame;
    g_luaProfiling = lua;
}

bool IsFrameProfiling() {
    return g_frameProfiling;
}

bool IsLuaProfiling() {
    return g_luaProfiling;
}

void UpdateLuaProfile(lua_State* state) {
    ChargeCurrentNode();
    int32_t depth = 0;
    lua_Debug level;
    while (lua_getstack(state, depth, &level))
        ++depth;
    std::vector<std::string> path;
    path.reserve(size_t(depth));
    int32_t callLine = 0; // the outermost level was called from no line
    for (int32_t n = depth - 1; n >= 0; --n) {
        lua_getstack(state, n, &level);
        lua_getinfo(state, "lnS", &level);
        std::string key(level.source, level.srclen);
        key += ':' + std::to_string(callLine);
        if (level.name) key += std::string(":") + level.name;
        path.push_back(std::move(key));
        callLine = level.currentline;
    }
    EnterLuaProfilePath(path);
}

void EnterLuaProfilePath(const std::vector<std::string>& path) {
    ChargeCurrentNode();
    int32_t node = -1;
    for (const std::string& key : path) {
        const int32_t name = InternName(key);
        if (node < 0) {
            const auto [root, added] = g_profile.roots.try_emplace(name, -1);
            if (added) root->second = NewNode(name);
            node = root->second;
            continue;
        }
        int32_t child = -1;
        for (const int32_t candidate : g_profile.nodes[size_t(node)].children)
            if (g_profile.nodes[size_t(candidate)].name == name) child = candidate;
        if (child < 0) {
            child = NewNode(name);
            g_profile.nodes[size_t(node)].children.push_back(child);
        }
        node = child;
    }
    g_profile.current = node;
    g_profile.lastEvent = ProfileClock::now();
}

void LuaProfileEndCall() {
    ChargeCurrentNode();
}

std::string BuildLuaProfileReport() {
    if (g_profile.roots.empty()) return {};
    ComputeTotals();
    for (LuaProfileNode& node : g_profile.nodes)
        SortByTotal(node.children);
    std::vector<int32_t> roots;
    for (const auto& [name, node] : g_profile.roots)
        roots.push_back(node);
    SortByTotal(roots);
    std::vector<std::string> shownNames;
    shownNames.reserve(g_profile.names.size());
    for (const std::string& name : g_profile.names)
        shownNames.push_back(ShownName(name));

    std::string out;
    AppendIntField(out, int64_t(roots.size()));
    // Depth first, in order: each node's fields, its child count, then its children.
    std::vector<std::pair<int32_t, size_t>> open;
    for (const int32_t root : roots) {
        AppendNode(out, g_profile.nodes[size_t(root)], shownNames);
        open.emplace_back(root, 0);
        while (!open.empty()) {
            auto& [node, next] = open.back();
            const std::vector<int32_t>& children = g_profile.nodes[size_t(node)].children;
            if (next == children.size()) {
                open.pop_back();
                continue;
            }
            const int32_t child = children[next++];
            AppendNode(out, g_profile.nodes[size_t(child)], shownNames);
            open.emplace_back(child, 0);
        }
    }
    return out;
}

void SendLuaProfile() {
    const std::string report = BuildLuaProfileReport();
    if (report.empty()) return;
    SendDebuggerMessage(DebuggerCode::LuaProfile, report);
    SleepMilliseconds(kReportWaitMs);
}

void ResetLuaProfile() {
    g_profile = LuaProfile();
}
