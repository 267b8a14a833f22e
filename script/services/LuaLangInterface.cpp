// The Lua language service: analysis, colours, markers, occurrences and known globals; then,
// while the user types, indentation on Enter, name completion on a letter, member completion
// after ".", ":" or a space, the popup following the caret, and the text an accepted entry
// inserts.
#include "script/services/LuaLangInterface.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/core/SkinManager.h"
#include "gui/widgets/ScriptEditor.h"
#include "lua/LuaState.h"
#include "script/grammar/LuaLexer.h"
#include "script/luascope/LuaScriptTree.h"
#include "script/services/CompletionOrder.h"
#include "script/services/LuaProjectIndex.h"
#include "script/services/LuaStateQueries.h"
#include "script/services/ScriptEditorEdits.h"

namespace {

// Maps the node registered at a NAME token to a skin colour name; a name without a node gets the
// plain foreground.
const char* NameColor(const LNode* node) {
    if (node == nullptr) return "foreground";
    switch (node->kind) {
    case LNodeKind::VarDef:
        return static_cast<const LVarDefNode*>(node)->local ? "foreground" : "knownglobal";
    case LNodeKind::Var: {
        const auto* use = static_cast<const LVarNode*>(node);
        // Tested before local, so a use that has both flags set is coloured as an upvalue.
        if (use->outer) return "upvalue";
        if (use->local) return "foreground";
        return use->known ? "knownglobal" : "unknown";
    }
    case LNodeKind::Index:
        return "field";
    default:
        return "foreground";
    }
}

const char* LuaLangInterfaceTokenColorName(size_t type, const LNode* registered) {
    switch (type) {
    case LuaLexer::NAME:
        return NameColor(registered);
    case LuaLexer::NORMALSTRING:
    case LuaLexer::CHARSTRING:
    case LuaLexer::LONGSTRING:
        return "string";
    case LuaLexer::INT:
    case LuaLexer::HEX:
    case LuaLexer::FLOAT:
    case LuaLexer::HEX_FLOAT:
        return "knownglobal";
    case LuaLexer::COMMENT:
    case LuaLexer::LINE_COMMENT:
        return "comment";
    default:
        // Relies on the lexer's numbering: types from TSEMI to T32 that no case above picks out
        // count as keywords. A grammar change that renumbers tokens affects this range.
        return type >= LuaLexer::TSEMI && type <= LuaLexer::T32 ? "keyword" : "foreground";
    }
}

} // namespace

// The popup calls InsertionFor through the captured this, so the object must stay at one address
// while the popup lives. The index and game pointers are only stored; both are tested for null
// where they are used.
LuaLangInterface::LuaLangInterface(ScriptEditor* scriptEditor, LuaProjectIndex* projectIndex,
                                   TQuelvarine* project)
    : editor(scriptEditor),
      popup(scriptEditor, [this](const CompletionEntry& entry) { return InsertionFor(entry); }),
      index(projectIndex), game(project) {}

// Once the popup has been created, its destructor asks the editor for the root, so the editor must
// outlive this service.
LuaLangInterface::~LuaLangInterface() = default;

void LuaLangInterface::Reset() {
    // The popup's anchor is a token of the text that goes.
    popup.Close();
    // Both node tables hold plain pointers into the tree that root owns, so they are emptied
    // before the tree is freed.
    tokens.clear();
    tokenSpans.Clear();
    tokenNodes.clear();
    startTokens.clear();
    root.reset();
}

// Works in two stages with different failure handling. Building fills only a local tree, so a
// throw there leaves tokens, nodes and popup anchor consistent with each other.
void LuaLangInterface::Analyse() {
    LuaScriptTree tree;
    try {
        tree = BuildLuaScriptTree(editor->GetText());
    } catch (const std::exception&) {
        // The previous colours and markers stay; the editor has shifted them with the edit.
        return;
    }
    try {
        Rebuild(tree);
    } catch (const std::exception&) {
        // Rebuild may have replaced some members and not others when it throws, so the whole state
        // is dropped rather than left mixed.
        Reset();
    }
}

void LuaLangInterface::Rebuild(LuaScriptTree& tree) {
    tokens = std::move(tree.tokens);
    // Frees the previous tree. The two tables are refilled with null right after it, so no pointer
    // to an old node stays behind.
    root = std::move(tree.root);
    // One slot more than there are tokens, since index -1 is stored too: with 3 tokens there are 4
    // slots, and token 2 sits in slot 3.
    startTokens.assign(tokens.size() + 1, nullptr);
    tokenNodes.assign(tokens.size(), nullptr);
    editor->RemoveLineIcon(std::string());
    // Token indexes are byte offsets, as the editor's positions are.
    tokenSpans.Assign(tokens);
    // The resolver reports back through SetTokenNode, RegisterStartToken and IsKnownGlobal, so the
    // tables must have their size by now. PlaceSpans has to follow, because name colours come from
    // the registered nodes.
    ResolveLuaScopes(this, root.get());
    PlaceMarkers(tree.diagnostics);
    PlaceSpans();
}

void LuaLangInterface::PlaceMarkers(const std::vector<LuaDiagnostic>& diagnostics) {
    // Drops every marker, occurrence marks included, before the diagnostics are placed.
    editor->markers.clear();
    const int32_t count = static_cast<int32_t>(tokens.size());
    // The end-of-file token has no text: a diagnostic there marks the last token before it.
    const int32_t last = count - 2;
    for (const LuaDiagnostic& diagnostic : diagnostics) {
        int32_t s = diagnostic.start, t = diagnostic.stop;
        // An index out of range is treated as the end-of-file token and then lowered to last: with
        // 5 tokens, -1 becomes 4 and then 3.
        if (s < 0 || s >= count || t < 0 || t >= count) s = t = count - 1;
        s = std::min(s, last);
        t = std::min(t, last);
        int32_t start = 0, end = -1, ignored;
        Span(s, start, ignored);
        Span(t, ignored, end);
        // Span's end is the token's last byte while the marker's end lies one past it, so a token
        // at 10 to 14 gives 10 and 15. The max keeps the end from falling before the start.
        ScriptMarker marker{uint64_t(start), uint64_t(std::max(end + 1, start)),
                            ScriptColorByName(diagnostic.kind == 1 ? "error" : "warning"), 1,
                            diagnostic.message};
        InsertDiagnosticMarker(editor->markers, std::move(marker));
    }
}

void LuaLangInterface::PlaceSpans() {
    // Many tokens, few colour names: each name is looked up in the skin once per pass.
    std::vector<std::pair<const char*, uint32_t>> colors;
    tokenSpans.Highlight(editor->spans, [this, &colors](size_t token) {
        const char* name =
            LuaLangInterfaceTokenColorName(tokens[token]->getType(), NodeAt(static_cast<int32_t>(token)));
        // Compares pointers, not characters. The names are string literals, so equal text at two
        // addresses would only cost a second lookup.
        for (const auto& known : colors)
            if (known.first == name) return known.second;
        colors.emplace_back(name, ScriptColorByName(name));
        return colors.back().second;
    });
}

// Unlike the start table this one is indexed by the token itself, without a shift. Indexes out of
// range are ignored, and a later call for the same token replaces the earlier node.
void LuaLangInterface::SetTokenNode(int32_t token, LNode* node) {
    if (token >= 0 && size_t(token) < tokenNodes.size()) tokenNodes[size_t(token)] = node;
}

void LuaLangInterface::RegisterStartToken(int32_t token, LNode* node) {
    // Token -1 lands in slot 0 and token 5 in slot 6; NodeAt applies the same shift when reading.
    if (token >= -1 && size_t(token + 1) < startTokens.size()) startTokens[size_t(token + 1)] = node;
}

// A hit in the project index spares the protected call into the Lua state.
bool LuaLangInterface::IsKnownGlobal(const std::string& name) {
    if (index != nullptr && index->IsAssigned(name)) return true;
    return LuaGlobalExists(GetLuaState(), name);
}

LNode* LuaLangInterface::NodeAt(int32_t token) const {
    return token >= -1 && size_t(token + 1) < startTokens.size() ? startTokens[size_t(token + 1)] : nullptr;
}

// Marks one range from the first byte of the start token to the end of the stop token; nothing is
// marked when either has no span.
void LuaLangInterface::Mark(int32_t startToken, int32_t stopToken) {
    int32_t start, end, ignored;
    if (!Span(startToken, start, ignored) || !Span(stopToken, ignored, end)) return;
    MarkOccurrence(editor->markers, start, end);
}

namespace {

// The keys from the node back to the root of its chain, root last; the root is left out when the
// chain does not start at a name.
std::vector<LuaPathKey> PathOf(const LNode* node) {
    // The walk goes from the outermost index inwards, so a.b.c gives c, b, a. Callers that need
    // the root first reverse the list or read it backwards.
    std::vector<LuaPathKey> keys;
    for (; node != nullptr && node->kind == LNodeKind::Index;
         node = static_cast<const LIndexNode*>(node)->base.get()) {
        const auto* step = static_cast<const LIndexNode*>(node);
        keys.push_back({step->key, step->keyIsNumber, step->numberKey});
    }
    if (node != nullptr && (node->kind == LNodeKind::Var || node->kind == LNodeKind::VarDef))
        keys.push_back({static_cast<const LVarNode*>(node)->name, false, 0});
    return keys;
}

} // namespace

std::string LuaLangInterface::GetNameAt(int32_t position) {
    // Old occurrence marks go first, so a position without a name also clears what the previous
    // call marked.
    ClearOccurrenceMarkers(editor->markers);
    const int32_t token = TokenAt(position);
    int32_t start, end;
    // TokenAt answers with the following token for a position between two tokens; the test against
    // start turns that case away.
    if (!Span(token, start, end) || position < start || position > end) return std::string();
    LNode* node = NodeAt(token);
    if (node == nullptr) return std::string();
    switch (node->kind) {
    // A block has no name to return; only its registered keyword ranges are marked.
    case LNodeKind::Block:
        for (const auto& keyword : static_cast<LBlock*>(node)->keywords)
            Mark(keyword.first, keyword.second);
        return std::string();
    case LNodeKind::VarDef: {
        auto* definition = static_cast<LVarDefNode*>(node);
        for (const LVarNode* reference : definition->references)
            MarkNode(reference);
        MarkNode(definition);
        return definition->name;
    }
    case LNodeKind::Var: {
        auto* use = static_cast<LVarNode*>(node);
        // A use bound to a definition marks that definition and its references; a global use marks
        // its references and assignments. With neither, the name is still returned, without marks.
        if (use->definition != nullptr) {
            for (const LVarNode* reference : use->definition->references)
                MarkNode(reference);
            MarkNode(use->definition);
        } else if (use->global != nullptr) {
            for (const LVarNode* reference : use->global->references)
                MarkNode(reference);
            for (const LNode* assignment : use->global->assignments)
                MarkNode(assignment);
        }
        return use->name;
    }
    case LNodeKind::Index: {
        auto* step = static_cast<LIndexNode*>(node);
        if (step->field != nullptr)
            for (const LIndexNode* reference : step->field->references)
                MarkNode(reference);
        const std::vector<LuaPathKey> keys = PathOf(step);
        std::string path;
        // Runs from the root, which is last in keys, to the outermost key: c, b, a becomes
        // "a.b.c", and only the first part goes without a dot.
        for (size_t i = keys.size(); i-- > 0;)
            path += (i + 1 == keys.size() ? "" : ".") + keys[i].text;
        return path;
    }
    default:
        return std::string();
    }
}

// Typing aids and completion.

namespace {

constexpr const char* kLuaCompletionKeywords[] = {"local",  "if",    "then",   "elseif", "while",
                                                  "do",     "for",   "repeat", "until",  "function",
                                                  "return", "break", "goto",   "end"};

// std::unique removes only neighbours, so the sort must come first. Texts alone are compared: a
// name found both in the project index and in the Lua state ends up as one row, whatever its kind.
std::vector<CompletionEntry> Ordered(std::vector<CompletionEntry> entries) {
    SortCompletionEntries(entries);
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [](const CompletionEntry& a, const CompletionEntry& b) { return a.text == b.text; }),
        entries.end());
    return entries;
}

void AddFieldNames(const std::vector<std::unique_ptr<LField>>& fields,
                   std::vector<CompletionEntry>& entries) {
    for (const auto& field : fields)
        entries.push_back({field->name, "field", kCompletionLocal, {}});
}

} // namespace

void LuaLangInterface::Complete(uint32_t character) {
    // Installs the key filter on the first typed character, even if no popup opens for it.
    popup.Create();
    // A "." closes the name popup here and may open a member popup below. A letter or digit keeps
    // an open popup, while only a letter can open a name popup.
    if (popup.IsShown() && !IsAsciiLetterOrDigit(character)) popup.Close();
    if (character == 13)
        IndentNewLine(*editor);
    else if (character == ' ' || character == '.' || character == ':')
        CompleteMember();
    else if (IsAsciiLetter(character) && !popup.IsShown())
        CompleteName();
}

void LuaLangInterface::CompleteName() {
    // The caret stands after the typed character, so with the caret at 5 the token is looked up at
    // byte 4.
    const int32_t token = TokenAt(int32_t(editor->carets[0].position) - 1);
    if (token == -1) return;
    popup.anchor = token;
    std::vector<CompletionEntry> entries;
    // The index holds its mutex while it visits, so the visitor only copies the name and must not
    // call the index again.
    if (index != nullptr)
        index->ForEachName([&](const std::string& name) {
            entries.push_back({name, "global", kCompletionClass, {}});
        });
    ForEachLuaGlobalName(GetLuaState(), [&](const std::string& name) {
        entries.push_back({name, "global", kCompletionClass, {}});
    });
    for (const char* keyword : kLuaCompletionKeywords)
        entries.push_back({keyword, "keyword", kCompletionEnum, {}});
    popup.Show(Ordered(std::move(entries)));
    // Show selects row 0, and OnCaretMoved then moves the selection to the typed letter. It
    // branches on the mode, which therefore has to be set before it.
    popup.mode = CompletionPopup::kNameMode;
    OnCaretMoved();
}

void LuaLangInterface::CompleteMember() {
    const int32_t token = TokenAt(int32_t(editor->carets[0].position) - 1);
    if (token == -1) return;
    // The popup belongs to the member name that comes next: with the typed "." as token 7, the
    // anchor is token 8.
    popup.anchor = token + 1;
    const auto nodeOf = [&](int32_t i) {
        return i >= 0 && size_t(i) < tokenNodes.size() ? tokenNodes[size_t(i)] : nullptr;
    };
    LNode* node = nodeOf(token);
    // The typed character's token may have no node of its own; the token before it is then taken
    // as the owner of the members.
    if (node == nullptr) node = nodeOf(token - 1);
    if (node == nullptr) return;
    // An assignment stands for its first target, whose members are the ones listed.
    if (node->kind == LNodeKind::Assign && !static_cast<LAssignNode*>(node)->targets.empty())
        node = static_cast<LAssignNode*>(node)->targets.front().get();

    std::vector<CompletionEntry> entries;
    // Three sources are merged: fields the script's own tree knows, child names from the project
    // index, and members the running Lua state holds.
    if (node->kind == LNodeKind::Index) {
        if (const LField* field = static_cast<LIndexNode*>(node)->field)
            AddFieldNames(field->subfields, entries);
    } else if (node->kind == LNodeKind::Var) {
        const auto* use = static_cast<LVarNode*>(node);
        if (use->global != nullptr)
            AddFieldNames(use->global->fields, entries);
        else if (use->definition != nullptr)
            AddFieldNames(use->definition->fields, entries);
    }
    std::vector<LuaPathKey> keys = PathOf(node);
    // The index and the state walk from the global downwards, so b, a must become a, b.
    std::reverse(keys.begin(), keys.end());
    if (index != nullptr && !keys.empty()) {
        std::vector<std::string> path;
        for (const LuaPathKey& key : keys)
            path.push_back(key.text);
        index->ForEachChildName(path, [&](const std::string& name) {
            entries.push_back({name, "global", kCompletionClass, {}});
        });
    }
    for (LuaMemberName& member : LuaMemberNames(GetLuaState(), game, keys))
        entries.push_back({std::move(member.name), member.engine ? "field" : "global", kCompletionClass, {}});
    entries = Ordered(std::move(entries));
    // No empty popup is opened; the popup stays as Complete left it.
    if (entries.empty()) return;
    popup.Show(std::move(entries));
    popup.mode = CompletionPopup::kMemberMode;
}

void LuaLangInterface::OnCaretMoved() {
    if (!popup.IsShown()) return;
    int32_t start, end;
    // The anchor is only a token index and each analysis makes new tokens, so it may no longer
    // name one.
    if (!Span(popup.anchor, start, end)) {
        popup.Close();
        return;
    }
    const uint64_t caret = editor->carets[0].position;
    // The caret may stand anywhere from before the token's first byte to just after its last: a
    // token at 10 to 13 allows 10 to 14.
    if (caret < uint64_t(start) || caret > uint64_t(end) + 1) {
        popup.Close();
        return;
    }
    if (popup.mode == CompletionPopup::kMemberMode) {
        // Span has accepted the anchor, and Rebuild fills the spans and this table from the same
        // token list, so the index is in range.
        const LNode* node = tokenNodes[size_t(popup.anchor)];
        if (node == nullptr) return;
        const std::string* name = LNodeName(node);
        if (name == nullptr) {
            popup.Close();
            return;
        }
        popup.SelectPrefix(*name);
        return;
    }
    const std::string& text = editor->GetText();
    // Turns the inclusive end into an exclusive one, clamped to the current text: a token at 10 to
    // 13 yields four bytes from 10.
    const size_t stop = std::min(size_t(end) + 1, text.size());
    popup.SelectPrefix(text.substr(size_t(start), stop - std::min(stop, size_t(start))));
}

CompletionPopup::Insertion LuaLangInterface::InsertionFor(const CompletionEntry& entry) const {
    // A name with one of these characters cannot follow a dot in Lua, so it becomes a quoted
    // index. Accepting "my item" after obj. gives obj["my item"], where the true returned below
    // makes the dot go too.
    if (entry.text.find_first_of(" \"-+/*") == std::string::npos) return {entry.text, false};
    std::string quoted = "[\"";
    for (char c : entry.text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += "\"]";
    return {quoted, true};
}
