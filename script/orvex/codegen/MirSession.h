// The process-wide JIT session of generated Orvex code: one kit context with its current module
// ("M0", then "M1"... after each link that had work), the runtime import table that the linker
// resolves imported names through, the prototype cache and the batch of functions waiting for
// machine code, which is written when one of the module's functions is first entered (or at
// once, eagerWriting). Kit errors never end the process: they come back as false with the kit's
// text; a module that cannot be written at its first entry runs interpreted, and says so.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/orvex/jit/Mir.h"

class ClassDef;
class FunctionDef;
class FunctionNode;

struct GeneratedFunction {
    FunctionDef* function = nullptr; // null for a function literal or an adjusting entry of an interface table
    MIR_item_t item = nullptr;
    void* codeStart = nullptr; // machine code, when generated
    size_t codeLength = 0;
    bool allocating = false; // a constructor's allocating variant; the function's entry is the other
    const FunctionNode* literal = nullptr; // a function literal, with the class it was written in
    const ClassDef* literalOwner = nullptr;
};

// Import name -> native address: every native that generated code calls, for the linker.
using NativeSymbolMap = std::unordered_map<std::string, void*>;

class MirSession {
public:
    static MirSession& Get();
    // A fault in making code that the game outlives, said once where compile errors go: on
    // standard error and in the log.
    static void ReportCodeFault(const std::string& text);

    MIR_context_t Context() const { return context; }
    int32_t ModuleCounter() const { return moduleCounter; }

    // Enters a runtime routine under its import name (an existing entry is overwritten).
    void SetRuntimeImport(const char* name, void* address);
    void* FindRuntimeImport(const char* name) const;
    // The current module's import of a runtime routine that the runtime enters by name; linking
    // fails with "import of undefined item" when it has not.
    MIR_item_t Import(const char* name);
    // The prototype of that name, made once for the whole process.
    MIR_item_t Prototype(const std::string& name, MIR_type_t result, const std::vector<MIR_type_t>& args);

    // The current module's forward of a link name, made once per module.
    MIR_item_t Forward(const std::string& linkName);

    // A copy of the text that lives as long as the process: the address generated code passes
    // for a literal (the syntax tree that held it is gone when the code runs).
    const char* KeepText(const std::string& text);
    // A list of frame offsets, ended by -1, that lives as long as the process.
    const int32_t* KeepOffsets(std::vector<int32_t> offsets);

    void AddToBatch(FunctionDef* function, MIR_item_t item, bool allocating);
    void AddLiteralToBatch(const FunctionNode& literal, const ClassDef& owner, MIR_item_t item);
    // A method-table slot that gets the entry of the item once the module is linked.
    void AddTableSlot(void** slot, MIR_item_t item);
    // Finishes, loads and links the current module and (unless interpreting) generates machine
    // code for the batch, then opens the next module. Nothing to do: true, module stays open.
    // A kit error drops the module's work and returns false with the text in error.
    // The functions linked are appended to linked (with their code ranges).
    bool FinishMirModule(std::string& error, std::vector<GeneratedFunction>* linked = nullptr);
    // FinishMirModule in two steps: the module finished, loaded and linked, and the next opened
    // (false on a kit error, as FinishMirModule); then its machine code and the records
    // FinishMirModule makes. Started in the background, the module's code is written meanwhile,
    // so that the next module can be generated; nothing else may be linked or run before it is
    // complete. Nothing to do: true, and the module stays open. Once its machine code is placed,
    // the module's instructions go (but those later modules may write in place of their calls).
    // With makeOnEntry, the batch is a module of stand-ins: the first call of any of them has
    // make build and link the module that defines them in earnest (MIR_gen_on_entry).
    struct MakeOnEntry {
        MIR_gen_make_t make;
        void* data;
        void* failed;
    };
    bool StartMirModule(std::string& error, bool inBackground, const MakeOnEntry* makeOnEntry = nullptr);
    bool CompleteMirModule(std::string& error, std::vector<GeneratedFunction>* linked = nullptr);
    // Forgets the current module's unfinished work after a failed generation and opens a new one.
    void AbandonModule();

    // Set before the first compilation when scripts are to run in the kit's interpreter.
    bool interpreterMode = false;
    // Machine code written as each module links, not when one of its functions is first entered:
    // for a look at code ranges or machine code right after a compile. The linked functions'
    // addresses are then their code, not entries that write it first.
    bool eagerWriting = false;
    // Whether a class's code may be made at the first call of one of its functions, its stand-ins
    // linked meanwhile: only when machine code is written on first entry.
    bool MakesCodeOnFirstCall() const { return !interpreterMode && !eagerWriting; }
    // Told the code range of each function of a module written on first entry (the linked list
    // FinishMirModule gave had none for them). Set by the layer that records code ranges.
    using CodeWrittenHandler = void (*)(const MIR_item* item, void* codeStart, size_t codeLength);
    void SetCodeWrittenHandler(CodeWrittenHandler handler) { codeWritten = handler; }
    // The function's unit is gone: its module's instructions go too unless its code was written.
    void DropUnwritten(const MIR_item* item);
    // Generated machine code nested on the stack now: each function counts itself in on entry
    // (failing past the kit's call depth limit) and out on return; a guard that resumes after a
    // failure puts back the count it saw on entry. Script code runs under one lock, so one count
    // serves every thread.
    int64_t callDepth = 0;

private:
    MirSession();
    void OpenModule();
    static void ModuleWritten(MIR_context_t context, MIR_module_t module, const char* error, void* session);

    MIR_context_t context = nullptr;
    MIR_module_t module = nullptr;
    int32_t moduleCounter = 0;
    NativeSymbolMap imports;
    std::unordered_map<std::string, MIR_item_t> prototypes;
    std::unordered_map<std::string, MIR_item_t> forwards; // of the current module
    std::vector<GeneratedFunction> batch;
    std::vector<std::pair<void**, MIR_item_t>> tableSlots;
    // Of the module linked last, until it is complete.
    MIR_module_t startedModule = nullptr;
    std::vector<GeneratedFunction> started;
    std::vector<std::pair<void**, MIR_item_t>> startedSlots;
    // The functions of each module linked for writing on first entry, until it is written.
    std::unordered_map<MIR_module_t, std::vector<MIR_item_t>> unwritten;
    CodeWrittenHandler codeWritten = nullptr;
    std::unordered_set<std::string> texts;
    std::deque<std::vector<int32_t>> offsetLists;
};
