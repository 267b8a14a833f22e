/*
 * Lets scripts hold a TSprite directly in their value storage and gives them its members. The
 * functions reach the storage through Live, which builds a default sprite where the bytes are
 * still zero, except SpriteInit, which always builds a new one. SpriteCleanUp returns storage to
 * the zero state, so a value can go through release and reuse repeatedly.
 */
#include "script/orvex/library/SpriteMembers.h"

#include <cstring>
#include <new>

#include "files/TSprite.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

static_assert(sizeof(TSprite) <= 64, "a sprite value has 64 bytes");

namespace {

// Storage that was never built (an element of a new array, say) is all zero, which holds no
// text; it becomes a default sprite before use.
TSprite* Live(void* storage) {
    // The first eight bytes alone decide, which relies on a built sprite never having them all
    // zero.
    uint64_t first;
    std::memcpy(&first, storage, sizeof first);
    if (!first) return new (storage) TSprite();
    return std::launder(static_cast<TSprite*>(storage));
}
// Reading may write: zero storage gets a default sprite built in it even through a const pointer.
const TSprite* Live(const void* storage) {
    return Live(const_cast<void*>(storage));
}

// Destroyed in place and left zero, so that the storage may be released again or rebuilt.
void SpriteCleanUp(void* s) {
    // Zero storage is first built and then destroyed, which is what lets a second release pass.
    Live(s)->~TSprite();
    std::memset(s, 0, sizeof(TSprite));
}
// Does not destroy earlier content, so it is meant for storage that holds no sprite; leftover
// bytes there do no harm.
void SpriteInit(void* f) {
    std::memset(f, 0, sizeof(TSprite));
    new (f) TSprite();
}
void SpriteAssign(void* a, const void* b) {
    if (a != b) *Live(a) = *Live(b);
}
// A copy construction over whatever the value held.
void SpriteClone(void* to, const void* i) {
    // Without this test the clean-up below would destroy the source before it is copied.
    if (to == i) return;
    const TSprite* from = Live(i);
    SpriteCleanUp(to);
    new (to) TSprite(*from);
}
void SpriteToString(const void* i, ScriptString* result) {
    result->Set(Live(i)->ToLuaString().ToUtf8());
}
void SpriteGetPath(const void* i, ScriptString* result) {
    result->Set(Live(i)->GetPath().ToUtf8());
}
void SpriteSetPath(void* i, const ScriptString* path) {
    // The text is passed by its two ends, so its length comes from the view and not from a
    // terminating zero.
    const std::string_view text = path->View();
    Live(i)->SetPath(TUtf8String(text.data(), text.data() + text.size()));
}

const NativeParam SpriteOnly[] = {{"s", TypeCode::Sprite}, {nullptr, 0}};
const NativeParam SpriteInPlace[] = {{"a", TypeCode::RefSprite}, {"b", TypeCode::Sprite}, {nullptr, 0}};
const NativeParam SpriteCopy[] = {{"to", TypeCode::Sprite}, {"i", TypeCode::Sprite}, {nullptr, 0}};
const NativeParam SpritePath[] = {{"i", TypeCode::Sprite}, {"path", TypeCode::String}, {nullptr, 0}};
const char* const SpritePathNames[] = {"i", "path"};

// clang-format off
const NativeMethodRecord SpriteMethods[] = {
    {"CleanUp", 1, NativeCode(&SpriteCleanUp), TypeCode::Void, SpriteOnly, 0, nullptr},
    {"Init", 1, NativeCode(&SpriteInit), TypeCode::Void, SpriteOnly, 0, nullptr},
    {"Assign", 1, NativeCode(&SpriteAssign), TypeCode::Void, SpriteInPlace, 0, nullptr},
    {"Clone", 1, NativeCode(&SpriteClone), TypeCode::Void, SpriteCopy, 0, nullptr},
    {"ToString", 1, NativeCode(&SpriteToString), TypeCode::String, SpriteOnly, 0, nullptr},
    {"GetPath", 1, NativeCode(&SpriteGetPath), TypeCode::String, SpriteOnly, 0, nullptr},
    {"SetPath", 1, NativeCode(&SpriteSetPath), TypeCode::Void, SpritePath, 0, SpritePathNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

void StoreSprite(void* storage, const TSprite& sprite) {
    *Live(storage) = sprite;
}

// The reference points into the storage itself and is valid only until that value is released or
// rebuilt.
const TSprite& StoredSprite(const void* storage) {
    return *Live(storage);
}

void AddSpriteMembers(ClassDef& sprite) {
    DeclareNativeRecords(sprite, SpriteMethods, nullptr, nullptr);
    // The class also gets the functions directly as its struct hooks, so release, assignment and
    // cloning through them follow the same rules as the script methods.
    sprite.structRelease = &SpriteCleanUp;
    sprite.structAssign = &SpriteAssign;
    sprite.structClone = &SpriteClone;
}
