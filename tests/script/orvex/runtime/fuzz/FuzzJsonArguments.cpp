/*
 * Turns fuzzer bytes into JSON and calls the first constructor of each class in a fixed script
 * unit with arguments converted from it. The unit is compiled once and shared by all inputs, so
 * each round must leave the count of live objects as it found it. Temporaries made by the
 * conversion live until the call has returned.
 */
#include "tests/script/orvex/runtime/fuzz/FuzzJsonArguments.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptCalls.h"

namespace {

// Between them the constructors take strings, numbers, bools and arrays. They read their arguments
// and add to the static Counts.seen, which is an int and so keeps no object alive between rounds.
const char* const ConstructorUnit =
    "class Counts { static int seen; Counts(int n, float f, double d, string s, int[] a, bool b, long l) {\n"
    "  seen = n + s.Len + int(f) + int(d) + int(l); if (a != null) { for x in a { seen += x; } } } }\n"
    "class Reals { Reals(byte b, char c, double[] d, bool[] f, long[] l, float[] r) {\n"
    "  if (d != null && d.Len > 0) { Counts.seen += int(d[0]); } } }\n"
    "class Texts { Texts(string a, string b) { string c = a + b; Counts.seen += c.Len; } }\n"
    "class Empty { Empty() { } }\n";

struct Unit {
    std::string source = ConstructorUnit;
    CheckContext context;
    CompileResult result;
    bool compiled = false;
};

// Compiled on the first call and never deleted, so later inputs pay only for the conversion and
// the call.
Unit& CompiledConstructors() {
    static Unit* unit = [] {
        RegisterOrvexLibrary();
        auto* made = new Unit;
        made->result = ParseSource(made->source, made->context);
        made->compiled =
            made->context.diagnostics.empty() && CompilePluginScripts(made->result, made->source);
        return made;
    }();
    return *unit;
}

} // namespace

void FuzzJsonArguments(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    Unit& unit = CompiledConstructors();
    // The source is fixed, so a failure here does not depend on the input.
    if (!unit.compiled) std::abort();
    rapidjson::Document document;
    // The iterative parser keeps deeply nested input from using up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    // Text that does not parse is still used: every parameter then gets a null value.
    const rapidjson::Value* whole = document.HasParseError() ? nullptr : &document;
    for (auto& cls : unit.result.classes) {
        if (!cls || !cls->constructors || cls->constructors->functions.empty()) continue;
        FunctionDef& constructor = *cls->constructors->functions.front();
        const int64_t live = LiveScriptObjects();
        // Parameter 0 is the receiver and gets no slot, so parameter i goes to slot i - 1.
        std::vector<int64_t> args(constructor.params.size() - 1);
        std::vector<ScriptArgTemp> temps;
        for (size_t i = 1; i < constructor.params.size(); ++i) {
            const rapidjson::Value* value = whole;
            // An object gives each parameter its member; anything else is every parameter's value.
            if (whole && whole->IsObject()) {
                const auto member = whole->FindMember(GetSymbolName(constructor.params[i]->symbol));
                // With {"n": 5}, Counts gets 5 for n and null for its other parameters; a bare 5
                // is offered to all of them.
                value = member == whole->MemberEnd() ? nullptr : &member->value;
            }
            JsonToScriptArgument(value, *constructor.params[i], args, i - 1, temps);
        }
        void* object = CallScriptFunction(constructor, args.size(), args.data());
        // Must follow the call, which may still use the temporaries, and come before the count
        // below.
        ReleaseScriptArgTemps(temps);
        ReleaseScriptObject(object);
        // A null object means that the constructor call failed, which counts as an error for any
        // input.
        if (!object || LiveScriptObjects() != live) std::abort();
    }
}
