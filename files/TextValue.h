// TextValue: one element of a text-list field: a text, its speech file and its language.
#pragma once

#include <cstdint>

#include "files/TUtf8String.h"

struct TextValue {
    TUtf8String text;
    TUtf8String sound;
    int32_t language = -1;

    bool operator==(const TextValue& other) const {
        return text == other.text && sound == other.sound && language == other.language;
    }
};
