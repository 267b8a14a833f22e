// Feeds fuzz input to ParseSource and the tolerant parse, then prints what was built: nothing
// may crash, leak or throw. The printer recurses once per level of the tree, and a valid sum of
// ten thousand terms is ten thousand levels deep: it prints on a stack sized for that.
#include "tests/script/orvex/creator/fuzz/FuzzParseSource.h"

#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/creator/ParseSource.h"
#include "tests/platform/StackOfSize.h"

namespace {
void PrintAll(const CompileResult& result) {
    RunOnStackOfSize(size_t(256) << 20, [&] {
        for (const auto& cls : result.classes)
            if (cls) cls->Print(0);
        if (result.block) result.block->Print(0);
    });
}
} // namespace

void FuzzParseSource(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckContext context;
    PrintAll(ParseSource(text, context));
    std::vector<Diagnostic> diagnostics;
    PrintAll(ParseTolerant(text, false, diagnostics));
    PrintAll(ParseTolerant(text, true, diagnostics));
    ParseTypeText(text);
    ParseSignatureText(text);
}
