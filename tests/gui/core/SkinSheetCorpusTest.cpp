// The sheet reader on its fuzz corpus, on our own skin and on the CSS files that Debian
// packages ship (libsource-highlight-common among the installed packages guarantees some).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzSkinSheetInput.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode hands the sheet reader the exact bytes on disk. A file that cannot be opened
    // gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Feed(const std::string& bytes) {
    FuzzSkinSheetInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(SkinSheetCorpus, EveryInputAndOurSkinAreReadWithoutAFault) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QEL_TEST_DATA "/gui/sheet-corpus")) {
        Feed(ReadAll(entry.path()));
        ++inputs;
    }
    // Keeps the test from passing on an empty folder, where the loop would feed nothing.
    EXPECT_GE(inputs, 3);
    Feed(ReadAll(QEL_GUI_TEST_DIR "/../../../skins/0/skin.css"));
}

TEST(SkinSheetCorpus, TheCssFilesOfDebianPackagesAreRead) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const char* root : {"/usr/share/source-highlight", "/usr/share/doc"}) {
        std::error_code error;
        // A root that does not exist sets the error code and yields the end iterator, so its loop
        // is skipped and the next root is tried. The count of files runs on across both roots.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error),
             end;
             it != end && files < 400; it.increment(error)) {
            if (error) break;
            // Files above 1 MiB are left out, and so is a file whose size cannot be read, as
            // file_size then returns the largest value.
            if (!it->is_regular_file(error) || it->path().extension() != ".css" ||
                it->file_size(error) > (1 << 20))
                continue;
            Feed(ReadAll(it->path()));
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no CSS files found; tools/install-deps.sh installs libsource-highlight-common";
}

} // namespace
