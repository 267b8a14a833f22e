// ProfileSections: the timed sections of one frame profile as the profiler's timeline draws
// them, read from the frame report into tree items (the main thread's sections by nesting
// depth, the worker threads' by slot); the Lua profile's call tree; the texts and colours of
// the section kinds and of the frame bars, and the label cut from a section's row text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TreeView;
struct TreeItem;

struct ProfileSection {
    float start = 0;    // ms from the frame's start
    float duration = 0; // ms
    int32_t kind = 0;
    int32_t row = 0; // the nesting depth of a main-thread section, the slot of a worker's
    TreeItem* item = nullptr;
};

// The selected frame's sections; the items belong to the profiler's tree.
struct ProfileTimelineSections {
    std::vector<ProfileSection> main;
    std::vector<std::vector<ProfileSection>> threadRows; // index = slot
    float longestEnd = 1; // the largest start + duration
};

// The slots a frame report may name; a report beyond them is not read on.
constexpr int32_t kMaxProfileThreadSlots = 256;
// Deeper trees are not read on: the readers recurse once per level.
constexpr int32_t kMaxProfileTreeDepth = 200;

// The outline of the selected bar and the colour of the labels.
constexpr uint32_t kProfileWhite = 0xFFFFFF;

struct ProfileColours {
    uint32_t top;
    uint32_t bottom; // also the outline
};

std::string SectionKindText(int32_t kind, bool threadRow);
ProfileColours SectionKindColours(int32_t kind, bool threadRow);
// Green up to 20 ms, yellow up to 50 ms, red above.
ProfileColours FrameBarColours(double ms);
// What a bar shows of its row text: for a script section the name between the path's last "/"
// and the first ":".
std::string SectionLabel(const std::string& rowText, bool threadRow);

// Each reader adds its items under parent and advances position; false when the payload ended
// early (or named an impossible slot or depth), after which nothing more is read.
bool ParseLuaProfileTree(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position,
                         int32_t depth = 0);
bool ParseFrameSections(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position, int32_t depth,
                        ProfileTimelineSections& sections);
bool ParseThreadSections(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position,
                         ProfileTimelineSections& sections);
