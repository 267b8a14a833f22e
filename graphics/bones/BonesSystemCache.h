// BonesSystemCache: the process-wide owner of skeleton systems, one per model file (by path)
// and one per outfit (by the outfit's id and list of files). A system's use count is 0 for its
// first user; the release that takes it below 0 destroys it. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "graphics/bones/BonesSystem.h"

class BonesSystemCache {
public:
    BonesSystemCache() = default;
    ~BonesSystemCache();
    BonesSystemCache(const BonesSystemCache&) = delete;
    BonesSystemCache& operator=(const BonesSystemCache&) = delete;

    // The shared system of one skeleton file; null when it cannot be read or is no skeleton.
    BonesSystem* LoadByPath(const wxString& path);
    // The shared system of an owner's files, compared without '#' parts and with '/' for '\'.
    // Another list replaces the stored system; its holders keep it until they release it.
    BonesSystem* LoadById(int32_t id, const std::vector<wxString>& files);
    void Release(BonesSystem* system);

    size_t GetSystemCount() const { return byPath.size() + byId.size() + replaced.size(); }

private:
    std::map<int32_t, std::unique_ptr<BonesSystem>> byId;
    std::map<wxString, std::unique_ptr<BonesSystem>> byPath;
    // Replaced by another file list, still held by animations that started on them.
    std::vector<std::unique_ptr<BonesSystem>> replaced;
};

BonesSystemCache& GetBonesSystemCache();
