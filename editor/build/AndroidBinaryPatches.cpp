// Binary manifest and resource table patching over checked string pools.
#include "editor/build/AndroidBinaryPatches.h"

#include <charconv>

#include "editor/build/AndroidStringPool.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "platform/MessageLog.h"

namespace {

constexpr uint32_t kXmlFileHeader = 0x00080003;
constexpr uint32_t kStartElementHeader = 0x00100102;
constexpr uint32_t kTableFileHeader = 0x000C0002;
constexpr uint32_t kNoIndex = 0xFFFFFFFF;
constexpr size_t kAttributeSize = 20;

void KeepUnpatched(std::string& output, const char* bytes, size_t size, const char* file, const std::string& problem) {
    const wxString line = wxString::Format(u"%s of the player package is not in a known form (%s): it is kept as it is.",
                                           Utf8CStringToWxString(file), Utf8ToWxString(problem));
    QEL_LOG(LOG_ERROR, u"%s", line);
    PostBuildStatus(line);
    output.assign(bytes, size);
}

// The decimal number at the text's start; 0 when there is none or it does not fit.
int32_t LeadingDecimal(const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string PoolText(const AndroidStringPool& pool, uint32_t index) {
    return index < pool.strings.size() ? pool.strings[index] : std::string();
}

// Changes the attributes of one start element; false when they lie outside its chunk.
bool PatchElement(std::string& data, size_t at, size_t chunkSize, AndroidStringPool& pool,
                  const ExporterSettings& settings) {
    if (chunkSize < 36) return false;
    const std::string element = PoolText(pool, ReadLittle32(data, at + 20));
    const size_t first = 16 + size_t(ReadLittle16(data, at + 24));
    const size_t stride = ReadLittle16(data, at + 26);
    const size_t count = ReadLittle16(data, at + 28);
    if (count == 0) return true;
    if (stride < kAttributeSize || first > chunkSize || (chunkSize - first) / stride < count) return false;
    for (size_t i = 0; i < count; ++i) {
        const size_t attribute = at + first + i * stride;
        const std::string name = PoolText(pool, ReadLittle32(data, attribute + 4));
        const uint32_t raw = ReadLittle32(data, attribute + 8);
        const size_t dataAt = attribute + 16;
        if (element == "manifest" && (name == "package" || name == "versionName")) {
            if (raw == kNoIndex || raw >= pool.strings.size()) return false;
            pool.strings[raw] = settings.Get(name == "package" ? "android/package" : "android/versionName");
        } else if (element == "manifest" && name == "versionCode") {
            WriteLittle32(data, dataAt, uint32_t(LeadingDecimal(settings.Get("android/versionCode"))));
        } else if (element == "activity" && name == "screenOrientation" && settings.IsTrue("android/orientation")) {
            WriteLittle32(data, dataAt, 1);
        }
    }
    return true;
}

} // namespace

void PatchAndroidManifest(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings) {
    std::string data(bytes, size);
    AndroidStringPool pool;
    std::string problem;
    if (size < 8 || ReadLittle32(data, 0) != kXmlFileHeader) return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", "not binary XML");
    // The pool comes first: the file is rebuilt around it.
    if (!ReadStringPool(data, 8, pool, problem)) return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", problem);
    for (size_t at = pool.end; at < data.size();) {
        if (data.size() - at < 8) return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", "a cut chunk");
        const size_t chunkSize = ReadLittle32(data, at + 4);
        if (chunkSize < 8 || chunkSize > data.size() - at)
            return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", "a chunk larger than the file");
        if (ReadLittle32(data, at) == kStartElementHeader && !PatchElement(data, at, chunkSize, pool, settings))
            return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", "an element with cut attributes");
        at += chunkSize;
    }
    std::string chunk;
    if (!WriteStringPool(data, pool, chunk))
        return KeepUnpatched(output, bytes, size, "AndroidManifest.xml", "a string too long");
    output = data.substr(0, 8) + chunk + data.substr(pool.end);
    output.append((4 - output.size() % 4) % 4, '\0');
    WriteLittle32(output, 4, uint32_t(output.size()));
}

void PatchResourceTable(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings) {
    const std::string data(bytes, size);
    AndroidStringPool pool;
    std::string problem;
    if (size < 12 || ReadLittle32(data, 0) != kTableFileHeader) return KeepUnpatched(output, bytes, size, "resources.arsc", "not a resource table");
    if (!ReadStringPool(data, 12, pool, problem)) return KeepUnpatched(output, bytes, size, "resources.arsc", problem);
    const std::string game = settings.Get("gamename");
    for (std::string& text : pool.strings)
        if (text.find("Quelvarine Player") != std::string::npos) text = game;
    std::string chunk;
    if (!WriteStringPool(data, pool, chunk)) return KeepUnpatched(output, bytes, size, "resources.arsc", "a string too long");
    output = data.substr(0, 12) + chunk + data.substr(pool.end);
    WriteLittle32(output, 4, uint32_t(output.size()));
}
