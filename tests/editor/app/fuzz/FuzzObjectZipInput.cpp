// The fuzz step of the object zip reader: a zip it accepts unpacks only below the folder,
// and only the members it listed.
#include "tests/editor/app/fuzz/FuzzObjectZipInput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/app/ObjectZipReader.h"
#include "platform/PathFunctions.h"

namespace fs = std::filesystem;

// The scratch folder carries the process id, so fuzz processes running side by side don't share
// it. Clearing it first drops whatever an earlier run with the same id left behind.
void FuzzObjectZipInput(const uint8_t* data, size_t size) {
    const fs::path work = fs::temp_directory_path() / ("objectzip-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "project");
    const fs::path zip = work / "input.qzp";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the reader opens the file.
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        ObjectZipReader reader;
        std::string reason;
        if (reader.Open(FromOsPath(zip.string()), reason)) {
            reader.Extract(FromOsPath((work / "project").string()));
            size_t written = 0;
            // The walk starts at the parent of the project folder, so a member unpacked beside it
            // is met too and its relative path begins with "..".
            for (const auto& entry : fs::recursive_directory_iterator(work))
                if (entry.is_regular_file() && entry.path() != zip) {
                    const fs::path relative = fs::relative(entry.path(), work / "project");
                    if (relative.empty() || *relative.begin() == "..") std::abort();
                    ++written;
                }
            // Fewer files than names is accepted, as two members with one name leave one file.
            if (written > reader.GetFileNames().size()) std::abort();
        }
    }
    fs::remove_all(work);
}
