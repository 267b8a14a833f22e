// The fixture of the platform exporters' tests: the editor's configuration folder of the test's
// own (where the player packages go), an output folder with a built game's three files, and the
// build's context with its report and a recording progress target.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/platform/TempFolder.h"

// Exporters with a package read the editor's configuration folder: one of the test's own.
class PlatformExporters : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(variable);
            saved.emplace_back(variable, value ? value : "");
            setenv(variable, folder.Os("user").c_str(), 1);
        }
        platformFolder = folder.Os("user/Quelvarine Editor/platform");
        WriteTextFile(folder.Os("out/Main.qel"), "main");
        WriteTextFile(folder.Os("out/Scene000.qs"), "scene");
        WriteTextFile(folder.Os("out/config.ini"), "FILE = Main.qel\n");
        context.outputFile = folder.Engine("out/Main.qel");
        context.writtenFiles = {u"Scene000.qs", u"Main.qel", u"config.ini"};
        ASSERT_TRUE(context.reportFile.Open(folder.Engine("out/report.txt"), u"wb"));
        SetCurrentBuild(&context, &target);
    }
    void TearDown() override {
        SetCurrentBuild(nullptr, nullptr);
        for (const auto& [variable, value] : saved)
            if (value.empty())
                unsetenv(variable.c_str());
            else
                setenv(variable.c_str(), value.c_str(), 1);
    }

    bool Said(const std::string& text) {
        target.Deliver();
        for (const std::wstring& status : target.Statuses())
            if (std::string(status.begin(), status.end()).find(text) != std::string::npos) return true;
        return false;
    }

    TempFolder folder;
    std::vector<std::pair<std::string, std::string>> saved;
    std::string platformFolder;
    BuildContext context;
    RecordingTarget target;
};
