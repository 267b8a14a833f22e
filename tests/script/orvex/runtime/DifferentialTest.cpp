// Random well-typed int programs compiled through the driver: machine code, the interpreter and
// the same program evaluated here must agree (32-bit wrap, truncating division, shifts).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

struct Expression {
    std::string text;
    int32_t value;
};

class ProgramMaker {
public:
    explicit ProgramMaker(uint32_t seed) : random(seed) {}

    // Three locals a, b, c with random values, then an expression over them.
    std::string MakeProgram(int32_t& expected) {
        int32_t locals[3];
        std::string body;
        for (int i = 0; i < 3; ++i) {
            locals[i] = Literal();
            body += "int " + std::string(1, char('a' + i)) + " = " + Text(locals[i]) + "; ";
        }
        values = locals;
        const Expression e = Make(4);
        expected = e.value;
        return "class Main { static int Run() { " + body + "return " + e.text + "; } }";
    }

private:
    int32_t Literal() {
        static const int32_t edges[] = {0, 1, -1, 2, 7, 31, 32, INT32_MAX, INT32_MIN, 65536, -65536};
        if (random() % 3 == 0) return edges[random() % (sizeof edges / sizeof edges[0])];
        return static_cast<int32_t>(random());
    }
    // A literal's text; the smallest int is written as an expression, as the language has no such literal.
    static std::string Text(int32_t v) {
        if (v == INT32_MIN) return "(-2147483647 - 1)";
        return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
    }

    Expression Make(int depth) {
        if (depth == 0 || (depth < 4 && random() % 4 == 0)) {
            if (random() % 2) {
                const int i = static_cast<int>(random() % 3);
                return {std::string(1, char('a' + i)), values[i]};
            }
            const int32_t v = Literal();
            return {Text(v), v};
        }
        const Expression l = Make(depth - 1), r = Make(depth - 1);
        const int64_t a = l.value, b = r.value;
        switch (random() % 12) {
        case 0:
            return {"(" + l.text + " + " + r.text + ")", Wrap(a + b)};
        case 1:
            return {"(" + l.text + " - " + r.text + ")", Wrap(a - b)};
        case 2:
            return {"(" + l.text + " * " + r.text + ")", Wrap(a * b)};
        case 3: {
            const int32_t d = static_cast<int32_t>(b | 1); // never zero
            return {"(" + l.text + " / (" + r.text + " | 1))", d == -1 ? Wrap(-a) : Wrap(a / d)};
        }
        case 4: {
            const int32_t d = static_cast<int32_t>(b | 1);
            return {"(" + l.text + " % (" + r.text + " | 1))", d == -1 ? 0 : Wrap(a % d)};
        }
        case 5:
            return {"(" + l.text + " & " + r.text + ")", Wrap(a & b)};
        case 6:
            return {"(" + l.text + " | " + r.text + ")", Wrap(a | b)};
        case 7:
            return {"(" + l.text + " ^ " + r.text + ")", Wrap(a ^ b)};
        case 8:
            return {"(" + l.text + " << (" + r.text + " & 31))",
                    Wrap(static_cast<int64_t>(static_cast<uint32_t>(a) << (b & 31)))};
        case 9:
            return {"(" + l.text + " >> (" + r.text + " & 31))", Wrap(static_cast<int32_t>(a) >> (b & 31))};
        case 10: {
            const Expression t = Make(depth - 1);
            return {"(" + l.text + " < " + r.text + " ? " + t.text + " : " + r.text + ")",
                    a < b ? t.value : r.value};
        }
        default: {
            const Expression t = Make(depth - 1);
            return {"(" + l.text + " == " + r.text + " || " + t.text + " >= " + r.text + " ? 1 : 0)",
                    a == b || t.value >= b ? 1 : 0};
        }
        }
    }

    std::mt19937 random;
    const int32_t* values = nullptr;
};

TEST(Differential, RandomIntProgramsAgreeOnBothBackEndsAndWithCpp) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        ProgramMaker maker(seed);
        int32_t expected = 0;
        const std::string source = maker.MakeProgram(expected);
        CompiledUnit native(source, false);
        ASSERT_TRUE(native.compiled) << source;
        EXPECT_EQ(native.Run("Main", "Run"), expected) << source;
        CompiledUnit interpreted(source, true);
        ASSERT_TRUE(interpreted.compiled) << source;
        EXPECT_EQ(interpreted.Run("Main", "Run"), expected) << source;
    }
}

} // namespace
