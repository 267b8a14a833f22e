// The Windows program folder: the player copied or given the game's resources, its libraries
// beside it.
#include "editor/build/WindowsPlaformExporter.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/MatchesPattern.h"
#include "editor/build/PatchPlayerResources.h"
#include "editor/build/PlayerResourceSection.h"
#include "graphics/pictures/TPictureIO.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

// Export looks for these beside the player and copies those it finds. The number in an FFmpeg
// library's name is its major version, so moving to another one means changing the name here.
const char16_t* const kWindowsPlayerLibraries[6] = {u"avcodec-62.dll",   u"avformat-62.dll", u"swresample-6.dll",
                                                    u"swscale-9.dll",    u"avutil-60.dll",   u"openal.dll"};

namespace {

// An empty file counts as a failure, and so does one whose length does not fit the 32-bit count
// that Read takes. A short read also gives false, and bytes then holds incomplete data that must
// not be used.
bool ReadWholeFile(const wxString& path, std::vector<uint8_t>& bytes) {
    wxFile file;
    if (!file.Open(path, u"rb")) return false;
    const int64_t length = file.Length();
    if (length <= 0 || length > int64_t(UINT32_MAX)) return false;
    bytes.resize(size_t(length));
    return file.Read(bytes.data(), uint32_t(length)) == uint32_t(length);
}

bool WriteWholeFile(const wxString& path, const std::vector<uint8_t>& bytes) {
    wxFile file;
    if (!file.Open(path, u"wb")) return false;
    const bool written = file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // Close comes first in the condition so that it runs after a failed write too; its own result
    // counts because buffered data may reach the disk only then.
    return file.Close() && written;
}

} // namespace

WindowsPlaformExporter::WindowsPlaformExporter(wxString folder) : programFolder(std::move(folder)) {
    // An empty folder means that the player lies in the editor's base folder.
    if (programFolder.empty()) programFolder = Utf8ToWxString(EditorBaseFolder());
}

bool WindowsPlaformExporter::ValidateSettings(const ExporterSettings& settings, std::string& message) {
    if (MatchesPattern("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$", settings.Get("windows/versionCode"))) return true;
    message = GetLanguageText("#ExportVersionCodeInvalid");
    return false;
}

int32_t WindowsPlaformExporter::GetPlatformState() {
    // The player program alone decides; missing libraries do not make the platform unavailable, as
    // Export skips them.
    return FileExists(GetPlayerFile()) ? PlatformStateAvailable : PlatformStateNotAvailable;
}

void WindowsPlaformExporter::ObtainPlatform(std::function<void(bool)> callback) {
    // The callback runs before this returns, with the state found at that moment.
    if (callback) callback(GetPlatformState() == PlatformStateAvailable);
}

wxString WindowsPlaformExporter::GetPlayerFile() {
    return ToNativePath(programFolder + u"/qelplayer.exe");
}

// Copies the libraries, then produces the program in one of two ways: a plain copy of the player,
// or an image changed in memory and written out. The player file itself is only read, so it can
// serve the next export.
bool WindowsPlaformExporter::Export(BuildContext& context) {
    PostBuildStatus(0, u"Copying Files");
    const wxString folder = ToNativePath(programFolder + u"/");
    const wxString player = GetPlayerFile();
    const wxString program = ExportedFilePath(context.outputFile, u".exe");
    const wxString outputFolder = ExportFolderOf(context.outputFile);
    // A library that is not there is not needed by this player.
    for (const char16_t* library : kWindowsPlayerLibraries)
        if (FileExists(folder + library)) CopyFileContents(folder + library, outputFolder + library);

    const ExporterSettings settings(context.exporterSettings);
    // An icon change needs an icon file. With changeIcon on, no icon file and changeManifest off,
    // the player is copied unchanged.
    const bool rebuild = (settings.IsTrue("windows/changeIcon") && !context.iconFile.empty()) ||
                         settings.IsTrue("windows/changeManifest");
    std::vector<uint8_t> image;
    if (!FileExists(player)) {
        ReportBuildProblem(context, wxString::Format(u"The player program %s is missing: nothing was exported.",
                                                     ToShownPath(player)));
        return false;
    }
    TPictureIO icon;
    // Icon and image are both loaded before the program is written, so a failure here leaves no
    // half-made program behind. For a plain copy neither is needed, and both stay empty.
    if (rebuild && !LoadGameIcon(context, icon)) return false;
    if (rebuild && !ReadWholeFile(player, image)) {
        ReportBuildProblem(context, wxString::Format(u"The player program %s cannot be read: nothing was exported.",
                                                     ToShownPath(player)));
        return false;
    }
    bool written = false;
    if (rebuild) {
        PostBuildStatus(0, u"Changing Manifest");
        std::string problem;
        // A failure here is reported but does not end the export: the image is still written, and
        // the result depends on that write alone.
        if (!PatchPlayerResources(image, settings, MakeIconImages(icon), problem))
            ReportBuildProblem(context, wxString::Format(u"The player program %s keeps its own resources: %s.",
                                                         ToShownPath(player), Utf8ToWxString(problem)));
        written = WriteWholeFile(program, image);
    } else {
        written = CopyFileContents(player, program);
    }
    // Covers both ways of producing the program, the written image and the plain copy.
    if (!written)
        ReportBuildProblem(context, wxString::Format(u"The program %s could not be written.", ToShownPath(program)));
    return written;
}

const ExporterSettingDescriptor* WindowsPlaformExporter::GetSettingDescriptors() {
    return kWindowsSettingRows;
}
