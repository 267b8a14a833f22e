// "qelpath:" references in texts.
#include "editor/build/ReplaceQelPaths.h"

#include "editor/build/BuildContainers.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/PackTmxMap.h"
#include "platform/PathFunctions.h"

// The file behind a marker is packed and its member name is written over marker and path, while
// the quotes around them stay. A marker with no path after it is left as it is and does not count
// as replaced.
bool ReplaceQelPaths(wxString& text, TComposedFile& container, BuildContainers& containers) {
    static const wxString kMarker = u"qelpath:";
    bool replaced = false;
    size_t from = 0;
    while (from + kMarker.size() <= text.size()) {
        const size_t match = text.find(kMarker, from);
        if (match == wxString::npos) break;
        // The quote before the marker closes the path; a match at the start has none.
        if (match == 0) {
            from = 1;
            continue;
        }
        const char16_t quote = text[match - 1];
        const size_t start = match + kMarker.size();
        size_t end = text.find(quote, start);
        if (end == wxString::npos) end = text.size();
        if (end > start) {
            const wxString path = ToNativePath(text.substr(start, end - start));
            wxString member;
            // The extension is compared in lower case, so MAP.TMX goes through PackTmxMap as well.
            if (wxString(ExtractExtension(path)).MakeLower() == u"tmx") {
                if (!PackTmxMap(path, container, containers, member)) member.clear();
            } else if (!container.AddFile(path, member, containers.packedFiles, 0)) {
                ReportMissingFile(path);
                member.clear();
            }
            for (char16_t& c : member)
                if (c == u'\\') c = u'/';
            text.replace(match, end - match, member);
            replaced = true;
        }
        // The replacement may have changed the length of the text, which makes the old end
        // useless, so the search resumes just behind the start of the match.
        from = match + 1;
    }
    return replaced;
}
