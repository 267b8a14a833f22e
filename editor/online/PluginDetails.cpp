/*
 * Reads a plug-in's config.ini into PluginDetails, all texts first and then the version number,
 * and joins three of the texts into a panel's info line.
 */
#include "editor/online/PluginDetails.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "editor/online/PluginConfigFile.h"

bool ReadPluginDetails(const wxString& folder, PluginDetails& details) {
    const std::map<std::string, wxString> config = ReadPluginConfig(folder + u"\\config.ini");
    // The two arrays run in parallel: a field and its key must stand at the same position in both.
    wxString* const fields[] = {&details.name, &details.description, &details.date, &details.version,
                                &details.link, &details.author};
    const char* const keys[] = {"Name", "Description", "Date", "Version", "Link", "Author"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        const auto found = config.find(keys[i]);
        // The fields before the missing key are already set, so after false the details may be
        // half filled.
        if (found == config.end()) return false;
        *fields[i] = found->second;
    }
    const auto pluginVersion = config.find("PluginVersion");
    if (pluginVersion == config.end()) return false;
    // atoi's reading, without its undefined overflow: a longer number stops at the int range.
    const long number = std::strtol(pluginVersion->second.ToUtf8().c_str(), nullptr, 10);
    // "12b" gives 12, and "3000000000" gives 2147483647.
    details.pluginVersion = int32_t(std::clamp<long>(number, INT32_MIN, INT32_MAX));
    return true;
}

std::string PluginInfoLine(const wxString& date, const wxString& version, const wxString& author) {
    return date.ToUtf8() + " - " + version.ToUtf8() + " - " + author.ToUtf8();
}
