// The wrapper choice from a skeleton file's text.
#include "graphics/bones/BonesVersionChoice.h"

#include <rapidjson/document.h>

#include <string_view>

#include "graphics/bones/BonesSystem_Spine3.h"
#include "platform/JsonReading.h"

namespace {

// Decides from raw text which wrapper to create, cheapest test first. CreateBonesSystem searches
// for a quoted string starting with 3.8, then for the "skeleton" key near the start, and parses
// the whole text through HasSkeletonRoot only when both fail. The parsed document and its pool
// last just for that call.
bool HasSkeletonRoot(const char* text, size_t length) {
    using Pool = rapidjson::MemoryPoolAllocator<>;
    Pool pool(65536);
    rapidjson::GenericDocument<rapidjson::UTF8<>, Pool> document(&pool);
    return ReadJson(document, std::string_view(text, length), u"skeleton file") && document.IsObject() &&
           document.HasMember("skeleton");
}

} // namespace

std::unique_ptr<BonesSystem> CreateBonesSystem(const char* text, size_t length) {
    if (!text) return nullptr;
    const std::string_view view(text, uint32_t(length));
    // This test goes first because a 3.8 text can hold the "skeleton" key too and would otherwise
    // get the other wrapper.
    if (view.find("\"3.8") != std::string_view::npos) return std::make_unique<BonesSystem_Spine3>();
    // In {"skeleton": the key is found at offset 1, so no parse is needed; a miss gives npos,
    // which is far above 20.
    if (view.find("\"skeleton\"") < 20) return std::make_unique<BonesSystem_Spine>();
    if (HasSkeletonRoot(text, view.size())) return std::make_unique<BonesSystem_Spine>();
    return nullptr;
}
