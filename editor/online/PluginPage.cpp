/*
 * Builds the plug-in manager's page: a search box and list on the left, a scrolling column of
 * detail panels on the right. The project's registered plug-ins are added first, then plug-in
 * folders that are not registered, and then the directory's reply is merged in, from the cache or
 * from a download. These steps share one PluginPageContext, which belongs to the page. The buttons
 * change the project's plug-in objects and then call FinishPluginChange with the page's host.
 */
#include "editor/online/PluginPage.h"

#include <set>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelEditor.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/online/KContainer.h"
#include "editor/online/PluginDetails.h"
#include "editor/online/PluginDirectoryClient.h"
#include "editor/online/PluginFolderNames.h"
#include "editor/online/PluginInfo.h"
#include "editor/online/PluginProvider.h"
#include "editor/online/transfers/DownloadComponent.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// The page keeps what the directory's reply and the thumbnails are merged into.
class PluginPage : public QelEditor {
public:
    PluginPage() { SetName("plugins"); }
    // Held by the page and not on BuildPluginPage's stack, because the download's completion keeps
    // a pointer to it.
    PluginPageContext context;
};

void ShowLocalDetails(PluginInfo& panel, const PluginDetails& details, const wxString& folder,
                      const std::string& folderName) {
    // Besides the texts, the panel keeps the local version number, the figure a directory entry's
    // version can be compared with.
    panel.versionNumber = details.pluginVersion;
    panel.name = details.name;
    panel.description = details.description;
    panel.date = details.date;
    panel.versionText = details.version;
    panel.author = details.author;
    panel.link = details.link;
    panel.ShowDetails();
    panel.titleLabel->SetTooltip(folderName);
    panel.SetThumbnail(folder + u"\\image.png");
}

// Panels and icons are pushed together so that both lists share one index. A plug-in without a
// picture therefore still gets an icon entry, with an empty path.
void AppendPanel(PluginPageContext& context, PluginInfo* panel, const wxString& folder) {
    context.columnSizer->Add(panel);
    context.provider->panels.push_back(panel);
    const wxString image = folder + u"\\image.png";
    context.provider->icons.push_back({FileExists(image) ? ToNativePath(image) : wxString(), nullptr, false});
}

void AddRegisteredPlugin(PluginPageContext& context, const TQelObjRef& plugin, const wxString& root) {
    const wxString folderName = plugin.GetString(XmlId::PluginDirectory);
    const std::string key = folderName.ToUtf8();
    auto* panel = new PluginInfo(plugin.GetLink(XmlId::PluginComponent));
    // Keyed by folder name: if two plug-in objects name the same folder, both get a row, but the
    // map keeps the later panel.
    context.panels[key] = panel;
    panel->state = kPluginInstalled;
    panel->keyName = key;
    const PluginPageHost host = context.host;
    // The callbacks hold copies of the host and the object reference, so they do not depend on
    // this function's locals or on the context.
    panel->deactivateButton->clickCallbacks.push_back([host, plugin] {
        SetPluginActive(plugin, false);
        FinishPluginChange(host);
    });
    panel->activateButton->clickCallbacks.push_back([host, plugin] {
        SetPluginActive(plugin, true);
        FinishPluginChange(host);
    });
    panel->removeButton->clickCallbacks.push_back([host, plugin] {
        RemovePluginObject(plugin);
        FinishPluginChange(host);
    });
    panel->titleLabel->SetText(key);
    const wxString error = PluginLoadError(plugin.GetId());
    if (!error.empty()) {
        panel->warningLabel->SetText(GetLanguageTextWith("PluginFailedToLoad%s", error.ToUtf8()));
        panel->state = kPluginError;
    }
    // A folder name that leads out of the plug-in folder is shown, but nothing is read there.
    const bool plain = IsPlainPluginFolderName(key);
    const wxString folder = plain ? root + u"\\" + folderName : wxString();
    PluginDetails details;
    if (plain && ReadPluginDetails(folder, details)) ShowLocalDetails(*panel, details, folder, key);
    panel->installButton->Hide();
    panel->removeButton->Show();
    if (plugin.GetBool(XmlId::PluginActive)) {
        panel->activateButton->Hide();
    } else {
        panel->deactivateButton->Hide();
        // An error outranks deactivation: an inactive plug-in that failed to load keeps the error
        // state, yet still offers the activate button.
        if (panel->state != kPluginError) panel->state = kPluginDeactivated;
    }
    AppendPanel(context, panel, folder);
}

void AddLocalFolder(PluginPageContext& context, const wxString& folderName, const wxString& root) {
    const wxString folder = root + u"\\" + folderName;
    PluginDetails details;
    // A folder whose details cannot be read is no plug-in and gets no row; the test comes before a
    // panel is created.
    if (!ReadPluginDetails(folder, details)) return;
    const std::string key = folderName.ToUtf8();
    // The empty reference means no settings sheet, as no plug-in object exists until the install
    // button registers one.
    auto* panel = new PluginInfo(TQelObjRef());
    panel->state = kPluginLocallyAvailable;
    panel->keyName = key;
    context.panels[key] = panel;
    ShowLocalDetails(*panel, details, folder, key);
    panel->removeButton->Hide();
    panel->deactivateButton->Hide();
    panel->activateButton->Hide();
    panel->installButton->Show();
    const PluginPageHost host = context.host;
    const wxString name = details.name;
    panel->installButton->clickCallbacks.push_back([host, name, folderName] {
        RegisterPluginObject(name, folderName);
        FinishPluginChange(host);
    });
    AppendPanel(context, panel, folder);
}

void AddProjectPlugins(PluginPageContext& context) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return;
    const wxString root = PluginRootFolder(context.host.projectFile);
    std::vector<TQelObjRef> plugins;
    game->GetGameObject().GetLinks(XmlId::GamePlugins, 1, plugins);
    // Collects the folder names already shown, so that the scan of the subfolders below does not
    // list a registered plug-in a second time as merely local.
    std::set<std::string> registered;
    for (const TQelObjRef& plugin : plugins) {
        AddRegisteredPlugin(context, plugin, root);
        registered.insert(plugin.GetString(XmlId::PluginDirectory).ToUtf8());
    }
    std::vector<wxString> folders;
    ListSubdirectories(root, folders);
    for (const wxString& folder : folders)
        if (!registered.count(folder.ToUtf8())) AddLocalFolder(context, folder, root);
}

void AskDirectory(PluginPage& page) {
    PluginPageContext& context = page.context;
    auto* download = new DownloadComponent;
    context.columnSizer->Add(download);
    PluginPageContext* merged = &context;
    // Serves both the downloaded and the cached reply. The failure is read from the component
    // itself, which is why the lambda holds the download as well as the context.
    download->completion = [merged, download](const std::string& reply) {
        ShowPluginDirectoryFailure(*merged, download->GetFailure());
        MergePluginDirectory(*merged, reply);
    };
    // A cached reply is merged at once and no transfer starts. Its rows are then in place before
    // RestoreSelection looks for the remembered plug-in.
    if (!CachedPluginDirectoryReply().empty()) {
        download->completion(CachedPluginDirectoryReply());
        return;
    }
    download->Start(PluginListAddress(ReadPluginServiceAddresses(), context.host.buildNumber));
}

void RestoreSelection(PluginPageContext& context) {
    const std::vector<PluginInfo*>& panels = context.provider->panels;
    if (panels.empty()) return;
    // Row 0 is the fallback when the remembered key is not among the panels. With the keys a, b, c
    // and b remembered, row 1 is selected. The panel index serves as the row because the new
    // search box has not filtered anything yet.
    int64_t row = 0;
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]->keyName == LastSelectedPluginKey()) {
            row = int64_t(i);
            break;
        }
    context.list->ToggleSelection(row, true);
}

} // namespace

Component* BuildPluginPage(const PluginPageHost& host) {
    auto* page = new PluginPage;
    PluginPageContext& context = page->context;
    context.host = host;
    auto* pageSizer = new AlignSizer;
    page->SetSizer(pageSizer);
    auto* frame = new KContainer("plugincontainer");
    pageSizer->Add(frame);
    auto* frameSizer = new AlignSizer;
    frame->SetSizer(frameSizer);

    auto* left = new AlignSizer;
    left->vertical = 1;
    frameSizer->AddSizer(left);
    context.panelColumn = new Container("");
    context.columnSizer = new AlignSizer;
    context.columnSizer->vertical = 1;
    context.panelColumn->SetSizer(context.columnSizer);
    context.columnPane = new ScrollPane(context.panelColumn);
    context.columnPane->SetPreferredSize(800, kUnsetSize);
    frameSizer->Add(context.columnPane);

    auto* search = new TextBox;
    search->SetName("search");
    search->SetWidth(300);
    left->Add(search);
    context.notice = new Label("", "", "warning");
    context.notice->Hide();
    left->Add(context.notice);
    // The provider comes before the list that reads from it, and every context pointer has to be
    // set before the filling steps at the end, which append to the sizer and the provider.
    context.provider = new PluginProvider;
    context.provider->panelColumn = context.panelColumn;
    context.list = new ListBox(context.provider);
    context.list->SetPreferredSize(400, kUnsetSize);
    left->Add(new ScrollPane(context.list));
    PluginProvider* provider = context.provider;
    search->textChangedCallbacks.push_back([provider, search] { provider->SetFilter(search->GetText()); });

    // Without a project there is no plug-in folder to read or install into, so the page keeps its
    // empty list and the directory is not asked.
    if (host.projectFile.empty()) return page;
    AddProjectPlugins(context);
    AskDirectory(*page);
    // Comes last because it searches the rows that the two calls before it have added.
    RestoreSelection(context);
    return page;
}
