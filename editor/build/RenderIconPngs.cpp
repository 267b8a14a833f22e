// The game's icon at the sizes of a platform's icon set.
#include "editor/build/RenderIconPngs.h"

#include "graphics/pictures/TPictureIO.h"
#include "platform/PathFunctions.h"

std::map<int32_t, wxString> RenderIconPngs(const TPictureIO& icon, const std::vector<int32_t>& lengths,
                                           const wxString& folder) {
    std::map<int32_t, wxString> written;
    for (const int32_t length : lengths) {
        if (written.count(length)) continue;
        TPictureIO scaled;
        const wxString png = ToNativePath(folder + wxString::Format(u"/%d.png", length));
        // A length enters the map only when both scaling and saving succeed, so a failed size is
        // simply missing from the result. If the list names that length again, it is tried once
        // more.
        if (scaled.ScaleFrom(icon, length, length, false) && scaled.SaveAs(png, false)) written[length] = png;
    }
    return written;
}
