// Syntax error reporting: the log entry with the source line and its marker, and the recorded
// diagnostic.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <unistd.h>

#include "OrvexTestSupport.h"
#include "platform/MessageLog.h"

namespace {

// Captures the message log in a temporary file, without the time stamps.
class ErrorListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLevel = GetLogLevel();
        SetLogLevel(LOG_INFO);
        logFile = std::tmpfile();
        ASSERT_NE(logFile, nullptr);
        SetLogFile(logFile);
    }
    void TearDown() override {
        SetLogFile(nullptr);
        std::fclose(logFile);
        SetLogLevel(savedLevel);
    }

    std::string Log() {
        std::string text;
        std::rewind(logFile);
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, logFile)) > 0;)
            text.append(chunk, n);
        return std::regex_replace(text, std::regex("(^|\n)[0-9]+:[0-9]{2}:[0-9]{2}\\.[0-9]{3}: "), "$1");
    }

    // Reports one error at a line and column with a token of the given index.
    static void Report(ErrorListener& listener, size_t line, size_t column, size_t tokenIndex = 7) {
        antlr4::CommonToken token(OrvexLexer::NAME, "x");
        token.setTokenIndex(tokenIndex);
        listener.syntaxError(nullptr, &token, line, column, "bad input", nullptr);
    }

    int32_t savedLevel = 0;
    FILE* logFile = nullptr;
    std::vector<Diagnostic> diagnostics;
};

TEST_F(ErrorListenerTest, ReportShowsTheLineAndAMarker) {
    const struct {
        const char* source;
        size_t line, column;
        const char* log;
    } cases[] = {
        {"abc def\nsecond", 1, 4, "line 1: bad input:\nabc def\n    #\n"},
        {"first\nsecond\nthird", 2, 0, "line 2: bad input:\nsecond\n#\n"},
        // Without a line feed the whole source is the line.
        {"only one line", 1, 5, "line 1: bad input:\nonly one line\n     #\n"},
        // A tab before the error column counts as four columns.
        {"x\n\tfoo bar", 2, 5, "line 2: bad input:\n\tfoo bar\n        #\n"},
        {"\t\tab", 1, 3, "line 1: bad input:\n\t\tab\n         #\n"},
        // A line feed as the first byte: line 1 is empty, line 2 starts after it.
        {"\nabc", 1, 0, "line 1: bad input:\n\n#\n"},
        {"\nabc", 2, 1, "line 2: bad input:\nabc\n #\n"},
        // A carriage return belongs to its line.
        {"ab\r\ncd", 1, 1, "line 1: bad input:\nab\r\n #\n"},
        // One column past the end of the line gets no '#'.
        {"ab", 1, 3, "line 1: bad input:\nab\n   \n"},
        {"ab", 1, 2, "line 1: bad input:\nab\n  #\n"},
    };
    for (const auto& c : cases) {
        std::rewind(logFile);
        ASSERT_EQ(ftruncate(fileno(logFile), 0), 0);
        std::vector<Diagnostic> diagnostics;
        ErrorListener listener(c.source, &diagnostics);
        Report(listener, c.line, c.column);
        EXPECT_EQ(Log(), c.log) << "source: " << c.source;
        EXPECT_TRUE(listener.HasErrors());
        ASSERT_EQ(diagnostics.size(), 1u);
    }
}

TEST_F(ErrorListenerTest, RecordIsKeptWithoutLogEntry) {
    // Below info level nothing is logged.
    SetLogLevel(LOG_WARNING);
    ErrorListener quiet("a b", &diagnostics);
    Report(quiet, 1, 2, 3);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(quiet.HasErrors());
    ASSERT_EQ(diagnostics.size(), 1u);
    const Diagnostic& record = diagnostics[0];
    EXPECT_EQ(record.text, "bad input");
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.firstToken, 3);
    EXPECT_EQ(record.lastToken, 3);

    // A line outside the text (the scan stops at a zero byte) is not logged either.
    SetLogLevel(LOG_INFO);
    ErrorListener cut(std::string("a\n\0b\nc", 6), &diagnostics);
    Report(cut, 3, 0);
    Report(cut, 2, 0);
    EXPECT_EQ(Log(), "line 2: bad input:\n\n#\n");
    EXPECT_EQ(cut.FirstErrorLine(), 3); // the first error's line, even outside the text
    EXPECT_TRUE(cut.HasErrors());
    EXPECT_EQ(diagnostics.size(), 3u);
}

TEST_F(ErrorListenerTest, EachParserErrorIsLoggedAndRecordedInOrder) {
    OrvexParse parse("class A {\n\tint x\n}\nclass B { int 5; }");
    parse.Run("compileUnit");
    EXPECT_TRUE(parse.listener.HasErrors());
    ASSERT_EQ(parse.diagnostics.size(), 2u);
    const Diagnostic& first = parse.diagnostics[0];
    const Diagnostic& second = parse.diagnostics[1];
    EXPECT_EQ(parse.tokens.get(first.firstToken)->getText(), "}");
    EXPECT_EQ(first.firstToken, first.lastToken);
    EXPECT_EQ(second.kind, 0);
    EXPECT_EQ(parse.tokens.get(second.firstToken)->getText(), "5");
    EXPECT_EQ(parse.listener.FirstErrorLine(), 3);
    EXPECT_EQ(Log(), "line 3: " + first.text + ":\n}\n#\nline 4: " + second.text +
                         ":\nclass B { int 5; }\n              #\n");
}

TEST_F(ErrorListenerTest, ErrorAtEndOfInputReportsTheLastLine) {
    OrvexParse parse("class A {\n  int x;\n");
    parse.Run("compileUnit");
    ASSERT_EQ(parse.diagnostics.size(), 1u);
    EXPECT_EQ(parse.tokens.get(parse.diagnostics[0].firstToken)->getType(), antlr4::Token::EOF);
    EXPECT_EQ(Log().substr(0, 7), "line 3:");
}

// The lexer's errors go only to its own listeners: they neither set the flag nor add records.
TEST_F(ErrorListenerTest, LexicalErrorsAreNotSyntaxErrors) {
    OrvexParse parse("class A { int `x; }");
    parse.Run("compileUnit");
    EXPECT_FALSE(parse.listener.HasErrors());
    EXPECT_TRUE(parse.diagnostics.empty());
    EXPECT_EQ(Log(), "");
}

} // namespace
