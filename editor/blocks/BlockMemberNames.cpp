/*
 * Turns stored member names into display text through a small table of language keys, passing
 * names that are not in it through unchanged.
 */
#include "editor/blocks/BlockMemberNames.h"

#include "editor/objects/LanguageTexts.h"

namespace {

constexpr struct {
    const char* name;
    const char* key;
} kSpecialMemberKeys[] = {
    {".ctor", "BlockConstructor"}, {".dtor", "BlockDestructor"}, {".sctor", "BlockStaticConstructor"}};

} // namespace

std::string ShownMemberName(const std::string& name) {
    for (const auto& special : kSpecialMemberKeys)
        if (name == special.name) return GetLanguageText(special.key);
    return name;
}

std::string ShownCallTitle(const std::string& cls, const std::string& name) {
    // Handled first because this title names only the class; an ordinary pair such as "Door" and
    // "Open" becomes "Door.Open".
    if (name == ".ctor") return GetLanguageTextWith("BlockNewObject", cls);
    return cls + "." + ShownMemberName(name);
}
