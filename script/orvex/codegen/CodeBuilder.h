// The state of one function being generated: its registers (64-bit temporaries pooled and reused
// once their statement or scope ended), its stack frame (one block whose size grows as slots are
// taken; freed words are reused), the locals' registers, the loops that break and continue
// reach, and the value of the node generated last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/orvex/compiler/DebugVariable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/orvex/jit/Mir.h"

class bpParam;
class ClassDef;
class FunctionDef;
class INode;
class MirSession;

MIR_type_t MirTypeOf(TypeKind kind, bool isRef);
MIR_type_t MirRegTypeOf(TypeKind kind, bool isRef);
// The zero of a register of that type: a float, a double or an integer operand.
MIR_op_t MirZero(MIR_context_t context, MIR_type_t type);

class CodeBuilder {
public:
    CodeBuilder(MirSession& session, MIR_item_t function, const bpType& returnType,
                const std::vector<SourceToken>* tokens);

    // A register of the type; 64-bit integer ones come from the pool.
    MIR_reg_t NewTemp(MIR_type_t type, const char* prefix, bool scoped = false);
    // A register never pooled (locals).
    MIR_reg_t NewRegister(MIR_type_t type, const char* prefix);
    // A 64-bit register never pooled and cleared on entry to the function.
    MIR_reg_t NewEntryRegister(const char* prefix);
    // Frame memory in whole 4-byte words; the offset from the frame pointer.
    int32_t AllocFrameSlot(int32_t size, bool inStatement);
    int32_t FrameSize() const { return frameSize; }
    // The address of a frame slot in a new temporary.
    MIR_reg_t FrameSlotAddress(int32_t offset);
    // A string value of its own in frame memory (the register holds its address): all zero on
    // entry, cleared at the end of its statement (inStatement) or scope, or at the function's
    // exit when made at depth 0. Its memory is reused by later strings only.
    MIR_reg_t NewStringSlot(bool inStatement);
    // A struct value of its own in frame memory, kept like a string slot: zero on entry, its
    // references and strings released at the end of its statement or scope (which leaves it zero),
    // its memory reused by later values of the same struct only.
    MIR_reg_t NewStructSlot(const ClassDef& cls, bool inStatement);
    // A string or struct slot for a value of the type.
    MIR_reg_t NewValueSlot(const bpType& type, bool inStatement);
    // Releases what the struct value at the address holds, leaving those fields zero.
    void EmitStructRelease(const ClassDef& cls, MIR_reg_t address);
    // Before the function is finished: a function with string slots or references it must release
    // enters its frame into the runtime's list of cleanup frames on entry and leaves it at every
    // return, so that a failure's jump to the guard can clear the strings and release the
    // references the frames it skips still hold. References live in registers: each call first
    // copies those still to be released into their frame slots (a failure only starts in a call).
    void FinishFrameRecord();

    void Append(MIR_insn_t insn);
    // Where the value just made (result) is a temporary of this statement that the last
    // instruction, an integer operation, computed, that instruction computes it into the register
    // instead, which becomes the result: the copy into the register is left out. For a value that
    // nothing but the copy reads: the temporary is free after the statement.
    bool ComputeResultInto(MIR_op_t reg);
    void Emit(MIR_insn_code_t code, MIR_op_t a);
    void Emit(MIR_insn_code_t code, MIR_op_t a, MIR_op_t b);
    void Emit(MIR_insn_code_t code, MIR_op_t a, MIR_op_t b, MIR_op_t c);
    // Machine code counts its nesting: the entry fails the script call past the kit's call depth
    // limit (through the runtime's "calldepth_fail" with the function's name), every return puts back
    // the count it found on entry. Interpreted code is bounded by the interpreter itself.
    void EmitCallDepthEntry();
    // Before the function is finished: a leaf, which calls nothing but the failure routines, is
    // no part of any recursion, so its count is taken out again (and the interpreter told so);
    // one more frame past the limit is all it can add.
    void DropDepthCountOfLeaf();
    // Whether the machine code can fail: it calls something (the depth count a leaf dropped aside).
    bool MayFail() const { return callsAnything || countsDepth; }
    // Returns the value (none when null; a constructor's receiver), releasing what the function
    // holds and counting the call out first.
    void EmitReturn(const MIR_op_t* value);
    // The return after a body that can end without one: zero of the result type (a constructor's
    // receiver), or none.
    void EmitEndReturn(MIR_type_t result);
    // ops: the function, the result operand when there is one, then the arguments.
    // Every call first copies the references still to be released into their frame slots.
    void EmitCall(MIR_item_t proto, const std::vector<MIR_op_t>& ops);
    // When failWhen(a, b) branches, the failure routine is called (ops: the routine, then its
    // arguments). That call is placed after the function's body, so that the straight path stays
    // together and keeps its registers.
    void EmitFailureBranch(MIR_insn_code_t failWhen, MIR_op_t a, MIR_op_t b, MIR_item_t proto,
                           const std::vector<MIR_op_t>& ops);
    MIR_label_t NewLabel();
    void PlaceLabel(MIR_label_t label);
    MIR_op_t Reg(MIR_reg_t reg) const;
    MIR_op_t Int(int64_t value) const;
    MIR_op_t LabelOp(MIR_label_t label) const;
    // Records what could not be generated (the first thing only); false.
    bool Fail(const INode& node, const char* what);
    // Instructions appended from now on carry the node's source line.
    void SetLine(const INode& node);
    // A local definition or loop variable gets its register.
    void DeclareVariable(const INode& node, MIR_reg_t reg);
    // What the script debugger shows of the function: the parameters, then the locals in the
    // order they were declared.
    std::vector<DebugVariable> DebugVariables(const std::vector<std::unique_ptr<bpParam>>& params) const;

    // Statement and scope ends free what was taken inside them and release the references held
    // there.
    void BeginStatement() { ++statementDepth; }
    void EndStatement();
    void BeginScope() { ++scopeDepth; }
    void EndScope();
    int32_t ScopeDepth() const { return scopeDepth; }
    int32_t StatementDepth() const { return statementDepth; }

    // Object references. A call result or new object is an owned temporary: a register of its
    // own, cleared on entry, released at the end of its statement unless a holder takes it over.
    // A local variable's reference is released when its scope closes. Every return releases all
    // references held, and the records stay for the paths generated after it.
    MIR_reg_t NewOwnedTemp();
    void TrackVariable(MIR_reg_t reg, bool weak);
    // True when reg was an owned temporary: its reference now belongs to whoever stores it.
    bool TakeOver(MIR_op_t value);
    // Makes the value a reference the holder owns: taken over when owned, else counted up.
    void Keep(MIR_op_t value, bool weak);
    void EmitIncRef(MIR_op_t value, bool weak);
    // Moves a non-null object or interface pointer in object to the start of its complete object.
    void EmitCompleteObject(MIR_reg_t object, MIR_reg_t scratch);
    void EmitRelease(MIR_op_t value, bool weak);
    void EmitFunctionExitCleanup();
    // Before a jump out of scopes: releases what the scopes deeper than scopeDepth and the
    // statements deeper than statementDepth hold, keeping their records for the other paths.
    void EmitReleasesAbove(int32_t scopeDepth, int32_t statementDepth);
    // Whether EmitReleasesAbove would emit anything.
    bool HasReleasesAbove(int32_t scopeDepth, int32_t statementDepth) const;
    // Branches emitted so far; those from `from` on that go to `old` go to `now` instead.
    size_t BranchCount() const { return branches.size(); }
    void Retarget(size_t from, MIR_label_t old, MIR_label_t now);
    // An allocating constructor's new object, kept in a frame slot while its constructor runs, so
    // that a failure there frees it; let go once the constructor returned.
    void HoldConstruction(MIR_reg_t object);
    void LetGoOfConstruction();
    // A runtime routine of the process entered under its import name, imported into the module.
    MIR_op_t ImportNative(const char* name, void* address);
    // The last instruction appended; null before the first.
    MIR_insn_t LastInsn() const { return lastInsn; }

    // Exact classes: a local that a `new` of a class initialised holds an object of exactly that
    // class, as long as nothing else is stored in it. A call through a method table on such a local
    // (the first of its two table loads given, the call appended last) is noted with the implementation
    // that class's table holds there, and the interface part's offset to take off the receiver;
    // once the function is complete, the calls whose local was given nothing but its object and null
    // call that implementation directly (where the native back end may write it in place).
    void NoteExactClass(MIR_reg_t local, const ClassDef& cls) { exactClasses[local] = &cls; }
    const ClassDef* ExactClassOf(MIR_op_t value) const;
    void NoteExactCall(MIR_insn_t firstLoad, MIR_reg_t receiver, const FunctionDef& implementation, int32_t offset);
    void MakeExactCallsDirect();

    struct Loop {
        const INode* node;
        MIR_label_t breakLabel;
        MIR_label_t continueLabel;
        int32_t scopeDepth;
        int32_t statementDepth;
    };

    MirSession& session;
    MIR_context_t context;
    MIR_item_t function;
    MIR_op_t result{};
    // The expression statement being generated: nothing reads its value, so that an assignment or
    // an increment it is computes straight into its variable.
    const INode* unreadValue = nullptr;
    bpType returnType;
    std::vector<MIR_reg_t> parameterRegisters; // the receiver first when there is one
    bool hasReceiver = false;                  // no null check on it
    bool returnsReceiver = false;              // a constructor returns the object it made
    MIR_op_t constructedObject{};              // the object new C() { member = value } is initialising
    MIR_reg_t resultAddress = 0;               // where a string result is written; 0 when none
    std::unordered_map<const INode*, MIR_reg_t> variables; // local definitions and loop variables
    std::vector<std::pair<const INode*, MIR_reg_t>> declaredVariables; // the same, in order
    std::vector<Loop> loops;
    std::string error; // the first thing that could not be generated

private:
    struct Temp {
        MIR_reg_t reg;
        int32_t depth;
        bool scoped;
        bool free;
    };
    struct FrameSlot {
        int32_t offset;
        int32_t words;
        int32_t depth;
        bool inStatement;
    };
    struct PendingRelease {
        MIR_reg_t reg;
        int32_t depth;
        bool temporary;
        bool weak;
        bool string = false;                   // reg holds a value slot's address: cleared, not released
        const ClassDef* structClass = nullptr; // the slot's struct; null for a string
    };
    struct StringSlot {
        MIR_reg_t address;
        int32_t offset;
        bool free;
        const ClassDef* structClass = nullptr; // null for a string
    };
    MIR_reg_t TakeValueSlot(const ClassDef* structClass, int32_t bytes, bool inStatement);
    int32_t TakeFrameWords(int32_t words, int32_t alignment); // alignment in words
    // The frame slot a released reference's register is copied to before calls; zeroed on entry.
    int32_t ReferenceHome(const PendingRelease& record);
    void ClearReferenceHome(MIR_reg_t reg);
    void SpillReferences();
    void EmitReleaseOf(const PendingRelease& record);
    void FreeFrom(bool scoped, int32_t depth);
    void ReleaseFrom(bool temporary, int32_t depth);
    void EmitAtEntry(MIR_insn_t insn);
    void PlaceFailureCalls();

    struct ExactCall {
        MIR_insn_t firstLoad;
        MIR_insn_t call;
        MIR_reg_t receiver;
        const FunctionDef* implementation;
        int32_t offset;
    };
    // Whether every write of the local but its one from the `new` stores null.
    bool HoldsOnlyItsObject(MIR_reg_t local) const;

    const std::vector<SourceToken>* tokens;
    int32_t lineToken = -1; // the token whose line SetLine set last
    MIR_insn_t lastInsn = nullptr;
    std::unordered_map<MIR_reg_t, const ClassDef*> exactClasses;
    std::vector<ExactCall> exactCalls;
    int32_t scopeDepth = 0;
    int32_t statementDepth = 0;
    int32_t frameSize = 0;
    MIR_reg_t framePointer = 0;
    MIR_insn_t frameAlloca = nullptr;
    MIR_insn_t firstInsn = nullptr;
    bool countsDepth = false;
    MIR_reg_t depthOnEntry = 0;  // the call depth read on entry, written back by every return
    bool callsOut = false;       // a call of anything but a failure routine was emitted
    bool callsAnything = false;  // a call other than the depth count's was emitted
    bool recordingDepth = false; // the instructions appended now count the nesting
    std::vector<MIR_insn_t> depthCode;
    MIR_insn_t afterDepthEntry = nullptr;
    std::vector<bool> freeWords;
    std::vector<FrameSlot> frameSlots;
    std::vector<Temp> tempPool;
    std::vector<PendingRelease> pendingReleases;
    std::vector<StringSlot> stringSlots;
    std::vector<MIR_insn_t> returns;
    std::vector<MIR_insn_t> failureCalls; // to be placed after the body
    std::unordered_map<MIR_reg_t, int32_t> referenceHomes;
    std::vector<int32_t> referenceSlots; // offset × 4, plus 1 when weak, 2 under construction
    int32_t constructionHome = -1;
    MIR_reg_t heldScratch = 0;
    // Released in the cleanup being emitted: no longer copied to their homes on this path.
    std::vector<MIR_reg_t> released;
    // Every jump and branch with the label it goes to.
    std::vector<std::pair<MIR_insn_t, MIR_label_t>> branches;
    void NoteBranch(MIR_insn_t insn, MIR_op_t target);
};
