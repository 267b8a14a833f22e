// The token stream over a complete token list.
#include "script/grammar/TTokenStream.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "script/grammar/ArenaTokenFactory.h"

using antlr4::Token;

// Walks a complete token list through a side index of its visible tokens, those on the default
// channel plus end of file. The constructor adopts or rebuilds that index, makes sure it ends with
// the list's last token and puts the cursor at the start. From then on cursor, an offset into
// visible, and position, the list index found there, must change together, as they do in MoveTo
// and consume. Look-ahead reads the index, while the range, text and hidden-token queries walk the
// list and leave the cursor alone.
void TTokenStream::Index::Reserve(size_t tokens) {
    visible.reserve(tokens);
    visibleTypes.reserve(tokens);
    visibleTokens.reserve(tokens);
    visibleFrom.reserve(tokens);
}

// visibleFrom is written before visible grows, so a visible token maps to its own entry and a
// hidden one to the next visible token. Hidden, visible, hidden, end of file gives visible = {1,
// 3} and visibleFrom = {0, 0, 1, 1}.
void TTokenStream::Index::Add(antlr4::Token* token, size_t type, size_t channel) {
    const size_t i = visibleFrom.size();
    visibleFrom.push_back(static_cast<uint32_t>(visible.size()));
    if (channel == Token::DEFAULT_CHANNEL || type == Token::EOF) {
        visible.push_back(i);
        visibleTypes.push_back(type);
        visibleTokens.push_back(token);
    }
}

TTokenStream::TTokenStream(const TokenList& tokens, antlr4::TokenSource* tokenSource, Index made)
    : source(tokenSource), list(&tokens), visibleIndex(std::move(made)) {
    if (tokens.empty()) {
        emptyList.push_back(std::make_unique<antlr4::CommonToken>(Token::EOF));
        list = &emptyList;
    } else if (tokens.back() == nullptr || tokens.back()->getType() != Token::EOF) {
        throw std::invalid_argument("token list does not end with end of file");
    }
    // Only the count is compared, so an index handed in must have been built from these very
    // tokens in this order. A default Index counts 0 and the list has at least one token by now,
    // so it is rebuilt.
    if (visibleIndex.visibleFrom.size() != list->size()) {
        visibleIndex = Index();
        visibleIndex.Reserve(list->size());
        for (size_t i = 0; i < list->size(); i++) {
            const auto [type, channel] = ArenaToken::TypeAndChannel(*At(i));
            visibleIndex.Add(At(i), type, channel);
        }
    }
    std::vector<size_t>& visible = visibleIndex.visible;
    // The last list position has to be in visible: MoveTo, consume and LT compute visible.size() -
    // 1 and would wrap around on an empty index. The three vectors grow together because they
    // share the cursor as subscript.
    if (visible.empty() || visible.back() != list->size() - 1) {
        visible.push_back(list->size() - 1);
        visibleIndex.visibleTypes.push_back(At(list->size() - 1)->getType());
        visibleIndex.visibleTokens.push_back(At(list->size() - 1));
    }
    MoveTo(0);
}

void TTokenStream::MoveTo(size_t i) {
    // A hidden token's index lands on the next visible token, and an index past the list lands on
    // the last entry. So index() after seek(i) can be greater or smaller than i.
    cursor = i < visibleIndex.visibleFrom.size() ? visibleIndex.visibleFrom[i] : visibleIndex.visible.size() - 1;
    position = visibleIndex.visible[cursor];
}

TTokenStream::~TTokenStream() = default;

size_t TTokenStream::NextOnChannel(size_t i, size_t channel) const {
    if (i >= list->size()) return list->size() - 1;
    for (; i < list->size(); i++) {
        Token* token = At(i);
        if (token->getChannel() == channel || token->getType() == Token::EOF) return i;
    }
    return list->size() - 1;
}

size_t TTokenStream::PreviousOnChannel(size_t i, size_t channel) const {
    if (i >= list->size()) return list->size() - 1;
    if (At(i)->getType() == Token::EOF) return i;
    for (;; i--) {
        Token* token = At(i);
        if (token->getChannel() == channel || token->getType() == Token::EOF) return i;
        // i is unsigned, so the walk has to stop before decrementing 0. The result 0 may therefore
        // be a hidden token, which the caller has to check for.
        if (i == 0) return 0;
    }
}

std::vector<Token*> TTokenStream::FilterForChannel(size_t from, size_t to, ssize_t channel) const {
    std::vector<Token*> result;
    for (size_t i = from; i <= to && i < list->size(); i++) {
        Token* token = At(i);
        // Channel -1 stands for every channel but the default one; other values must match
        // exactly.
        if (channel == -1 ? token->getChannel() != Token::DEFAULT_CHANNEL
                          : token->getChannel() == static_cast<size_t>(channel))
            result.push_back(token);
    }
    return result;
}

void TTokenStream::consume() {
    // The cursor stays on the last entry, which keeps visible[cursor] valid for the calls that
    // follow.
    if (cursor + 1 == visibleIndex.visible.size()) {
        if (LA(1) == Token::EOF) throw antlr4::IllegalStateException("cannot consume EOF");
        return;
    }
    position = visibleIndex.visible[++cursor];
}

size_t TTokenStream::LA(ssize_t i) {
    // LA(1) is the token at the cursor, hence the - 1. Looking too far repeats the last entry:
    // with 5 entries and cursor 3, LA(4) reads min(6, 4) = 4. Zero and negative offsets go through
    // LT, whose null becomes INVALID_TYPE.
    if (i > 0) return visibleIndex.visibleTypes[std::min(cursor + static_cast<size_t>(i) - 1, visibleIndex.visible.size() - 1)];
    Token* token = LT(i);
    return token ? token->getType() : Token::INVALID_TYPE;
}

void TTokenStream::seek(size_t i) {
    MoveTo(i);
}

Token* TTokenStream::LT(ssize_t k) {
    if (k == 0) return nullptr;
    if (k < 0) return LB(static_cast<size_t>(-k));
    return At(visibleIndex.visible[std::min(cursor + static_cast<size_t>(k) - 1, visibleIndex.visible.size() - 1)]);
}

// The k-th default-channel token before the current one. When there are only k - 1 of them, the
// walk back ends at the list's first token, which is returned even when it is hidden.
Token* TTokenStream::LB(size_t k) {
    if (k == 0 || position < k) return nullptr;
    if (cursor >= k) return At(visibleIndex.visible[cursor - k]);
    // With visible = {1, 3} and cursor 0, LB(1) returns the hidden token at 0, while LB(2) has
    // already given null because position 1 is less than 2.
    return cursor == k - 1 && visibleIndex.visible[0] != 0 ? At(0) : nullptr;
}

Token* TTokenStream::get(size_t i) const {
    if (i >= list->size()) throw std::out_of_range("token index out of range");
    return At(i);
}

// Stops before end of file, whereas the getTokens overloads can return that token too.
std::vector<Token*> TTokenStream::get(size_t start, size_t stop) {
    std::vector<Token*> result;
    for (size_t i = start; i <= stop && i < list->size(); i++) {
        if (At(i)->getType() == Token::EOF) break;
        result.push_back(At(i));
    }
    return result;
}

std::string TTokenStream::getText(Token* start, Token* stop) {
    if (start == nullptr || stop == nullptr) return std::string();
    // Relies on each token's own index being its position in the list.
    return getText(antlr4::misc::Interval(start->getTokenIndex(), stop->getTokenIndex()));
}

std::string TTokenStream::getText(antlr4::RuleContext* context) {
    return getText(context->getSourceInterval());
}

std::string TTokenStream::getText() {
    // size() - 1 cannot wrap, since emptyList stands in for a list without tokens.
    return getText(antlr4::misc::Interval(size_t(0), list->size() - 1));
}

std::string TTokenStream::getText(const antlr4::misc::Interval& interval) {
    fill();
    if (interval.a < 0 || interval.b < 0) return std::string();
    std::string text;
    // Goes over the list and not the visible index, so the text of hidden tokens in the range is
    // included.
    for (size_t i = static_cast<size_t>(interval.a); i <= static_cast<size_t>(interval.b) && i < list->size();
         i++) {
        if (At(i)->getType() == Token::EOF) break;
        text += At(i)->getText();
    }
    return text;
}

std::vector<Token*> TTokenStream::getTokens(size_t start, size_t stop, size_t type) {
    return getTokens(start, stop, std::vector<size_t>{type});
}

std::vector<Token*> TTokenStream::getTokens(size_t start, size_t stop, const std::vector<size_t>& types) {
    std::vector<Token*> result;
    for (size_t i = start; i <= stop && i < list->size(); i++) {
        Token* token = At(i);
        // An empty type list means no filter, which the overloads without a type rely on.
        if (types.empty() || std::find(types.begin(), types.end(), token->getType()) != types.end())
            result.push_back(token);
    }
    return result;
}

std::vector<Token*> TTokenStream::getTokens(size_t start, size_t stop) {
    return getTokens(start, stop, std::vector<size_t>());
}

std::vector<Token*> TTokenStream::getTokens() {
    return getTokens(0, list->size() - 1);
}

std::vector<Token*> TTokenStream::getHiddenTokensToRight(size_t i) {
    return getHiddenTokensToRight(i, -1);
}

std::vector<Token*> TTokenStream::getHiddenTokensToRight(size_t i, ssize_t channel) {
    // The range includes the stopping token. For visible, hidden, hidden, visible and i = 0, next
    // is 3; channel -1 then filters token 3 out and leaves 1 and 2.
    size_t next = NextOnChannel(i + 1, Token::DEFAULT_CHANNEL);
    return FilterForChannel(i + 1, next, channel);
}

std::vector<Token*> TTokenStream::getHiddenTokensToLeft(size_t i) {
    return getHiddenTokensToLeft(i, -1);
}

std::vector<Token*> TTokenStream::getHiddenTokensToLeft(size_t i, ssize_t channel) {
    // Index 0 has nothing to its left, and i - 1 below would wrap around.
    if (i == 0 || i >= list->size()) return {};
    size_t previous = PreviousOnChannel(i - 1, Token::DEFAULT_CHANNEL);
    // When the scan ran down to position 0 without a default-channel token, the hidden tokens
    // at the start of the list count as well.
    const Token* found = At(previous);
    const size_t from =
        found->getChannel() == Token::DEFAULT_CHANNEL || found->getType() == Token::EOF ? previous + 1 : 0;
    // When the left neighbour is itself on the default channel, previous is i - 1 and from equals
    // i, so nothing lies between.
    if (from > i - 1) return {};
    return FilterForChannel(from, i - 1, channel);
}
