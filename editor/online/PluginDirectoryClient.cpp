/*
 * Brings the plug-in directory's list into the plug-in page and carries out the installs and
 * updates started there. A parsed reply either adds a row with an install button or shows the
 * update button on the panel of a plug-in already present. Both buttons download an archive into
 * the cache folder, unpack it behind a dialog and end in FinishPluginChange; an install registers
 * the plug-in object before that, an update drops the cached thumbnail. The provider's panels and
 * icons are parallel lists, so a new row has to extend both.
 */
#include "editor/online/PluginDirectoryClient.h"

#include <cstdio>
#include <tuple>

#include <rapidjson/document.h>

#include "editor/build/ZipOperations.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/PluginArchiveUnpack.h"
#include "editor/online/PluginFolderNames.h"
#include "editor/online/PluginInfo.h"
#include "editor/online/PluginProvider.h"
#include "editor/online/ZipUnpackDialog.h"
#include "editor/online/transfers/DownloadComponent.h"
#include "editor/online/transfers/DownloadDialog.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/JsonReading.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TIniFile.h"
#include "platform/TStandardPaths.h"
#include "platform/http/HttpEasy.h"
#include "platform/wxFile.h"

namespace {

// A refusal lists this many of the entries it refused.
constexpr size_t kListedRefusedEntries = 5;

// The fallback stands in for missing settings, a missing entry and an empty one alike.
std::string ReadAddress(const char16_t* name, const char* fallback) {
    const TIniFile* settings = GetEditorSettings();
    wxString value;
    if (!settings || !settings->Read(name, value) || value.empty()) return fallback;
    return value.ToUtf8();
}

// The entry must be a JSON object, which the caller checks before. A missing member or one of
// another type gives an empty text; the length is passed along, so a zero character inside does
// not cut the text.
std::string StringMember(const rapidjson::Value& entry, const char* name) {
    const auto member = entry.FindMember(name);
    if (member == entry.MemberEnd() || !member->value.IsString()) return {};
    return {member->value.GetString(), member->value.GetStringLength()};
}

// A missing member, another type or a number beyond 32 bits reads as 0. An entry without a usable
// version therefore offers no update to a local plug-in whose version is 0 or higher.
int32_t IntMember(const rapidjson::Value& entry, const char* name) {
    const auto member = entry.FindMember(name);
    return member != entry.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

void ShowMessage(BaseContainer* root, const std::string& text) {
    auto* dialog = new MessageDialog(text, GetLanguageText("TitleError"), false);
    dialog->ShowModalDefaultSize(root, nullptr);
}

void ShowError(BaseContainer* root, const char* key) {
    ShowMessage(root, GetLanguageText(key));
}

// Why a plug-in was not put in place; nothing for one the user stopped.
void ShowUnpackFailure(BaseContainer* root, const PluginUnpack& unpack, const wxString& folder) {
    switch (unpack.outcome) {
    case PluginUnpackOutcome::Unpacked:
    case PluginUnpackOutcome::Stopped: return;
    case PluginUnpackOutcome::TooLarge: {
        // The shift by 20 divides by 1048576, so 5242880 bytes would be shown as 5.
        const uint64_t megabytes = ZipUnpackBudget::kMaxBytes >> 20;
        ShowMessage(root, GetLanguageTextWith("PluginArchiveTooLarge%s", std::to_string(megabytes)));
        return;
    }
    case PluginUnpackOutcome::RefusedEntries: {
        std::string names;
        // Seven refused entries show as the first five, parted by commas, and a closing ", ...".
        for (size_t i = 0; i < unpack.refused.size() && i < kListedRefusedEntries; ++i)
            names += (i ? ", " : "") + unpack.refused[i];
        if (unpack.refused.size() > kListedRefusedEntries) names += ", ...";
        ShowMessage(root, GetLanguageTextWith("PluginArchiveRefused%s", names));
        return;
    }
    case PluginUnpackOutcome::LinkedFolder:
        ShowMessage(root, GetLanguageTextWith("PluginFolderIsLink%s", ToShownPath(folder).ToUtf8()));
        return;
    case PluginUnpackOutcome::NotAZip:
    case PluginUnpackOutcome::CannotWrite: ShowError(root, "PluginExtractionFailed"); return;
    }
}

// Unpacks the archive into the plug-in's folder off the window's thread, then hands over
// whether the plug-in is in place; a failure is shown first.
void UnpackThen(BaseContainer* root, const wxString& archive, const wxString& folder,
                std::function<void()> unpacked) {
    // The work is in two stages: the outer function does the file work, and the one it returns
    // carries the outcome and does everything that touches the window. Dialogs must stay out of
    // the outer stage. The captures are copies, so neither stage refers to this function's
    // parameters.
    auto* dialog = new ZipUnpackDialog(root, archive, [root, archive, folder, unpacked](ZipUnpackBudget& budget) {
        return [root, folder, unpacked, outcome = UnpackPluginArchive(archive, folder, budget)] {
            if (outcome.outcome == PluginUnpackOutcome::Unpacked)
                unpacked();
            else
                ShowUnpackFailure(root, outcome, folder);
        };
    });
    dialog->ShowModal(root, nullptr);
}

bool IsPngPicture(const std::string& body) {
    // Compares the eight bytes of the PNG signature; a shorter or empty body is unequal, and so is
    // an error page sent in place of a picture.
    return body.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// A plug-in's code comes only over a verified connection, or from this computer.
bool IsSecureAddress(const std::string& address) {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. It is case-sensitive.
    return address.rfind("https://", 0) == 0 || IsLoopbackHttpUrl(address);
}

std::string ArchiveAddress(const std::string& id) {
    // The id from the directory's list is a number turned into text, so it goes into the address
    // without escaping.
    return ReadPluginServiceAddresses().directory + "/plugindir/download/?id=" + id;
}

// Opens the download of the plug-in's archive into the cache; done gets whether it arrived.
void DownloadArchive(BaseContainer* root, const std::string& id, const wxString& archive,
                     std::function<void(bool)> done) {
    const std::string address = ArchiveAddress(id);
    // On this path done is not called; the error shown here is the sole answer to the click.
    if (!IsSecureAddress(address)) {
        ShowError(root, "PluginDownloadFailed");
        return;
    }
    auto* dialog = new DownloadDialog(GetLanguageText("PluginDownloading"));
    dialog->AddFormField("ID", id);
    dialog->StartFileDownload(address, archive.ToUtf8(), "");
    // A result other than 1 counts as not arrived, whatever ended the dialog.
    dialog->ShowModal(root, [done](int32_t result) { done(result == 1); });
}

// A remote plug-in's row: its details, "Install", and its thumbnail from the cache or the service.
void AddRemotePanel(PluginPageContext& context, const rapidjson::Value& entry, const std::string& name,
                    const std::string& id, const wxString& cacheFolder, const PluginServiceAddresses& addresses) {
    auto* panel = new PluginInfo(TQelObjRef());
    panel->keyName = name;
    panel->name = Utf8ToWxString(name);
    panel->description = Utf8ToWxString(StringMember(entry, "Description"));
    panel->versionNumber = IntMember(entry, "Version");
    panel->versionText = Utf8ToWxString(std::to_string(panel->versionNumber));
    panel->link = Utf8ToWxString(StringMember(entry, "Link"));
    panel->author = Utf8ToWxString(StringMember(entry, "Author"));
    panel->date = Utf8ToWxString(StringMember(entry, "Date"));
    panel->state = kPluginAvailable;
    panel->ShowDetails();
    panel->removeButton->Hide();
    panel->deactivateButton->Hide();
    panel->activateButton->Hide();
    panel->installButton->Show();
    // Copied out of the context, so the click handler holds its own host and does not reach back
    // into the page.
    const PluginPageHost host = context.host;
    const wxString displayName = panel->name;
    // The root is asked for at the click and not now, when the panel is not yet in the column. The
    // panel is held as a bare pointer and must live as long as its button can be clicked.
    panel->installButton->clickCallbacks.push_back([host, panel, id, cacheFolder, displayName] {
        InstallRemotePlugin(host, panel->GetRoot(), id, cacheFolder, displayName);
    });

    const wxString thumbnail = cacheFolder + Utf8ToWxString(id) + u".png";
    auto* download = new DownloadComponent;
    context.columnSizer->Add(download);
    PluginProvider& provider = *context.provider;
    // Taken before the panel is added: with four panels present the new one is row 4, and the icon
    // appended next lands at index 4 too. This holds as long as both lists have the same length
    // here.
    const int64_t row = int64_t(provider.panels.size());
    provider.icons.emplace_back();
    PluginPageContext* page = &context;
    // The completion keeps the addresses of the page context and the panel, so both must still
    // exist when the transfer ends.
    download->completion = [page, thumbnail, panel, row](const std::string& body) {
        StoreThumbnail(*page, thumbnail, *panel, row, body);
    };
    int64_t modified = 0;
    // A cached picture that is not outdated saves the request. Otherwise the row starts without a
    // thumbnail, and StoreThumbnail adds it when the download arrives.
    if (FileExists(thumbnail) && GetFileTimes(thumbnail, nullptr, &modified, nullptr) &&
        !ThumbnailIsOutdated(modified, std::time(nullptr))) {
        panel->SetThumbnail(thumbnail);
        provider.icons.back().path = ToNativePath(thumbnail);
    } else {
        download->Start(addresses.images + id + ".png");
    }
    context.columnSizer->Add(panel);
    provider.panels.push_back(panel);
}

} // namespace

// The settings are read at each call, and ArchiveAddress calls this again for a download, so a
// changed address applies from the next use.
PluginServiceAddresses ReadPluginServiceAddresses() {
    return {ReadAddress(u"Plugins/DirectoryAddress", kDefaultPluginDirectoryAddress),
            ReadAddress(u"Plugins/ImageAddress", kDefaultPluginImageAddress)};
}

// For build 1200 the address ends in "/plugindir/?buildnr=1200".
std::string PluginListAddress(const PluginServiceAddresses& addresses, int32_t buildNumber) {
    return addresses.directory + "/plugindir/?buildnr=" + std::to_string(buildNumber);
}

std::string& CachedPluginDirectoryReply() {
    // Made at the first call and kept until the program ends; callers get a reference and write
    // the reply through it.
    static std::string reply;
    return reply;
}

// The separator is added after the path is normalised, because callers append file names such as
// the id and ".png" directly.
wxString PluginCacheFolder() {
    return NormalizePath(TStandardPaths().GetLogDir() + u"cache") + u"\\";
}

// Ends in a separator for callers that append a file name; UnpackPluginArchive strips it again.
wxString PluginFolderOf(const wxString& projectFile, const wxString& name) {
    return PluginRootFolder(projectFile) + u"\\" + name + u"\\";
}

bool ThumbnailIsOutdated(int64_t modificationTime, std::time_t now) {
    const std::time_t fileTime = std::time_t(modificationTime);
    std::tm fileDate{}, today{};
    // A time that cannot be converted counts as not outdated, so the cached picture stays in use.
    if (!localtime_r(&fileTime, &fileDate) || !gmtime_r(&now, &today)) return false;
    char fileText[32], todayText[32];
    if (!std::strftime(fileText, sizeof fileText, "%Y-%m-%d", &fileDate) ||
        !std::strftime(todayText, sizeof todayText, "%Y-%m-%d", &today))
        return false;
    int fy, fm, fd, ty, tm, td;
    if (std::sscanf(fileText, "%d-%d-%d", &fy, &fm, &fd) != 3 || std::sscanf(todayText, "%d-%d-%d", &ty, &tm, &td) != 3)
        return false;
    // Compares year, then month, then day, so the last day of December comes before the first of
    // January that follows. Equal days are not outdated.
    return std::tie(fy, fm, fd) < std::tie(ty, tm, td);
}

void MergePluginDirectory(PluginPageContext& context, const std::string& reply) {
    rapidjson::Document document;
    // A reply that does not parse leaves the page and the kept reply as they were.
    if (!ReadJson(document, reply, u"plug-in directory's list")) return;
    // Kept as soon as it parses, before its shape is checked, so valid JSON without a plug-in list
    // also replaces the earlier reply.
    CachedPluginDirectoryReply() = reply;
    if (!document.IsObject()) return;
    const auto plugins = document.FindMember("plugins");
    if (plugins == document.MemberEnd() || !plugins->value.IsArray()) return;
    const wxString cacheFolder = PluginCacheFolder();
    CreateDirectoryTree(cacheFolder);
    const PluginServiceAddresses addresses = ReadPluginServiceAddresses();
    for (const rapidjson::Value& entry : plugins->value.GetArray()) {
        if (!entry.IsObject()) continue;
        // The name becomes a folder name.
        const std::string name = StringMember(entry, "Name");
        // The name comes from the service and is joined into paths further down, so an entry whose
        // name is not plain is passed over before any path is built.
        if (!IsPlainPluginFolderName(name)) continue;
        const std::string id = std::to_string(IntMember(entry, "ID"));
        const auto local = context.panels.find(name);
        // Local and remote plug-ins are matched by name, not by id.
        if (local == context.panels.end()) {
            AddRemotePanel(context, entry, name, id, cacheFolder, addresses);
            continue;
        }
        PluginInfo& panel = *local->second;
        // With version 3 installed, a listed 3 or 2 changes nothing, and a listed 4 offers the
        // update.
        if (panel.versionNumber >= IntMember(entry, "Version")) continue;
        panel.state = kPluginUpdateAvailable;
        panel.warningLabel->SetText(GetLanguageText("PluginUpdateAvailable"));
        panel.updateButton->Show();
        const PluginPageHost host = context.host;
        const wxString folder = PluginFolderOf(context.host.projectFile, Utf8ToWxString(name));
        // The handler gets the panel's address, since a reference to a loop variable would be easy
        // to misread; the panel must outlive its button's callbacks.
        PluginInfo* shown = &panel;
        panel.updateButton->clickCallbacks.push_back([host, shown, id, folder, cacheFolder] {
            UpdateRemotePlugin(host, shown->GetRoot(), id, folder, cacheFolder);
        });
    }
    // Done once after the loop, when all rows and update buttons are in place; the pane and the
    // list may both be absent.
    if (context.columnPane) context.columnPane->Layout();
    // Reports the present selection again, now that panel states may have changed.
    if (context.list) context.provider->OnSelectionChanged(context.list->GetSelections());
}

void ShowPluginDirectoryFailure(PluginPageContext& context, WebTransfer::Failure failure) {
    if (!context.notice) return;
    // Two failures have a text of their own. Any other gives a null key, which empties and hides
    // the notice, so a text from an earlier failure does not stay.
    const char* key = failure == WebTransfer::Failure::Certificate ? "PluginDirectoryCertificateRefused"
                      : failure == WebTransfer::Failure::TooLarge  ? "PluginDirectoryTooLarge"
                                                                   : nullptr;
    context.notice->SetText(key ? GetLanguageText(key) : std::string());
    context.notice->Show(key != nullptr);
    // The notice is fitted to its new text first, then the frame is laid out around the new size.
    context.notice->Fit();
    if (Container* frame = context.notice->GetParent()) frame->Layout();
}

void StoreThumbnail(PluginPageContext& context, const wxString& path, PluginInfo& panel, int64_t row,
                    const std::string& body) {
    // Tested before the file is opened for writing, so a bad body does not overwrite a picture
    // already cached.
    if (!IsPngPicture(body)) return;
    wxFile file;
    if (!file.Open(path, u"wb")) return;
    // A short write counts as a failure. The partial file has to be removed, because a later pass
    // judges the cached picture by its presence and date and would show it.
    const bool written = file.Write(body.data(), body.size()) == body.size();
    // Closed before the removal or the display below, so that neither works on a file still open
    // for writing.
    file.Close();
    if (!written) {
        RemoveFile(path);
        return;
    }
    panel.SetThumbnail(path);
    if (context.columnPane) context.columnPane->Layout();
    std::vector<PluginRowIcon>& icons = context.provider->icons;
    // The row was fixed when the download began, so it is checked against the list as it is now; a
    // row outside it is ignored. The whole icon entry is replaced, not just its path.
    if (row >= 0 && size_t(row) < icons.size()) icons[size_t(row)] = {ToNativePath(path), nullptr, false};
}

void InstallRemotePlugin(const PluginPageHost& host, BaseContainer* root, const std::string& id,
                         const wxString& cacheFolder, const wxString& name) {
    const wxString folder = PluginFolderOf(host.projectFile, name);
    // A folder counts as taken when it holds a config.ini. A folder without one is installed into,
    // and its other files are kept, because the archive is unpacked over a clone of it.
    if (IsDirectory(folder) && FileExists(folder + u"config.ini")) {
        ShowError(root, "PluginFolderInUse");
        return;
    }
    const wxString archive = cacheFolder + Utf8ToWxString(id) + u".zip";
    // The captures are copies because the callback runs from the download dialog; the root is a
    // bare pointer and must outlive that dialog.
    DownloadArchive(root, id, archive, [host, root, archive, name, folder](bool success) {
        FinishPluginInstall(host, root, archive, name, folder, success);
    });
}

void FinishPluginInstall(const PluginPageHost& host, BaseContainer* root, const wxString& archive,
                         const wxString& name, const wxString& folder, bool success) {
    if (!success) {
        ShowError(root, "PluginDownloadFailed");
        return;
    }
    UnpackThen(root, archive, folder, [host, name] {
        // Runs once the files are in place, so a failed or stopped unpacking registers nothing.
        // The object is registered before the change is finished, so that step already finds it in
        // the project.
        RegisterPluginObject(name, name);
        FinishPluginChange(host);
    });
}

void UpdateRemotePlugin(const PluginPageHost& host, BaseContainer* root, const std::string& id,
                        const wxString& folder, const wxString& cacheFolder) {
    // Unlike an install, an update makes no check for an existing folder, as it expects one. The
    // archive is named by the id, so a new download goes to the same cache path as the earlier
    // one.
    const wxString archive = cacheFolder + Utf8ToWxString(id) + u".zip";
    DownloadArchive(root, id, archive, [host, root, archive, folder, cacheFolder, id](bool success) {
        FinishPluginUpdate(host, root, archive, folder, cacheFolder, id, success);
    });
}

void FinishPluginUpdate(const PluginPageHost& host, BaseContainer* root, const wxString& archive,
                        const wxString& folder, const wxString& cacheFolder, const std::string& id, bool success) {
    if (!success) {
        ShowError(root, "PluginDownloadFailed");
        return;
    }
    UnpackThen(root, archive, folder, [host, cacheFolder, id] {
        // Without this the old picture would be used until its date made it outdated; with the
        // file gone, the next row built for this id asks the service again.
        RemoveFile(cacheFolder + Utf8ToWxString(id) + u".png");
        FinishPluginChange(host);
    });
}
