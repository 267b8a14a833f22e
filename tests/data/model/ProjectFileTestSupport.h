// Helpers of the project-file tests: a populated test project, a field-by-field comparison
// of two projects, and scratch files.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectFileTestSchema.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace files_test {

// The name carries a quote, an ampersand and angle brackets, so a sprite written to XML has to be
// escaped and read back. The y is the negated x, so swapped coordinates show up: x 3 gives the
// point (3, -3).
inline TSprite MakeSprite(const char* path, int32_t pause, int32_t x) {
    TSprite sprite;
    sprite.SetPath(TUtf8String(path));
    sprite.SetName(TUtf8String("frame \"a\" & <b>"));
    sprite.SetPause(pause);
    sprite.SetPosition(wxPoint(x, -x));
    return sprite;
}

// Gives every field of a thing a value that differs from its default and from other things.
inline void FillThing(const TQelObjRef& thing, int32_t n) {
    TQuelvarineObject* object = thing.Get();
    const int32_t quiet = TQuelvarineObject::kQuietIfDifferent;
    object->SetBool(kBool, n % 2 == 1, quiet);
    // Thing 1 takes the smallest 32-bit value, whose sign and size are easily lost in a
    // conversion; the others get small multiples, such as -2000 for n 2.
    object->SetInt(kInt, n == 1 ? INT32_MIN : -n * 1000, quiet);
    // The bytes C3 A4 are one letter, ä, in UTF-8. The space after them ends the hex escape, which
    // would otherwise run on over further hex digits.
    object->SetString(
        kString,
        TUtf8String(("quote \" amp & lt < gt > apos ' tab \t \xC3\xA4 " + std::to_string(n)).c_str()), quiet);
    object->SetPath(kPath, wxString::Format(u"pictures/p%d.png", n), quiet);
    // 0.1f has no exact binary form, so a text file must hold enough digits to give the same float
    // again; n 2 gives -3, which is exact.
    object->SetFloat(kFloat, n == 1 ? 0.1f : -1.5f * static_cast<float>(n), quiet);
    object->SetPoint(kPoint, wxPoint(n, -n), quiet);
    object->SetRect(kRect, TRect(n, 2 * n, 10 + n, 20 + n), quiet);
    object->SetSprite(kSprite, MakeSprite("sprites/walk.png", 100 + n, n), quiet);
    TextValue text;
    text.text = TUtf8String(("Hello <" + std::to_string(n) + ">").c_str());
    text.sound = TUtf8String("speech/1.ogg");
    text.language = n;
    // This entry leaves its sound and language at their defaults, so the list mixes a full text
    // with a partly filled one.
    TextValue silent;
    silent.text = TUtf8String("no sound");
    object->SetTextList(kTexts, TTextList{text, silent}, quiet);
    object->SetBoolList(kBools, std::vector<bool>{true, false, n % 2 == 0}, quiet);
    object->SetIntList(kInts, TIntList{n, 0, INT32_MIN, INT32_MAX}, quiet);
    object->SetStringList(kStrings, TStringList{TUtf8String("return a/2 > 1"), TUtf8String("x\\y")}, quiet);
    object->SetPathList(kPaths, TStringList{TUtf8String("music/a.ogg"), TUtf8String("b.ogg")}, quiet);
    object->SetFloatList(kFloats, TFloatList{0.25f, -3.0f, static_cast<float>(n)}, quiet);
    object->SetPointList(kPoints, TPointList{wxPoint(1, 2), wxPoint(-n, n)}, quiet);
    object->SetRectList(kRects, TRectList{TRect(0, 0, 1, 1), TRect(-5, -6, 7, 8)}, quiet);
    object->SetSpriteList(kSprites, TSpriteList{MakeSprite("a/b.png", -1, 0), MakeSprite("c.png", 5, n)},
                          quiet);
}

// The game object owns three things; the first owns the second through a list and the third
// through a single link; references cross between them. A loading and an active exist too.
inline void Populate(FileTestProject& project) {
    const TQelObjRef game = project.GetGameObject();
    game->SetString(kGameText, TUtf8String("A game & its <text>"), 2);
    game->SetPoint(kGamePoint, wxPoint(640, 480), 2);
    game->SetInt(kGameRules, 7, 2);
    game->SetInt(kGameState, 99, 2);
    // The tests look things up by id, and the ids follow the order of creation: first is 0, second
    // is 1, third is 2. Adding or moving a creation here shifts them.
    const TQelObjRef first = project.CreateObject(kThings, game, kGameThings, false);
    const TQelObjRef second = project.CreateObject(kThings, first, kChildren, false);
    const TQelObjRef third = project.CreateObject(kThings, first, kOwned, false);
    first.SetName(TUtf8String("first"));
    second.SetName(TUtf8String("second <2>"));
    third.SetName(TUtf8String(""));
    // The number passed is the thing's id plus one, which avoids 0, where the integer, the float
    // and the point would all be zero.
    FillThing(first, 1);
    FillThing(second, 2);
    FillThing(third, 3);
    first->AddLink(kLink, second.GetId(), false);
    second->AddLink(kRefs, first.GetId(), false);
    second->AddLink(kRefs, third.GetId(), false);
    second->SetLinkAny(kRefs, false);
    third->SetLinkAny(kLink, false);
    game->AddLink(kGameFirst, first.GetId(), false);
    const TQelObjRef loading = project.CreateObject(kLoadings, TQelObjRef(), -1, false);
    loading->SetInt(kLoadingInt, 21, 2);
    loading->SetSprite(kLoadingSprite, MakeSprite("load.png", 0, 3), 2);
    const TQelObjRef active = project.CreateObject(kActives, TQelObjRef(), -1, false);
    active->SetInt(kActiveInt, 5, 2);
    // 42 is unlike the next free id, which is 3 after these three things, so a file that loses
    // this value is noticed.
    project.GetTable(kThings)->SetVersionedId(42);
    project.SetProjectType(0);
    project.SetRevision(12);
}

// Every field of every object that a file of the kind holds is equal in both projects.
inline void ExpectEqualProjects(TQuelvarine& expected, TQuelvarine& actual, int32_t fileKind = 0) {
    std::vector<FieldDifference> differences;
    // The selection lives in the data group, so it has to be made before ProcessFields walks an
    // object of that group; group -1 belongs to the game object.
    expected.GetDataGroup(-1)->SelectFields(fileKind, false, true);
    expected.GetGameObject()->ProcessFields(5, nullptr, actual.GetGameObject().Get(), &differences);
    EXPECT_EQ(actual.GetGameObject()->GetName(), expected.GetGameObject()->GetName());
    EXPECT_EQ(actual.GetProjectType(), expected.GetProjectType());
    EXPECT_EQ(actual.GetRevision(), expected.GetRevision());
    for (TTable* table : expected.GetTablesInOrder()) {
        const int32_t tableId = table->GetTableId();
        if (!table->GetDataGroup()->IsStoredIn(fileKind)) continue;
        // A failed ASSERT leaves only this function: the calling test goes on, and the differences
        // gathered so far are not printed.
        ASSERT_EQ(actual.GetObjectCount(tableId), expected.GetObjectCount(tableId)) << "table " << tableId;
        EXPECT_EQ(actual.GetTable(tableId)->GetVersionedId(), table->GetVersionedId());
        table->GetDataGroup()->SelectFields(fileKind, false, true);
        std::vector<TQelObjRef> objects;
        expected.GetObjects(tableId, objects, false);
        for (const TQelObjRef& object : objects) {
            // Twins are matched by id, not by position. With equal counts and a twin for each id,
            // the actual project cannot hold an extra object.
            TQuelvarineObject* twin = actual.GetObject(object.GetId());
            ASSERT_NE(twin, nullptr) << "table " << tableId << " id " << object.GetId().id;
            EXPECT_EQ(twin->GetName(), object->GetName());
            EXPECT_EQ(twin->GetOrder(), object->GetOrder());
            EXPECT_EQ(twin->GetLastModified(), object->GetLastModified());
            EXPECT_EQ(twin->GetParentId(), object->GetParentId());
            EXPECT_EQ(twin->GetParentField(), object->GetParentField());
            object->ProcessFields(5, nullptr, twin, &differences);
        }
    }
    for (const FieldDifference& difference : differences)
        ADD_FAILURE() << "field " << difference.fieldId << ": " << WxStringToUtf8(difference.thisText)
                      << " != " << WxStringToUtf8(difference.otherText);
}

} // namespace files_test
