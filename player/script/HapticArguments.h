// HapticArguments: what the haptic commands share: the effect and direction words, numeric
// arguments with -1 for "not given", and the game controller they act on.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/wxString.h"
#include "runtime/control/TGamepadBackend.h"

class TArgParser;
class TArgSyntax;
class TGameController;

struct HapticWord {
    const char16_t* word;
    uint16_t type;
};

struct HapticArgumentDoc {
    const char16_t* name;
    const char16_t* text;
};

// The type of the first accepted word equal to the word (case kept); false, with the warning
// "Unsupported property '%s'.", for any other.
bool FindHapticType(const wxString& word, std::initializer_list<HapticWord> accepted, uint16_t& type);
// The integer argument at index, -1 when it is not given.
int32_t HapticNumber(const TArgParser& parser, unsigned index);
// -1 ("not given") leaves the member 0; other values are truncated to the member's width.
template <class Member> Member HapticMember(int32_t value) {
    return value == -1 ? Member(0) : static_cast<Member>(value);
}
// The direction word at index and the optional values dir0..dir2 after it; false with the
// warning for a word other than none, polar, cartesian and spherical.
bool ReadHapticDirection(const TArgParser& parser, unsigned index, THapticEffect& effect);

// Mandatory integers with their texts, each ending in a line feed.
void AddHapticNumbers(TArgSyntax& syntax, std::initializer_list<HapticArgumentDoc> numbers);
// The direction word and the three optional direction values.
void AddHapticDirection(TArgSyntax& syntax);
// The effect word argument with the text that lists the accepted words.
void AddHapticEffectType(TArgSyntax& syntax, const wxString& words);

// Null when no game control runs.
TGameController* PlayerGameController();
// Puts the created effect's id (or -1) into the result and pushes it.
void PushHapticEffectId(int32_t id);
void PushHapticStatus(bool status);
