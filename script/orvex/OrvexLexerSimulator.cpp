// The lexer simulator with the Orvex lexer's shortcuts.
#include "script/orvex/OrvexLexerSimulator.h"

#include "script/orvex/OrvexBaseLexer.h"

OrvexLexerSimulator::OrvexLexerSimulator(OrvexBaseLexer* lexer, const antlr4::atn::ATN& atn,
                                         std::vector<antlr4::dfa::DFA>& decisionToDFA,
                                         antlr4::atn::PredictionContextCache& sharedContextCache, size_t mode)
    : antlr4::atn::LexerATNSimulator(lexer, atn, decisionToDFA, sharedContextCache), orvexLexer(lexer),
      stringMode(mode), edges(decisionToDFA.size()) {}

void OrvexLexerSimulator::clearDFA() {
    antlr4::atn::LexerATNSimulator::clearDFA();
    stringStarts[0] = stringStarts[1] = nullptr;
    for (auto& mode : edges)
        mode.clear();
}

// As the runtime's matchATN, which keeps a start state only when no predicate was evaluated
// for it.
size_t OrvexLexerSimulator::matchATN(antlr4::CharStream* input) {
    if (_mode != stringMode) return antlr4::atn::LexerATNSimulator::matchATN(input);
    antlr4::dfa::DFAState*& start = stringStarts[orvexLexer->InVerbatim() ? 1 : 0];
    if (start == nullptr) {
        std::unique_ptr<antlr4::atn::ATNConfigSet> closure =
            computeStartState(input, atn.modeToStartState[_mode]);
        closure->hasSemanticContext = false;
        start = addDFAState(closure.release());
    }
    return execATN(input, start);
}

// An edge, once in the DFA, never changes: a target found is kept here. No edge yet (null)
// is asked of the runtime again.
antlr4::dfa::DFAState* OrvexLexerSimulator::getExistingTargetState(antlr4::dfa::DFAState* s, size_t t) {
    if (t > MAX_DFA_EDGE || s->stateNumber < 0 || _mode >= edges.size())
        return antlr4::atn::LexerATNSimulator::getExistingTargetState(s, t);
    auto& table = edges[_mode];
    const auto number = static_cast<size_t>(s->stateNumber);
    if (number >= table.size()) table.resize(number + 1);
    if (!table[number]) table[number] = std::make_unique<Edges>();
    antlr4::dfa::DFAState*& target = (*table[number])[t];
    if (target == nullptr) target = antlr4::atn::LexerATNSimulator::getExistingTargetState(s, t);
    return target;
}

// As the runtime's accept and LexerActionExecutor::execute: a position-dependent action sees
// the input where the token ends.
void OrvexLexerSimulator::accept(antlr4::CharStream* input,
                                 const std::shared_ptr<antlr4::atn::LexerActionExecutor>& executor,
                                 size_t startIndex, size_t index, size_t line, size_t charPos) {
    if (executor == nullptr || _recog == nullptr) {
        antlr4::atn::LexerATNSimulator::accept(input, executor, startIndex, index, line, charPos);
        return;
    }
    auto found = actionLists.find(executor.get());
    if (found == actionLists.end()) {
        ActionList list{executor, executor->getLexerActions()};
        for (const auto& action : list.actions)
            if (std::dynamic_pointer_cast<antlr4::atn::LexerIndexedCustomAction>(action)) list.plain = false;
        found = actionLists.emplace(executor.get(), std::move(list)).first;
    }
    if (!found->second.plain) {
        antlr4::atn::LexerATNSimulator::accept(input, executor, startIndex, index, line, charPos);
        return;
    }
    input->seek(index);
    _line = line;
    _charPositionInLine = charPos;
    const size_t stopIndex = input->index();
    for (const auto& action : found->second.actions) {
        if (action->isPositionDependent()) input->seek(stopIndex);
        action->execute(_recog);
    }
}
