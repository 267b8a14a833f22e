// Utf8CharStream: the generated lexers' character stream over UTF-8 text. One symbol per UTF-8
// sequence, but indexes are byte offsets, so token start and stop indexes are byte offsets
// into the text (the script editor's positions). A byte that starts no valid sequence reads as
// U+FFFD and moves one byte; unlike the runtime's own stream, no text makes it throw.
#pragma once

#include <string>
#include <string_view>

#include "antlr4-runtime.h"

class Utf8CharStream final : public antlr4::CharStream {
public:
    explicit Utf8CharStream(std::string text);

    // The lexers read the next character and step over it most of all, and most of it is
    // ASCII: that much is inline, for callers that know the stream's class.
    void consume() override {
        if (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80)
            position++;
        else
            ConsumeSequence();
    }
    size_t LA(ssize_t i) override {
        if (i == 1 && position < text.size() && static_cast<unsigned char>(text[position]) < 0x80)
            return static_cast<unsigned char>(text[position]);
        return LookAround(i);
    }
    ssize_t mark() override { return -1; }
    void release(ssize_t) override {}
    size_t index() override { return position; }
    void seek(size_t index) override;
    size_t size() override { return text.size(); }
    std::string getSourceName() const override { return std::string(); }
    // The bytes from a to the end of the character that starts or contains byte b.
    std::string getText(const antlr4::misc::Interval& interval) override;
    // The same bytes as a view into the stream's text; by first and last byte, a token's text.
    std::string_view TextView(const antlr4::misc::Interval& interval) const;
    std::string_view TextView(size_t start, size_t last) const {
        if (start <= last && last < text.size() && static_cast<unsigned char>(text[last]) < 0x80)
            return std::string_view(text).substr(start, last + 1 - start);
        return start <= last ? LongerTextView(start, last) : std::string_view();
    }
    std::string toString() const override { return text; }
    const std::string& Text() const { return text; }

private:
    void ConsumeSequence();
    std::string_view LongerTextView(size_t start, size_t last) const;
    size_t LookAround(ssize_t i);

    std::string text;
    size_t position = 0;
};

// The code point of the sequence at byte pos of text and its length in bytes; an invalid
// sequence gives U+FFFD and length 1. pos must lie inside the text.
size_t DecodeUtf8Sequence(const std::string& text, size_t pos, uint32_t& codePoint);
