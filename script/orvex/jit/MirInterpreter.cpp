// The interpreter: runs a linked function from a decoded copy of its instructions, calls natives
// through libffi by prototype, and gives every interpreted function a plain C entry (a libffi
// closure) so that native code can call it. It allocates nothing per call on the heap, so a long
// jump out of interpreted frames leaks nothing.

#include "script/orvex/jit/MirInternal.h"

#include <alloca.h>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <ffi.h>

namespace {

// Decoding turns a function's MIR instructions into flat arrays once, on its first interpreted
// call, and the main loop then executes those arrays against a register file on the C stack. A
// call instruction goes back into the same loop when its target is known to be interpreted, and
// otherwise out through libffi; native code comes back in through an entry closure that lands in
// the same loop. The context carries the state these share: the current depth, a record for the
// outer calls, the failure flag, the hooks and the map from entry addresses to functions. A failed
// call sets the flag, and each interpreted caller tests it after its own call and returns. Whoever
// long-jumps out must put the depth back.
enum class K : uint8_t { Reg, Mem, Label };

// Reg holds a zero-based slot, but Mem keeps the one-based register numbers, because there 0 means
// that the address has no base or no index.
struct IOp {
  K kind;
  MIR_type_t type; // memory operands
  uint8_t scale;
  uint32_t reg;    // Reg: slot; Mem: base register number
  uint32_t index;  // Mem
  int64_t i;       // Mem displacement; Label target
};

// The cif keeps a pointer to the argTypes array, so argTypes must be complete before ffi_prep_cif
// and must not grow afterwards.
struct CallSite {
  const MirProto* proto;
  MIR_item* callee; // a function run by the interpreter directly, or null
  ffi_cif cif;
  std::vector<ffi_type*> argTypes;
};

// Refers to its operands by index (firstOp), not by pointer, since the shared operand array still
// grows while later instructions are decoded.
struct IInsn {
  MIR_insn_code_t code;
  uint16_t line;
  bool fast;        // no memory operand: every operand is the slot in s (labels: their target)
  uint32_t s[3];
  uint32_t firstOp;
  uint32_t nops;
  CallSite* call;
};

// Types not listed, the 64-bit integers among them, pass as a signed 64-bit value. MIR_T_UNDEF
// stands for "no result" and becomes void.
ffi_type* FfiType(MIR_type_t t) {
  switch (t) {
  case MIR_T_I8: return &ffi_type_sint8;
  case MIR_T_U8: return &ffi_type_uint8;
  case MIR_T_I16: return &ffi_type_sint16;
  case MIR_T_U16: return &ffi_type_uint16;
  case MIR_T_I32: return &ffi_type_sint32;
  case MIR_T_U32: return &ffi_type_uint32;
  case MIR_T_F: return &ffi_type_float;
  case MIR_T_D: return &ffi_type_double;
  case MIR_T_P: return &ffi_type_pointer;
  case MIR_T_UNDEF: return &ffi_type_void;
  default: return &ffi_type_sint64;
  }
}

// A value of type t read from memory (narrow integers extended to 64 bits).
MIR_val_t Load(const void* p, MIR_type_t t) {
  MIR_val_t v;
  // Clears the upper half for a float, which fills only four of the eight bytes.
  v.i = 0;
  switch (t) {
  case MIR_T_I8: { int8_t x; memcpy(&x, p, 1); v.i = x; break; }
  case MIR_T_U8: { uint8_t x; memcpy(&x, p, 1); v.i = x; break; }
  case MIR_T_I16: { int16_t x; memcpy(&x, p, 2); v.i = x; break; }
  case MIR_T_U16: { uint16_t x; memcpy(&x, p, 2); v.i = x; break; }
  case MIR_T_I32: { int32_t x; memcpy(&x, p, 4); v.i = x; break; }
  case MIR_T_U32: { uint32_t x; memcpy(&x, p, 4); v.i = x; break; }
  case MIR_T_F: memcpy(&v.f, p, 4); break;
  default: memcpy(&v.i, p, 8); break;
  }
  return v;
}

// Writes the first MirTypeSize(t) bytes of the union. Narrow stores therefore depend on a
// little-endian layout, where the low bytes of v.i come first; Extend depends on it too.
void Store(void* p, MIR_type_t t, MIR_val_t v) { memcpy(p, &v, MirTypeSize(t)); }

// Narrow integer values as the type holds them, extended to 64 bits.
MIR_val_t Extend(MIR_val_t v, MIR_type_t t) { return MirIsIntType(t) ? Load(&v, t) : v; }

// Cuts to the low 32 bits and sign-extends, the form in which the 32-bit operations leave their
// results: 0xFFFFFFFF becomes -1.
int64_t S32(uint64_t v) { return int32_t(uint32_t(v)); }

// Float to integer: out of range and NaN give the minimum, as the processor's conversion does.
template <typename T> int64_t ToInt(T x) {
  // The test is negated so that NaN, which fails every ordered comparison, also lands on the
  // minimum. Both bounds are powers of two and exact in float and double; the upper one is
  // excluded because 2^63 does not fit in int64_t.
  if (!(x >= T(-9223372036854775808.0) && x < T(9223372036854775808.0))) return INT64_MIN;
  return int64_t(x);
}

// No input traps: dividing by zero gives 0, and dividing by -1 negates with wraparound, so
// INT64_MIN / -1 stays INT64_MIN instead of overflowing.
int64_t Div(int64_t a, int64_t b) { return b == 0 ? 0 : b == -1 ? int64_t(0 - uint64_t(a)) : a / b; }
// Keeps a == Div(a, b) * b + Mod(a, b) even for b == 0, where the remainder is a itself. The -1
// case avoids the overflowing INT64_MIN % -1.
int64_t Mod(int64_t a, int64_t b) { return b == 0 ? a : b == -1 ? 0 : a % b; }
// Only the low 32 bits of each operand count, so a divisor of 0x100000000 is zero here. INT32_MIN
// / -1 gives 2147483648 in 64 bits, which S32 wraps back to INT32_MIN.
int64_t Div32(int64_t a, int64_t b) { return S32(uint64_t(Div(int32_t(a), int32_t(b)))); }
int64_t Mod32(int64_t a, int64_t b) { return S32(uint64_t(Mod(int32_t(a), int32_t(b)))); }

} // namespace

// The decoded form of one function, shared by all its calls and not changed by them; what varies
// per call lives in the stack frame that Run builds.
struct MirInterpFunc {
  std::vector<IInsn> insns;
  std::vector<IOp> ops;
  std::vector<MIR_val_t> consts; // immediates live in slots after the registers
  size_t nregs = 0;
  // Held by pointer so that the addresses stored in IInsn::call stay valid while this vector
  // grows.
  std::vector<std::unique_ptr<CallSite>> calls;
  size_t frameSize = 0; // all alloca blocks of one call
};

// Defined after the struct, since delete needs the complete type to run the destructors of its
// vectors.
void MirInterpFuncDeleter::operator()(MirInterpFunc* f) const { delete f; }

void* MirInterpEntry(MIR_context* ctx, MIR_item* func);
static bool Run(MIR_context* ctx, MIR_item* item, const MIR_val_t* args, MIR_val_t* result);

namespace {

// Every operand but memory and labels becomes a slot of the register file: registers, and the
// immediates placed after them, so that reading an operand is one test and one load.
IOp DecodeOp(MIR_context* ctx, MirInterpFunc& d, const MIR_op_t& op,
             const std::unordered_map<const MIR_insn*, int64_t>& labels) {
  IOp o{};
  MIR_val_t c;
  c.i = 0;
  switch (op.mode) {
  // Register numbers start at 1, slots at 0.
  case MIR_OP_REG: o.kind = K::Reg; o.reg = op.u.reg - 1; return o;
  case MIR_OP_INT: c.i = op.u.i; break;
  case MIR_OP_REF: c.a = MIR_item_addr(ctx, op.u.ref); break;
  case MIR_OP_FLOAT: c.f = op.u.f; break;
  case MIR_OP_DOUBLE: c.d = op.u.d; break;
  // Gives the index of the instruction to continue at. The label must belong to the function being
  // decoded, or at() throws.
  case MIR_OP_LABEL: o.kind = K::Label; o.i = labels.at(op.u.label); return o;
  default:
    o.kind = K::Mem;
    o.type = op.u.mem.type;
    o.scale = op.u.mem.scale;
    o.reg = op.u.mem.base;
    o.index = op.u.mem.index;
    o.i = op.u.mem.disp;
    return o;
  }
  o.kind = K::Reg;
  // The next free slot after the registers: with 5 registers and 2 constants already placed, the
  // new one gets slot 7. Run copies consts to that same position, so nregs must be final before
  // the first operand is decoded.
  o.reg = uint32_t(d.nregs + d.consts.size());
  d.consts.push_back(c);
  return o;
}

// Two passes: the first numbers the instructions so that forward jumps can be resolved, the second
// translates them. The result is cached in the function and holds no pointer to a MIR_insn, so it
// stays usable after the instructions are released.
MirInterpFunc& Decode(MIR_context* ctx, MIR_item* item) {
  MirFunc& f = *item->func;
  if (f.interp) return *f.interp;
  auto d = std::unique_ptr<MirInterpFunc, MirInterpFuncDeleter>(new MirInterpFunc);
  d->nregs = f.regs.size();
  std::unordered_map<const MIR_insn*, int64_t> labels;
  int64_t pc = 0;
  for (MIR_insn* i = f.first; i; i = i->next) {
    // A label takes no place of its own and means the instruction after it. For label, add, label,
    // ret the labels get 0 and 1. A label at the very end gets the index of the return appended
    // below.
    if (i->code == MIR_LABEL) labels[i] = pc;
    else ++pc;
  }
  for (MIR_insn* i = f.first; i; i = i->next) {
    if (i->code == MIR_LABEL) continue;
    IInsn in{i->code, i->line, false, {0, 0, 0}, uint32_t(d->ops.size()), uint32_t(i->ops.size()), nullptr};
    size_t from = 0;
    if (i->code == MIR_CALL) {
      auto site = std::make_unique<CallSite>();
      // Operands of a call are, in order: the prototype, the callee, the results, the arguments.
      site->proto = i->ops[0].u.ref->proto.get();
      // A callee known by name to be a function is bound here, so the call needs neither an
      // address nor a lookup at run time.
      if (i->ops[1].mode == MIR_OP_REF && MirResolve(i->ops[1].u.ref)->type == MIR_func_item)
        site->callee = MirResolve(i->ops[1].u.ref);
      for (MIR_type_t t : site->proto->args) site->argTypes.push_back(FfiType(t));
      MIR_type_t rt = site->proto->results.empty() ? MIR_T_UNDEF : site->proto->results[0];
      ffi_prep_cif(&site->cif, FFI_DEFAULT_ABI, unsigned(site->argTypes.size()), FfiType(rt), site->argTypes.data());
      in.call = site.get();
      d->calls.push_back(std::move(site));
      // Placeholder for the prototype, which is no value; it keeps operand k at firstOp + k, as
      // DoCall expects.
      d->ops.push_back(IOp{});
      from = 1;
    }
    for (size_t k = from; k < i->ops.size(); ++k) {
      if (i->code == MIR_CALL && k == 1 && in.call->callee) {
        d->ops.push_back(IOp{});
        continue;
      }
      d->ops.push_back(DecodeOp(ctx, *d, i->ops[k], labels));
    }
    if (i->code == MIR_ALLOCA) {
      // The size operand must be an immediate: being decoded last, it is the newest constant, and
      // its value is replaced here by the block's offset. Sizes 20 and 8 get offsets 0 and 32 and
      // a frame of 48 bytes. As the offset is fixed, an alloca inside a loop yields the same block
      // on each pass.
      d->consts.back().i = int64_t(d->frameSize); // the block's offset in the call's frame
      d->frameSize += (size_t(i->ops[1].u.i) + 15) & ~size_t(15);
    }
    in.fast = i->code != MIR_CALL && i->code != MIR_RET;
    for (size_t k = 0; k < i->ops.size() && k < 3; ++k) {
      const IOp& o = d->ops[in.firstOp + k];
      if (o.kind == K::Mem) in.fast = false;
      // Filled in even when fast is off, because branches take their target from s[0] although a
      // compared operand may be in memory.
      in.s[k] = o.kind == K::Label ? uint32_t(o.i) : o.reg;
    }
    d->insns.push_back(in);
  }
  // Running off the end returns (without a value).
  d->insns.push_back(IInsn{MIR_RET, f.line, false, {0, 0, 0}, uint32_t(d->ops.size()), 0, nullptr});
  f.interp = std::move(d);
  return *f.interp;
}

// A float result with the slot's upper half cleared; the value is computed before the clearing.
void SetSlotF(MIR_val_t& slot, float x) {
  slot.i = 0;
  slot.f = x;
}

// Only a pointer to the slots, so a copy passed by value still reads and writes the same
// registers.
struct Frame {
  MIR_val_t* regs;

  // Displacement + base + index * scale: with 16, a base of 1000, an index of 5 and a scale of 8
  // the address is 1056.
  char* Addr(const IOp& o) const { // address arithmetic wraps, as the machine's does
    uint64_t a = uint64_t(o.i);
    if (o.reg) a += regs[o.reg - 1].u;
    if (o.index) a += regs[o.index - 1].u * o.scale;
    return reinterpret_cast<char*>(a);
  }
  int64_t I(const IOp& o) const {
    if (o.kind == K::Reg) [[likely]]
      return regs[o.reg].i;
    return Load(Addr(o), o.type).i;
  }
  float F(const IOp& o) const {
    if (o.kind == K::Reg) [[likely]]
      return regs[o.reg].f;
    return Load(Addr(o), MIR_T_F).f;
  }
  double D(const IOp& o) const {
    if (o.kind == K::Reg) [[likely]]
      return regs[o.reg].d;
    return Load(Addr(o), MIR_T_D).d;
  }
  void Set(const IOp& o, MIR_val_t v) const {
    if (o.kind == K::Reg) [[likely]]
      regs[o.reg] = v;
    else
      Store(Addr(o), o.type, v);
  }
  void SetI(const IOp& o, int64_t x) const { MIR_val_t v; v.i = x; Set(o, v); }
  void SetF(const IOp& o, float x) const { MIR_val_t v; v.i = 0; v.f = x; Set(o, v); }
  void SetD(const IOp& o, double x) const { MIR_val_t v; v.d = x; Set(o, v); }
};

// Hands libffi the address of each argument slot, from which it reads as many bytes as the
// argument's type has.
void CallNative(CallSite& site, void* addr, MIR_val_t* args, MIR_val_t* result) {
  size_t n = site.proto->args.size();
  void** ptrs = static_cast<void**>(alloca((n + 1) * sizeof(void*)));
  for (size_t i = 0; i < n; ++i) ptrs[i] = &args[i];
  MIR_val_t r;
  r.i = 0;
  ffi_call(&site.cif, FFI_FN(addr), &r, ptrs);
  // Brings a narrow result to its 64-bit form, so that registers do not receive stray upper bits.
  if (!site.proto->results.empty()) *result = Extend(r, site.proto->results[0]);
}

// The argument array is allocated here and not in Run, so its stack is given back after each call;
// in Run, a call inside a loop would grow the stack on every pass.
void DoCall(MIR_context* ctx, const IInsn& in, const IOp* ops, Frame fr) {
  CallSite& site = *in.call;
  const MirProto& p = *site.proto;
  size_t nres = p.results.size(), nargs = p.args.size();
  MIR_val_t* args = static_cast<MIR_val_t*>(alloca((nargs + 1) * sizeof(MIR_val_t)));
  for (size_t i = 0; i < nargs; ++i) {
    // Skips the prototype, the callee and the result operands.
    const IOp& o = ops[2 + nres + i];
    if (p.args[i] == MIR_T_F) { args[i].i = 0; args[i].f = fr.F(o); }
    else if (p.args[i] == MIR_T_D) args[i].d = fr.D(o);
    else args[i].i = fr.I(o);
  }
  MIR_val_t result;
  result.i = 0;
  MIR_item* callee = site.callee;
  if (!callee) {
    void* addr = reinterpret_cast<void*>(fr.I(ops[1]));
    // A function pointer may be the entry closure of an interpreted function. Running that
    // function directly saves the way through libffi and back.
    auto known = ctx->interpEntries.find(addr);
    if (known != ctx->interpEntries.end()) callee = known->second;
    else CallNative(site, addr, args, &result);
  }
  if (callee) Run(ctx, callee, args, &result);
  // Also happens after a failed call, storing the zero from above; Run looks at the failure flag
  // only after this returns.
  if (nres) fr.Set(ops[2], result);
}

} // namespace

// The deepest call's line is the hook's; a stop may read the record meanwhile.
static void ReportLine(MIR_context* ctx, size_t depth, uint16_t line) {
  if (depth < MIR_context::kInterpFrames) ctx->interpCalls[depth].line = line;
  ctx->lineHook(ctx, line);
}

// Ends the interpreted call with the error already set: the hook hears it while every frame below is
// intact, and each interpreted caller then returns at its call. The error is set in a statement of
// its own before, so that no temporary is alive when a hook long-jumps out.
static bool FailCall(MIR_context* ctx) {
  if (ctx->failHook) ctx->failHook(ctx, ctx->error.c_str());
  ctx->interpFailed = true;
  return false;
}

// A function whose instructions were released after its machine code was placed, never decoded
// before: the code runs.
static bool RunMachineCode(MIR_context* ctx, const MirFunc& f, const MIR_val_t* args, MIR_val_t* result) {
  const MirProto& p = f.sig;
  const MIR_ff_call_t call = MIR_get_ff_call(ctx, p.results.size(), p.results.data(), p.args.size(), p.args.data());
  if (!call) {
    MirFail(ctx, "code generation failed: no executable memory");
    return FailCall(ctx);
  }
  // Slot 0 takes the result and the arguments start at slot 1. This path returns before Run counts
  // a call, so it adds neither to the depth nor to the frame records.
  MIR_val_t* slots = static_cast<MIR_val_t*>(alloca((p.args.size() + 1) * sizeof(MIR_val_t)));
  slots[0].i = 0;
  std::copy(args, args + p.args.size(), slots + 1);
  call(f.machineCode, slots);
  if (!p.results.empty()) *result = slots[0];
  return true;
}

// Returns false when the call failed, with ctx->error set. *result is written only by a return
// that carries a value, so callers set it to zero beforehand.
static bool Run(MIR_context* ctx, MIR_item* item, const MIR_val_t* args, MIR_val_t* result) {
  // Cleared only by the outermost call. A failure below a native function must survive until the
  // interpreted caller of that native function tests the flag.
  if (ctx->interpDepth == 0) ctx->interpFailed = false;
  // With a decoded copy at hand, the function is still interpreted although its instructions are
  // gone.
  if (item->func->released && !item->func->interp) return RunMachineCode(ctx, *item->func, args, result);
  // A leaf may take one frame past the limit, as in machine code, which does not count it.
  const size_t limit = MIR_context::kMaxCallDepth + (item->func->leaf ? 1 : 0);
  // With kMaxCallDepth calls active, a leaf still runs and any other function fails. The test
  // comes before the depth is raised, so failing here has nothing to undo.
  if (ctx->interpDepth >= limit) {
    MirFail(ctx, "call depth limit of " + std::to_string(MIR_context::kMaxCallDepth) + " exceeded calling " +
                     item->name);
    return FailCall(ctx);
  }
  MirFunc& f = *item->func;
  MirInterpFunc& fn = f.interp ? *f.interp : Decode(ctx, item);
  Frame fr{static_cast<MIR_val_t*>(alloca((fn.nregs + fn.consts.size() + 1) * sizeof(MIR_val_t)))};
  // Registers start at zero on every call; the constants are then copied in behind them.
  memset(fr.regs, 0, fn.nregs * sizeof(MIR_val_t));
  if (!fn.consts.empty()) memcpy(fr.regs + fn.nregs, fn.consts.data(), fn.consts.size() * sizeof(MIR_val_t));
  // Arguments occupy the first registers in order. Narrow ones are extended here because callers
  // may leave anything in the upper bits.
  for (size_t i = 0; i < f.sig.args.size(); ++i) fr.regs[i] = Extend(args[i], f.sig.args[i]);
  char* frame = fn.frameSize ? static_cast<char*>(alloca(fn.frameSize + 15)) : nullptr;
  // Rounds up to 16 bytes within the 15 spare ones. Without blocks the pointer is null and stays
  // null, as 15 & ~15 is 0.
  frame = reinterpret_cast<char*>((uintptr_t(frame) + 15) & ~uintptr_t(15));
  size_t depth = ctx->interpDepth++;
  // Calls deeper than kInterpFrames run normally but leave no record.
  if (depth < MIR_context::kInterpFrames) ctx->interpCalls[depth] = {item, 0, fr.regs};
  MIR_val_t* const regs = fr.regs;
  uint16_t lastLine = 0;
// The accessors take the slot directly when no operand is in memory, and otherwise go through
// Frame, which tests the operand's kind.
#define GI(k) (in.fast ? regs[in.s[k]].i : fr.I(o[k]))
#define GF(k) (in.fast ? regs[in.s[k]].f : fr.F(o[k]))
#define GD(k) (in.fast ? regs[in.s[k]].d : fr.D(o[k]))
#define SI(x) (in.fast ? void(regs[in.s[0]].i = (x)) : fr.SetI(o[0], (x)))
#define SF(x) (in.fast ? SetSlotF(regs[in.s[0]], (x)) : fr.SetF(o[0], (x)))
#define SD(x) (in.fast ? void(regs[in.s[0]].d = (x)) : fr.SetD(o[0], (x)))
  const IInsn* code = fn.insns.data();
  const IOp* opsBase = fn.ops.data();
  for (size_t pc = 0;;) {
    // pc already points to the next instruction, so a taken branch simply overwrites it.
    const IInsn& in = code[pc++];
    const IOp* o = opsBase + in.firstOp;
    // Reported only when the line changes within this call: coming back from a callee to the same
    // line does not report it again.
    if (ctx->lineHook) [[unlikely]]
      if (in.line != lastLine) ReportLine(ctx, depth, lastLine = in.line);
    switch (in.code) {
    case MIR_MOV: SI(GI(1)); break;
    case MIR_FMOV: SF(GF(1)); break;
    case MIR_DMOV: SD(GD(1)); break;
    case MIR_EXT8: SI(int8_t(GI(1))); break;
    case MIR_EXT16: SI(int16_t(GI(1))); break;
    case MIR_EXT32: SI(int32_t(GI(1))); break;
    case MIR_UEXT8: SI(uint8_t(GI(1))); break;
    case MIR_UEXT16: SI(uint16_t(GI(1))); break;
    case MIR_UEXT32: SI(uint32_t(GI(1))); break;
    case MIR_I2F: SF(float(GI(1))); break;
    case MIR_I2D: SD(double(GI(1))); break;
    case MIR_F2I: SI(ToInt(GF(1))); break;
    case MIR_D2I: SI(ToInt(GD(1))); break;
    case MIR_F2D: SD(double(GF(1))); break;
    case MIR_D2F: SF(float(GD(1))); break;
    // Negates as unsigned, so the minimum value wraps to itself rather than overflowing.
    case MIR_NEG: SI(int64_t(0 - uint64_t(GI(1)))); break;
    case MIR_NEGS: SI(S32(0 - uint64_t(GI(1)))); break;
    case MIR_FNEG: SF(-GF(1)); break;
    case MIR_DNEG: SD(-GD(1)); break;
// Both operands are read into locals before the result is stored, so the destination may also be a
// source. E can use them as signed (a, b) or unsigned (ua, ub).
#define INT_OP(C, E)                                                                                                   \
  case C: {                                                                                                            \
    int64_t a = GI(1), b = GI(2);                                                                                      \
    uint64_t ua = uint64_t(a), ub = uint64_t(b);                                                                       \
    (void)ua, (void)ub;                                                                                                \
    SI(int64_t(E));                                                                                                    \
    break;                                                                                                             \
  }
      // The forms ending in S work on the low 32 bits, and their arithmetic results are
      // sign-extended: ADDS of 2147483647 and 1 gives -2147483648. Unsigned division by zero gives
      // 0 and its remainder the dividend, as in the signed helpers. Shift counts are masked, so a
      // 64-bit shift by 65 shifts by 1. Comparisons give 0 or 1.
      INT_OP(MIR_ADD, ua + ub)
      INT_OP(MIR_ADDS, S32(ua + ub))
      INT_OP(MIR_SUB, ua - ub)
      INT_OP(MIR_SUBS, S32(ua - ub))
      INT_OP(MIR_MUL, ua * ub)
      INT_OP(MIR_MULS, S32(ua * ub))
      INT_OP(MIR_DIV, Div(a, b))
      INT_OP(MIR_DIVS, Div32(a, b))
      INT_OP(MIR_UDIV, ub == 0 ? 0 : ua / ub)
      INT_OP(MIR_UDIVS, uint32_t(ub) == 0 ? 0 : S32(uint32_t(ua) / uint32_t(ub)))
      INT_OP(MIR_MOD, Mod(a, b))
      INT_OP(MIR_MODS, Mod32(a, b))
      INT_OP(MIR_UMOD, ub == 0 ? ua : ua % ub)
      INT_OP(MIR_UMODS, S32(uint32_t(ub) == 0 ? uint32_t(ua) : uint32_t(ua) % uint32_t(ub)))
      INT_OP(MIR_AND, ua & ub)
      INT_OP(MIR_ANDS, S32(ua & ub))
      INT_OP(MIR_OR, ua | ub)
      INT_OP(MIR_ORS, S32(ua | ub))
      INT_OP(MIR_XOR, ua ^ ub)
      INT_OP(MIR_XORS, S32(ua ^ ub))
      INT_OP(MIR_LSH, ua << (ub & 63))
      INT_OP(MIR_LSHS, S32(uint32_t(ua) << (ub & 31)))
      INT_OP(MIR_RSH, a >> (ub & 63))
      INT_OP(MIR_RSHS, int32_t(a) >> (ub & 31))
      INT_OP(MIR_URSH, ua >> (ub & 63))
      INT_OP(MIR_URSHS, S32(uint32_t(ua) >> (ub & 31)))
      INT_OP(MIR_EQ, a == b)
      INT_OP(MIR_EQS, int32_t(a) == int32_t(b))
      INT_OP(MIR_NE, a != b)
      INT_OP(MIR_NES, int32_t(a) != int32_t(b))
      INT_OP(MIR_LT, a < b)
      INT_OP(MIR_LTS, int32_t(a) < int32_t(b))
      INT_OP(MIR_ULT, ua < ub)
      INT_OP(MIR_ULTS, uint32_t(ua) < uint32_t(ub))
      INT_OP(MIR_LE, a <= b)
      INT_OP(MIR_LES, int32_t(a) <= int32_t(b))
      INT_OP(MIR_ULE, ua <= ub)
      INT_OP(MIR_ULES, uint32_t(ua) <= uint32_t(ub))
      INT_OP(MIR_GT, a > b)
      INT_OP(MIR_GTS, int32_t(a) > int32_t(b))
      INT_OP(MIR_UGT, ua > ub)
      INT_OP(MIR_UGTS, uint32_t(ua) > uint32_t(ub))
      INT_OP(MIR_GE, a >= b)
      INT_OP(MIR_GES, int32_t(a) >= int32_t(b))
      INT_OP(MIR_UGE, ua >= ub)
      INT_OP(MIR_UGES, uint32_t(ua) >= uint32_t(ub))
#undef INT_OP
#define FP_OP(C, GET, SET, E)                                                                                          \
  case C: {                                                                                                            \
    auto a = G##GET(1), b = G##GET(2);                                                                                 \
    SET(E);                                                                                                            \
    break;                                                                                                             \
  }
      FP_OP(MIR_FADD, F, SF, a + b)
      FP_OP(MIR_FSUB, F, SF, a - b)
      FP_OP(MIR_FMUL, F, SF, a * b)
      FP_OP(MIR_FDIV, F, SF, a / b)
      FP_OP(MIR_DADD, D, SD, a + b)
      FP_OP(MIR_DSUB, D, SD, a - b)
      FP_OP(MIR_DMUL, D, SD, a * b)
      FP_OP(MIR_DDIV, D, SD, a / b)
      FP_OP(MIR_FEQ, F, SI, a == b)
      FP_OP(MIR_FNE, F, SI, a != b)
      FP_OP(MIR_FLT, F, SI, a < b)
      FP_OP(MIR_FLE, F, SI, a <= b)
      FP_OP(MIR_FGT, F, SI, a > b)
      FP_OP(MIR_FGE, F, SI, a >= b)
      FP_OP(MIR_DEQ, D, SI, a == b)
      FP_OP(MIR_DNE, D, SI, a != b)
      FP_OP(MIR_DLT, D, SI, a < b)
      FP_OP(MIR_DLE, D, SI, a <= b)
      FP_OP(MIR_DGT, D, SI, a > b)
      FP_OP(MIR_DGE, D, SI, a >= b)
#undef FP_OP
    case MIR_JMP: pc = in.s[0]; break;
    case MIR_BT: if (GI(1) != 0) pc = in.s[0]; break;
    // Looks at the low 32 bits only: 0x100000000 is taken by MIR_BT but not here.
    case MIR_BTS: if (int32_t(GI(1)) != 0) pc = in.s[0]; break;
    case MIR_BF: if (GI(1) == 0) pc = in.s[0]; break;
    case MIR_BFS: if (int32_t(GI(1)) == 0) pc = in.s[0]; break;
// For the float and double forms a NaN operand makes every condition false except "not equal", so
// a branch on a < b cannot be replaced by the opposite branch on a >= b.
#define BR_OP(C, GET, E)                                                                                               \
  case C: {                                                                                                            \
    auto a = G##GET(1), b = G##GET(2);                                                                                 \
    if (E) pc = in.s[0];                                                                                               \
    break;                                                                                                             \
  }
      BR_OP(MIR_BEQ, I, a == b)
      BR_OP(MIR_BEQS, I, int32_t(a) == int32_t(b))
      BR_OP(MIR_BNE, I, a != b)
      BR_OP(MIR_BNES, I, int32_t(a) != int32_t(b))
      BR_OP(MIR_BLT, I, a < b)
      BR_OP(MIR_BLTS, I, int32_t(a) < int32_t(b))
      BR_OP(MIR_UBLT, I, uint64_t(a) < uint64_t(b))
      BR_OP(MIR_UBLTS, I, uint32_t(a) < uint32_t(b))
      BR_OP(MIR_BLE, I, a <= b)
      BR_OP(MIR_BLES, I, int32_t(a) <= int32_t(b))
      BR_OP(MIR_UBLE, I, uint64_t(a) <= uint64_t(b))
      BR_OP(MIR_UBLES, I, uint32_t(a) <= uint32_t(b))
      BR_OP(MIR_BGT, I, a > b)
      BR_OP(MIR_BGTS, I, int32_t(a) > int32_t(b))
      BR_OP(MIR_UBGT, I, uint64_t(a) > uint64_t(b))
      BR_OP(MIR_UBGTS, I, uint32_t(a) > uint32_t(b))
      BR_OP(MIR_BGE, I, a >= b)
      BR_OP(MIR_BGES, I, int32_t(a) >= int32_t(b))
      BR_OP(MIR_UBGE, I, uint64_t(a) >= uint64_t(b))
      BR_OP(MIR_UBGES, I, uint32_t(a) >= uint32_t(b))
      BR_OP(MIR_FBEQ, F, a == b)
      BR_OP(MIR_FBNE, F, a != b)
      BR_OP(MIR_FBLT, F, a < b)
      BR_OP(MIR_FBLE, F, a <= b)
      BR_OP(MIR_FBGT, F, a > b)
      BR_OP(MIR_FBGE, F, a >= b)
      BR_OP(MIR_DBEQ, D, a == b)
      BR_OP(MIR_DBNE, D, a != b)
      BR_OP(MIR_DBLT, D, a < b)
      BR_OP(MIR_DBLE, D, a <= b)
      BR_OP(MIR_DBGT, D, a > b)
      BR_OP(MIR_DBGE, D, a >= b)
#undef BR_OP
    case MIR_ALLOCA: SI(int64_t(frame + GI(1))); break;
    case MIR_CALL:
      // Recorded even without a line hook, so that outer frames can tell which line they are
      // calling from.
      if (depth < MIR_context::kInterpFrames) ctx->interpCalls[depth].line = in.line;
      DoCall(ctx, in, o, fr);
      // Tested after native calls too, since native code may have called back into an interpreted
      // function that failed.
      if (ctx->interpFailed) [[unlikely]] {
        ctx->interpDepth = depth;
        return false;
      }
      break;
    case MIR_RET:
      // The appended return has no operands and leaves *result as the caller set it.
      if (in.nops) {
        MIR_type_t t = f.sig.results[0];
        MIR_val_t v;
        v.i = 0;
        if (t == MIR_T_F) v.f = GF(0);
        else if (t == MIR_T_D) v.d = GD(0);
        else v = Extend(MIR_val_t{GI(0)}, t);
        *result = v;
      }
      ctx->interpDepth = depth;
      return true;
    default: break;
    }
  }
#undef GI
#undef GF
#undef GD
#undef SI
#undef SF
#undef SD
}

namespace {

// Must outlive the closure, which refers to the cif and receives this object as its user data; the
// cif in turn points into args.
struct EntrySig {
  ffi_cif cif;
  std::vector<ffi_type*> args;
  MIR_context* ctx;
  MIR_item* item;
};

// Where native code enters the interpreter. The outcome of Run is not passed on, as a C caller has
// no channel for it: after a failure the native code receives zero, and the interpreted caller
// above it, if there is one, stops through interpFailed.
void EntryHandler(ffi_cif*, void* ret, void** args, void* user) {
  auto* sig = static_cast<EntrySig*>(user);
  const MirProto& p = sig->item->func->sig;
  MIR_val_t* vals = static_cast<MIR_val_t*>(alloca((p.args.size() + 1) * sizeof(MIR_val_t)));
  for (size_t i = 0; i < p.args.size(); ++i) vals[i] = Load(args[i], p.args[i]);
  MIR_val_t r;
  r.i = 0;
  Run(sig->ctx, sig->item, vals, &r);
  if (p.results.empty()) return;
  MIR_type_t t = p.results[0];
  if (t == MIR_T_F) memcpy(ret, &r.f, 4);
  else memcpy(ret, &r, 8); // narrow results are returned widened to a full register
}

} // namespace

// Creates the entry once and then returns the same address, so pointers to one function compare
// equal.
void* MirInterpEntry(MIR_context* ctx, MIR_item* item) {
  MirFunc& f = *item->func;
  if (f.interpEntry) return f.interpEntry;
  auto sig = std::make_shared<EntrySig>();
  sig->ctx = ctx;
  sig->item = item;
  for (MIR_type_t t : f.sig.args) sig->args.push_back(FfiType(t));
  MIR_type_t rt = f.sig.results.empty() ? MIR_T_UNDEF : f.sig.results[0];
  // Narrow integer results go back extended to the whole register, as generated code returns them.
  ffi_type* ret = MirIsIntType(rt) ? &ffi_type_sint64 : FfiType(rt);
  ffi_prep_cif(&sig->cif, FFI_DEFAULT_ABI, unsigned(sig->args.size()), ret, sig->args.data());
  void* code = nullptr;
  auto* closure = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &code));
  ffi_prep_closure_loc(closure, &sig->cif, EntryHandler, sig.get(), code);
  ctx->closures.push_back(closure);
  // The closure holds a bare pointer to sig; this reference keeps it alive.
  ctx->keepAlive.push_back(sig);
  // Keyed by the executable address, the one that programs hold as a function pointer, so that
  // DoCall can recognise it.
  ctx->interpEntries[code] = item;
  f.interpEntry = code;
  return code;
}

// vals must hold nargs values. results may be null when the value is not wanted.
bool MIR_interp_arr(MIR_context_t ctx, MIR_item_t func, MIR_val_t* results, size_t nargs, const MIR_val_t* vals) {
  func = MirResolve(func);
  if (func->type != MIR_func_item || !func->module->linked) return MirFail(ctx, "interpreting an unlinked function");
  if (nargs != func->func->sig.args.size()) return MirFail(ctx, "wrong argument count for " + func->name);
  MIR_val_t r;
  r.i = 0;
  if (!Run(ctx, func, vals, results ? results : &r)) return false;
  // Drops an error left by earlier work, so that after success the message is empty.
  ctx->error.clear();
  return true;
}

// Each variable argument must be passed as a MIR_val_t; a plain int or double would be read
// wrongly. nargs is compared with the signature only after the values have been read, so it must
// match what was really passed.
bool MIR_interp(MIR_context_t ctx, MIR_item_t func, MIR_val_t* results, size_t nargs, ...) {
  MIR_val_t* vals = static_cast<MIR_val_t*>(alloca((nargs + 1) * sizeof(MIR_val_t)));
  va_list ap;
  va_start(ap, nargs);
  for (size_t i = 0; i < nargs; ++i) vals[i] = va_arg(ap, MIR_val_t);
  va_end(ap);
  return MIR_interp_arr(ctx, func, results, nargs, vals);
}

size_t MIR_interp_depth(MIR_context_t ctx) { return ctx->interpDepth; }

// Index 0 is the outermost call. Without a line hook, the line is that of the frame's latest call
// instruction, or 0 before the first.
bool MIR_interp_frame(MIR_context_t ctx, size_t index, MIR_item_t* func, uint16_t* line) {
  if (index >= ctx->interpDepth || index >= MIR_context::kInterpFrames) return false;
  *func = ctx->interpCalls[index].func;
  *line = ctx->interpCalls[index].line;
  return true;
}

// Needed after a long jump out of a hook or a native function, because the skipped frames never
// reach the code in Run that restores the depth. The caller passes the depth it noted before; a
// larger value than the current one is ignored.
void MIR_interp_unwind(MIR_context_t ctx, size_t depth) {
  if (depth < ctx->interpDepth) ctx->interpDepth = depth;
}

// The pointer leads into the running call's stack frame and is dead once that call ends. Register
// n is at index n - 1.
MIR_val_t* MIR_interp_frame_regs(MIR_context_t ctx, size_t index) {
  if (index >= ctx->interpDepth || index >= MIR_context::kInterpFrames) return nullptr;
  return ctx->interpCalls[index].regs;
}

// The loop reads the hook before each instruction, so a change also affects functions already
// running; null turns reporting off.
void MIR_interp_set_line_hook(MIR_context_t ctx, MIR_interp_line_hook_t hook) { ctx->lineHook = hook; }

// The hook may return, and the failure then passes up through the callers, or long-jump away.
void MIR_interp_set_fail_hook(MIR_context_t ctx, MIR_interp_fail_hook_t hook) { ctx->failHook = hook; }
