// Shared set-up of the Orvex parser tests.
#include "OrvexTestSupport.h"

#include <stdexcept>

// The members are built in the order the header declares them, each taking a pointer to an earlier
// one. Moving a member there, say the listener above the diagnostics it writes to, would break
// this chain.
OrvexParse::OrvexParse(const std::string& text, antlr4::atn::PredictionMode mode)
    : input(text), lexer(&input), tokens(&lexer), parser(&tokens), listener(text, &diagnostics) {
    lexer.removeErrorListeners();
    parser.removeErrorListeners();
    parser.addErrorListener(&listener);
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(mode);
}

antlr4::ParserRuleContext* OrvexParse::Run(const std::string& entry) {
    if (entry == "compileUnit") return parser.compileUnit();
    if (entry == "blockEof") return parser.blockEof();
    if (entry == "typeEof") return parser.typeEof();
    if (entry == "types") return parser.types();
    if (entry == "typeList") return parser.typeList();
    if (entry == "block") return parser.block();
    if (entry == "exp") return parser.exp();
    throw std::invalid_argument("unknown entry rule " + entry);
}

bool OrvexParse::Accepted() {
    // A rule may return without an error and leave tokens unread, so the next token must be the
    // end of input too. Call it after Run.
    return !listener.HasErrors() && tokens.LA(1) == antlr4::Token::EOF;
}

std::string TokenName(size_t type) {
    if (type == antlr4::Token::EOF) return "EOF";
    // The lexer is built once, over an empty input, and serves only for its vocabulary.
    static antlr4::ANTLRInputStream empty;
    static OrvexLexer lexer(&empty);
    return lexer.getVocabulary().getSymbolicName(type);
}
