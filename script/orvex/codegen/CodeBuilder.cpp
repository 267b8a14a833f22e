// Registers, frame slots, instruction emission and the statement and scope closers.
#include "script/orvex/codegen/CodeBuilder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/INode.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/StructValues.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// The routines that fail the script call: they never return to the code that calls them.
bool IsFailureRoutine(MIR_op_t target) {
    // Matched by import name. A failure routine missing from this list would count as an outgoing
    // call in EmitCall, and a function calling it would no longer be treated as a leaf.
    if (target.mode != MIR_OP_REF || !target.u.ref) return false;
    const std::string_view name = MIR_item_name(target.u.ref);
    return name == "nullcheck_fail" || name == "rangecheck_fail" || name == "calldepth_fail" ||
           name == "divisioncheck_fail";
}

} // namespace

// The type of a value in memory. A reference is a pointer whatever it refers to, kinds without a
// value give MIR_T_UNDEF, and the default covers what is handled by address or pointer, such as
// strings, structs and ranges.
MIR_type_t MirTypeOf(TypeKind kind, bool isRef) {
    if (isRef) return MIR_T_P;
    switch (kind) {
    case TypeKind::Bool:
        return MIR_T_I8;
    case TypeKind::Byte:
        return MIR_T_I8;
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum:
        return MIR_T_I32;
    case TypeKind::Float:
        return MIR_T_F;
    case TypeKind::Double:
        return MIR_T_D;
    case TypeKind::Long:
        return MIR_T_I64;
    case TypeKind::Void:
    case TypeKind::Infer:
    case TypeKind::Flow:
    case TypeKind::Any:
        return MIR_T_UNDEF;
    default:
        return MIR_T_P;
    }
}

// MIR registers hold 64-bit integers or floating-point values, so an Int that takes 32 bits in
// memory is MIR_T_I64 here.
MIR_type_t MirRegTypeOf(TypeKind kind, bool isRef) {
    const MIR_type_t type = MirTypeOf(kind, isRef);
    if (type == MIR_T_F || type == MIR_T_D || type == MIR_T_UNDEF) return type;
    return MIR_T_I64;
}

MIR_op_t MirZero(MIR_context_t context, MIR_type_t type) {
    if (type == MIR_T_F) return MIR_new_float_op(context, 0);
    if (type == MIR_T_D) return MIR_new_double_op(context, 0);
    return MIR_new_int_op(context, 0);
}

CodeBuilder::CodeBuilder(MirSession& session, MIR_item_t function, const bpType& returnType,
                         const std::vector<SourceToken>* tokens)
    : session(session), context(session.Context()), function(function), returnType(returnType),
      tokens(tokens) {}

MIR_reg_t CodeBuilder::NewRegister(MIR_type_t type, const char* prefix) {
    return MIR_new_func_reg(context, function, type, prefix);
}

// A temporary stays reserved until its statement, or its scope if scoped, is closed. A register
// from the pool still holds its last value, so write it before reading it. Only 64-bit registers
// are pooled; for those the prefix is ignored, and other types get a new register on each call.
MIR_reg_t CodeBuilder::NewTemp(MIR_type_t type, const char* prefix, bool scoped) {
    // Scoped temporaries are recorded one lower than scopeDepth, and FreeFrom allows for it. One
    // made at scope depth 2 is recorded as 1; EndScope then calls FreeFrom with depth 1, and 1 > 1
    // - 1 frees it.
    const int32_t depth = scoped ? scopeDepth - 1 : statementDepth;
    if (type != MIR_T_I64) return NewRegister(type, prefix);
    for (Temp& t : tempPool)
        if (t.free) {
            t = Temp{t.reg, depth, scoped, false};
            return t.reg;
        }
    const MIR_reg_t reg = NewRegister(MIR_T_I64, "r");
    tempPool.push_back(Temp{reg, depth, scoped, false});
    return reg;
}

void CodeBuilder::EmitAtEntry(MIR_insn_t insn) {
    // Entry code is made whatever the statement being generated is.
    const uint16_t line = MIR_get_curr_line(context, function);
    MIR_set_curr_line(context, function, 0);
    // Inserting directly before the first body instruction puts later entry code after earlier
    // entry code. The frame's MIR_ALLOCA therefore comes before the address computations that use
    // it. firstInsn does not move, as this bypasses Append.
    if (firstInsn)
        MIR_insert_insn_before(context, function, firstInsn, insn);
    else
        MIR_append_insn(context, function, insn);
    MIR_set_curr_line(context, function, line);
}

// Reserves 4-byte words of the frame and returns their byte offset; alignment is counted in words
// too. Words go back to freeWords only through FreeFrom, so homes and value slots, which have no
// FrameSlot record, stay reserved for the whole function.
int32_t CodeBuilder::TakeFrameWords(int32_t words, int32_t alignment) {
    // The allocation is made when the first slot is asked for, with size 0, and its size operand
    // is patched below whenever the frame grows. A function without slots gets none.
    if (!framePointer) {
        framePointer = NewRegister(MIR_T_I64, "fp");
        frameAlloca = MIR_new_insn(context, MIR_ALLOCA, Reg(framePointer), Int(0));
        EmitAtEntry(frameAlloca);
    }
    int32_t start = -1;
    int32_t run = 0;
    // Scans downwards, so w is the start of the current run of free words. With word 0 taken and
    // words 1 to 3 free, a request for 2 words aligned to 2 stops at w = 2 with a run of 2 and
    // returns offset 8.
    for (int32_t w = static_cast<int32_t>(freeWords.size()); w-- > 0;) {
        run = freeWords[w] ? run + 1 : 0;
        if (run >= words && w % alignment == 0) {
            start = w;
            break;
        }
    }
    if (start < 0) {
        // Words skipped to align the slot stay free for smaller ones.
        while (freeWords.size() % alignment)
            freeWords.push_back(true);
        // With 3 words in use and an alignment of 2, one free word has been added above, so the
        // slot starts at word 4, offset 16.
        start = static_cast<int32_t>(freeWords.size());
        freeWords.resize(freeWords.size() + words, false);
        frameSize = static_cast<int32_t>(freeWords.size()) * 4;
        MIR_insn_set_op(context, frameAlloca, 1, Int(frameSize));
    }
    for (int32_t w = start; w < start + words; ++w)
        freeWords[w] = false;
    return start * 4;
}

int32_t CodeBuilder::AllocFrameSlot(int32_t size, bool inStatement) {
    // Whole words for every slot, so that 1-byte values never share a word with another slot.
    const int32_t words = (size + 3) / 4;
    const int32_t offset = TakeFrameWords(words, 1);
    // The record lets FreeFrom give the words back when the statement or scope closes. Such a slot
    // gets no pending release, so it suits values that own nothing.
    frameSlots.push_back(FrameSlot{offset, words, inStatement ? statementDepth : scopeDepth, inStatement});
    return offset;
}

MIR_reg_t CodeBuilder::FrameSlotAddress(int32_t offset) {
    // The address is a temporary of the current statement. The slot may outlive it, in which case
    // the address has to be copied, as NewValueSlot does for ranges.
    const MIR_reg_t address = NewTemp(MIR_T_I64, "slot");
    Emit(MIR_ADD, Reg(address), Reg(framePointer), Int(offset));
    return address;
}

// Hands out a zeroed slot for a string (structClass null) or a struct and queues its release.
// Slots are reused only for the same class, because size and manner of clearing depend on it.
MIR_reg_t CodeBuilder::TakeValueSlot(const ClassDef* structClass, int32_t bytes, bool inStatement) {
    MIR_reg_t address = 0;
    for (StringSlot& slot : stringSlots)
        if (slot.free && slot.structClass == structClass) {
            slot.free = false;
            address = slot.address;
            break;
        }
    if (!address) {
        // Zeroed once on entry; every clearing leaves it zero again for its next use.
        const int32_t words = (bytes + 7) / 8 * 2;
        // Sizes round up to whole 8-byte units: 12 bytes give (12 + 7) / 8 * 2 = 4 words, which is
        // 16 bytes.
        const int32_t offset = TakeFrameWords(words, 2); // the natives read 8-byte words
        // Not a pooled temporary: the register keeps the slot's address for the whole function,
        // and ReleaseFrom finds the slot again by comparing it.
        address = NewRegister(MIR_T_I64, structClass ? "struct" : "str");
        EmitAtEntry(MIR_new_insn(context, MIR_ADD, Reg(address), Reg(framePointer), Int(offset)));
        for (int32_t word = 0; word < words * 4; word += 8)
            EmitAtEntry(MIR_new_insn(context, MIR_MOV,
                                     MIR_new_mem_op(context, MIR_T_I64, word, address, 0, 1), Int(0)));
        stringSlots.push_back(StringSlot{address, offset, false, structClass});
    }
    // Queued for reused slots as well, since the record of the previous use was erased when that
    // use ended.
    PendingRelease record{address, inStatement ? statementDepth : scopeDepth, inStatement, false};
    record.string = true;
    record.structClass = structClass;
    pendingReleases.push_back(record);
    return address;
}

MIR_reg_t CodeBuilder::NewStringSlot(bool inStatement) {
    return TakeValueSlot(nullptr, 32, inStatement);
}

MIR_reg_t CodeBuilder::NewStructSlot(const ClassDef& cls, bool inStatement) {
    return TakeValueSlot(&cls, cls.structSize, inStatement);
}

MIR_reg_t CodeBuilder::NewValueSlot(const bpType& type, bool inStatement) {
    // A range gets a plain frame slot and no pending release, unlike the string and struct slots
    // below.
    if (type.kind == TypeKind::Range) {
        const MIR_reg_t address = FrameSlotAddress(AllocFrameSlot(16, inStatement));
        if (inStatement) return address;
        // Its own register: the slot's temporary goes back to the pool with the statement.
        const MIR_reg_t kept = NewRegister(MIR_T_I64, "range");
        Emit(MIR_MOV, Reg(kept), Reg(address));
        return kept;
    }
    return type.kind == TypeKind::Struct && type.classDef ? NewStructSlot(*type.classDef, inStatement)
                                                          : NewStringSlot(inStatement);
}

void CodeBuilder::EmitStructRelease(const ClassDef& cls, MIR_reg_t address) {
    // Built-in structs are not searched for fields. One without a release native gets no code at
    // all.
    if (cls.noSource) { // a built-in struct that owns storage releases it through its native
        if (cls.structRelease)
            EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
                     {ImportNative((std::string(GetSymbolName(cls.symbol)) + "::CleanUp").c_str(),
                                   reinterpret_cast<void*>(cls.structRelease)),
                      Reg(address)});
        return;
    }
    std::vector<HeldField> held;
    // Base 0 gives offsets from the start of the struct, to be added to address. FinishFrameRecord
    // passes the slot's offset instead and gets offsets within the frame.
    CollectHeldFields(cls, 0, held);
    if (held.empty()) return;
    // Its own register: this runs inside the statement and scope closers, which pool temporaries.
    if (!heldScratch) heldScratch = NewRegister(MIR_T_I64, "held");
    const MIR_reg_t value = heldScratch;
    for (const HeldField& field : held) {
        const MIR_op_t at = MIR_new_mem_op(context, MIR_T_I64, field.offset, address, 0, 1);
        // Strings and native values are cleaned in place, so their routines get the address of the
        // field; a reference is loaded and passed by value.
        if (field.kind == HeldField::String) {
            Emit(MIR_ADD, Reg(value), Reg(address), Int(field.offset));
            EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
                     {MIR_new_ref_op(context, session.Import("string::CleanUp")), Reg(value)});
            continue;
        }
        if (field.kind == HeldField::Native) {
            Emit(MIR_ADD, Reg(value), Reg(address), Int(field.offset));
            EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
                     {ImportNative((std::string(GetSymbolName(field.native->symbol)) + "::CleanUp").c_str(),
                                   reinterpret_cast<void*>(field.native->structRelease)),
                      Reg(value)});
            continue;
        }
        // Zeroed before the release: the destructor it runs may fail.
        Emit(MIR_MOV, Reg(value), at);
        Emit(MIR_MOV, at, Int(0));
        EmitRelease(Reg(value), field.kind == HeldField::WeakReference);
    }
}

// Gives frame slots and temporaries deeper than depth back for reuse, those of scopes if scoped is
// true and those of statements otherwise. It emits no code, so releases that still need these
// registers must be emitted first.
void CodeBuilder::FreeFrom(bool scoped, int32_t depth) {
    // Runs backwards so that erasing a record does not shift those still to be visited.
    for (size_t i = frameSlots.size(); i-- > 0;) {
        const FrameSlot& slot = frameSlots[i];
        // The two flags have opposite senses: equal values mean the slot belongs to the other kind
        // of closer.
        if (slot.inStatement == scoped || slot.depth <= depth) continue;
        for (int32_t w = 0; w < slot.words; ++w)
            freeWords[slot.offset / 4 + w] = true;
        frameSlots.erase(frameSlots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Temp& t : tempPool)
        if (!t.free && t.scoped == scoped && t.depth > (scoped ? depth - 1 : depth)) t.free = true;
}

// Emits and drops the releases recorded deeper than depth, oldest first, for statement temporaries
// or for scope variables. The index stays put after an erase, because the next record has moved
// into its place.
void CodeBuilder::ReleaseFrom(bool temporary, int32_t depth) {
    for (size_t i = 0; i < pendingReleases.size();) {
        const PendingRelease record = pendingReleases[i];
        if (record.temporary != temporary || record.depth <= depth) {
            ++i;
            continue;
        }
        EmitReleaseOf(record);
        if (record.string) {
            // The slot becomes available only after its cleanup has been emitted, which leaves it
            // zero for the next user.
            for (StringSlot& slot : stringSlots)
                if (slot.address == record.reg) slot.free = true;
        } else {
            // Cleared, so that a path that skips the making next time releases nothing.
            Emit(MIR_MOV, Reg(record.reg), Int(0));
        }
        pendingReleases.erase(pendingReleases.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The list matters only while a run of releases is being emitted; kept longer, it would stop
    // SpillReferences from saving these registers once they hold new references.
    released.clear();
}

// The depth is lowered first, so that the test for greater depth catches the statement being
// closed: going from 2 to 1 releases what was recorded at 2 and leaves what was recorded at 1.
// Releases come before FreeFrom, while the registers are still reserved.
void CodeBuilder::EndStatement() {
    --statementDepth;
    ReleaseFrom(true, statementDepth);
    FreeFrom(false, statementDepth);
}

void CodeBuilder::EndScope() {
    --scopeDepth;
    ReleaseFrom(false, scopeDepth);
    FreeFrom(true, scopeDepth);
}

// Zeroed on entry, so a path that reaches a release or a spill without having assigned the
// register finds 0 there and not a stray pointer.
MIR_reg_t CodeBuilder::NewEntryRegister(const char* prefix) {
    const MIR_reg_t reg = NewRegister(MIR_T_I64, prefix);
    EmitAtEntry(MIR_new_insn(context, MIR_MOV, Reg(reg), Int(0)));
    return reg;
}

// The caller must put a reference it owns into the register, as the pending release gives back
// exactly one at the end of the statement.
MIR_reg_t CodeBuilder::NewOwnedTemp() {
    const MIR_reg_t reg = NewEntryRegister("ref");
    pendingReleases.push_back(PendingRelease{reg, statementDepth, true, false});
    return reg;
}

// From here on the register must hold 0 or a reference that the variable owns, because calls copy
// it to its home and the end of the scope releases it.
void CodeBuilder::TrackVariable(MIR_reg_t reg, bool weak) {
    pendingReleases.push_back(PendingRelease{reg, scopeDepth, false, weak});
}

// Passes an owned temporary's reference to a new holder by dropping the pending release; the count
// does not change. Variables, constants and string slots are refused, and the caller must then
// take a reference itself.
bool CodeBuilder::TakeOver(MIR_op_t value) {
    if (value.mode != MIR_OP_REG) return false;
    for (size_t i = 0; i < pendingReleases.size(); ++i)
        if (pendingReleases[i].temporary && !pendingReleases[i].string &&
            pendingReleases[i].reg == value.u.reg) {
            pendingReleases.erase(pendingReleases.begin() + static_cast<std::ptrdiff_t>(i));
            // Without this the home could still list the reference after the new holder has it,
            // and a later failure would release it twice.
            ClearReferenceHome(value.u.reg); // its new holder releases it now
            return true;
        }
    return false;
}

// After this a strong holder owns one reference, either taken from a temporary or newly counted.
void CodeBuilder::Keep(MIR_op_t value, bool weak) {
    if (!weak && TakeOver(value)) return;
    EmitIncRef(value, weak);
    // A weak holder of an owned temporary leaves the strong reference to the statement's end.
}

// Follows object to its method table, from there to the locator 8 bytes before it, and reads the
// 32-bit offset at byte 4. An interface part 16 bytes into its object has offset 16, and object
// moves back by 16. Both registers are overwritten, and object must not be null.
void CodeBuilder::EmitCompleteObject(MIR_reg_t object, MIR_reg_t scratch) {
    // The complete object starts at the offset its table's type locator records.
    Emit(MIR_MOV, Reg(scratch), MIR_new_mem_op(context, MIR_T_P, 0, object, 0, 1));
    Emit(MIR_MOV, Reg(scratch), MIR_new_mem_op(context, MIR_T_P, -8, scratch, 0, 1));
    Emit(MIR_MOV, Reg(scratch), MIR_new_mem_op(context, MIR_T_I32, 4, scratch, 0, 1));
    Emit(MIR_SUB, Reg(object), Reg(object), Reg(scratch));
}

void CodeBuilder::EmitIncRef(MIR_op_t value, bool weak) {
    // A constant null needs no code; a null known only at run time is skipped by the branch below.
    if (value.mode == MIR_OP_INT && value.u.i == 0) return;
    BeginStatement();
    const MIR_reg_t object = NewTemp(MIR_T_I64, "inc");
    const MIR_reg_t count = NewTemp(MIR_T_I64, "count");
    MIR_label_t skip = NewLabel();
    // Worked on in a copy, since finding the complete object changes the register and the caller
    // still needs its value.
    Emit(MIR_MOV, Reg(object), value);
    Emit(MIR_BF, LabelOp(skip), Reg(object));
    EmitCompleteObject(object, count);
    // One 64-bit word holds both counts: strong references add 1 and weak ones add
    // WeakReferenceUnit.
    const MIR_op_t word = MIR_new_mem_op(context, MIR_T_I64, 8, object, 0, 1);
    Emit(MIR_MOV, Reg(count), word);
    Emit(MIR_ADD, Reg(count), Reg(count), Int(weak ? static_cast<int64_t>(WeakReferenceUnit) : 1));
    Emit(MIR_MOV, word, Reg(count));
    PlaceLabel(skip);
    EndStatement();
}

// The name is the key of the import, so different natives need different names; callers put the
// class name in front of ::CleanUp for that reason.
MIR_op_t CodeBuilder::ImportNative(const char* name, void* address) {
    session.SetRuntimeImport(name, address);
    return MIR_new_ref_op(context, session.Import(name));
}

void CodeBuilder::EmitRelease(MIR_op_t value, bool weak) {
    const MIR_op_t release =
        weak ? ImportNative("StructWeakDeref", reinterpret_cast<void*>(&ReleaseWeakScriptObject))
             : ImportNative("StructDeref", reinterpret_cast<void*>(&ReleaseScriptObject));
    EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}), {release, value});
}

// The frame word pair in which a reference is kept while calls run. It is made at the first spill
// of a register and used again for later ones.
int32_t CodeBuilder::ReferenceHome(const PendingRelease& record) {
    const auto found = referenceHomes.find(record.reg);
    if (found != referenceHomes.end()) return found->second;
    const int32_t offset = TakeFrameWords(2, 2);
    EmitAtEntry(MIR_new_insn(context, MIR_MOV, MIR_new_mem_op(context, MIR_T_I64, offset, framePointer, 0, 1),
                             Int(0)));
    referenceHomes[record.reg] = offset;
    // The two low bits are free for a tag because the offset is multiplied by 4: 0 is a strong
    // reference, 1 a weak one and 2 an object under construction. Offset 16 is listed as 64, 65 or
    // 66.
    referenceSlots.push_back(offset * 4 + (record.weak ? 1 : 0));
    return offset;
}

void CodeBuilder::HoldConstruction(MIR_reg_t object) {
    // One construction is tracked at a time: LetGoOfConstruction clears the home set by the latest
    // call.
    constructionHome = TakeFrameWords(2, 2);
    referenceSlots.push_back(constructionHome * 4 + 2);
    Emit(MIR_MOV, MIR_new_mem_op(context, MIR_T_I64, constructionHome, framePointer, 0, 1), Reg(object));
}

void CodeBuilder::LetGoOfConstruction() {
    Emit(MIR_MOV, MIR_new_mem_op(context, MIR_T_I64, constructionHome, framePointer, 0, 1), Int(0));
}

void CodeBuilder::ClearReferenceHome(MIR_reg_t reg) {
    const auto found = referenceHomes.find(reg);
    // A register that was never spilled has no home, and nothing needs clearing.
    if (found != referenceHomes.end())
        Emit(MIR_MOV, MIR_new_mem_op(context, MIR_T_I64, found->second, framePointer, 0, 1), Int(0));
}

// EmitCall runs this before its call, so that if the script call fails inside, the frame record
// made by FinishFrameRecord leads to the references held at that point. Strings and structs are
// skipped, as they live in the frame already.
void CodeBuilder::SpillReferences() {
    for (const PendingRelease& record : pendingReleases) {
        if (record.string || std::find(released.begin(), released.end(), record.reg) != released.end())
            continue;
        // The first spill may add zeroing code at the function's entry, so the home is defined on
        // paths that never come through here.
        const int32_t home = ReferenceHome(record);
        Emit(MIR_MOV, MIR_new_mem_op(context, MIR_T_I64, home, framePointer, 0, 1), Reg(record.reg));
    }
}

void CodeBuilder::EmitReleaseOf(const PendingRelease& record) {
    if (!record.string) {
        // Out of its home first: a destructor the release runs may fail.
        ClearReferenceHome(record.reg);
        // The release is itself a call and would spill this register again. Being listed keeps the
        // reference out of its home, both for this call and for the releases that follow in the
        // same run.
        released.push_back(record.reg);
        EmitRelease(Reg(record.reg), record.weak);
        return;
    }
    if (record.structClass) {
        EmitStructRelease(*record.structClass, record.reg);
        return;
    }
    EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
             {MIR_new_ref_op(context, session.Import("string::CleanUp")), Reg(record.reg)});
}

void CodeBuilder::EmitFunctionExitCleanup() {
    // Covers all records of both kinds whatever their depth, since a return leaves every open
    // statement and scope.
    for (const PendingRelease& record : pendingReleases)
        EmitReleaseOf(record);
    released.clear(); // the records stay for the paths generated after this exit
}

// For a path that leaves several levels at once. With scopes 1, a variable recorded at depth 2 is
// released and one at depth 1 is kept. The records stay, because other paths still reach the
// normal closers.
void CodeBuilder::EmitReleasesAbove(int32_t scopes, int32_t statements) {
    for (const PendingRelease& record : pendingReleases)
        if (record.depth > (record.temporary ? statements : scopes)) EmitReleaseOf(record);
    released.clear();
}

bool CodeBuilder::HasReleasesAbove(int32_t scopes, int32_t statements) const {
    // Must use the same test as EmitReleasesAbove, so that a false answer means that call would
    // emit nothing.
    for (const PendingRelease& record : pendingReleases)
        if (record.depth > (record.temporary ? statements : scopes)) return true;
    return false;
}

void CodeBuilder::NoteBranch(MIR_insn_t insn, MIR_op_t target) {
    // Branches carry their label as the first operand; noting them here is what lets Retarget find
    // them. Branches appended by other means than Emit are not known to it.
    if (target.mode == MIR_OP_LABEL) branches.emplace_back(insn, target.u.label);
}

// from is an index into branches, so earlier jumps to the same label keep their target. Both the
// instruction and the note change, which allows a second retargeting.
void CodeBuilder::Retarget(size_t from, MIR_label_t old, MIR_label_t now) {
    for (size_t i = from; i < branches.size(); ++i) {
        if (branches[i].second != old) continue;
        MIR_insn_set_op(context, branches[i].first, 0, LabelOp(now));
        branches[i].second = now;
    }
}

// Body instructions pass through here, which keeps firstInsn and lastInsn right. EmitAtEntry,
// ComputeResultInto and NoteExactCall rely on those two.
void CodeBuilder::Append(MIR_insn_t insn) {
    if (!firstInsn) firstInsn = insn;
    lastInsn = insn;
    // Depth-counting code is listed so that DropDepthCountOfLeaf can take it out again. The first
    // other instruction is remembered, as it becomes the start of the body when that happens.
    if (recordingDepth) {
        depthCode.push_back(insn);
        MIR_mark_depth_count(context, insn);
    } else if (countsDepth && !afterDepthEntry)
        afterDepthEntry = insn;
    MIR_append_insn(context, function, insn);
}

namespace {

// The binary integer operations (their first operand is their result).
bool IsIntegerOperation(MIR_insn_code_t code) {
    // The ranges lean on the order of MIR's instruction codes: each runs from the 64-bit form to
    // the last integer form of its group, and the last one also takes in the bitwise operations
    // and the shifts. Floating-point forms fall outside.
    return (code >= MIR_ADD && code <= MIR_ADDS) || (code >= MIR_SUB && code <= MIR_SUBS) ||
           (code >= MIR_MUL && code <= MIR_MULS) || (code >= MIR_DIV && code <= MIR_UDIVS) ||
           (code >= MIR_MOD && code <= MIR_URSHS);
}

} // namespace

// Saves a move: when the last instruction computed the result into a temporary, it is made to
// write reg directly, so an add into r5 followed by a copy to x becomes an add into x. The
// temporary then holds nothing useful. On false nothing has changed and the caller must emit the
// move.
bool CodeBuilder::ComputeResultInto(MIR_op_t reg) {
    if (reg.mode != MIR_OP_REG || result.mode != MIR_OP_REG || reg.u.reg == result.u.reg || !lastInsn ||
        recordingDepth || !IsIntegerOperation(MIR_insn_code(lastInsn)) ||
        MIR_insn_output_reg(lastInsn) != result.u.reg)
        return false;
    // The result must be a live temporary of the current statement. A variable's own register is
    // not in the pool, and redirecting a write to it would lose the variable's new value.
    const auto temp = std::find_if(tempPool.begin(), tempPool.end(), [&](const Temp& t) { return t.reg == result.u.reg; });
    if (temp == tempPool.end() || temp->free || temp->scoped || temp->depth != statementDepth) return false;
    MIR_insn_set_op(context, lastInsn, 0, reg);
    result = reg;
    return true;
}

void CodeBuilder::Emit(MIR_insn_code_t code, MIR_op_t a) {
    const MIR_insn_t insn = MIR_new_insn(context, code, a);
    Append(insn);
    NoteBranch(insn, a);
}
void CodeBuilder::Emit(MIR_insn_code_t code, MIR_op_t a, MIR_op_t b) {
    const MIR_insn_t insn = MIR_new_insn(context, code, a, b);
    Append(insn);
    NoteBranch(insn, a);
}
void CodeBuilder::Emit(MIR_insn_code_t code, MIR_op_t a, MIR_op_t b, MIR_op_t c) {
    const MIR_insn_t insn = MIR_new_insn(context, code, a, b, c);
    Append(insn);
    NoteBranch(insn, a);
}

// To be called before any body code, since what is appended next is taken as the start of the
// body. The interpreter gets no count here.
void CodeBuilder::EmitCallDepthEntry() {
    if (session.interpreterMode) return;
    countsDepth = true;
    recordingDepth = true;
    depthCode.reserve(16); // the entry's instructions and a few returns' in one block
    BeginStatement();
    const MIR_reg_t cell = NewTemp(MIR_T_I64, "depthcell");
    const MIR_op_t counter = MIR_new_mem_op(context, MIR_T_I64, 0, cell, 0, 1);
    // Not from the pool, because returns anywhere in the function still read it.
    depthOnEntry = NewRegister(MIR_T_I64, "depth");
    Emit(MIR_MOV, Reg(cell), Int(reinterpret_cast<int64_t>(&session.callDepth)));
    // The count is read once and kept: every return writes it back instead of counting down in
    // memory, so that consecutive calls do not wait on each other's update of the counter.
    Emit(MIR_MOV, Reg(depthOnEntry), counter);
    const MIR_reg_t inside = NewTemp(MIR_T_I64, "depth");
    Emit(MIR_ADD, Reg(inside), Reg(depthOnEntry), Int(1));
    Emit(MIR_MOV, counter, Reg(inside));
    MIR_label_t within = NewLabel();
    // A count equal to MIR_max_call_depth still passes; one more calls the failure routine with
    // the function's name.
    Emit(MIR_BLE, LabelOp(within), Reg(inside), Int(static_cast<int64_t>(MIR_max_call_depth)));
    EmitCall(session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
             {MIR_new_ref_op(context, session.Import("calldepth_fail")),
              Int(reinterpret_cast<int64_t>(MIR_item_name(function)))});
    PlaceLabel(within);
    EndStatement();
    recordingDepth = false;
}

// A function that makes no call other than to failure routines cannot go deeper, so its counting
// code is removed. Call it once the whole body is generated, when callsOut is final.
void CodeBuilder::DropDepthCountOfLeaf() {
    if (callsOut) return;
    MIR_set_leaf(context, function);
    if (!countsDepth) return;
    for (MIR_insn_t insn : depthCode) {
        // The first instruction is about to disappear, and entry code is inserted in front of
        // firstInsn, so that has to move to an instruction that stays.
        if (insn == firstInsn) firstInsn = afterDepthEntry;
        MIR_remove_insn(context, function, insn);
    }
    depthCode.clear();
    countsDepth = false;
}

void CodeBuilder::EmitReturn(const MIR_op_t* value) {
    // Runs first, so the value to return must already be in a register the releases do not
    // invalidate, with its own reference if it needs one.
    EmitFunctionExitCleanup();
    // Written back after the cleanup, because destructors run by the releases still execute inside
    // this call.
    if (countsDepth) {
        recordingDepth = true;
        BeginStatement();
        const MIR_reg_t cell = NewTemp(MIR_T_I64, "depthcell");
        const MIR_op_t counter = MIR_new_mem_op(context, MIR_T_I64, 0, cell, 0, 1);
        Emit(MIR_MOV, Reg(cell), Int(reinterpret_cast<int64_t>(&session.callDepth)));
        Emit(MIR_MOV, counter, Reg(depthOnEntry));
        EndStatement();
        recordingDepth = false;
    }
    MIR_insn_t ret;
    // Without a value, a function marked returnsReceiver gives back its first parameter.
    if (!value && returnsReceiver)
        ret = MIR_new_ret_insn(context, 1, Reg(parameterRegisters[0]));
    else
        ret = value ? MIR_new_ret_insn(context, 1, *value) : MIR_new_ret_insn(context, 0);
    Append(ret);
    // Remembered for FinishFrameRecord, which learns only at the end whether each return needs
    // frame::Leave in front of it.
    returns.push_back(ret);
}

const ClassDef* CodeBuilder::ExactClassOf(MIR_op_t value) const {
    if (value.mode != MIR_OP_REG) return nullptr;
    const auto found = exactClasses.find(value.u.reg);
    return found == exactClasses.end() ? nullptr : found->second;
}

void CodeBuilder::NoteExactCall(MIR_insn_t firstLoad, MIR_reg_t receiver, const FunctionDef& implementation,
                                int32_t offset) {
    // lastInsn is taken to be the call, so this must follow its emission directly. firstLoad must
    // be the first of two adjacent loads that fetch the method's address.
    exactCalls.push_back(ExactCall{firstLoad, lastInsn, receiver, &implementation, offset});
}

// True if the register is given a value exactly once, not counting moves of constant 0. A second
// assignment could bring an object of another class, and the method chosen would then be wrong.
bool CodeBuilder::HoldsOnlyItsObject(MIR_reg_t local) const {
    int objects = 0;
    for (MIR_insn_t insn = firstInsn; insn; insn = MIR_next_insn(insn)) {
        if (MIR_insn_output_reg(insn) != local) continue;
        const bool copy = MIR_insn_code(insn) == MIR_MOV;
        const MIR_op_t value = copy ? MIR_insn_op(insn, 1) : MIR_op_t{};
        if (!copy || value.mode != MIR_OP_INT || value.u.i != 0) ++objects;
    }
    return objects == 1;
}

// The receiver is the object's start, or the interface part's pointer moved back to it; a null
// receiver failed its check before the call.
void CodeBuilder::MakeExactCallsDirect() {
    for (const ExactCall& exact : exactCalls) {
        if (!HoldsOnlyItsObject(exact.receiver)) continue;
        // Read before firstLoad is removed, since removal takes it out of the chain.
        const MIR_insn_t secondLoad = MIR_next_insn(exact.firstLoad);
        const MIR_reg_t entry = MIR_insn_op(exact.firstLoad, 0).u.reg;
        MIR_remove_insn(context, function, exact.firstLoad);
        MIR_remove_insn(context, function, secondLoad);
        // A MIR call has its prototype as operand 0 and the callee as operand 1; both change from
        // the table's method to the known implementation.
        MIR_insn_set_op(context, exact.call, 0, MIR_new_ref_op(context, FunctionPrototype(*exact.implementation)));
        MIR_insn_set_op(context, exact.call, 1, MIR_new_ref_op(context, FunctionReference(*exact.implementation)));
        if (exact.offset == 0) continue;
        // The register that held the first load is free now and takes the adjusted receiver, so
        // the variable itself stays unchanged. With offset 16 it becomes receiver - 16.
        MIR_insert_insn_before(context, function, exact.call,
                               MIR_new_insn(context, MIR_SUB, Reg(entry), Reg(exact.receiver), Int(exact.offset)));
        // Counted from the end, so it holds with or without a result operand. A call with a result
        // and three parameters, receiver included, has 6 operands, and 6 - 3 = 3 is the receiver.
        const size_t receiverAt = MIR_insn_nops(exact.call) - exact.implementation->params.size();
        MIR_insn_set_op(context, exact.call, receiverAt, Reg(entry));
    }
    exactCalls.clear();
}

// To run once, after all code is generated, as it needs the final slots, homes and returns. Exact
// calls are settled while the failure calls are still out of the instruction list.
void CodeBuilder::FinishFrameRecord() {
    MakeExactCallsDirect();
    PlaceFailureCalls();
    // A struct slot is listed by the strings and references it holds; a built-in value that owns
    // storage (path, sprite...) by its offset and release native.
    std::vector<int32_t> strings, references = referenceSlots;
    std::vector<std::pair<int32_t, StructReleaseFunction>> natives;
    for (const StringSlot& slot : stringSlots) {
        if (!slot.structClass) {
            strings.push_back(slot.offset);
            continue;
        }
        // A built-in struct without a release native owns nothing to list and is passed over.
        if (slot.structClass->noSource) {
            if (slot.structClass->structRelease)
                natives.emplace_back(slot.offset, slot.structClass->structRelease);
            continue;
        }
        std::vector<HeldField> held;
        CollectHeldFields(*slot.structClass, slot.offset, held);
        for (const HeldField& field : held)
            if (field.kind == HeldField::String)
                strings.push_back(field.offset);
            else if (field.kind == HeldField::Native)
                natives.emplace_back(field.offset, field.native->structRelease);
            else
                references.push_back(field.offset * 4 + (field.kind == HeldField::WeakReference ? 1 : 0));
    }
    // A function that holds nothing gets neither frame::Enter nor frame::Leave.
    if (strings.empty() && references.empty() && natives.empty()) return;
    // The layout is the string offsets, -1, the tagged references, -1, then three entries per
    // native value: offset, low half and high half of the routine's address. One string at 0 and
    // one strong reference at 32 give 0, -1, 128, -1.
    std::vector<int32_t> offsets = std::move(strings);
    offsets.push_back(-1);
    offsets.insert(offsets.end(), references.begin(), references.end());
    offsets.push_back(-1);
    for (const auto& [offset, release] : natives) {
        const auto bits = reinterpret_cast<uint64_t>(release);
        offsets.insert(offsets.end(), {offset, static_cast<int32_t>(static_cast<uint32_t>(bits)),
                                       static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))});
    }
    // The list's address is a constant in the code, so the session has to keep the list as long as
    // the code can run.
    const MIR_op_t list = Int(reinterpret_cast<int64_t>(session.KeepOffsets(std::move(offsets))));
    const MIR_op_t enter[] = {
        MIR_new_ref_op(context, session.Prototype("proto_pp", MIR_T_UNDEF, {MIR_T_P, MIR_T_P})),
        MIR_new_ref_op(context, session.Import("frame::Enter")), Reg(framePointer), list};
    // Added as the last entry code, hence after the allocation and the zeroing emitted there
    // earlier. It is built directly and not through EmitCall, which would spill references and
    // append the call to the body.
    EmitAtEntry(MIR_new_insn_arr(context, MIR_CALL, 4, const_cast<MIR_op_t*>(enter)));
    // Goes directly before each return and so after its releases, which still run with the frame
    // on record.
    for (MIR_insn_t ret : returns) {
        const MIR_op_t leave[] = {MIR_new_ref_op(context, session.Prototype("proto_", MIR_T_UNDEF, {})),
                                  MIR_new_ref_op(context, session.Import("frame::Leave"))};
        MIR_insert_insn_before(context, function, ret,
                               MIR_new_insn_arr(context, MIR_CALL, 2, const_cast<MIR_op_t*>(leave)));
    }
}

// Ends a body that runs off its end: zero of the result type, or no explicit value for a void
// function or one that returns its receiver.
void CodeBuilder::EmitEndReturn(MIR_type_t result) {
    const MIR_op_t zero = MirZero(context, result);
    EmitReturn(result == MIR_T_UNDEF || returnsReceiver ? nullptr : &zero);
}

// ops begins with the callee, then the result register if there is one, then the arguments; the
// prototype is put in front here. callsOut leaves out failure routines and decides whether the
// function is a leaf, while callsAnything counts those too.
void CodeBuilder::EmitCall(MIR_item_t proto, const std::vector<MIR_op_t>& ops) {
    if (!recordingDepth && !IsFailureRoutine(ops.empty() ? MIR_op_t{} : ops[0])) callsOut = true;
    if (!recordingDepth) callsAnything = true;
    SpillReferences();
    std::vector<MIR_op_t> all;
    all.push_back(MIR_new_ref_op(context, proto));
    all.insert(all.end(), ops.begin(), ops.end());
    Append(MIR_new_insn_arr(context, MIR_CALL, all.size(), all.data()));
}

MIR_label_t CodeBuilder::NewLabel() {
    return MIR_new_label(context);
}
void CodeBuilder::EmitFailureBranch(MIR_insn_code_t failWhen, MIR_op_t a, MIR_op_t b, MIR_item_t proto,
                                    const std::vector<MIR_op_t>& ops) {
    MIR_label_t failure = NewLabel(), back = NewLabel();
    Emit(failWhen, LabelOp(failure), a, b);
    PlaceLabel(back);
    // Made here, where the references to copy to their homes are known, then moved out.
    PlaceLabel(failure);
    // The spills this call emits end up in the moved block, so they cost nothing on the path where
    // the check passes.
    EmitCall(proto, ops);
    Emit(MIR_JMP, LabelOp(back)); // never taken: the routine does not return
    MIR_mark_unreached(context, lastInsn);
    // All from the failure label to the end of the list belongs to the block, because Append adds
    // at the end and new homes are zeroed at the entry. next is read before the removal unlinks
    // insn.
    for (MIR_insn_t insn = failure; insn;) {
        MIR_insn_t next = MIR_next_insn(insn);
        MIR_remove_insn(context, function, insn);
        failureCalls.push_back(insn);
        insn = next;
    }
}

void CodeBuilder::PlaceFailureCalls() {
    const uint16_t line = MIR_get_curr_line(context, function);
    // The blocks go behind the body, in the order they were made, each instruction under the line
    // it was generated for, so that a failure is still tied to its check.
    for (MIR_insn_t insn : failureCalls) {
        MIR_set_curr_line(context, function, MIR_insn_line(insn));
        MIR_append_insn(context, function, insn);
    }
    MIR_set_curr_line(context, function, line);
    failureCalls.clear();
}

void CodeBuilder::PlaceLabel(MIR_label_t label) {
    Append(label);
}
MIR_op_t CodeBuilder::Reg(MIR_reg_t reg) const {
    return MIR_new_reg_op(context, reg);
}
MIR_op_t CodeBuilder::Int(int64_t value) const {
    return MIR_new_int_op(context, value);
}
MIR_op_t CodeBuilder::LabelOp(MIR_label_t label) const {
    return MIR_new_label_op(context, label);
}

bool CodeBuilder::Fail(const INode& node, const char* what) {
    // The first error is kept and later ones are dropped, as they mostly follow from it. The false
    // lets callers fail and return in one step.
    if (error.empty())
        error = std::string(what) + " (node kind " + std::to_string(static_cast<int>(node.nodeKind)) + ")";
    return false;
}

void CodeBuilder::SetLine(const INode& node) {
    // A node and the first of its children mostly start at the same token: its line is set already.
    const int32_t token = node.span.first;
    // Without tokens, or with an index outside them, the line set before stays in force.
    if (token == lineToken || !tokens || token < 0 || token >= static_cast<int32_t>(tokens->size())) return;
    lineToken = token;
    MIR_set_curr_line(context, function, static_cast<uint16_t>((*tokens)[token].line));
}

void CodeBuilder::DeclareVariable(const INode& node, MIR_reg_t reg) {
    // The map serves lookups by node, while the list keeps the order of declaration for
    // DebugVariables.
    variables[&node] = reg;
    declaredVariables.emplace_back(&node, reg);
}

namespace {

DebugVariable MakeDebugVariable(int16_t symbol, const bpType& type, MIR_reg_t reg) {
    const bool byAddress = type.isRef || type.kind == TypeKind::String || type.kind == TypeKind::Struct ||
                           type.kind == TypeKind::Range;
    // MIR numbers registers from 1, and the record counts from 0. byAddress marks types whose
    // register holds the address of the value and not the value itself.
    return DebugVariable{symbol, type, static_cast<int32_t>(reg) - 1, byAddress};
}

} // namespace

std::vector<DebugVariable> CodeBuilder::DebugVariables(const std::vector<std::unique_ptr<bpParam>>& params) const {
    std::vector<DebugVariable> shown;
    shown.reserve(params.size() + declaredVariables.size());
    // Stops at the shorter of the two lists, so a parameter without a register is not shown.
    for (size_t i = 0; i < params.size() && i < parameterRegisters.size(); ++i)
        shown.push_back(MakeDebugVariable(params[i]->symbol, params[i]->type, parameterRegisters[i]));
    for (const auto& [node, reg] : declaredVariables) {
        // A loop node carries the symbol and type of its variable in fields of its own.
        if (node->nodeKind == NodeKind::ForeachNode) {
            const auto& loop = static_cast<const ForeachNode&>(*node);
            shown.push_back(MakeDebugVariable(loop.variable, loop.variableType, reg));
            continue;
        }
        const NodeKind kind = node->nodeKind;
        if (kind != NodeKind::VarDefNode && kind != NodeKind::IsNode && kind != NodeKind::AsNode) continue;
        const auto& definition = static_cast<const VarDefNode&>(*node);
        // A definition whose type was never filled in is left out.
        if (definition.type) shown.push_back(MakeDebugVariable(definition.symbol, *definition.type, reg));
    }
    return shown;
}
