// The JSON argument fuzz step on hand-made configurations and on mutations of them: wrong types,
// missing members, deep nesting, huge and odd numbers, broken texts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/script/orvex/runtime/fuzz/FuzzJsonArguments.h"

namespace {

// Pushes texts as raw bytes through the fuzz step FuzzJsonArguments: the listed configurations as
// written, one deeply nested array, then 300 mutated copies. Nothing compares a result, so a text
// passes when the step returns normally.
const char* const Configurations[] = {
    R"({"n":5,"f":2.5,"d":0.125,"s":"hey","a":[1,2,3],"b":true,"l":7})",
    R"({"n":1e300,"f":-1e300,"d":"nan","s":null,"a":[[1],[2]],"b":"true","l":-9223372036854775808})",
    R"({"n":18446744073709551615,"a":[1e20,-1e20,null,true,{}],"d":[0.5,1],"l":[1,2,3],"r":[1.5,"x"]})",
    R"({"a":"text","b":[true,false,1],"c":65,"f":[true,false],"s":"\u0000\u00e9"})",
    R"([1,2,3])",
    R"("just text")",
    R"(42)",
    R"(null)",
    R"({"a":[)",
    R"({)",
    "",
    "\xff\xfe",
};

void Feed(const std::string& text) {
    FuzzJsonArguments(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(JsonArguments, ConfigurationsAndTheirMutationsAreSafe) {
    for (const char* configuration : Configurations)
        Feed(configuration);
    Feed(std::string(5000, '[') + std::string(5000, ']'));
    // A fixed seed gives the same sequence of mutations on each run, so a failing round can be
    // repeated.
    std::mt19937 random(56);
    for (int round = 0; round < 300; ++round) {
        std::string text = Configurations[random() % std::size(Configurations)];
        // One to four overwrites; the emptiness test keeps the empty configuration from causing a
        // modulo by zero. The literal holds 18 characters, so index 18 picks its terminating NUL
        // and a text can also get a zero byte inside.
        for (int edits = 1 + random() % 4; edits > 0 && !text.empty(); --edits)
            text[random() % text.size()] = static_cast<char>("{}[]\",:0-9.eE\\ntfa"[random() % 19]);
        Feed(text);
    }
}

} // namespace
