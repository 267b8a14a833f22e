#pragma once
// The kit's records, shared by its parts (builder, linker, interpreter, generator); not for users.

#include "script/orvex/jit/Mir.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// An instruction's operands: up to three in place, which is all that any instruction but a
// call or a return of more needs, so that making one takes no heap block.
class MirOps {
public:
  MirOps() = default;
  MirOps(const MirOps& other) { assign(other.begin(), other.end()); }
  MirOps& operator=(const MirOps& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  MIR_op_t* begin() { return data_; }
  MIR_op_t* end() { return data_ + size_; }
  const MIR_op_t* begin() const { return data_; }
  const MIR_op_t* end() const { return data_ + size_; }
  MIR_op_t& operator[](size_t k) { return data_[k]; }
  const MIR_op_t& operator[](size_t k) const { return data_[k]; }
  void assign(const MIR_op_t* first, const MIR_op_t* last) {
    const size_t n = size_t(last - first);
    size_ = 0;
    Reserve(n);
    std::copy(first, last, data_);
    size_ = uint32_t(n);
  }
  void clear() { size_ = 0; } // its room stays
  void push_back(MIR_op_t op) {
    if (size_ == capacity_) Reserve(2 * capacity_);
    data_[size_++] = op;
  }

private:
  static constexpr uint32_t kInPlace = 3;
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    auto grown = std::make_unique<MIR_op_t[]>(n);
    std::copy(begin(), end(), grown.get());
    heap_ = std::move(grown);
    data_ = heap_.get();
    capacity_ = uint32_t(n);
  }
  MIR_op_t inPlace_[kInPlace];
  MIR_op_t* data_ = inPlace_; // inPlace_ or heap_
  std::unique_ptr<MIR_op_t[]> heap_;
  uint32_t size_ = 0;
  uint32_t capacity_ = kInPlace;
};

struct MIR_insn {
  MIR_insn_code_t code;
  uint16_t line = 0;
  bool depthCount = false; // part of the function's count of the call depth
  bool unreached = false;  // a jump after a call that never returns
  MIR_insn* prev = nullptr;
  MIR_insn* next = nullptr;
  MirOps ops;
};

class MirJumpTable;
struct MirReg { // named by the builder's calls, but nothing reads the names: not kept
  MIR_type_t type;
};

struct MirProto {
  std::vector<MIR_type_t> results; // 0 or 1
  std::vector<MIR_type_t> args;
};

struct MirInterpFunc; // the interpreter's decoded form
struct MirInterpFuncDeleter {
  void operator()(MirInterpFunc* f) const;
};

struct MirFunc {
  MirProto sig;
  std::vector<MirReg> regs; // regs[0] is register 1; parameters first
  MIR_insn* first = nullptr;
  MIR_insn* last = nullptr;
  size_t insnCount = 0; // in the list from first to last
  uint16_t line = 0;
  bool finished = false;
  bool leaf = false;
  std::unique_ptr<MirInterpFunc, MirInterpFuncDeleter> interp;
  void* machineCode = nullptr;
  void* codeStart = nullptr;
  size_t codeLen = 0;
  void* interpEntry = nullptr; // libffi closure into the interpreter, made on demand
  // Once the machine code is placed: the instructions kept in a block of the function's own (a
  // function a later module may write in place of its calls), or none left (released).
  std::unique_ptr<MIR_insn[]> kept;
  bool released = false;
  bool inlinable = false; // MirInlinable, once its machine code is written
};

struct MIR_item {
  MIR_item_type_t type;
  std::string name;
  MIR_module* module;
  std::unique_ptr<MirFunc> func;   // functions
  std::unique_ptr<MirProto> proto; // prototypes
  size_t bssSize = 0;
  void* addr = nullptr;          // imports and bss blocks, after linking
  MIR_item* def = nullptr;       // forwards, after linking
};

// Instructions at stable addresses: in blocks, the last one filling. A module's first block is
// small and each next one twice the one before, up to kBlock: most modules hold a few functions,
// and a block's instructions are all made (its memory touched) when it is taken.
struct MirInsnArena {
  static constexpr size_t kFirstBlock = 8, kBlock = 256;
  static constexpr size_t kSizes = 6; // kFirstBlock << k for k below kSizes: up to kBlock
  struct Block {
    std::unique_ptr<MIR_insn[]> insns;
    size_t sizeClass = 0; // its size is kFirstBlock << sizeClass
  };
  std::vector<Block> blocks;
  size_t lastUsed = 0; // in the last block
};
static_assert(MirInsnArena::kFirstBlock << (MirInsnArena::kSizes - 1) == MirInsnArena::kBlock);

struct MirLazyModule; // MirLazyWriting.cpp

struct MIR_module {
  std::string name;
  MirInsnArena insns; // every instruction made while it was the current module
  size_t order = 0; // its place among the context's modules
  std::vector<std::unique_ptr<MIR_item>> items;
  std::unordered_map<std::string_view, MIR_item*> imports; // by name, which the item holds
  bool finished = false;
  bool loaded = false;
  bool linked = false;
  bool generated = false;
  MirLazyModule* lazy = nullptr; // written on first entry (MIR_gen_lazy); kept by the context
  bool standIns = false; // its functions lead into the module made at their first entry
};

struct MirInterpCall {
  MIR_item* func;
  uint16_t line;
  MIR_val_t* regs;
};

struct MirGenerator; // the native back end's state
struct MirGeneratorDeleter {
  void operator()(MirGenerator* g) const;
};

struct MirLazyWriter; // the stubs and state of MIR_gen_lazy
struct MirLazyWriterDeleter {
  void operator()(MirLazyWriter* w) const;
};

struct MIR_context {
  std::string error;
  std::vector<std::unique_ptr<MIR_module>> modules;
  // The functions and zeroed blocks of the loaded modules by name, in module order, so that a
  // link does not search every module for each forward (those a released module's hides go).
  std::unordered_map<std::string, std::vector<MIR_item*>> definitions;
  // The loaded modules that no link has reached yet, so that a link does not visit them all.
  std::vector<MIR_module*> unlinked;
  MIR_module* current = nullptr;
  MIR_item* currentFunc = nullptr;
  // Blocks of released modules, made again into the next modules' (so that the heap keeps its
  // shape); a recompiled unit's instructions take no more memory than its first compile's.
  // By size class, so that a module built again takes the sizes it took before.
  std::vector<std::unique_ptr<MIR_insn[]>> spareBlocks[MirInsnArena::kSizes];
  size_t insnsHeld = 0; // room in the blocks, used or spare, and the kept copies
  std::unordered_map<void*, MIR_item*> interpEntries; // entry address -> function
  static constexpr size_t kInterpFrames = 128;
  MirInterpCall interpCalls[kInterpFrames];
  size_t interpDepth = 0;
  MIR_interp_line_hook_t lineHook = nullptr;
  MIR_interp_fail_hook_t failHook = nullptr;
  // Interpreted calls nest on the machine stack: a call past this depth fails with the kit's
  // error (the fail hook hears it first), and every interpreted frame below it returns at once
  // (the sanitizer build's frames are the largest; they overflow an 8 MB stack past about 2,000
  // calls).
  static constexpr size_t kMaxCallDepth = MIR_max_call_depth;
  bool interpFailed = false;
  std::unique_ptr<MirGenerator, MirGeneratorDeleter> gen;
  std::unique_ptr<MirLazyWriter, MirLazyWriterDeleter> lazy;
  std::vector<void*> closures; // libffi closures, freed with the context
  std::vector<std::unique_ptr<char[]>> blocks; // bss memory
  std::unordered_map<std::string, MIR_ff_call_t> ffCalls;
  std::vector<std::shared_ptr<void>> keepAlive; // call descriptions that closures point to
  ~MIR_context();
};

bool MirFail(MIR_context* ctx, const std::string& message);
// The machine code of a linked module written before returning, as MIR_gen writes it; false
// with the kit's error when it cannot be (MirGenerator.cpp).
bool MirWriteModule(MIR_context* ctx, MIR_module* m);
// MIR_release_insns of a module whether its machine code is placed or not (MirInsnRelease.cpp).
void MirReleaseInsns(MIR_context* ctx, MIR_module* m);
// A module made lazy written now, unless its first entry wrote it (or failed to) already.
bool MirWriteLazily(MIR_context* ctx, MIR_module* m);
// The newest linked definition of the name in a module made at or after the given place among
// the context's modules, or null (MirLinker.cpp).
MIR_item* MirNewestDefinition(MIR_context* ctx, const std::string& name, size_t fromOrder);
// The definition a call or reference reaches: the function itself, or a forward's definition.
MIR_item* MirResolve(MIR_item* item);
inline bool MirIsIntType(MIR_type_t t) { return t <= MIR_T_U64 || t == MIR_T_P; }
inline bool MirIsBranch(MIR_insn_code_t c) { return c >= MIR_JMP && c <= MIR_RESERVED_148; }
// The comparison that a compare-and-branch makes (the branches follow the comparisons in order).
inline MIR_insn_code_t MirComparisonOf(MIR_insn_code_t c) {
  static_assert(MIR_BEQ - MIR_EQ == 43);
  return c >= MIR_BEQ ? MIR_insn_code_t(c - (MIR_BEQ - MIR_EQ)) : c;
}
size_t MirTypeSize(MIR_type_t t);
// Operand roles per instruction code: out (written), and the class of each operand.
enum class MirClass : uint8_t { Int, Float, Double, Label };
struct MirInsnShape {
  uint8_t nops;       // 0 for CALL and RET (variable)
  bool firstIsOut;
  MirClass cls[3];
};
struct MirShapeTable {
  MirShapeTable();
  void set(MIR_insn_code_t c, const char* name, uint8_t n, bool out, MirClass a, MirClass b = MirClass::Int,
           MirClass d = MirClass::Int);
  MirInsnShape shapes[MIR_INSN_BOUND] = {};
  const char* names[MIR_INSN_BOUND] = {};
};
// Inline: the native back end's analyses ask for a shape per operand.
inline const MirShapeTable& MirShapes() {
  static const MirShapeTable table;
  return table;
}
inline const MirInsnShape& MirShape(MIR_insn_code_t code) { return MirShapes().shapes[code]; }
const char* MirInsnName(MIR_insn_code_t code);
// An instruction that writes memory (its first operand).
inline bool MirStores(const MIR_insn& i) {
  return i.code != MIR_CALL && i.code != MIR_RET && i.code != MIR_LABEL && MirShape(i.code).firstIsOut &&
         i.ops[0].mode == MIR_OP_MEM;
}
// A finished function small enough to be written in place of a call from any caller: at most six
// integer parameters, no loops or frame, nothing stored before a call it makes (its count of the
// call depth aside), its failure calls after its last return, short.
bool MirInlinable(const MirFunc& f);
// Where a function is written in place of a call, the stretches of it that end in a call, by the
// position of their first instruction (a label, or the instruction after a test that jumps past
// the stretch and is negated to jump into it): the copy writes them out of line. A call on the
// straight path, in none of them, is noted.
struct MirColdStretch {
  size_t end; // the position after its last instruction
  bool afterTest;
};
struct MirColdPlan {
  std::unordered_map<size_t, MirColdStretch> stretches;
  bool callsOnStraightPath = false;
};
MirColdPlan MirPlanColdStretches(const MirFunc& f);
// The 32-bit additions of one that cannot wrap: a signed test just showed the register added to
// below another value, on every path to them.
std::unordered_set<const MIR_insn*> MirFindUnwrappedAdds(const MirFunc& f, const MirJumpTable& jumps);
// The tests of a register against zero that never jump: every way to them showed it not zero.
std::unordered_set<const MIR_insn*> MirFindNeverTakenNullTests(const MirFunc& f);
// For each loop header given (a label that an integer test follows), the last of the tests its
// every round starts with that never change in it and leave it: its test when there are none.
std::unordered_map<const MIR_insn*, const MIR_insn*>
MirPlanLoopEntries(const MirJumpTable& jumps, const std::vector<const MIR_insn*>& headers,
                   const std::function<bool(const MIR_insn&)>& skipped);
// A conditional branch that tests integers (such a test can be negated; a float test cannot: NaN).
bool MirIsIntegerTest(MIR_insn_code_t code);
// The stores to frame words that the native generator leaves out: whole words that every way on
// overwrites before anything may read them (a call reads the whole frame unless readsNoFrame says
// otherwise of it), and 64-bit copies of a register into a word that holds that register's value
// already on every way there. And, by call, the stores just before a call written in place whose
// own calls are all off its straight path (callsOffItsPath): the generator writes those before
// each of the copy's calls instead of before the copy.
struct MirFrameStorePlan {
  std::unordered_set<const MIR_insn*> unneeded;
  std::unordered_map<const MIR_insn*, std::vector<const MIR_insn*>> movedIntoCalls; // in order
  std::unordered_set<const MIR_insn*> moved; // all of those
};
MirFrameStorePlan MirPlanFrameStores(const MirFunc& f, const std::function<bool(const MIR_insn&)>& readsNoFrame,
                                     const std::function<bool(const MIR_insn&)>& callsOffItsPath);
