// LuaSymbolIndex: where each global Lua name of the project's scripts, Lua action parts and
// required .lua files occurs, as a tree of dotted names (a, a.b, a.b.c) whose nodes hold
// their occurrences by document. Documents keep their index until a full rebuild.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/THashMap.h"
#include "platform/wxString.h"

struct LuaSymbolNode;

struct LuaOccurrence {
    int32_t document;
    int32_t line;
    bool isDefinition;
    LuaSymbolNode* node;
};

struct LuaSymbolNode {
    explicit LuaSymbolNode(std::string name, LuaSymbolNode* parent = nullptr)
        : name(std::move(name)), parent(parent) {}
    ~LuaSymbolNode();
    LuaSymbolNode(const LuaSymbolNode&) = delete;
    LuaSymbolNode& operator=(const LuaSymbolNode&) = delete;

    std::string name;
    LuaSymbolNode* parent = nullptr;
    // Sorted by document index; owned.
    std::vector<LuaOccurrence*> occurrences;
    // In order of creation; owned.
    std::vector<LuaSymbolNode*> children;
};

struct Utf8NameHash {
    uint32_t operator()(const std::string& key) const { return StringHash(std::string_view(key)); }
};

// One script text of the project, copied on the main thread for the index worker.
struct LuaIndexDocumentText {
    wxString name; // the object's "(table,id)" text
    std::string text;
};

class LuaSymbolIndex {
public:
    LuaSymbolIndex();
    ~LuaSymbolIndex();
    LuaSymbolIndex(const LuaSymbolIndex&) = delete;
    LuaSymbolIndex& operator=(const LuaSymbolIndex&) = delete;

    void Clear();
    // The documents in order, then the .lua files they require (and those files require)
    // found inside the project folder.
    void Rebuild(const std::vector<LuaIndexDocumentText>& documents, const wxString& projectFolder);
    // Replaces the document's occurrences; a document that is no longer Lua keeps its index
    // without occurrences. Modules it requires wait for the next rebuild.
    void UpdateDocument(const wxString& name, bool isLua, const std::string& text);
    // Null when the dotted name is not in the index.
    const LuaSymbolNode* FindLuaSymbol(std::string_view name) const;

    int32_t FindDocument(const wxString& name) const;
    const wxString& GetDocumentName(int32_t document) const { return documents[size_t(document)]; }
    size_t GetDocumentCount() const { return documents.size(); }
    THashMap<std::string, LuaSymbolNode*, Utf8NameHash>& GetRootMap() { return roots; }

private:
    int32_t AddDocument(const wxString& name);
    std::vector<std::string> ScanDocument(int32_t document, std::string_view text);
    void AddLuaOccurrence(const std::vector<std::string>& path, int32_t line, bool isDefinition);
    void RemoveDocumentOccurrences(int32_t document);

    std::vector<wxString> documents;
    THashMap<wxString, int32_t> documentMap;
    std::vector<std::vector<LuaOccurrence*>> occurrenceLists;
    THashMap<std::string, LuaSymbolNode*, Utf8NameHash> roots;
    int32_t currentDocument = -1;
};

// The file of a required module inside the project folder; empty for an absolute name, a
// name with a ".." component, or a name that leaves the folder in any other way.
wxString ResolveModuleFile(const std::string& module, const wxString& projectFolder);
