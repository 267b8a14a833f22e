// Scratch folders, whole-file I/O, data generators, tool filters and log capture.
#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/MessageLog.h"

namespace {

// Only errors reach standard output unless a test captures more.
struct QuietLog : testing::Environment {
    void SetUp() override { SetLogLevel(LOG_ERROR); }
};
// Initialised before main runs, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object and deletes it; the pointer must not be deleted here.
const testing::Environment* const quietLog = testing::AddGlobalTestEnvironment(new QuietLog);

} // namespace

ScratchDir::ScratchDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qel-files-test-XXXXXX";
    // mkdtemp overwrites the six X characters in place and creates the folder, so pattern holds
    // the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which would end the
    // process from inside a destructor.
    std::filesystem::remove_all(path_, ignored);
}

wxString ScratchDir::WxFile(const std::string& name) const {
    return Utf8ToWxString(File(name));
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The state must not be zero, or xorshift would yield zeros for ever. The seed has 32 bits and
// cannot cancel the upper half of the 64-bit constant.
std::string RandomBytes(size_t count, uint32_t seed) {
    // xorshift64*: fast enough to make tens of MiB under the sanitizers.
    uint64_t state = 0x9E3779B97F4A7C15ull ^ seed;
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; i += 8) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const uint64_t value = state * 0x2545F4914F6CDD1Dull;
        // The last step may be short: 13 bytes are filled by a copy of 8 and one of 5.
        std::memcpy(bytes.data() + i, &value, std::min<size_t>(8, count - i));
    }
    return bytes;
}

std::string TextBytes(size_t count) {
    static const std::string words = "the quick brown fox jumps over the lazy dog while scenes load; ";
    std::string text;
    text.reserve(count);
    for (size_t i = 0; text.size() < count; ++i)
        text += words[(i * 7 + i / 13) % words.size()];
    text.resize(count);
    return text;
}

std::string RunFilter(const std::string& command, const std::string& input) {
    char inPath[] = "/tmp/qel-filter-in-XXXXXX";
    char outPath[] = "/tmp/qel-filter-out-XXXXXX";
    // mkstemp both picks the name and creates the file. Only the name is needed here, so the
    // descriptor is closed at once.
    close(mkstemp(inPath));
    close(mkstemp(outPath));
    WriteWholeFile(inPath, input);
    // The redirections follow the command text, so in a pipeline they would bind to its last
    // command only.
    std::string line = command + " < " + inPath + " > " + outPath;
    int status = std::system(line.c_str());
    // A command that fails yields a marker text, so a comparison with the expected bytes fails
    // too.
    std::string output = status == 0 ? ReadWholeFile(outPath) : std::string("<failed>");
    unlink(inPath);
    unlink(outPath);
    return output;
}

bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

LogCapture::LogCapture(int32_t level) : file_(std::tmpfile()), previousLevel_(GetLogLevel()) {
    SetLogLevel(level);
    SetLogFile(file_);
}

LogCapture::~LogCapture() {
    // The log must let go of the file before it is closed, or a later line would be written to a
    // closed stream.
    SetLogFile(nullptr);
    SetLogLevel(previousLevel_);
    std::fclose(file_);
}

std::string LogCapture::Text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
        text.append(chunk, n);
    // Reading moved the position of the stream that the log also writes to. Going back to the end
    // lets later lines follow the earlier ones.
    std::fseek(file_, 0, SEEK_END);
    return text;
}

int LogCapture::Count(const std::string& needle) {
    std::string text = Text();
    int count = 0;
    // The search resumes one character after a match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}
