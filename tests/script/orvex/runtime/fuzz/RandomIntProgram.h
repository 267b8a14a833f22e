// Random well-typed int programs with the value they must return: three locals, then assignments,
// if/else and counted loops over expressions with every int operator (32-bit wrap, truncating
// division, shifts masked to the width). Half the programs keep the three values in the fields of a
// struct local and add statements that copy it: through a function's parameter and result, into a
// copy whose fields are swapped back, and through an array element. The choices come from a source of
// numbers, so that a test draws them from a seeded generator and a fuzz target from its input bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class RandomIntProgram {
public:
    explicit RandomIntProgram(std::function<uint32_t()> next) : next(std::move(next)) {}

    // A unit whose Main.Run returns expected.
    std::string Make(int32_t& expected);

private:
    struct Expression {
        std::string text;
        std::function<int32_t(const int32_t*)> value; // of the locals a, b, c
    };
    struct Statement {
        std::string text;
        std::function<void(int32_t*)> run;
    };
    int32_t Literal();
    Expression MakeExpression(int depth);
    Statement MakeStatement(int depth);
    Statement MakeStructStatement();
    std::string Name(uint32_t i) const;

    std::function<uint32_t()> next;
    bool inStruct = false;
};
