// TokenSpans: the byte span of each token of a language service's last analysis (the
// end-of-file token has none), the token at an editor position, and the placement of markers
// over token ranges, shared by the Lua and Orvex services.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/widgets/HighlightSpan.h"
#include "gui/widgets/ScriptMarker.h"
#include "script/grammar/TTokenStream.h"

class TokenSpans {
public:
    // Every token but the last, which ends the list.
    void Assign(const TTokenStream::TokenList& tokens);
    void Clear() { spans.clear(); }
    size_t Count() const { return spans.size() / 2; }
    // Start and end (inclusive) byte positions of a token; false when it has none.
    bool Span(int32_t token, int32_t& start, int32_t& end) const;
    // The token whose span holds the byte position; the following one between two tokens; -1
    // after the last.
    int32_t TokenAt(int32_t position) const;
    // Replaces the spans with one per token, in the colour given for its index.
    void Highlight(std::vector<HighlightSpan>& out, const std::function<uint32_t(size_t)>& color) const;

private:
    std::vector<int32_t> spans; // start and end (inclusive) per token
};

// The skin's script colour of that name; 0 without a skin.
uint32_t ScriptColorByName(const char* name);

// A diagnostic goes before the first marker that starts at or after it, unless that one covers
// the same range (the first message of a range wins).
void InsertDiagnosticMarker(std::vector<ScriptMarker>& markers, ScriptMarker marker);
// An occurrence goes after the markers that start at or before it.
void InsertOccurrenceMarker(std::vector<ScriptMarker>& markers, ScriptMarker marker);
// An occurrence of the name under the caret: the skin's "scope" colour over bytes first..last.
void MarkOccurrence(std::vector<ScriptMarker>& markers, int32_t first, int32_t last);
// Removes every occurrence mark, leaving diagnostics and line markers.
void ClearOccurrenceMarkers(std::vector<ScriptMarker>& markers);
