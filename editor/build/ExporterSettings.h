// ExporterSettings: the build options as ordered {key, value} pairs, and their stored form
// in the game's VGameBuildOptions: "%d;%s;%d;%s;" per pair, lengths counting UTF-8 bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/wxString.h"

class ExporterSettings {
public:
    using Pair = std::pair<std::string, std::string>;

    ExporterSettings() = default;
    // The pairs as they stand, duplicates included.
    explicit ExporterSettings(std::vector<Pair> pairs) : pairs(std::move(pairs)) {}

    // The first pair's value; empty when the key is absent.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // Replaces the first pair's value, or appends the pair.
    void Set(const std::string& key, const std::string& value);
    // Exactly "true" counts as set.
    bool IsTrue(const std::string& key) const { return Get(key) == "true"; }
    wxString ToText() const;
    // Appends the pairs of a stored text, duplicates included.
    void Parse(const std::string& text);

    const std::vector<Pair>& GetPairs() const { return pairs; }

private:
    std::vector<Pair> pairs;
};
