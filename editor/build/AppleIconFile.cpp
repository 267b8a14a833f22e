// The Apple icon file of a macOS bundle, made from the game's icon picture.
#include "editor/build/AppleIconFile.h"

#include "editor/build/RenderIconPngs.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

// Renders the icon picture as one PNG per table entry and joins the files into a single icon file.
// WriteAppleIconFile reads the PNGs back from the folder and hands their bytes to
// AssembleAppleIconFile, which works in memory alone. The table's index ties the two together:
// pngFiles[i] must hold the picture for entry i, or a chunk type would name the wrong size.
const AppleIconSize kAppleIconSizes[7] = {{1024, "ic10"}, {512, "ic09"}, {256, "ic08"}, {128, "ic07"},
                                          {64, "icp6"},   {32, "icp5"},  {16, "icp4"}};

namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void WriteBigEndian(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = char((value >> (24 - 8 * i)) & 0xFF);
}

} // namespace

std::string AssembleAppleIconFile(const std::string (&pngFiles)[7]) {
    std::string file = "icns";
    // Holds the place of the file's length, which is filled in at offset 4 once all chunks are
    // appended.
    AppendBigEndian(file, 0);
    for (size_t i = 0; i < std::size(kAppleIconSizes); ++i) {
        file += kAppleIconSizes[i].chunkType;
        // A PNG of 100 bytes is entered as 108, an absent one as 8.
        AppendBigEndian(file, uint32_t(pngFiles[i].size() + 8));
        file += pngFiles[i];
    }
    WriteBigEndian(file, 4, uint32_t(file.size()));
    return file;
}

bool WriteAppleIconFile(const TPictureIO& picture, const wxString& folder, wxString& iconFile) {
    std::vector<int32_t> lengths;
    for (const AppleIconSize& size : kAppleIconSizes)
        lengths.push_back(size.pixels);
    const std::map<int32_t, wxString> written = RenderIconPngs(picture, lengths, folder);
    std::string pngFiles[7];
    for (size_t i = 0; i < std::size(kAppleIconSizes); ++i)
        if (const auto png = written.find(kAppleIconSizes[i].pixels); png != written.end())
            pngFiles[i] = ReadFileToString(png->second.ToUtf8().c_str());
    const std::string bytes = AssembleAppleIconFile(pngFiles);
    iconFile = ToNativePath(folder + u"/icon.icns");
    wxFile out;
    // Closing is tested too, as buffered bytes may fail to reach the disk only then.
    if (!out.Open(iconFile, u"wb") || out.Write(bytes.data(), uint32_t(bytes.size())) != bytes.size() ||
        !out.Close()) {
        QEL_LOG(LOG_ERROR, u"The icon file %s could not be written", ToShownPath(iconFile));
        return false;
    }
    return true;
}
