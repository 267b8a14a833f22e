// TTokenStream: the generated parsers' token stream over a complete token list (as the
// all-tokens loop makes it, ending with the end-of-file token). It fetches, buffers and marks
// nothing: it only walks the list, serving the parser the default-channel tokens.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "antlr4-runtime.h"

class TTokenStream : public antlr4::TokenStream {
public:
    using TokenList = std::vector<std::unique_ptr<antlr4::Token>>;

    // Where the default-channel tokens of a list are: made one token at a time, in the list's
    // order, by a lexer as it makes them, so that the stream over the list need not walk it.
    class Index {
    public:
        // Room for about this many tokens.
        void Reserve(size_t tokens);
        // The token after those added so far, of that type and channel.
        void Add(antlr4::Token* token, size_t type, size_t channel);

    private:
        friend class TTokenStream;
        // The indexes of the default-channel tokens and of the end-of-file token, in order; the
        // parser walks these, not the list.
        std::vector<size_t> visible;
        std::vector<size_t> visibleTypes; // the type of each of them, read by look-ahead in one step
        std::vector<antlr4::Token*> visibleTokens; // and the tokens
        // For each index of the list, where in visible the first of those at or after it is.
        std::vector<uint32_t> visibleFrom;
    };

    // The list is not copied: the caller keeps it and its tokens alive while the stream is
    // used. An empty list reads as one end-of-file token; a list that does not end with the
    // end-of-file token is refused (std::invalid_argument), as the parser could not stop. An
    // index of the list's tokens is taken as it is; one of another number of tokens is made
    // again from the list.
    TTokenStream(const TokenList& tokens, antlr4::TokenSource* source, Index index = Index());
    ~TTokenStream() override;

    void consume() override;
    size_t LA(ssize_t i) override;
    ssize_t mark() override { return 0; }
    void release(ssize_t) override {}
    size_t index() override { return position; }
    void seek(size_t i) override;
    size_t size() override { return list->size(); }
    std::string getSourceName() const override { return std::string(); }
    antlr4::Token* LT(ssize_t k) override;
    antlr4::Token* get(size_t i) const override;
    antlr4::TokenSource* getTokenSource() const override { return source; }
    std::string getText(antlr4::Token* start, antlr4::Token* stop) override;
    std::string getText(antlr4::RuleContext* context) override;
    std::string getText() override;
    std::string getText(const antlr4::misc::Interval& interval) override;

    virtual void reset() { seek(0); }
    virtual std::vector<antlr4::Token*> get(size_t start, size_t stop);
    virtual antlr4::Token* LB(size_t k);
    virtual std::vector<antlr4::Token*> getTokens(size_t start, size_t stop, size_t type);
    virtual std::vector<antlr4::Token*> getTokens(size_t start, size_t stop,
                                                  const std::vector<size_t>& types);
    virtual std::vector<antlr4::Token*> getTokens(size_t start, size_t stop);
    virtual std::vector<antlr4::Token*> getTokens();
    virtual std::vector<antlr4::Token*> getHiddenTokensToRight(size_t i);
    virtual std::vector<antlr4::Token*> getHiddenTokensToRight(size_t i, ssize_t channel);
    virtual std::vector<antlr4::Token*> getHiddenTokensToLeft(size_t i);
    virtual std::vector<antlr4::Token*> getHiddenTokensToLeft(size_t i, ssize_t channel);
    virtual void fill() {}

    // The indexes in the list of the default-channel tokens and the end of file, in order, their
    // types and the tokens: what the parser walks.
    const std::vector<size_t>& VisibleIndexes() const { return visibleIndex.visible; }
    const std::vector<size_t>& VisibleTypes() const { return visibleIndex.visibleTypes; }
    const std::vector<antlr4::Token*>& VisibleTokens() const { return visibleIndex.visibleTokens; }
    // The list walked (for an empty list, the stream's own end of file).
    const TokenList& List() const { return *list; }

private:
    size_t NextOnChannel(size_t i, size_t channel) const;
    size_t PreviousOnChannel(size_t i, size_t channel) const;
    std::vector<antlr4::Token*> FilterForChannel(size_t from, size_t to, ssize_t channel) const;
    antlr4::Token* At(size_t i) const { return (*list)[i].get(); }
    void MoveTo(size_t i); // to the first default-channel token (or the end) at or after i

    antlr4::TokenSource* source;
    const TokenList* list;
    Index visibleIndex;
    size_t cursor = 0; // into visible
    size_t position = 0; // visible[cursor]
    // Stands in for an empty list, so that the stream always ends with end of file.
    TokenList emptyList;
};
