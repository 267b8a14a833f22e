// LuaLangInterface: the language service of a script editor that edits Lua. Every change of the
// text re-lexes, re-parses and re-resolves the whole script; the tokens colour the text, the
// parser's errors become markers, the scope tree answers hover, occurrence marks and member
// completion. Globals are known when the script assigns them first, when the project index has
// an assignment, or when the engine's Lua state defines them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/LangInterface.h"
#include "gui/widgets/LuaOutlineSource.h"
#include "script/grammar/TTokenStream.h"
#include "script/luascope/LNode.h"
#include "script/luascope/ResolveLuaScopes.h"
#include "script/services/CompletionPopup.h"
#include "script/services/TokenSpans.h"

class LuaProjectIndex;
class ScriptEditor;
class TQuelvarine;
struct LuaDiagnostic;

class LuaLangInterface : public LangInterface, public LuaOutlineSource, public LuaScopeHost {
public:
    // index and game may be null.
    LuaLangInterface(ScriptEditor* editor, LuaProjectIndex* index, TQuelvarine* game);
    ~LuaLangInterface() override;

    std::string GetNameAt(int32_t position) override;
    void Reset() override;
    // Anything thrown while the script is analysed keeps the previous colours and markers.
    void Analyse() override;
    void OnF11KeyUp() override {}
    void OnLeftButtonUp() override {}
    void Complete(uint32_t character) override;
    void SetScriptObject(TQuelvarineObject* object) override { scriptObject = object; }
    void OnCaretMoved() override;

    void SetTokenNode(int32_t token, LNode* node) override;
    void RegisterStartToken(int32_t token, LNode* node) override;
    bool IsKnownGlobal(const std::string& name) override;

    // The token whose span holds the byte position; the following one between two tokens; -1
    // after the last.
    int32_t TokenAt(int32_t position) const { return tokenSpans.TokenAt(position); }

    const TTokenStream::TokenList& GetTokens() const { return tokens; }
    const LScopeNode* GetRoot() const { return root.get(); }
    CompletionPopup& GetPopup() { return popup; }

private:
    void Rebuild(struct LuaScriptTree& tree);
    void PlaceMarkers(const std::vector<LuaDiagnostic>& diagnostics);
    void PlaceSpans();
    bool Span(int32_t token, int32_t& start, int32_t& end) const {
        return tokenSpans.Span(token, start, end);
    }
    void Mark(int32_t startToken, int32_t stopToken);
    void MarkNode(const LNode* node) { Mark(node->start, node->stop); }
    LNode* NodeAt(int32_t token) const;

    void CompleteName();
    void CompleteMember();
    CompletionPopup::Insertion InsertionFor(const CompletionEntry& entry) const;

    ScriptEditor* editor;
    TQuelvarineObject* scriptObject = nullptr;
    TokenSpans tokenSpans;
    TTokenStream::TokenList tokens;
    std::vector<LNode*> tokenNodes;
    CompletionPopup popup;
    // Per token index + 1 (a node whose start token is missing registers at -1), the node
    // registered as starting there.
    std::vector<LNode*> startTokens;
    std::unique_ptr<LScopeNode> root;
    LuaProjectIndex* index;
    TQuelvarine* game;
};
