/*
 * Finds the global names a Lua text uses, without running it or building a syntax tree. The
 * tokenizer turns the whole text into a token list; the walker then goes through that list once,
 * tracking block scopes, open brackets and local names. Each chain such as a.b.c whose first name
 * is not a known local goes to the callback with its line and whether it is assigned. Module names
 * written as plain strings after require are collected and returned. Both classes advance a shared
 * position, so every branch has to move it forward or the loop would not end.
 */
#include "editor/objects/LuaReferenceScanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

enum class LuaTokenKind { kName, kKeyword, kString, kNumber, kSymbol };

// Numbers carry no text, as the walker needs to know only that an operand stood there.
struct LuaToken {
    LuaTokenKind kind;
    std::string text; // the contents for a string
    // The line on which the token begins, counted from 1, also for strings that span several
    // lines.
    int line;
};

// The size is written out: a new word needs a higher count, and a count too high would add empty
// entries.
constexpr std::array<std::string_view, 22> kLuaKeywords{
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};

bool IsLuaKeyword(std::string_view word) {
    return std::find(kLuaKeywords.begin(), kLuaKeywords.end(), word) != kLuaKeywords.end();
}

// Compares ASCII ranges directly, so the result does not depend on the locale.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Holds only a view of the text, which must stay alive until Run returns; the tokens own their
// strings.
class LuaTokenizer {
public:
    explicit LuaTokenizer(std::string_view text) : text(text) {}

    std::vector<LuaToken> Run() {
        std::vector<LuaToken> tokens;
        while (SkipSpaceAndComments()) {
            const char c = text[at];
            // Saved before reading, because strings move the line counter on.
            const int startLine = line;
            if (IsNameStart(c)) {
                const size_t start = at;
                while (at < text.size() && IsNameChar(text[at]))
                    ++at;
                std::string word(text.substr(start, at - start));
                const LuaTokenKind kind = IsLuaKeyword(word) ? LuaTokenKind::kKeyword : LuaTokenKind::kName;
                tokens.push_back({kind, std::move(word), startLine});
            } else if ((c >= '0' && c <= '9') ||
                       (c == '.' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9')) {
                ReadNumber();
                tokens.push_back({LuaTokenKind::kNumber, std::string(), startLine});
            } else if (c == '"' || c == '\'') {
                tokens.push_back({LuaTokenKind::kString, ReadQuoted(c), startLine});
            } else if (c == '[' && LongBracketLevel() >= 0) {
                tokens.push_back({LuaTokenKind::kString, ReadLong(), startLine});
            } else {
                tokens.push_back({LuaTokenKind::kSymbol, ReadSymbol(), startLine});
            }
        }
        return tokens;
    }

private:
    // False at the end of the text.
    bool SkipSpaceAndComments() {
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at;
            } else if (c == '-' && at + 1 < text.size() && text[at + 1] == '-') {
                at += 2;
                if (at < text.size() && text[at] == '[' && LongBracketLevel() >= 0) {
                    ReadLong();
                } else {
                    // Stops at the line feed without taking it, so that the loop above counts the
                    // line.
                    while (at < text.size() && text[at] != '\n')
                        ++at;
                }
            } else if (c == '#' && at == 0 && text.size() > 1 && text[1] == '!') {
                // A "#!" line is skipped at the very start of the text only; elsewhere '#' is the
                // length operator.
                while (at < text.size() && text[at] != '\n')
                    ++at;
            } else {
                return true;
            }
        }
        return false;
    }

    // At "[": the level of "[==[", or -1 when it opens no long bracket.
    int LongBracketLevel() const {
        // For "[==[" two equals signs are counted and the second bracket gives level 2; "[=x"
        // gives -1. The position is not moved.
        size_t i = at + 1;
        int level = 0;
        while (i < text.size() && text[i] == '=') {
            ++level;
            ++i;
        }
        return i < text.size() && text[i] == '[' ? level : -1;
    }

    // The caller must have checked that a long bracket opens here, as a level of -1 has no closing
    // form. Comments use it too and ignore the result.
    std::string ReadLong() {
        const int level = LongBracketLevel();
        // Two brackets and the equals signs between them: 4 characters for "[==[".
        at += size_t(level) + 2;
        const std::string closing = "]" + std::string(size_t(level), '=') + "]";
        const size_t end = text.find(closing, at);
        // Without a closing bracket the contents run to the end of the text.
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        std::string contents(text.substr(at, stop - at));
        // Counted before the first line feed is removed; that one is not part of the string but
        // still ends a line of the source.
        line += int(std::count(contents.begin(), contents.end(), '\n'));
        if (!contents.empty() && contents.front() == '\n') contents.erase(0, 1);
        at = end == std::string_view::npos ? text.size() : end + closing.size();
        return contents;
    }

    // Decodes only the escapes for line feed and tab and drops the white space after \z. Any other
    // escape leaves the character behind the backslash, so an escaped quote is kept and does not
    // end the string.
    std::string ReadQuoted(char quote) {
        std::string contents;
        ++at;
        while (at < text.size() && text[at] != quote) {
            char c = text[at++];
            if (c == '\n') {
                ++line; // an unfinished string ends at the line's end
                break;
            }
            if (c == '\\' && at < text.size()) {
                c = text[at++];
                // A backslash at the end of a line continues the string, and the line feed becomes
                // part of it.
                if (c == '\n') ++line;
                if (c == 'z') {
                    while (at < text.size() && std::strchr(" \t\r\n\f\v", text[at]))
                        line += text[at++] == '\n';
                    continue;
                }
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            contents.push_back(c);
        }
        if (at < text.size() && text[at] == quote) ++at;
        return contents;
    }

    // Takes letters, digits and dots without checking the form, and a sign directly after an
    // exponent letter: "1e-5" is one number, while "1-5" is a number, a symbol and a number.
    void ReadNumber() {
        while (at < text.size()) {
            const char c = text[at];
            if ((c == '+' || c == '-') && at > 0 && std::strchr("eEpP", text[at - 1]) &&
                !(text[at - 1] == 'e' && at > 1 && (text[at - 2] == 'x' || text[at - 2] == 'X'))) {
                ++at;
            } else if (IsNameChar(c) || c == '.') {
                ++at;
            } else {
                break;
            }
        }
    }

    std::string ReadSymbol() {
        // Longer symbols must come before their own beginnings: with ".." first, "..." would be
        // split in two. Keeping "==" whole also lets the walker take a single "=" for an
        // assignment.
        static constexpr std::string_view kLong[] = {
            "...", "..", "==", "~=", "<=", ">=", "//", "::", "<<", ">>"};
        for (std::string_view symbol : kLong)
            if (text.substr(at, symbol.size()) == symbol) {
                at += symbol.size();
                return std::string(symbol);
            }
        // Any other byte becomes a symbol of its own, so unknown characters cannot stall the loop.
        return std::string(1, text[at++]);
    }

    std::string_view text;
    size_t at = 0;
    int line = 1;
};

// Walks the tokens once, keeping the block scopes with their locals.
class LuaReferenceWalker {
public:
    // The callback is held by reference and must outlive the walker.
    LuaReferenceWalker(std::vector<LuaToken> tokens, const LuaReferenceCallback& callback)
        : tokens(std::move(tokens)), callback(callback) {}

    std::vector<std::string> Run() {
        // The outermost scope holds the locals of the chunk itself.
        scopes.emplace_back();
        while (at < tokens.size())
            Step();
        return modules;
    }

private:
    const LuaToken* Peek(size_t offset = 0) const {
        return at + offset < tokens.size() ? &tokens[at + offset] : nullptr;
    }
    // Indexes past the end give false here and in the two checks below, so callers can look ahead
    // freely.
    bool IsSymbol(size_t index, std::string_view symbol) const {
        return index < tokens.size() && tokens[index].kind == LuaTokenKind::kSymbol &&
               tokens[index].text == symbol;
    }
    bool IsKeyword(size_t index, std::string_view word) const {
        return index < tokens.size() && tokens[index].kind == LuaTokenKind::kKeyword &&
               tokens[index].text == word;
    }
    bool IsName(size_t index) const {
        return index < tokens.size() && tokens[index].kind == LuaTokenKind::kName;
    }

    // It matters only whether some enclosing scope has the name, not which one, so shadowing needs
    // no care.
    bool IsLocal(const std::string& name) const {
        for (const auto& scope : scopes)
            if (std::find(scope.begin(), scope.end(), name) != scope.end()) return true;
        return false;
    }
    void Declare(const std::string& name) { scopes.back().push_back(name); }
    // Loop variables gathered at "for" enter the scope that the loop's "do" opens.
    void OpenScope() {
        scopes.emplace_back();
        for (std::string& name : pendingBlockLocals)
            scopes.back().push_back(std::move(name));
        pendingBlockLocals.clear();
    }
    void CloseScope() {
        // The outermost scope stays even when the text has an "end" too many, so Declare finds a
        // scope to write to.
        if (scopes.size() > 1) scopes.pop_back();
        DropPendingAbove();
    }
    // Locals of a "local" statement whose block closed before the statement ended.
    void DropPendingAbove() {
        while (!pending.empty() && pending.back().depth > scopes.size())
            pending.pop_back();
    }

    // A token that can end an expression.
    static bool EndsOperand(const LuaToken& token) {
        if (token.kind == LuaTokenKind::kName || token.kind == LuaTokenKind::kString ||
            token.kind == LuaTokenKind::kNumber)
            return true;
        if (token.kind == LuaTokenKind::kKeyword)
            return token.text == "end" || token.text == "true" || token.text == "false" ||
                   token.text == "nil";
        return token.text == ")" || token.text == "]" || token.text == "}" || token.text == "...";
    }
    // The locals of "local a, b = ..." count from the statement after it: a name or keyword
    // that follows the end of an operand at the statement's own level.
    void ActivatePendingLocalsAt(size_t index) {
        // Tokens inside a nested function or an open bracket of the value are at another depth and
        // cannot end the statement.
        if (pending.empty() || pending.back().depth != scopes.size() ||
            brackets.size() != pending.back().brackets)
            return;
        const LuaToken& token = tokens[index];
        const bool startsStatement =
            token.kind == LuaTokenKind::kName ||
            (token.kind == LuaTokenKind::kKeyword && token.text != "and" && token.text != "or" &&
             token.text != "not" && token.text != "true" && token.text != "false" && token.text != "nil" &&
             token.text != "in" && token.text != "then" && token.text != "do") ||
            (token.kind == LuaTokenKind::kSymbol && (token.text == ";" || token.text == "::"));
        // In "local a = a print(a)" the second a still counts as global. At print, a name after an
        // operand, the statement is over, so the a in the call is the local one.
        const bool afterOperand = index > 0 && EndsOperand(tokens[index - 1]);
        if (!startsStatement || !afterOperand) return;
        for (std::string& name : pending.back().names)
            Declare(name);
        pending.pop_back();
    }

    // Pending locals are activated before the token is handled, as it may be the first one that
    // refers to them.
    void Step() {
        ActivatePendingLocalsAt(at);
        const LuaToken& token = tokens[at];
        if (token.kind == LuaTokenKind::kKeyword) {
            Keyword(token.text);
            return;
        }
        if (token.kind == LuaTokenKind::kSymbol) {
            Symbol(token.text);
            return;
        }
        if (token.kind == LuaTokenKind::kName) {
            Name();
            return;
        }
        ++at;
    }

    void Symbol(const std::string& symbol) {
        // The innermost open bracket tells table constructors from calls and indexes. A closing
        // bracket removes the last one without comparing the kinds.
        if (symbol == "(" || symbol == "[" || symbol == "{")
            brackets.push_back(symbol[0]);
        else if ((symbol == ")" || symbol == "]" || symbol == "}") && !brackets.empty())
            brackets.pop_back();
        if (symbol == "::") { // a label
            // Skips "::name::" as a whole, so that the label is not reported as a global.
            at += IsName(at + 1) && IsSymbol(at + 2, "::") ? 3 : 1;
            return;
        }
        ++at;
    }

    void Keyword(const std::string& word) {
        if (word == "local") {
            Local();
        } else if (word == "function") {
            FunctionStatementOrLiteral();
        } else if (word == "for") {
            ++at;
            // The names wait until "do", since the loop's expressions do not see them yet: in "for
            // i = i, 9 do" the second i is an outer one.
            while (IsName(at) || IsSymbol(at, ",")) {
                if (IsName(at)) pendingBlockLocals.push_back(tokens[at].text);
                ++at;
            }
        } else if (word == "do" || word == "then" || word == "repeat") {
            OpenScope();
            ++at;
        } else if (word == "else") {
            CloseScope();
            OpenScope();
            ++at;
        } else if (word == "elseif" || word == "end" || word == "until") {
            // After "elseif" the next scope is opened by its "then", so a whole if chain needs a
            // single "end".
            CloseScope();
            ++at;
        } else if (word == "goto") {
            // The target is a label, not a variable.
            at += IsName(at + 1) ? 2 : 1;
        } else {
            ++at;
        }
    }

    void Local() {
        ++at;
        if (IsKeyword(at, "function")) {
            // Declared before the body is read, so that the function can call itself as a local.
            if (IsName(at + 1)) Declare(tokens[at + 1].text);
            ++at; // the function keyword: its name is skipped as a local below
            ++at;
            FunctionBody(false);
            return;
        }
        std::vector<std::string> names;
        while (IsName(at)) {
            names.push_back(tokens[at].text);
            ++at;
            // For "local x <const> = 5" the three tokens of the attribute are passed over.
            if (IsSymbol(at, "<") && IsName(at + 1) && IsSymbol(at + 2, ">")) at += 3; // an attribute
            if (!IsSymbol(at, ",")) break;
            ++at;
        }
        if (!IsSymbol(at, "=")) { // no values: the names count at once
            for (std::string& name : names)
                Declare(name);
        } else {
            // Scope depth and bracket count mark the level at which the end of the values is
            // looked for.
            pending.push_back({std::move(names), scopes.size(), brackets.size()});
            ++at;
        }
    }

    // A function statement assigns its name: "function a.b:c()" reports the path a, b, c as
    // assigned, unless a is local. Without a name it is a literal and only the body's scope is
    // opened.
    void FunctionStatementOrLiteral() {
        ++at;
        bool method = false;
        if (IsName(at)) {
            std::vector<std::string> path;
            const int line = tokens[at].line;
            path.push_back(tokens[at++].text);
            while ((IsSymbol(at, ".") || IsSymbol(at, ":")) && IsName(at + 1)) {
                method = method || IsSymbol(at, ":");
                path.push_back(tokens[at + 1].text);
                at += 2;
            }
            if (!IsLocal(path.front())) callback(path, line, true);
        }
        FunctionBody(method);
    }

    // At "(": the parameters become the locals of the body's scope.
    void FunctionBody(bool method) {
        std::vector<std::string> parameters;
        // The colon form has a hidden first parameter, which would otherwise be reported as a
        // global.
        if (method) parameters.push_back("self");
        if (IsSymbol(at, "(")) {
            ++at;
            while (at < tokens.size() && !IsSymbol(at, ")")) {
                if (IsName(at)) parameters.push_back(tokens[at].text);
                ++at;
            }
            ++at;
        }
        // Closed by the function's own "end" like any other block.
        scopes.emplace_back(std::move(parameters));
    }

    // In "{x = 1}" x is a field name, not a variable. Keys written as "[x] = 1" have "[" as the
    // innermost bracket, so their x is reported.
    bool InTableConstructorKey() const {
        if (brackets.empty() || brackets.back() != '{') return false;
        if (!(IsSymbol(at - 1, "{") || IsSymbol(at - 1, ",") || IsSymbol(at - 1, ";"))) return false;
        return IsSymbol(at + 1, "=");
    }

    // After the chain ending before index: "= " or ", chain ... =" at this level.
    bool IsAssignmentTarget(size_t index) const {
        while (true) {
            if (IsSymbol(index, "=")) return true;
            if (!IsSymbol(index, ",")) return false;
            ++index;
            if (!IsName(index)) return false;
            ++index;
            while ((IsSymbol(index, ".") || IsSymbol(index, ":")) && IsName(index + 1))
                index += 2;
        }
    }

    void Name() {
        // A name behind a dot or colon that was not taken in with its chain, such as x in "f().x",
        // belongs to a value and not to the globals.
        const bool field = at > 0 && (IsSymbol(at - 1, ".") || IsSymbol(at - 1, ":"));
        if (field || InTableConstructorKey()) {
            ++at;
            return;
        }
        std::vector<std::string> path{tokens[at].text};
        const int line = tokens[at].line;
        const size_t first = at++;
        while ((IsSymbol(at, ".") || IsSymbol(at, ":")) && IsName(at + 1)) {
            path.push_back(tokens[at + 1].text);
            at += 2;
        }
        if (IsLocal(path.front())) return;
        // A name behind a comma inside brackets is an argument or a table entry: in "{1, b, c =
        // 2}" b is only read, though an equals sign follows the next name.
        const bool statementLevel = first == 0 || !IsSymbol(first - 1, ",") || brackets.empty();
        callback(path, line, statementLevel && IsAssignmentTarget(at));
        // Counts only the global require with one plain string, as in require "m" or require("m").
        // In require("m" .. x) the string is not followed by ")", so nothing is added. A module
        // required twice is listed twice.
        if (path.size() == 1 && path.front() == "require") {
            if (at < tokens.size() && tokens[at].kind == LuaTokenKind::kString) {
                modules.push_back(tokens[at].text);
            } else if (IsSymbol(at, "(") && at + 1 < tokens.size() &&
                       tokens[at + 1].kind == LuaTokenKind::kString && IsSymbol(at + 2, ")")) {
                modules.push_back(tokens[at + 1].text);
            }
        }
    }

    std::vector<LuaToken> tokens;
    const LuaReferenceCallback& callback;
    size_t at = 0;
    std::vector<std::vector<std::string>> scopes;
    std::vector<char> brackets;
    std::vector<std::string> pendingBlockLocals;
    // The names of "local" statements whose values are still being read, innermost last.
    struct PendingLocals {
        std::vector<std::string> names;
        size_t depth;
        size_t brackets;
    };
    std::vector<PendingLocals> pending;
    std::vector<std::string> modules;
};

} // namespace

// Callbacks come in the order of the text, all before this returns.
std::vector<std::string> ScanLuaReferences(std::string_view text, const LuaReferenceCallback& callback) {
    return LuaReferenceWalker(LuaTokenizer(text).Run(), callback).Run();
}
