// orvexunit: writes the precompiled unit of an Orvex source file.
#include <iostream>

#include "script/orvex/unittool/UnitTool.h"

int main(int argc, char** argv) {
    return RunUnitTool(argc, argv, std::cout, std::cerr);
}
