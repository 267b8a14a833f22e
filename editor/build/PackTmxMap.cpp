// Tile maps and their pictures.
#include "editor/build/PackTmxMap.h"

#include <string>
#include <vector>

#include "editor/build/BuildContainers.h"
#include "editor/build/BuildProgress.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

std::string SlashPath(const wxString& path) {
    return ConvertPathStyle(path, 1).ToUtf8();
}

// The value of the "source" attribute of each "image" element, as [begin, end) offsets.
std::vector<std::pair<size_t, size_t>> ImageSources(const std::string& map) {
    std::vector<std::pair<size_t, size_t>> sources;
    for (size_t tag = map.find("<image"); tag != std::string::npos; tag = map.find("<image", tag + 1)) {
        const size_t close = map.find('>', tag);
        if (close == std::string::npos) break;
        for (size_t at = map.find("source", tag); at != std::string::npos && at < close;
             at = map.find("source", at + 1)) {
            if (map[at - 1] != ' ' && map[at - 1] != '\t' && map[at - 1] != '\n' && map[at - 1] != '\r')
                continue;
            size_t quote = at + 6;
            while (quote < close && (map[quote] == ' ' || map[quote] == '='))
                ++quote;
            if (quote >= close || (map[quote] != '"' && map[quote] != '\'')) continue;
            const size_t end = map.find(map[quote], quote + 1);
            if (end == std::string::npos || end > close) break;
            sources.emplace_back(quote + 1, end);
            break;
        }
    }
    return sources;
}

void ReportOutsideGame(const wxString& map, const std::string& source) {
    ReportBuildLine(wxString::Format(u"The map %s names %s, a file outside the game: the map was not packed.",
                                     ToShownPath(map), Utf8ToWxString(source)));
}

} // namespace

bool PackTmxMap(const wxString& path, TComposedFile& container, BuildContainers& containers,
                wxString& member) {
    const std::string name = SlashPath(path);
    const wxString key = Utf8ToWxString(name);
    const auto known = containers.packedFiles.find(key);
    if (known != containers.packedFiles.end()) {
        member = known->second;
        return true;
    }
    const wxString source = container.ResolveSourcePath(path);
    if (!FileExists(source)) {
        ReportMissingFile(path);
        return false;
    }
    std::string map = ReadFileToString(source.ToUtf8().c_str());
    const std::string folder = name.substr(0, name.find_last_of('/') + 1);
    const std::string gameFolder =
        container.GetSourceFolder().empty() ? "." : ToOsPath(container.GetSourceFolder());
    const auto sources = ImageSources(map);
    for (const auto& [begin, end] : sources) {
        const std::string picture = map.substr(begin, end - begin);
        // Read from the map's folder; the names may climb inside the game, never out of it.
        if (picture.empty() || !IsPathBelowFolder(folder + picture, gameFolder)) {
            ReportOutsideGame(path, picture);
            return false;
        }
    }
    // Each picture is packed under the name the map's reader builds, its folder and the source
    // as written, and the source becomes the rest of its member name. From the last source, so
    // that the offsets before stay valid.
    for (size_t i = sources.size(); i-- > 0;) {
        const auto [begin, end] = sources[i];
        const wxString picturePath = ToNativePath(Utf8ToWxString(folder + map.substr(begin, end - begin)));
        wxString pictureMember;
        if (!container.AddFile(picturePath, pictureMember, containers.packedFiles, 0)) {
            ReportMissingFile(picturePath);
            continue;
        }
        const std::string reached = SlashPath(pictureMember);
        if (reached.starts_with(folder)) map.replace(begin, end - begin, reached.substr(folder.size()));
    }
    TMemoryBuffer buffer;
    buffer.Append(map.data(), map.size());
    container.AddData(containers.Keep(std::move(buffer)), ToNativePath(path), member, 0);
    containers.packedFiles[key] = member;
    return true;
}
