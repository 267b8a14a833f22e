// CompileResult: what one parse of an Orvex unit yields: its declarations, the block of a bare
// statement list, and the token list that diagnostics and spans index into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ClassDef;
class EnumDef;
class ExtensionDef;
class FunctionDef;
class INode;

// One token of the parse, kept so that positions can be shown after the parser is gone.
struct SourceToken {
    int32_t type = 0;
    int32_t line = 0;        // 1-based
    int32_t column = 0;      // 0-based, in code points
    std::string_view text;   // UTF-8, held by whoever made the token list (a parse: the list itself)
};

struct CompileResult {
    CompileResult();
    ~CompileResult();
    CompileResult(CompileResult&&) noexcept;
    CompileResult& operator=(CompileResult&&) noexcept;

    // Interfaces, then classes, then structs, each group in source order. An entry is null where
    // an incomplete parse left no declaration.
    std::vector<std::unique_ptr<ClassDef>> classes;
    std::vector<std::unique_ptr<EnumDef>> enums;
    std::vector<std::unique_ptr<ExtensionDef>> extensions;
    std::unique_ptr<INode> block; // a bare statement list only
    // Top-level functions of a game unit, which become event methods of their first parameter's class.
    std::vector<std::unique_ptr<FunctionDef>> functions;
    std::shared_ptr<const std::vector<SourceToken>> tokens;
    std::vector<std::unique_ptr<INode>> tokenStreams; // units loaded precompiled
    // Template method instances the checks made in classes of other units (generic extension
    // methods of library classes): generated with the unit and taken out of their classes again
    // when it is unloaded.
    std::vector<FunctionDef*> borrowedInstances;
};
