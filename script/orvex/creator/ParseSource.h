// Entry points from Orvex source text to the syntax tree: the compile driver's ParseSource,
// the language service's tolerant parse, and the short type texts of the visual-blocks
// generator. None of them throws: malformed input ends as diagnostics.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "script/orvex/Diagnostic.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/creator/CompileResult.h"

class CheckContext;

// Parses a unit; with any syntax error the result is empty (only the tokens are kept) and the
// errors are in the context's diagnostics. A unit of at least splitFrom tokens may be parsed on
// two threads, to the same result.
constexpr size_t ParseSplitTokens = 20000;
CompileResult ParseSource(const std::string& text, CheckContext& context, size_t splitFrom = ParseSplitTokens);

// Builds a tree whatever syntax errors were reported, from a unit or, with bareStatements, a
// statement list (the result's block): for an editor that analyses on every keystroke.
CompileResult ParseTolerant(const std::string& text, bool bareStatements, std::vector<Diagnostic>& diagnostics);

// One type ("int[]"), a comma-separated list of types, and a signature
// ("Name<T>(int, string)", a FuncPtr type). A text with syntax errors gives what the parser
// recovered; nothing only for text that cannot be parsed at all (malformed UTF-8). For the
// visual blocks: the type text "enum" is any enumeration, an empty type or signature text is
// any, and a "ref " prefix is taken off before parsing and sets the reference flag.
std::optional<bpType> ParseTypeText(const std::string& text);
std::optional<TypeList> ParseTypesText(const std::string& text);
// The empty text, and one that cannot be parsed, give an empty list.
TypeList ParseTypeListText(const std::string& text);
std::optional<bpType> ParseSignatureText(const std::string& text);
