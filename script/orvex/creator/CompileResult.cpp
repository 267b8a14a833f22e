// Ownership of a parsed unit.
#include "script/orvex/creator/CompileResult.h"

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"

// Defines the special members where the included headers complete the declaration classes, since a
// unique_ptr cannot delete a merely forward-declared class.
CompileResult::CompileResult() = default;
CompileResult::~CompileResult() = default;
CompileResult::CompileResult(CompileResult&&) noexcept = default;
CompileResult& CompileResult::operator=(CompileResult&&) noexcept = default;
