#include "script/orvex/resolve/DeclarationPasses.h"

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/Extensions.h"
#include "script/orvex/resolve/Signatures.h"

void RunDeclarationPasses(const std::vector<std::unique_ptr<ClassDef>>& classes,
                          const std::vector<std::unique_ptr<EnumDef>>& enums,
                          const std::vector<std::unique_ptr<ExtensionDef>>& extensions,
                          CheckContext& context) {
    for (const auto& cls : classes)
        if (cls) context.classes.Set(cls->symbol, cls.get());
    for (const auto& e : enums)
        if (e) context.enums.Set(e->symbol, e.get());
    for (const auto& cls : classes)
        if (cls) ResolveClassHierarchy(*cls, context);
    for (const auto& extension : extensions)
        if (extension) DeclareExtension(*extension, context);
    for (const auto& cls : classes)
        if (cls) DeclareFields(*cls, context);
}
