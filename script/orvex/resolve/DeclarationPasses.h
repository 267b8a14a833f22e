// The declaration passes of one unit, in order: its classes and enums made known to the context,
// class hierarchies resolved, extensions declared, then the fields of every class. Entries that
// an incomplete parse left null are skipped.
#pragma once

#include <memory>
#include <vector>

class CheckContext;
class ClassDef;
class EnumDef;
class ExtensionDef;

void RunDeclarationPasses(const std::vector<std::unique_ptr<ClassDef>>& classes,
                          const std::vector<std::unique_ptr<EnumDef>>& enums,
                          const std::vector<std::unique_ptr<ExtensionDef>>& extensions,
                          CheckContext& context);
