// The toolkit's key codes (the key field of key events). Keys without a code give 255.
#pragma once

#include <cstdint>

enum KeyCode : uint32_t {
    kKeyA = 0,  // letters A to Z: 0 to 25
    kKey0 = 26, // digits of the main row: 26 to 35
    kKeyEscape = 36,
    kKeyLeftControl = 37,
    kKeyLeftShift = 38,
    kKeyLeftAlt = 39,
    kKeyRightControl = 41,
    kKeyRightShift = 42,
    kKeyRightAlt = 43,
    kKeyMenu = 45,
    kKeyLeftBracket = 46,
    kKeyRightBracket = 47,
    kKeySemicolon = 48,
    kKeyComma = 49,
    kKeyPeriod = 50,
    kKeyApostrophe = 51,
    kKeySlash = 52,
    kKeyBackslash = 53,
    kKeySpace = 57,
    kKeyReturn = 58,
    kKeyBackspace = 59,
    kKeyTab = 60,
    kKeyPageUp = 61,
    kKeyPageDown = 62,
    kKeyEnd = 63,
    kKeyHome = 64,
    kKeyInsert = 65,
    kKeyDelete = 66,
    kKeyPadMemAdd = 67,
    kKeyPadMemSubtract = 68,
    kKeyPadMemMultiply = 69,
    kKeyPadMemDivide = 70,
    kKeyLeft = 71,
    kKeyRight = 72,
    kKeyUp = 73,
    kKeyDown = 74,
    kKeyPad0 = 75, // keypad digits: 75 to 84
    kKeyF1 = 85,   // F1 to F15: 85 to 99
    kKeyPause = 100,
    kKeyLess = 101,
    kKeyGreater = 102,
    kKeyPadEnter = 103,
    kKeyLeftSystem = 104,
    kKeyRightSystem = 105,
    kKeyOther = 255,
};

// Return or keypad Enter: either confirms where a box takes Enter.
constexpr bool IsEnterKey(uint32_t key) {
    return key == kKeyReturn || key == kKeyPadEnter;
}
