/*
 * Keeps a tree of global Lua names and lets a document's share of it be replaced without
 * rebuilding the rest. A scan reports names one at a time, and each becomes an occurrence filed
 * twice: in its tree node, which owns it, and in the list of its document, which only points to
 * it. The document list lets a removal go straight to the affected nodes. Documents are known by
 * their position in three containers that grow together, and currentDocument tells the scan
 * callback which of them is being read. The class takes no lock itself, so callers on several
 * threads must share one.
 */
#include "editor/objects/LuaSymbolIndex.h"

#include <algorithm>

#include "platform/PathFunctions.h"
#include "platform/wxFile.h"
#include "script/luascope/ScanLuaScript.h"

namespace {

constexpr uint32_t kDocumentBuckets = 128;
constexpr uint32_t kRootBuckets = 2048;

} // namespace

// Deletes the whole subtree but does not unlink the node from its parent or from the root map;
// whoever deletes a single node does that as well.
LuaSymbolNode::~LuaSymbolNode() {
    for (LuaOccurrence* occurrence : occurrences)
        delete occurrence;
    for (LuaSymbolNode* child : children)
        delete child;
}

LuaSymbolIndex::LuaSymbolIndex() : documentMap(kDocumentBuckets), roots(kRootBuckets) {}

LuaSymbolIndex::~LuaSymbolIndex() {
    Clear();
}

void LuaSymbolIndex::Clear() {
    // Deleting the roots frees every node and occurrence, so the map and the occurrence lists hold
    // dangling pointers until they are cleared below.
    roots.ForEach([](const std::string&, LuaSymbolNode*& node) { delete node; });
    roots.Clear();
    documentMap.Clear();
    documents.clear();
    occurrenceLists.clear();
    currentDocument = -1;
}

int32_t LuaSymbolIndex::FindDocument(const wxString& name) const {
    const int32_t* found = documentMap.Find(name);
    return found ? *found : -1;
}

int32_t LuaSymbolIndex::AddDocument(const wxString& name) {
    // The index is the position in documents and in occurrenceLists alike, so both must grow by
    // one here and neither may shrink except in Clear.
    const auto index = int32_t(documents.size());
    documents.push_back(name);
    documentMap.Set(name, index);
    occurrenceLists.emplace_back();
    return index;
}

// Adds to what the document already has, so a rescan must call RemoveDocumentOccurrences first or
// each occurrence is counted twice.
std::vector<std::string> LuaSymbolIndex::ScanDocument(int32_t document, std::string_view text) {
    // Set before the scan because the callback receives no document, and AddLuaOccurrence reads it
    // from here.
    currentDocument = document;
    std::vector<std::string> modules;
    ScanLuaScript(
        std::string(text),
        [this](const std::vector<std::string>& path, int32_t line, bool isDefinition) {
            AddLuaOccurrence(path, line, isDefinition);
        },
        modules);
    return modules;
}

// The scan reports a.b.c, a.b and a each, so an occurrence goes to the path's own node only.
void LuaSymbolIndex::AddLuaOccurrence(const std::vector<std::string>& path, int32_t line, bool isDefinition) {
    if (path.empty()) return;
    // A reference to the map's slot: a new entry is null, and assigning through it stores the new
    // root in the map.
    LuaSymbolNode*& root = roots.GetOrInsert(path.front());
    if (!root) root = new LuaSymbolNode(path.front());
    LuaSymbolNode* node = root;
    for (size_t level = 1; level < path.size(); ++level) {
        const std::string& next = path[level];
        const auto child =
            std::find_if(node->children.begin(), node->children.end(),
                         [&](const LuaSymbolNode* candidate) { return candidate->name == next; });
        if (child != node->children.end()) {
            node = *child;
        } else {
            // With only a in the tree, the path a.b.c creates b and then c. The parent pointer
            // given here is what the pruning later climbs.
            node->children.push_back(new LuaSymbolNode(next, node));
            node = node->children.back();
        }
    }
    auto* occurrence = new LuaOccurrence{currentDocument, line, isDefinition, node};
    occurrenceLists[size_t(currentDocument)].push_back(occurrence);
    // A rescanned document may be older than others in the node, so appending would break the
    // order by document. With occurrences of documents 0, 0 and 2, one for document 1 goes in at
    // position 2; those of one document stay in scan order.
    const auto after = std::upper_bound(
        node->occurrences.begin(), node->occurrences.end(), currentDocument,
        [](int32_t document, const LuaOccurrence* other) { return document < other->document; });
    node->occurrences.insert(after, occurrence);
}

// Empty nodes are pruned upwards, a top-level one out of the root map.
void LuaSymbolIndex::RemoveDocumentOccurrences(int32_t document) {
    currentDocument = document;
    for (LuaOccurrence* occurrence : occurrenceLists[size_t(document)]) {
        LuaSymbolNode* node = occurrence->node;
        std::erase(node->occurrences, occurrence);
        delete occurrence;
        // Stops at the first node that still has occurrences or children. A node goes only once it
        // holds no occurrence, so later entries of this list cannot point to a deleted one.
        while (node && node->occurrences.empty() && node->children.empty()) {
            LuaSymbolNode* parent = node->parent;
            if (parent)
                std::erase(parent->children, node);
            else
                roots.Remove(node->name);
            // Deleted only after it has been unlinked, since the removal from the root map reads
            // the key from the node's own name.
            delete node;
            node = parent;
        }
    }
    // The list is emptied but keeps its place, because removing it would shift the indexes of all
    // later documents.
    occurrenceLists[size_t(document)].clear();
}

void LuaSymbolIndex::Rebuild(const std::vector<LuaIndexDocumentText>& texts, const wxString& projectFolder) {
    Clear();
    std::vector<std::string> modules;
    for (const LuaIndexDocumentText& document : texts) {
        const int32_t index = AddDocument(document.name);
        for (std::string& module : ScanDocument(index, document.text))
            modules.push_back(std::move(module));
    }
    // The list grows while it is walked: required files require others.
    for (size_t i = 0; i < modules.size(); ++i) {
        // A required file is indexed under its module name as written, not under its path. The
        // test for a known name also ends cycles, as when a requires b and b requires a.
        const wxString name = Utf8ToWxString(modules[i]);
        if (FindDocument(name) >= 0) continue;
        const wxString file = ResolveModuleFile(modules[i], projectFolder);
        if (file.IsEmpty() || !FileExists(file)) continue;
        const int32_t index = AddDocument(name);
        const std::string text = ReadFileToString(file.ToUtf8().c_str());
        for (std::string& module : ScanDocument(index, text))
            modules.push_back(std::move(module));
    }
}

void LuaSymbolIndex::UpdateDocument(const wxString& name, bool isLua, const std::string& text) {
    int32_t document = FindDocument(name);
    // The old occurrences go before the Lua test, so a text that stopped being Lua loses them too.
    if (document >= 0) RemoveDocumentOccurrences(document);
    if (!isLua) return;
    if (document < 0) document = AddDocument(name);
    ScanDocument(document, text);
}

// Splits at dots only, so a:b is looked up as a single root name. The returned node may be pruned
// by the next update, so it must not be kept across one.
const LuaSymbolNode* LuaSymbolIndex::FindLuaSymbol(std::string_view name) const {
    size_t dot = name.find('.');
    LuaSymbolNode* const* root =
        const_cast<LuaSymbolIndex*>(this)->roots.Find(std::string(name.substr(0, dot)));
    if (!root) return nullptr;
    const LuaSymbolNode* node = *root;
    while (dot != std::string_view::npos) {
        // For a.b.c the rest becomes b.c with the part b, then c with no dot left, which ends the
        // walk at the node of c.
        name.remove_prefix(dot + 1);
        dot = name.find('.');
        const std::string_view part = name.substr(0, dot);
        const auto child =
            std::find_if(node->children.begin(), node->children.end(),
                         [&](const LuaSymbolNode* candidate) { return candidate->name == part; });
        if (child == node->children.end()) return nullptr;
        node = *child;
    }
    return node;
}

wxString ResolveModuleFile(const std::string& module, const wxString& projectFolder) {
    if (module.empty() || projectFolder.IsEmpty()) return wxString();
    const wxString name = Utf8ToWxString(module);
    if (IsAbsolutePath(name) || name[0] == u'/' || name[0] == u'\\' || name.Contains(u":")) return wxString();
    std::vector<wxString> parts;
    for (const wxString& piece : name.Split(u'/'))
        for (const wxString& part : piece.Split(u'\\'))
            parts.push_back(part);
    // Whole components are compared, so a..b is accepted, while sub/../x is refused even though it
    // would end inside the folder.
    if (std::any_of(parts.begin(), parts.end(), [](const wxString& part) { return part == u".."; }))
        return wxString();
    wxString folder = projectFolder;
    if (!folder.EndsWith(u"/") && !folder.EndsWith(u"\\")) folder.Append(u'/');
    // Dots in the module name are not turned into folders: lib/util gives lib/util.lua, and a.b
    // gives a.b.lua.
    return folder + name + u".lua";
}
