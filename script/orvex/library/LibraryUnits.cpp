/*
 * Queues unit texts and loads them in order, using a counter to remember how far it has come.
 */
#include "script/orvex/library/LibraryUnits.h"

#include <string>
#include <vector>

#include "platform/MessageLog.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

namespace {

std::vector<const char*>& UnitTexts() {
    static std::vector<const char*>* const texts = new std::vector<const char*>;
    return *texts;
}

// Index of the first text not yet tried. It advances past a failed unit too, so a bad text is
// logged once and not retried.
size_t LoadedUnits = 0;

} // namespace

void AddLibraryUnit(const char* text) {
    UnitTexts().push_back(text);
}

void LoadLibraryUnits() {
    for (; LoadedUnits < UnitTexts().size(); ++LoadedUnits) {
        std::string packed;
        if (!DecodePrecompiledText(UnitTexts()[LoadedUnits], packed)) {
            QEL_LOG(LOG_ERROR, u"decompressing code failed");
            continue;
        }
        LoadPrecompiledUnit(packed);
    }
}
