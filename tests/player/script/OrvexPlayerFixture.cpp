/*
 * Turns the test parameter into the mode name, Interpreted or MachineCode, for test names.
 */
#include "tests/player/script/OrvexPlayerFixture.h"

std::string OrvexModeName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Interpreted" : "MachineCode";
}
