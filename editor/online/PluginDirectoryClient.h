// The client of the plug-in directory service and its image service: the offered plug-ins
// merged into the plug-in manager's list (new ones as "available" rows, local ones with a
// newer version offered as "update available"), their thumbnails kept in the editor's cache
// folder for a day, and a plug-in's archive downloaded and unpacked into its folder when it
// is installed or updated. Everything runs on the GUI thread but the unpacking.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>

#include "editor/online/PluginProjectChanges.h"
#include "editor/online/transfers/WebTransfer.h"
#include "platform/wxString.h"

class AlignSizer;
class BaseContainer;
class Container;
class Label;
class ListBox;
class PluginInfo;
class PluginProvider;
class ScrollPane;

// The service addresses (settings "Plugins/DirectoryAddress" and "Plugins/ImageAddress"): the
// directory's base without a trailing slash, the folder of the pictures with one.
struct PluginServiceAddresses {
    std::string directory;
    std::string images;
};
inline constexpr char kDefaultPluginDirectoryAddress[] = "https://plugins.quelvarine.example";
inline constexpr char kDefaultPluginImageAddress[] = "https://images.quelvarine.example/plugins/";
PluginServiceAddresses ReadPluginServiceAddresses();
std::string PluginListAddress(const PluginServiceAddresses& addresses, int32_t buildNumber);

// The page a directory reply is merged into.
struct PluginPageContext {
    PluginPageHost host;
    // The panels and the download components go into the column's sizer.
    Container* panelColumn = nullptr;
    AlignSizer* columnSizer = nullptr;
    ScrollPane* columnPane = nullptr;
    ListBox* list = nullptr;
    PluginProvider* provider = nullptr;
    // Under the search box: why the directory's list did not come, empty while it did.
    Label* notice = nullptr;
    // The local plug-ins by key name.
    std::map<std::string, PluginInfo*> panels;
};

// The last reply that parsed as JSON, replayed by every later page; empty at first.
std::string& CachedPluginDirectoryReply();
// The thumbnail and archive cache, native, with a trailing separator.
wxString PluginCacheFolder();
// Folder of the plug-in named name below the project's plug-in root, with a trailing separator.
wxString PluginFolderOf(const wxString& projectFile, const wxString& name);
// A cached thumbnail is fetched again when its file's local date lies before today's UTC date.
bool ThumbnailIsOutdated(int64_t modificationTime, std::time_t now);

void MergePluginDirectory(PluginPageContext& context, const std::string& reply);
// The notice of a list that did not come because the directory's certificate was refused or
// the list passed the transfers' size limit; other failures leave it empty.
void ShowPluginDirectoryFailure(PluginPageContext& context, WebTransfer::Failure failure);
// Keeps a thumbnail that arrived as a PNG picture; any other body (a failed transfer, an
// error page) is not cached, so the next page asks again.
void StoreThumbnail(PluginPageContext& context, const wxString& path, PluginInfo& panel, int64_t row,
                    const std::string& body);
void InstallRemotePlugin(const PluginPageHost& host, BaseContainer* root, const std::string& id,
                         const wxString& cacheFolder, const wxString& name);
// The archive is unpacked off the window's thread with progress (ZipUnpackDialog): the
// plug-in is registered only once it is in place whole; a refusal is shown.
void FinishPluginInstall(const PluginPageHost& host, BaseContainer* root, const wxString& archive,
                         const wxString& name, const wxString& folder, bool success);
void UpdateRemotePlugin(const PluginPageHost& host, BaseContainer* root, const std::string& id,
                        const wxString& folder, const wxString& cacheFolder);
void FinishPluginUpdate(const PluginPageHost& host, BaseContainer* root, const wxString& archive,
                        const wxString& folder, const wxString& cacheFolder, const std::string& id, bool success);
