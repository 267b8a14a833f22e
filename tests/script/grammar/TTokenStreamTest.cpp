// The token stream over a complete token list, checked against the runtime's buffered stream
// over the same tokens where the two agree by contract.
#include <gtest/gtest.h>

#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/TTokenStream.h"
#include "script/grammar/Utf8CharStream.h"

namespace {

struct ListFixture {
    explicit ListFixture(const std::string& text) : input(text), lexer(&input), tokens(LexAllTokens(lexer)) {}
    Utf8CharStream input;
    LuaLexer lexer;
    TTokenStream::TokenList tokens;
};

// The runtime's stream over a fresh lexing of the same text.
struct RuntimeStream {
    explicit RuntimeStream(const std::string& text) : input(text), lexer(&input), stream(&lexer) {
        stream.fill();
    }
    Utf8CharStream input;
    LuaLexer lexer;
    antlr4::CommonTokenStream stream;
};

std::string TokenTexts(const std::vector<antlr4::Token*>& tokens) {
    std::string text;
    for (antlr4::Token* token : tokens)
        text += "[" + token->getText() + "]";
    return text;
}

TEST(TTokenStream, AgreesWithTheRuntimesStream) {
    const std::string text = "--c1\n--c2\nlocal x = 1 -- after\n--before\ny = x";
    ListFixture lexed(text);
    TTokenStream stream(lexed.tokens, &lexed.lexer);
    RuntimeStream reference(text);
    antlr4::CommonTokenStream& expected = reference.stream;
    expected.seek(0);

    EXPECT_EQ(stream.index(), 2u); // past the two leading comments
    EXPECT_EQ(stream.index(), expected.index());
    EXPECT_EQ(stream.size(), expected.size());
    // The visible tokens are those the walk meets, in order.
    size_t step = 0;
    while (true) {
        ASSERT_LT(step, stream.VisibleTokens().size());
        EXPECT_EQ(stream.VisibleTokens()[step], stream.LT(1));
        EXPECT_EQ(stream.VisibleTypes()[step], stream.LA(1));
        EXPECT_EQ(stream.VisibleIndexes()[step], stream.index());
        for (ssize_t k : {1, 2, 3, -1, -2}) {
            antlr4::Token* ours = stream.LT(k);
            antlr4::Token* theirs = expected.LT(k);
            // Looking back into the leading hidden tokens the runtime wraps round to the
            // end-of-file token; this stream stops at position 0, or gives null past it.
            if (k < 0 && stream.index() - 2 < size_t(-k)) {
                const bool pastStart = stream.index() == 2 && k == -2;
                EXPECT_EQ(ours == nullptr ? -1 : ssize_t(ours->getTokenIndex()), pastStart ? -1 : 0);
                continue;
            }
            ASSERT_EQ(ours == nullptr, theirs == nullptr) << k << " at " << stream.index();
            if (ours != nullptr) {
                EXPECT_EQ(ours->getTokenIndex(), theirs->getTokenIndex())
                    << "LT " << k << " at " << stream.index();
            }
            EXPECT_EQ(stream.LA(k), expected.LA(k));
        }
        if (stream.LA(1) == antlr4::Token::EOF) break;
        stream.consume();
        expected.consume();
        ++step;
        EXPECT_EQ(stream.index(), expected.index());
    }
    EXPECT_EQ(step + 1, stream.VisibleTokens().size());
    for (size_t i = 0; i < stream.size(); i++) {
        EXPECT_EQ(TokenTexts(stream.getHiddenTokensToRight(i)),
                  TokenTexts(expected.getHiddenTokensToRight(i)))
            << i;
        EXPECT_EQ(TokenTexts(stream.getHiddenTokensToLeft(i)), TokenTexts(expected.getHiddenTokensToLeft(i)))
            << i;
    }
    EXPECT_EQ(stream.getText(), expected.getText());
    EXPECT_EQ(stream.getText(antlr4::misc::Interval(size_t(2), size_t(5))),
              expected.getText(antlr4::misc::Interval(size_t(2), size_t(5))));
    EXPECT_EQ(stream.getText(stream.get(3), stream.get(6)),
              expected.getText(expected.get(3), expected.get(6)));
    EXPECT_EQ(stream.getText(nullptr, stream.get(6)), "");
    EXPECT_EQ(TokenTexts(stream.get(0, 100)), TokenTexts(expected.get(0, stream.size() - 2)));
    EXPECT_TRUE(stream.getHiddenTokensToLeft(0).empty());
    EXPECT_EQ(stream.getTokens(0, stream.size() - 1, size_t(LuaLexer::NAME)).size(), 3u);
    EXPECT_THROW(stream.consume(), antlr4::IllegalStateException);
}

TEST(TTokenStream, EndOfFileAndSeeking) {
    ListFixture three("a b c");
    TTokenStream stream(three.tokens, &three.lexer);
    EXPECT_EQ(stream.getText(), "abc");
    stream.seek(100);
    EXPECT_EQ(stream.index(), 3u);
    EXPECT_EQ(stream.LT(1)->getType(), antlr4::Token::EOF);
    EXPECT_EQ(stream.LT(2)->getType(), antlr4::Token::EOF);
    EXPECT_THROW(stream.get(4), std::out_of_range);
    stream.reset();
    EXPECT_EQ(stream.LT(1)->getText(), "a");

    ListFixture onlyEnd("  ");
    TTokenStream end(onlyEnd.tokens, &onlyEnd.lexer);
    EXPECT_EQ(end.LA(1), size_t(antlr4::Token::EOF));
    EXPECT_THROW(end.consume(), antlr4::IllegalStateException);

    // An empty list still ends with end of file; a list without one is refused.
    TTokenStream::TokenList none;
    TTokenStream empty(none, nullptr);
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.LA(1), size_t(antlr4::Token::EOF));
    EXPECT_EQ(empty.getText(), "");
    EXPECT_TRUE(empty.get(0, 5).empty());
    TTokenStream::TokenList open;
    open.push_back(std::make_unique<antlr4::CommonToken>(LuaLexer::NAME, "x"));
    EXPECT_THROW(TTokenStream(open, nullptr), std::invalid_argument);
}

// An index made token by token, as a lexer makes it, gives the stream that the list gives; one
// of another number of tokens is made again from the list.
TEST(TTokenStream, TakesAnIndexMadeTokenByToken) {
    ListFixture lexed("--c1\nlocal x = 1 -- after\n--before\ny = x");
    TTokenStream walked(lexed.tokens, &lexed.lexer);
    TTokenStream::Index whole, shorter;
    for (const auto& token : lexed.tokens) {
        whole.Add(token.get(), token->getType(), token->getChannel());
        if (token->getType() != antlr4::Token::EOF) shorter.Add(token.get(), token->getType(), token->getChannel());
    }
    TTokenStream given(lexed.tokens, &lexed.lexer, std::move(whole));
    TTokenStream remade(lexed.tokens, &lexed.lexer, std::move(shorter));
    for (const TTokenStream* stream : {&given, &remade}) {
        EXPECT_EQ(stream->VisibleIndexes(), walked.VisibleIndexes());
        EXPECT_EQ(stream->VisibleTypes(), walked.VisibleTypes());
        EXPECT_EQ(stream->VisibleTokens(), walked.VisibleTokens());
    }
    for (size_t i = 0; i < walked.size(); ++i) {
        walked.seek(i);
        given.seek(i);
        EXPECT_EQ(given.index(), walked.index()) << i;
    }
}

} // namespace
