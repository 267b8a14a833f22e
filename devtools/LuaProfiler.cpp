// The Lua call profile: nodes in one array named by index, children as index lists, names
// interned once. Every walk over the tree is iterative: a deep recursion in a script makes a
// path as deep as itself.
#include "devtools/LuaProfiler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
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
// While the game runs the editor gets the profile so far this often.
constexpr std::chrono::milliseconds kLiveReportInterval(1000);

struct LuaProfileNode {
    int32_t name = 0;
    double total = 0; // ms
    double self = 0;  // ms
    std::vector<int32_t> children;
};

// One level of the running Lua stack as the profile last saw it.
struct ProfileFrame {
    int32_t node = -1;
    const void* function = nullptr;
};

struct LuaProfile {
    std::vector<LuaProfileNode> nodes;
    std::vector<std::string> names;
    std::unordered_map<std::string, int32_t> nameIndex;
    std::map<int32_t, int32_t> roots; // name index -> node index
    int32_t current = -1;
    ProfileClock::time_point lastEvent;
    std::vector<ProfileFrame> frames;
    lua_State* framesState = nullptr;
    ProfileClock::time_point lastSent;
};

LuaProfile g_profile;
bool g_frameProfiling = false;
bool g_luaProfiling = false;

int32_t InternName(const std::string& key) {
    const auto [found, added] = g_profile.nameIndex.try_emplace(key, int32_t(g_profile.names.size()));
    if (added) g_profile.names.push_back(key);
    return found->second;
}

int32_t NewCallNode(int32_t name) {
    g_profile.nodes.push_back(LuaProfileNode{name, 0, 0, {}});
    return int32_t(g_profile.nodes.size() - 1);
}

// The time up to now goes to the current node, which is then cleared.
void ChargeCurrentNode(ProfileClock::time_point now = ProfileClock::now()) {
    if (g_profile.current < 0) return;
    g_profile.nodes[size_t(g_profile.current)].self +=
        std::chrono::duration<double, std::milli>(now - g_profile.lastEvent).count();
    g_profile.current = -1;
}

int32_t ChildNode(int32_t parent, int32_t name) {
    for (const int32_t child : g_profile.nodes[size_t(parent)].children)
        if (g_profile.nodes[size_t(child)].name == name) return child;
    const int32_t child = NewCallNode(name);
    g_profile.nodes[size_t(parent)].children.push_back(child);
    return child;
}

int32_t RootNode(int32_t name) {
    const auto [root, added] = g_profile.roots.try_emplace(name, -1);
    if (added) root->second = NewCallNode(name);
    return root->second;
}

void EnterNode(int32_t node, ProfileClock::time_point now = ProfileClock::now()) {
    g_profile.current = node;
    g_profile.lastEvent = now;
}

// The innermost level left on the stack runs from now; after the outermost call returned, no
// Lua code does, and the engine's time until the next call is nobody's.
void EnterCaller(ProfileClock::time_point now) {
    if (g_profile.frames.empty())
        g_profile.current = -1;
    else
        EnterNode(g_profile.frames.back().node, now);
}

// The running function's time up to now is counted; it goes on running.
void SettleOpenMeasurement() {
    const int32_t running = g_profile.current;
    if (running < 0) return;
    const ProfileClock::time_point now = ProfileClock::now();
    ChargeCurrentNode(now);
    EnterNode(running, now);
}

// "source:line of the call[:name]"; the outermost level was called from line 0.
std::string LevelKey(const lua_Debug& level, int32_t callLine) {
    std::string key(level.source, level.srclen);
    key += ':' + std::to_string(callLine);
    if (level.name) key += std::string(":") + level.name;
    return key;
}

// Whether key is the level's "source:callLine[:name]", compared in place: the hook runs on every
// call and would otherwise build and hash the text each time.
bool IsLevelKey(const std::string& key, const lua_Debug& level, int32_t callLine) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, callLine);
    const size_t digitCount = size_t(end - digits);
    const size_t nameSize = level.name ? std::strlen(level.name) : 0;
    const size_t size = level.srclen + 1 + digitCount + (level.name ? 1 + nameSize : 0);
    if (key.size() != size || std::memcmp(key.data(), level.source, level.srclen) != 0 ||
        key[level.srclen] != ':' || std::memcmp(key.data() + level.srclen + 1, digits, digitCount) != 0)
        return false;
    return !level.name || (key[size - nameSize - 1] == ':' &&
                           std::memcmp(key.data() + size - nameSize, level.name, nameSize) == 0);
}

// The child of parent for the called level, found among its children before a key is made.
int32_t CalledNode(int32_t parent, const lua_Debug& level, int32_t callLine) {
    for (const int32_t child : g_profile.nodes[size_t(parent)].children)
        if (IsLevelKey(g_profile.names[size_t(g_profile.nodes[size_t(child)].name)], level, callLine))
            return child;
    return ChildNode(parent, InternName(LevelKey(level, callLine)));
}

// The level's function as a pointer, with the other fields of what (which holds "f"); the
// function is taken off the stack again.
const void* FunctionAt(lua_State* state, lua_Debug& level, const char* what = "f") {
    lua_getinfo(state, what, &level);
    const void* function = lua_topointer(state, -1);
    lua_pop(state, 1);
    return function;
}

// The whole stack walked from the outermost level to the running function.
void RebuildProfileFrames(lua_State* state) {
    std::vector<ProfileFrame>& frames = g_profile.frames;
    frames.clear();
    g_profile.framesState = state;
    int32_t depth = 0;
    lua_Debug level;
    while (lua_getstack(state, depth, &level))
        ++depth;
    int32_t callLine = 0;
    for (int32_t n = depth - 1; n >= 0; --n) {
        lua_getstack(state, n, &level);
        const void* function = FunctionAt(state, level, "lnSf");
        const int32_t node = frames.empty() ? RootNode(InternName(LevelKey(level, callLine)))
                                            : CalledNode(frames.back().node, level, callLine);
        frames.push_back({node, function});
        callLine = level.currentline;
    }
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

void UpdateLuaProfile(lua_State* state, const lua_Debug& event) {
    const ProfileClock::time_point now = ProfileClock::now();
    ChargeCurrentNode(now);
    std::vector<ProfileFrame>& frames = g_profile.frames;
    if (state == g_profile.framesState && !frames.empty()) {
        // The usual case: one level more or less than at the last event, checked by the
        // function of the level that must match.
        lua_Debug caller, level;
        if (event.event == LUA_HOOKCALL) {
            if (lua_getstack(state, 1, &caller) &&
                FunctionAt(state, caller, "fl") == frames.back().function && lua_getstack(state, 0, &level)) {
                const void* function = FunctionAt(state, level, "Snf");
                const int32_t node = CalledNode(frames.back().node, level, caller.currentline);
                frames.push_back({node, function});
                EnterNode(node, now);
                return;
            }
        } else if (lua_getstack(state, 0, &level) && FunctionAt(state, level) == frames.back().function) {
            frames.pop_back();
            EnterCaller(now);
            return;
        }
    }
    RebuildProfileFrames(state);
    // At a return event the returning function is still the innermost level: its caller runs on.
    if (event.event != LUA_HOOKCALL && !frames.empty()) frames.pop_back();
    EnterCaller(now);
}

void EnterLuaProfilePath(const std::vector<std::string>& path) {
    ChargeCurrentNode();
    int32_t node = -1;
    for (const std::string& key : path)
        node = node < 0 ? RootNode(InternName(key)) : ChildNode(node, InternName(key));
    if (node >= 0) EnterNode(node);
}

void LuaProfileEndCall() {
    ChargeCurrentNode();
    // The next Lua code may run on another stack: it is walked again.
    g_profile.frames.clear();
}

std::string BuildLuaProfileReport() {
    if (g_profile.roots.empty()) return {};
    SettleOpenMeasurement();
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

void SendLuaProfileWhenDue() {
    if (!g_luaProfiling) return;
    const ProfileClock::time_point now = ProfileClock::now();
    if (g_profile.lastSent == ProfileClock::time_point()) g_profile.lastSent = now;
    if (now - g_profile.lastSent < kLiveReportInterval) return;
    g_profile.lastSent = now;
    const std::string report = BuildLuaProfileReport();
    if (!report.empty()) SendDebuggerMessage(DebuggerCode::LuaProfile, report);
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
