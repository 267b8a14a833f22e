// Network files against a fake editor on a loopback socket: the "OPEN", "READ", "CLOS" and
// "EXIS" requests, prefetched and streamed reads, which paths go to the editor, and peers
// that answer badly, stall or drop the connection.
#include "platform/NetworkFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/TDebuggerLink.h"
#include "platform/wxFile.h"
#include "tests/platform/FakeEditor.h"
#include "tests/platform/TempFolder.h"

namespace {

using Request = FakeEditorRequest;

const std::string kTenBytes = "0123456789";

// Serves one 10-byte file "data\x.bin" (id 3), whole with the open answer when prefetch is
// on, else through "READ"; "have.txt" exists, everything else does not.
void ServeTenBytes(FakeEditor& editor, const Request& request, bool prefetch) {
    if (request.code == "OPEN") {
        if (request.payload == "10;data\\x.bin;")
            editor.Answer("OPEN", "3;10;" + (prefetch ? kTenBytes : ""));
        else
            editor.Answer("OPEN", "");
    } else if (request.code == "READ") {
        int id = 0, position = 0, count = 0;
        sscanf(request.payload.c_str(), "%d;%d;%d;", &id, &position, &count);
        const bool valid = id == 3 && position >= 0 && position <= 10;
        editor.Answer("READ", valid ? kTenBytes.substr(position, count) : "");
    } else if (request.code == "EXIS") {
        editor.Answer("EXIS", request.payload == "8;have.txt;" ? "1" : "");
    }
}

class NetworkFilesTest : public ::testing::Test {
protected:
    void Start(FakeEditor::Handler handler) {
        editor_ = std::make_unique<FakeEditor>(std::move(handler));
        ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", editor_->Port()));
        SetNetworkFilesSwitch(true);
    }
    void TearDown() override {
        SetNetworkFilesSwitch(false);
        SetNetworkFileTimeout(60000);
        // Drop the link before the peer goes, or the link would find it gone.
        TDebuggerLink::Disconnect();
        editor_.reset();
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const Request& r : editor_->Requests())
            codes.push_back(r.code);
        return codes;
    }

    std::unique_ptr<FakeEditor> editor_;
};

TEST_F(NetworkFilesTest, PrefetchedFileIsReadFromMemory) {
    Start([](FakeEditor& e, const Request& r) { ServeTenBytes(e, r, true); });
    wxFile file;
    ASSERT_TRUE(file.Open(u"data\\x.bin", u"rb"));
    EXPECT_TRUE(file.IsOpened());
    EXPECT_EQ(file.Length(), 10);
    char buffer[8] = {};
    file.Seek(8, 0);
    EXPECT_EQ(file.Read(buffer, 5), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.Read(buffer, 5), 0u);
    EXPECT_TRUE(file.Eof());
    file.Seek(3, 2);
    EXPECT_EQ(file.Tell(), 7);
    file.Seek(-20, 1);
    EXPECT_EQ(file.Read(buffer, 5), 0u); // before the start: nothing, and no stray copy
    EXPECT_EQ(file.Write("x", 1), 0u);   // network files are never written
    EXPECT_EQ(file.WriteLine(u"x"), 0u);
    file.Close();
    EXPECT_FALSE(file.IsOpened());

    // One "OPEN" and one "CLOS"; the reads cost no message.
    for (int i = 0; i < 100 && editor_->Requests().size() < 2; ++i)
        usleep(10000);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"OPEN", "CLOS"}));
    EXPECT_EQ(editor_->Requests()[1].payload, "3;");
}

TEST_F(NetworkFilesTest, LargeFileIsReadThroughRequests) {
    Start([](FakeEditor& e, const Request& r) { ServeTenBytes(e, r, false); });
    wxFile file;
    ASSERT_TRUE(file.Open(u"data\\x.bin", u"rb"));
    char buffer[8] = {};
    file.Seek(8, 0);
    EXPECT_EQ(file.Read(buffer, 5), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.Read(buffer, 5), 0u);
    ASSERT_GE(editor_->Requests().size(), 3u);
    EXPECT_EQ(editor_->Requests()[1].payload, "3;8;5;");
    EXPECT_EQ(editor_->Requests()[2].payload, "3;10;5;");
    EXPECT_EQ(ReadFileToString("data\\x.bin"), kTenBytes);
}

TEST_F(NetworkFilesTest, OnlyRelativePathsGoToTheEditor) {
    TempFolder folder;
    WriteBytes(folder.Os("local.txt"), "local");
    Start([](FakeEditor& e, const Request& r) { ServeTenBytes(e, r, true); });
    wxFile file;
    EXPECT_TRUE(file.Open(folder.Engine("local.txt"), u"rb")); // from the root: local
    file.Close();
    EXPECT_TRUE(file.Open(FromOsPath(folder.Os("local.txt")), u"rb"));
    file.Close();
    EXPECT_FALSE(file.Open(u"C:\\game\\x.bin", u"rb")); // drive letter: local, and absent here
    EXPECT_FALSE(file.Open(u"\\\\server\\share\\x", u"rb"));
    EXPECT_TRUE(editor_->Requests().empty());

    EXPECT_FALSE(file.Open(u"", u"rb"));
    EXPECT_FALSE(file.Open(u"missing.png", u"rb"));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"OPEN", "OPEN"}));
    EXPECT_EQ(editor_->Requests()[0].payload, "0;;");
    EXPECT_EQ(editor_->Requests()[1].payload, "11;missing.png;");

    SetNetworkFilesSwitch(false); // without the switch everything is local
    EXPECT_FALSE(file.Open(u"data\\x.bin", u"rb"));
    EXPECT_EQ(editor_->Requests().size(), 2u);
}

TEST_F(NetworkFilesTest, ExistenceIsAskedOncePerPath) {
    Start([](FakeEditor& e, const Request& r) { ServeTenBytes(e, r, true); });
    SetNetworkFilesSwitch(false); // the existence test needs only the link
    EXPECT_TRUE(FileExists(u"have.txt"));
    EXPECT_FALSE(FileExists(u"gone.txt"));
    EXPECT_TRUE(FileExists(u"have.txt"));
    EXPECT_FALSE(FileExists(u"gone.txt")); // stays missing for the rest of the run
    EXPECT_EQ(Codes(), (std::vector<std::string>{"EXIS", "EXIS"}));
    EXPECT_EQ(editor_->Requests()[1].payload, "8;gone.txt;");
    EXPECT_FALSE(FileExists(u"\\no\\such\\absolute\\file"));
    EXPECT_EQ(editor_->Requests().size(), 2u);
}

TEST_F(NetworkFilesTest, OtherMessagesWhileWaitingAreDropped) {
    Start([](FakeEditor& e, const Request& r) {
        if (r.code != "OPEN") return;
        e.Answer("BRKP", "1;2;");
        e.Answer("READ", "stray");
        e.Answer("OPEN", "5;4;abcd");
    });
    wxFile file;
    ASSERT_TRUE(file.Open(u"any.txt", u"rb"));
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

TEST_F(NetworkFilesTest, MalformedOpenAnswersFail) {
    const std::string answers[] = {"abc", "3;", "3;x;", ";;", "3;-1;", "3;10;short", "-3;1;a"};
    for (const std::string& answer : answers) {
        Start([answer](FakeEditor& e, const Request& r) {
            if (r.code == "OPEN") e.Answer("OPEN", answer);
        });
        LogFileCapture log;
        wxFile file;
        EXPECT_FALSE(file.Open(u"x.bin", u"rb")) << answer;
        EXPECT_FALSE(file.IsOpened());
        EXPECT_TRUE(log.Contains("wxFile::Open:")) << answer;
        TearDown();
    }
}

TEST_F(NetworkFilesTest, StalledEditorTimesOut) {
    Start([](FakeEditor&, const Request&) {});
    SetNetworkFileTimeout(300);
    LogFileCapture log;
    wxFile file;
    EXPECT_FALSE(file.Open(u"x.bin", u"rb"));
    EXPECT_TRUE(log.Contains("wxFile::Open: no answer from the editor for x.bin"));
    // The link is dropped, so a late answer cannot be taken for a later request's.
    EXPECT_EQ(TDebuggerLink::Get(), nullptr);
    EXPECT_FALSE(NetworkFilesActive());
}

TEST_F(NetworkFilesTest, ConnectionLostMidAnswerFails) {
    Start([](FakeEditor& e, const Request& r) {
        if (r.code != "OPEN") return;
        e.SendRaw(FakeEditor::Frame("OPEN", "3;10;0123456789").substr(0, 12));
        e.DropConnection();
    });
    SetNetworkFileTimeout(300);
    LogFileCapture log;
    wxFile file;
    EXPECT_FALSE(file.Open(u"x.bin", u"rb"));
    EXPECT_TRUE(log.Contains("no answer from the editor for x.bin"));
}

TEST_F(NetworkFilesTest, StalledReadAndExistsFail) {
    Start([](FakeEditor& e, const Request& r) {
        if (r.code == "OPEN") e.Answer("OPEN", "3;10;");
    });
    SetNetworkFileTimeout(300);
    wxFile file;
    ASSERT_TRUE(file.Open(u"x.bin", u"rb"));
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(TDebuggerLink::Get(), nullptr);

    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", editor_->Port()));
    EXPECT_FALSE(FileExists(u"slow.txt"));
    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", editor_->Port()));
    EXPECT_FALSE(FileExists(u"slow.txt")); // a failed question is not remembered as an answer
    EXPECT_EQ(Codes(), (std::vector<std::string>{"OPEN", "READ", "EXIS", "EXIS"}));
}

} // namespace
