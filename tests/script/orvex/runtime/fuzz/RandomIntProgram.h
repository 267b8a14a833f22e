// Random well-typed int programs with the value they must return: three locals, then assignments,
// if/else and counted loops over expressions with every int operator (32-bit wrap, truncating
// division, shifts masked to the width). The choices come from a source of numbers, so that a
// test draws them from a seeded generator and a fuzz target from its input bytes.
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

    std::function<uint32_t()> next;
};
