// The native back end: translates the functions of a linked module to x86-64 code (System V
// ABI) with asmjit's compiler, which allocates the machine registers. A module is generated as one
// block the first time one of its functions is asked for, so that calls inside it are direct (and
// small functions written in place). A large module's functions are written on a few threads kept
// for that, each a contiguous run of them into a holder of its own; the block then holds the runs
// in order, and the calls between runs are pointed at their callees. A module may be written in
// the background while its caller builds the next one, or when one of its functions is first
// entered (MirLazyWriting.cpp).

#include "script/orvex/jit/MirCodeBlock.h"
#include "script/orvex/jit/MirInternal.h"
#include "script/orvex/jit/MirJumpTable.h"
#include "script/orvex/jit/MirSlices.h"
#include "script/orvex/jit/MirWriterPool.h"

#include <asmjit/x86.h>
#include <algorithm>
#include <bitset>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace asmjit;

struct MirPendingModule;

struct MirGenerator {
  ~MirGenerator(); // a module still being written is waited for
  JitRuntime rt;
  unsigned optimizeLevel = 2; // asmjit has one level; kept for the interface
  std::deque<void*> cells;    // bodies of block-convention functions, called by their adapters
  // Held by a writer thread while it asks the context for what other writers may ask for at the
  // same time: another module's function's address, a foreign-call routine.
  std::mutex shared;
  std::unique_ptr<MirWriterPool> writers; // started by the first module written on several threads
  std::unique_ptr<MirPendingModule> pending; // the module whose code is being written
};

void MirGeneratorDeleter::operator()(MirGenerator* g) const { delete g; }

namespace {

class ErrorRecorder : public ErrorHandler {
public:
  std::string message;
  void handleError(Error, const char* text, BaseEmitter*) override {
    if (message.empty()) message = text;
  }
};

TypeId TypeIdOf(MIR_type_t t) {
  static const TypeId ids[] = {TypeId::kInt8,   TypeId::kUInt8,   TypeId::kInt16,   TypeId::kUInt16,
                               TypeId::kInt32,  TypeId::kUInt32,  TypeId::kInt64,   TypeId::kUInt64,
                               TypeId::kFloat32, TypeId::kFloat64, TypeId::kUIntPtr, TypeId::kVoid};
  return ids[t];
}

// Which arguments are floats passed on the stack. The packaged asmjit misplaces float arguments
// on the stack (each has an 8-byte slot in the System V ABI), so they are declared as doubles,
// whose low half holds the float's bits. Asked at every call: a set of bits, of the arguments
// that asmjit passes (a function with more takes them in a block).
using StackFloatSet = std::bitset<Globals::kMaxFuncArgs>;

StackFloatSet StackFloats(const MirProto& p) {
  StackFloatSet onStack;
  size_t ints = 0, floats = 0;
  for (size_t i = 0; i < p.args.size() && i < onStack.size(); ++i) {
    const MIR_type_t t = p.args[i];
    const bool fp = t == MIR_T_F || t == MIR_T_D;
    const bool stack = fp ? floats++ >= 8 : ints++ >= 6;
    onStack[i] = stack && t == MIR_T_F;
  }
  return onStack;
}

FuncSignatureBuilder SignatureOf(const MirProto& p) {
  FuncSignatureBuilder s(CallConvId::kHost);
  s.setRet(p.results.empty() ? TypeId::kVoid : TypeIdOf(p.results[0]));
  const StackFloatSet stackFloats = StackFloats(p);
  for (size_t i = 0; i < p.args.size(); ++i) s.addArg(stackFloats[i] ? TypeId::kFloat64 : TypeIdOf(p.args[i]));
  return s;
}

bool Fits32(int64_t v) { return v == int32_t(v); }


x86::Gp Narrow(const x86::Gp& r, MIR_type_t t) {
  switch (MirTypeSize(t)) {
  case 1: return r.r8();
  case 2: return r.r16();
  case 4: return r.r32();
  default: return r.r64();
  }
}

// Functions with more parameters than asmjit passes are generated taking one pointer to a block of
// 64-bit slots (result in slot 0, parameter k in slot k + 1); their plain C entry is an adapter
// that stores the arguments into such a block and calls the body through a cell.
FuncSignatureBuilder BlockSignature() {
  FuncSignatureBuilder s(CallConvId::kHost);
  s.setRet(TypeId::kVoid);
  s.addArg(TypeId::kUIntPtr);
  return s;
}

// The entries of a module's functions as labels of one slice's code: the nodes of the slice's own
// functions, and for a function of another slice a label left unbound, made at its first use,
// whose uses are pointed at the function once every slice is placed.
class SliceEntries {
public:
  SliceEntries(x86::Compiler& cc, const std::unordered_set<MIR_item*>& module) : cc_(cc), module_(module) {}

  void AddOwn(MIR_item* item, const FuncSignature& sig) {
    FuncNode* node = nullptr;
    cc_.newFuncNode(&node, sig);
    own_[item] = node;
  }
  FuncNode* Node(MIR_item* item) const { return own_.at(item); }
  // Not valid for an item of another module.
  Label Find(MIR_item* def) {
    if (const auto own = own_.find(def); own != own_.end()) return own->second->label();
    if (!module_.count(def)) return Label();
    auto [other, added] = others_.try_emplace(def);
    if (added) other->second = cc_.newLabel();
    return other->second;
  }
  const std::unordered_map<MIR_item*, Label>& Others() const { return others_; }

private:
  x86::Compiler& cc_;
  const std::unordered_set<MIR_item*>& module_; // its functions
  std::unordered_map<MIR_item*, FuncNode*> own_;
  std::unordered_map<MIR_item*, Label> others_;
};

class FunctionWriter {
public:
  FunctionWriter(MIR_context* ctx, x86::Compiler& cc, SliceEntries& entries,
                 const std::unordered_map<MIR_item*, void*>& adapters)
      : ctx_(ctx), cc_(cc), entries_(entries), adapters_(adapters) {}

  void Write(MIR_item* item) {
    MirFunc& f = *item->func;
    FuncNode* node = entries_.Node(item);
    cc_.addFunc(node);
    NewRegisters(f);
    CountWrites(f);
    block_ = x86::Gp();
    if (adapters_.count(item)) {
      block_ = NewGpq();
      node->setArg(0, block_);
      for (size_t i = 0; i < f.sig.args.size(); ++i) {
        int32_t offset = int32_t(8 * (i + 1));
        MIR_type_t t = f.sig.args[i];
        if (t == MIR_T_F) cc_.movss(Xmm(MIR_reg_t(i + 1)), x86::dword_ptr(block_, offset));
        else if (t == MIR_T_D) cc_.movsd(Xmm(MIR_reg_t(i + 1)), x86::qword_ptr(block_, offset));
        else Load(Gp(MIR_reg_t(i + 1)), x86::ptr(block_, offset), t);
      }
    }
    const StackFloatSet stackFloats = StackFloats(f.sig);
    for (size_t i = 0; i < f.sig.args.size() && !block_.isValid(); ++i) {
      if (stackFloats[i]) {
        x86::Xmm wide = NewXmmSd();
        node->setArg(i, wide);
        cc_.movaps(Xmm(MIR_reg_t(i + 1)), wide);
        continue;
      }
      node->setArg(i, regs_[i]);
      if (lowHalfRegisters_[i]) continue; // the caller's upper half is never read
      if (MirIsIntType(f.sig.args[i])) Extend(Gp(i + 1), Gp(i + 1), f.sig.args[i]);
      extended_[i] = ExtendsTo64(f.sig.args[i]);
    }
    results_ = f.sig.results;
    neverTaken_ = MirFindNeverTakenNullTests(f);
    frameStores_ =
        MirPlanFrameStores(f, [this](const MIR_insn& call) { return WrittenInPlaceCallingNothing(call); },
                           [this](const MIR_insn& call) { return CallsOffItsPath(call); });
    coldCursor_ = nullptr;
    jumps_.emplace(f);
    constants_.clear();
    temps_.clear();
    tempsUsed_ = 0;
    PlanLoopTests(f);
    NewLabels(f, true);
    FindDepthCount(f);
    WriteBody(f);
    cc_.endFunc();
  }

private:
  // A call written in place of its callee: the callee's registers and labels are its own, its
  // returns go to the end, and each call it makes (a failure or not) calls the callee itself with
  // the same arguments instead, whose result is the call's: nothing was stored before it, so the
  // callee does all its work again, and a failure's trace shows the callee's frame as without the
  // inlining.
  struct InlinedCall {
    MIR_item* callee;
    const std::vector<Operand>* args;
    mutable Label end; // made at the first jump there: a copy that falls through to it binds none
    BaseReg result;
    std::vector<std::pair<x86::Mem, Operand>> homes; // the caller's copies into frame words, before each call
    x86::Gp depth; // the caller's count on entry, where the counter holds one more
    int64_t counter;
  };

  // The count of the call depth that the function being written takes on entry: the counter's
  // address, the register that keeps the count it read (written once), and the store that counts
  // the function in. From that store on, and at every label after it, the counter holds one more
  // than that register; a store of the count given back ends that up to the next label.
  struct CountedDepth {
    int64_t counter = 0;
    MIR_reg_t onEntry = 0;
    const MIR_insn* countedIn = nullptr;
    bool entered = false, holds = false;
  };

  void FindDepthCount(const MirFunc& f) {
    depth_ = CountedDepth{};
    for (const MIR_insn* i = f.first; i && i->next && i->next->next && i->next->next->next; i = i->next) {
      const MIR_insn *load = i->next, *add = load->next, *store = add->next;
      if (!i->depthCount || !load->depthCount || !add->depthCount || !store->depthCount) continue;
      if (!IsCounterLoad(*i, *load) || add->code != MIR_ADD || add->ops[0].mode != MIR_OP_REG ||
          !Uses(add->ops[1], load->ops[0].u.reg) || add->ops[2].mode != MIR_OP_INT || add->ops[2].u.i != 1 ||
          !MirStores(*store) || !Uses(store->ops[0], i->ops[0].u.reg) || !Uses(store->ops[1], add->ops[0].u.reg))
        return;
      if (writes_[load->ops[0].u.reg - 1] == 1) depth_ = CountedDepth{i->ops[1].u.i, load->ops[0].u.reg, store};
      return;
    }
  }

  // A jump to a label that an integer test follows tests again where it jumps: to the test's
  // target when it holds, else on after the test and the loop's tests of what it never changes
  // (a loop's jump back then runs one test, not a jump and a test, nor the tests of its first round).
  void PlanLoopTests(const MirFunc& f) {
    loopTops_.clear();
    loopTopsAfter_.clear();
    std::vector<const MIR_insn*> headers;
    for (const MIR_insn* i = f.first; i; i = i->next) {
      if (i->code != MIR_JMP || i->unreached || FallsThrough(*i)) continue;
      const MIR_insn* test = i->ops[0].u.label->next;
      if (test && MirIsIntegerTest(test->code) && !Skipped(*test) && !loopTops_.count(test)) {
        loopTops_.emplace(test, cc_.newLabel());
        headers.push_back(i->ops[0].u.label);
      }
    }
    const auto ends = MirPlanLoopEntries(*jumps_, headers, [this](const MIR_insn& i) { return Skipped(i); });
    for (const auto& [header, end] : ends) loopTopsAfter_.emplace(end, loopTops_.at(header->next));
  }

  // A counter's address into a register, then the count read through it into another.
  static bool IsCounterLoad(const MIR_insn& address, const MIR_insn& load) {
    return address.code == MIR_MOV && address.ops[0].mode == MIR_OP_REG && address.ops[1].mode == MIR_OP_INT &&
           load.code == MIR_MOV && load.ops[0].mode == MIR_OP_REG && load.ops[1].mode == MIR_OP_MEM &&
           load.ops[1].u.mem.base == address.ops[0].u.reg && !load.ops[1].u.mem.index && load.ops[1].u.mem.disp == 0;
  }

  void FollowDepthCount(const MIR_insn& in) {
    if (!depth_.onEntry) return;
    if (&in == depth_.countedIn) depth_.entered = depth_.holds = true;
    else if (in.code == MIR_LABEL) depth_.holds = depth_.entered;
    else if (in.depthCount && MirStores(in)) depth_.holds = false; // the count given back
  }

  // A copy's test of the call depth, where the caller's count is known: the counter's address, the
  // count read and the count plus one, each read by the test alone, are left out, and the test
  // compares the caller's count instead (the counter holds one more than it).
  void PlanDepthTest(const MirFunc& f) {
    depthTest_ = nullptr;
    depthLeftOut_.clear();
    const MIR_insn *address = f.first, *load = address ? address->next : nullptr;
    if (!inlined_->depth.isValid() || !load || !address->depthCount || !IsCounterLoad(*address, *load) ||
        address->ops[1].u.i != inlined_->counter)
      return;
    const MIR_insn* add = load->next;
    const MIR_insn* test = add && add->next ? add->next->next : nullptr;
    if (!test || add->code != MIR_ADD || !Uses(add->ops[1], load->ops[0].u.reg) || add->ops[2].mode != MIR_OP_INT ||
        !test->depthCount || test->code != MIR_BLE || !Uses(test->ops[1], add->ops[0].u.reg) ||
        test->ops[2].mode != MIR_OP_INT || !Skipped(*add->next))
      return;
    depthLeftOut_ = {address, load, add};
    if (!DeadAfter(load, address->ops[0].u.reg) || !DeadAfter(add, load->ops[0].u.reg) ||
        !DeadAfter(test, add->ops[0].u.reg)) {
      depthLeftOut_.clear();
      return;
    }
    depthTest_ = test;
    depthAbove_ = 1 + add->ops[2].u.i;
  }

  // The instructions in order, but those that nothing reaches and the tests of constants; an
  // operation into a temporary that the next instruction only copies to its destination is
  // computed into that destination, and a 32-bit operation whose temporary only the next one reads,
  // in its low half, leaves the high half as it is. In a copy written in place, the stretches that
  // end in a call go out of line, nothing is written where the straight path cannot reach, and a
  // jump to where the straight path goes on is left out.
  void WriteBody(const MirFunc& f) {
    if (unwrapSearched_.insert(&f).second) { // a copy's own table is of the callee
      if (inlined_) unwrappedAdds_.merge(MirFindUnwrappedAdds(f, MirJumpTable(f)));
      else unwrappedAdds_.merge(MirFindUnwrappedAdds(f, *jumps_));
    }
    const MirColdPlan* cold = inlined_ ? &ColdPlanOf(f) : nullptr;
    std::optional<CopyValues> known;
    if (cold) {
      PlanDepthTest(f);
      known.emplace(f);
    }
    bool through = true; // the straight path reaches the next instruction
    Label testedInto;    // the stretch that a negated test jumps into
    size_t tested = 0;   // that stretch's position
    Label intoStretch;   // a label just before a stretch, bound where the stretch is written
    size_t at = 0;       // the position of i
    for (const MIR_insn* i = f.first; i; i = i->next, ++at) {
      if (!cold && (Skipped(*i) || FallsThrough(*i))) continue;
      if (!cold && i->code == MIR_LABEL && (labels_.count(i) || (i->next && loopTops_.count(i->next))))
        through = true;
      if (!cold && !through) continue; // after a return or a jump, up to a label that a jump reaches
      if (!cold && i->code == MIR_LABEL && labels_.count(i)) constants_.clear();
      if (!cold && MirIsIntegerTest(i->code)) {
        if (const std::optional<bool> taken = Decided(*i)) { // no test: a jump or nothing
          if (*taken) cc_.jmp(labels_.at(i->ops[0].u.label));
          through = BindLoopTop(*i) || !*taken;
          continue;
        }
      }
      if (cold) {
        const auto stretch = cold->stretches.find(at);
        if (stretch != cold->stretches.end()) {
          const bool afterTest = stretch->second.afterTest;
          if (afterTest && tested != at) { // its test is never reached: nor is the stretch
            for (; at + 1 < stretch->second.end; ++at) i = i->next;
            continue;
          }
          if (!afterTest && through) cc_.jmp(LabelOf(i));
          i = WriteOutOfLine(i, at, stretch->second.end, afterTest ? testedInto : intoStretch);
          intoStretch = Label();
          continue;
        }
        if (Skipped(*i)) continue;
        if (i->code == MIR_LABEL) {
          known->Join(*i, through);
          if (StartsStretchOutOfLine(*cold, at + 1)) { // its jumps go to the stretch
            if (const auto label = labels_.find(i); label != labels_.end()) intoStretch = label->second;
            continue;
          }
          through = true;
        }
        if (!through) continue;
        if (i->code == MIR_JMP && StraightPathGoesOn(*cold, i, at) == i->ops[0].u.label) {
          known->After(*i);
          through = false;
          continue;
        }
        const auto into = cold->stretches.find(at + 1);
        if (into != cold->stretches.end() && into->second.afterTest) {
          testedInto = cc_.newLabel();
          tested = at + 1;
          Branch(*i, testedInto, true);
          known->After(*i);
          continue;
        }
        if (known->Redundant(*i)) continue;
        MIR_insn held;
        if (known->Holding(*i, held)) {
          Insn(held);
          known->After(*i);
          continue;
        }
      }
      const bool returns = i->code == MIR_RET, calls = i->code == MIR_CALL;
      if (!cold) FollowDepthCount(*i);
      const MIR_insn* first = i;
      WriteOne(i, at);
      if (!cold) {
        FollowConstants(*first);
        if (i != first) FollowConstants(*i);
        through = !returns && i->code != MIR_JMP;
        continue;
      }
      known->After(*first);
      if (i != first) known->After(*i);
      if (returns && StraightPathGoesOn(*cold, i, at)) JumpToInlinedEnd();
      if (returns || calls || i->code == MIR_JMP) through = false;
    }
  }

  // The registers that the straight path since the last label that a jump reaches set to a
  // constant, as a copy of an integer writes them.
  void FollowConstants(const MIR_insn& in) {
    const bool setsConstant = in.code == MIR_MOV && in.ops[1].mode == MIR_OP_INT;
    if (constants_.empty() && !setsConstant) return;
    const MIR_op_t* out = Output(in);
    if (!out || out->mode != MIR_OP_REG) return;
    const MIR_reg_t reg = out->u.reg;
    std::erase_if(constants_, [reg](const auto& known) { return known.first == reg; });
    if (setsConstant) constants_.emplace_back(reg, in.ops[1].u.i);
  }

  std::optional<int64_t> ConstantOf(const MIR_op_t& op) const {
    if (op.mode == MIR_OP_INT) return op.u.i;
    if (op.mode != MIR_OP_REG) return std::nullopt;
    for (const auto& [reg, value] : constants_)
      if (reg == op.u.reg) return value;
    return std::nullopt;
  }

  // Whether an integer test of constants jumps (a loop's first test of its counter, typically).
  std::optional<bool> Decided(const MIR_insn& in) const {
    const std::optional<int64_t> a = ConstantOf(in.ops[1]);
    if (!a) return std::nullopt;
    const bool narrow = Is32(in.code);
    if (in.code >= MIR_BT && in.code <= MIR_BFS) {
      const bool nonZero = narrow ? int32_t(*a) != 0 : *a != 0;
      return nonZero == (in.code == MIR_BT || in.code == MIR_BTS);
    }
    const std::optional<int64_t> b = ConstantOf(in.ops[2]);
    if (!b) return std::nullopt;
    const int64_t sa = narrow ? int32_t(*a) : *a, sb = narrow ? int32_t(*b) : *b;
    const uint64_t ua = narrow ? uint32_t(*a) : uint64_t(*a), ub = narrow ? uint32_t(*b) : uint64_t(*b);
    switch (MirComparisonOf(in.code)) {
    case MIR_EQ: case MIR_EQS: return sa == sb;
    case MIR_NE: case MIR_NES: return sa != sb;
    case MIR_LT: case MIR_LTS: return sa < sb;
    case MIR_ULT: case MIR_ULTS: return ua < ub;
    case MIR_LE: case MIR_LES: return sa <= sb;
    case MIR_ULE: case MIR_ULES: return ua <= ub;
    case MIR_GT: case MIR_GTS: return sa > sb;
    case MIR_UGT: case MIR_UGTS: return ua > ub;
    case MIR_GE: case MIR_GES: return sa >= sb;
    default: return ua >= ub;
    }
  }

  // What the straight path of a copy knows: registers that hold what a load read from memory that
  // nothing can have changed since, and registers known not to be zero, so that a load again and a
  // null test again are left out. A label is known from the branches to it written before it and
  // from the straight path falling into it: the copy's stretches out of line end in calls (after
  // which nothing is reached), and a label jumped to from later on is known nothing of.
  class CopyValues {
  public:
    explicit CopyValues(const MirFunc& f) {
      std::unordered_set<const MIR_insn*> passed;
      bool called = false;
      for (const MIR_insn* i = f.first; i; i = i->next) {
        if (i->code == MIR_LABEL) passed.insert(i), called = false;
        else if (i->code == MIR_CALL) called = true;
        else if (MirIsBranch(i->code) && !called && passed.count(i->ops[0].u.label))
          joinedLater_.insert(i->ops[0].u.label);
      }
    }

    bool Redundant(const MIR_insn& in) const {
      if (in.code == MIR_MOV && in.ops[0].mode == MIR_OP_REG && in.ops[1].mode == MIR_OP_MEM)
        return std::any_of(now_.loads.begin(), now_.loads.end(), [&](const auto& load) {
          return load.first == in.ops[0].u.reg && SameAddress(load.second, in.ops[1].u.mem);
        });
      const MIR_reg_t tested = NullTested(in);
      return tested && std::find(now_.nonZero.begin(), now_.nonZero.end(), tested) != now_.nonZero.end();
    }

    // An integer compare-and-branch with a memory operand that a register holds, as it reads that
    // register.
    bool Holding(const MIR_insn& in, MIR_insn& held) const {
      if (in.code < MIR_BEQ || !MirIsIntegerTest(in.code)) return false;
      for (size_t k = 1; k < 3; ++k) {
        if (in.ops[k].mode != MIR_OP_MEM) continue;
        const auto load = std::find_if(now_.loads.begin(), now_.loads.end(),
                                       [&](const auto& l) { return SameAddress(l.second, in.ops[k].u.mem); });
        if (load == now_.loads.end()) continue;
        held = in;
        held.ops[k] = MIR_op_t{MIR_OP_REG, {}};
        held.ops[k].u.reg = load->first;
        return true;
      }
      return false;
    }

    void After(const MIR_insn& in) {
      if (MirIsBranch(in.code)) {
        const auto [way, first] = ways_.try_emplace(in.ops[0].u.label, now_);
        if (!first) Meet(way->second, now_);
        if (const MIR_reg_t tested = NullTested(in)) now_.nonZero.push_back(tested); // falling through
        return;
      }
      if (in.code == MIR_CALL || MirStores(in)) now_.loads.clear();
      const MIR_op_t* out = Output(in);
      if (!out || out->mode != MIR_OP_REG) return;
      const MIR_reg_t reg = out->u.reg;
      std::erase_if(now_.loads, [reg](const auto& load) {
        return load.first == reg || load.second.base == reg || load.second.index == reg;
      });
      std::erase(now_.nonZero, reg);
      const MIR_op_t& from = in.ops[1];
      if (in.code == MIR_MOV && from.mode == MIR_OP_MEM && from.u.mem.base != reg && from.u.mem.index != reg)
        now_.loads.emplace_back(reg, from.u.mem);
    }

    void Join(const MIR_insn& label, bool fallenInto) {
      const auto way = ways_.find(&label);
      if (joinedLater_.count(&label)) now_ = Known{};
      else if (!fallenInto) now_ = way != ways_.end() ? way->second : Known{};
      else if (way != ways_.end()) Meet(now_, way->second);
    }

  private:
    struct Known {
      std::vector<std::pair<MIR_reg_t, MIR_mem_t>> loads;
      std::vector<MIR_reg_t> nonZero;
    };

    static bool SameAddress(const MIR_mem_t& a, const MIR_mem_t& b) {
      return a.type == b.type && a.scale == b.scale && a.base == b.base && a.index == b.index && a.disp == b.disp;
    }

    // The register that a jump taken when it is zero tests.
    static MIR_reg_t NullTested(const MIR_insn& in) {
      return in.code == MIR_BEQ && in.ops[1].mode == MIR_OP_REG && in.ops[2].mode == MIR_OP_INT && in.ops[2].u.i == 0
                 ? in.ops[1].u.reg
                 : 0;
    }

    static void Meet(Known& known, const Known& way) {
      std::erase_if(known.loads, [&](const auto& load) {
        return std::none_of(way.loads.begin(), way.loads.end(), [&](const auto& other) {
          return other.first == load.first && SameAddress(other.second, load.second);
        });
      });
      std::erase_if(known.nonZero, [&](MIR_reg_t reg) {
        return std::find(way.nonZero.begin(), way.nonZero.end(), reg) == way.nonZero.end();
      });
    }

    Known now_;
    std::unordered_map<const MIR_insn*, Known> ways_; // by label: what the branches to it know
    std::unordered_set<const MIR_insn*> joinedLater_;
  };

  bool Skipped(const MIR_insn& i) const {
    if (inlined_) // not counted in
      return i.depthCount && (MirStores(i) || AddressOfSkippedStore(i) ||
                              std::find(depthLeftOut_.begin(), depthLeftOut_.end(), &i) != depthLeftOut_.end());
    auto in = [&i](const std::unordered_set<const MIR_insn*>& set) { return !set.empty() && set.count(&i); };
    return in(frameStores_.unneeded) || in(frameStores_.moved) || in(neverTaken_);
  }

  // Writes one instruction, or a fused pair (i and at then move on to its second).
  void WriteOne(const MIR_insn*& i, size_t& at) {
    unwrapped_ = unwrappedAdds_.count(i);
    if (!fuses_[at]) { // labels are known by their instruction: written as they are
      lowHalfOnly_ = OnlyLowHalfRead(*i) || IntoLowHalfRegister(*i);
      Insn(*i);
      lowHalfOnly_ = unwrapped_ = false;
      return;
    }
    const MIR_insn fused = Fused(*i);
    lowHalfOnly_ = IntoLowHalfRegister(fused);
    Insn(fused);
    lowHalfOnly_ = unwrapped_ = false;
    i = i->next;
    ++at;
  }

  // The label where the straight path goes on after the instruction at position at, which does not
  // fall through: the next one the stretches out of line and the unreached code leave (a label just
  // before a stretch goes with it); null at the end.
  static const MIR_insn* StraightPathGoesOn(const MirColdPlan& cold, const MIR_insn* i, size_t at) {
    for (i = i->next, ++at; i; i = i->next, ++at) {
      const auto stretch = cold.stretches.find(at);
      if (stretch != cold.stretches.end()) {
        for (; at + 1 < stretch->second.end; ++at) i = i->next;
      } else if (i->code == MIR_LABEL && !StartsStretchOutOfLine(cold, at + 1)) {
        return i;
      }
    }
    return nullptr;
  }

  // Whether a stretch reached by a label, not by a negated test, starts at the position.
  static bool StartsStretchOutOfLine(const MirColdPlan& cold, size_t at) {
    const auto stretch = cold.stretches.find(at);
    return stretch != cold.stretches.end() && !stretch->second.afterTest;
  }

  // Writes the stretch from i at position at to the position end after the caller's code so far,
  // where later out-of-line stretches follow it; nothing after its call is reached. Its call calls
  // the callee itself, reading none of the copy's registers: what the stretch computes into them
  // before it is left out. Returns its last instruction, with at at its position.
  const MIR_insn* WriteOutOfLine(const MIR_insn* i, size_t& at, size_t end, const Label& entry) {
    BaseNode* straight = cc_.setCursor(coldCursor_ ? coldCursor_ : cc_.cursor());
    const std::vector<bool> extended = extended_;
    if (entry.isValid()) cc_.bind(entry);
    for (bool called = false;; i = i->next, ++at) {
      const bool computes = i->code < MIR_JMP && i->ops[0].mode == MIR_OP_REG;
      if (!called && !Skipped(*i) && !computes) {
        called = i->code == MIR_CALL;
        WriteOne(i, at);
      }
      if (at + 1 >= end) break;
    }
    coldCursor_ = cc_.cursor();
    cc_.setCursor(straight);
    extended_ = extended;
    return i;
  }

  const MirColdPlan& ColdPlanOf(const MirFunc& f) {
    auto found = coldPlans_.find(&f);
    if (found == coldPlans_.end()) found = coldPlans_.emplace(&f, MirPlanColdStretches(f)).first;
    return found->second;
  }

  // A call written in place whose own calls all leave its straight path.
  bool CallsOffItsPath(const MIR_insn& call) {
    MIR_item* callee = call.ops[1].mode == MIR_OP_REF ? MirResolve(call.ops[1].u.ref) : nullptr;
    if (!callee || call.ops[0].u.ref->proto->args.size() > Globals::kMaxFuncArgs || !Inlinable(callee) ||
        WrittenInPlaceCallingNothing(call))
      return false;
    return !ColdPlanOf(*callee->func).callsOnStraightPath;
  }

  // A 32-bit mask without the sign bit: its result is extended as it is.
  static bool ClearsSign(const MIR_insn& in) {
    return in.code == MIR_ANDS && in.ops[2].mode == MIR_OP_INT && Fits32(in.ops[2].u.i) && in.ops[2].u.i >= 0;
  }

  // Operations whose 32-bit result is sign-extended to the register's 64 bits as their last step.
  static bool ExtendsLast(MIR_insn_code_t c) {
    switch (c) {
    case MIR_NEGS: case MIR_ADDS: case MIR_SUBS: case MIR_MULS: case MIR_ANDS: case MIR_ORS: case MIR_XORS:
    case MIR_LSHS: case MIR_RSHS: case MIR_URSHS:
      return true;
    default:
      return false;
    }
  }

  // Instructions that read their register operands' low 32 bits only (a 32-bit division divides
  // the low halves, and its result is extended from the low half on every way, by zero too).
  static bool ReadsLowHalves(MIR_insn_code_t c) {
    if (ExtendsLast(c) && c != MIR_NEGS) return true;
    switch (c) {
    case MIR_DIVS: case MIR_UDIVS: case MIR_MODS: case MIR_UMODS:
    case MIR_EQS: case MIR_NES: case MIR_LTS: case MIR_ULTS: case MIR_LES: case MIR_ULES: case MIR_GTS: case MIR_UGTS:
    case MIR_GES: case MIR_UGES: case MIR_BEQS: case MIR_BNES: case MIR_BLTS: case MIR_UBLTS: case MIR_BLES:
    case MIR_UBLES: case MIR_BGTS: case MIR_UBGTS: case MIR_BGES: case MIR_UBGES: case MIR_BTS: case MIR_BFS:
      return true;
    default:
      return false;
    }
  }

  // A copy's count of the call depth: the address of the counter that the store after it writes.
  bool AddressOfSkippedStore(const MIR_insn& in) const {
    return in.code == MIR_MOV && in.ops[0].mode == MIR_OP_REG && in.next && in.next->depthCount &&
           MirStores(*in.next) && DeadAfter(in.next, in.ops[0].u.reg);
  }

  // A store of the register's low 32 bits or fewer.
  static bool StoresLowHalf(const MIR_insn& next, MIR_reg_t reg) {
    return next.code == MIR_MOV && next.ops[0].mode == MIR_OP_MEM && MirTypeSize(next.ops[0].u.mem.type) <= 4 &&
           next.ops[1].mode == MIR_OP_REG && next.ops[1].u.reg == reg;
  }

  bool OnlyLowHalfRead(const MIR_insn& in) const {
    if (!ExtendsLast(in.code) || in.ops[0].mode != MIR_OP_REG || !in.next) return false;
    const MIR_reg_t reg = in.ops[0].u.reg;
    if (!ReadsLowHalves(in.next->code) && !StoresLowHalf(*in.next, reg)) return false;
    for (const MIR_op_t& op : in.next->ops)
      if (op.mode == MIR_OP_MEM && Uses(op, reg)) return false; // an address needs all 64 bits
    return DeadAfter(in.next, reg);
  }

  static const MIR_op_t* Output(const MIR_insn& in) {
    if (in.code == MIR_CALL) return in.ops[0].u.ref->proto->results.empty() ? nullptr : &in.ops[2];
    if (in.code == MIR_RET || in.code == MIR_LABEL || !MirShape(in.code).firstIsOut) return nullptr;
    return &in.ops[0];
  }

  static bool Uses(const MIR_op_t& op, MIR_reg_t reg) {
    if (op.mode == MIR_OP_REG) return op.u.reg == reg;
    return op.mode == MIR_OP_MEM && (op.u.mem.base == reg || op.u.mem.index == reg);
  }

  bool FusesWithNextMove(const MIR_insn& in) const {
    switch (in.code) {
    case MIR_ADD: case MIR_ADDS: case MIR_SUB: case MIR_SUBS: case MIR_AND: case MIR_ANDS: case MIR_OR:
    case MIR_ORS: case MIR_XOR: case MIR_XORS: case MIR_MUL: case MIR_MULS: case MIR_LSH: case MIR_LSHS:
    case MIR_RSH: case MIR_RSHS: case MIR_URSH: case MIR_URSHS: case MIR_DIV: case MIR_DIVS: case MIR_UDIV:
    case MIR_UDIVS: case MIR_MOD: case MIR_MODS: case MIR_UMOD: case MIR_UMODS: case MIR_CALL:
      break;
    default:
      return false;
    }
    const MIR_op_t* out = Output(in);
    const MIR_insn* move = in.next;
    if (!out || out->mode != MIR_OP_REG || !move || move->code != MIR_MOV || move->ops[0].mode != MIR_OP_REG ||
        move->ops[1].mode != MIR_OP_REG || move->ops[1].u.reg != out->u.reg)
      return false;
    return DeadAfter(move, out->u.reg);
  }

  // The operation of a fused pair, computing into the move's destination.
  static MIR_insn Fused(const MIR_insn& in) {
    MIR_insn fused = in;
    fused.ops[in.code == MIR_CALL ? 2 : 0] = in.next->ops[0];
    return fused;
  }

  // Whether every path after the instruction writes the register before reading it; a path too
  // long to follow counts as a read.
  bool DeadAfter(const MIR_insn* after, MIR_reg_t reg) const {
    seen_.clear();
    int budget = 64;
    const bool branches = after->code >= MIR_JMP && after->code <= MIR_RESERVED_148;
    if (branches && !DeadFrom(after->ops[0].u.label, reg, budget)) return false;
    return after->code == MIR_JMP || DeadFrom(after->next, reg, budget);
  }

  // The labels followed are kept in seen_; an instruction's operands are looked at one by one only
  // when one of them names the register.
  bool DeadFrom(const MIR_insn* i, MIR_reg_t reg, int& budget) const {
    for (; i; i = i->next) {
      if (--budget < 0) return false;
      if (i->code == MIR_LABEL) {
        if (std::find(seen_.begin(), seen_.end(), i) != seen_.end()) return true; // followed already
        seen_.push_back(i);
        continue;
      }
      if (inlined_ && i->code == MIR_CALL) return true; // a copy's call ends its path, reading nothing of it
      if (inlined_ && Skipped(*i)) continue;             // not written
      if (Mentions(*i, reg) && ReadsBeforeWriting(*i, reg)) return false;
      if (i->code == MIR_RET || Writes(*i, reg)) return true;
      if (i->code == MIR_JMP) return DeadFrom(i->ops[0].u.label, reg, budget);
      if (i->code >= MIR_BT && i->code <= MIR_RESERVED_148 && !DeadFrom(i->ops[0].u.label, reg, budget))
        return false;
    }
    return true;
  }

  static bool WrittenIn(const MirFunc& f, MIR_reg_t reg) {
    for (const MIR_insn* i = f.first; i; i = i->next)
      if (Writes(*i, reg)) return true;
    return false;
  }

  static bool Mentioned(const MirFunc& f, MIR_reg_t reg) {
    for (const MIR_insn* i = f.first; i; i = i->next)
      if (Mentions(*i, reg)) return true;
    return false;
  }

  static bool Mentions(const MIR_insn& in, MIR_reg_t reg) {
    for (const MIR_op_t& op : in.ops)
      if (Uses(op, reg)) return true;
    return false;
  }

  static size_t CallResults(const MIR_insn& in) { return in.ops[0].u.ref->proto->results.size(); }
  static size_t FirstRead(const MIR_insn& in) {
    return in.code == MIR_CALL || (in.code != MIR_RET && MirShape(in.code).firstIsOut) ? 1 : 0;
  }

  // Whether the instruction reads the register: as an input, or as an address's part in an output.
  static bool ReadsBeforeWriting(const MIR_insn& in, MIR_reg_t reg) {
    const bool call = in.code == MIR_CALL;
    const size_t results = call ? CallResults(in) : 0;
    const size_t firstRead = FirstRead(in);
    for (size_t k = 0; k < in.ops.size(); ++k) {
      const bool written = call ? k >= 2 && k < 2 + results : k < firstRead;
      if (written ? in.ops[k].mode == MIR_OP_MEM && Uses(in.ops[k], reg) : Uses(in.ops[k], reg)) return true;
    }
    return false;
  }

  static bool Writes(const MIR_insn& in, MIR_reg_t reg) {
    if (in.code == MIR_CALL) return CallResults(in) && in.ops[2].mode == MIR_OP_REG && in.ops[2].u.reg == reg;
    return FirstRead(in) && in.ops[0].mode == MIR_OP_REG && in.ops[0].u.reg == reg;
  }

  // How often each register is written: the address of a frame block written once is known
  // wherever the register is a base.
  void CountWrites(const MirFunc& f) {
    writes_.assign(f.regs.size(), 0);
    stackBlocks_.clear();
    for (const MIR_insn* i = f.first; i; i = i->next) {
      const MIR_op_t* out = Output(*i);
      if (out && out->mode == MIR_OP_REG) ++writes_[out->u.reg - 1];
    }
  }

  bool IntoLowHalfRegister(const MIR_insn& in) const {
    return ExtendsLast(in.code) && in.ops[0].mode == MIR_OP_REG && lowHalfRegisters_[in.ops[0].u.reg - 1];
  }

  // Whether operand k of the instruction is read in its low 32 bits at most: by 32-bit operations,
  // as a narrow store's value, by extensions, and as a narrow argument or result, which the call
  // and the return extend when it is not known extended.
  static bool ReadsLowHalf(const MirFunc& f, const MIR_insn& in, size_t k) {
    if (in.ops[k].mode != MIR_OP_REG) return false;
    switch (in.code) {
    case MIR_EXT8: case MIR_EXT16: case MIR_EXT32: case MIR_UEXT8: case MIR_UEXT16: case MIR_UEXT32:
      return true;
    case MIR_RET: {
      const std::vector<MIR_type_t>& results = f.sig.results;
      return !results.empty() && MirIsIntType(results[0]) && MirTypeSize(results[0]) <= 4;
    }
    case MIR_CALL: {
      const MirProto& p = *in.ops[0].u.ref->proto;
      const size_t first = 2 + p.results.size();
      return k >= first && MirIsIntType(p.args[k - first]) && MirTypeSize(p.args[k - first]) <= 4;
    }
    default: return ReadsLowHalves(in.code) || (k == 1 && StoresLowHalf(in, in.ops[1].u.reg));
    }
  }

  // The calls a loop makes on its straight path: neither the count of the call depth's failure,
  // nor a leaf written in place, nor in a block that only jumps reach (its stores before it aside).
  // The failure calls after the last return, which jump back, make no loop.
  std::vector<const MIR_insn*> CallsInLoops(const MirFunc& f) const {
    bool calling = false;
    for (const MIR_insn* i = f.first; i && !calling; i = i->next) calling = i->code == MIR_CALL && !i->depthCount;
    if (!calling) return {};
    // Positions in the list: those of the labels are kept, the others counted as the walks pass.
    std::unordered_map<const MIR_insn*, size_t> labelAt;
    size_t position = 0, lastReturn = 0;
    for (const MIR_insn* i = f.first; i; i = i->next, ++position) {
      if (i->code == MIR_RET) lastReturn = position;
      if (i->code == MIR_LABEL) labelAt.emplace(i, position);
    }
    std::vector<std::pair<size_t, size_t>> loops; // from a label to the jump back to it
    position = 0;
    for (const MIR_insn* i = f.first; i; i = i->next, ++position) {
      if (i->code < MIR_JMP || i->code > MIR_RESERVED_148) continue;
      const size_t target = labelAt.at(i->ops[0].u.label);
      if (target <= position && position < lastReturn) loops.emplace_back(target, position);
    }
    std::vector<const MIR_insn*> calls;
    position = 0;
    for (const MIR_insn* i = f.first; i; i = i->next, ++position) {
      if (i->code != MIR_CALL || i->depthCount) continue;
      const MIR_insn* entry = i->prev;
      while (entry && MirStores(*entry)) entry = entry->prev;
      const bool cold = entry && entry->code == MIR_LABEL &&
                        (!entry->prev || entry->prev->code == MIR_JMP || entry->prev->code == MIR_RET);
      // A leaf written in place calls only to fail; another's copy calls the callee on its way.
      const MIR_item* callee = i->ops[1].mode == MIR_OP_REF ? MirResolve(i->ops[1].u.ref) : nullptr;
      const bool inPlace = callee && callee->func && callee->func->leaf && Inlinable(MirResolve(i->ops[1].u.ref));
      const size_t p = position;
      const bool looped =
          std::any_of(loops.begin(), loops.end(), [p](auto l) { return l.first <= p && p <= l.second; });
      if (looped && !cold && !inPlace) calls.push_back(i);
    }
    return calls;
  }

  // The registers whose every read takes the low 32 bits at most (a copy's too), with a 32-bit
  // operation among their writes (as written, fused pairs as one) or a 32-bit parameter: those
  // operations leave the high halves as they are, and the entry leaves such a parameter as the
  // caller passed it. Not those living across a call in a loop: they are spilled there,
  // and a 64-bit reload of a slot that a 32-bit operation changed in place waits for the store.
  void FindLowHalfRegisters(const MirFunc& f) {
    const size_t n = f.regs.size();
    std::vector<bool>& narrowWrite = narrowWrites_;
    narrowWrite.assign(n, false);
    std::vector<bool>& lowRead = lowHalfRegisters_;
    lowRead.assign(n, true);
    size_t at = 0;
    for (const MIR_insn* i = f.first; i; i = i->next, ++at) { // a fused pair writes the move's destination
      const MIR_op_t* out = fuses_[at] ? &i->next->ops[0] : Output(*i);
      if (out && out->mode == MIR_OP_REG && ExtendsLast(i->code) && !ClearsSign(*i))
        narrowWrite[out->u.reg - 1] = true;
    }
    // A copy reads its source as far as its destination is read: those are settled last.
    std::vector<std::pair<MIR_reg_t, MIR_reg_t>>& copies = copies_; // destination, source
    copies.clear();
    auto wholeRead = [&](MIR_reg_t reg) {
      if (reg) lowRead[reg - 1] = false;
    };
    for (const MIR_insn* i = f.first; i; i = i->next) {
      if (i->code == MIR_MOV && i->ops[0].mode == MIR_OP_REG && i->ops[1].mode == MIR_OP_REG) {
        copies.emplace_back(i->ops[0].u.reg, i->ops[1].u.reg);
        continue;
      }
      const MIR_op_t* out = Output(*i);
      for (size_t k = 0; k < i->ops.size(); ++k) {
        const MIR_op_t& op = i->ops[k];
        if (&op == out) continue;
        if (op.mode == MIR_OP_MEM) {
          wholeRead(op.u.mem.base);
          wholeRead(op.u.mem.index);
        } else if (op.mode == MIR_OP_REG && !ReadsLowHalf(f, *i, k)) {
          wholeRead(op.u.reg);
        }
      }
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& [to, from] : copies)
        if (!lowRead[to - 1] && lowRead[from - 1]) lowRead[from - 1] = false, changed = true;
    }
    for (size_t r = 0; r < f.sig.args.size(); ++r)
      narrowWrite[r] = narrowWrite[r] || f.sig.args[r] == MIR_T_I32 || f.sig.args[r] == MIR_T_U32;
    for (size_t r = 0; r < n; ++r)
      lowRead[r] = lowRead[r] && narrowWrite[r] && MirIsIntType(f.regs[r].type);
    for (const MIR_insn* call : CallsInLoops(f))
      for (size_t r = 0; r < n; ++r)
        if (lowRead[r] && !DeadAfter(call, MIR_reg_t(r + 1))) lowRead[r] = false;
  }

  // The registers that every write leaves sign-extended from 32 bits (integer parameters of
  // narrow types included, which the entry extends): known extended wherever they are read.
  // Starts from all written registers and drops those with a write that does not extend, until
  // the copies between them agree. Fused pairs write the move's destination only.
  void FindAlwaysExtended(const MirFunc& f) {
    const size_t n = f.regs.size();
    std::vector<std::pair<const MIR_insn*, MIR_reg_t>>& writes = registerWrites_; // a fused pair's as its operation
    writes.clear();
    alwaysExtended_.assign(n, false);
    for (size_t i = 0; i < f.sig.args.size(); ++i)
      alwaysExtended_[i] = MirIsIntType(f.sig.args[i]) && ExtendsTo64(f.sig.args[i]) && !lowHalfRegisters_[i];
    size_t at = 0;
    for (const MIR_insn* i = f.first; i; i = i->next, ++at) {
      const MIR_insn* written = i;
      const MIR_op_t* out = fuses_[at] ? &i->next->ops[0] : Output(*i);
      if (fuses_[at]) i = i->next, ++at;
      if (!out || out->mode != MIR_OP_REG) continue;
      if (out->u.reg > f.sig.args.size()) alwaysExtended_[out->u.reg - 1] = !lowHalfRegisters_[out->u.reg - 1];
      writes.emplace_back(written, out->u.reg);
    }
    extended_.assign(n, false); // ResultExtended then judges copies by alwaysExtended_ alone
    // Only a copy of a register depends on another's result: the other writes are judged once.
    std::erase_if(writes, [&](const std::pair<const MIR_insn*, MIR_reg_t>& write) {
      const auto& [w, reg] = write;
      if (w->code == MIR_MOV && w->ops[1].mode == MIR_OP_REG) return false;
      if (!ResultExtended(*w)) alwaysExtended_[reg - 1] = false;
      return true;
    });
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& [w, reg] : writes) {
        if (!alwaysExtended_[reg - 1] || ResultExtended(*w)) continue;
        alwaysExtended_[reg - 1] = false;
        changed = true;
      }
    }
  }

  void NewRegisters(const MirFunc& f) {
    regs_.clear();
    for (const MirReg& r : f.regs) {
      if (r.type == MIR_T_F) regs_.push_back(NewXmmSs());
      else if (r.type == MIR_T_D) regs_.push_back(NewXmmSd());
      else regs_.push_back(NewGpq());
    }
    fuses_.clear();
    for (const MIR_insn* i = f.first; i; i = i->next) fuses_.push_back(FusesWithNextMove(*i));
    FindLowHalfRegisters(f);
    FindAlwaysExtended(f);
    extended_.assign(f.regs.size(), false);
  }

  // The labels that jumps reach: one that none reaches is left out, so that it splits no block
  // of the register allocator's. In a function's own body (not a copy) a jump that is left out, a
  // jump that ends the path as a return or falls through, and a loop's jump back that tests again
  // where it jumps reach no label.
  void NewLabels(const MirFunc& f, bool own = false) {
    labels_.clear();
    for (const MIR_insn* i = f.first; i; i = i->next) {
      if (i->code < MIR_JMP || i->code > MIR_RESERVED_148) continue;
      const bool unused =
          i->code == MIR_JMP && (i->unreached || FallsThrough(*i) || loopTops_.count(i->ops[0].u.label->next));
      if (!own || (!unused && !Skipped(*i))) LabelOf(i->ops[0].u.label);
    }
  }

  // A jump to the label just after it: the function's own body falls through instead.
  static bool FallsThrough(const MIR_insn& jump) {
    return jump.code == MIR_JMP && !jump.unreached && jump.next == jump.ops[0].u.label;
  }

  // The native label of a label instruction, made when it is first jumped to.
  Label LabelOf(const MIR_insn* label) {
    auto [at, added] = labels_.try_emplace(label);
    if (added) at->second = cc_.newLabel();
    return at->second;
  }

  // A small function of this module or another linked one (whose instructions are still there).
  bool Inlinable(MIR_item* def) const {
    return !inlined_ && !adapters_.count(def) && def->type == MIR_func_item && def->module->linked &&
           !def->module->standIns && !def->func->released && MirInlinable(*def->func);
  }

  // A call whose callee is written in place and calls nothing, not even to fail: the copy reads no
  // frame memory but through its arguments.
  bool WrittenInPlaceCallingNothing(const MIR_insn& call) const {
    MIR_item* callee = call.ops[1].mode == MIR_OP_REF ? MirResolve(call.ops[1].u.ref) : nullptr;
    if (!callee || call.ops[0].u.ref->proto->args.size() > Globals::kMaxFuncArgs || !Inlinable(callee)) return false;
    for (const MIR_insn* i = callee->func->first; i; i = i->next)
      if (i->code == MIR_CALL) return false;
    return true;
  }

  // The caller's copies into frame words that were left before the call, as the copy writes them.
  std::vector<std::pair<x86::Mem, Operand>> HomesMovedInto(const MIR_insn& call) {
    std::vector<std::pair<x86::Mem, Operand>> homes;
    const auto found = frameStores_.movedIntoCalls.find(&call);
    if (found == frameStores_.movedIntoCalls.end()) return homes;
    for (const MIR_insn* store : found->second) {
      const MIR_op_t& value = store->ops[1];
      homes.emplace_back(Mem(store->ops[0].u.mem), value.mode == MIR_OP_INT ? Operand(Imm(value.u.i))
                                                                             : Operand(Gp(value.u.reg)));
    }
    return homes;
  }

  void Inline(const MIR_insn& call, MIR_item* callee, const std::vector<Operand>& args,
              std::vector<std::pair<x86::Mem, Operand>> homes) {
    const MirFunc& f = *callee->func;
    const x86::Gp callerDepth = depth_.holds ? Gp(depth_.onEntry) : x86::Gp();
    std::vector<BaseReg> callerRegs = std::move(regs_);
    std::vector<bool> callerExtended = std::move(extended_);
    std::vector<bool> callerAlwaysExtended = std::move(alwaysExtended_);
    std::vector<bool> callerLowHalfRegisters = std::move(lowHalfRegisters_);
    std::vector<bool> callerFuses = std::move(fuses_);
    std::unordered_map<const MIR_insn*, Label> callerLabels = std::move(labels_);
    std::vector<MIR_type_t> callerResults = std::move(results_);
    std::unordered_map<MIR_reg_t, x86::Mem> callerBlocks = std::move(stackBlocks_);
    stackBlocks_.clear(); // the callee has no frame; its registers are numbered apart
    NewRegisters(f);
    NewLabels(f);
    results_ = f.sig.results;
    // Extended by the call already; unread ones left, and a parameter the copy never writes is the
    // argument's own register.
    for (size_t i = 0; i < args.size(); ++i) {
      if (!Mentioned(f, MIR_reg_t(i + 1))) continue;
      if (WrittenIn(f, MIR_reg_t(i + 1))) cc_.mov(Gp(MIR_reg_t(i + 1)), args[i].as<x86::Gp>().r64());
      else regs_[i] = args[i].as<x86::Gp>().r64();
      extended_[i] = ExtendsTo64(f.sig.args[i]);
    }
    InlinedCall here{callee, &args, Label(), BaseReg(), std::move(homes), callerDepth, depth_.counter};
    const MIR_type_t t = results_.empty() ? MIR_T_UNDEF : results_[0];
    if (t == MIR_T_F) here.result = NewXmmSs();
    else if (t == MIR_T_D) here.result = NewXmmSd();
    else if (t != MIR_T_UNDEF) here.result = NewGpq();
    inlined_ = &here;
    WriteBody(f);
    inlined_ = nullptr;
    depthTest_ = nullptr;
    depthLeftOut_.clear();
    if (here.end.isValid()) cc_.bind(here.end);
    regs_ = std::move(callerRegs);
    extended_ = std::move(callerExtended);
    alwaysExtended_ = std::move(callerAlwaysExtended);
    lowHalfRegisters_ = std::move(callerLowHalfRegisters);
    fuses_ = std::move(callerFuses);
    labels_ = std::move(callerLabels);
    results_ = std::move(callerResults);
    stackBlocks_ = std::move(callerBlocks);
    if (t == MIR_T_F || t == MIR_T_D) FOut(call.ops[2], here.result.as<x86::Xmm>(), t == MIR_T_D);
    else if (t != MIR_T_UNDEF) Out(call.ops[2], here.result.as<x86::Gp>());
  }

  // A call inside an inlined callee: the callee itself, called with the call's arguments, gives
  // the result. Where the call was a failure's (of the depth count, or one that never returns), the
  // callee fails the same way and never returns either: that path ends there, joining nothing.
  void CallInlinedCallee(const MIR_insn& call) {
    for (const auto& [word, value] : inlined_->homes) {
      if (value.isImm()) cc_.mov(word, value.as<Imm>());
      else cc_.mov(word, value.as<x86::Gp>());
    }
    InvokeNode* node;
    const Label local = entries_.Find(inlined_->callee);
    const FuncSignatureBuilder sig = SignatureOf(inlined_->callee->func->sig);
    if (local.isValid()) cc_.invoke(&node, local, sig);
    else cc_.invoke(&node, Imm(int64_t(AddressOutside(inlined_->callee))), sig);
    for (size_t i = 0; i < inlined_->args->size(); ++i) node->setArg(i, (*inlined_->args)[i].as<BaseReg>());
    if (inlined_->result.isValid()) node->setRet(0, inlined_->result);
    if (call.depthCount || (call.next && call.next->unreached)) cc_.ret();
    else JumpToInlinedEnd();
  }

  void JumpToInlinedEnd() {
    if (!inlined_->end.isValid()) inlined_->end = cc_.newLabel();
    cc_.jmp(inlined_->end);
  }

  // The address of an item of another module (which the interpreter's entry may be, made now).
  void* AddressOutside(MIR_item* def) {
    std::lock_guard<std::mutex> lock(ctx_->gen->shared);
    return MIR_item_addr(ctx_, def);
  }

  MIR_context* ctx_;
  x86::Compiler& cc_;
  SliceEntries& entries_;
  const std::unordered_map<MIR_item*, void*>& adapters_;
  x86::Gp block_; // the slot block of a block-convention function
  std::vector<BaseReg> regs_;
  // Registers known to hold the sign extension of their low 32 bits, along the straight code since
  // the last label: their extensions to 64 bits are left out.
  std::vector<bool> extended_;
  std::vector<bool> alwaysExtended_;
  std::vector<bool> lowHalfRegisters_; // read in their low 32 bits only: left unextended
  std::vector<bool> fuses_;            // by position: the instruction fuses with the copy after it
  // Room kept between functions for the searches of NewRegisters.
  std::vector<bool> narrowWrites_;
  std::vector<std::pair<MIR_reg_t, MIR_reg_t>> copies_;
  std::vector<std::pair<const MIR_insn*, MIR_reg_t>> registerWrites_;
  bool lowHalfOnly_ = false; // the instruction being written may leave its result's high half
  bool unwrapped_ = false; // the instruction being written is an addition that cannot wrap
  std::unordered_set<const MIR_insn*> unwrappedAdds_; // of the functions searched so far
  std::unordered_set<const MirFunc*> unwrapSearched_;
  std::unordered_map<const MIR_insn*, Label> labels_;
  std::unordered_map<const MIR_insn*, Label> loopTops_;      // by a test that a jump's label leads to
  std::unordered_map<const MIR_insn*, Label> loopTopsAfter_; // the same, by the test they are bound after
  std::vector<MIR_type_t> results_;
  const InlinedCall* inlined_ = nullptr;
  MirFrameStorePlan frameStores_; // of the function being written
  std::unordered_set<const MIR_insn*> neverTaken_; // of the function being written: its tests left out
  std::unordered_map<const MirFunc*, MirColdPlan> coldPlans_;
  BaseNode* coldCursor_ = nullptr; // where the next stretch out of line goes
  CountedDepth depth_;             // of the function being written
  std::vector<const MIR_insn*> depthLeftOut_; // of the copy being written, by PlanDepthTest
  const MIR_insn* depthTest_ = nullptr;
  int64_t depthAbove_ = 0; // how much the copy's tested count is above the caller's count
  mutable std::vector<const MIR_insn*> seen_; // labels followed by DeadFrom
  std::vector<int> writes_;                            // of the function being written
  std::vector<std::pair<MIR_reg_t, int64_t>> constants_; // by FollowConstants
  std::optional<MirJumpTable> jumps_; // of the function being written
  std::vector<x86::Gp> temps_; // of the function being written, the first tempsUsed_ in use
  size_t tempsUsed_ = 0;
  std::unordered_map<MIR_reg_t, x86::Mem> stackBlocks_; // registers holding a frame block's address

  // New virtual registers. Named: the compiler names an unnamed one for its log by formatting
  // its number, a fair part of the generator's time; no log is kept here.
  template <class Reg> Reg NewRegister(TypeId type) {
    Reg reg(Globals::NoInit);
    cc_._newReg(&reg, type, "v");
    return reg;
  }
  x86::Gp NewGpq() { return NewRegister<x86::Gp>(TypeId::kUInt64); }
  // A register that lives within the writing of one instruction: the instructions after take the
  // same ones again, so that the allocator follows fewer registers.
  x86::Gp NewTemp() {
    if (tempsUsed_ == temps_.size()) temps_.push_back(NewGpq());
    return temps_[tempsUsed_++];
  }
  x86::Xmm NewXmm() { return NewRegister<x86::Xmm>(TypeId::kInt32x4); }
  x86::Xmm NewXmmSs() { return NewRegister<x86::Xmm>(TypeId::kFloat32x1); }
  x86::Xmm NewXmmSd() { return NewRegister<x86::Xmm>(TypeId::kFloat64x1); }

  x86::Gp Gp(MIR_reg_t r) { return regs_[r - 1].as<x86::Gp>(); }
  x86::Xmm Xmm(MIR_reg_t r) { return regs_[r - 1].as<x86::Xmm>(); }

  // dst := src extended from type t (narrow integer types only change anything).
  void Extend(const x86::Gp& dst, const x86::Gp& src, MIR_type_t t) {
    switch (t) {
    case MIR_T_I8: case MIR_T_I16: cc_.movsx(dst, Narrow(src, t)); break;
    case MIR_T_U8: case MIR_T_U16: cc_.movzx(dst.r32(), Narrow(src, t)); break;
    case MIR_T_I32: cc_.movsxd(dst, src.r32()); break;
    case MIR_T_U32: cc_.mov(dst.r32(), src.r32()); break;
    default: if (dst != src) cc_.mov(dst, src); break;
    }
  }

  x86::Mem Mem(const MIR_mem_t& m) {
    auto block = m.index ? stackBlocks_.end() : stackBlocks_.find(m.base);
    if (block != stackBlocks_.end()) { // frame memory addressed from the stack pointer
      x86::Mem mem = block->second.cloneAdjusted(m.disp);
      mem.setSize(uint32_t(MirTypeSize(m.type)));
      return mem;
    }
    x86::Gp base = m.base ? Gp(m.base) : NewTemp();
    if (!m.base) cc_.xor_(base.r32(), base.r32());
    x86::Mem mem = m.index ? x86::ptr(base, Gp(m.index), uint32_t(__builtin_ctz(m.scale)), int32_t(m.disp))
                           : x86::ptr(base, int32_t(m.disp));
    mem.setSize(uint32_t(MirTypeSize(m.type)));
    return mem;
  }

  void Load(const x86::Gp& dst, const MIR_mem_t& m) { Load(dst, Mem(m), m.type); }

  void Load(const x86::Gp& dst, x86::Mem mem, MIR_type_t type) {
    mem.setSize(uint32_t(MirTypeSize(type)));
    switch (type) {
    case MIR_T_I8: case MIR_T_I16: cc_.movsx(dst, mem); break;
    case MIR_T_U8: case MIR_T_U16: cc_.movzx(dst.r32(), mem); break;
    case MIR_T_I32: cc_.movsxd(dst, mem); break;
    case MIR_T_U32: cc_.mov(dst.r32(), mem); break;
    default: cc_.mov(dst, mem); break;
    }
  }

  void AddressOf(const x86::Gp& dst, MIR_item* item) {
    MIR_item* def = MirResolve(item);
    auto adapter = adapters_.find(def);
    if (adapter != adapters_.end()) cc_.mov(dst, uint64_t(adapter->second));
    else if (const Label local = entries_.Find(def); local.isValid()) cc_.lea(dst, x86::ptr(local));
    else cc_.mov(dst, uint64_t(AddressOutside(def)));
  }

  // An integer input in a register (the operand's own register when it is one).
  x86::Gp In(const MIR_op_t& op) {
    if (op.mode == MIR_OP_REG) return Gp(op.u.reg);
    x86::Gp t = NewTemp();
    if (op.mode == MIR_OP_INT) cc_.mov(t, op.u.i);
    else if (op.mode == MIR_OP_REF) AddressOf(t, op.u.ref);
    else Load(t, op.u.mem);
    return t;
  }

  // An integer input as a register or a 32-bit immediate.
  Operand Src(const MIR_op_t& op) {
    if (op.mode == MIR_OP_INT && Fits32(op.u.i)) return Imm(op.u.i);
    return In(op);
  }

  // The register to compute an output into: the destination register unless an input still to be
  // read lives there.
  x86::Gp Target(const MIR_op_t& dst, const MIR_op_t* later = nullptr) {
    if (dst.mode == MIR_OP_REG && !(later && later->mode == MIR_OP_REG && later->u.reg == dst.u.reg))
      return Gp(dst.u.reg);
    return NewTemp();
  }

  void Out(const MIR_op_t& dst, const x86::Gp& v) {
    if (dst.mode == MIR_OP_REG) {
      if (Gp(dst.u.reg) != v) cc_.mov(Gp(dst.u.reg), v);
      return;
    }
    cc_.mov(Mem(dst.u.mem), Narrow(v, dst.u.mem.type));
  }

  x86::Xmm FIn(const MIR_op_t& op, bool dbl) {
    if (op.mode == MIR_OP_REG) return Xmm(op.u.reg);
    x86::Xmm t = dbl ? NewXmmSd() : NewXmmSs();
    if (op.mode == MIR_OP_MEM) {
      if (dbl) cc_.movsd(t, Mem(op.u.mem));
      else cc_.movss(t, Mem(op.u.mem));
      return t;
    }
    x86::Gp bits = NewTemp();
    if (dbl) {
      int64_t b;
      memcpy(&b, &op.u.d, 8);
      cc_.mov(bits, b);
      cc_.movq(t, bits);
    } else {
      int32_t b;
      memcpy(&b, &op.u.f, 4);
      cc_.mov(bits.r32(), b);
      cc_.movd(t, bits.r32());
    }
    return t;
  }

  x86::Xmm FTarget(const MIR_op_t& dst, bool dbl, const MIR_op_t* later = nullptr) {
    if (dst.mode == MIR_OP_REG && !(later && later->mode == MIR_OP_REG && later->u.reg == dst.u.reg))
      return Xmm(dst.u.reg);
    return dbl ? NewXmmSd() : NewXmmSs();
  }

  void FOut(const MIR_op_t& dst, const x86::Xmm& v, bool dbl) {
    if (dst.mode == MIR_OP_REG) {
      if (Xmm(dst.u.reg) != v) cc_.movaps(Xmm(dst.u.reg), v);
    } else if (dbl) {
      cc_.movsd(Mem(dst.u.mem), v);
    } else {
      cc_.movss(Mem(dst.u.mem), v);
    }
  }

  static bool IsDouble(MIR_insn_code_t c) {
    switch (c) {
    case MIR_DMOV: case MIR_DNEG: case MIR_DADD: case MIR_DSUB: case MIR_DMUL: case MIR_DDIV:
    case MIR_DEQ: case MIR_DNE: case MIR_DLT: case MIR_DLE: case MIR_DGT: case MIR_DGE:
    case MIR_DBEQ: case MIR_DBNE: case MIR_DBLT: case MIR_DBLE: case MIR_DBGT: case MIR_DBGE:
      return true;
    default:
      return false;
    }
  }

  static bool Is32(MIR_insn_code_t c) {
    switch (c) {
    case MIR_NEGS: case MIR_ADDS: case MIR_SUBS: case MIR_MULS: case MIR_DIVS: case MIR_UDIVS: case MIR_MODS:
    case MIR_UMODS: case MIR_ANDS: case MIR_ORS: case MIR_XORS: case MIR_LSHS: case MIR_RSHS: case MIR_URSHS:
    case MIR_EQS: case MIR_NES: case MIR_LTS: case MIR_ULTS: case MIR_LES: case MIR_ULES: case MIR_GTS:
    case MIR_UGTS: case MIR_GES: case MIR_UGES: case MIR_BEQS: case MIR_BNES: case MIR_BLTS: case MIR_UBLTS:
    case MIR_BLES: case MIR_UBLES: case MIR_BGTS: case MIR_UBGTS: case MIR_BGES: case MIR_UBGES: case MIR_BTS:
    case MIR_BFS:
      return true;
    default:
      return false;
    }
  }

  // The condition of an integer comparison or compare-and-branch.
  static x86::CondCode IntCond(MIR_insn_code_t c) {
    c = MirComparisonOf(c);
    switch (c) {
    case MIR_EQ: case MIR_EQS: return x86::CondCode::kE;
    case MIR_NE: case MIR_NES: return x86::CondCode::kNE;
    case MIR_LT: case MIR_LTS: return x86::CondCode::kL;
    case MIR_ULT: case MIR_ULTS: return x86::CondCode::kB;
    case MIR_LE: case MIR_LES: return x86::CondCode::kLE;
    case MIR_ULE: case MIR_ULES: return x86::CondCode::kBE;
    case MIR_GT: case MIR_GTS: return x86::CondCode::kG;
    case MIR_UGT: case MIR_UGTS: return x86::CondCode::kA;
    case MIR_GE: case MIR_GES: return x86::CondCode::kGE;
    default: return x86::CondCode::kAE;
    }
  }

  void Compare(const MIR_op_t& a, const MIR_op_t& b, bool narrow) {
    if (!narrow && a.mode == MIR_OP_MEM && MirTypeSize(a.u.mem.type) == 8 && b.mode == MIR_OP_INT && Fits32(b.u.i)) {
      cc_.cmp(Mem(a.u.mem), Imm(b.u.i));
      return;
    }
    x86::Gp ra = In(a);
    Operand sb = Src(b);
    if (narrow) {
      if (sb.isImm()) cc_.cmp(ra.r32(), sb.as<Imm>());
      else cc_.cmp(ra.r32(), sb.as<x86::Gp>().r32());
    } else if (sb.isImm()) {
      cc_.cmp(ra, sb.as<Imm>());
    } else {
      cc_.cmp(ra, sb.as<x86::Gp>());
    }
  }

  // Float comparison a OP b as one unsigned-style condition after ucomis; eq and ne need parity.
  enum class FRel { Eq, Ne, Lt, Le, Gt, Ge };
  static FRel FloatRel(MIR_insn_code_t c) {
    c = MirComparisonOf(c);
    switch (c) {
    case MIR_FEQ: case MIR_DEQ: return FRel::Eq;
    case MIR_FNE: case MIR_DNE: return FRel::Ne;
    case MIR_FLT: case MIR_DLT: return FRel::Lt;
    case MIR_FLE: case MIR_DLE: return FRel::Le;
    case MIR_FGT: case MIR_DGT: return FRel::Gt;
    default: return FRel::Ge;
    }
  }

  // Emits ucomis so that "above" / "above or equal" mean the relation; returns that condition.
  x86::CondCode FCompare(FRel rel, const MIR_op_t& a, const MIR_op_t& b, bool dbl) {
    x86::Xmm xa = FIn(a, dbl), xb = FIn(b, dbl);
    bool swap = rel == FRel::Lt || rel == FRel::Le;
    const x86::Xmm& l = swap ? xb : xa;
    const x86::Xmm& r = swap ? xa : xb;
    if (dbl) cc_.ucomisd(l, r);
    else cc_.ucomiss(l, r);
    return rel == FRel::Lt || rel == FRel::Gt ? x86::CondCode::kA : x86::CondCode::kAE;
  }

  bool IsFloatCmp(MIR_insn_code_t c) {
    return MirShape(MirComparisonOf(c)).cls[1] != MirClass::Int;
  }

  // Narrow types whose values an extension to 64 bits leaves in the 32-bit range.
  static bool ExtendsTo64(MIR_type_t t) {
    return t == MIR_T_I8 || t == MIR_T_U8 || t == MIR_T_I16 || t == MIR_T_U16 || t == MIR_T_I32;
  }

  bool KnownExtended(const MIR_op_t& op) const {
    if (op.mode == MIR_OP_INT) return Fits32(op.u.i);
    return op.mode == MIR_OP_REG && (extended_[op.u.reg - 1] || alwaysExtended_[op.u.reg - 1]);
  }

  // Whether the instruction leaves its integer result register sign-extended from 32 bits.
  bool ResultExtended(const MIR_insn& in) const {
    const MirOps& o = in.ops;
    switch (in.code) {
    case MIR_EXT8: case MIR_EXT16: case MIR_EXT32: case MIR_UEXT8: case MIR_UEXT16:
    case MIR_NEGS: case MIR_ADDS: case MIR_SUBS: case MIR_MULS: case MIR_ANDS: case MIR_ORS: case MIR_XORS:
    case MIR_DIVS: case MIR_UDIVS: case MIR_MODS: case MIR_UMODS: case MIR_LSHS: case MIR_RSHS: case MIR_URSHS:
      return true;
    case MIR_MOV: return o[1].mode == MIR_OP_MEM ? ExtendsTo64(o[1].u.mem.type) : KnownExtended(o[1]);
    case MIR_CALL: return ExtendsTo64(o[0].u.ref->proto->results.empty() ? MIR_T_UNDEF : o[0].u.ref->proto->results[0]);
    default: return false;
    }
  }

  void Insn(const MIR_insn& in) {
    const size_t temps = tempsUsed_;
    InsnUsingTemps(in);
    tempsUsed_ = temps;
  }

  void InsnUsingTemps(const MIR_insn& in) {
    if (in.code == MIR_LABEL) {
      extended_.assign(extended_.size(), false);
    } else if (in.code == MIR_EXT32 && KnownExtended(in.ops[1])) {
      Out(in.ops[0], In(in.ops[1])); // already extended: a plain copy
      if (in.ops[0].mode == MIR_OP_REG) extended_[in.ops[0].u.reg - 1] = true;
      return;
    }
    const bool extended = ResultExtended(in) && (!lowHalfOnly_ || ClearsSign(in));
    Lower(in);
    const MIR_op_t* out = Output(in);
    if (out && out->mode == MIR_OP_REG) extended_[out->u.reg - 1] = extended;
  }

  void Lower(const MIR_insn& in) {
    const MirOps& o = in.ops;
    MIR_insn_code_t c = in.code;
    bool dbl = IsDouble(c), narrow = Is32(c);
    switch (c) {
    case MIR_LABEL:
      if (const auto at = labels_.find(&in); at != labels_.end()) cc_.bind(at->second);
      return;
    case MIR_MOV:
      if (o[0].mode == MIR_OP_MEM && o[1].mode == MIR_OP_INT && Fits32(o[1].u.i)) {
        int64_t v = o[1].u.i; // truncated as the store truncates
        size_t size = MirTypeSize(o[0].u.mem.type);
        cc_.mov(Mem(o[0].u.mem), Imm(size == 1 ? int8_t(v) : size == 2 ? int16_t(v) : v));
      } else if (o[0].mode == MIR_OP_REG && o[1].mode == MIR_OP_INT) {
        cc_.mov(Gp(o[0].u.reg), o[1].u.i);
      } else if (o[0].mode == MIR_OP_REG && o[1].mode == MIR_OP_MEM) {
        Load(Gp(o[0].u.reg), o[1].u.mem);
      } else {
        Out(o[0], In(o[1]));
      }
      return;
    case MIR_FMOV:
    case MIR_DMOV:
      FOut(o[0], FIn(o[1], dbl), dbl);
      return;
    case MIR_EXT8: case MIR_EXT16: case MIR_EXT32: case MIR_UEXT8: case MIR_UEXT16: case MIR_UEXT32: {
      static const MIR_type_t from[] = {MIR_T_I8, MIR_T_I16, MIR_T_I32, MIR_T_U8, MIR_T_U16, MIR_T_U32};
      x86::Gp t = Target(o[0]);
      Extend(t, In(o[1]), from[c - MIR_EXT8]);
      Out(o[0], t);
      return;
    }
    case MIR_I2F: case MIR_I2D: {
      bool d = c == MIR_I2D;
      x86::Gp v = In(o[1]);
      x86::Xmm t = FTarget(o[0], d);
      cc_.xorps(t, t);
      if (d) cc_.cvtsi2sd(t, v);
      else cc_.cvtsi2ss(t, v);
      FOut(o[0], t, d);
      return;
    }
    case MIR_F2I: case MIR_D2I: {
      x86::Xmm v = FIn(o[1], c == MIR_D2I);
      x86::Gp t = Target(o[0]);
      if (c == MIR_D2I) cc_.cvttsd2si(t, v);
      else cc_.cvttss2si(t, v);
      Out(o[0], t);
      return;
    }
    case MIR_F2D: case MIR_D2F: {
      bool toD = c == MIR_F2D;
      x86::Xmm v = FIn(o[1], !toD);
      x86::Xmm t = FTarget(o[0], toD);
      if (toD) cc_.cvtss2sd(t, v);
      else cc_.cvtsd2ss(t, v);
      FOut(o[0], t, toD);
      return;
    }
    case MIR_NEG: case MIR_NEGS: {
      x86::Gp t = Target(o[0]);
      x86::Gp v = In(o[1]);
      if (t != v) cc_.mov(t, v);
      if (narrow) {
        cc_.neg(t.r32());
        if (!lowHalfOnly_) cc_.movsxd(t, t.r32());
      } else {
        cc_.neg(t);
      }
      Out(o[0], t);
      return;
    }
    case MIR_FNEG: case MIR_DNEG: {
      x86::Xmm v = FIn(o[1], dbl);
      x86::Xmm t = FTarget(o[0], dbl);
      x86::Gp bits = NewTemp();
      x86::Xmm mask = NewXmm();
      if (dbl) {
        cc_.mov(bits, int64_t(INT64_MIN));
        cc_.movq(mask, bits);
      } else {
        cc_.mov(bits.r32(), int32_t(INT32_MIN));
        cc_.movd(mask, bits.r32());
      }
      if (t != v) cc_.movaps(t, v);
      cc_.xorps(t, mask);
      FOut(o[0], t, dbl);
      return;
    }
    case MIR_ADD: case MIR_ADDS: case MIR_SUB: case MIR_SUBS: case MIR_AND: case MIR_ANDS: case MIR_OR:
    case MIR_ORS: case MIR_XOR: case MIR_XORS: case MIR_MUL: case MIR_MULS:
      Arith(in, narrow);
      return;
    case MIR_DIV: case MIR_DIVS: case MIR_UDIV: case MIR_UDIVS: case MIR_MOD: case MIR_MODS: case MIR_UMOD:
    case MIR_UMODS:
      Divide(in, narrow);
      return;
    case MIR_LSH: case MIR_LSHS: case MIR_RSH: case MIR_RSHS: case MIR_URSH: case MIR_URSHS:
      Shift(in, narrow);
      return;
    case MIR_FADD: case MIR_FSUB: case MIR_FMUL: case MIR_FDIV: case MIR_DADD: case MIR_DSUB: case MIR_DMUL:
    case MIR_DDIV: {
      x86::Xmm t = FTarget(o[0], dbl, &o[2]);
      x86::Xmm b = FIn(o[2], dbl);
      x86::Xmm a = FIn(o[1], dbl);
      if (t != a) cc_.movaps(t, a);
      static const InstId ss[] = {x86::Inst::kIdAddss, x86::Inst::kIdSubss, x86::Inst::kIdMulss, x86::Inst::kIdDivss};
      static const InstId sd[] = {x86::Inst::kIdAddsd, x86::Inst::kIdSubsd, x86::Inst::kIdMulsd, x86::Inst::kIdDivsd};
      int k = dbl ? (c == MIR_DADD ? 0 : c == MIR_DSUB ? 1 : c == MIR_DMUL ? 2 : 3)
                  : (c == MIR_FADD ? 0 : c == MIR_FSUB ? 1 : c == MIR_FMUL ? 2 : 3);
      cc_.emit(dbl ? sd[k] : ss[k], t, b);
      FOut(o[0], t, dbl);
      return;
    }
    case MIR_JMP:
      if (in.unreached && !inlined_) { // ends the path: its registers join nothing
        cc_.ret();
      } else if (const auto top = loopTops_.find(o[0].u.label->next); top != loopTops_.end()) {
        const MIR_insn& test = *top->first;
        Branch(test, top->second, true);
        if (in.next != test.ops[0].u.label) cc_.jmp(labels_.at(test.ops[0].u.label));
      } else {
        cc_.jmp(labels_.at(o[0].u.label));
      }
      return;
    case MIR_BT: case MIR_BTS: case MIR_BF: case MIR_BFS:
      Branch(in, labels_.at(o[0].u.label), false);
      BindLoopTop(in);
      return;
    case MIR_CALL: Call(in); return;
    case MIR_RET: Return(in); return;
    case MIR_ALLOCA: {
      x86::Mem block = cc_.newStack(uint32_t(o[1].u.i > 0 ? o[1].u.i : 1), 16);
      x86::Gp t = Target(o[0]);
      cc_.lea(t, block);
      Out(o[0], t);
      if (o[0].mode == MIR_OP_REG && writes_[o[0].u.reg - 1] == 1) stackBlocks_[o[0].u.reg] = block;
      return;
    }
    default:
      break;
    }
    if (c >= MIR_BEQ && c <= MIR_RESERVED_148) {
      Label target = labels_.at(o[0].u.label);
      if (!IsFloatCmp(c)) {
        Branch(in, target, false);
        BindLoopTop(in);
        return;
      }
      FRel rel = FloatRel(c);
      x86::CondCode cond = FCompare(rel, o[1], o[2], dbl);
      if (rel == FRel::Eq) {
        Label skip = cc_.newLabel();
        cc_.jp(skip);
        cc_.je(target);
        cc_.bind(skip);
      } else if (rel == FRel::Ne) {
        cc_.jp(target);
        cc_.jne(target);
      } else {
        cc_.j(cond, target);
      }
      return;
    }
    // Comparisons producing 0 or 1. The result is cleared before the compare: a set of its low byte
    // alone would make the allocator keep (and reload) its earlier value.
    x86::Gp t = NewTemp();
    cc_.xor_(t.r32(), t.r32());
    if (!IsFloatCmp(c)) {
      Compare(o[1], o[2], narrow);
      cc_.set(IntCond(c), t.r8());
    } else {
      FRel rel = FloatRel(c);
      x86::CondCode cond = FCompare(rel, o[1], o[2], dbl);
      if (rel == FRel::Eq || rel == FRel::Ne) {
        x86::Gp p = NewTemp();
        cc_.mov(p.r32(), 0); // keeps the flags of the compare
        cc_.set(rel == FRel::Eq ? x86::CondCode::kE : x86::CondCode::kNE, t.r8());
        cc_.set(rel == FRel::Eq ? x86::CondCode::kNP : x86::CondCode::kP, p.r8());
        if (rel == FRel::Eq) cc_.and_(t.r8(), p.r8());
        else cc_.or_(t.r8(), p.r8());
      } else {
        cc_.set(cond, t.r8());
      }
    }
    Out(o[0], t);
  }

  // An integer test and its jump to target, the condition negated where asked.
  void Branch(const MIR_insn& in, const Label& target, bool negate) {
    const MIR_insn_code_t c = in.code;
    const bool narrow = Is32(c);
    x86::CondCode cond;
    if (c >= MIR_BT && c <= MIR_BFS) {
      x86::Gp v = In(in.ops[1]);
      if (narrow) cc_.test(v.r32(), v.r32());
      else cc_.test(v, v);
      cond = c == MIR_BT || c == MIR_BTS ? x86::CondCode::kNZ : x86::CondCode::kZ;
    } else if (&in == depthTest_) {
      cc_.cmp(inlined_->depth, Imm(in.ops[2].u.i - depthAbove_));
      cond = IntCond(c);
    } else {
      Compare(in.ops[1], in.ops[2], narrow);
      cond = IntCond(c);
    }
    cc_.j(negate ? x86::negateCond(cond) : cond, target);
  }

  // Whether the test ends a loop's tests of what it never changes: its jump back reaches on after it.
  bool BindLoopTop(const MIR_insn& test) {
    const auto top = loopTopsAfter_.find(&test);
    if (top == loopTopsAfter_.end()) return false;
    cc_.bind(top->second);
    constants_.clear();
    return true;
  }

  static bool SameWord(const MIR_op_t& a, const MIR_op_t& b) {
    return a.mode == MIR_OP_MEM && b.mode == MIR_OP_MEM && MirTypeSize(a.u.mem.type) == 8 &&
           a.u.mem.type == b.u.mem.type && a.u.mem.base == b.u.mem.base && a.u.mem.index == b.u.mem.index &&
           a.u.mem.scale == b.u.mem.scale && a.u.mem.disp == b.u.mem.disp;
  }

  void Arith(const MIR_insn& in, bool narrow) {
    const MirOps& o = in.ops;
    InstId id;
    switch (in.code) {
    case MIR_ADD: case MIR_ADDS: id = x86::Inst::kIdAdd; break;
    case MIR_SUB: case MIR_SUBS: id = x86::Inst::kIdSub; break;
    case MIR_AND: case MIR_ANDS: id = x86::Inst::kIdAnd; break;
    case MIR_OR: case MIR_ORS: id = x86::Inst::kIdOr; break;
    case MIR_XOR: case MIR_XORS: id = x86::Inst::kIdXor; break;
    default: id = x86::Inst::kIdImul; break;
    }
    if (!narrow && id != x86::Inst::kIdImul && SameWord(o[0], o[1])) { // a word changed in place
      Operand b = Src(o[2]);
      if (b.isImm()) cc_.emit(id, Mem(o[0].u.mem), b);
      else cc_.emit(id, Mem(o[0].u.mem), b.as<x86::Gp>());
      return;
    }
    // An addition that cannot wrap, to an extended value, is its 64-bit sum: extended already.
    if (narrow && unwrapped_ && KnownExtended(o[1]) && KnownExtended(o[2])) narrow = false;
    x86::Gp t = Target(o[0], &o[2]);
    Operand b = Src(o[2]);
    x86::Gp a = In(o[1]);
    x86::Gp dt = narrow ? t.r32() : t;
    if (id == x86::Inst::kIdImul && b.isImm()) { // the three-operand form needs no copy
      cc_.emit(id, dt, narrow ? a.r32() : a, b);
    } else if (t != a && LeaDisplacement(id, b)) { // a sum into another register: no copy either
      cc_.lea(dt, x86::ptr(a, int32_t(*LeaDisplacement(id, b))));
    } else if (t != a && id == x86::Inst::kIdAdd && !b.isImm()) { // Target keeps t apart from b
      cc_.lea(dt, x86::ptr(a, b.as<x86::Gp>()));
    } else {
      if (t != a) cc_.mov(t, a);
      if (b.isImm()) cc_.emit(id, dt, b);
      else cc_.emit(id, dt, narrow ? b.as<x86::Gp>().r32() : b.as<x86::Gp>());
    }
    // A 32-bit operation clears the high half, which is the extension when the sign bit is clear.
    if (narrow && !lowHalfOnly_ && !ClearsSign(in)) cc_.movsxd(t, t.r32());
    Out(o[0], t);
  }

  // The displacement that adds an immediate as a lea does (nothing compares the flags an addition
  // leaves: a test computes its own).
  static std::optional<int64_t> LeaDisplacement(InstId id, const Operand& b) {
    if (!b.isImm()) return std::nullopt;
    const int64_t v = b.as<Imm>().value();
    if (id == x86::Inst::kIdAdd) return v;
    if (id == x86::Inst::kIdSub && v != INT32_MIN) return -v;
    return std::nullopt;
  }

  // Division never traps: x / 0 is 0, x % 0 is x, MIN / -1 wraps to MIN and MIN % -1 is 0. A
  // constant divisor takes its one path here, without the run-time tests and their blocks, a power
  // of two as shifts where that is shorter. The dividend is read into a register of its own before
  // the destination is written, unless nothing reads it after.
  void Divide(const MIR_insn& in, bool narrow) {
    const MirOps& o = in.ops;
    MIR_insn_code_t c = in.code;
    bool isSigned = c == MIR_DIV || c == MIR_DIVS || c == MIR_MOD || c == MIR_MODS;
    bool isMod = c == MIR_MOD || c == MIR_MODS || c == MIR_UMOD || c == MIR_UMODS;
    x86::Gp result = o[0].mode == MIR_OP_REG ? Gp(o[0].u.reg) : NewTemp();
    const int64_t divisor = o[2].mode != MIR_OP_INT ? 0 : narrow ? int64_t(int32_t(o[2].u.i)) : o[2].u.i;
    if (o[2].mode == MIR_OP_INT && divisor > 1 && (divisor & (divisor - 1)) == 0 && !(isSigned && isMod)) {
      DivideByPowerOfTwo(In(o[1]), result, __builtin_ctzll(uint64_t(divisor)), isSigned, isMod, narrow);
      Out(o[0], result);
      return;
    }
    // Not in a copy, whose parameters may be the caller's registers.
    const bool dividendFree = !inlined_ && o[1].mode == MIR_OP_REG &&
                              (Uses(o[0], o[1].u.reg) ? o[0].mode == MIR_OP_REG : DeadAfter(&in, o[1].u.reg));
    x86::Gp lo = dividendFree ? Gp(o[1].u.reg) : NewTemp();
    if (!dividendFree) cc_.mov(lo, In(o[1]));
    if (o[2].mode == MIR_OP_INT) {
      if (divisor == 0) {
        DivideByZero(lo, result, isMod);
      } else if (divisor == -1 && isSigned) {
        DivideByMinusOne(lo, result, isMod, narrow);
      } else {
        x86::Gp b = NewTemp();
        cc_.mov(b, o[2].u.i);
        DivideOnce(lo, b, result, isSigned, isMod, narrow);
        Out(o[0], result);
        return; // extended as it was moved
      }
    } else {
      x86::Gp b = NewTemp();
      cc_.mov(b, In(o[2]));
      const Label zero = cc_.newLabel(), minusOne = isSigned ? cc_.newLabel() : Label(), done = cc_.newLabel();
      cc_.test(Sized(b, narrow), Sized(b, narrow));
      cc_.jz(zero);
      if (isSigned) {
        cc_.cmp(Sized(b, narrow), -1);
        cc_.je(minusOne);
      }
      DivideOnce(lo, b, result, isSigned, isMod, narrow);
      cc_.jmp(done);
      if (isSigned) {
        cc_.bind(minusOne);
        DivideByMinusOne(lo, result, isMod, narrow);
        cc_.jmp(done);
      }
      cc_.bind(zero);
      DivideByZero(lo, result, isMod);
      cc_.bind(done);
    }
    if (narrow) cc_.movsxd(result, result.r32());
    Out(o[0], result);
  }

  static x86::Gp Sized(const x86::Gp& r, bool narrow) {
    if (narrow) return r.r32();
    return r.r64();
  }

  // result := lo / b or lo % b, for a divisor that is neither 0 nor (signed) -1; a 32-bit result
  // extended.
  void DivideOnce(const x86::Gp& lo, const x86::Gp& b, const x86::Gp& result, bool isSigned, bool isMod,
                  bool narrow) {
    x86::Gp hi = NewTemp();
    if (isSigned) {
      if (narrow) cc_.cdq(hi.r32(), lo.r32());
      else cc_.cqo(hi, lo);
      cc_.idiv(Sized(hi, narrow), Sized(lo, narrow), Sized(b, narrow));
    } else {
      cc_.xor_(hi.r32(), hi.r32());
      cc_.div(Sized(hi, narrow), Sized(lo, narrow), Sized(b, narrow));
    }
    if (narrow) cc_.movsxd(result, (isMod ? hi : lo).r32());
    else if (result != (isMod ? hi : lo)) cc_.mov(result, isMod ? hi : lo);
  }

  // result := x / 2^k (rounded toward zero), or x % 2^k unsigned; a 32-bit result extended.
  void DivideByPowerOfTwo(const x86::Gp& x, const x86::Gp& result, int k, bool isSigned, bool isMod, bool narrow) {
    const int bits = narrow ? 32 : 64;
    const x86::Gp t = result == x ? NewTemp() : result;
    if (!isSigned) {
      cc_.mov(Sized(t, narrow), Sized(x, narrow));
      if (isMod && k < 32) cc_.and_(Sized(t, narrow), Imm(int64_t((uint64_t(1) << k) - 1)));
      else if (isMod) cc_.and_(t, NewConstant(int64_t((uint64_t(1) << k) - 1)));
      else cc_.shr(Sized(t, narrow), Imm(k));
    } else { // a negative dividend is raised by 2^k - 1 first
      cc_.mov(Sized(t, narrow), Sized(x, narrow));
      if (k > 1) cc_.sar(Sized(t, narrow), Imm(bits - 1));
      cc_.shr(Sized(t, narrow), Imm(bits - k));
      cc_.add(Sized(t, narrow), Sized(x, narrow));
      cc_.sar(Sized(t, narrow), Imm(k));
    }
    if (narrow) cc_.movsxd(result, t.r32());
    else if (t != result) cc_.mov(result, t);
  }

  x86::Gp NewConstant(int64_t v) {
    x86::Gp r = NewTemp();
    cc_.mov(r, v);
    return r;
  }

  void DivideByMinusOne(const x86::Gp& lo, const x86::Gp& result, bool isMod, bool narrow) {
    if (isMod) {
      cc_.xor_(result.r32(), result.r32());
      return;
    }
    cc_.mov(result, lo);
    cc_.neg(Sized(result, narrow));
  }

  void DivideByZero(const x86::Gp& lo, const x86::Gp& result, bool isMod) {
    if (isMod) cc_.mov(result, lo);
    else cc_.xor_(result.r32(), result.r32());
  }

  // Shift counts are taken modulo the width, as the processor does.
  void Shift(const MIR_insn& in, bool narrow) {
    const MirOps& o = in.ops;
    MIR_insn_code_t c = in.code;
    InstId id = c == MIR_LSH || c == MIR_LSHS ? x86::Inst::kIdShl
                : c == MIR_RSH || c == MIR_RSHS ? x86::Inst::kIdSar
                                                : x86::Inst::kIdShr;
    x86::Gp t = Target(o[0], &o[2]);
    x86::Gp a = In(o[1]);
    if (o[2].mode == MIR_OP_INT) {
      if (t != a) cc_.mov(t, a);
      cc_.emit(id, narrow ? t.r32() : t, Imm(o[2].u.i & (narrow ? 31 : 63)));
    } else {
      x86::Gp n = NewTemp();
      cc_.mov(n, In(o[2]));
      if (t != a) cc_.mov(t, a);
      cc_.emit(id, narrow ? t.r32() : t, n.r8());
    }
    if (narrow && !lowHalfOnly_) cc_.movsxd(t, t.r32());
    Out(o[0], t);
  }

  void Return(const MIR_insn& in) {
    if (inlined_) {
      if (!in.ops.empty()) {
        const MIR_type_t t = results_[0];
        if (t == MIR_T_F || t == MIR_T_D) cc_.movaps(inlined_->result.as<x86::Xmm>(), FIn(in.ops[0], t == MIR_T_D));
        else if (t == MIR_T_I32 && KnownExtended(in.ops[0])) cc_.mov(inlined_->result.as<x86::Gp>(), In(in.ops[0]));
        else Extend(inlined_->result.as<x86::Gp>(), In(in.ops[0]), t);
      }
      return; // the writer jumps to the end where more follows

    }
    if (in.ops.empty()) {
      cc_.ret();
      return;
    }
    MIR_type_t t = results_[0];
    if (block_.isValid()) {
      x86::Mem slot0 = x86::qword_ptr(block_);
      if (t == MIR_T_F || t == MIR_T_D) {
        x86::Gp bits = NewTemp();
        if (t == MIR_T_D) cc_.movq(bits, FIn(in.ops[0], true));
        else cc_.movd(bits.r32(), FIn(in.ops[0], false));
        cc_.mov(slot0, bits);
      } else {
        x86::Gp r = NewTemp();
        Extend(r, In(in.ops[0]), t);
        cc_.mov(slot0, r);
      }
      cc_.ret();
      return;
    }
    if (t == MIR_T_F || t == MIR_T_D) {
      cc_.ret(FIn(in.ops[0], t == MIR_T_D));
      return;
    }
    x86::Gp v = In(in.ops[0]);
    if (t == MIR_T_I32 && KnownExtended(in.ops[0])) {
      cc_.ret(v);
      return;
    }
    x86::Gp r = NewTemp();
    Extend(r, v, t);
    cc_.ret(r);
  }

  void Call(const MIR_insn& in) {
    const MirOps& o = in.ops;
    const MirProto& p = *o[0].u.ref->proto;
    size_t nres = p.results.size();
    if (inlined_) {
      CallInlinedCallee(in);
      return;
    }
    Operand target;
    MIR_item* callee = o[1].mode == MIR_OP_REF ? MirResolve(o[1].u.ref) : nullptr;
    if (o[1].mode == MIR_OP_REF) {
      MIR_item* def = MirResolve(o[1].u.ref);
      if (const Label local = entries_.Find(def); local.isValid()) target = local;
      else target = Imm(int64_t(AddressOutside(def)));
    } else if (o[1].mode == MIR_OP_INT) {
      target = Imm(o[1].u.i);
    } else {
      target = In(o[1]);
    }
    if (p.args.size() > Globals::kMaxFuncArgs) {
      CallThroughBlock(in, p, target);
      return;
    }
    std::vector<Operand> args;
    args.reserve(p.args.size());
    const StackFloatSet stackFloats = StackFloats(p);
    for (size_t i = 0; i < p.args.size(); ++i) {
      const MIR_op_t& a = o[2 + nres + i];
      MIR_type_t t = p.args[i];
      if (stackFloats[i]) {
        x86::Xmm wide = NewXmmSd();
        cc_.movaps(wide, FIn(a, false));
        args.push_back(wide);
      } else if (t == MIR_T_F || t == MIR_T_D) {
        args.push_back(FIn(a, t == MIR_T_D));
      } else if (t == MIR_T_I32 && KnownExtended(a)) {
        args.push_back(Narrow(In(a), t));
      } else if (MirTypeSize(t) < 8) { // extended, since some callees rely on it
        x86::Gp v = NewTemp();
        Extend(v, In(a), t);
        args.push_back(Narrow(v, t));
      } else {
        args.push_back(In(a));
      }
    }
    if (callee && Inlinable(callee)) {
      Inline(in, callee, args, HomesMovedInto(in));
      return;
    }
    InvokeNode* node;
    FuncSignatureBuilder sig = SignatureOf(p);
    if (target.isLabel()) cc_.invoke(&node, target.as<Label>(), sig);
    else if (target.isImm()) cc_.invoke(&node, target.as<Imm>(), sig);
    else cc_.invoke(&node, target.as<x86::Gp>(), sig);
    for (size_t i = 0; i < args.size(); ++i) node->setArg(i, args[i].as<BaseReg>());
    if (nres) Result(node, o[2], p.results[0], target.isLabel());
  }

  // A function of this module (ownCallee) returns its narrow result extended already.
  void Result(InvokeNode* node, const MIR_op_t& dst, MIR_type_t t, bool ownCallee) {
    if (t == MIR_T_F || t == MIR_T_D) {
      x86::Xmm r = FTarget(dst, t == MIR_T_D);
      node->setRet(0, r);
      FOut(dst, r, t == MIR_T_D);
      return;
    }
    x86::Gp r = Target(dst);
    node->setRet(0, r);
    if (!ownCallee) Extend(r, r, t); // other callees may leave garbage above a narrow result
    Out(dst, r);
  }

  // More arguments than asmjit passes: the values go through a block and a foreign-call routine.
  void CallThroughBlock(const MIR_insn& in, const MirProto& p, const Operand& target) {
    const MirOps& o = in.ops;
    size_t nres = p.results.size();
    x86::Mem block = cc_.newStack(uint32_t(8 * (p.args.size() + 1)), 16);
    for (size_t i = 0; i < p.args.size(); ++i) {
      x86::Mem slot = block.cloneAdjusted(int64_t(8 * (i + 1)));
      const MIR_op_t& a = o[2 + nres + i];
      MIR_type_t t = p.args[i];
      if (t == MIR_T_F) cc_.movss(slot, FIn(a, false));
      else if (t == MIR_T_D) cc_.movsd(slot, FIn(a, true));
      else cc_.mov(slot, In(a));
    }
    MIR_type_t rt = nres ? p.results[0] : MIR_T_UNDEF;
    x86::Gp blockAddr = NewTemp();
    cc_.lea(blockAddr, block);
    InvokeNode* node;
    if (target.isLabel()) { // a function of this module: its body takes the block itself
      cc_.invoke(&node, target.as<Label>(), BlockSignature());
      node->setArg(0, blockAddr);
    } else {
      MIR_ff_call_t ff = nullptr;
      {
        std::lock_guard<std::mutex> lock(ctx_->gen->shared);
        ff = MIR_get_ff_call(ctx_, nres, p.results.data(), p.args.size(), p.args.data());
      }
      x86::Gp addr = NewTemp();
      if (target.isImm()) cc_.mov(addr, target.as<Imm>());
      else cc_.mov(addr, target.as<x86::Gp>());
      FuncSignatureBuilder sig(CallConvId::kHost);
      sig.setRet(TypeId::kVoid);
      sig.addArg(TypeId::kUIntPtr);
      sig.addArg(TypeId::kUIntPtr);
      cc_.invoke(&node, Imm(int64_t(ff)), sig);
      node->setArg(0, addr);
      node->setArg(1, blockAddr);
    }
    if (!nres) return;
    x86::Mem slot0 = block;
    if (rt == MIR_T_F || rt == MIR_T_D) {
      x86::Xmm r = FTarget(o[2], rt == MIR_T_D);
      if (rt == MIR_T_D) cc_.movsd(r, slot0);
      else cc_.movss(r, slot0);
      FOut(o[2], r, rt == MIR_T_D);
    } else {
      x86::Gp r = Target(o[2]);
      cc_.mov(r, slot0);
      Out(o[2], r);
    }
  }
};

// The System V entry of a block-convention function: arguments from registers and the caller's
// stack into a block on this frame, the body called through the cell, the result loaded back.
void* BlockAdapter(MIR_context* ctx, const MirProto& p, void** cell) {
  CodeHolder code;
  code.init(ctx->gen->rt.environment());
  x86::Assembler a(&code);
  using namespace x86;
  static const Gp intRegs[] = {rdi, rsi, rdx, rcx, r8, r9};
  size_t blockBytes = (8 * (p.args.size() + 1) + 15) & ~size_t(15);
  a.push(rbp);
  a.mov(rbp, rsp);
  a.sub(rsp, int32_t(blockBytes));
  size_t nInt = 0, nFloat = 0, nStack = 0;
  for (size_t i = 0; i < p.args.size(); ++i) {
    Mem slot = qword_ptr(rsp, int32_t(8 * (i + 1)));
    bool fp = p.args[i] == MIR_T_F || p.args[i] == MIR_T_D;
    if (fp && nFloat < 8) {
      a.movsd(slot, xmm(uint32_t(nFloat++)));
    } else if (!fp && nInt < 6) {
      a.mov(slot, intRegs[nInt++]);
    } else {
      a.mov(rax, qword_ptr(rbp, int32_t(16 + 8 * nStack++)));
      a.mov(slot, rax);
    }
  }
  a.mov(rdi, rsp);
  a.mov(rax, uint64_t(cell));
  a.call(qword_ptr(rax));
  MIR_type_t rt = p.results.empty() ? MIR_T_UNDEF : p.results[0];
  if (rt == MIR_T_F) a.movss(xmm0, dword_ptr(rsp));
  else if (rt == MIR_T_D) a.movsd(xmm0, qword_ptr(rsp));
  else if (rt != MIR_T_UNDEF) a.mov(rax, qword_ptr(rsp));
  a.mov(rsp, rbp);
  a.pop(rbp);
  a.ret();
  void* fn = nullptr;
  return ctx->gen->rt.add(&fn, &code) == kErrorOk ? fn : nullptr;
}

// One writer's share of a module: a contiguous run of its functions, written into a holder of its
// own. Where a function starts is kept by its label, the holder's code staying after the writer.
struct Slice {
  std::vector<MIR_item*> items;
  ErrorRecorder errors;
  CodeHolder code;
  std::vector<Label> starts;                   // by item
  std::unordered_map<MIR_item*, Label> others; // left unbound: functions of other slices
};

} // namespace

// A module handed to the writers: its functions, their slices, and the entries and cells of
// those taking their arguments in a block.
struct MirPendingModule {
  MIR_module* module = nullptr;
  std::unordered_set<MIR_item*> functions;
  std::vector<Slice> slices;
  std::unordered_map<MIR_item*, void*> adapters;
  std::unordered_map<MIR_item*, void**> cells;
};

MirGenerator::~MirGenerator() {
  if (writers) writers->Finish();
}

namespace {

void WriteSlice(MIR_context* ctx, Slice& slice, const std::unordered_set<MIR_item*>& module,
                const std::unordered_map<MIR_item*, void*>& adapters) {
  slice.code.init(ctx->gen->rt.environment());
  slice.code.setErrorHandler(&slice.errors);
  x86::Compiler cc(&slice.code);
  SliceEntries entries(cc, module);
  for (MIR_item* item : slice.items)
    entries.AddOwn(item, adapters.count(item) ? BlockSignature() : SignatureOf(item->func->sig));
  FunctionWriter writer(ctx, cc, entries, adapters);
  for (MIR_item* item : slice.items) {
    writer.Write(item);
    // Asked here, on the writer's thread, while its instructions are at hand, for their release.
    item->func->inlinable = MirInlinable(*item->func);
  }
  cc.finalize();
  for (MIR_item* item : slice.items) slice.starts.push_back(entries.Node(item)->label());
  slice.others = entries.Others();
}

// The slices' code in one block, the calls between them pointed at their callees, and each
// function's code range; the module's functions get their code only when all of that succeeded.
bool PlaceSlices(MIR_context* ctx, std::vector<Slice>& slices, const std::unordered_map<MIR_item*, void*>& adapters,
                 const std::unordered_map<MIR_item*, void**>& cells) {
  JitRuntime& rt = ctx->gen->rt;
  std::vector<CodeHolder*> holders;
  for (Slice& slice : slices) holders.push_back(&slice.code);
  MirCodeBlock block;
  if (!block.Place(rt, holders)) return MirFail(ctx, "code generation failed: no executable memory");
  std::unordered_map<MIR_item*, char*> entries;
  for (size_t k = 0; k < slices.size(); ++k)
    for (size_t i = 0; i < slices[k].items.size(); ++i)
      entries[slices[k].items[i]] = block.Base(k) + slices[k].code.labelOffsetFromBase(slices[k].starts[i]);
  for (size_t k = 0; k < slices.size(); ++k)
    for (const auto& [callee, label] : slices[k].others)
      if (!block.Point(k, label, entries[callee])) {
        block.Release(rt);
        return MirFail(ctx, "code generation failed: a call between functions of the module out of reach");
      }
  block.Finish();
  for (size_t k = 0; k < slices.size(); ++k) {
    char* end = block.Base(k) + slices[k].code.textSection()->realSize();
    for (size_t i = slices[k].items.size(); i-- > 0;) {
      MIR_item* item = slices[k].items[i];
      MirFunc& f = *item->func;
      f.machineCode = f.codeStart = entries[item];
      f.codeLen = size_t(end - entries[item]);
      end = entries[item];
      if (adapters.count(item)) {
        *cells.at(item) = f.codeStart;
        f.machineCode = adapters.at(item);
      }
    }
  }
  return true;
}

// Writes the module's slices: in the background on the writer threads, or before returning (on
// the threads as well); a module of one slice, which starts no thread, and one processor write
// them all here. False when a block-convention entry cannot be made.
bool StartModule(MIR_context* ctx, MIR_module* m, bool inBackground) {
  MirGenerator& gen = *ctx->gen;
  auto pending = std::make_unique<MirPendingModule>();
  pending->module = m;
  std::vector<MIR_item*> order;
  for (auto& it : m->items) {
    if (it->type != MIR_func_item) continue;
    if (it->func->sig.args.size() > Globals::kMaxFuncArgs) {
      void** cell = &ctx->gen->cells.emplace_back(nullptr);
      void* adapter = BlockAdapter(ctx, it->func->sig, cell);
      if (!adapter) return MirFail(ctx, "code generation failed: no executable memory");
      pending->adapters[it.get()] = adapter;
      pending->cells[it.get()] = cell;
    }
    order.push_back(it.get());
  }
  pending->functions.insert(order.begin(), order.end());
  // In the background, twice as many slices as threads: the caller, done with its own work, still
  // finds some to take instead of waiting for the last.
  const size_t threads = MirWriterThreads();
  const std::vector<size_t> starts = MirSliceStarts(order, inBackground && threads > 1 ? 2 * threads : threads);
  pending->slices = std::vector<Slice>(starts.size());
  for (size_t k = 0; k < starts.size(); ++k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : order.size();
    pending->slices[k].items.assign(order.begin() + ptrdiff_t(starts[k]), order.begin() + ptrdiff_t(end));
  }
  MirPendingModule& p = *pending;
  gen.pending = std::move(pending);
  if (MirWriterThreads() == 1 || p.slices.size() == 1) {
    for (Slice& slice : p.slices) WriteSlice(ctx, slice, p.functions, p.adapters);
    return true;
  }
  if (!gen.writers) gen.writers = std::make_unique<MirWriterPool>(MirWriterThreads() - 1);
  auto write = [ctx, &p](size_t k) { WriteSlice(ctx, p.slices[k], p.functions, p.adapters); };
  if (inBackground) gen.writers->Start(p.slices.size(), write);
  else gen.writers->Run(p.slices.size(), write);
  return true;
}

// Waits for the module being written, then places its code; its first fault in function order
// is the module's.
bool FinishModule(MIR_context* ctx) {
  MirGenerator& gen = *ctx->gen;
  if (gen.writers) gen.writers->Finish();
  const std::unique_ptr<MirPendingModule> p = std::move(gen.pending);
  for (const Slice& slice : p->slices)
    if (!slice.errors.message.empty()) return MirFail(ctx, "code generation failed: " + slice.errors.message);
  if (!PlaceSlices(ctx, p->slices, p->adapters, p->cells)) return false;
  p->module->generated = true;
  return true;
}

} // namespace

bool MirWriteModule(MIR_context* ctx, MIR_module* m) {
  MIR_gen_init(ctx);
  // A module still written in the background is placed first: its writers share the pending slot.
  // A fault of it is found again when its own code is asked for, as it is written once more then.
  if (ctx->gen->pending) FinishModule(ctx);
  return StartModule(ctx, m, false) && FinishModule(ctx);
}

void MIR_gen_init(MIR_context_t ctx) {
  if (!ctx->gen) ctx->gen.reset(new MirGenerator);
}

void MIR_gen_set_optimize_level(MIR_context_t ctx, unsigned level) { ctx->gen->optimizeLevel = level; }

bool MIR_gen_start(MIR_context_t ctx, MIR_module_t m) {
  MIR_gen_init(ctx);
  if (ctx->gen->pending && !FinishModule(ctx)) return false;
  if (!m->linked) return MirFail(ctx, "generating code for an unlinked module");
  if (!m->generated && !StartModule(ctx, m, true)) return false;
  ctx->error.clear();
  return true;
}

void* MIR_gen(MIR_context_t ctx, MIR_item_t func, void** code_start, size_t* code_len) {
  func = MirResolve(func);
  if (func->type != MIR_func_item || !func->module->linked) {
    MirFail(ctx, "generating code for an unlinked function");
    return nullptr;
  }
  MIR_gen_init(ctx);
  const MirPendingModule* pending = ctx->gen->pending.get();
  const bool own = pending && pending->module == func->module;
  if (pending && !FinishModule(ctx) && own) return nullptr;
  MIR_module* m = func->module;
  if (!m->generated && !(m->lazy ? MirWriteLazily(ctx, m) : StartModule(ctx, m, false) && FinishModule(ctx)))
    return nullptr;
  if (code_start) *code_start = func->func->codeStart;
  if (code_len) *code_len = func->func->codeLen;
  ctx->error.clear();
  return func->func->machineCode;
}

void MIR_gen_finish(MIR_context_t) {} // the generator keeps nothing between modules but one being written

MIR_ff_call_t MIR_get_ff_call(MIR_context_t ctx, size_t nres, const MIR_type_t* res_types, size_t nargs,
                              const MIR_type_t* arg_types) {
  std::string key(1, char(nres ? res_types[0] : MIR_T_UNDEF));
  key.append(reinterpret_cast<const char*>(arg_types), nargs);
  auto found = ctx->ffCalls.find(key);
  if (found != ctx->ffCalls.end()) return found->second;
  MIR_gen_init(ctx);
  CodeHolder code;
  code.init(ctx->gen->rt.environment());
  x86::Assembler a(&code);
  using namespace x86;
  a.push(rbp);
  a.mov(rbp, rsp);
  a.push(rbx);
  a.push(r12);
  a.mov(rbx, rsi);
  a.mov(r12, rdi);
  static const Gp intRegs[] = {rdi, rsi, rdx, rcx, r8, r9};
  size_t nInt = 0, nFloat = 0, nStack = 0;
  std::vector<size_t> onStack;
  for (size_t i = 0; i < nargs; ++i) {
    bool fp = arg_types[i] == MIR_T_F || arg_types[i] == MIR_T_D;
    if (fp ? nFloat++ >= 8 : nInt++ >= 6) onStack.push_back(i);
  }
  nStack = onStack.size();
  if (nStack) a.sub(rsp, int32_t((nStack * 8 + 15) & ~size_t(15)));
  auto slot = [&](size_t i) { return qword_ptr(rbx, int32_t(8 * (i + 1))); };
  auto loadInt = [&](const Gp& dst, size_t i) {
    Mem m = slot(i);
    switch (arg_types[i]) {
    case MIR_T_I8: m.setSize(1); a.movsx(dst, m); break;
    case MIR_T_U8: m.setSize(1); a.movzx(dst.r32(), m); break;
    case MIR_T_I16: m.setSize(2); a.movsx(dst, m); break;
    case MIR_T_U16: m.setSize(2); a.movzx(dst.r32(), m); break;
    case MIR_T_I32: m.setSize(4); a.movsxd(dst, m); break;
    case MIR_T_U32: m.setSize(4); a.mov(dst.r32(), m); break;
    case MIR_T_F: m.setSize(4); a.mov(dst.r32(), m); break;
    default: a.mov(dst, m); break;
    }
  };
  for (size_t k = 0; k < nStack; ++k) {
    loadInt(rax, onStack[k]);
    a.mov(qword_ptr(rsp, int32_t(8 * k)), rax);
  }
  nInt = nFloat = 0;
  for (size_t i = 0; i < nargs; ++i) {
    MIR_type_t t = arg_types[i];
    if (t == MIR_T_F || t == MIR_T_D) {
      if (nFloat >= 8) continue;
      Xmm x = xmm(uint32_t(nFloat++));
      if (t == MIR_T_F) a.movss(x, dword_ptr(rbx, int32_t(8 * (i + 1))));
      else a.movsd(x, slot(i));
    } else if (nInt < 6) {
      loadInt(intRegs[nInt++], i);
    }
  }
  a.mov(eax, uint32_t(nFloat)); // for variadic callees
  a.call(r12);
  MIR_type_t rt = nres ? res_types[0] : MIR_T_UNDEF;
  if (rt == MIR_T_F) {
    a.mov(qword_ptr(rbx), 0);
    a.movss(dword_ptr(rbx), xmm0);
  } else if (rt == MIR_T_D) {
    a.movsd(qword_ptr(rbx), xmm0);
  } else if (rt != MIR_T_UNDEF) {
    switch (rt) {
    case MIR_T_I8: a.movsx(rax, al); break;
    case MIR_T_U8: a.movzx(eax, al); break;
    case MIR_T_I16: a.movsx(rax, ax); break;
    case MIR_T_U16: a.movzx(eax, ax); break;
    case MIR_T_I32: a.movsxd(rax, eax); break;
    case MIR_T_U32: a.mov(eax, eax); break;
    default: break;
    }
    a.mov(qword_ptr(rbx), rax);
  }
  a.lea(rsp, ptr(rbp, -16));
  a.pop(r12);
  a.pop(rbx);
  a.pop(rbp);
  a.ret();
  MIR_ff_call_t fn = nullptr;
  if (ctx->gen->rt.add(&fn, &code) != kErrorOk) return nullptr;
  ctx->ffCalls[key] = fn;
  return fn;
}
