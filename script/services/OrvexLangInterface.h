// OrvexLangInterface: the language service of a script editor that edits Orvex. Every change of
// the text runs the compiler's own front end over the whole text (lexer, parser, tree creator,
// declaration passes, checks); the tokens and the names the checks resolved colour the text,
// syntax errors become "warning" markers and check errors "error" markers, hover marks a
// local's declaration and uses, and an error-free script is stored compiled in its script
// object. In block mode the text is the body of one action-part function.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/widgets/LangInterface.h"
#include "script/grammar/TTokenStream.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/services/CompletionPopup.h"
#include "script/services/TokenSpans.h"

class CheckContext;
class ClassDef;
class INode;
class ScriptEditor;
class Tooltip;
class VarNode;
struct Diagnostic;

class OrvexLangInterface : public LangInterface {
public:
    OrvexLangInterface(ScriptEditor* editor, bool blockMode, uint32_t actionPart, bool returnsValue);
    ~OrvexLangInterface() override;

    std::string GetNameAt(int32_t position) override;
    void Reset() override;
    // A text that cannot be lexed or parsed at all keeps the previous colours and markers.
    void Analyse() override;
    void OnF11KeyUp() override {}
    void OnLeftButtonUp() override {}
    // Enter indents the new line and '}' takes back one step; '.' and a space list members (or
    // a switched-on type's values), a letter lists the visible names, '(' and ',' show the
    // call's signatures in a bubble.
    void Complete(uint32_t character) override;
    void SetScriptObject(TQuelvarineObject* object) override {
        if (object != scriptObject) compiledText.reset();
        scriptObject = object;
    }
    // The action part whose body a block-mode text is, and whether that body answers its
    // condition with a bool.
    void SetActionPart(uint32_t number, bool answersCondition) {
        actionPart = number;
        returnsValue = answersCondition;
    }
    // The script object's own stored text is shown: the first one shown since the object was set
    // is the text its compiled form belongs to, so analysing it again (a re-layout, or merely
    // looking) stores nothing until the text changes.
    void ShowingStoredText(const std::string& text) {
        if (!compiledText) compiledText = text;
    }
    // Keeps the list's selection on what is typed; closes list and bubble when the caret leaves
    // their place.
    void OnCaretMoved() override;

    // The token whose span holds the byte position; the following one between two tokens; -1
    // after the last.
    int32_t TokenAt(int32_t position) const { return tokenSpans.TokenAt(position); }

    const TTokenStream::TokenList& GetTokens() const { return tokens; }
    CompletionPopup& GetPopup() { return popup; }
    // Null before the first completion.
    Tooltip* GetBubble() const { return bubble.get(); }
    bool IsBubbleShown() const { return bubbleShown; }
    // The text the bubble shows, or showed last.
    const std::string& GetSignatureText() const { return signatureText; }
    // The classes of the last analysis, the block-mode class among them.
    const std::vector<std::unique_ptr<ClassDef>>& GetClasses() const { return unit.classes; }

    // Called after every analysis with the texts of its messages, each followed by "\n".
    std::function<void(const std::string&)> diagnosticsCallback;
    // The script debugger clears it, so that it never writes into project objects.
    bool writeCompiledForm = true;

private:
    // Detaches the extensions of the last analysis from the classes they extend and frees its
    // tree and annotations.
    void Drop();
    void Rebuild(const std::string& text, bool syntaxError);
    void AddBlockFunction();
    void Annotate();
    void WriteCompiledForm(const std::string& text, bool syntaxError);
    void LogErrors(const std::string& text) const;
    void PlaceMarkers();
    void PlaceSpans();
    const char* TokenColorName(size_t token) const;
    bool Span(int32_t token, int32_t& start, int32_t& end) const {
        return tokenSpans.Span(token, start, end);
    }
    void Mark(const INode* node);

    INode* NodeAt(int32_t token) const;
    int32_t TypedToken() const;
    void CompleteMember(uint32_t character);
    void CompleteName();
    void AddScopeNames(INode* node, std::vector<CompletionEntry>& entries) const;
    void AddSkeletons(const ClassDef& cls, std::vector<CompletionEntry>& entries);
    void ShowSignatures();
    void CloseBubble();
    CompletionPopup::Insertion InsertionFor(const CompletionEntry& entry) const;

    ScriptEditor* editor;
    TQuelvarineObject* scriptObject = nullptr;
    // The text whose compiled form the script object holds, when known.
    std::optional<std::string> compiledText;
    bool blockMode;
    bool returnsValue;
    uint32_t actionPart;

    TTokenStream::TokenList tokens;
    TokenSpans tokenSpans;
    // Per token: the deepest node whose token range covers it.
    std::vector<INode*> innermost;
    // This service's own annotations of the last analysis: the names the checks resolved, and
    // the tokens that name a type with that type's kind.
    std::unordered_map<int32_t, VarNode*> nameUses;
    std::unordered_map<int32_t, TypeKind> typeNames;

    std::unique_ptr<CheckContext> context;
    CompileResult unit;

    CompletionPopup popup;
    // The first lines of the methods that the list's skeleton entries insert; kept as text,
    // since the tree they come from is gone after the next keystroke's analysis.
    std::vector<std::string> skeletonHeads;
    // Owned here: a root that goes away leaves tooltips to their owners.
    std::unique_ptr<Tooltip> bubble;
    bool bubbleShown = false;
    std::string signatureText;
    // The token of the '(' or ',' the bubble belongs to; -1 for none.
    int32_t bubbleToken = -1;
};
