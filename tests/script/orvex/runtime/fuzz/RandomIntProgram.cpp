/*
 * Builds a random script program and works out its result in C++ at the same time. Every
 * expression and statement is a pair of source text and a closure with the same effect on an array
 * of three ints, so text and closure must be changed together. Make draws the locals, runs each
 * statement's closure as it appends the text, and evaluates the final expression for the expected
 * value. All choices come from next(), so the order of the draws decides which program an input
 * stands for.
 */
#include "tests/script/orvex/runtime/fuzz/RandomIntProgram.h"

#include <climits>
#include <memory>
#include <utility>

namespace {

// Keeps the low 32 bits, as int arithmetic in the script must: 2147483647 + 1 becomes -2147483648.
int32_t WrapInt(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The smallest int is written as an expression, as the language has no such literal.
std::string IntText(int32_t v) {
    // The parentheses keep it one operand; without them a product would take in only the first
    // number.
    if (v == INT32_MIN) return "(-2147483647 - 1)";
    return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
}

std::string LocalName(uint32_t i) {
    return std::string(1, static_cast<char>('a' + i));
}

} // namespace

// With the struct in use, a, b and c only initialise s, and the three array slots then stand for
// its fields.
std::string RandomIntProgram::Name(uint32_t i) const {
    return inStruct ? "s." + LocalName(i) : LocalName(i);
}

// Copies of the struct local that must leave its values as they were (or swap two of them).
RandomIntProgram::Statement RandomIntProgram::MakeStructStatement() {
    // The blocks opened with "if (true)" give t and all a scope of their own, so a statement can
    // occur more than once. In the swap, t is copied first: (1, 2) becomes (2, 1) only if writing
    // s.a leaves t alone.
    switch (next() % 3) {
    case 0:
        return {"s = Main.Pass(s); ", [](int32_t*) {}};
    case 1:
        return {"if (true) { V t = s; s.a = t.b; s.b = t.a; } ", [](int32_t* v) { std::swap(v[0], v[1]); }};
    default:
        return {"if (true) { V[] all = [s, s]; all[0].c = 0; s = all[1]; } ", [](int32_t*) {}};
    }
}

int32_t RandomIntProgram::Literal() {
    static const int32_t edges[] = {0, 1, -1, 2, 7, 31, 32, INT32_MAX, INT32_MIN, 65536, -65536};
    // About a third of the literals are edge values, which random words would hardly ever hit.
    if (next() % 3 == 0) return edges[next() % (sizeof edges / sizeof edges[0])];
    return static_cast<int32_t>(next());
}

RandomIntProgram::Expression RandomIntProgram::MakeExpression(int depth) {
    // Depth 0 must give a leaf, which ends the recursion; depth 4, where Make starts, never does,
    // so the result has at least one operator.
    if (depth == 0 || (depth < 4 && next() % 4 == 0)) {
        if (next() % 2) {
            const uint32_t i = next() % 3;
            return {Name(i), [i](const int32_t* v) { return v[i]; }};
        }
        const int32_t c = Literal();
        return {IntText(c), [c](const int32_t*) { return c; }};
    }
    // Shared pointers, because the closures outlive this call and are copied along with the
    // Expression.
    auto l = std::make_shared<Expression>(MakeExpression(depth - 1));
    auto r = std::make_shared<Expression>(MakeExpression(depth - 1));
    // The operands are widened to 64 bits, where no sum, difference or product of two ints
    // overflows; WrapInt then cuts the result down.
    const auto binary = [&](const char* op, int32_t (*f)(int64_t, int64_t)) {
        return Expression{"(" + l->text + " " + op + " " + r->text + ")",
                          [l, r, f](const int32_t* v) { return f(l->value(v), r->value(v)); }};
    };
    switch (next() % 12) {
    case 0:
        return binary("+", [](int64_t a, int64_t b) { return WrapInt(a + b); });
    case 1:
        return binary("-", [](int64_t a, int64_t b) { return WrapInt(a - b); });
    case 2:
        return binary("*", [](int64_t a, int64_t b) { return WrapInt(a * b); });
    case 3: // never by zero: the divisor is made odd
        return {"(" + l->text + " / (" + r->text + " | 1))", [l, r](const int32_t* v) {
                    const int64_t a = l->value(v), d = r->value(v) | 1;
                    // A divisor of -1 comes from -1 or -2, as -2 | 1 is -1. For -2147483648 the
                    // 64-bit negation is 2147483648, which wraps back to -2147483648.
                    return d == -1 ? WrapInt(-a) : WrapInt(a / d);
                }};
    case 4:
        return {"(" + l->text + " % (" + r->text + " | 1))", [l, r](const int32_t* v) {
                    const int64_t a = l->value(v), d = r->value(v) | 1;
                    // Otherwise the remainder takes the sign of the dividend, as in C++: -7 % 3 is
                    // -1.
                    return d == -1 ? 0 : WrapInt(a % d);
                }};
    case 5:
        return binary("&", [](int64_t a, int64_t b) { return WrapInt(a & b); });
    case 6:
        return binary("|", [](int64_t a, int64_t b) { return WrapInt(a | b); });
    case 7:
        return binary("^", [](int64_t a, int64_t b) { return WrapInt(a ^ b); });
    case 8:
        return {"(" + l->text + " << (" + r->text + " & 31))", [l, r](const int32_t* v) {
                    // Shifting as unsigned drops the bits above 31: 3 << 31 gives -2147483648.
                    return WrapInt(
                        static_cast<int64_t>(static_cast<uint32_t>(l->value(v)) << (r->value(v) & 31)));
                }};
    case 9:
        // Counts on a shift that keeps the sign: -8 >> 1 is -4.
        return {"(" + l->text + " >> (" + r->text + " & 31))",
                [l, r](const int32_t* v) { return l->value(v) >> (r->value(v) & 31); }};
    case 10: {
        auto t = std::make_shared<Expression>(MakeExpression(depth - 1));
        return {
            "(" + l->text + " < " + r->text + " ? " + t->text + " : " + r->text + ")",
            [l, r, t](const int32_t* v) { return l->value(v) < r->value(v) ? t->value(v) : r->value(v); }};
    }
    default: {
        auto t = std::make_shared<Expression>(MakeExpression(depth - 1));
        // Written without inner parentheses, so it also checks that || binds more loosely than the
        // comparisons and more tightly than ?:.
        return {"(" + l->text + " == " + r->text + " || " + t->text + " >= " + r->text + " ? 1 : 0)",
                [l, r, t](const int32_t* v) {
                    return l->value(v) == r->value(v) || t->value(v) >= r->value(v) ? 1 : 0;
                }};
    }
    }
}

RandomIntProgram::Statement RandomIntProgram::MakeStatement(int depth) {
    if (inStruct && next() % 4 == 0) return MakeStructStatement();
    // At depth 0 only an assignment is left, and no word is drawn for the choice.
    const uint32_t kind = depth > 0 ? next() % 4 : 0;
    if (kind <= 1) {
        const uint32_t i = next() % 3;
        auto e = std::make_shared<Expression>(MakeExpression(3));
        return {Name(i) + " = " + e->text + "; ", [i, e](int32_t* v) { v[i] = e->value(v); }};
    }
    auto inner = std::make_shared<Statement>(MakeStatement(depth - 1));
    if (kind == 2) {
        auto l = std::make_shared<Expression>(MakeExpression(2));
        auto r = std::make_shared<Expression>(MakeExpression(2));
        auto other = std::make_shared<Statement>(MakeStatement(depth - 1));
        return {"if (" + l->text + " <= " + r->text + ") { " + inner->text + "} else { " + other->text + "} ",
                [l, r, inner, other](int32_t* v) {
                    if (l->value(v) <= r->value(v))
                        inner->run(v);
                    else
                        other->run(v);
                }};
    }
    // A counted loop whose body may leave it early.
    const int32_t count = static_cast<int32_t>(next() % 5);
    const uint32_t watched = next() % 3;
    const std::string counter = "n" + std::to_string(depth); // nested loops count apart
    // The break is tested after the body, so a count of 0 runs nothing and the watched value does
    // not matter then. With counts of at most 4 and two levels of nesting, a body runs at most 16
    // times.
    return {"for (int " + counter + " = 0; " + counter + " < " + std::to_string(count) + "; " + counter +
                "++) { " + inner->text + "if (" + Name(watched) + " == 0) { break; } } ",
            [count, watched, inner](int32_t* v) {
                for (int32_t i = 0; i < count; ++i) {
                    inner->run(v);
                    if (v[watched] == 0) break;
                }
            }};
}

std::string RandomIntProgram::Make(int32_t& expected) {
    // Has to be settled before any statement or expression is made, as Name and MakeStatement
    // depend on it.
    inStruct = next() % 2 == 1;
    int32_t locals[3];
    std::string body;
    for (uint32_t i = 0; i < 3; ++i) {
        locals[i] = Literal();
        body += "int " + LocalName(i) + " = " + IntText(locals[i]) + "; ";
    }
    if (inStruct) body += "V s = V(a, b, c); ";
    const int statements = static_cast<int>(next() % 4);
    for (int s = 0; s < statements; ++s) {
        const Statement statement = MakeStatement(2);
        body += statement.text;
        // Run at once and in text order, so locals holds what the script's variables will hold at
        // its return.
        statement.run(locals);
    }
    const Expression result = MakeExpression(4);
    expected = result.value(locals);
    // The class is left open, so that Pass can be added inside it when the struct is used.
    const std::string main = "class Main { static int Run() { " + body + "return " + result.text + "; } ";
    if (!inStruct) return main + "}";
    return "struct V { int a; int b; int c; } " + main + "static V Pass(V v) { V w = v; return w; } }";
}
