// Replays the fuzz corpus of the container reader as an ordinary test, so that every input
// that once found a fault keeps being read without a crash under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>

#include "FilesTestSupport.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "fuzz/FuzzComposedFileInput.h"

TEST(ContainerCorpus, EveryInputIsReadWithoutAFault) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_TEST_DATA) / "files" / "container-corpus";
    LogCapture quiet(-1);
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string bytes = ReadWholeFile(entry.path().string());
        FuzzComposedFileInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 8);
}

// The corpus containers were made by a separate script from the format's description:
// their members must read back, so the corpus reaches past the header checks.
TEST(ContainerCorpus, ContainersMadeByTheCorpusScriptReadBack) {
    ScratchDir dir;
    const std::string input = ReadWholeFile(std::string(QEL_TEST_DATA) + "/files/container-corpus/v5-mixed");
    ASSERT_GT(input.size(), 2u);
    WriteWholeFile(dir.File("mixed.qel"), input.substr(2));
    TComposedFile container;
    ASSERT_TRUE(container.Open(dir.WxFile("mixed.qel"), kFuzzPassword, -1));
    ASSERT_EQ(container.GetCount(), 5);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "The quick brown fox jumps over the lazy dog. ";
    for (int32_t i = 0; i < container.GetCount(); ++i) {
        TFile file;
        ASSERT_TRUE(container.OpenMember(file, u"member", i));
        TMemoryBuffer content;
        ASSERT_TRUE(file.ReadContent(content)) << "member " << i;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(content.GetData()), size_t(content.GetSize())),
                  text)
            << "member " << i;
    }
}
