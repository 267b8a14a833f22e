// SearchResultRows: the rows of the project search's result tree, made on the main thread
// from the hits the search worker published: the owners' group rows, the hits with the value
// that matched, the script lines of Lua hits, colours by kind and the query's occurrences
// highlighted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wxString.h"

struct SearchHit;
struct TreeItem;

// Rows point to copies of their hits, without children: the published hits are the worker's
// and go with its next query.
using SearchRowHits = std::vector<std::unique_ptr<SearchHit>>;

struct SearchRowContext {
    // The search box text the hits answer.
    std::string query;
    // The open project's folder: hits in .lua files name their module below it.
    wxString projectFolder;
    SearchRowHits* hits = nullptr;
};

// Colours of the rows, packed with red in the lowest byte as the tree draws them.
constexpr int32_t kSearchGroupColor = 0x999999;
constexpr int32_t kSearchActionColor = 0x00BFFF;
constexpr int32_t kSearchActionPartColor = 0xF6BE5A;
constexpr int32_t kSearchDisabledPartColor = 0x777777;

// At most 100 bytes, cut before a UTF-8 character that would not fit whole.
std::string ShortenText(const std::string& text);
// Every occurrence of the query's term in the row text, ASCII case ignored, overlapping ones
// included; "lref:" and "ldef:" queries highlight the name after the prefix.
void HighlightQuery(TreeItem& row, const std::string& query);
// Appends the rows of the parent hit's children to the parent row, recursively.
void FillSearchResults(const SearchHit& parent, TreeItem& parentRow, const SearchRowContext& context);
