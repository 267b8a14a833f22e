// Tree creator: keyword, number, character, string and regular-expression literals.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include "platform/wxString.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

using antlrcpp::Any;

// The node is widened to std::unique_ptr<INode> before it goes into the Any, because an Any is
// read back by the exact type it holds. CollectStatement asks for std::unique_ptr<INode>, and a
// stored std::unique_ptr<BoolNode> would not match.
Any OrvexTreeCreator::visitETrue(OrvexParser::ETrueContext* ctx) {
    return std::unique_ptr<INode>(std::make_unique<BoolNode>(true, SpanOf(ctx)));
}
Any OrvexTreeCreator::visitEFalse(OrvexParser::EFalseContext* ctx) {
    return std::unique_ptr<INode>(std::make_unique<BoolNode>(false, SpanOf(ctx)));
}
Any OrvexTreeCreator::visitENull(OrvexParser::ENullContext* ctx) {
    return std::unique_ptr<INode>(std::make_unique<NullNode>(SpanOf(ctx)));
}
Any OrvexTreeCreator::visitEInt(OrvexParser::EIntContext* ctx) {
    return Visit(RuleChild<OrvexParser::T_intContext>(ctx, OrvexParser::RuleT_int));
}
// Builds from the same child as visitEInt but returns the owned node directly, with no Any around
// it.
std::unique_ptr<INode> OrvexTreeCreator::MakeEInt(OrvexParser::EIntContext* ctx) {
    return Node(RuleChild<OrvexParser::T_intContext>(ctx, OrvexParser::RuleT_int));
}
Any OrvexTreeCreator::visitEDouble(OrvexParser::EDoubleContext* ctx) { return Visit(ctx->t_double()); }

// The suffix picks the node class: "10L" is cut to "10" and becomes an Int64Node, while "10"
// becomes an IntNode.
std::unique_ptr<INode> OrvexTreeCreator::MakeT_int(OrvexParser::T_intContext* ctx) {
    std::string text = TextOfContext(ctx);
    // back() is undefined on an empty string, so the emptiness test has to come first.
    if (!text.empty() && (text.back() == 'l' || text.back() == 'L')) {
        text.pop_back();
        auto node = std::make_unique<Int64Node>(SpanOf(ctx));
        node->value = ParseInt64Literal(text);
        return node;
    }
    return std::make_unique<IntNode>(ParseIntLiteral(text), SpanOf(ctx));
}
Any OrvexTreeCreator::visitT_int(OrvexParser::T_intContext* ctx) { return MakeT_int(ctx); }

// "1.5d" is cut to "1.5" and stored in a DoubleNode; "1.5" without the suffix is narrowed to float
// and stored in a FloatNode.
Any OrvexTreeCreator::visitT_double(OrvexParser::T_doubleContext* ctx) {
    std::string text = TextOfContext(ctx);
    if (!text.empty() && text.back() == 'd') {
        text.pop_back();
        auto node = std::make_unique<DoubleNode>(SpanOf(ctx));
        node->value = ParseFloatLiteral(text);
        return std::unique_ptr<INode>(std::move(node));
    }
    auto node = std::make_unique<FloatNode>(SpanOf(ctx));
    node->value = static_cast<float>(ParseFloatLiteral(text));
    return std::unique_ptr<INode>(std::move(node));
}

Any OrvexTreeCreator::visitEOneChar(OrvexParser::EOneCharContext* ctx) {
    std::string text = TextOf(ctx->ONECHAR_STRING());
    // Strips the quotes: 'a' has size 3, so one character is taken from position 1. Text shorter
    // than two characters has no pair of quotes and counts as empty.
    std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    std::string bytes;
    if (!inner.empty() && inner[0] == '\\') AppendEscape(bytes, inner);
    else bytes = inner;
    auto node = std::make_unique<CharNode>(SpanOf(ctx));
    wxString wide = Utf8ToWxString(bytes);
    // The first wide character alone becomes the value, cut to 16 bits; an empty literal gives 0.
    node->value = wide.empty() ? 0 : static_cast<uint16_t>(wide[0]);
    return std::unique_ptr<INode>(std::move(node));
}

// The head holds the text before the first interpolation; the pieces after it go to parts,
// with a format text for each.
template <class Part>
std::unique_ptr<INode> OrvexTreeCreator::StringLiteral(antlr4::ParserRuleContext* ctx, bool isWide,
                                                       const std::vector<Part*>& parts) {
    // parts and formats grow in step, so formats[i] always belongs to parts[i]. For "a${x}b" the
    // head text is "a", parts are x and a StringNode "b", and formats holds two entries, the
    // second one empty.
    auto head = std::make_unique<StringNode>(std::string(), SpanOf(ctx));
    head->isWide = isWide ? 1 : 0;
    std::string pending;
    bool headTaken = false;
    // The first flush closes the head even when its text is empty, so "$x" has an empty head and x
    // as its first part. Later flushes add the pending text as a part, or nothing when two
    // interpolations touch.
    auto flush = [&] {
        if (!headTaken) {
            head->text = pending;
            headTaken = true;
        } else if (!pending.empty()) {
            head->parts.push_back(std::make_unique<StringNode>(pending, NoSpan));
            head->formats.emplace_back();
        }
        pending.clear();
    };
    for (Part* part : parts) {
        if (auto* expression = part->interpolated_string_expression()) {
            // Text collected so far must be stored before the expression is added, or the pieces
            // would change order.
            flush();
            std::string format;
            for (auto* piece : expression->FORMAT_STRING()) format += TextOf(piece);
            head->formats.push_back(format);
            auto exps = expression->exp();
            // An interpolation without an expression still takes a slot, as a null part, which
            // keeps it level with the format pushed just before. Code that walks parts has to
            // expect null.
            head->parts.push_back(exps.empty() ? nullptr : Node(exps[0]));
        } else if (auto* name = part->SIMPLE_NAME()) {
            flush();
            head->formats.emplace_back();
            // The token's first character is not part of the name, so "$count" refers to the
            // variable count.
            head->parts.push_back(std::make_unique<VarNode>(InternSymbol(TextOf(name).substr(1)), SpanOf(part)));
        } else if (part->DOUBLE_DOLLAR()) {
            // Goes to the pending text without a flush: "a$$b" stays one piece, "a$b".
            pending += '$';
        } else if constexpr (std::is_same_v<Part, OrvexParser::Interpolated_regular_string_partContext>) {
            if (part->REGULAR_CHAR_INSIDE()) AppendEscape(pending, TextOf(part->REGULAR_CHAR_INSIDE()));
            else pending += TextOf(part->REGULAR_STRING_INSIDE());
        } else {
            if (part->VERBATIM_DOUBLE_QUOTE_INSIDE()) pending += '"';
            else pending += TextOf(part->VERBATIM_INSIDE_STRING());
        }
    }
    // Stores the text after the last interpolation; with no interpolation at all, this is where
    // the head gets the whole text.
    if (!pending.empty()) flush();
    return head;
}

Any OrvexTreeCreator::visitEInterpolatedString(OrvexParser::EInterpolatedStringContext* ctx) {
    using String = OrvexParser::Interpolated_regular_stringContext;
    using Part = OrvexParser::Interpolated_regular_string_partContext;
    auto* string = RuleChild<String>(ctx, OrvexParser::RuleInterpolated_regular_string);
    if (!string) return std::unique_ptr<INode>(std::make_unique<StringNode>(std::string(), SpanOf(ctx)));
    return StringLiteral(ctx, TokenChild(string, OrvexParser::INTERPOLATED_REGULAR_WSTRING_START) != nullptr,
                         RuleChildren<Part>(string, OrvexParser::RuleInterpolated_regular_string_part));
}

Any OrvexTreeCreator::visitEInterpolatedVString(OrvexParser::EInterpolatedVStringContext* ctx) {
    auto* string = ctx->interpolated_verbatim_string();
    if (!string) return std::unique_ptr<INode>(std::make_unique<StringNode>(std::string(), SpanOf(ctx)));
    return StringLiteral(ctx, string->INTERPOLATED_VERBATIM_WSTRING_START() != nullptr,
                         string->interpolated_verbatim_string_part());
}

// /pattern/flags becomes new Regex(pattern, flags); the last slash ends the pattern.
Any OrvexTreeCreator::visitERegex(OrvexParser::ERegexContext* ctx) {
    auto node = std::make_unique<NewNode>(SpanOf(ctx));
    node->type = bpType(TypeKind::Class, false, InternSymbol("Regex"));
    std::string text = TextOf(ctx->REGEX());
    size_t slash = text.rfind('/');
    std::string pattern, flags;
    // A slash at position 0 is the opening one and cannot also close the pattern; both strings
    // then stay empty. For "/a\/b/gi" the last slash is at 5, so the pattern is "a\/b", its
    // backslash kept, and the flags are "gi".
    if (slash != std::string::npos && slash >= 1) {
        pattern = text.substr(1, slash - 1);
        flags = text.substr(slash + 1);
    }
    node->args.push_back(std::make_unique<StringNode>(pattern, SpanOf(ctx)));
    // Passed even when empty, so the constructor call has two arguments whether or not flags were
    // written.
    node->args.push_back(std::make_unique<StringNode>(flags, SpanOf(ctx)));
    return std::unique_ptr<INode>(std::move(node));
}
