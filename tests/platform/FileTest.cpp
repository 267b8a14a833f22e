// Local files through wxFile: open modes, 64-bit positions, the existence test and the two
// whole-file helpers, including copies whose writes fail.
#include "platform/wxFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "tests/platform/TempFolder.h"

namespace {

class FileTest : public ::testing::Test {
protected:
    TempFolder folder_;
};

TEST_F(FileTest, WritesReadsSeeksAndCloses) {
    const wxString path = folder_.Engine("data.bin");
    wxFile file;
    EXPECT_FALSE(file.IsOpened());
    ASSERT_TRUE(file.Open(path, u"wb"));
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    EXPECT_EQ(file.WriteText(u"\u00e9"), 2u);
    EXPECT_EQ(file.WriteLine(u"x"), 3u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpened());
    EXPECT_EQ(ReadBytes(folder_.Os("data.bin")), "0123456789\xC3\xA9x\r\n");

    ASSERT_TRUE(file.OpenMode(path, 1));
    EXPECT_EQ(file.Length(), 15);
    char buffer[16] = {};
    EXPECT_TRUE(file.Seek(3, 0));
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_TRUE(file.Seek(2, 1));
    EXPECT_EQ(file.Tell(), 9);
    EXPECT_TRUE(file.Seek(-3, 2));
    EXPECT_EQ(file.Tell(), 12);
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.Read(buffer, 16), 3u);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    EXPECT_EQ(file.Write("z", 1), 0u); // opened for reading only
}

TEST_F(FileTest, ModeLetters) {
    const std::string os = folder_.Os("f.txt");
    const wxString path = folder_.Engine("f.txt");
    wxFile file;
    EXPECT_FALSE(file.Open(path, u"a")); // 'a' needs an existing file
    EXPECT_FALSE(file.IsOpened());

    WriteBytes(os, "abcdef");
    ASSERT_TRUE(file.Open(path, u"ab")); // writes from offset 0, keeps the rest
    EXPECT_EQ(file.Write("XY", 2), 2u);
    file.Close();
    EXPECT_EQ(ReadBytes(os), "XYcdef");

    ASSERT_TRUE(file.Open(path, u"r+b")); // only reads
    EXPECT_EQ(file.Write("Q", 1), 0u);
    file.Close();
    EXPECT_EQ(ReadBytes(os), "XYcdef");

    ASSERT_TRUE(file.Open(path, u"rw")); // the last letter wins: truncates
    file.Close();
    EXPECT_EQ(ReadBytes(os), "");

    EXPECT_FALSE(file.Open(folder_.Engine(), u"rb")); // a folder is not a file
}

// Sizes and positions beyond 4 GiB, in a sparse file that takes no disk space.
TEST_F(FileTest, SizesAndPositionsAre64Bit) {
    const std::string os = folder_.Os("big.bin");
    const int64_t size = (int64_t(5) << 30) + 7;
    {
        const int fd = ::open(os.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ASSERT_EQ(::pwrite(fd, "tail", 4, size - 4), 4);
        ::close(fd);
    }
    wxFile file(FromOsPath(os));
    ASSERT_TRUE(file.IsOpened());
    EXPECT_EQ(file.Length(), size);
    file.Seek(size - 4, 0);
    EXPECT_EQ(file.Tell(), size - 4);
    char tail[4];
    ASSERT_EQ(file.Read(tail, 4), 4u);
    EXPECT_EQ(std::string(tail, 4), "tail");
    EXPECT_TRUE(file.Eof());
}

TEST_F(FileTest, ExistsOnlyForFiles) {
    WriteBytes(folder_.Os("here.txt"), "x");
    EXPECT_TRUE(FileExists(folder_.Engine("here.txt")));
    EXPECT_TRUE(wxString(folder_.Engine("here.txt")).starts_with(u"\\")); // engine form reaches the OS
    EXPECT_FALSE(FileExists(folder_.Engine("missing.txt")));
    EXPECT_FALSE(FileExists(folder_.Engine()));
}

// What a stranger's project can hold under a picture's name: a FIFO, a link to a device that
// never ends, a socket. None is a file: each answers at once, for reading and for writing,
// without waiting for another end.
TEST_F(FileTest, AFifoDeviceOrSocketIsNoFileAndAnswersAtOnce) {
    const std::string fifo = folder_.Os("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder_.Os("zero.png").c_str()), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder_.Os("socket.png");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    for (const char* name : {"fifo.png", "zero.png", "socket.png"}) {
        std::promise<bool> opened;
        std::future<bool> result = opened.get_future();
        std::thread opener([&] {
            wxFile reader, writer;
            const bool any = FileExists(folder_.Engine(name)) || reader.Open(folder_.Engine(name), u"rb") ||
                             !ReadFileToString(folder_.Os(name).c_str()).empty() ||
                             (std::string(name) != "zero.png" && writer.Open(folder_.Engine(name), u"wb"));
            opened.set_value(any);
        });
        const bool answered = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!answered) {
            // The other end lets an opener that waits for it go.
            const int end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (end >= 0) ::close(end);
        }
        opener.join();
        EXPECT_TRUE(answered) << name;
        EXPECT_FALSE(result.get()) << name;
        EXPECT_TRUE(IsSpecialFile(folder_.Engine(name))) << name;
    }
    WriteBytes(folder_.Os("plain.png"), "x");
    for (const char* name : {"plain.png", "missing.png", ""})
        EXPECT_FALSE(IsSpecialFile(folder_.Engine(name))) << name;
    ::close(listener);
    // Writing to a device stays possible, and to a FIFO that has its reader.
    wxFile sink;
    EXPECT_TRUE(sink.Open(u"\\dev\\null", u"wb"));
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    wxFile pipe;
    ASSERT_TRUE(pipe.Open(folder_.Engine("fifo.png"), u"wb"));
    EXPECT_EQ(pipe.Write("x", 1), 1u);
    char got = 0;
    EXPECT_EQ(::read(reader, &got, 1), 1);
    EXPECT_EQ(got, 'x');
    ::close(reader);
}

// A link under the temporary name, as a stranger's folder can hold one, is replaced: the new
// content is not written where it leads.
TEST_F(FileTest, AReplacementsTemporaryNeverWritesThroughALink) {
    WriteBytes(folder_.Os("victim"), "mine");
    WriteBytes(folder_.Os("settings.ini"), "old\n");
    ASSERT_EQ(::symlink(folder_.Os("victim").c_str(), folder_.Os("settings.ini.tmp").c_str()), 0);
    ASSERT_TRUE(ReplaceFileContent(folder_.Engine("settings.ini"), "new\n"));
    EXPECT_EQ(ReadBytes(folder_.Os("victim")), "mine");
    EXPECT_EQ(ReadBytes(folder_.Os("settings.ini")), "new\n");
}

// A file made beside another takes a name of its own next to it, readable by others as a file
// written the usual way is; in a folder that is missing none is made.
TEST_F(FileTest, AFileMadeBesideAnotherHasANameOfItsOwn) {
    wxString first, second;
    FILE* a = CreateFileBeside(folder_.Engine("scene.png"), first);
    FILE* b = CreateFileBeside(folder_.Engine("scene.png"), second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.StartsWith(folder_.Engine("scene.png."))) << ToOsPath(first);
    EXPECT_EQ(std::fwrite("bytes", 1, 5, a), 5u);
    EXPECT_EQ(std::fclose(a), 0);
    EXPECT_EQ(std::fclose(b), 0);
    EXPECT_EQ(ReadBytes(ToOsPath(first)), "bytes");
    struct stat info;
    ASSERT_EQ(::stat(ToOsPath(first).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    wxString none = u"x";
    EXPECT_EQ(CreateFileBeside(folder_.Engine("missing/scene.png"), none), nullptr);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileTest, ReadFileToString) {
    WriteBytes(folder_.Os("empty"), "");
    WriteBytes(folder_.Os("text"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileToString(folder_.Os("empty").c_str()), "");
    EXPECT_EQ(ReadFileToString(folder_.Os("text").c_str()), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileToString(folder_.Os("missing").c_str()), "");
    EXPECT_EQ(ReadFileToString(nullptr), "");
}

TEST_F(FileTest, CopiesFileContents) {
    std::string content(20000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    WriteBytes(folder_.Os("from"), content);
    ASSERT_TRUE(CopyFileContents(folder_.Engine("from"), folder_.Engine("to")));
    EXPECT_TRUE(ReadBytes(folder_.Os("to")) == content);

    EXPECT_FALSE(CopyFileContents(folder_.Engine("missing"), folder_.Engine("to2")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("to2")));
    EXPECT_FALSE(CopyFileContents(folder_.Engine("from"), folder_.Engine("no\\such\\folder")));
}

TEST_F(FileTest, FailedCopyIsReportedAndRemoved) {
    WriteBytes(folder_.Os("from"), std::string(20000, 'x'));
    {
        FileSizeLimit limit(10000);
        EXPECT_FALSE(CopyFileContents(folder_.Engine("from"), folder_.Engine("to")));
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("to")));
    // A device that refuses every write is reported too, and of course not removed.
    EXPECT_FALSE(CopyFileContents(folder_.Engine("from"), u"\\dev\\full"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

} // namespace
