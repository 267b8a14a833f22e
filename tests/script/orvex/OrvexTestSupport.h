// Shared set-up of the Orvex parser tests: one source text run through the lexer, a token
// stream of the default channel and the parser, with the error listener attached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/orvex/Diagnostic.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"

struct OrvexParse {
    explicit OrvexParse(const std::string& text,
                        antlr4::atn::PredictionMode mode = antlr4::atn::PredictionMode::SLL);

    // Runs the entry rule of that name ("compileUnit", "blockEof", "typeEof", "types",
    // "typeList", "block" or "exp").
    antlr4::ParserRuleContext* Run(const std::string& entry);
    // No syntax error was reported and every token was consumed.
    bool Accepted();

    antlr4::ANTLRInputStream input;
    OrvexLexer lexer;
    antlr4::CommonTokenStream tokens;
    OrvexParser parser;
    std::vector<Diagnostic> diagnostics;
    ErrorListener listener;
};

// The symbolic name of a token type ("EOF" for the end of input).
std::string TokenName(size_t type);
