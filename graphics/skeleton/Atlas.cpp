// Atlas text reading. A line without ':' names a page when it starts the text or follows a
// blank line, and a region otherwise; "key: values" lines belong to the entry above them.
#include "graphics/skeleton/Atlas.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace spine {

namespace {

// Turns atlas text into pages and regions in one pass. The constructor cuts the text into lines,
// gathers a region's keys in a PendingRegion, and lets finishRegion check and convert them once
// the next name or the end of the text arrives. A region's keys may therefore come in any order,
// but its page's keys must stand before the first region. Malformed text throws AtlasError inside
// the constructor, which catches it, drops everything read so far and keeps the message.
struct AtlasError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result is a view into the caller's text, not a copy. A '\r' is cut at the end only, which
// lets lines ending in "\r\n" read like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The comma-separated integers after a key; exactly `count` of them.
void readInts(std::string_view values, int* out, int count, const std::string& where) {
    for (int i = 0; i < count; ++i) {
        const size_t comma = values.find(',');
        const std::string_view item = trim(values.substr(0, comma));
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), out[i]);
        // The number must fill the whole item, so "12px" and an empty item both fail.
        if (ec != std::errc() || end != item.data() + item.size() || item.empty())
            throw AtlasError("atlas: bad number in " + where);
        // A comma must be missing at the last item and nowhere else. For two values, "1" fails at
        // the first item and "1,2,3" at the second.
        if ((comma == std::string_view::npos) != (i == count - 1))
            throw AtlasError("atlas: wrong number of values in " + where);
        if (comma != std::string_view::npos) values.remove_prefix(comma + 1);
    }
}

// Holds a region's raw values until all its keys are read. A size of -1 means not given:
// finishRegion refuses that for width and height, and replaces it for the original size. A null
// region means that none is open.
struct PendingRegion {
    AtlasRegion* region;
    int packedX = 0, packedY = 0, width = -1, height = -1;
    int offsetX = 0, offsetY = 0, originalWidth = -1, originalHeight = -1;
    int degrees = 0;
};

// Old and new keys fill the same fields, so "bounds" equals "xy" plus "size", and a repeated key
// overrides the earlier one.
void applyRegionKey(PendingRegion& r, std::string_view key, std::string_view values) {
    const std::string where = "'" + std::string(key) + "' of region '" + r.region->name + "'";
    int v[4];
    if (key == "xy") {
        readInts(values, v, 2, where);
        r.packedX = v[0], r.packedY = v[1];
    } else if (key == "size") {
        readInts(values, v, 2, where);
        r.width = v[0], r.height = v[1];
    } else if (key == "orig") {
        readInts(values, v, 2, where);
        r.originalWidth = v[0], r.originalHeight = v[1];
    } else if (key == "offset") {
        readInts(values, v, 2, where);
        r.offsetX = v[0], r.offsetY = v[1];
    } else if (key == "bounds") {
        readInts(values, v, 4, where);
        r.packedX = v[0], r.packedY = v[1], r.width = v[2], r.height = v[3];
    } else if (key == "offsets") {
        readInts(values, v, 4, where);
        r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
    } else if (key == "rotate") {
        if (values == "true")
            r.degrees = 90;
        else if (values == "false")
            r.degrees = 0;
        else {
            readInts(values, v, 1, where);
            if (v[0] != 0 && v[0] != 90 && v[0] != 180 && v[0] != 270)
                throw AtlasError("atlas: rotation must be 0, 90, 180 or 270 in " + where);
            r.degrees = v[0];
        }
    } else if (key == "index") {
        readInts(values, v, 1, where);
        // Written straight to the region, as finishRegion has nothing to check or convert here.
        r.region->index = v[0];
    }
    // Other keys (split, pad and the newer free-form values) do not affect drawing.
}

void applyPageKey(AtlasPage& page, std::string_view key, std::string_view values) {
    if (key == "size") {
        int v[2];
        readInts(values, v, 2, "'size' of page '" + page.name + "'");
        // finishRegion divides by these sizes, so 0 must not get through.
        if (v[0] <= 0 || v[1] <= 0) throw AtlasError("atlas: page '" + page.name + "' has an empty size");
        page.width = v[0], page.height = v[1];
    } else if (key == "pma") {
        page.pma = values == "true";
    }
}

void finishRegion(const PendingRegion& r) {
    AtlasRegion& region = *r.region;
    const AtlasPage& page = *region.page;
    if (r.width < 0 || r.height < 0) throw AtlasError("atlas: region '" + region.name + "' has no size");
    // Testing the width is enough: applyPageKey sets both sizes together, and only when both are
    // positive.
    if (page.width <= 0) throw AtlasError("atlas: page '" + page.name + "' has no size");
    const bool turned = r.degrees == 90 || r.degrees == 270;
    // The size is given unturned, but the page holds the turned picture: 30 by 10 at 90 degrees
    // covers 10 across and 30 down.
    const int packedW = turned ? r.height : r.width, packedH = turned ? r.width : r.height;
    // Subtracting from the page size instead of adding to the position keeps huge values from
    // overflowing int. On a page 64 wide, a picture 30 wide may start at 34 at most.
    if (r.packedX < 0 || r.packedY < 0 || r.packedX > page.width - packedW ||
        r.packedY > page.height - packedH)
        throw AtlasError("atlas: region '" + region.name + "' lies outside its page");
    region.x = r.packedX, region.y = r.packedY;
    region.degrees = r.degrees;
    region.u = float(r.packedX) / page.width;
    region.v = float(r.packedY) / page.height;
    // On a page 64 wide, a picture 16 across at x 16 gets u 0.25 and u2 0.5.
    region.u2 = float(r.packedX + packedW) / page.width;
    region.v2 = float(r.packedY + packedH) / page.height;
    region.width = float(r.width), region.height = float(r.height);
    // Without an original size the picture counts as untrimmed and its own size is used.
    region.originalWidth = float(r.originalWidth < 0 ? r.width : r.originalWidth);
    region.originalHeight = float(r.originalHeight < 0 ? r.height : r.originalHeight);
    region.offsetX = float(r.offsetX), region.offsetY = float(r.offsetY);
}

} // namespace

Atlas::Atlas(const char* text, size_t length, const std::string& directory) {
    // A null text reads as an empty one: no pages, but no error either.
    std::string_view rest(text ? text : "", text ? length : 0);
    AtlasPage* page = nullptr;
    PendingRegion pending{nullptr};
    bool afterBlank = true;
    try {
        while (!rest.empty()) {
            const size_t eol = rest.find('\n');
            const std::string_view line = trim(rest.substr(0, eol));
            // The last line may lack a newline; the rest is then used up whole, which ends the
            // loop.
            rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
            if (line.empty()) {
                afterBlank = true;
                continue;
            }
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                // A new name closes the open region, and must do so before pending is reset. A
                // blank line alone does not close it.
                if (pending.region) finishRegion(pending);
                pending = PendingRegion{nullptr};
                if (afterBlank || !page) {
                    pages_.push_back(std::make_unique<AtlasPage>());
                    // Regions keep this pointer. It stays valid as pages_ grows, because the
                    // vector moves the owning pointers and not the pages.
                    page = pages_.back().get();
                    page->name = std::string(line);
                    page->texturePath = directory + page->name;
                } else {
                    regions_.push_back(std::make_unique<AtlasRegion>());
                    pending.region = regions_.back().get();
                    pending.region->page = page;
                    pending.region->name = std::string(line);
                }
            } else {
                if (!page) throw AtlasError("atlas: values before the first page name");
                const std::string_view key = trim(line.substr(0, colon)),
                                       values = trim(line.substr(colon + 1));
                if (pending.region)
                    applyRegionKey(pending, key, values);
                else
                    applyPageKey(*page, key, values);
            }
            afterBlank = false;
        }
        // No name follows the last region, so it is finished here.
        if (pending.region) finishRegion(pending);
    } catch (const AtlasError& e) {
        regions_.clear();
        pages_.clear();
        error_ = e.what();
    }
}

// Scans the regions in text order on each call; the atlas keeps ownership of the result.
AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : regions_)
        if (region->name == name) return region.get();
    return nullptr;
}

} // namespace spine
