// The Android icon table and its renderings.
#include "editor/build/AndroidIconSet.h"

#include <set>

#include "graphics/pictures/TPictureIO.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

const AndroidIcon kAndroidIcons[24] = {
    {"drawable-hdpi-v11", "ic_dialog", 48},  {"drawable-hdpi-v11", "ic_launcher", 72},
    {"drawable-hdpi-v11", "ic_list", 48},    {"drawable-hdpi-v11", "ic_menu", 36},
    {"drawable-hdpi-v11", "ic_status", 36},  {"drawable-hdpi-v11", "ic_tab", 48},
    {"drawable-ldpi-v11", "ic_dialog", 24},  {"drawable-ldpi-v11", "ic_launcher", 36},
    {"drawable-ldpi-v11", "ic_list", 24},    {"drawable-ldpi-v11", "ic_menu", 18},
    {"drawable-ldpi-v11", "ic_status", 18},  {"drawable-ldpi-v11", "ic_tab", 24},
    {"drawable-mdpi-v11", "ic_dialog", 32},  {"drawable-mdpi-v11", "ic_launcher", 48},
    {"drawable-mdpi-v11", "ic_list", 32},    {"drawable-mdpi-v11", "ic_menu", 24},
    {"drawable-mdpi-v11", "ic_status", 24},  {"drawable-mdpi-v11", "ic_tab", 32},
    {"drawable-xhdpi-v11", "ic_dialog", 64}, {"drawable-xhdpi-v11", "ic_launcher", 96},
    {"drawable-xhdpi-v11", "ic_list", 64},   {"drawable-xhdpi-v11", "ic_menu", 48},
    {"drawable-xhdpi-v11", "ic_status", 48}, {"drawable-xhdpi-v11", "ic_tab", 64},
};

std::vector<ZipReplacement> RenderAndroidIcons(const TPictureIO& icon, const wxString& folder) {
    std::set<int32_t> written;
    for (const AndroidIcon& entry : kAndroidIcons) {
        if (written.count(entry.pixels)) continue;
        TPictureIO scaled;
        const wxString png = ToNativePath(folder + wxString::Format(u"/%d.png", entry.pixels));
        if (scaled.ScaleFrom(icon, entry.pixels, entry.pixels, false) && scaled.SaveAs(png, false))
            written.insert(entry.pixels);
    }
    std::vector<ZipReplacement> replacements;
    for (const AndroidIcon& entry : kAndroidIcons)
        if (written.count(entry.pixels))
            replacements.push_back({std::string("res/") + entry.folder + "/" + entry.name + ".png",
                                    ToNativePath(folder + wxString::Format(u"/%d.png", entry.pixels)).ToUtf8()});
    return replacements;
}
