/*
 * Turns a spec string into nested JSON in one pass from left to right, with no parse tree in
 * between. Convert feeds Step one character at a time; plain characters gather in pending, and
 * ',', ']' and '}' make Flush write them as a panel or a tab name. Openers write the head of a box
 * and push a child count, closers pop it, and the pass ends once the root's count is gone. A
 * converter serves one conversion, since Convert moves its output away.
 */
#include "editor/workspaces/WorkspaceLayoutSpec.h"

#include <vector>

namespace {

class SpecConverter {
public:
    explicit SpecConverter(bool relative) : relativeColumnSizes(relative) {}

    std::string Convert(const std::string& spec) {
        for (const char c : spec) {
            if (c == '\0') break;
            // The root box is closed: nothing may be written or counted any more.
            if (counts.empty()) break;
            Step(c);
        }
        // The spec's last closer has already closed the root box; this closes the outer
        // "hierarchy" array and the document.
        output += "]}";
        return std::move(output);
    }

private:
    void Step(char c) {
        switch (c) {
        case ',':
            Flush();
            break;
        case '[':
            OpenTabs();
            break;
        case ']':
            // Flush must run while tabList is still set, or the last name of the group would come
            // out as a panel.
            Flush();
            Close();
            tabList = false;
            break;
        case '?':
            Separator();
            output += R"({"hierarchy":false,"staticSizing":false,"prefSize":80,"alignment":)";
            output += alignment;
            output += R"(,"tabs":[)";
            tabList = true;
            Open();
            alignment = "1";
            break;
        case '<':
            // With absolute column sizes, panels and tab groups up to the next '}' are static and
            // default to 250.
            columnRule = !relativeColumnSizes;
            Separator();
            output += R"({"hierarchy":true,"staticSizing":false,"prefSize":80,"alignment":)";
            output += alignment;
            output += R"(,"vertical":true,"subContainer":[)";
            Open();
            break;
        case '{':
            Separator();
            output += R"({"hierarchy":true,"staticSizing":)";
            // Size and staticSizing use the depth outside the new box, the direction uses the
            // depth inside: a box at the first level gets vertical true, one at the second false.
            output += depth == 0 ? "true" : "false";
            output += R"(,"prefSize":)";
            output += depth > 0 ? "30" : "250";
            output += R"(,"alignment":)";
            output += alignment;
            output += R"(,"vertical":)";
            Open();
            output += depth % 2 != 0 ? "true" : "false";
            output += R"(,"subContainer":[)";
            break;
        case '~':
            Separator();
            output += R"({"hierarchy":true,"staticSizing":false,"prefSize":80,"alignment":)";
            output += alignment;
            output += R"(,"vertical":)";
            Open();
            output += depth % 2 != 0 ? "true" : "false";
            output += R"(,"subContainer":[)";
            break;
        case '}':
            Flush();
            columnRule = false;
            Close();
            break;
        default:
            pending += c;
            break;
        }
    }

    void Separator() {
        if (counts.back() > 0) output += ',';
    }
    void Open() {
        ++depth;
        // Separator must have run by now: it looks at the parent's count, which this line raises
        // before the new box gets its own.
        ++counts.back();
        counts.push_back(0);
    }
    void Close() {
        --depth;
        output += "]}";
        counts.pop_back();
    }

    std::string DefaultSize() const { return columnRule ? "250" : depth > 0 ? "30" : "250"; }

    void OpenTabs() {
        std::string size;
        // The size stands before the bracket: "300:[a,b]" leaves "300:" pending, which gives
        // prefSize 300 and an empty pending for the first tab.
        const size_t colon = pending.find(':');
        if (colon != std::string::npos) {
            size = pending.substr(0, colon);
            pending.erase(0, colon + 1);
        }
        Separator();
        output += R"({"hierarchy":false,"staticSizing":)";
        output += depth == 0 || columnRule ? "true" : "false";
        output += R"(,"prefSize":)";
        output += size.empty() ? DefaultSize() : size;
        output += R"(,"alignment":)";
        output += alignment;
        output += R"(,"tabs":[)";
        tabList = true;
        Open();
    }

    void Flush() {
        if (pending.empty()) return;
        // This word sets the alignment for what follows and writes nothing, so the child count
        // stays as it is.
        if (pending == "center") {
            alignment = "1";
            pending.clear();
            return;
        }
        std::string size, id = pending;
        const size_t colon = pending.find(':');
        if (colon != std::string::npos) {
            size = pending.substr(0, colon);
            id = pending.substr(colon + 1);
        }
        Separator();
        // Tabs are bare names; a size before the colon is dropped, so "40:log" gives "log".
        if (tabList) {
            output += '"' + id + '"';
        } else {
            output += R"({"hierarchy":false,"staticSizing":)";
            output += columnRule || depth == 0 ? "true" : "false";
            output += R"(,"prefSize":)";
            output += size.empty() ? DefaultSize() : size;
            output += R"(,"alignment":)";
            output += depth <= 0 ? alignment : "0";
            output += R"(,"name":")" + id + R"("})";
        }
        ++counts.back();
        pending.clear();
    }

    const bool relativeColumnSizes;
    std::string output =
        R"({"hierarchy":[{"hierarchy":true,"staticSizing":false,"prefSize":0,"alignment":0,"vertical":false,"subContainer":[)";
    std::string pending;
    int depth = 0;
    // One entry per open box with its children so far; depth is always the number of entries minus
    // one.
    std::vector<int> counts{0};
    bool tabList = false;
    std::string alignment = "0";
    bool columnRule = false;
};

} // namespace

std::string WorkspaceLayoutSpecToJson(const std::string& spec, bool relativeColumnSizes) {
    return SpecConverter(relativeColumnSizes).Convert(spec);
}
