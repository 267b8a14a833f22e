// Hand-written base of the generated parsers.
#include "script/grammar/CachedParser.h"

#include <new>

namespace {

using ChildList = std::vector<antlr4::tree::ParseTree*>;

// Empty lists of children with their room, for this thread's next parses; as many as a parse of
// some 35,000 lines leaves (about 150,000 for 20,000).
constexpr size_t kKeptChildLists = size_t(1) << 18;
thread_local std::vector<ChildList> keptChildLists;

// The kept lists' memory and the contexts given room were last touched long before they are
// used again: each is fetched a few uses ahead.
constexpr size_t kFetchAhead = 8;

// The room of the list of contexts given room that this thread's last parser left (up to as
// many as the kept lists of children), so that a parse does not grow its own from nothing.
thread_local std::vector<antlr4::ParserRuleContext*> keptContextList;

} // namespace

CachedParser::CachedParser(antlr4::TokenStream* input) : antlr4::Parser(input) {
    givenRoom.swap(keptContextList);
}

void CachedParser::GiveRoom(antlr4::ParserRuleContext* context) {
    if (keptChildLists.empty()) {
        context->children.reserve(3);
    } else {
        context->children.swap(keptChildLists.back());
        keptChildLists.pop_back();
        if (keptChildLists.size() >= kFetchAhead)
            __builtin_prefetch(keptChildLists[keptChildLists.size() - kFetchAhead].data(), 1);
    }
    givenRoom.push_back(context);
}

void CachedParser::KeepChildLists(size_t from) {
    for (size_t i = from; i < givenRoom.size(); ++i) {
        if (i + kFetchAhead < givenRoom.size()) __builtin_prefetch(&givenRoom[i + kFetchAhead]->children, 1);
        antlr4::ParserRuleContext* context = givenRoom[i];
        if (keptChildLists.size() == kKeptChildLists) {
            ChildList().swap(context->children);
            continue;
        }
        context->children.clear();
        keptChildLists.push_back(std::move(context->children));
    }
    givenRoom.resize(from);
}

void CachedParser::reset() {
    KeepChildLists();
    antlr4::Parser::reset();
}

namespace {

// Slabs of terminal nodes kept for a thread's next parsers: as many as a parse of some 35,000
// lines takes (about 430 for 20,000).
constexpr size_t kSpareSlabs = 768;

} // namespace

CachedParser::Slab::~Slab() {
    for (size_t i = 0; i < made; i++)
        Node(i)->~TerminalNodeImpl();
}

std::vector<std::unique_ptr<CachedParser::Slab>>& CachedParser::SpareSlabs() {
    thread_local std::vector<std::unique_ptr<Slab>> spare;
    return spare;
}

void CachedParser::SpareSlabsFrom(size_t from) {
    std::vector<std::unique_ptr<Slab>>& spare = SpareSlabs();
    for (size_t i = slabs.size(); i > from && spare.size() < kSpareSlabs; --i) {
        slabs[i - 1]->used = 0;
        spare.push_back(std::move(slabs[i - 1]));
    }
    slabs.resize(from);
}

void CachedParser::ReleaseTree(const TreeMark& mark) {
    KeepChildLists(mark.givenRoom);
    SpareSlabsFrom(mark.slabs);
    if (!slabs.empty()) slabs.back()->used = mark.used;
}

// The contexts that point to these nodes are deleted after this, by the runtime's destructor;
// none of them reads its children then. The nodes stay made, for this thread's next parsers.
CachedParser::~CachedParser() {
    KeepChildLists();
    if (givenRoom.capacity() > keptContextList.capacity() && givenRoom.capacity() <= kKeptChildLists)
        givenRoom.swap(keptContextList);
    SpareSlabsFrom(0);
}

// As the runtime's exitRule.
void CachedParser::exitRule() {
    _ctx->stop = _input->LT(_matchedEOF ? 1 : -1);
    if (!_parseListeners.empty()) triggerExitRuleEvent();
    setState(_ctx->invokingState);
    _ctx = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
}

// As the runtime's addContextToParseTree.
void CachedParser::addContextToParseTree() {
    if (_ctx->parent == nullptr) return;
    auto* parent = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
    MakeRoomForChildren(parent);
    parent->addChild(_ctx);
}

// As the runtime's: the context that takes the place of the one left so far gets that one as
// its first child.
void CachedParser::pushNewRecursionContext(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex) {
    if (_buildParseTrees) MakeRoomForChildren(localctx);
    antlr4::Parser::pushNewRecursionContext(localctx, state, ruleIndex);
}

// As the runtime's enterOuterAlt: a labelled alternative's context takes the place of the rule's
// in the parent's children.
void CachedParser::enterOuterAlt(antlr4::ParserRuleContext* localctx, size_t altNum) {
    localctx->setAltNumber(altNum);
    if (_buildParseTrees && _ctx != localctx) {
        auto* parent = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
        if (parent != nullptr) {
            parent->removeLastChild();
            parent->addChild(localctx);
        }
    }
    _ctx = localctx;
}

void CachedParser::TakeSlab() {
    std::vector<std::unique_ptr<Slab>>& spare = SpareSlabs();
    if (spare.empty()) {
        slabs.push_back(std::unique_ptr<Slab>(new Slab)); // not make_unique: the bytes need no zeroing
        return;
    }
    slabs.push_back(std::move(spare.back()));
    spare.pop_back();
}

antlr4::tree::TerminalNodeImpl* CachedParser::MakeNode(Slab& slab, antlr4::Token* token, antlr4::ParserRuleContext* parent) {
    auto* node = new (slab.bytes + slab.made * sizeof(antlr4::tree::TerminalNodeImpl)) antlr4::tree::TerminalNodeImpl(token);
    slab.made++;
    slab.used++;
    node->parent = parent;
    return node;
}

// As the runtime's consume; with listeners or in error recovery the runtime's own runs.
antlr4::Token* CachedParser::consume() {
    if (!_buildParseTrees) return antlr4::Parser::consume();
    MakeRoomForChildren(_ctx);
    if (!_parseListeners.empty() || _errHandler->inErrorRecoveryMode(this)) return antlr4::Parser::consume();
    antlr4::Token* token = getCurrentToken();
    if (token->getType() != antlr4::Token::EOF) getInputStream()->consume();
    _ctx->addChild(MakeTerminalNode(token, _ctx));
    return token;
}
