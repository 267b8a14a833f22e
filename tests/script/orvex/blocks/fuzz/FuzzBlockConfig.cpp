/*
 * Reads arbitrary bytes as a configuration for several block kinds, writes the result and reads
 * that back. Nothing is compared, so only a crash or a sanitizer report fails.
 */
#include "tests/script/orvex/blocks/fuzz/FuzzBlockConfig.h"

#include <string>
#include <vector>

#include "script/orvex/blocks/BlockInfo.h"

void FuzzBlockConfig(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Two unset references put link positions 0 and 1 in range.
    const std::vector<TQelObjRef> links(2);
    for (int32_t kind : {0, 8, 12, 14, 25, 27, 32, 33, 99}) {
        BlockInfo block;
        block.kind = kind;
        block.ReadConfig(text, links);
        std::string written;
        std::vector<TObjectId> ids;
        block.WriteConfig(written, ids);
        BlockInfo again;
        again.kind = kind;
        again.ReadConfig(written, links);
        for (int32_t pin = 0; pin < again.InputCount(); ++pin)
            if (again.HasEditableDefault(pin)) again.GetDefaultText(pin);
    }
}
