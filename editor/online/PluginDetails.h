// What a plug-in folder's config.ini tells the plug-in manager: the seven keys it shows, read in
// their order; a folder whose file lacks any of them has no details.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

struct PluginDetails {
    wxString name, description, date, version, link, author;
    // "PluginVersion": its leading digits, 0 without any.
    int32_t pluginVersion = 0;
};

// folder: native, without a trailing separator. False when config.ini or a key is missing.
bool ReadPluginDetails(const wxString& folder, PluginDetails& details);
// The info line of a panel: date, version text and author.
std::string PluginInfoLine(const wxString& date, const wxString& version, const wxString& author);
