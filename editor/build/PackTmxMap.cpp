// Tile maps and their pictures.
#include "editor/build/PackTmxMap.h"

#include <string>
#include <vector>

#include "editor/build/BuildContainers.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

std::string SlashPath(const wxString& path) {
    std::string text = path.ToUtf8();
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The map's folder joined with a picture's source, "." and ".." resolved; false when the
// source is absolute, names a drive or climbs above the game's folder.
bool JoinInsideGame(const std::string& folder, const std::string& source, std::string& joined) {
    if (source.empty() || source[0] == '/' || source.find(':') != std::string::npos) return false;
    std::vector<std::string> kept;
    for (const std::string& part : Parts(folder + source)) {
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            kept.push_back(part);
        } else if (kept.empty()) {
            return false;
        } else {
            kept.pop_back();
        }
    }
    joined = folder.starts_with('/') ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) joined += (i ? "/" : "") + kept[i];
    return !kept.empty();
}

// The member as reached from the map's folder.
std::string RelativeToFolder(const std::string& folder, const std::string& member) {
    const std::vector<std::string> from = Parts(folder);
    const std::vector<std::string> to = Parts(member);
    size_t common = 0;
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
    std::string relative;
    for (size_t i = common; i < from.size(); ++i) relative += "../";
    for (size_t i = common; i < to.size(); ++i) relative += (i > common ? "/" : "") + to[i];
    return relative;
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
            while (quote < close && (map[quote] == ' ' || map[quote] == '=')) ++quote;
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
    const wxString line = wxString::Format(u"The map %s names %s, a file outside the game: the map was not packed.",
                                           ToShownPath(map), Utf8ToWxString(source));
    if (BuildContext* context = GetCurrentBuildContext())
        ReportBuildProblem(*context, line);
    else
        QEL_LOG(LOG_ERROR, u"%s", line);
}

} // namespace

bool PackTmxMap(const wxString& path, TComposedFile& container, BuildContainers& containers, wxString& member) {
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
    const auto sources = ImageSources(map);
    std::vector<std::string> pictures;
    for (const auto& [begin, end] : sources) {
        const std::string picture = map.substr(begin, end - begin);
        if (!JoinInsideGame(folder, picture, pictures.emplace_back())) {
            ReportOutsideGame(path, picture);
            return false;
        }
    }
    // From the last so that the offsets before stay valid.
    for (size_t i = sources.size(); i-- > 0;) {
        wxString pictureMember;
        const wxString picturePath = ToNativePath(Utf8ToWxString(pictures[i]));
        if (!container.AddFile(picturePath, pictureMember, containers.packedFiles, 0)) {
            ReportMissingFile(picturePath);
            continue;
        }
        map.replace(sources[i].first, sources[i].second - sources[i].first,
                    RelativeToFolder(folder, SlashPath(pictureMember)));
    }
    TMemoryBuffer buffer;
    buffer.Append(map.data(), map.size());
    container.AddData(containers.Keep(std::move(buffer)), ToNativePath(path), member, 0);
    containers.packedFiles[key] = member;
    return true;
}
