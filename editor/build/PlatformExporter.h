// PlatformExporter: what a build hands its packed game to for one platform, the platform
// kinds and their table, the exporter factory and the setting rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/wxString.h"

class ExporterSettings;
class TPictureIO;
struct BuildContext;

enum PlatformKind : int32_t {
    kPlatformWindows = 0,
    kPlatformMac = 1,
    kPlatformLinux = 2,
    kPlatformAndroid = 3,
    kPlatformAndroidProject = 4,
    kPlatformIOS = 5,
    kPlatformHTML5 = 6,
    kPlatformQelFiles = 7,
};

enum PlatformState : int32_t { PlatformStateNotAvailable = 0, PlatformStateAvailable = 3 };

struct ExporterSettingDescriptor {
    enum Type : int32_t { kText = 0, kInteger = 1, kBoolean = 2 };
    const char* key;
    int32_t type;
    const char* label;
    const char* defaultValue;
};

struct PlatformTableRow {
    const char* name;
    const char* icon;
};

class PlatformExporter {
public:
    virtual ~PlatformExporter() = default;
    // False with a message when the settings cannot be exported. May ask the user for what the
    // export needs beside them (the build dialog's check).
    virtual bool ValidateSettings(const ExporterSettings& settings, std::string& message) = 0;
    // The same refusals without asking anything (the command-line build's check).
    virtual bool CheckSettings(const ExporterSettings& settings, std::string& message) {
        return ValidateSettings(settings, message);
    }
    virtual int32_t GetPlatformState() = 0;
    // Calls the callback once, with true when the platform can be exported.
    virtual void ObtainPlatform(std::function<void(bool)> callback) = 0;
    // False when the export failed (the build then does not count as done).
    virtual bool Export(BuildContext& context) = 0;
    // Ended by a row whose key is null.
    virtual const ExporterSettingDescriptor* GetSettingDescriptors() = 0;
    // The player file whose presence makes the platform available; empty when none is needed.
    virtual wxString GetPlayerFile() { return {}; }
};

// Eight rows in PlatformKind order, then a row whose name is null.
const PlatformTableRow* GetPlatformTable();
// The row index whose name equals the text ignoring case; -1 when none.
int32_t FindPlatformByName(const std::string& name);
// Windows for every kind outside 1 to 7.
std::unique_ptr<PlatformExporter> CreatePlatformExporter(int32_t kind);
// The rows every platform shows before its own.
const ExporterSettingDescriptor* GetGeneralSettingDescriptors();
// Gives every key of the general rows and of the exporter's own rows that the settings lack the
// row's default, as the build dialog shows and stores them.
void AddDefaultSettings(ExporterSettings& settings, PlatformExporter& exporter);
// What an exporter writes beside the build's output file: the output's folder, its file name
// without the last extension, then the suffix ("D:\Games\Main.qel" and "_linux.zip" give
// "D:\Games\Main_linux.zip"); native.
wxString ExportedFilePath(const wxString& outputFile, const wxString& suffix);
// The output file's folder, native, with its trailing separator (empty for a bare name).
wxString ExportFolderOf(const wxString& outputFile);
// The one folder an exported game unpacks into, named after the game: separators, empty, "."
// and ".." parts and control characters never make it a path ("AC/DC" gives "AC-DC"); "Game"
// when nothing is left.
std::string GameFolderName(const std::string& gameName);
// The game's icon into picture, when the game has one; false, with a report and a status line
// naming it, when its file cannot be read: a game exported without its icon is no success.
bool LoadGameIcon(BuildContext& context, TPictureIO& picture);

// The exporters that wrap the game into a player package from the platform folder: available
// while the package is there.
class PackagePlatformExporter : public PlatformExporter {
public:
    int32_t GetPlatformState() override;
    void ObtainPlatform(std::function<void(bool)> callback) override;
    wxString GetPlayerFile() override;

protected:
    virtual const char16_t* GetPackageName() const = 0;
    // The package's path; false, with a report and a status line naming it, when it is missing.
    bool FindPackage(BuildContext& context, wxString& packagePath) const;
};
