// The lexers' token factory for a parse with an arena: its tokens come from the thread's parse
// arena and, as the runtime's factory makes them by default, read their text from the character
// stream, which the parse keeps as long as its tokens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "antlr4-runtime.h"
#include "script/grammar/ParseArena.h"

class Utf8CharStream;

struct ArenaToken : antlr4::CommonToken {
    using antlr4::CommonToken::CommonToken;
    // A token made with its position and index, without asking its source for the position as
    // CommonToken's constructor with a source does (for the factory to overwrite it).
    ArenaToken(std::pair<antlr4::TokenSource*, antlr4::CharStream*> source, size_t type, size_t channel, size_t start,
               size_t stop, size_t line, size_t charPositionInLine, size_t index)
        : antlr4::CommonToken(type) {
        _source = source;
        _channel = channel;
        _start = start;
        _stop = stop;
        _line = line;
        _charPositionInLine = charPositionInLine;
        _index = index;
    }
    // The text that getText gives, without a copy, for one of these tokens that reads a UTF-8
    // stream of ours: a view into the token's own text or the stream's, valid while both live.
    static std::optional<std::string_view> TextView(const antlr4::Token& token);
    // A token of this class that reads stream and has no text of its own, with its first and last
    // byte inside the stream and in order: its text is those bytes (as TextView gives them). Null
    // for any other token. Its fields are then read without the virtual getters.
    static const ArenaToken* OfStream(const antlr4::Token& token, const Utf8CharStream& stream);
    size_t Type() const { return _type; }
    size_t Channel() const { return _channel; }
    size_t Line() const { return _line; }
    size_t Column() const { return _charPositionInLine; }
    size_t First() const { return _start; }
    size_t Last() const { return _stop; }
    // A token's type and channel, read from its fields when it is one of these (as the lexers
    // make every token of a parse), else through the virtual getters.
    static std::pair<size_t, size_t> TypeAndChannel(const antlr4::Token& token) {
        if (typeid(token) == typeid(ArenaToken)) {
            const auto& self = static_cast<const ArenaToken&>(token);
            return {self._type, self._channel};
        }
        return {token.getType(), token.getChannel()};
    }
    static void* operator new(size_t size) { return ParseArena::Allocate(size); }
    static void operator delete(void* memory) noexcept { ParseArena::Release(memory); }
};

class ArenaTokenFactory : public antlr4::TokenFactory<antlr4::CommonToken> {
public:
    std::unique_ptr<antlr4::CommonToken> create(std::pair<antlr4::TokenSource*, antlr4::CharStream*> source,
                                                size_t type, const std::string& text, size_t channel, size_t start,
                                                size_t stop, size_t line, size_t charPositionInLine) override;
    std::unique_ptr<antlr4::CommonToken> create(size_t type, const std::string& text) override;
};
