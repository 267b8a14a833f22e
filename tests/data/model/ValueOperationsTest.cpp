// Tests of the value slot operations and their text form.
#include "data/model/ValueOperations.h"
#include "data/model/DataValueToText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "DataTestProject.h"

namespace {

// Raw storage for one slot of a kind, constructed and destroyed like an object's value.
class Slot {
public:
    // The kind picks which value InitDataValue builds in the raw bytes, so the constructor has to
    // run it before anything reads the slot. The max_align_t array gives an alignment fit for
    // every fundamental type.
    explicit Slot(int32_t kind) : kind(kind), storage(new std::max_align_t[8]) {
        InitDataValue(kind, storage.get());
    }
    // The destructor body runs before the members are released, so the value is destroyed while
    // its storage still exists. The unique_ptr alone would free the bytes without running the
    // value's own cleanup.
    ~Slot() { DestroyDataValue(kind, storage.get(), nullptr); }
    void* get() { return storage.get(); }
    // Nothing checks T against the kind, so the caller must name the type that the kind stores.
    template <class T> T& as() { return *static_cast<T*>(get()); }

private:
    int32_t kind;
    std::unique_ptr<std::max_align_t[]> storage;
};

} // namespace

TEST(ValueOperations, InitialAndClearedValues) {
    Slot i(eDataInt), f(eDataFloat), p(eDataPoint), r(eDataRect), b(eDataBool);
    EXPECT_EQ(i.as<int32_t>(), -1);
    EXPECT_EQ(f.as<float>(), -1.0f);
    EXPECT_EQ(p.as<wxPoint>(), wxPoint(0, 0));
    EXPECT_EQ(r.as<TRect>().width, 0);
    // Clearing is not the same as initialising: a point starts at (0, 0) but clears to (-1, -1),
    // and a rectangle's width starts at 0 while its cleared fields read -1.
    ClearDataValue(eDataPoint, p.get());
    ClearDataValue(eDataRect, r.get());
    EXPECT_EQ(p.as<wxPoint>(), wxPoint(-1, -1));
    EXPECT_EQ(r.as<TRect>().x, -1);
    EXPECT_EQ(r.as<TRect>().height, -1);
    EXPECT_EQ(b.as<TDataBool>(), 0);
}

TEST(ValueOperations, SizesAndAlignmentsCoverEveryKind) {
    for (int32_t kind = 0; kind <= 20; ++kind) {
        // Kinds 5 and 19 lie within the range yet hold no value, so their size is 0. Their
        // alignment must still be a usable power of two.
        const bool none = kind == 5 || kind == 19;
        EXPECT_EQ(GetDataValueSize(kind) == 0, none) << kind;
        const int alignment = GetDataValueAlignment(kind);
        EXPECT_TRUE(alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8) << kind;
    }
    EXPECT_EQ(GetDataValueSize(eDataBool), 1);
    EXPECT_EQ(GetDataValueAlignment(eDataString), 8);
    // One past the last kind reports size 0 instead of failing.
    EXPECT_EQ(GetDataValueSize(21), 0);
}

TEST(ValueOperations, LinkEquality) {
    const TLink any(true);
    TLink anyWithTarget;
    anyWithTarget.Set(3, 1, 5, false, true);
    EXPECT_EQ(any, anyWithTarget);
    // With no target set, the remaining arguments don't count. Once both links have the same
    // target, as in the next two checks, a difference in either argument makes them unequal.
    EXPECT_EQ(TLink(TObjectId(), 4, true), TLink(TObjectId(), 9, false));
    EXPECT_NE(TLink(TObjectId(1, 1), 4, false), TLink(TObjectId(1, 1), 5, false));
    EXPECT_NE(TLink(TObjectId(1, 1), 4, false), TLink(TObjectId(1, 1), 4, true));
    EXPECT_NE(any, TLink());
}

TEST(ValueOperations, ComparisonsByKind) {
    Slot a(eDataStringList), b(eDataStringList);
    a.as<TStringList>() = {TUtf8String("x"), TUtf8String("y")};
    b.as<TStringList>() = {TUtf8String("x"), TUtf8String("z")};
    EXPECT_NE(CompareDataValues(eDataStringList, a.get(), b.get()), 0);
    b.as<TStringList>()[1] = TUtf8String("y");
    EXPECT_EQ(CompareDataValues(eDataStringList, a.get(), b.get()), 0);

    Slot n(eDataFloat);
    // NaN differs from itself, so comparing a slot with itself must still report a difference. A
    // shortcut on equal addresses or equal bytes would break this.
    n.as<float>() = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(CompareDataValues(eDataFloat, n.get(), n.get()), 0);

    // Bools compare by stored value and not by truth: 1 and 2 differ, although 2 also reads as
    // "true" in text.
    Slot one(eDataBool), two(eDataBool);
    one.as<TDataBool>() = 1;
    two.as<TDataBool>() = 2;
    EXPECT_NE(CompareDataValues(eDataBool, one.get(), two.get()), 0);
    EXPECT_EQ(DataValueToText(eDataBool, two.get(), nullptr), wxString(u"true"));
}

// Order is ignored but counts matter. {A, A} against {A, B} passes if only the left links are
// looked up in the right list, and {A, A, B} against {A, B, B} passes even a lookup both ways, so
// repeated links have to be matched one for one.
TEST(ValueOperations, LinkListsCompareBothWaysAsMultisets) {
    const TLink A(TObjectId(1, 1), 210, false), B(TObjectId(2, 1), 210, false);
    struct Case {
        TLinkList a, b;
        bool equal;
    } cases[] = {
        {{A, B}, {B, A}, true},        {{A, A}, {A, B}, false}, {{A, B}, {A, A}, false},
        {{A, A, B}, {A, B, B}, false}, {{}, {}, true},          {{A}, {A, A}, false},
    };
    for (const Case& c : cases) {
        Slot x(eDataLinkList), y(eDataLinkList);
        x.as<TLinkList>() = c.a;
        y.as<TLinkList>() = c.b;
        EXPECT_EQ(CompareDataValues(eDataLinkList, x.get(), y.get()) == 0, c.equal);
        // The operands are swapped here, so each pair is tested in both directions.
        EXPECT_EQ(CompareDataValueWith(eDataLinkList, y.get(), x.get()) == 0, c.equal);
    }
}

TEST(ValueOperations, TextListsCompareElementByElement) {
    Slot a(eDataTextList), b(eDataTextList);
    EXPECT_EQ(CompareDataValues(eDataTextList, a.get(), b.get()), 0);
    a.as<TTextList>() = {TextValue{TUtf8String("Hi"), TUtf8String("hi.ogg"), 1}};
    b.as<TTextList>() = a.as<TTextList>();
    EXPECT_EQ(CompareDataValues(eDataTextList, a.get(), b.get()), 0);
    // The unary plus turns each captureless lambda into a plain function pointer, giving the list
    // a single element type.
    for (auto change : {+[](TextValue& v) { v.language = 2; }, +[](TextValue& v) { v.sound.Free(); },
                        +[](TextValue& v) { v.text = TUtf8String("Ho"); }}) {
        // Copying afresh undoes the previous change, so exactly one field differs in each round.
        b.as<TTextList>() = a.as<TTextList>();
        change(b.as<TTextList>()[0]);
        EXPECT_NE(CompareDataValueWith(eDataTextList, a.get(), b.get()), 0);
    }
}

TEST(ValueOperations, ParseAttributeText) {
    Slot b(eDataBool), i(eDataInt), p(eDataPath), f(eDataFloat);
    const auto parse = [](const char* text, int32_t kind, void* slot) {
        ParseDataValueAttribute(text, text + std::strlen(text), kind, slot);
    };
    parse("t", eDataBool, b.get());
    EXPECT_EQ(b.as<TDataBool>(), 1);
    // The slot still holds 1 from the parse before, so the 0 expected next shows that "true"
    // overwrites it with false.
    parse("true", eDataBool, b.get());
    EXPECT_EQ(b.as<TDataBool>(), 0);
    // Characters are not checked to be digits: 12 * 10 + ('a' - '0') = 120 + 49 = 169.
    parse("12a", eDataInt, i.get());
    EXPECT_EQ(i.as<int32_t>(), 169);
    parse("-42", eDataInt, i.get());
    EXPECT_EQ(i.as<int32_t>(), -42);
    parse("-", eDataInt, i.get());
    EXPECT_EQ(i.as<int32_t>(), 0);
    parse("99999999999999999999", eDataInt, i.get()); // wraps, no overflow trap
    parse("a\\b\\c.png", eDataPath, p.get());
    EXPECT_STREQ(p.as<TUtf8String>().CStr(), "a/b/c.png");
    parse("2.5", eDataFloat, f.get());
    EXPECT_EQ(f.as<float>(), 2.5f);
    // The value fits a double but exceeds the float range, so it becomes infinity.
    parse("1e300", eDataFloat, f.get());
    EXPECT_TRUE(std::isinf(f.as<float>()));
}

TEST(ValueOperations, FloatTextReadsAsTheCLibraryReadsIt) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"0.1", 0.1f},  {"-2.25", -2.25f}, {"1e3", 1000.0f}, {"0.000000", 0.0f}, {" 1.5", 1.5f},
        {"+2", 2.0f},   {"0x10", 16.0f},   {"3.5xyz", 3.5f}, {"abc", 0.0f},      {"", 0.0f},
        {"1e-400", 0.0f}, {"-1e300", -infinity}, {"inf", infinity},
    };
    // One slot serves all cases, so text without a number must write 0: "abc" follows 3.5 and
    // would otherwise leave that value behind.
    Slot f(eDataFloat);
    for (const Case& c : cases) {
        ParseDataValueAttribute(c.text, c.text + std::strlen(c.text), eDataFloat, f.get());
        EXPECT_EQ(f.as<float>(), c.value) << '"' << c.text << '"';
    }
}

TEST(ValueOperations, HeapSizes) {
    Slot bits(eDataBoolList), text(eDataString), sprites(eDataSpriteList);
    // Each flag counts as a whole byte, so 40 flags give 40 and not the 5 bytes of a packed form.
    bits.as<TBoolList>().assign(40, true);
    EXPECT_EQ(GetDataValueHeapSize(eDataBoolList, bits.get()), 40);
    text.as<TUtf8String>() = TUtf8String("abc");
    // Three characters plus the terminator.
    EXPECT_EQ(GetDataValueHeapSize(eDataString, text.get()), 4);
    TSprite sprite(wxString(u"a.png"));
    sprites.as<TSpriteList>() = {sprite};
    // The path "a.png" takes 5 characters and a terminator, hence 6, added to the sprite element
    // itself.
    EXPECT_EQ(GetDataValueHeapSize(eDataSpriteList, sprites.get()), int64_t(6 + sizeof(TSprite)));
}

TEST(ValueOperations, NullSlotsFallBackToScratchValues) {
    EXPECT_EQ(ValueAsInt(nullptr), 0);
    EXPECT_TRUE(ValueAsLinkList(nullptr).empty());
    // The scratch list can be written to, but the next call hands it out empty again, so the 3 is
    // gone.
    ValueAsIntList(nullptr).push_back(3);
    EXPECT_TRUE(ValueAsIntList(nullptr).empty());
    // Unlike the list, the scratch string keeps its content between calls.
    ValueAsString(nullptr) = TUtf8String("kept");
    EXPECT_STREQ(ValueAsString(nullptr).CStr(), "kept");
    // Frees the text so that it does not linger in the shared scratch string for later callers.
    ValueAsString(nullptr).Free();
}

TEST(DataValueToText, FormsOfEachKind) {
    Slot rect(eDataRect), floats(eDataFloatList), f(eDataFloat), texts(eDataTextList), any(eDataLink);
    // The text gives inclusive corners: 10 + 5 - 1 = 14 and 20 + 1 - 1 = 20.
    rect.as<TRect>() = TRect(10, 20, 5, 1);
    EXPECT_EQ(DataValueToText(eDataRect, rect.get(), nullptr), wxString(u"10,20-14,20"));
    floats.as<TFloatList>() = {1.0f, 2.5f};
    // Floats in a list get two decimals, while a single float below gets six.
    EXPECT_EQ(DataValueToText(eDataFloatList, floats.get(), nullptr), wxString(u"1.00, 2.50"));
    f.as<float>() = 1.0f;
    EXPECT_EQ(DataValueToText(eDataFloat, f.get(), nullptr), wxString(u"1.000000"));
    texts.as<TTextList>() = {TextValue{TUtf8String("x"), TUtf8String(), 0}};
    EXPECT_EQ(DataValueToText(eDataTextList, texts.get(), nullptr), wxString());
    // The last argument marks the link as any, and that wins over the target set with it.
    any.as<TLink>().Set(4, 1, 3, false, true);
    EXPECT_EQ(DataValueToText(eDataLink, any.get(), nullptr), wxString(u"[any]"));
}

// Names are looked up through the project, one line per link. A target that isn't found, such as
// id 77, leaves its line blank but keeps the line break, and an any link inside a list reads
// "[empty]", not "[any]" as it does alone.
TEST(DataValueToText, LinkListsNameTheirTargets) {
    test::TestProject project;
    TQelObjRef scene = project.NewScene();
    TQelObjRef door = project.NewItem(scene, test::kItems);
    door.SetName(TUtf8String("Door"));
    struct Case {
        TLinkList links;
        const char16_t* text;
    } cases[] = {
        {{TLink(), TLink(door.GetId(), 210, false)}, u"[empty]\nDoor"},
        {{TLink(TObjectId(77, 1), 210, false), TLink(door.GetId(), 210, false)}, u"\nDoor"},
        {{TLink(true)}, u"[empty]"},
    };
    for (const Case& c : cases) {
        Slot list(eDataLinkList);
        list.as<TLinkList>() = c.links;
        EXPECT_EQ(DataValueToText(eDataLinkList, list.get(), &project), wxString(c.text));
    }
}
