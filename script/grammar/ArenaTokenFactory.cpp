// Tokens from the parse arena.
#include "script/grammar/ArenaTokenFactory.h"

#include <typeinfo>

#include "script/grammar/Utf8CharStream.h"

// Makes the tokens of an arena parse and reads their text without a copy. create builds an
// ArenaToken, whose own operator new takes arena memory, and stores a text only when one is
// passed; a token without one stands for a byte range of its stream. TextView and OfStream read
// the fields directly, after an exact typeid check that makes the static_cast valid.
std::optional<std::string_view> ArenaToken::TextView(const antlr4::Token& token) {
    if (typeid(token) != typeid(ArenaToken)) return std::nullopt;
    const auto& self = static_cast<const ArenaToken&>(token);
    if (!self._text.empty()) return std::string_view(self._text);
    const antlr4::CharStream* input = self._source.second;
    if (input == nullptr || typeid(*input) != typeid(Utf8CharStream)) return std::nullopt;
    const auto& stream = static_cast<const Utf8CharStream&>(*input);
    // As CommonToken::getText.
    const size_t size = stream.Text().size();
    // In a stream of 10 bytes, a token that starts at 10 lies past the end and gives "<EOF>".
    if (self._start < size && self._stop < size) return stream.TextView(self._start, self._stop);
    return std::string_view("<EOF>");
}

const ArenaToken* ArenaToken::OfStream(const antlr4::Token& token, const Utf8CharStream& stream) {
    if (typeid(token) != typeid(ArenaToken)) return nullptr;
    const auto& self = static_cast<const ArenaToken&>(token);
    if (!self._text.empty() || self._source.second != &stream) return nullptr;
    // A range in reverse order, such as start 4 and stop 3, has no first and last byte, hence
    // null.
    return self._start <= self._stop && self._stop < stream.Text().size() ? &self : nullptr;
}

std::unique_ptr<antlr4::CommonToken> ArenaTokenFactory::create(std::pair<antlr4::TokenSource*, antlr4::CharStream*> source,
                                                               size_t type, const std::string& text, size_t channel,
                                                               size_t start, size_t stop, size_t line,
                                                               size_t charPositionInLine) {
    std::unique_ptr<antlr4::CommonToken> token(new ArenaToken(source, type, channel, start, stop));
    // The constructor took line and column from the source; the caller's values replace them.
    token->setLine(line);
    token->setCharPositionInLine(charPositionInLine);
    if (!text.empty()) token->setText(text);
    return token;
}

std::unique_ptr<antlr4::CommonToken> ArenaTokenFactory::create(size_t type, const std::string& text) {
    return std::unique_ptr<antlr4::CommonToken>(new ArenaToken(type, text));
}
