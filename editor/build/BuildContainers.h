// BuildContainers: the container writers of one build by container name, numbered in the
// order they were made, and the map of packed source paths to member names (PackedFiles).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/TComposedFile.h"
#include "files/TMemoryBuffer.h"
#include "platform/wxString.h"

class BuildContainers {
public:
    struct Entry {
        std::string name; // relative to the output folder, UTF-8
        std::unique_ptr<TComposedFile> writer;
    };

    // outputFolder ends in a separator; relative source paths are read below sourceFolder.
    BuildContainers(const wxString& outputFolder, const wxString& sourceFolder)
        : outputFolder(outputFolder), sourceFolder(sourceFolder) {}

    TComposedFile* Find(const std::string& name) const;
    // The container of that name, made when missing.
    TComposedFile& Obtain(const std::string& name);
    // A new per-video container under the name, replacing one of that name.
    TComposedFile& Replace(const std::string& name);
    const std::vector<Entry>& GetEntries() const { return entries; }
    // Numbers the containers 1, 2, ... in the order made, the main container last, as the
    // player takes every number but the last as a companion file.
    void NumberWithMainLast(const TComposedFile* main);

    const wxString& GetOutputFolder() const { return outputFolder; }
    const wxString& GetSourceFolder() const { return sourceFolder; }
    wxString ContainerPath(const std::string& name) const;

    // Keeps a memory member alive until the containers are written.
    const TMemoryBuffer* Keep(TMemoryBuffer buffer);

    TComposedFile::PathMap packedFiles;

private:
    TComposedFile& Make(const std::string& name, bool perVideo);

    wxString outputFolder;
    wxString sourceFolder;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<TMemoryBuffer>> buffers;
};
