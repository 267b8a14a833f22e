/*
 * Writes a source to a temporary folder, runs the unit tool on it within the test process and
 * returns the first line of the tool's output file. A nonzero result fails the calling test.
 */
#include "tests/player/script/OrvexGameUnits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script/orvex/unittool/UnitTool.h"
#include "tests/platform/TempFolder.h"

std::string OrvexGameUnit(const char* mode, const std::string& source) {
    TempFolder folder;
    const std::string in = folder.Os("unit.oq"), out = folder.Os("unit.txt");
    // The unnamed stream closes at the end of this statement, so the source is written out before
    // the tool opens it.
    std::ofstream(in) << source;
    const char* argv[] = {"orvexunit", mode, "-o", out.c_str(), in.c_str()};
    std::ostringstream output, errors;
    EXPECT_EQ(RunUnitTool(5, argv, output, errors), 0) << errors.str();
    std::ifstream file(out);
    std::string unit;
    std::getline(file, unit);
    return unit;
}
