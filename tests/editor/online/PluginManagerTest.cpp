// The plug-in manager's page over a project's plug-ins, its plug-in folders and a stand-in
// plug-in directory on this computer: the state of every row, the search and its highlights,
// the selection kept across rebuilds, the buttons, the merge of the directory's list (hostile
// names, newer versions, the cached reply), the thumbnail cache, and installing and updating
// from archives, hostile ones included, which never write outside the plug-in's folder.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/online/PluginDirectoryClient.h"
#include "editor/online/PluginFolderNames.h"
#include "editor/online/PluginInfo.h"
#include "editor/online/PluginPage.h"
#include "editor/online/PluginProvider.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"
#include "tests/editor/online/HttpStandIn.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/DeepJson.h"

namespace {

namespace fs = std::filesystem;

// Walks the component tree depth first and appends matches in the order they are met, a parent
// before its children. A null start adds nothing, so callers may pass the result of a lookup that
// found no component.
template <typename T> void FindAll(Component* from, std::vector<T*>& found) {
    if (!from) return;
    if (auto* match = dynamic_cast<T*>(from)) found.push_back(match);
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            FindAll(child, found);
    // The page is put into shown with Switch, so a search that starts at shown follows the current
    // component here. It is null while nothing is switched in, and the check at the top ends the
    // walk then.
    if (auto* switcher = dynamic_cast<SwitchableComponent*>(from)) FindAll(switcher->GetCurrent(), found);
}

// Takes the first match in the order of FindAll, so with several matches the one nearest the front
// of the tree wins. Returns null when there is none.
template <typename T> T* FindFirst(Component* from) {
    std::vector<T*> found;
    FindAll(from, found);
    return found.empty() ? nullptr : found.front();
}

// Runs a button's callbacks directly, without mouse events or a check that the button is visible.
// The ASSERT leaves only this helper, so the calling test goes on after a null button.
void Click(Button* button) {
    ASSERT_NE(button, nullptr);
    // The loop runs over a copy because a callback may rebuild the page or change the button's own
    // list while it is being walked.
    const auto callbacks = button->clickCallbacks;
    for (const auto& callback : callbacks)
        callback();
}

// Builds a complete config.ini. Version 3 gives the shown text "3.0" in Version and the plain
// number 3 in PluginVersion. The name is the display name and need not equal the folder the file
// is written to. An empty claims leaves ActionParts without a value.
std::string Config(const std::string& name, int version, const std::string& claims = "") {
    return "Name = " + name + "\nDescription = about " + name + "\nDate = 2026-12-01\nVersion = " +
           std::to_string(version) + ".0\nLink = https://example.org/" + name + "\nAuthor = Ann\nPluginVersion = " +
           std::to_string(version) + "\nActionParts = " + claims + "\n";
}

// Every regular file below the folder, relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    // Folders themselves are not recorded, so a new empty folder goes unnoticed here. The iterator
    // does not descend into linked folders, which is why tests with links look at the link's
    // target separately.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// Stores entry names exactly as given, including "../" and absolute paths, so that tests can make
// archives an ordinary tool would not write.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        // The final 0 means that libzip neither copies nor frees the bytes. They are read at
        // zip_close, so the entries must outlive that call, which the reference parameter ensures.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // The flags mark the name as UTF-8 and let a repeated name replace the earlier entry
        // instead of failing.
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0) << name;
    }
    // The archive reaches the disk at this call, so its bytes can be read back only after WriteZip
    // has returned.
    ASSERT_EQ(zip_close(archive), 0);
}

class PluginManager : public ::testing::Test {
protected:
    // The server's certificate and key are written into the temporary folder, so folder has to be
    // declared before service: members are built in the order of their declaration, not of this
    // list.
    PluginManager() : service(true, folder.Os()) {}

    // The order matters: the environment comes before the editor starts, the request handlers
    // before Listen, and the settings with the server's addresses after it, because the port is
    // not known earlier.
    void SetUp() override {
        // Points the XDG folders into the temporary folder, so that settings and cached thumbnails
        // of a test do not mix with those of the user running it.
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        // Thumbnail dates compare the file's local date with today's UTC date.
        setenv("TZ", "UTC", 1);
        // Makes the C library take over the changed TZ now, since not every local time function is
        // required to look at the variable again.
        tzset();
        ASSERT_TRUE(InitQelEditor(std::string(QEL_SOURCE_DIR) + "/"));
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
        InitEditorCommandSystem(GetEditorGame());
        InstallBlockFonts();
        png = ReadBytes(std::string(QEL_SOURCE_DIR) + "/skins/0/folder.png");
        // Answers with whatever reply holds when the request arrives, so a test can change the
        // list between two pages. A request without buildnr leaves seenBuild empty.
        service.server->Get("/plugindir/", [this](const httplib::Request& request, httplib::Response& response) {
            ++listRequests;
            seenBuild = request.has_param("buildnr") ? request.get_param_value("buildnr") : "";
            response.set_content(reply, "application/json");
        });
        // The plug-in id is expected twice, as the parameter id and as the multipart field ID.
        // Both are recorded as "id/field" before the decision, so a refused request shows up in
        // archiveRequests too.
        service.server->Post("/plugindir/download/", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string id = request.has_param("id") ? request.get_param_value("id") : "";
            const std::string field = request.has_file("ID") ? request.get_file_value("ID").content : "";
            archiveRequests.push_back(id + "/" + field);
            const auto found = archives.find(field);
            // An unknown id, or two ids that differ, gives 404. A client that sends just one of
            // them therefore gets no archive.
            if (found == archives.end() || field != id) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/zip");
        });
        // The pattern accepts digits alone as the picture's name. The id is recorded before the
        // answer is chosen, so failed pictures count as requests as well.
        service.server->Get(R"(/images/plugins/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string id = request.matches[1];
            thumbnailRequests.push_back(id);
            // Plug-in 404 gets an HTML error page instead of a picture, which lets a test check
            // that such a body does not end up in the cache.
            if (id == "404") {
                response.status = 404;
                response.set_content("no such picture", "text/html");
                return;
            }
            response.set_content(png, "image/png");
        });
        service.Listen();
        // Makes the client accept the certificate created for this server. Without it the
        // connection is refused, which one test below brings about on purpose.
        SetHttpAuthorityFile(service.certificate);
        TIniFile* settings = GetEditorSettings();
        ASSERT_NE(settings, nullptr);
        settings->Write(u"Plugins/DirectoryAddress", Utf8ToWxString(service.Url("")));
        settings->Write(u"Plugins/ImageAddress", Utf8ToWxString(service.Url("/images/plugins/")));
        // This reply and the selected key are kept outside the page and survive its rebuilds. They
        // are cleared so that a test does not start with the list or selection of the one before.
        CachedPluginDirectoryReply().clear();
        LastSelectedPluginKey().clear();
        auto* rows = new AlignSizer;
        root.SetSizer(rows);
        shown = new SwitchableComponent(true);
        rows->Add(shown);
        root.SetRect({0, 0, 1600, 1000});
    }
    // Takes the page down first and deletes it while the editor and its plug-ins still exist, then
    // unloads the plug-ins, the command system and finally the editor, the reverse of how they
    // came up.
    void TearDown() override {
        shown->Switch(nullptr);
        DeleteDropped();
        UnloadEditorPlugins(true);
        ShutdownEditorCommandSystem();
        ExitQelEditor();
    }

    // The root deletes what was dropped at its next event.
    void DeleteDropped() {
        // The position -100, -100 lies outside the root's rectangle, which starts at 0, 0, so the
        // event triggers the deletion without touching a widget.
        Event event(kEventMouseMove);
        event.x = event.y = -100;
        root.HandleEvent(&event);
    }
    TQuelvarineGame& Game() { return *GetEditorGame(); }
    PluginPageHost Host() {
        return {folder.Engine("Game.qed"), 1251, [this] { ++rebuilds; }};
    }
    // Puts a file into a folder below plugins, creating the folder when needed. This alone makes a
    // plug-in locally present; it belongs to the project only after Register or an install.
    void Write(const std::string& directory, const char* file, const std::string& text) {
        const fs::path path = fs::path(folder.Os("plugins")) / directory;
        fs::create_directories(path);
        std::ofstream(path / file) << text;
    }
    // Adds the plug-in object to the game without looking for a folder and without loading
    // anything, so tests can register names whose folder is missing or lies elsewhere. The
    // directory serves as the object's name too.
    TQelObjRef Register(const std::string& directory, bool active = true) {
        const TQelObjRef plugin =
            Game().CreateObject(TableId::Plugins, Game().GetGameObject(), XmlId::GamePlugins, false);
        plugin.SetName(TUtf8String(directory.c_str()));
        plugin.SetBool(XmlId::PluginActive, active, 2);
        plugin.SetString(XmlId::PluginDirectory, Utf8ToWxString(directory), 2);
        return plugin;
    }
    // The page built anew, drawn until the directory's reply and the thumbnails are in.
    void ShowPage(const PluginPageHost& host) {
        // Replaces the former page, which is deleted in the next step. Pointers from Panel,
        // Provider or List do not outlive this, so tests look them up again after each ShowPage.
        shown->Switch(BuildPluginPage(host));
        DeleteDropped();
        root.Layout();
        DrawFor(40);
    }
    void ShowPage() { ShowPage(Host()); }
    // Draws a fixed number of frames at least 5 ms apart: 40 frames give the transfers 200 ms or
    // more. It does not report whether anything arrived; DrawUntil is for waiting on a condition.
    void DrawFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            root.Draw();
            SDL_Delay(5);
        }
    }
    // Ends as soon as the condition holds and returns false when it still does not after at most
    // 2000 frames, so a caller must check the result.
    bool DrawUntil(const std::function<bool()>& condition) {
        return WaitFor(condition, [this] { root.Draw(); });
    }
    PluginProvider& Provider() {
        auto* list = FindFirst<ListBox>(shown);
        EXPECT_NE(list, nullptr);
        return *static_cast<PluginProvider*>(list->GetDataProvider());
    }
    ListBox& List() { return *FindFirst<ListBox>(shown); }
    // Finds a row's panel by its key, which is the folder name for local and registered plug-ins
    // and the listed name for those known from the directory alone. Returns null when the page has
    // no such row.
    PluginInfo* Panel(const std::string& key) {
        for (PluginInfo* panel : Provider().panels)
            if (panel->keyName == key) return panel;
        return nullptr;
    }
    // Keys in row order, so the position in the result is the row number in the list.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (PluginInfo* panel : Provider().panels)
            keys.push_back(panel->keyName);
        return keys;
    }
    std::string Directory(const std::string& plugins) { return "{\"plugins\":" + plugins + "}"; }
    // Joins the JSON text without escaping, so the caller has to escape the name: the C++ literal
    // "a\\\\b" puts a\\b into the JSON, which a parser reads as a\b. The version is a bare number
    // here, unlike the "3.0" text of a config.ini.
    std::string Entry(int id, const std::string& name, int version) {
        return "{\"ID\":" + std::to_string(id) + ",\"Name\":\"" + name + "\",\"Description\":\"from afar\"," +
               "\"Version\":" + std::to_string(version) + ",\"Link\":\"https://example.org\",\"Author\":\"Bo\"," +
               "\"Date\":\"2026-11-30\"}";
    }
    // Message dialogs sit in layers of the root, not inside the page. They are collected before
    // the first is closed, so closing cannot disturb the walk over the layers; the frames
    // afterwards let them disappear.
    void CloseMessages() {
        std::vector<MessageDialog*> dialogs;
        for (size_t i = 0; i < root.GetLayerCount(); ++i)
            FindAll(root.GetLayer(i), dialogs);
        for (MessageDialog* dialog : dialogs) dialog->Close(0);
        DrawFor(20);
    }
    // The message of the open message dialog, or empty.
    std::string OpenMessage() {
        std::vector<MessageDialog*> dialogs;
        for (size_t i = 0; i < root.GetLayerCount(); ++i)
            FindAll(root.GetLayer(i), dialogs);
        // Joins the text of every label in every open message dialog. An exact comparison
        // therefore also shows that no second message is open.
        std::string text;
        for (MessageDialog* dialog : dialogs) {
            std::vector<Label*> labels;
            FindAll(dialog, labels);
            for (Label* label : labels)
                text += label->GetText();
        }
        return text;
    }

    // Declared first, so it is set up before any other member and destroyed last. Requests started
    // during the whole life of the fixture are watched, including those made while the page is
    // torn down.
    LoopbackGuard guard;
    TempFolder folder;
    HttpStandIn service;
    RecordingGraphics graphics;
    BaseContainer root;
    SwitchableComponent* shown = nullptr;
    std::string png;
    // Starts as a valid but empty list, so a test that does not care about the directory sees just
    // its local plug-ins.
    std::string reply = "{\"plugins\":[]}";
    // Archive bytes by plug-in id as text, for example "21". An id that is not in the map is
    // answered with 404.
    std::map<std::string, std::string> archives;
    int listRequests = 0;
    std::string seenBuild;
    std::vector<std::string> archiveRequests;
    std::vector<std::string> thumbnailRequests;
    int rebuilds = 0;
};

TEST(PluginFolderNames, OnlyAPlainNameNamesAFolderInsideThePluginFolder) {
    // A single dot inside a name is fine, as in "v1.2", but two in a row are refused even in
    // "a..b". Separators of both kinds, colons and control characters are refused. Bytes must be
    // valid UTF-8: C0 AE is an overlong form of a dot and is refused, while C3 A4 is a proper
    // letter.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"Lights", true},     {"two words", true}, {"v1.2", true},   {"", false},
        {".", false},         {"..", false},       {"a..b", false},  {"../up", false},
        {"a/b", false},       {"a\\b", false},     {"C:x", false},   {"/abs", false},
        {"line\nbreak", false}, {".\xC0\xAE.", false}, {"\xFF", false},   {"Lichter-\xC3\xA4", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainPluginFolderName(c.name), c.plain) << c.name;
}

TEST(PluginBadges, EveryStateHasItsWordAndStyle) {
    // States outside 0 to 5 fall back to the style of an available plug-in, without a word. States
    // 2 and 5 share one style.
    const struct {
        int32_t state;
        const char* style;
        bool word;
    } cases[] = {
        {0, "badge-available", true},  {1, "badge-local-available", true}, {2, "badge-installed", true},
        {3, "badge-deactivated", true}, {4, "badge-error", true},          {5, "badge-installed", true},
        {6, "badge-available", false}, {-1, "badge-available", false},
    };
    for (const auto& c : cases) {
        const PluginBadge badge = BadgeOfState(c.state);
        EXPECT_STREQ(badge.styleClass, c.style) << c.state;
        // A badge without a word has an empty key, not a null pointer, so the first character can
        // be read directly.
        EXPECT_EQ(*badge.textKey != 0, c.word) << c.state;
    }
}

TEST(PluginThumbnails, AThumbnailIsOutdatedFromTheDayAfterItWasWritten) {
    // This test runs without the fixture, so it has to set the time zone itself for the day
    // boundaries below to hold.
    setenv("TZ", "UTC", 1);
    tzset();
    // The sum is noon of a UTC day, which places midnight exactly 12 hours earlier. The calendar
    // day decides, not the age: a file from one second before midnight is outdated although it is
    // little more than 12 hours old.
    const std::time_t now = 1798675200 + 12 * 3600; // 2027-01-01 12:00 UTC
    const struct {
        std::time_t written;
        bool outdated;
    } cases[] = {
        {now, false},
        {now - 12 * 3600, false},      // midnight today
        {now - 12 * 3600 - 1, true},   // one second before
        {now - 86400, true},           // yesterday
        {now + 86400, false},          // a clock ahead
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailIsOutdated(c.written, now), c.outdated) << c.written;
}

// Sets up one plug-in for each way a row can come about, from the project, from a folder and from
// the directory's list, and checks state, buttons and texts of the merged page.
TEST_F(PluginManager, EveryRowShowsTheStateOfItsPlugin) {
    Write("alpha", "config.ini", Config("Alpha", 3));
    Write("alpha", "editor.lua", "");
    Write("beta", "config.ini", Config("Beta", 1));
    Write("beta", "editor.lua", "");
    // Claimer and copycat claim the same action part. Claimer is registered first and keeps it, so
    // the failure falls on copycat.
    Write("claimer", "config.ini", Config("Claimer", 1, "Knock"));
    Write("claimer", "editor.lua", "");
    Write("copycat", "config.ini", Config("Copycat", 1, "Knock"));
    Write("copycat", "editor.lua", "");
    // Delta and epsilon have a folder but no place in the project. The list offers version 2
    // against delta's 1, which is an update, and version 4 against epsilon's 4, which is not.
    Write("delta", "config.ini", Config("Delta", 1));
    Write("epsilon", "config.ini", Config("Epsilon", 4));
    // Without PluginVersion: not listed at all.
    Write("partial", "config.ini", "Name = P\nDescription = d\nDate = x\nVersion = 1\nLink = l\nAuthor = a\n");
    // This folder lies beside plugins and has a complete config.ini, so "../escaped" would find
    // real details if it were followed. The empty description checked below shows that it was not.
    fs::create_directories(folder.Os("escaped"));
    std::ofstream(folder.Os("escaped/config.ini")) << Config("Escaped", 1);
    Register("alpha");
    Register("beta", false);
    Register("claimer");
    Register("copycat");  // fails on the claimed name and is deactivated
    Register("missing");  // no folder: stays active with its error
    Register("../escaped");
    // Returns false as soon as plug-ins fail, here copycat, missing and ../escaped. It runs before
    // the page is built because the page shows the errors it records.
    EXPECT_FALSE(LoadEditorPlugins(folder.Engine("Game.qed"), true));
    // Alpha is listed with version 1 although 3 is installed, so an older version in the directory
    // must not count as an update.
    reply = Directory("[" + Entry(7, "remote", 2) + "," + Entry(8, "delta", 2) + "," + Entry(9, "epsilon", 4) +
                      "," + Entry(10, "alpha", 1) + "," + Entry(11, "missing", 1) + "]");
    ShowPage();
    EXPECT_EQ(listRequests, 1);
    EXPECT_EQ(seenBuild, "1251");

    const struct {
        const char* key;
        int32_t state;
        const char* title;
        const char* shownButtons; // Remove, Update, Install, Deactivate, Activate
    } cases[] = {
        {"alpha", kPluginInstalled, "Alpha", "R..D."},
        {"beta", kPluginDeactivated, "Beta", "R...A"},
        {"claimer", kPluginInstalled, "Claimer", "R..D."},
        {"copycat", kPluginError, "Copycat", "R...A"},
        // Its load error gives way to the newer version: a folder without details has version 0.
        {"missing", kPluginUpdateAvailable, "missing", "RU.D."},
        {"../escaped", kPluginError, "../escaped", "R..D."},
        {"delta", kPluginUpdateAvailable, "Delta", ".UI.."},
        {"epsilon", kPluginLocallyAvailable, "Epsilon", "..I.."},
        {"remote", kPluginAvailable, "remote", "..I.."},
    };
    std::vector<std::string> keys;
    for (const auto& c : cases) {
        keys.push_back(c.key);
        SCOPED_TRACE(c.key);
        PluginInfo* panel = Panel(c.key);
        ASSERT_NE(panel, nullptr) << c.key;
        EXPECT_EQ(panel->state, c.state) << c.key;
        EXPECT_EQ(panel->titleLabel->GetText(), c.title) << c.key;
        const Button* buttons[] = {panel->removeButton, panel->updateButton, panel->installButton,
                                   panel->deactivateButton, panel->activateButton};
        std::string visible;
        // Turns the five buttons into a pattern with a letter for a visible button and a dot for a
        // hidden one: with Remove and Deactivate visible the result is "R..D.". The array order
        // has to match the letters.
        for (size_t i = 0; i < std::size(buttons); ++i)
            visible += buttons[i]->IsVisible() ? "RUIDA"[i] : '.';
        EXPECT_EQ(visible, c.shownButtons) << c.key;
    }
    // The registered plug-ins in list order, then the folders (in directory order), then the
    // directory's.
    const std::vector<std::string> rows = Keys();
    // Equal counts show that alpha, known to the project, the folders and the list alike, has a
    // single row, and that partial has none.
    ASSERT_EQ(rows.size(), keys.size());
    // The six registered rows have a fixed order. Delta and epsilon follow in the order the file
    // system returns them, which is not specified, so they are left out of the comparison.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
              std::vector<std::string>(keys.begin(), keys.begin() + 6));
    EXPECT_EQ(rows.back(), "remote");
    EXPECT_EQ(Panel("alpha")->removeButton->GetLabel(), "Remove");
    // The line is made of date, version and author. A local plug-in shows the version text of its
    // config.ini, "3.0", while a listed one shows the bare number of the JSON, "2".
    EXPECT_EQ(Panel("alpha")->infoLabel->GetText(), "2026-12-01 - 3.0 - Ann");
    EXPECT_EQ(Panel("remote")->infoLabel->GetText(), "2026-11-30 - 2 - Bo");
    EXPECT_EQ(Panel("copycat")->warningLabel->GetText(),
              "plugin failed to load: tried to register a claimed action part");
    EXPECT_EQ(Panel("../escaped")->warningLabel->GetText(),
              "plugin failed to load: directory is missing / files missing");
    for (const char* key : {"delta", "missing"})
        EXPECT_EQ(Panel(key)->warningLabel->GetText(), "- update available -");
    EXPECT_EQ(Panel("../escaped")->descriptionLabel->GetText(), "") << "nothing is read outside the plug-in folder";
    EXPECT_EQ(GetLanguageText(BadgeOfState(Panel("delta")->state).textKey), "update available");
    // Only the remote plug-in's thumbnail is asked for.
    EXPECT_EQ(thumbnailRequests, std::vector<std::string>{"7"});
    // Only the selected panel is shown.
    int visiblePanels = 0;
    for (PluginInfo* panel : Provider().panels)
        visiblePanels += panel->IsVisible();
    EXPECT_EQ(visiblePanels, 1);
    EXPECT_TRUE(Provider().panels[0]->IsVisible());
}

TEST_F(PluginManager, WithoutAProjectThePageIsEmptyAndAsksNothing) {
    // The folder is there so that an empty page can be put down to the missing project and not to
    // a lack of plug-ins.
    Write("lamp", "config.ini", Config("Lamp", 1));
    PluginPageHost host = Host();
    host.projectFile.clear();
    ShowPage(host);
    EXPECT_EQ(Provider().GetCount(false), 0u);
    EXPECT_EQ(listRequests, 0);
}

TEST_F(PluginManager, TheSearchShowsMatchingRowsAndLightsEveryOccurrence) {
    Write("one", "config.ini", Config("xABCyabc", 1));
    Write("two", "config.ini", Config("Other", 1));
    Register("bare"); // no folder: no name, only its folder as title
    ShowPage();
    PluginProvider& provider = Provider();
    // The table below refers to rows by position, so their order is pinned down before it is used.
    ASSERT_EQ(Keys(), (std::vector<std::string>{"bare", "one", "two"}));
    // The search looks at the plug-in's name alone. Row "one" stays hidden for "o" although its
    // folder and its description contain that letter, and "bare" is not found by its own title
    // because that title is a folder name.
    const struct {
        const char* filter;
        std::vector<bool> shown;
        // Ranges are half open. In "xABCyabc" the filter "abc" matches 1 to 4 and 5 to 8
        // regardless of case, while "ABC" in capitals matches the first place only.
        std::vector<std::pair<int64_t, int64_t>> ranges; // of row "one"
    } cases[] = {
        {"abc", {false, true, false}, {{1, 4}, {5, 8}}},
        {"ABC", {false, true, false}, {{1, 4}}},
        {"bare", {false, false, false}, {}},
        {"o", {false, false, true}, {}},
        {"", {true, true, true}, {}},
    };
    for (const auto& c : cases) {
        provider.SetFilter(c.filter);
        std::vector<bool> shown;
        // GetCount(false) includes the hidden rows, so the result has three entries for every
        // filter.
        for (uint64_t row = 0; row < provider.GetCount(false); ++row)
            shown.push_back(provider.IsItemShown(row));
        EXPECT_EQ(shown, c.shown) << c.filter;
        std::vector<std::pair<int64_t, int64_t>> ranges;
        // Ranges are kept per row and row "one" has index 1. The size check covers filters for
        // which there are fewer lists than rows.
        if (provider.GetMatchRanges().size() > 1)
            for (const PluginMatchRange& range : provider.GetMatchRanges()[1])
                ranges.emplace_back(range.start, range.end);
        EXPECT_EQ(ranges, c.ranges) << c.filter;
    }
    // Typing into the search box filters.
    auto* search = FindFirst<TextBox>(shown);
    ASSERT_NE(search, nullptr);
    // "Oth" occurs in the name Other and not in xABCyabc. The box's callbacks are called by hand
    // below in place of a key press.
    search->SetText("Oth");
    for (const auto& callback : search->textChangedCallbacks)
        callback();
    EXPECT_FALSE(provider.IsItemShown(1));
    EXPECT_TRUE(provider.IsItemShown(2));
}

TEST_F(PluginManager, TheSelectionComesBackByKeyNameAfterARebuild) {
    for (const char* name : {"a", "b", "c"})
        Write(name, "config.ini", Config(name, 1));
    ShowPage();
    EXPECT_EQ(List().GetSelection(), 0);
    // Folders come in directory order.
    const auto rowOf = [this](const std::string& key) {
        // A key that is not on the page yields the number of rows, which is no valid row, so a
        // missing plug-in cannot be mistaken for a hit.
        const std::vector<std::string> keys = Keys();
        return int64_t(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    const int64_t row = rowOf("c");
    // Row 0 is selected from the start, so it is cleared first and c ends up as the single
    // selection.
    List().ClearSelection();
    List().ToggleSelection(row, true);
    EXPECT_EQ(LastSelectedPluginKey(), "c");
    ShowPage();
    EXPECT_EQ(List().GetSelection(), rowOf("c"));
    EXPECT_TRUE(Panel("c")->IsVisible());
    EXPECT_FALSE(Panel("a")->IsVisible());
    // With its folder gone, c has no row any more. The remembered key then matches nothing and the
    // selection falls back to the first row.
    fs::remove_all(folder.Os("plugins/c"));
    ShowPage();
    EXPECT_EQ(List().GetSelection(), 0) << "the remembered plug-in is gone";
    EXPECT_TRUE(Provider().panels[0]->IsVisible());
}

TEST_F(PluginManager, TheButtonsChangeTheProjectAndRemoveKeepsTheFolder) {
    Write("lamp", "config.ini", Config("Lamp Light", 1));
    Write("lamp", "editor.lua", "");
    ShowPage();
    // Each click changes the game and asks the host for a rebuild. The four clicks of this test,
    // install, deactivate, activate and remove, account for the count of 4 checked after the last.
    Click(Panel("lamp")->installButton);
    EXPECT_EQ(rebuilds, 1);
    std::vector<TQelObjRef> plugins;
    Game().GetGameObject().GetLinks(XmlId::GamePlugins, 1, plugins);
    ASSERT_EQ(plugins.size(), 1u);
    const TQelObjRef plugin = plugins[0];
    // The new object takes its name from the config's Name, while PluginDirectory keeps the folder
    // name "lamp". The two differ here so that a mix-up would be seen.
    EXPECT_STREQ(plugin.GetName().CStr(), "Lamp Light");
    EXPECT_EQ(plugin.GetString(XmlId::PluginDirectory).ToUtf8(), "lamp");
    EXPECT_TRUE(plugin.GetBool(XmlId::PluginActive));
    EXPECT_TRUE(Game().IsModified());

    ShowPage();
    EXPECT_EQ(Panel("lamp")->state, kPluginInstalled);
    Click(Panel("lamp")->deactivateButton);
    EXPECT_FALSE(plugin.GetBool(XmlId::PluginActive));
    ShowPage();
    EXPECT_EQ(Panel("lamp")->state, kPluginDeactivated);
    Click(Panel("lamp")->activateButton);
    EXPECT_TRUE(plugin.GetBool(XmlId::PluginActive));
    ShowPage();
    Click(Panel("lamp")->removeButton);
    EXPECT_EQ(rebuilds, 4);
    // The vector still holds the link found earlier, so it is emptied to let the next check speak
    // for the new lookup alone.
    plugins.clear();
    Game().GetGameObject().GetLinks(XmlId::GamePlugins, 1, plugins);
    EXPECT_TRUE(plugins.empty());
    // Remove takes the plug-in out of the project but leaves its files, which is why the next page
    // offers it again as locally available.
    EXPECT_TRUE(fs::exists(folder.Os("plugins/lamp/config.ini")));
    ShowPage();
    EXPECT_EQ(Panel("lamp")->state, kPluginLocallyAvailable);
    EXPECT_TRUE(Panel("lamp")->installButton->IsVisible());
}

TEST_F(PluginManager, ADirectoryReplyIsMergedOnceAndKept) {
    // A reply is kept whenever it parses as JSON, even if its shape is wrong and it yields no
    // rows. Text that does not parse is not kept, and nesting beyond the parser's limit counts as
    // that.
    const struct {
        const char* what;
        std::string reply;
        size_t rows;
        bool cached;
    } cases[] = {
        {"not JSON", "<html>down</html>", 0, false},
        {"plugins as an object", "{\"plugins\":{\"Name\":\"x\"}}", 0, true},
        {"plugins as a string", "{\"plugins\":\"x\"}", 0, true},
        {"no object", "[1,2]", 0, true},
        {"entries that are no objects", Directory("[1,\"x\",null]"), 0, true},
        {"nested a million deep", MillionOpenBrackets(), 0, false},
        {"an entry nested past the limit", Directory("[" + NestedJsonArrays(300) + "]"), 0, false},
        {"a missing version and id", Directory("[{\"Name\":\"bare\"}]"), 1, true},
    };
    for (const auto& c : cases) {
        CachedPluginDirectoryReply().clear();
        reply = c.reply;
        listRequests = 0;
        ShowPage();
        EXPECT_EQ(Provider().panels.size(), c.rows) << c.what;
        EXPECT_EQ(CachedPluginDirectoryReply() == c.reply, c.cached) << c.what;
        EXPECT_EQ(CachedPluginDirectoryReply().empty(), !c.cached) << c.what;
        // The second page shows whether the reply was kept: a kept one leaves the count at 1, any
        // other raises it to 2.
        ShowPage();
        EXPECT_EQ(listRequests, c.cached ? 1 : 2) << c.what << ": a kept reply is not asked for again";
    }
    // Relies on the last case of the table, whose page is still shown here.
    EXPECT_EQ(Panel("bare")->infoLabel->GetText(), " - 0 - ") << "missing members are empty or 0";
}

// A list that did not come for a refused certificate or its size is said so under the search
// box; the page is the local plug-ins', and the next page asks again.
TEST_F(PluginManager, AListRefusedForItsCertificateOrItsSizeIsSaidSo) {
    Write("lamp", "config.ini", Config("Lamp", 1));
    // The shown label that speaks of the directory.
    const auto notice = [this] {
        // Looks for a visible label whose text is exactly one of the two notices and returns that
        // text, or an empty string when neither is shown.
        std::vector<Label*> labels;
        FindAll(shown, labels);
        for (Label* label : labels)
            for (const char* key : {"PluginDirectoryCertificateRefused", "PluginDirectoryTooLarge"})
                if (label->IsVisible() && label->GetText() == GetLanguageText(key)) return label->GetText();
        return std::string();
    };
    ShowPage();
    EXPECT_EQ(notice(), "") << "a list that came";
    // A kept reply would be used without a request, and then no refusal could occur.
    CachedPluginDirectoryReply().clear();
    SetHttpAuthorityFile("");
    ShowPage();
    EXPECT_EQ(notice(), GetLanguageText("PluginDirectoryCertificateRefused"));
    EXPECT_EQ(Keys(), std::vector<std::string>{"lamp"});
    SetHttpAuthorityFile(service.certificate);
    // The name alone is as long as the largest body allowed in memory, so with the JSON around it
    // the reply goes over the limit.
    reply = Directory("[" + Entry(1, std::string(WebTransfer::kMaxMemoryBodyBytes, 'x'), 1) + "]");
    ShowPage();
    EXPECT_EQ(notice(), GetLanguageText("PluginDirectoryTooLarge"));
    EXPECT_EQ(CachedPluginDirectoryReply(), "");
    EXPECT_EQ(listRequests, 2) << "the refused connection never reached the service";
}

TEST_F(PluginManager, HostileNamesFromTheDirectoryAreSkipped) {
    // The last entry is harmless. It shows that bad names are dropped one by one and do not cost
    // the rest of the list, and the thumbnail check shows that dropped entries cause no picture
    // request either.
    reply = Directory("[" + Entry(1, "../up", 1) + "," + Entry(2, "a/b", 1) + "," + Entry(3, "C:evil", 1) + "," +
                      Entry(4, "..", 1) + "," + Entry(5, "", 1) + "," + Entry(6, "a\\\\b", 1) + "," +
                      Entry(7, "fine", 1) + "]");
    ShowPage();
    EXPECT_EQ(Keys(), std::vector<std::string>{"fine"});
    EXPECT_EQ(thumbnailRequests, std::vector<std::string>{"7"});
}

TEST_F(PluginManager, AThumbnailIsCachedForADayAndNeverWhenItFailed) {
    const std::string cache = folder.Os("config") + "/";
    reply = Directory("[" + Entry(11, "fresh", 1) + "," + Entry(12, "stale", 1) + "," + Entry(404, "broken", 1) + "]");
    ShowPage(); // makes the cache folder and fetches all three
    const std::string cacheFolder = ToOsPath(PluginCacheFolder());
    // Compared as sets, because the order in which the three requests arrive is not part of what
    // is tested.
    EXPECT_EQ(std::set<std::string>(thumbnailRequests.begin(), thumbnailRequests.end()),
              (std::set<std::string>{"11", "12", "404"}));
    EXPECT_EQ(ReadBytes(cacheFolder + "11.png"), png);
    EXPECT_FALSE(fs::exists(cacheFolder + "404.png")) << "an error page is no thumbnail";
    EXPECT_EQ(Provider().icons[0].path, FromOsPath(cacheFolder + "11.png"));
    // 26 hours back is the previous calendar day or earlier at whatever time the test runs, while
    // a shift of a few hours might stay within today.
    const auto yesterday = fs::last_write_time(cacheFolder + "12.png") - std::chrono::hours(26);
    fs::last_write_time(cacheFolder + "12.png", yesterday);
    thumbnailRequests.clear();
    ShowPage();
    // Picture 12 is asked for again because its file is outdated, 404 because its failure left no
    // file. Picture 11 is still from today and causes no request.
    EXPECT_EQ(std::set<std::string>(thumbnailRequests.begin(), thumbnailRequests.end()),
              (std::set<std::string>{"12", "404"}));
    EXPECT_GT(fs::last_write_time(cacheFolder + "12.png"), yesterday);
    EXPECT_EQ(Provider().icons[0].path, FromOsPath(cacheFolder + "11.png")) << "today's file is shown from the cache";
}

TEST_F(PluginManager, InstallingFromTheDirectoryUnpacksRegistersAndLoads) {
    const std::string zipPath = folder.Os("lamp.zip");
    WriteZip(zipPath, {{"config.ini", Config("Lamp", 2)}, {"editor.lua", "-- lamp"}});
    archives["21"] = ReadBytes(zipPath);
    reply = Directory("[" + Entry(21, "Lamp", 2) + "]");
    ShowPage();
    Click(Panel("Lamp")->installButton);
    // Waits for success or for a message, so a failed install ends the wait at once and its text
    // appears in the output instead of a timeout.
    ASSERT_TRUE(DrawUntil([&] { return rebuilds == 1 || !OpenMessage().empty(); })) << OpenMessage();
    EXPECT_EQ(OpenMessage(), "");
    EXPECT_EQ(archiveRequests, std::vector<std::string>{"21/21"});
    EXPECT_EQ(ReadBytes(folder.Os("plugins/Lamp/editor.lua")), "-- lamp");
    std::vector<TQelObjRef> plugins;
    Game().GetGameObject().GetLinks(XmlId::GamePlugins, 1, plugins);
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].GetString(XmlId::PluginDirectory).ToUtf8(), "Lamp");
    // A plug-in that fails while loading can be switched off by the loader, as copycat is above,
    // so the flag tells more than that the object was created.
    EXPECT_TRUE(plugins[0].GetBool(XmlId::PluginActive)) << "the loader ran it without failing";
    EXPECT_EQ(PluginLoadError(plugins[0].GetId()).ToUtf8(), "");
    ShowPage();
    EXPECT_EQ(Panel("Lamp")->state, kPluginInstalled);
}

TEST_F(PluginManager, AnOccupiedFolderIsNotInstalledInto) {
    // This config lacks most of its entries, so the folder is not listed as a plug-in and the row
    // comes from the directory's list with an install button. The click then has to notice the
    // existing folder by itself.
    Write("Lamp", "config.ini", "Name = someone else's\n");
    reply = Directory("[" + Entry(21, "Lamp", 2) + "]");
    ShowPage();
    ASSERT_NE(Panel("Lamp"), nullptr);
    Click(Panel("Lamp")->installButton);
    DrawFor(5);
    EXPECT_EQ(OpenMessage(), "Installation failed. The directory is already in use.");
    EXPECT_TRUE(archiveRequests.empty());
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(PluginManager, NoArchiveIsFetchedOverAPlainConnectionToAnotherComputer) {
    reply = Directory("[" + Entry(21, "Lamp", 2) + "]");
    ShowPage();
    ASSERT_NE(Panel("Lamp"), nullptr);
    GetEditorSettings()->Write(u"Plugins/DirectoryAddress", u"http://plugins.example.org");
    Click(Panel("Lamp")->installButton);
    DrawFor(5);
    EXPECT_EQ(OpenMessage(), "Download failed");
    EXPECT_TRUE(archiveRequests.empty());
    EXPECT_FALSE(fs::exists(folder.Os("plugins/Lamp")));
}

TEST_F(PluginManager, AnUpdateUnpacksOverTheFolderAndKeepsTheProjectObject) {
    Write("Lamp", "config.ini", Config("Lamp", 1));
    Write("Lamp", "editor.lua", "-- old");
    // The archive does not contain this file, so it has to survive the update.
    Write("Lamp", "notes.txt", "mine");
    const TQelObjRef plugin = Register("Lamp");
    const std::string zipPath = folder.Os("lamp.zip");
    WriteZip(zipPath, {{"config.ini", Config("Lamp", 2)}, {"editor.lua", "-- new"}});
    archives["21"] = ReadBytes(zipPath);
    reply = Directory("[" + Entry(21, "Lamp", 2) + "]");
    ShowPage();
    ASSERT_EQ(Panel("Lamp")->state, kPluginUpdateAvailable);
    const std::string thumbnail = ToOsPath(PluginCacheFolder()) + "21.png";
    // No thumbnail is fetched for a plug-in that is already in the project, so one is placed by
    // hand to see that the update removes it. ShowPage has created the cache folder by now.
    std::ofstream(thumbnail) << png;
    Click(Panel("Lamp")->updateButton);
    ASSERT_TRUE(DrawUntil([&] { return rebuilds == 1 || !OpenMessage().empty(); })) << OpenMessage();
    EXPECT_EQ(ReadBytes(folder.Os("plugins/Lamp/editor.lua")), "-- new");
    EXPECT_EQ(ReadBytes(folder.Os("plugins/Lamp/notes.txt")), "mine");
    EXPECT_FALSE(fs::exists(thumbnail));
    // The reference taken before the update still leads to the plug-in, so the update did not
    // replace the project's object.
    EXPECT_STREQ(plugin.GetName().CStr(), "Lamp");
    ShowPage();
    EXPECT_EQ(Panel("Lamp")->state, kPluginInstalled);
}

// Hostile archives and hostile folders of a stranger's project: nothing is written outside the
// project's own plugins folder, no hidden leftover stays, and what is refused is said to the
// user while nothing is installed.
TEST_F(PluginManager, HostileArchivesAndFoldersWriteNothingOutsideThePluginFolder) {
    const std::string outside = folder.Os("outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    const std::string own = folder.Os("hostile.zip");
    // The one harmless entry, kept.txt, must not be written either: a single bad name refuses the
    // whole archive. The message lists the bad names in the order of the archive.
    WriteZip(own, {{"../escape.txt", "x"},
                   {"sub/../../escape2.txt", "x"},
                   {outside + "/absolute.txt", "x"},
                   {"..\\escape3.txt", "x"},
                   {"C:evil.txt", "x"},
                   {"kept.txt", "kept"}});
    const std::string good = folder.Os("good.zip");
    WriteZip(good, {{"config.ini", Config("Good", 2)}, {"editor.lua", "-- good"}});
    // Forty mebibytes of zeros in a few kilobytes.
    const std::string bomb = folder.Os("bomb.zip");
    {
        // Forty entries of 1 MiB each unpack to 41,943,040 bytes, yet zeros compress so well that
        // the archive itself stays tiny.
        const std::string zeros(1 << 20, '\0');
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < 40; ++i) entries.emplace_back("z" + std::to_string(i), zeros);
        WriteZip(bomb, entries);
    }
    // Makes the plug-in's own folder a link to outside, so that an archive with plain names would
    // still write there if the link were followed.
    const auto linkPluginTo = [&](const std::string& name) {
        fs::create_directories(folder.Os("plugins"));
        fs::create_symlink(outside, folder.Os("plugins/" + name));
    };
    const struct {
        const char* what;
        std::string archive;
        std::function<void(const std::string& name)> before;
        bool installed;
        // A part of the expected message. An empty text means that no dialog may open at all.
        std::string message;
    } cases[] = {
        {"entries named outside", own, nullptr, false,
         "../escape.txt, sub/../../escape2.txt, " + outside + "/absolute.txt, ..\\escape3.txt, C:evil.txt"},
        {"a plug-in folder that links outside", good, linkPluginTo, false, "is a link to somewhere else"},
        {"a zip bomb", bomb, nullptr, false, "would unpack to more than a plug-in needs"},
        // Zips of Python's test suite (Debian's libpython3.11-testsuite).
        {"a cp437 header", "/usr/lib/python3.11/test/zip_cp437_header.zip", nullptr, true, ""},
        {"folder entries", "/usr/lib/python3.11/test/zipdir.zip", nullptr, true, ""},
        {"a package in a subfolder", "/usr/lib/python3.11/test/test_importlib/zipdata01/ziptestdata.zip", nullptr,
         true, ""},
    };
    // The cases install as p0, p1 and so on in table order. The variable installed counts the
    // successes so far and has to keep step with rebuilds.
    int n = 0, installed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fs::exists(c.archive)) << c.archive;
        const std::string name = "p" + std::to_string(n++);
        // Runs before the list of files is taken, so that what the preparation creates is not
        // counted as written by the install.
        if (c.before) c.before(name);
        const std::set<std::string> before = FilesBelow(folder.Os());
        // Starts at the step after the download with an archive that is already on disk, so no
        // server is involved.
        FinishPluginInstall(Host(), &root, FromOsPath(c.archive), Utf8ToWxString(name),
                            PluginFolderOf(folder.Engine("Game.qed"), Utf8ToWxString(name)), true);
        // At this point installed does not include the current case, so one more rebuild means
        // success. The other way out is a message.
        ASSERT_TRUE(DrawUntil([&] { return rebuilds > installed || !OpenMessage().empty(); }));
        installed += c.installed;
        EXPECT_EQ(rebuilds, installed);
        const std::string message = OpenMessage();
        EXPECT_EQ(message.empty(), c.message.empty()) << message;
        // Searching for an empty text finds it at position 0, so this check passes for the
        // successful cases and the one above decides them.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // An open dialog would be read as the result of the next case.
        CloseMessages();
        for (const std::string& file : FilesBelow(folder.Os())) {
            if (before.count(file)) continue;
            EXPECT_TRUE(c.installed) << "wrote " << file;
            // rfind with position 0 compares the beginning of the path only, so the file has to
            // lie below this plug-in's own folder.
            EXPECT_EQ(file.rfind("plugins/" + name + "/", 0), 0u) << "wrote " << file;
        }
        EXPECT_TRUE(fs::is_empty(outside));
        for (const auto& entry : fs::directory_iterator(folder.Os("plugins")))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind " << entry.path();
    }
    // The cp437 case is the fourth in the table and therefore p3. Its content is checked to show
    // that the file was really unpacked and not merely created.
    EXPECT_EQ(ReadBytes(folder.Os("plugins/p3/filename_without.txt")).size(), 5u);
}

// The project's plugins folder itself a link out of it: nothing is unpacked through it.
TEST_F(PluginManager, APluginsFolderThatIsALinkIsNotWrittenThrough) {
    // Here the link sits one level higher than in the test before: the plug-in's folder does not
    // exist yet and its path leads outside through plugins.
    const std::string outside = folder.Os("elsewhere");
    fs::create_directories(outside);
    fs::create_symlink(outside, folder.Os("plugins"));
    const std::string good = folder.Os("good.zip");
    WriteZip(good, {{"config.ini", Config("Good", 2)}, {"editor.lua", "-- good"}});
    FinishPluginInstall(Host(), &root, FromOsPath(good), u"Good", PluginFolderOf(folder.Engine("Game.qed"), u"Good"),
                        true);
    // Waits for a message alone. An install that went through would open none, so the wait would
    // run out and fail the test.
    ASSERT_TRUE(DrawUntil([&] { return !OpenMessage().empty(); }));
    EXPECT_NE(OpenMessage().find("is a link to somewhere else"), std::string::npos) << OpenMessage();
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(rebuilds, 0);
}

} // namespace
