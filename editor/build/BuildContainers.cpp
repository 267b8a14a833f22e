// The container writers of one build.
#include "editor/build/BuildContainers.h"

#include <algorithm>

#include "platform/PathFunctions.h"

// Keeps the build's container writers in one list and finds them by exact name. Obtain reuses a
// writer or has Make create it, while Replace first destroys the one of that name, and with it the
// validity of references to it. Other references stay valid as the list grows, since each writer
// is its own heap object. NumberWithMainLast has to run after the last container is made.
TComposedFile* BuildContainers::Find(const std::string& name) const {
    for (const Entry& entry : entries)
        if (entry.name == name) return entry.writer.get();
    return nullptr;
}

wxString BuildContainers::ContainerPath(const std::string& name) const {
    return ToNativePath(outputFolder + Utf8ToWxString(name));
}

TComposedFile& BuildContainers::Make(const std::string& name, bool perVideo) {
    auto writer = std::make_unique<TComposedFile>();
    // A provisional number: after a Replace it may equal another writer's until NumberWithMainLast
    // renumbers them.
    writer->InitWriter(int32_t(entries.size()) + 1, ContainerPath(name), !perVideo, perVideo);
    writer->SetSourceFolder(sourceFolder);
    TComposedFile& made = *writer;
    entries.push_back({name, std::move(writer)});
    return made;
}

TComposedFile& BuildContainers::Obtain(const std::string& name) {
    if (TComposedFile* found = Find(name)) return *found;
    return Make(name, false);
}

TComposedFile& BuildContainers::Replace(const std::string& name) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) { return entry.name == name; }),
                  entries.end());
    return Make(name, true);
}

void BuildContainers::NumberWithMainLast(const TComposedFile* main) {
    int32_t number = 1;
    for (Entry& entry : entries)
        if (entry.writer.get() != main) entry.writer->SetContainerNumber(number++);
    for (Entry& entry : entries)
        if (entry.writer.get() == main) entry.writer->SetContainerNumber(number);
}

const TMemoryBuffer* BuildContainers::Keep(TMemoryBuffer buffer) {
    buffers.push_back(std::make_unique<TMemoryBuffer>(std::move(buffer)));
    return buffers.back().get();
}
