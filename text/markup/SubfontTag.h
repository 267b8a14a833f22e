// SubfontTag: switches the text it covers to one of the font's sub-fonts ("b", "i", "2" ... "8").
#pragma once

#include "text/markup/FXTag.h"

class SubfontTag : public FXTag {
public:
    explicit SubfontTag(uint32_t index) : FXTag(kSubfont), subFont(index) {}
    void ApplyStyle(TagRange& range) override { range.subFont = int32_t(subFont); }

    uint32_t subFont;
};
