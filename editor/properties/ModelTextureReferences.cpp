#include "editor/properties/ModelTextureReferences.h"

#include "editor/objects/CommandStringBuilders.h"
#include "graphics/models/ModelTexturePaths.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

// Whether the relative path, read from the project folder, never climbs above it.
bool StaysInsideProject(const wxString& path) {
    int32_t depth = 0;
    wxString part;
    const auto take = [&] {
        if (part == u"..")
            --depth;
        else if (!part.empty() && part != u".")
            ++depth;
        part.clear();
        return depth >= 0;
    };
    for (char16_t c : path) {
        if (c == u'\\' || c == u'/') {
            if (!take()) return false;
        } else {
            part += c;
        }
    }
    return take();
}

} // namespace

TStringList ProjectTextureReferences(const wxString& modelPath, const TStringList& names) {
    TStringList kept;
    for (const TUtf8String& name : names) {
        const wxString text = name.ToWxString();
        const std::string utf8 = name.ToStdString();
        const wxString joined = BuildTexturePath(modelPath, utf8.c_str());
        const bool embedded = !text.empty() && text[0] == u'*';
        // A colon names a drive, or on NTFS a stream of a file, and "..::$INDEX_ALLOCATION" the
        // folder above while counting as a plain name here: no file of a project has one.
        const bool colon = text.find(u':') != wxString::npos;
        // Bytes that are no UTF-8 read as one text here and as another where they are dropped
        // or replaced: "\xed\xad\xad.." is a plain name to the check and ".." once converted.
        const bool unreadable = InvalidUtf8At(utf8) >= 0;
        if (embedded || colon || unreadable || text.empty() || IsAbsolutePath(text) || IsAbsolutePath(joined) ||
            !StaysInsideProject(joined)) {
            QEL_LOG(LOG_WARNING, u"The texture \"%s\" of model \"%s\" is not a file inside the project; it is left out.",
                    text, ToShownPath(modelPath));
            continue;
        }
        kept.push_back(TUtf8String(joined));
    }
    return kept;
}

wxString TextureListText(const TStringList& paths) {
    wxString list = u"{";
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) list += u",";
        list += u"'" + EscapeCommandArgument(paths[i].ToWxString()) + u"'";
    }
    return list + u"}";
}
