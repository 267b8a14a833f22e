// HTML5PlaformExporter: the game as a web site: the HTML5 player package unpacked into the
// output folder beside the game, and the game's file names written into the player's page.
#pragma once

#include <string>
#include <vector>

#include "editor/build/PlatformExporter.h"

class HTML5PlaformExporter : public PackagePlatformExporter {
public:
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Unpacks the package into the output folder and lists the build's files in its index.html.
    // False, with a status line, when the package is missing or unreadable, or when the page has
    // no place for the list (the page is then left as the package has it).
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_html5.zip"; }
};

// The names as JSON strings joined by "," (UTF-8): the list the page's script reads.
std::string HTML5FileList(const std::vector<wxString>& files);
// The page with the 29-character placeholder that begins at the first "\"config.ini\"" replaced
// by the list; false, and the page unchanged, when the marker is missing.
bool InsertHTML5FileList(std::string& page, const std::string& list);
