// The plug-in manager by input alone, in the main window on a private X server: the plug-in
// workspace lists what a stand-in plug-in directory on this computer offers, a click on its row
// and on "Install" downloads and unpacks the plug-in and shows it installed, and the plug-in
// loader runs it again when the saved project is loaded anew; a zip bomb the directory offers is
// refused with a message that Return closes, and nothing of it reaches the project; a directory
// whose certificate is not trusted is said so on the page.
#include <gtest/gtest.h>

#include <filesystem>

#include <zip.h>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/online/PluginDirectoryClient.h"
#include "editor/online/PluginInfo.h"
#include "editor/online/PluginProvider.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/TIniFile.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/editor/online/HttpStandIn.h"

namespace {

// The id that the three tests pass to GetWorkspaceButton to find the toolbar button opening the
// plug-in page.
constexpr int32_t kPluginWorkspace = 39;

// Writes a two-entry zip to path and hands back the file's bytes, which the download route later
// serves. An archive that can't be opened gives an empty string, and SetUp stops on that.
std::string LampArchive(const std::string& path) {
    const std::string config = "Name = Lamp\nDescription = lights the hall\nDate = 2026-12-30\nVersion = 2\n"
                               "Link = https://example.org\nAuthor = Ann\nActionParts = \nPluginVersion = 2\n";
    const std::string script = "translation(2, \"LampGreeting\", \"the lamp is lit\")\n";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return {};
    // With 0 as its last argument, zip_source_buffer neither copies nor frees the data, and libzip
    // reads it as late as zip_close. Both strings therefore have to stay alive and unchanged until
    // then.
    zip_file_add(archive, "config.ini", zip_source_buffer(archive, config.data(), config.size(), 0), 0);
    zip_file_add(archive, "editor.lua", zip_source_buffer(archive, script.data(), script.size(), 0), 0);
    // The file is written here, so its bytes can't be read back any earlier.
    zip_close(archive);
    return ReadBytes(path);
}

// Forty mebibytes of zeros in a few kilobytes.
std::string BombArchive(const std::string& path) {
    // One buffer of 1,048,576 zeros backs all forty entries; like the strings above, it must
    // outlive zip_close.
    const std::string zeros(1 << 20, '\0');
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return {};
    // The names run from zeros0 to zeros39 because zip_file_add without an overwrite flag refuses
    // a name already in the archive.
    for (int i = 0; i < 40; ++i)
        zip_file_add(archive, ("zeros" + std::to_string(i)).c_str(),
                     zip_source_buffer(archive, zeros.data(), zeros.size(), 0), 0);
    zip_close(archive);
    return ReadBytes(path);
}

class PluginManagerByInput : public MainWindowFixture {
protected:
    // The manager's frame is 1200 units wide.
    PluginManagerByInput() : service(false, folder.Os()) { windowWidth = 1400, windowHeight = 800; }
    // The order matters: the archives are built and the routes registered before the server
    // listens, as the download handler reads both strings, and the settings are written once the
    // window is up and before a test opens the plug-in page.
    void SetUp() override {
        archive = LampArchive(folder.Os("lamp.zip"));
        ASSERT_FALSE(archive.empty());
        bomb = BombArchive(folder.Os("bomb.zip"));
        ASSERT_FALSE(bomb.empty());
        // The IDs 5 and 6 tie this listing to the download route below. Bomb's entry leaves out
        // description, link, author and date.
        service.server->Get("/plugindir/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"plugins\":[{\"ID\":5,\"Name\":\"Lamp\",\"Description\":\"lights the hall\","
                                 "\"Version\":2,\"Link\":\"https://example.org\",\"Author\":\"Ann\","
                                 "\"Date\":\"2026-12-30\"},{\"ID\":6,\"Name\":\"Bomb\",\"Version\":1}]}",
                                 "application/json");
        });
        // The ID is read from a multipart form field. "5" gets the lamp and "6" the bomb; a
        // request without the field yields an empty id and so a 404.
        service.server->Post("/plugindir/download/", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string id = request.has_file("ID") ? request.get_file_value("ID").content : "";
            if (id != "5" && id != "6") {
                response.status = 404;
                return;
            }
            response.set_content(id == "5" ? archive : bomb, "application/zip");
        });
        // Every numbered plug-in picture is answered with 404, so the tests run without pictures.
        service.server->Get(R"(/images/plugins/\d+\.png)", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        service.Listen();
        StartMainWindow([] { InitEditorCommandSystem(GetEditorGame()); });
        // The reply cache outlives a single page, so it is emptied to keep a listing from an
        // earlier test in the same process out of this one.
        CachedPluginDirectoryReply().clear();
        TIniFile* settings = GetEditorSettings();
        ASSERT_NE(settings, nullptr);
        settings->Write(u"Plugins/DirectoryAddress", Utf8ToWxString(service.Url("")));
        settings->Write(u"Plugins/ImageAddress", Utf8ToWxString(service.Url("/images/plugins/")));
    }
    // Undoes SetUp from the inside out: plug-ins are unloaded while the command system and the
    // window still exist.
    void TearDown() override {
        UnloadEditorPlugins(true);
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    void ClickOn(Component* component) {
        PushClickOn(component);
        Turns(3);
    }
    // The predicate has already matched the type by dynamic_cast, which makes the static_cast
    // valid; a null result stays null.
    template <typename T> T* Shown() {
        return static_cast<T*>(FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<T*>(c); }));
    }
    // Looked up afresh on each call, because installing rebuilds the page and a kept pointer could
    // be stale. Null when no list is shown or its provider is of another type.
    PluginProvider* Provider() {
        ListBox* list = Shown<ListBox>();
        return list ? dynamic_cast<PluginProvider*>(list->GetDataProvider()) : nullptr;
    }
    // Returns null while the plug-in isn't listed, which lets the tests poll it inside TurnsUntil.
    PluginInfo* Row(const std::string& key) {
        PluginProvider* provider = Provider();
        if (!provider) return nullptr;
        for (PluginInfo* panel : provider->panels)
            if (panel->keyName == key) return panel;
        return nullptr;
    }

    // Selects the row of the plug-in and clicks its "Install".
    void Install(PluginInfo* plugin) {
        ListBox* list = Shown<ListBox>();
        const std::vector<PluginInfo*>& rows = Provider()->panels;
        // A plug-in's position in panels is also its row in the list, so the plug-in passed in
        // must be one of the current panels.
        const auto row = int64_t(std::find(rows.begin(), rows.end(), plugin) - rows.begin());
        int32_t x = 100, y = list->GetRowOffset(row);
        list->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
        // The button can be hit once its row is visible and the layout has given it a width.
        ASSERT_TRUE(TurnsUntil([&] { return plugin->IsVisible() && plugin->installButton->GetRect().width > 0; }));
        ClickOn(plugin->installButton);
    }
    // Sends one half of a key press; callers push the down and the up event in turn.
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    // The text of the message dialog on top, empty when there is none.
    std::string ShownMessage() {
        // Looks at the topmost layer alone, so a dialog beneath another layer counts as no
        // message.
        auto* message = dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer());
        if (!message) return {};
        auto* label = static_cast<Label*>(FindShown(message, [](Component* c) { return dynamic_cast<Label*>(c); }));
        return label ? label->GetText() : std::string();
    }

    // Declared ahead of service, so it is constructed before the server and destroyed after it.
    LoopbackGuard guard;
    HttpStandIn service;
    std::string archive;
    std::string bomb;
};

TEST_F(PluginManagerByInput, TheManagerInstallsADirectoryPluginThatTheNextLoadRuns) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    ClickOn(frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kPluginWorkspace)));
    ASSERT_TRUE(TurnsUntil([&] { return Row("Lamp") != nullptr; })) << "the directory's plug-in is listed";
    PluginInfo* lamp = Row("Lamp");
    EXPECT_EQ(lamp->state, kPluginAvailable);

    EXPECT_EQ(lamp->titleLabel->GetText(), "Lamp");
    // Its row, then its Install button (the page is built anew meanwhile).
    Install(lamp);
    // The row is fetched again on every turn, since the lamp pointer belongs to the page from
    // before the installation.
    ASSERT_TRUE(TurnsUntil([&] {
        PluginInfo* shown = Row("Lamp");
        return shown && shown->state == kPluginInstalled;
    })) << "installed, the page built anew";
    EXPECT_TRUE(std::filesystem::exists(folder.Os("demo/plugins/Lamp/editor.lua")));
    // This text comes from the translation call in the archive's editor.lua, so finding it shows
    // that the script ran.
    EXPECT_EQ(GetLanguageText("LampGreeting"), "the lamp is lit") << "the loader ran it at once";

    // Saved with its plug-in object, and loaded anew: the loader runs it again.
    ASSERT_TRUE(GetEditorGame()->Save(FromOsPath(project), nullptr));
    ASSERT_TRUE(Load(project));
    std::vector<TQelObjRef> plugins;
    // The plug-in object must have survived the save: exactly one link, active, and without a load
    // error.
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_TRUE(plugins[0].GetBool(XmlId::PluginActive));
    EXPECT_EQ(PluginLoadError(plugins[0].GetId()).ToUtf8(), "");
    EXPECT_EQ(GetLanguageText("LampGreeting"), "the lamp is lit");
}

TEST_F(PluginManagerByInput, AZipBombIsRefusedWithAMessageThatReturnCloses) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    ClickOn(frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kPluginWorkspace)));
    ASSERT_TRUE(TurnsUntil([&] { return Row("Bomb") != nullptr; }));
    Install(Row("Bomb"));
    // The download and its refusal take several loop turns, so the dialog is waited for.
    ASSERT_TRUE(TurnsUntil([&] { return !ShownMessage().empty(); }));
    EXPECT_EQ(ShownMessage(), GetLanguageTextWith("PluginArchiveTooLarge%s", std::string("1024")));
    // A refusal leaves neither a plug-in folder on disk nor a plug-in object in the game.
    EXPECT_FALSE(std::filesystem::exists(folder.Os("demo/plugins/Bomb")));
    std::vector<TQelObjRef> plugins;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    EXPECT_TRUE(plugins.empty());

    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    ASSERT_TRUE(TurnsUntil([&] { return ShownMessage().empty(); })) << "Return closes the message";
    // The refused plug-in stays listed as available instead of being marked installed.
    EXPECT_EQ(Row("Bomb")->state, kPluginAvailable);
}

TEST_F(PluginManagerByInput, ADirectoryWhoseCertificateIsRefusedIsSaidSo) {
    // A second server, built with true where the fixture's own has false; it is local to this
    // test.
    HttpStandIn untrusted(true, folder.Os());
    untrusted.server->Get("/plugindir/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"plugins\":[]}", "application/json");
    });
    untrusted.Listen();
    // Replaces the address SetUp wrote, and has to do so before the click below opens the page.
    GetEditorSettings()->Write(u"Plugins/DirectoryAddress", Utf8ToWxString(untrusted.Url("")));
    ASSERT_TRUE(Load(MakeDemo()));
    ClickOn(frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kPluginWorkspace)));
    const auto notice = [&] {
        return static_cast<Label*>(FindShown(frame->GetRoot(), [](Component* c) {
            auto* label = dynamic_cast<Label*>(c);
            return label && label->GetText() == GetLanguageText("PluginDirectoryCertificateRefused");
        }));
    };
    ASSERT_TRUE(TurnsUntil([&] { return notice() != nullptr; }));
    EXPECT_GT(notice()->GetRect().width, 0);
    // The served listing is empty too, so this check alone couldn't tell refusal from acceptance;
    // the notice above does.
    EXPECT_EQ(Provider()->panels.size(), 0u);
}

} // namespace
