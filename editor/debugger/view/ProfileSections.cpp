#include "editor/debugger/view/ProfileSections.h"

#include <algorithm>
#include <cstdio>

#include "gui/editorwidgets/TreeView.h"
#include "platform/DebugPayloadFields.h"

namespace {

std::string Format(const char* format, auto... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(size_t(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}

// A missing count reads as none.
int64_t ReadCount(std::string_view text, size_t& position) {
    int64_t count = 0;
    ReadIntField(text, position, count);
    return count;
}

void RaiseLongestEnd(ProfileTimelineSections& sections, float start, float duration) {
    sections.longestEnd = std::max(sections.longestEnd, start + duration);
}

} // namespace

std::string SectionKindText(int32_t kind, bool threadRow) {
    switch (kind) {
    case 1:
        return "Load Picture";
    case 2:
        return "Lua";
    case 3:
        return "Drawing";
    case 4:
        return "Action";
    case 6:
        return threadRow ? "Swap" : "";
    default:
        return "Swap";
    }
}

ProfileColours SectionKindColours(int32_t kind, bool threadRow) {
    switch (kind) {
    case 1:
        return {0x0000FF, 0x000099};
    case 2:
        return threadRow ? ProfileColours{0x770000, 0x440000} : ProfileColours{0xFF0000, 0x990000};
    case 3:
        return threadRow ? ProfileColours{0x006600, 0x003300} : ProfileColours{0x00FF00, 0x009900};
    case 6:
        return {0x004499, 0x001933};
    default:
        return {0x009944, 0x003319};
    }
}

ProfileColours FrameBarColours(double ms) {
    if (ms > 50) return {0x0000FF, 0x000099};
    if (ms > 20) return {0x00FFFF, 0x009999};
    return {0x00FF00, 0x009900};
}

std::string SectionLabel(const std::string& t, bool threadRow) {
    const size_t rom = t.find("rom:");
    const size_t a = rom == std::string::npos ? 0 : rom + 4;
    const size_t first = t.find(':');
    const size_t k = threadRow ? t.rfind(':', std::min(t.empty() ? 0 : t.size() - 1, a)) : t.find(':', a);
    // Not found counts as one before the start: the text after it is all of it.
    if (k != first) return t.substr(k + 1);
    const size_t slash = t.rfind('/', k);
    if (first == std::string::npos || slash == std::string::npos) return t;
    return t.substr(slash + 1, k - slash - 1);
}

bool ParseLuaProfileTree(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position,
                         int32_t depth) {
    if (depth > kMaxProfileTreeDepth) return false;
    for (int64_t count = ReadCount(text, position); count > 0; --count) {
        double total = 0, own = 0;
        std::string name;
        if (!ReadRealField(text, position, total) || !ReadRealField(text, position, own) ||
            !ReadStringField(text, position, name))
            return false;
        TreeItem* item = tree.AddItem(parent, Format("%.1f %.1f %s", total, own, name.c_str()));
        if (!ParseLuaProfileTree(tree, item, text, position, depth + 1)) return false;
    }
    return true;
}

bool ParseFrameSections(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position, int32_t depth,
                        ProfileTimelineSections& sections) {
    if (depth > kMaxProfileTreeDepth) return false;
    for (int64_t count = ReadCount(text, position); count > 0; --count) {
        int32_t kind = 0;
        double duration = 0, start = 0;
        std::string name;
        if (!ReadIntField(text, position, kind) || !ReadRealField(text, position, duration) ||
            !ReadRealField(text, position, start) || !ReadStringField(text, position, name))
            return false;
        TreeItem* item =
            tree.AddItem(parent, Format("%s %.1f %s", SectionKindText(kind, false).c_str(), duration, name.c_str()));
        sections.main.push_back({float(start), float(duration), kind, depth, item});
        RaiseLongestEnd(sections, float(start), float(duration));
        if (!ParseFrameSections(tree, item, text, position, depth + 1, sections)) return false;
    }
    return true;
}

bool ParseThreadSections(TreeView& tree, TreeItem* parent, std::string_view text, size_t& position,
                         ProfileTimelineSections& sections) {
    for (int64_t count = ReadCount(text, position); count > 0; --count) {
        int32_t kind = 0, slot = 0;
        double duration = 0, start = 0;
        std::string name;
        if (!ReadIntField(text, position, kind) || !ReadIntField(text, position, slot) ||
            !ReadRealField(text, position, duration) || !ReadRealField(text, position, start) ||
            !ReadStringField(text, position, name) || slot < 0 || slot >= kMaxProfileThreadSlots)
            return false;
        TreeItem* item = tree.AddItem(parent, Format("Thread %d : %.1f %s %.1f %s", slot, start,
                                                     SectionKindText(kind, true).c_str(), duration, name.c_str()));
        if (sections.threadRows.size() <= size_t(slot)) sections.threadRows.resize(size_t(slot) + 1);
        sections.threadRows[size_t(slot)].push_back({float(start), float(duration), kind, slot, item});
        RaiseLongestEnd(sections, float(start), float(duration));
    }
    return true;
}
