// The parser simulator with the cached-decision and DFA-edge shortcuts.
#include "script/grammar/CachedParserSimulator.h"

#include <cstdint>

void CachedParserSimulator::Install(antlr4::Parser& parser) {
    auto* runtime = parser.getInterpreter<antlr4::atn::ParserATNSimulator>();
    auto* simulator = new CachedParserSimulator(&parser, parser.getATN(), runtime->decisionToDFA,
                                               runtime->getSharedContextCache());
    simulator->setPredictionMode(runtime->getPredictionMode());
    // The runtime deletes the simulator it replaces.
    parser.setInterpreter(simulator);
}

// As the runtime's adaptivePredict once the decision has a start state: the same fields are
// set, and the same clean-up runs on the way out.
size_t CachedParserSimulator::adaptivePredict(antlr4::TokenStream* input, size_t decision,
                                             antlr4::ParserRuleContext* outerContext) {
    antlr4::dfa::DFA& dfa = decisionToDFA[decision];
    antlr4::dfa::DFAState* s0 =
        dfa.isPrecedenceDfa() ? dfa.getPrecedenceStartState(parser->getPrecedence()) : dfa.s0;
    if (s0 == nullptr || outerContext == nullptr)
        return antlr4::atn::ParserATNSimulator::adaptivePredict(input, decision, outerContext);
    _input = input;
    _startIndex = input->index();
    _outerContext = outerContext;
    _dfa = &dfa;
    struct Exit {
        CachedParserSimulator* simulator;
        antlr4::TokenStream* input;
        size_t index;
        ssize_t marker;
        ~Exit() {
            // Filled only when the ATN is followed: a walk of the DFA leaves it empty.
            if (simulator->mergeCache.count() != 0) simulator->mergeCache.clear();
            simulator->_dfa = nullptr;
            input->seek(index);
            input->release(marker);
        }
    };
    const ssize_t marker = input->mark();
    Exit cleanUp{this, input, _startIndex, marker};
    return WalkDFA(dfa, s0, input, _startIndex, outerContext);
}

size_t CachedParserSimulator::WalkDFA(antlr4::dfa::DFA& dfa, antlr4::dfa::DFAState* s0, antlr4::TokenStream* input,
                                     size_t startIndex, antlr4::ParserRuleContext* outerContext) {
    antlr4::dfa::DFAState* state = s0;
    size_t t = input->LA(1);
    for (;;) {
        antlr4::dfa::DFAState* next = getExistingTargetState(state, t);
        if (next == nullptr || next == ERROR.get() ||
            (next->requiresFullContext && getPredictionMode() != antlr4::atn::PredictionMode::SLL))
            break;
        if (next->isAcceptState) {
            if (next->predicates.empty()) return next->prediction;
            input->seek(startIndex);
            const size_t chosen = ChosenByPredicates(*next, outerContext);
            if (chosen != antlr4::atn::ATN::INVALID_ALT_NUMBER) return chosen;
            break;
        }
        state = next;
        if (t != antlr4::Token::EOF) {
            input->consume();
            t = input->LA(1);
        }
    }
    input->seek(startIndex);
    return execATN(dfa, s0, input, startIndex, outerContext);
}

// As the runtime's evaluation of all of the state's predicates, in order; alternatives past the
// small set kept here are left to the runtime.
size_t CachedParserSimulator::ChosenByPredicates(const antlr4::dfa::DFAState& state,
                                                 antlr4::ParserRuleContext* outerContext) {
    uint64_t alternatives = 0;
    for (const antlr4::dfa::DFAState::PredPrediction* prediction : state.predicates) {
        if (prediction->alt < 0 || prediction->alt >= 64) return antlr4::atn::ATN::INVALID_ALT_NUMBER;
        if (prediction->pred == antlr4::atn::SemanticContext::NONE ||
            evalSemanticContext(prediction->pred, outerContext, static_cast<size_t>(prediction->alt), false))
            alternatives |= uint64_t(1) << prediction->alt;
    }
    // None: the runtime reports no viable alternative; several: it reports the ambiguity first.
    if (alternatives == 0 || (alternatives & (alternatives - 1)) != 0) return antlr4::atn::ATN::INVALID_ALT_NUMBER;
    return static_cast<size_t>(__builtin_ctzll(alternatives));
}

void CachedParserSimulator::clearDFA() {
    antlr4::atn::ParserATNSimulator::clearDFA();
    edges.assign(edges.size(), Edge());
    edgeCount = 0;
}

CachedParserSimulator::Edge& CachedParserSimulator::Slot(antlr4::dfa::DFAState* from, size_t symbol) {
    const size_t mask = edges.size() - 1;
    size_t i = ((reinterpret_cast<uintptr_t>(from) >> 4) * 31 + symbol) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (edges[i].from != nullptr && (edges[i].from != from || edges[i].symbol != symbol))
        i = (i + 1) & mask;
    return edges[i];
}

// An edge, once in the DFA, never changes: a target found is kept. No edge yet (null) is asked
// of the runtime again.
antlr4::dfa::DFAState* CachedParserSimulator::getExistingTargetState(antlr4::dfa::DFAState* previous,
                                                                    size_t t) {
    Edge& slot = Slot(previous, t);
    if (slot.from != nullptr) return slot.to;
    antlr4::dfa::DFAState* target = antlr4::atn::ParserATNSimulator::getExistingTargetState(previous, t);
    if (target == nullptr) return nullptr;
    slot = Edge{previous, t, target};
    if (++edgeCount * 2 > edges.size()) {
        std::vector<Edge> old(edges.size() * 2);
        old.swap(edges);
        for (const Edge& edge : old)
            if (edge.from != nullptr) Slot(edge.from, edge.symbol) = edge;
    }
    return target;
}
