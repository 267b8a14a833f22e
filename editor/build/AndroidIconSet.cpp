// The Android icon table and its renderings.
#include "editor/build/AndroidIconSet.h"

#include "editor/build/RenderIconPngs.h"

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
    std::vector<int32_t> lengths;
    for (const AndroidIcon& entry : kAndroidIcons)
        lengths.push_back(entry.pixels);
    const std::map<int32_t, wxString> written = RenderIconPngs(icon, lengths, folder);
    std::vector<ZipReplacement> replacements;
    for (const AndroidIcon& entry : kAndroidIcons)
        if (const auto png = written.find(entry.pixels); png != written.end())
            replacements.push_back({std::string("res/") + entry.folder + "/" + entry.name + ".png", png->second.ToUtf8()});
    return replacements;
}
