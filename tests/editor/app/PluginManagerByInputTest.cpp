// The plug-in manager by input alone, in the main window on a private X server: the plug-in
// workspace lists what a stand-in plug-in directory on this computer offers, a click on its row
// and on "Install" downloads and unpacks the plug-in and shows it installed, and the plug-in
// loader runs it again when the saved project is loaded anew.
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
#include "platform/TIniFile.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/editor/online/HttpStandIn.h"

namespace {

constexpr int32_t kPluginWorkspace = 39;

std::string LampArchive(const std::string& path) {
    const std::string config = "Name = Lamp\nDescription = lights the hall\nDate = 2026-12-30\nVersion = 2\n"
                               "Link = https://example.org\nAuthor = Ann\nActionParts = \nPluginVersion = 2\n";
    const std::string script = "translation(2, \"LampGreeting\", \"the lamp is lit\")\n";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return {};
    zip_file_add(archive, "config.ini", zip_source_buffer(archive, config.data(), config.size(), 0), 0);
    zip_file_add(archive, "editor.lua", zip_source_buffer(archive, script.data(), script.size(), 0), 0);
    zip_close(archive);
    return ReadBytes(path);
}

class PluginManagerByInput : public MainWindowFixture {
protected:
    // The manager's frame is 1200 units wide.
    PluginManagerByInput() : service(false, folder.Os()) { windowWidth = 1400, windowHeight = 800; }
    void SetUp() override {
        archive = LampArchive(folder.Os("lamp.zip"));
        ASSERT_FALSE(archive.empty());
        service.server->Get("/plugindir/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"plugins\":[{\"ID\":5,\"Name\":\"Lamp\",\"Description\":\"lights the hall\","
                                 "\"Version\":2,\"Link\":\"https://example.org\",\"Author\":\"Ann\","
                                 "\"Date\":\"2026-12-30\"}]}",
                                 "application/json");
        });
        service.server->Post("/plugindir/download/", [this](const httplib::Request& request, httplib::Response& response) {
            if (!request.has_file("ID") || request.get_file_value("ID").content != "5") {
                response.status = 404;
                return;
            }
            response.set_content(archive, "application/zip");
        });
        service.server->Get("/images/plugins/5.png", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        service.Listen();
        StartMainWindow([] { InitEditorCommandSystem(GetEditorGame()); });
        CachedPluginDirectoryReply().clear();
        TIniFile* settings = GetEditorSettings();
        ASSERT_NE(settings, nullptr);
        settings->Write(u"Plugins/DirectoryAddress", Utf8ToWxString(service.Url("")));
        settings->Write(u"Plugins/ImageAddress", Utf8ToWxString(service.Url("/images/plugins/")));
    }
    void TearDown() override {
        UnloadEditorPlugins(true);
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    void ClickOn(Component* component) {
        PushClickOn(component);
        Turns(3);
    }
    template <typename T> T* Shown() {
        return static_cast<T*>(FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<T*>(c); }));
    }
    PluginProvider* Provider() {
        ListBox* list = Shown<ListBox>();
        return list ? dynamic_cast<PluginProvider*>(list->GetDataProvider()) : nullptr;
    }
    PluginInfo* Row(const std::string& key) {
        PluginProvider* provider = Provider();
        if (!provider) return nullptr;
        for (PluginInfo* panel : provider->panels)
            if (panel->keyName == key) return panel;
        return nullptr;
    }

    LoopbackGuard guard;
    HttpStandIn service;
    std::string archive;
};

TEST_F(PluginManagerByInput, TheManagerInstallsADirectoryPluginThatTheNextLoadRuns) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    ClickOn(frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kPluginWorkspace)));
    ASSERT_TRUE(TurnsUntil([&] { return Row("Lamp") != nullptr; })) << "the directory's plug-in is listed";
    PluginInfo* lamp = Row("Lamp");
    EXPECT_EQ(lamp->state, kPluginAvailable);

    // Its row, then its Install button.
    ListBox* list = Shown<ListBox>();
    const std::vector<PluginInfo*>& rows = Provider()->panels;
    const auto row = int64_t(std::find(rows.begin(), rows.end(), lamp) - rows.begin());
    int32_t x = 100, y = list->GetRowOffset(row);
    list->LocalToGlobal(x, y);
    PushClick(x, y);
    Turns(3);
    ASSERT_TRUE(TurnsUntil([&] { return lamp->IsVisible() && lamp->installButton->GetRect().width > 0; }));
    EXPECT_EQ(lamp->titleLabel->GetText(), "Lamp");
    ClickOn(lamp->installButton);
    ASSERT_TRUE(TurnsUntil([&] {
        PluginInfo* shown = Row("Lamp");
        return shown && shown->state == kPluginInstalled;
    })) << "installed, the page built anew";
    EXPECT_TRUE(std::filesystem::exists(folder.Os("demo/plugins/Lamp/editor.lua")));
    EXPECT_EQ(GetLanguageText("LampGreeting"), "the lamp is lit") << "the loader ran it at once";

    // Saved with its plug-in object, and loaded anew: the loader runs it again.
    ASSERT_TRUE(GetEditorGame()->Save(FromOsPath(project), nullptr));
    ASSERT_TRUE(Load(project));
    std::vector<TQelObjRef> plugins;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_TRUE(plugins[0].GetBool(XmlId::PluginActive));
    EXPECT_EQ(PluginLoadError(plugins[0].GetId()).ToUtf8(), "");
    EXPECT_EQ(GetLanguageText("LampGreeting"), "the lamp is lit");
}

} // namespace
