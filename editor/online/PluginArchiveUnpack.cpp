/*
 * Builds the new plug-in folder under a hidden name beside the real one and swaps it in after the
 * archive has unpacked with no entry refused. The path is split into root and name, links are
 * turned away, an existing folder is cloned, the archive is unpacked over the clone, and the
 * result takes the plug-in's name. A failure after the hidden folder is made removes that folder
 * again. The markers in the hidden names are what the later cleanup finds leftovers by.
 */
#include "editor/online/PluginArchiveUnpack.h"

#include "editor/build/ZipOperations.h"
#include "editor/online/UnpackingLeftovers.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

wxString WithoutTrailingSeparator(wxString path) {
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
    return path;
}

PluginUnpackOutcome PluginArchiveUnpackUnpacked(ZipExtractResult result) {
    switch (result) {
    case ZipExtractResult::Done: return PluginUnpackOutcome::Unpacked;
    case ZipExtractResult::CannotOpen: return PluginUnpackOutcome::NotAZip;
    case ZipExtractResult::TooLarge: return PluginUnpackOutcome::TooLarge;
    case ZipExtractResult::Stopped: return PluginUnpackOutcome::Stopped;
    }
    // Reached for a result without a case above, which is reported as a failure to write.
    return PluginUnpackOutcome::CannotWrite;
}

// The unpacked folder in the old one's place, in one step where the file system can exchange
// two names; else the old one is moved aside first, and put back should the new one not fit.
bool PutInPlace(const wxString& unpacked, const wxString& target, const wxString& root, const wxString& name) {
    // With no old folder there is nothing to keep, so a plain rename does.
    if (!IsDirectory(target)) return RenameFile(unpacked, target);
    if (ExchangeEntries(unpacked, target)) {
        // After the exchange the hidden name holds the old folder, so this removes the old
        // contents and not the new.
        RemoveFolderTree(unpacked);
        return true;
    }
    // The folder moved aside gets the unique ending of the unpacked one, which relies on
    // CreateUniqueFolder ending its names with kUniqueNameLength characters.
    const wxString aside =
        root + u"\\." + name + kReplacedMarker + wxString(unpacked.substr(unpacked.size() - kUniqueNameLength));
    if (!RenameFile(target, aside)) return false;
    if (!RenameFile(unpacked, target)) {
        RenameFile(aside, target);
        return false;
    }
    RemoveFolderTree(aside);
    return true;
}

} // namespace

PluginUnpack UnpackPluginArchive(const wxString& archive, const wxString& folder, ZipUnpackBudget& budget) {
    PluginUnpack result;
    // The trailing separator has to go before the split, or the name after the last separator
    // would be empty.
    const wxString target = WithoutTrailingSeparator(NormalizePath(folder));
    const size_t slash = target.find_last_of(u"\\/");
    if (slash == wxString::npos) return result;
    const wxString root = target.substr(0, slash), name = target.substr(slash + 1);
    // Checked before a folder is created or cloned, so a refusal leaves the disk as it was.
    for (const wxString& path : {root, target})
        if (IsSymbolicLink(path)) {
            QEL_LOG(LOG_ERROR, u"%s is a link: no plug-in is written through it", ToShownPath(path));
            result.outcome = PluginUnpackOutcome::LinkedFolder;
            return result;
        }
    if (!CreateDirectoryTree(root)) return result;
    const wxString unpacked = CreateUniqueFolder(root + u"\\." + name + kUnpackingMarker);
    if (unpacked.empty()) {
        QEL_LOG(LOG_ERROR, u"No folder can be made in %s for the plug-in", ToShownPath(root));
        return result;
    }
    ZipExtraction extraction;
    extraction.budget = &budget;
    // When the clone fails the archive is not opened, and the outcome keeps its initial
    // CannotWrite.
    if (IsDirectory(target) && !CloneFolderTree(target, unpacked)) {
        QEL_LOG(LOG_ERROR, u"The plug-in folder %s cannot be copied for its update", ToShownPath(target));
    } else {
        result.outcome = PluginArchiveUnpackUnpacked(ExtractZip(archive, unpacked + u"\\", extraction));
        result.refused = std::move(extraction.refused);
        // An extraction can finish and still have passed over entries; one refused entry is enough
        // to reject the whole archive.
        if (result.outcome == PluginUnpackOutcome::Unpacked && !result.refused.empty())
            result.outcome = PluginUnpackOutcome::RefusedEntries;
        if (result.outcome == PluginUnpackOutcome::Unpacked && PutInPlace(unpacked, target, root, name))
            return result;
        // Unpacked at this point means that the swap failed, so the outcome must change before it
        // is returned.
        if (result.outcome == PluginUnpackOutcome::Unpacked) result.outcome = PluginUnpackOutcome::CannotWrite;
    }
    RemoveFolderTree(unpacked);
    return result;
}

void CleanPluginLeftovers(const wxString& pluginRoot) {
    const wxString root = WithoutTrailingSeparator(pluginRoot);
    ForEachLeftoverFolder(root, kReplacedMarker, true, [&root](const wxString& path, const wxString& name) {
        const wxString target = root + u"\\" + name;
        // A mode of 0 is read as nothing standing there. If the plug-in's folder does stand, the
        // swap had gone through and the one moved aside is surplus.
        FileStat standing;
        GetFileStat(target, standing);
        // The process died between moving the old folder aside and putting the new one in.
        if (standing.mode == 0 && !IsSymbolicLink(target) && RenameFile(path, target)) return;
        RemoveFolderTree(path);
    });
    // How far such a folder was filled is unknown, so it is removed and not put in place.
    ForEachLeftoverFolder(root, kUnpackingMarker, true,
                          [](const wxString& path, const wxString&) { RemoveFolderTree(path); });
}
