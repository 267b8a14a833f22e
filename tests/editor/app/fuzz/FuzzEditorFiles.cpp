// Fuzz step of the editor's own files: the language file and the image lists load or are
// refused, every text's shortcut is read, and the workspace layouts read back as written. The
// language table the program had is put back afterwards.
#include "tests/editor/app/fuzz/FuzzEditorFiles.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/app/MenuShortcut.h"
#include "editor/app/WorkspaceLayouts.h"
#include "editor/objects/ImageLists.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/MessageLog.h"

namespace {

// The next zero-separated part; the last part runs to the end.
std::string NextPart(std::string_view& rest) {
    const size_t end = rest.find('\0');
    const std::string part(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// The text in a fresh file with the given ending; its path.
std::string WriteTemporary(const std::string& text, const std::string& ending) {
    std::string name = "/tmp/qel-editor-files-fuzz-XXXXXX" + ending;
    const int fd = mkstemps(name.data(), int(ending.size()));
    if (fd < 0) std::abort();
    if (!text.empty() && write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
    close(fd);
    return name;
}

} // namespace

void FuzzEditorFiles(const uint8_t* data, size_t size) {
    static const bool quiet = (SetLogLevel(-1), true);
    (void)quiet;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string language = NextPart(rest), images = NextPart(rest), layouts = NextPart(rest);

    const LanguageTextTable before = CopyLanguageTexts();
    const std::string languageFile = WriteTemporary(language, ".xml");
    LoadLanguage(Utf8ToWxString(languageFile));
    for (const std::string& key : CollectLanguageKeys()) {
        std::string shown, shortcut;
        if (SplitMenuLabel(GetLanguageTextForKey(key), shown, shortcut)) ParseShortcutText(shortcut);
    }
    ReplaceLanguageTexts(before);
    std::remove(languageFile.c_str());

    const std::string imageFile = WriteTemporary(images, ".xml");
    LoadImageLists(Utf8ToWxString(imageFile), "/nonexistent/icons/");
    FreeImageLists();
    std::remove(imageFile.c_str());

    const WorkspaceLayoutMap read = ParseWorkspaceLayouts(Utf8ToWxString(layouts));
    if (ParseWorkspaceLayouts(FormatWorkspaceLayouts(read)) != read) std::abort();
}
