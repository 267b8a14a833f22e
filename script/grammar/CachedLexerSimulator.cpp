// The lexer simulator with the edge-table, match, action-list and token-loop shortcuts.
#include "script/grammar/CachedLexerSimulator.h"

#include <typeinfo>

#include "script/grammar/CachedLexer.h"
#include "script/grammar/Utf8CharStream.h"

namespace {

// Finds the longest match for each token by walking the lexer's DFA, and falls back on the runtime
// where a shortcut has no answer. NextToken drives the loop: it calls match, which goes through
// execATN to Walk; Walk follows edges and records each accept state in accepted, and failOrAccept
// then runs the actions of the last one or throws. Edges found on the way stay in asciiEdges and
// wideEdges for later tokens, so both must be emptied together with the DFA they point into.
constexpr size_t kAsciiEdges = antlr4::atn::LexerATNSimulator::MAX_DFA_EDGE + 1;
// Larger state numbers (none of the grammars here comes near) take the runtime's lookup.
constexpr int kMaxTabledState = 1 << 16;

// Releases the mark that keeps the token's text in the stream.
struct MarkRelease {
    // The destructor also runs when match leaves by an exception, so each mark is released exactly
    // once.
    antlr4::CharStream* input;
    ssize_t marker;
    ~MarkRelease() { input->release(marker); }
};

} // namespace

CachedLexerSimulator::CachedLexerSimulator(antlr4::Lexer* lexer, const antlr4::atn::ATN& atn,
                                           std::vector<antlr4::dfa::DFA>& decisionToDFA,
                                           antlr4::atn::PredictionContextCache& sharedContextCache)
    : antlr4::atn::LexerATNSimulator(lexer, atn, decisionToDFA, sharedContextCache),
      asciiEdges(decisionToDFA.size()) {
    for (const auto& action : atn.lexerActions)
        if (action->isPositionDependent()) keepsWideEdges = false;
}

void CachedLexerSimulator::clearDFA() {
    antlr4::atn::LexerATNSimulator::clearDFA();
    // Both tables hold plain pointers to states that the runtime's call has just dropped. The
    // action lists can stay, as they share ownership of their executors.
    for (auto& mode : asciiEdges)
        mode.clear();
    wideEdges.clear();
}

// As the runtime's match.
size_t CachedLexerSimulator::match(antlr4::CharStream* input, size_t mode) {
    _mode = mode;
    MarkRelease release{input, input->mark()};
    _startIndex = input->index();
    // A state left over from the previous token would otherwise be accepted when this match fails.
    accepted = Accepted();
    antlr4::dfa::DFA& dfa = _decisionToDFA[mode];
    return dfa.s0 == nullptr ? matchATN(input) : execATN(input, dfa.s0);
}

size_t CachedLexerSimulator::execATN(antlr4::CharStream* input, antlr4::dfa::DFAState* ds0) {
    // The exact type picks the Walk instance made for the UTF-8 stream; any other stream takes the
    // general one.
    if (typeid(*input) == typeid(Utf8CharStream)) return Walk(static_cast<Utf8CharStream*>(input), ds0);
    return Walk(input, ds0);
}

// As the runtime's execATN and consume.
template <class Stream> size_t CachedLexerSimulator::Walk(Stream* input, antlr4::dfa::DFAState* ds0) {
    if (ds0->isAcceptState) captureSimState(input, ds0);
    size_t t = input->LA(1);
    antlr4::dfa::DFAState* s = ds0;
    for (;;) {
        // The table's hit, inline; anything else through the lookup below.
        antlr4::dfa::DFAState* target = nullptr;
        // EOF is the largest size_t value, so it fails this test as characters past ASCII do and
        // goes to the lookup. For state 3 and 'a' (97) the slot is 3 * 128 + 97 = 481.
        if (t <= MAX_DFA_EDGE && s->stateNumber >= 0 && _mode < asciiEdges.size()) {
            const auto& table = asciiEdges[_mode];
            const size_t slot = static_cast<size_t>(s->stateNumber) * kAsciiEdges + t;
            if (slot < table.size()) target = table[slot];
        }
        if (target == nullptr) target = getExistingTargetState(s, t);
        if (target == nullptr) target = computeTargetState(input, s, t);
        // ERROR marks that no rule can go on with t. The character is not consumed, and s remains
        // the last state reached.
        if (target == ERROR.get()) break;
        if (t != antlr4::Token::EOF) {
            if (t == '\n') {
                _line++;
                _charPositionInLine = 0;
            } else {
                _charPositionInLine++;
            }
            input->consume();
        }
        if (target->isAcceptState) {
            captureSimState(input, target);
            // EOF is never consumed, so going on after accepting it would read the same EOF again.
            if (t == antlr4::Token::EOF) break;
        }
        t = input->LA(1);
        s = target;
    }
    return failOrAccept(input, s->configs.get(), t);
}

// An edge, once in the DFA, never changes: a target found is kept here. No edge yet (null)
// is asked of the runtime again.
antlr4::dfa::DFAState* CachedLexerSimulator::getExistingTargetState(antlr4::dfa::DFAState* s, size_t t) {
    if (t > MAX_DFA_EDGE) {
        if (!keepsWideEdges) return nullptr;
        auto found = wideEdges.find({s, t});
        return found != wideEdges.end() ? found->second : nullptr;
    }
    if (s->stateNumber < 0 || s->stateNumber >= kMaxTabledState || _mode >= asciiEdges.size())
        return antlr4::atn::LexerATNSimulator::getExistingTargetState(s, t);
    auto& table = asciiEdges[_mode];
    const size_t slot = static_cast<size_t>(s->stateNumber) * kAsciiEdges + t;
    // Grows the table to the end of the state's row: slot 481 with t 97 gives 481 - 97 + 128 = 512
    // entries, the rows of states 0 to 3. New entries are null, which means not found yet.
    if (slot >= table.size()) table.resize(slot - t + kAsciiEdges);
    antlr4::dfa::DFAState*& target = table[slot];
    if (target == nullptr) target = antlr4::atn::LexerATNSimulator::getExistingTargetState(s, t);
    return target;
}

// The runtime calls this only for an edge reached without predicates, and drops edges past
// ASCII; those are kept here.
void CachedLexerSimulator::addDFAEdge(antlr4::dfa::DFAState* p, size_t t, antlr4::dfa::DFAState* q) {
    if (t > MAX_DFA_EDGE && t != antlr4::Token::EOF && keepsWideEdges && p != nullptr) wideEdges[{p, t}] = q;
    antlr4::atn::LexerATNSimulator::addDFAEdge(p, t, q);
}

void CachedLexerSimulator::captureSimState(antlr4::CharStream* input, antlr4::dfa::DFAState* dfaState) {
    // Each later accept state overwrites the earlier one, so the longest match wins. If "12" is a
    // token and "12." only the start of one, the walk over "12.x" leaves the index just after
    // "12".
    accepted.index = input->index();
    accepted.line = _line;
    accepted.charPos = _charPositionInLine;
    accepted.state = dfaState;
}

// As the runtime's failOrAccept.
size_t CachedLexerSimulator::failOrAccept(antlr4::CharStream* input, antlr4::atn::ATNConfigSet* reach, size_t t) {
    if (accepted.state != nullptr) {
        accept(input, accepted.state->lexerActionExecutor, _startIndex, accepted.index, accepted.line,
               accepted.charPos);
        return accepted.state->prediction;
    }
    // EOF with nothing consumed is the regular end of the input, not an error.
    if (t == antlr4::Token::EOF && input->index() == _startIndex) return antlr4::Token::EOF;
    throw antlr4::LexerNoViableAltException(_recog, input, _startIndex, reach);
}

// As the runtime's accept and LexerActionExecutor::execute: a position-dependent action sees
// the input where the token ends.
void CachedLexerSimulator::accept(antlr4::CharStream* input,
                                  const std::shared_ptr<antlr4::atn::LexerActionExecutor>& executor,
                                  size_t startIndex, size_t index, size_t line, size_t charPos) {
    if (executor == nullptr || _recog == nullptr) {
        antlr4::atn::LexerATNSimulator::accept(input, executor, startIndex, index, line, charPos);
        return;
    }
    auto found = actionLists.find(executor.get());
    if (found == actionLists.end()) {
        ActionList list{executor, executor->getLexerActions()};
        // An action with an offset must run at a place inside the token, which the runtime's
        // accept works out from startIndex; one such action sends the whole list there.
        for (const auto& action : list.actions)
            if (std::dynamic_pointer_cast<antlr4::atn::LexerIndexedCustomAction>(action)) list.plain = false;
        found = actionLists.emplace(executor.get(), std::move(list)).first;
    }
    if (!found->second.plain) {
        antlr4::atn::LexerATNSimulator::accept(input, executor, startIndex, index, line, charPos);
        return;
    }
    // The walk may have read past the accepted end, so input, line and column go back to it before
    // an action looks at them.
    input->seek(index);
    _line = line;
    _charPositionInLine = charPos;
    const size_t stopIndex = input->index();
    for (const auto& action : found->second.actions) {
        if (action->isPositionDependent()) input->seek(stopIndex);
        action->execute(_recog);
    }
}

// As the runtime's Lexer::nextToken, for the CachedLexer that made this simulator.
std::unique_ptr<antlr4::Token> CachedLexerSimulator::NextToken() {
    antlr4::Lexer& lexer = *_recog;
    antlr4::CharStream* input = lexer._input;
    MarkRelease release{input, input->mark()};
    for (;;) {
        // Set by the token that reached the end, so EOF comes out on the following call, or on the
        // next round if that token was skipped.
        if (lexer.hitEOF) {
            lexer.emitEOF();
            return std::move(lexer.token);
        }
        // Must be null here: the test before emit takes a token that is present as one made by an
        // action.
        lexer.token.reset();
        lexer.channel = antlr4::Token::DEFAULT_CHANNEL;
        lexer.tokenStartCharIndex = input->index();
        lexer.tokenStartCharPositionInLine = _charPositionInLine;
        lexer.tokenStartLine = _line;
        static_cast<CachedLexer&>(lexer).ClearText();
        do {
            // Tells whether an action chose the type: if it is still invalid after the match, the
            // matched rule's type is used.
            lexer.type = antlr4::Token::INVALID_TYPE;
            size_t matched;
            try {
                matched = match(input, lexer.mode);
            } catch (antlr4::LexerNoViableAltException& e) {
                lexer.notifyListeners(e);
                // The error is reported, recover moves past the offending character, and SKIP
                // makes the loop start a new token after it.
                lexer.recover(e);
                matched = antlr4::Lexer::SKIP;
            }
            if (input->LA(1) == antlr4::Token::EOF) lexer.hitEOF = true;
            if (lexer.type == antlr4::Token::INVALID_TYPE) lexer.type = matched;
        } while (lexer.type == antlr4::Lexer::MORE);
        if (lexer.type == antlr4::Lexer::SKIP) continue;
        if (lexer.token == nullptr) lexer.emit();
        return std::move(lexer.token);
    }
}
