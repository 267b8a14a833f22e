// Fuzz step of the session and breakpoints files: each reads what it can, and what it read is
// written and reads back the same.
#include "tests/editor/app/fuzz/FuzzProjectSideFiles.h"

#include <cstdlib>
#include <string>

#include "editor/app/SessionFile.h"
#include "editor/debugger/EditorBreakpoints.h"

namespace {

bool SameBreakpoints(const EditorBreakpointTable& a, const EditorBreakpointTable& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].lines != b[i].lines) return false;
    return true;
}

} // namespace

void FuzzProjectSideFiles(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ExpandedNodeTable session;
    ParseSessionText(text, session);
    ExpandedNodeTable again;
    if (!ParseSessionText(SessionText(session) + "\r\n", again) || again != session) std::abort();

    const EditorBreakpointTable breakpoints = ParseBreakpointFile(text);
    if (!SameBreakpoints(ParseBreakpointFile(FormatBreakpointFile(breakpoints) + "\r\n"), breakpoints))
        std::abort();
}
