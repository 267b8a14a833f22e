// RemoteFileService: the editor's answers to a player that reads the open project's files
// over the debugger link: OPEN (slot, size and, below 100 MiB, the whole content), READ,
// EXIS and CLOS, with the files the player holds open in numbered slots. Paths are relative
// to the project's folder and must end inside it once symbolic links are followed; "<qel>"
// names the project file itself. A player holds a few dozen files open at most and gets one
// chunk per READ. Used by the debug server's thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RemoteFileService {
public:
    // The project file in the system's form (UTF-8); its folder serves the requests.
    void SetProjectFile(const std::string& path);
    // The answer's payload for a request (OPEN and EXIS name their path as a string field,
    // "5;<qel>;"); none for CLOS and for codes it does not serve.
    std::optional<std::string> Answer(uint32_t code, const std::string& payload);
    static bool Serves(uint32_t code);
    // Closes every file (the player is gone).
    void CloseAll() { slots.clear(); }
    size_t OpenCount() const;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    // The real path of a regular file inside the project's folder; empty for anything else.
    std::string FullPath(const std::string& requested) const;
    std::string Open(const std::string& requested);
    std::string Read(const std::string& payload);
    void Close(const std::string& payload);

    std::string projectFile;
    std::vector<File> slots;
};
