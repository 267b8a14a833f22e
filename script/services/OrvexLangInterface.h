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
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/widgets/LangInterface.h"
#include "script/grammar/TTokenStream.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/services/TokenSpans.h"

class CheckContext;
class ClassDef;
class INode;
class ScriptEditor;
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
    // Enter indents the new line and '}' takes back one step; completion lists and call
    // signatures are not offered yet.
    void Complete(uint32_t character) override;
    void SetScriptObject(TQuelvarineObject* object) override { scriptObject = object; }
    void OnCaretMoved() override {}

    // The token whose span holds the byte position; the following one between two tokens; -1
    // after the last.
    int32_t TokenAt(int32_t position) const { return tokenSpans.TokenAt(position); }

    const TTokenStream::TokenList& GetTokens() const { return tokens; }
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
    void WriteCompiledForm(bool syntaxError);
    void LogErrors(const std::string& text) const;
    void PlaceMarkers();
    void PlaceSpans();
    const char* TokenColorName(size_t token) const;
    bool Span(int32_t token, int32_t& start, int32_t& end) const {
        return tokenSpans.Span(token, start, end);
    }
    void Mark(const INode* node);

    ScriptEditor* editor;
    TQuelvarineObject* scriptObject = nullptr;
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
};
