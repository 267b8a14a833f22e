// A plug-in archive unpacked into its folder whole or not at all: an install and an update killed
// (SIGKILL, no clean-up) at random moments leave the old folder or the new one exactly, never a
// mix, and a half-unpacked folder is never one the manager lists; what they left beside it is
// cleaned at the next start. An update keeps the files its archive does not bring.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "editor/build/ZipOperations.h"
#include "editor/online/PluginArchiveUnpack.h"
#include "platform/FolderFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const std::string& folder) {
    Tree tree;
    if (!fs::exists(folder)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (fs::is_regular_file(entry.path())) tree[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path().string());
    return tree;
}

void WriteTree(const std::string& folder, const Tree& tree) {
    for (const auto& [name, content] : tree) {
        fs::create_directories(fs::path(folder + "/" + name).parent_path());
        WriteBytes(folder + "/" + name, content);
    }
}

void WriteArchive(const std::string& path, const Tree& tree) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : tree)
        ASSERT_GE(zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

class PluginArchiveUnpack : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 80; ++i) {
            const std::string n = std::to_string(i);
            oldTree["kept" + n + ".txt"] = "mine " + n;
            oldTree["file" + n + ".lua"] = "-- old " + n;
            archiveTree["file" + n + ".lua"] = "-- new " + n + std::string(2000, 'n');
            archiveTree["added" + n + ".lua"] = "-- added " + n;
        }
        newTree = oldTree;
        for (const auto& [name, content] : archiveTree) newTree[name] = content;
        WriteArchive(folder.Os("plugin.zip"), archiveTree);
    }
    std::string Plugin() const { return folder.Os("plugins/Lamp"); }
    PluginUnpack Unpack() {
        ZipUnpackBudget budget(fs::file_size(folder.Os("plugin.zip")));
        return UnpackPluginArchive(folder.Engine("plugin.zip"), folder.Engine("plugins/Lamp/"), budget);
    }
    // Unpacks in a child, killed after the delay when one is given; how long the child lived.
    std::chrono::microseconds UnpackInChild(std::optional<std::chrono::microseconds> killAfter) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            Unpack();
            _exit(0);
        }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    std::vector<std::string> Hidden() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Os("plugins")))
            if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename().string());
        return names;
    }
    // Kills the unpacking at random moments over its whole run; each time the folder holds
    // either what it held before or what the archive makes of it, and the start's clean-up
    // leaves nothing beside it.
    void KillAtRandomMoments(const Tree& before, const Tree& after) {
        if (!before.empty()) WriteTree(Plugin(), before);
        const auto whole = UnpackInChild(std::nullopt);
        ASSERT_EQ(TreeOf(Plugin()), after) << "an unpacking left to its end";
        std::mt19937 random(20270102);
        std::uniform_int_distribution<int64_t> moment(0, whole.count() * 6 / 5);
        int olds = 0, news = 0;
        for (int run = 0; run < 16; ++run) {
            fs::remove_all(folder.Os("plugins"));
            fs::create_directories(folder.Os("plugins"));
            if (!before.empty()) WriteTree(Plugin(), before);
            const auto delay = std::chrono::microseconds(moment(random));
            UnpackInChild(delay);
            const Tree found = TreeOf(Plugin());
            EXPECT_TRUE(found == before || found == after) << "killed after " << delay.count() << " us";
            CleanPluginLeftovers(folder.Engine("plugins"));
            EXPECT_EQ(Hidden(), std::vector<std::string>{}) << "killed after " << delay.count() << " us";
            EXPECT_EQ(TreeOf(Plugin()), found);
            olds += found == before;
            news += found == after;
        }
        std::printf("%d runs of %lld us left the old folder, %d the new one\n", olds, (long long)whole.count(), news);
    }

    TempFolder folder;
    Tree oldTree, archiveTree, newTree;
};

TEST_F(PluginArchiveUnpack, AnUpdateKilledAnywhereLeavesTheOldOrTheNewFolderWhole) {
    KillAtRandomMoments(oldTree, newTree);
}

TEST_F(PluginArchiveUnpack, AnInstallKilledAnywhereLeavesNoFolderOrTheWholeOne) {
    KillAtRandomMoments({}, archiveTree);
}

TEST_F(PluginArchiveUnpack, AnUpdateKeepsWhatItsArchiveDoesNotBringAndReplacesTheRest) {
    WriteTree(Plugin(), oldTree);
    fs::create_symlink(folder.Os("plugins/Lamp/kept1.txt"), folder.Os("plugins/Lamp/alias.txt"));
    const PluginUnpack unpack = Unpack();
    EXPECT_EQ(unpack.outcome, PluginUnpackOutcome::Unpacked);
    Tree expected = newTree;
    expected["alias.txt"] = oldTree["kept1.txt"];
    const Tree found = TreeOf(Plugin());
    for (const auto& [name, content] : expected)
        EXPECT_EQ(found.count(name) ? found.at(name) : "(missing)", content) << name;
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_TRUE(fs::is_symlink(folder.Os("plugins/Lamp/alias.txt"))) << "a link stays a link";
    EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

TEST_F(PluginArchiveUnpack, AFolderMovedAsideComesBackWhenItsSuccessorNeverCame) {
    // What the process leaves where it died between the two renames of a file system that
    // cannot exchange two names: the old folder aside, the new one unpacked beside it.
    WriteTree(folder.Os("plugins/.Lamp.replaced-abc123"), oldTree);
    WriteTree(folder.Os("plugins/.Lamp.unpacking-abc123"), newTree);
    WriteTree(folder.Os("plugins/.Other.replaced-zzz999"), {{"x", "stale"}});
    WriteTree(folder.Os("plugins/Other"), {{"x", "current"}});
    WriteTree(folder.Os("plugins/.notes"), {{"x", "someone's own"}});
    CleanPluginLeftovers(folder.Engine("plugins"));
    EXPECT_EQ(TreeOf(Plugin()), oldTree);
    EXPECT_EQ(TreeOf(folder.Os("plugins/Other")), (Tree{{"x", "current"}}));
    EXPECT_EQ(Hidden(), std::vector<std::string>{".notes"});
}

} // namespace
