// The payload field readers: counted strings that hold ";", fields cut before their ";",
// negative and overlong counts, and numbers read as C reads them.
#include <gtest/gtest.h>

#include <string>

#include "platform/DebugPayloadFields.h"

TEST(DebugPayloadFields, CountedStringsMayHoldSeparators) {
    const std::string payload = "5;a;b;c;7;";
    size_t position = 0;
    std::string text;
    ASSERT_TRUE(ReadStringField(payload, position, text));
    EXPECT_EQ(text, "a;b;c");
    EXPECT_EQ(position, 8u) << "behind the closing ;";
    int32_t number = 0;
    ASSERT_TRUE(ReadIntField(payload, position, number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(ReadIntField(payload, position, number)) << "nothing is left";
}

TEST(DebugPayloadFields, AFieldWithoutItsSeparatorIsAbsent) {
    struct Case {
        const char* payload;
        bool present;
        const char* text; // the string read, when present
        size_t after;
    } const cases[] = {
        {"0;;", true, "", 3},
        {"3;abc", true, "abc", 5},       // the closing ; is not checked
        {"9;ab;", true, "ab;", 5},       // a count past the end takes what is there
        {"-1;abc;", false, "", 0},       // a negative count is no field
        {"-999999999999;x;", false, "", 0},
        {"4294967296;x;", true, "x;", 15}, // a count beyond 32 bits stays 64-bit
        {"12", false, "", 0},            // the count has no ;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        size_t position = 0;
        std::string text = "kept";
        EXPECT_EQ(ReadStringField(c.payload, position, text), c.present);
        EXPECT_EQ(text, c.present ? c.text : "kept");
        EXPECT_EQ(position, c.present ? std::min(c.after, std::string(c.payload).size()) : 0u);
    }
}

TEST(DebugPayloadFields, NumbersReadAsCReadsThem) {
    const std::string payload = "42;x;-7;3.5;abc;;";
    size_t position = 0;
    int64_t number = 1;
    ASSERT_TRUE(ReadIntField(payload, position, number));
    EXPECT_EQ(number, 42);
    ASSERT_TRUE(ReadIntField(payload, position, number));
    EXPECT_EQ(number, 0) << "no digits read as 0";
    ASSERT_TRUE(ReadIntField(payload, position, number));
    EXPECT_EQ(number, -7);
    double real = 0;
    ASSERT_TRUE(ReadRealField(payload, position, real));
    EXPECT_DOUBLE_EQ(real, 3.5);
    const size_t before = position;
    EXPECT_FALSE(ReadRealField(payload, position, real)) << "a field without a number";
    EXPECT_EQ(position, before);
    EXPECT_DOUBLE_EQ(real, 3.5);
    size_t past = payload.size() + 5;
    EXPECT_FALSE(ReadIntField(payload, past, number)) << "a position past the end";
}

TEST(DebugPayloadFields, ARealOutOfRangeIsNoField) {
    const struct {
        const char* payload;
        bool present;
        double value; // when present
    } cases[] = {
        {"1e999;", false, 0},   {"-1e999;", false, 0}, {"1e-999;", false, 0}, {"2.5e3;", true, 2500},
        {" -0.25;x", true, -0.25}, {"1.7976931348623157e308;", true, 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        size_t position = 0;
        double value = -1;
        EXPECT_EQ(ReadRealField(c.payload, position, value), c.present) << c.payload;
        EXPECT_EQ(value, c.present ? c.value : -1) << c.payload;
        EXPECT_EQ(position, c.present ? std::string(c.payload).find(';') + 1 : 0u) << c.payload;
    }
}

TEST(DebugPayloadFields, AnIntegerIsTheDigitsBeforeTheNextSeparator) {
    struct Case {
        const char* payload;
        bool present;
        int64_t value; // when present
        size_t after;
    } const cases[] = {
        {"12;", true, 12, 3},
        {" \t+5;", true, 5, 5},
        {"12abc;7;", true, 12, 6},             // what follows the digits up to ";" is passed over
        {"-3 ;", true, -3, 4},
        {"99999999999999999999;", true, 0, 21}, // too large for 64 bits reads as no number
        {";", true, 0, 1},
        {"12", false, 0, 0},
        {"12abc", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        size_t position = 0;
        int64_t value = 77;
        EXPECT_EQ(ReadIntField(c.payload, position, value), c.present);
        EXPECT_EQ(value, c.present ? c.value : 77);
        EXPECT_EQ(position, c.after);
    }
}
