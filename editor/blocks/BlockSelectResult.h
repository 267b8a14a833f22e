// BlockSelectResult: what the block chooser delivers for a picked entry: the block kind to make
// and the class member (or overridden function) it stands for. The references point into the
// compiler's class tables and are only valid while those tables stand.
#pragma once

#include <cstdint>
#include <string>

#include "script/orvex/compiler/bpType.h"

class ClassDef;
class FieldDef;
class FunctionDef;
class IFunctionDef;
class VariableDef;

struct BlockSelectResult {
    ClassDef* classDef = nullptr;
    FunctionDef* function = nullptr;
    IFunctionDef* declaredFunction = nullptr;
    VariableDef* variable = nullptr;
    FieldDef* field = nullptr;
    bool isConstructor = false;
    int32_t kind = 0;
    // Only for the "Override " and "Implement " entries.
    std::string name;
    bpType functionType;
};
