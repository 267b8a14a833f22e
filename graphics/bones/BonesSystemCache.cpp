// The shared skeleton systems: loading by path and by owner, and release.
#include "graphics/bones/BonesSystemCache.h"

#include <algorithm>

#include "files/GameFileAccess.h"
#include "files/TMemoryFile.h"
#include "graphics/bones/BonesVersionChoice.h"
#include "platform/PathFunctions.h"

namespace {

// Hands out shared skeleton systems and counts their users. Both load paths look in their own map
// first and add a use on a hit; on a miss they read the file, have CreateBonesSystem make a system
// from its text and store it with a count of 0. Release looks through the path map, the id map and
// then the replaced list. Each successful load therefore needs one matching Release.
wxString ComparableFileName(const wxString& name) {
    wxString result = name.substr(0, name.find(u'#'));
    std::replace(result.begin(), result.end(), u'\\', u'/');
    return result;
}

const char* TextOf(TMemoryFile& file) {
    return reinterpret_cast<const char*>(file.GetData());
}

// Takes one use off the system when this map holds it; true when it did.
template <class Map> bool ReleaseFrom(Map& map, BonesSystem* system) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second.get() != system) continue;
        // Two loads leave the count at 1; the first release makes it 0 and the second -1, which
        // erases the entry. Erasing invalidates the iterator, so the loop must end here.
        if (--system->useCount < 0) map.erase(it);
        return true;
    }
    return false;
}

} // namespace

BonesSystemCache::~BonesSystemCache() = default;

BonesSystemCache& GetBonesSystemCache() {
    static BonesSystemCache cache;
    return cache;
}

BonesSystem* BonesSystemCache::LoadByPath(const wxString& path) {
    if (auto found = byPath.find(path); found != byPath.end()) {
        ++found->second->useCount;
        return found->second.get();
    }
    wxString native = path;
    MakeNativePath(native);
    TMemoryFile file;
    if (!TMemoryFile::Load(file, native)) return nullptr;
    std::unique_ptr<BonesSystem> system = CreateBonesSystem(TextOf(file), size_t(file.GetLength()));
    if (!system) return nullptr;
    wxString atlasPath = native;
    SetFileExtension(atlasPath, u"atlas");
    TMemoryFile atlas;
    const bool hasAtlas = GameFileExists(atlasPath) && TMemoryFile::Load(atlas, atlasPath);
    system->LoadFromMemory(path, ExtractDirectory(native), TextOf(file), size_t(file.GetLength()),
                           hasAtlas ? TextOf(atlas) : nullptr, hasAtlas ? size_t(atlas.GetLength()) : 0);
    system->useCount = 0;
    BonesSystem* result = system.get();
    byPath[path] = std::move(system);
    return result;
}

BonesSystem* BonesSystemCache::LoadById(int32_t id, const std::vector<wxString>& files) {
    std::vector<wxString> wanted;
    for (const wxString& name : files)
        wanted.push_back(ComparableFileName(name));
    if (auto found = byId.find(id); found != byId.end()) {
        // LoadFromFiles stores its names in this same form, and their order counts as well.
        if (found->second->GetFileNames() == wanted) {
            ++found->second->useCount;
            return found->second.get();
        }
        // Moved aside rather than destroyed, because earlier callers still hold raw pointers to
        // it. Its use count goes along, so their releases still balance.
        replaced.push_back(std::move(found->second));
        byId.erase(found);
    }
    // Tested only now, so an empty list still retires the system stored under the id.
    if (files.empty()) return nullptr;
    wxString first = files.front();
    MakeNativePath(first);
    TMemoryFile file;
    if (!TMemoryFile::Load(file, first)) return nullptr;
    std::unique_ptr<BonesSystem> system = CreateBonesSystem(TextOf(file), size_t(file.GetLength()));
    if (!system) return nullptr;
    system->LoadFromFiles(files);
    system->useCount = 0;
    BonesSystem* result = system.get();
    byId[id] = std::move(system);
    return result;
}

void BonesSystemCache::Release(BonesSystem* system) {
    if (!system || ReleaseFrom(byPath, system) || ReleaseFrom(byId, system)) return;
    for (auto it = replaced.begin(); it != replaced.end(); ++it) {
        if (it->get() != system) continue;
        if (--system->useCount < 0) replaced.erase(it);
        return;
    }
}
