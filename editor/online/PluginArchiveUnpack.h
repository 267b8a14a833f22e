// PluginArchiveUnpack: a plug-in's archive put into its folder whole or not at all. It is
// unpacked into a new hidden folder beside the plug-in's, over a clone of what that folder holds
// (an update keeps what its archive does not bring), and the new folder then takes the old one's
// place in one step: a killed install or update leaves the old folder or the new one whole, and
// hidden leftovers that the next project load removes. Nothing is written through a link: a
// plug-in folder, or a plugins folder, that is one is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/wxString.h"

class ZipUnpackBudget;

enum class PluginUnpackOutcome { Unpacked, NotAZip, TooLarge, Stopped, RefusedEntries, LinkedFolder, CannotWrite };

struct PluginUnpack {
    PluginUnpackOutcome outcome = PluginUnpackOutcome::CannotWrite;
    // The entries refused for where they would lead, or as links.
    std::vector<std::string> refused;
};

// folder: the plug-in's folder in the project's plugins folder, its trailing separator allowed.
// Blocks until the archive is unpacked or refused; the budget bounds it and may stop it.
PluginUnpack UnpackPluginArchive(const wxString& archive, const wxString& folder, ZipUnpackBudget& budget);
// What a killed unpacking left in the plugins folder: its hidden folders are removed, and a
// plug-in folder moved aside when the process died before its successor took its name comes back.
void CleanPluginLeftovers(const wxString& pluginRoot);
