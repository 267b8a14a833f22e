// Shared routines of the tree creator: spans, token texts, integer and floating literals and
// backslash escapes.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string_view>
#include <typeinfo>

#include "script/grammar/ArenaTokenFactory.h"

namespace {

int32_t TokenIndex(const antlr4::Token* token) {
    return token ? static_cast<int32_t>(token->getTokenIndex()) : -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t ReadHex(const std::string& text, size_t from) {
    uint32_t value = 0;
    for (size_t i = from; i < text.size() && HexValue(text[i]) >= 0; ++i)
        value = value * 16 + static_cast<uint32_t>(HexValue(text[i]));
    return value;
}

void AppendUtf8(std::string& out, uint32_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

template <class Int> Int ParseDigits(const std::string& text) {
    using Unsigned = std::make_unsigned_t<Int>;
    Unsigned value = 0;
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) {
        for (size_t i = 2; i < text.size(); ++i)
            value = value * 16 + static_cast<Unsigned>(HexValue(text[i]) < 0 ? 0 : HexValue(text[i]));
    } else {
        for (char c : text)
            value = value * 10 + static_cast<Unsigned>(c - '0');
    }
    return static_cast<Int>(value); // wraps: literals carry no range check
}

} // namespace

// The parser makes terminals of these two classes only; every other child is a rule context.
// The runtime's own type_info objects, which its terminals name, answer at once. Past them,
// comparing type_info objects compares their names; that answer is kept per type_info object,
// in a small table of this thread's, spread by a multiplicative hash: the objects of the context
// classes lie side by side, and the slots of their plain addresses took turns.
bool IsTerminal(antlr4::tree::ParseTree* tree) {
    struct Known {
        const std::type_info* type;
        bool terminal;
    };
    const std::type_info& type = typeid(*tree);
    if (&type == &typeid(antlr4::tree::TerminalNodeImpl) || &type == &typeid(antlr4::tree::ErrorNodeImpl)) return true;
    thread_local Known known[256] = {};
    Known& slot = known[(reinterpret_cast<uintptr_t>(&type) * 0x9E3779B97F4A7C15u) >> 56];
    if (slot.type != &type)
        slot = {&type, type == typeid(antlr4::tree::TerminalNodeImpl) || type == typeid(antlr4::tree::ErrorNodeImpl)};
    return slot.terminal;
}

antlr4::tree::TerminalNode* TokenChild(antlr4::ParserRuleContext* ctx, size_t type) {
    for (antlr4::tree::ParseTree* child : ctx->children)
        if (IsTerminal(child)) {
            auto* terminal = static_cast<antlr4::tree::TerminalNode*>(child);
            if (terminal->getSymbol()->getType() == type) return terminal;
        }
    return nullptr;
}

std::string TextOfContext(antlr4::ParserRuleContext* ctx) {
    if (ctx->children.size() == 1 && ctx->children[0] != nullptr) return ctx->children[0]->getText();
    return ctx->getText();
}

SourceSpan SpanOf(antlr4::ParserRuleContext* context) {
    if (!context) return NoSpan;
    return SourceSpan{TokenIndex(context->start), TokenIndex(context->stop), 0};
}

SourceSpan SpanOfToken(const antlr4::Token* token) { return SourceSpan{TokenIndex(token), TokenIndex(token), 0}; }

SourceSpan SpanOfToken(antlr4::tree::TerminalNode* node) {
    return node ? SpanOfToken(node->getSymbol()) : NoSpan;
}

std::string TextOf(const antlr4::Token* token) {
    if (!token) return std::string();
    if (const std::optional<std::string_view> view = ArenaToken::TextView(*token)) return std::string(*view);
    return token->getText();
}
std::string TextOf(antlr4::tree::TerminalNode* node) { return node ? TextOf(node->getSymbol()) : std::string(); }

std::string FirstTokenText(antlr4::ParserRuleContext* context) {
    return context ? TextOf(context->start) : std::string();
}

int32_t ParseIntLiteral(const std::string& text) { return ParseDigits<int32_t>(text); }
int64_t ParseInt64Literal(const std::string& text) { return ParseDigits<int64_t>(text); }

void AppendEscape(std::string& out, const std::string& escape) {
    if (escape.size() < 2) return;
    char c = escape[1];
    switch (c) {
    case 'n':
    case '\n': out += '\n'; return;
    case '\r': // a line continuation written with CR LF is a line feed, as with LF alone
        if (escape.size() > 2 && escape[2] == '\n') out += '\n';
        else out += '\0';
        return;
    case '"':
    case '\'':
    case '\\': out += c; return;
    case 'a': out += '\a'; return;
    case 'b': out += '\b'; return;
    case 'f': out += '\f'; return;
    case 'r': out += '\r'; return;
    case 't': out += '\t'; return;
    case 'v': out += '\v'; return;
    case 'z': out += 'z'; return;
    case 'x': out += static_cast<char>(ReadHex(escape, 2) & 0xFF); return;
    case 'u': AppendUtf8(out, ReadHex(escape, 3) & 0xFFFF); return;
    default: break;
    }
    size_t i = 1;
    bool negative = i < escape.size() && escape[i] == '-';
    if (negative) ++i;
    uint32_t value = 0;
    for (; i < escape.size() && escape[i] >= '0' && escape[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(escape[i] - '0');
    out += static_cast<char>((negative ? 0u - value : value) & 0xFF);
}

double ParseFloatLiteral(const std::string& text) {
    // A locale of our own: the process locale may use a decimal comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, cLocale);
}
