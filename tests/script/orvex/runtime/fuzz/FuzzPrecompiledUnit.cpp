/*
 * Feeds bytes to the precompiled-unit readers and prints whatever they accept, so that the nodes
 * read are walked and not just built. Rejected input simply ends the round.
 */
#include "tests/script/orvex/runtime/fuzz/FuzzPrecompiledUnit.h"

#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/UnitReader.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

void FuzzPrecompiledUnit(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    UnitReader reader(data, size);
    std::string printed;
    // Only AtEnd stops the loop, so TopLevel has to move the reader on or end it even when it
    // returns no node.
    if (reader.Header())
        while (!reader.AtEnd())
            if (auto node = reader.TopLevel()) printed += node->Print(0);
    CompileResult unit;
    std::string error;
    if (ReadPrecompiledUnit(std::string(reinterpret_cast<const char*>(data), size), unit, error))
        for (auto& cls : unit.classes)
            printed += cls->Print(0);
}

void FuzzPrecompiledText(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    std::string packed;
    // Text that does not decode leaves nothing to read; otherwise the decoded bytes take the
    // packed path.
    if (!DecodePrecompiledText(std::string(reinterpret_cast<const char*>(data), size), packed)) return;
    CompileResult unit;
    std::string error, printed;
    if (ReadPrecompiledUnit(packed, unit, error))
        for (auto& cls : unit.classes)
            printed += cls->Print(0);
}
