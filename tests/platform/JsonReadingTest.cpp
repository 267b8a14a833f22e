// The bounded JSON parse that every reader of outside data goes through: documents up to the
// nesting limit read as before, deeper ones (a million open brackets among them) are refused
// with a log line and leave a null document, brackets inside strings do not count.
#include <gtest/gtest.h>

#include "platform/JsonReading.h"
#include "tests/platform/DeepJson.h"
#include "tests/platform/LogRecorder.h"

namespace {

TEST(JsonReading, DocumentsDeeperThanTheLimitAreRefusedWithALogLine) {
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i <= kJsonNestingLimit; ++i) text += "{\"a\":";
        return text + "1" + std::string(kJsonNestingLimit + 1, '}');
    }();
    const struct {
        const char* what;
        std::string text;
        bool parsed;
        bool tooDeep;
    } cases[] = {
        {"arrays at the limit", NestedJsonArrays(kJsonNestingLimit), true, false},
        {"arrays past the limit", NestedJsonArrays(kJsonNestingLimit + 1), false, true},
        {"objects past the limit", objects, false, true},
        {"a million open brackets", MillionOpenBrackets(), false, true},
        {"brackets in a string", "[\"" + std::string(5000, '[') + "\\\"[\"]", true, false},
        {"no JSON", "{\"a\":", false, false},
        {"two values", "{} {}", false, false},
        {"empty", "", false, false},
    };
    for (const auto& c : cases) {
        LogRecorder log(LOG_WARNING);
        rapidjson::Document document;
        document.SetObject();
        const JsonReadResult result = ReadJson(document, c.text, u"test text");
        EXPECT_EQ(bool(result), c.parsed) << c.what;
        EXPECT_EQ(result.tooDeep, c.tooDeep) << c.what;
        EXPECT_EQ(document.IsNull(), !c.parsed) << c.what;
        EXPECT_EQ(log.Matching("A JSON text (test text) nests deeper than 256 levels and is not read").size(),
                  c.tooDeep ? 1u : 0u)
            << c.what;
        EXPECT_EQ(result.code == rapidjson::kParseErrorNone, c.parsed) << c.what;
    }
}

TEST(JsonReading, AParsedDocumentHoldsWhatTheTextSays) {
    rapidjson::Document document;
    ASSERT_TRUE(ReadJson(document, R"({"n":3,"s":"t\u00e4","a":[1.5,true,null],"o":{}})", u"test text"));
    EXPECT_EQ(document["n"].GetInt(), 3);
    EXPECT_STREQ(document["s"].GetString(), "t\xC3\xA4");
    EXPECT_EQ(document["a"].Size(), 3u);
    EXPECT_DOUBLE_EQ(document["a"][0].GetDouble(), 1.5);
    EXPECT_TRUE(document["o"].IsObject());
    const JsonReadResult broken = ReadJson(document, "[1,,2]", u"test text");
    EXPECT_EQ(broken.code, rapidjson::kParseErrorValueInvalid);
    EXPECT_EQ(broken.offset, 3u);
}

} // namespace
