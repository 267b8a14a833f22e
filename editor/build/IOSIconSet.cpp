// The icon sizes of an iOS app and their file names.
#include "editor/build/IOSIconSet.h"

#include "editor/build/RenderIconPngs.h"

const IOSIconSize kIOSIconSizes[5] = {{29, true}, {40, true}, {50, false}, {72, false}, {76, false}};

std::string IOSIconBaseName(int32_t points) {
    return "AppIcon" + std::to_string(points) + "x" + std::to_string(points);
}

std::vector<std::string> IOSIconBaseNames(bool iPhone) {
    std::vector<std::string> names;
    // For an iPhone this gives the 29 and 40 point names, otherwise all five.
    for (const IOSIconSize& size : kIOSIconSizes)
        if (size.iPhone || !iPhone) names.push_back(IOSIconBaseName(size.points));
    return names;
}

IOSIconRenderings RenderIOSIcons(const TPictureIO& icon, const wxString& folder) {
    std::vector<int32_t> lengths;
    for (const IOSIconSize& size : kIOSIconSizes)
        lengths.insert(lengths.end(), {size.points, 2 * size.points});
    const std::map<int32_t, wxString> written = RenderIconPngs(icon, lengths, folder);
    IOSIconRenderings renderings;
    // Holds only while all ten lengths differ, since the map keeps one file per length. Adding a
    // 25 point size would ask for 50 twice, and whole would stay false.
    renderings.whole = written.size() == lengths.size();
    for (const IOSIconSize& size : kIOSIconSizes)
        for (const int32_t scale : {1, 2})
            if (const auto png = written.find(scale * size.points); png != written.end())
                renderings.files.push_back(
                    {IOSIconBaseName(size.points) + (scale == 2 ? "@2x" : "") + ".png", png->second.ToUtf8()});
    return renderings;
}
