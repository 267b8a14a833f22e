#include "script/orvex/unittool/UnitTool.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

namespace {

constexpr const char* Usage = "usage: orvexunit [-b | -p] [-o <unit file>] <source file>\n";

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
}

// Written beside the target and renamed over it, so that a failed write leaves the old unit.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Line, column and length less one of each token, as the editor stores them with a game's unit.
std::vector<int32_t> TokenTable(const CompileResult& result) {
    std::vector<int32_t> table;
    if (!result.tokens) return table;
    for (const SourceToken& token : *result.tokens) {
        table.push_back(token.line);
        table.push_back(token.column);
        table.push_back(static_cast<int32_t>(token.text.size()) - 1);
    }
    return table;
}

// A stored call carries the machine argument that the check puts in front of a suspending call's
// arguments; an unchecked game unit gets it here.
void InsertSuspendingArguments(CompileResult& result) {
    const WalkVisitor visit = [](INode*, INode* node) {
        if (!node || node->nodeKind != NodeKind::FunctionCallNode) return;
        auto& call = static_cast<FunctionCallNode&>(*node);
        if (call.insertedNullArgument || !call.callee || call.callee->nodeKind != NodeKind::VarNode) return;
        BuiltinGlobal** global = GlobalSymbolMap().Find(static_cast<VarNode&>(*call.callee).symbol);
        if (!global || !(*global)->isSuspending) return;
        call.args.insert(call.args.begin(), std::make_unique<NullNode>());
        call.insertedNullArgument = 1;
    };
    for (auto& cls : result.classes)
        if (cls) cls->Walk(nullptr, visit);
    for (auto& extension : result.extensions)
        if (extension) extension->Walk(nullptr, visit);
    if (result.block) result.block->Walk(nullptr, visit);
}

} // namespace

int RunUnitTool(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    std::string sourcePath, unitPath;
    // A game's unit: an action part's body (-b) or classes (-p), checked by the game's load.
    bool body = false, gameUnit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "-b" || argument == "-p") && !gameUnit) {
            gameUnit = true;
            body = argument == "-b";
        } else if (argument == "-o" && i + 1 < argc && unitPath.empty())
            unitPath = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && sourcePath.empty())
            sourcePath = argument;
        else {
            errors << Usage;
            return 2;
        }
    }
    if (sourcePath.empty()) {
        errors << Usage;
        return 2;
    }
    std::string source;
    if (!ReadWhole(sourcePath, source)) {
        errors << "orvexunit: cannot read " << sourcePath << "\n";
        return 2;
    }
    // Errors are reported through the log, which the tool sends to the error stream.
    SetLogFile(stderr);
    SetLogLevel(LOG_INFO);
    CheckContext context;
    CompileResult result = body ? ParseTolerant(source, true, context.diagnostics) : ParseSource(source, context);
    if (!context.diagnostics.empty()) {
        for (const Diagnostic& d : context.diagnostics)
            errors << sourcePath << ": " << d.text << "\n";
        return 1;
    }
    if (gameUnit) {
        RegisterOrvexLibrary();
        InsertSuspendingArguments(result);
    }
    if (!gameUnit && !CheckPluginScripts(result, source)) {
        errors << sourcePath << ": the source has errors\n";
        return 1;
    }
    std::string unit;
    if (gameUnit ? !WriteScriptUnit(result, TokenTable(result), unit) : !WritePrecompiledUnit(result, unit)) return 1;
    unit = "#" + unit;
    if (unitPath.empty()) {
        out << unit << "\n";
        return out.good() ? 0 : 2;
    }
    if (!WriteWhole(unitPath, unit)) {
        errors << "orvexunit: cannot write " << unitPath << "\n";
        return 2;
    }
    return 0;
}
