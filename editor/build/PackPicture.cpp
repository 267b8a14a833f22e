// Decides per picture whether it is stored as it is or converted, and starts conversions.
#include "editor/build/PackPicture.h"

#include "editor/build/BuildContainers.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/PictureConversion.h"
#include "editor/objects/LanguageTexts.h"
#include "files/TFile.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

bool ExtensionIs(const wxString& extension, const char16_t* name) {
    return extension.CompareNoCase(name) == 0;
}

wxString OnDisk(const BuildContainers& containers, const wxString& path) {
    return IsAbsolutePath(path) ? path : ToNativePath(containers.GetSourceFolder() + u"\\" + path);
}

void StoreMember(wxString& path, const wxString& member, TComposedFile& container,
                 BuildContainers& containers, int32_t flags) {
    wxString name;
    if (container.AddFile(member, name, containers.packedFiles, flags))
        path = name;
    else
        ReportMissingFile(member);
}

} // namespace

bool IsPicturePath(const wxString& path) {
    const wxString extension = ExtractExtension(path);
    for (const char16_t* name : {u"png", u"webp", u"jpg", u"jpeg", u"pcx"})
        if (ExtensionIs(extension, name)) return true;
    return false;
}

// The converted file stays inside the temporary folder: a ".." of the picture's path, which a
// stranger's project may hold to climb out of it, names a folder "_up_" there instead.
wxString ConvertedPicturePath(const wxString& nativePath) {
    wxString inside = u"tmp";
    for (const wxString& part : nativePath.Split(u'\\'))
        inside += u"\\" + (part == u".." ? wxString(u"_up_") : part);
    wxString converted = ToNativePath(inside);
    SetFileBaseName(converted, ExtractFileBaseName(nativePath) + u"_" + ExtractExtension(nativePath));
    SetFileExtension(converted, u"webp");
    return converted;
}

void PackPicture(wxString& path, TComposedFile& container, BuildContainers& containers, float horizontal,
                 float vertical, bool convertToWebP, bool keepJpeg) {
    const wxString native = ToNativePath(path);
    if (native.empty() || ExtractFileBaseName(native).empty()) return;
    const wxString extension = ExtractExtension(native);
    const bool isJpeg = ExtensionIs(extension, u"jpg") || ExtensionIs(extension, u"jpeg");
    const int32_t convertedFlags = TFile::kPictureHeaderEnciphered | TFile::kSizeNotKnown;

    if (IsConversionTarget(OnDisk(containers, native))) {
        StoreMember(path, native, container, containers, convertedFlags);
        return;
    }
    bool convert;
    if ((horizontal != 1.0f || vertical != 1.0f) && !native.StartsWith(u"tmp"))
        convert = true;
    else if (convertToWebP && !ExtensionIs(extension, u"webp"))
        convert = true;
    else if (ExtensionIs(extension, u"png") || ExtensionIs(extension, u"webp"))
        convert = false;
    else if (keepJpeg && isJpeg)
        convert = false;
    else
        convert = FileExists(container.ResolveSourcePath(native));
    if (!convert) {
        StoreMember(path, native, container, containers, TFile::kPictureHeaderEnciphered);
        return;
    }

    const wxString target = ConvertedPicturePath(native);
    // A link inside the temporary folder, which a stranger's project can ship, must not carry
    // the converted picture out of the project.
    if (!IsPathBelowFolder(ConvertPathStyle(target, 1).ToUtf8(), ToOsPath(containers.GetSourceFolder()))) {
        ReportBuildLine(GetLanguageTextWith("#BuildConvertedPictureOutside%s", ToShownPath(target)));
        return;
    }
    const wxString targetOnDisk = OnDisk(containers, target);
    CreateParentDirectory(targetOnDisk);
    wxString normalised = target;
    for (char16_t& c : normalised)
        if (c == u'\\') c = u'/';
    if (containers.packedFiles.count(normalised)) {
        StoreMember(path, target, container, containers,
                    isJpeg ? int32_t(TFile::kSizeNotKnown) : convertedFlags);
        return;
    }
    const wxString source = container.ResolveSourcePath(native);
    // A converted file from an earlier build is reused while it is not older than its source.
    if (!FileExists(targetOnDisk) || GetFileModificationTime(targetOnDisk) < GetFileModificationTime(source))
        StartPictureConversion(source, targetOnDisk, horizontal, vertical);
    StoreMember(path, target, container, containers, convertedFlags);
}
