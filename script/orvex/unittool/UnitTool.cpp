#include "script/orvex/unittool/UnitTool.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/GameUnitSource.h"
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

// Syntax errors, one line each; 1 for a unit with errors in its source (a unit the format cannot
// hold has none, and was logged).
int ReportErrors(const std::string& sourcePath, const CheckContext& context, std::ostream& errors) {
    for (const Diagnostic& d : context.diagnostics)
        errors << sourcePath << ": " << d.text << "\n";
    return 1;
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
    std::string unit;
    if (gameUnit) {
        if (!WriteGameUnit(source, body, context, unit)) return ReportErrors(sourcePath, context, errors);
    } else {
        CompileResult result = ParseSource(source, context);
        if (!context.diagnostics.empty()) return ReportErrors(sourcePath, context, errors);
        if (!CheckPluginScripts(result, source)) {
            errors << sourcePath << ": the source has errors\n";
            return 1;
        }
        if (!WritePrecompiledUnit(result, unit)) return 1;
        unit = "#" + unit;
    }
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
