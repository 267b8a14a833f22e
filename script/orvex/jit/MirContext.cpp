// Building the kit's modules: contexts, items, operands, instructions, and the check that a
// finished function is well formed (both back ends rely on it).

#include "script/orvex/jit/MirInternal.h"

#include <algorithm>
#include <cstdarg>
#include <ffi.h>

// The constructor below counts through the comparison codes and adds 43 to reach the matching
// branch, so a changed numbering has to stop the build here. The eq and ne groups take 5 codes
// each and lt, le and gt take 7 each, so ge starts at 68 + 10 + 21 = 99 and its double form is
// 104.
static_assert(MIR_EQ == 68 && MIR_DGE == 104 && MIR_BEQ == MIR_EQ + 43 && MIR_DBGE == MIR_DGE + 43);
static_assert(MIR_F2I == 16 && MIR_D2F == 21 && MIR_ADD == 30 && MIR_MODS == 53 && MIR_URSHS == 67);

// The name is stored as a bare pointer, so it must outlive the table: a literal or a static
// string.
void MirShapeTable::set(MIR_insn_code_t c, const char* name, uint8_t n, bool out, MirClass a, MirClass b,
                        MirClass d) {
  shapes[c] = {n, out, {a, b, d}};
  names[c] = name;
}

// Fills the table that CheckInsn and MIR_new_insn read operand counts and classes from. A code
// that is not set here keeps no name, and that is how CheckInsn tells it from a real instruction.
MirShapeTable::MirShapeTable() {
  using C = MirClass;
  set(MIR_MOV, "mov", 2, true, C::Int, C::Int);
  set(MIR_FMOV, "fmov", 2, true, C::Float, C::Float);
  set(MIR_DMOV, "dmov", 2, true, C::Double, C::Double);
  const std::pair<MIR_insn_code_t, const char*> exts[] = {{MIR_EXT8, "ext8"},   {MIR_EXT16, "ext16"},
                                                          {MIR_EXT32, "ext32"}, {MIR_UEXT8, "uext8"},
                                                          {MIR_UEXT16, "uext16"}, {MIR_UEXT32, "uext32"},
                                                          {MIR_NEG, "neg"},     {MIR_NEGS, "negs"}};
  for (auto [c, n] : exts) set(c, n, 2, true, C::Int, C::Int);
  set(MIR_I2F, "i2f", 2, true, C::Float, C::Int);
  set(MIR_I2D, "i2d", 2, true, C::Double, C::Int);
  set(MIR_F2I, "f2i", 2, true, C::Int, C::Float);
  set(MIR_D2I, "d2i", 2, true, C::Int, C::Double);
  set(MIR_F2D, "f2d", 2, true, C::Double, C::Float);
  set(MIR_D2F, "d2f", 2, true, C::Float, C::Double);
  set(MIR_FNEG, "fneg", 2, true, C::Float, C::Float);
  set(MIR_DNEG, "dneg", 2, true, C::Double, C::Double);
  const std::pair<MIR_insn_code_t, const char*> ints[] = {
      {MIR_ADD, "add"},   {MIR_ADDS, "adds"},   {MIR_SUB, "sub"},   {MIR_SUBS, "subs"},   {MIR_MUL, "mul"},
      {MIR_MULS, "muls"}, {MIR_DIV, "div"},     {MIR_DIVS, "divs"}, {MIR_UDIV, "udiv"},   {MIR_UDIVS, "udivs"},
      {MIR_MOD, "mod"},   {MIR_MODS, "mods"},   {MIR_UMOD, "umod"}, {MIR_UMODS, "umods"}, {MIR_AND, "and"},
      {MIR_ANDS, "ands"}, {MIR_OR, "or"},       {MIR_ORS, "ors"},   {MIR_XOR, "xor"},     {MIR_XORS, "xors"},
      {MIR_LSH, "lsh"},   {MIR_LSHS, "lshs"},   {MIR_RSH, "rsh"},   {MIR_RSHS, "rshs"},   {MIR_URSH, "ursh"},
      {MIR_URSHS, "urshs"}};
  for (auto [c, n] : ints) set(c, n, 3, true, C::Int, C::Int, C::Int);
  const std::pair<MIR_insn_code_t, const char*> floats[] = {
      {MIR_FADD, "fadd"}, {MIR_FSUB, "fsub"}, {MIR_FMUL, "fmul"}, {MIR_FDIV, "fdiv"}};
  for (auto [c, n] : floats) set(c, n, 3, true, C::Float, C::Float, C::Float);
  const std::pair<MIR_insn_code_t, const char*> doubles[] = {
      {MIR_DADD, "dadd"}, {MIR_DSUB, "dsub"}, {MIR_DMUL, "dmul"}, {MIR_DDIV, "ddiv"}};
  for (auto [c, n] : doubles) set(c, n, 3, true, C::Double, C::Double, C::Double);
  // Comparisons and their branches, walked from the numbering: each group is
  // (64-bit, 32-bit, [unsigned 64, unsigned 32,] float, double, reserved).
  static const char* const cmpNames[] = {"eq", "ne", "lt", "le", "gt", "ge"};
  // Static because the table keeps only the c_str() pointers of these built names, which must stay
  // valid after the constructor returns.
  static std::string storage[MIR_INSN_BOUND];
  int code = MIR_EQ;
  for (int g = 0; g < 6; ++g) {
    // Equality gives the same answer for signed and unsigned values, so only lt, le, gt and ge
    // have unsigned forms.
    bool withUnsigned = g >= 2;
    std::string base = cmpNames[g];
    std::vector<std::pair<std::string, C>> forms = {{base, C::Int}, {base + "s", C::Int}};
    if (withUnsigned) forms.insert(forms.end(), {{"u" + base, C::Int}, {"u" + base + "s", C::Int}});
    forms.insert(forms.end(), {{"f" + base, C::Float}, {"d" + base, C::Double}});
    for (auto& [name, cls] : forms) {
      storage[code] = name;
      set(MIR_insn_code_t(code), storage[code].c_str(), 3, true, C::Int, cls, cls);
      // The b goes after a u, f or d prefix and otherwise in front: "ult" gives "ublt", "dge"
      // gives "dbge", "lts" gives "blts". None of the six base names starts with one of those
      // letters, so the first letter is enough to decide.
      std::string bname = name[0] == 'u' || name[0] == 'f' || name[0] == 'd' ? name.substr(0, 1) + "b" + name.substr(1)
                                                                                : "b" + name;
      // For example eq is 68 and its branch beq is 111. The branch takes a label in place of the
      // integer result and compares the same two operand classes.
      storage[code + 43] = bname;
      set(MIR_insn_code_t(code + 43), storage[code + 43].c_str(), 3, false, C::Label, cls, cls);
      ++code;
    }
    // Each group ends in a code without an instruction; failing to step over it would shift the
    // codes of all later groups.
    ++code; // reserved
  }
  set(MIR_JMP, "jmp", 1, false, C::Label);
  set(MIR_BT, "bt", 2, false, C::Label, C::Int);
  set(MIR_BTS, "bts", 2, false, C::Label, C::Int);
  set(MIR_BF, "bf", 2, false, C::Label, C::Int);
  set(MIR_BFS, "bfs", 2, false, C::Label, C::Int);
  set(MIR_CALL, "call", 0, false, C::Int);
  set(MIR_RET, "ret", 0, false, C::Int);
  set(MIR_ALLOCA, "alloca", 2, true, C::Int, C::Int);
  set(MIR_LABEL, "label", 0, false, C::Int);
}

namespace {

constexpr double kApiVersion = 0.1;

// Creates an item owned by the current module, so MIR_new_module has to come first. The raw
// pointer stays good while the item list grows, because the list holds owning pointers and not the
// items themselves.
MIR_item* NewItem(MIR_context* ctx, MIR_item_type_t type, const char* name) {
  auto item = std::make_unique<MIR_item>();
  item->type = type;
  item->name = name;
  item->module = ctx->current;
  MIR_item* raw = item.get();
  ctx->current->items.push_back(std::move(item));
  return raw;
}

// Keeps only the types of the parameters; their names are dropped. Both functions and prototypes
// get their signature from here, so CheckCall and the return check see the same form.
MirProto MakeProto(size_t nres, const MIR_type_t* res, size_t nargs, const MIR_var_t* vars) {
  MirProto p;
  p.results.assign(res, res + nres);
  for (size_t i = 0; i < nargs; ++i) p.args.push_back(vars[i].type);
  return p;
}

// In the current module's blocks, which are made spare with its functions' instructions once its
// code is placed: an instruction may be one of a released module.
MIR_insn* NewInsn(MIR_context* ctx, MIR_insn_code_t code) {
  MirInsnArena& arena = ctx->current->insns;
  // lastUsed counts the cells handed out from the last block only, and a block of size class c
  // holds kFirstBlock << c cells. When the two are equal the block is full and another is needed.
  if (arena.blocks.empty() || arena.lastUsed == MirInsnArena::kFirstBlock << arena.blocks.back().sizeClass) {
    // Blocks double in size up to the largest class: class 0 holds kFirstBlock instructions, class
    // 3 eight times as many. A spare must come from the list of its own class, since its capacity
    // is worked out from the class alone.
    const size_t sizeClass =
        arena.blocks.empty() ? 0 : std::min(arena.blocks.back().sizeClass + 1, MirInsnArena::kSizes - 1);
    auto& spares = ctx->spareBlocks[sizeClass];
    if (spares.empty()) {
      const size_t size = MirInsnArena::kFirstBlock << sizeClass;
      arena.blocks.push_back({std::unique_ptr<MIR_insn[]>(new MIR_insn[size]), sizeClass});
      // Counts only newly allocated cells; a reused spare was counted when it was first made.
      ctx->insnsHeld += size;
    } else {
      arena.blocks.push_back({std::move(spares.back()), sizeClass});
      spares.pop_back();
    }
    arena.lastUsed = 0;
  }
  // The cell may have served an earlier instruction, so the fields below are reset one by one. A
  // leftover mark, link or operand would otherwise show up in the new instruction.
  MIR_insn& insn = arena.blocks.back().insns[arena.lastUsed++];
  insn.code = code;
  insn.line = 0;
  insn.depthCount = insn.unreached = false;
  insn.prev = insn.next = nullptr;
  insn.ops.clear();
  return &insn;
}

// Everything but float and double counts as Int, even MIR_T_UNDEF, which is why CheckOp tests for
// that type separately.
MirClass ClassOf(MIR_type_t t) {
  return t == MIR_T_F ? MirClass::Float : t == MIR_T_D ? MirClass::Double : MirClass::Int;
}

// The labels placed in a function, sorted by address.
using LabelSet = std::vector<const MIR_insn*>;

// Checks one operand of a finished function; returns an error text, or null when it is well formed.
const char* CheckOp(const MirFunc& f, const MIR_op_t& op, MirClass cls, bool out,
                    const LabelSet& labels) {
  // Registers are numbered from 1 and register r lives in regs[r - 1]. Number 0 means no register,
  // so it fails here.
  auto regOk = [&](MIR_reg_t r, MirClass c) {
    return r >= 1 && r <= f.regs.size() && ClassOf(f.regs[r - 1].type) == c;
  };
  switch (op.mode) {
  case MIR_OP_REG:
    if (cls == MirClass::Label || !regOk(op.u.reg, cls)) return "register of a wrong type or number";
    return nullptr;
  case MIR_OP_MEM:
    if (cls == MirClass::Label || ClassOf(op.u.mem.type) != cls || op.u.mem.type == MIR_T_UNDEF)
      return "memory operand of a wrong type";
    // A base or index of 0 is simply absent; one that is present must be an integer register.
    if ((op.u.mem.base && !regOk(op.u.mem.base, MirClass::Int)) ||
        (op.u.mem.index && !regOk(op.u.mem.index, MirClass::Int)))
      return "memory operand with a wrong base or index";
    if (op.u.mem.index && op.u.mem.scale != 1 && op.u.mem.scale != 2 && op.u.mem.scale != 4 && op.u.mem.scale != 8)
      return "memory operand with a wrong scale";
    // The displacement must survive a round trip through 32 signed bits: 2147483647 passes,
    // 2147483648 does not.
    if (op.u.mem.disp != int32_t(op.u.mem.disp)) return "memory displacement out of range";
    return nullptr;
  case MIR_OP_INT:
  case MIR_OP_REF:
    // A constant or an item's address can be read but not written, so it is refused as an output
    // as well as in a float, double or label place.
    if (out || cls != MirClass::Int) return "integer operand in a wrong place";
    if (op.mode == MIR_OP_REF && op.u.ref->type == MIR_proto_item) return "prototype used as a value";
    return nullptr;
  case MIR_OP_FLOAT:
    return !out && cls == MirClass::Float ? nullptr : "float operand in a wrong place";
  case MIR_OP_DOUBLE:
    return !out && cls == MirClass::Double ? nullptr : "double operand in a wrong place";
  case MIR_OP_LABEL:
    if (cls != MirClass::Label) return "label in a wrong place";
    // Finds labels that were created but never put into this function, as well as those placed in
    // another one. The search needs the sorted order that MIR_finish_func sets up.
    return std::binary_search(labels.begin(), labels.end(), op.u.label) ? nullptr : "label not placed in the function";
  default:
    return "undefined operand";
  }
}

// A call's operands are the prototype, the target, the results and then the arguments. The shape
// table cannot describe them because their number depends on the prototype: one result and two
// arguments make 5 operands.
const char* CheckCall(const MirFunc& f, const MIR_insn& insn, const LabelSet& labels) {
  if (insn.ops.size() < 2 || insn.ops[0].mode != MIR_OP_REF || insn.ops[0].u.ref->type != MIR_proto_item)
    return "call without a prototype";
  const MirProto& p = *insn.ops[0].u.ref->proto;
  const MIR_op_t& target = insn.ops[1];
  // The target may be a constant address, an integer register or a reference to an item, except a
  // prototype or a bss item, which are not code.
  bool targetOk = target.mode == MIR_OP_INT || (target.mode == MIR_OP_REG && !CheckOp(f, target, MirClass::Int, false, labels)) ||
                  (target.mode == MIR_OP_REF && target.u.ref->type != MIR_proto_item && target.u.ref->type != MIR_bss_item);
  if (!targetOk) return "call of a wrong target";
  if (insn.ops.size() != 2 + p.results.size() + p.args.size()) return "call with a wrong operand count";
  for (size_t i = 0; i < p.results.size(); ++i) {
    const char* e = CheckOp(f, insn.ops[2 + i], ClassOf(p.results[i]), true, labels);
    if (e) return e;
  }
  for (size_t i = 0; i < p.args.size(); ++i) {
    const char* e = CheckOp(f, insn.ops[2 + p.results.size() + i], ClassOf(p.args[i]), false, labels);
    if (e) return e;
  }
  return nullptr;
}

// Labels, calls and returns are dealt with before the table is used, since their entries there
// give 0 operands whatever they really carry.
const char* CheckInsn(const MirFunc& f, const MIR_insn& insn, const LabelSet& labels) {
  if (insn.code == MIR_LABEL) return nullptr;
  if (insn.code == MIR_CALL) return CheckCall(f, insn, labels);
  if (insn.code == MIR_RET) {
    // A return is measured against the function's own signature, with one operand for each result
    // in the same order.
    if (insn.ops.size() != f.sig.results.size()) return "return with a wrong operand count";
    for (size_t i = 0; i < insn.ops.size(); ++i) {
      const char* e = CheckOp(f, insn.ops[i], ClassOf(f.sig.results[i]), false, labels);
      if (e) return e;
    }
    return nullptr;
  }
  const MirInsnShape& s = MirShape(insn.code);
  if (!MirInsnName(insn.code)) return "unknown instruction";
  if (insn.ops.size() != s.nops) return "wrong operand count";
  // CheckOp would accept any integer operand here, so the demand for a constant needs its own
  // test.
  if (insn.code == MIR_ALLOCA && insn.ops[1].mode != MIR_OP_INT) return "alloca of a size that is not a constant";
  for (size_t i = 0; i < s.nops; ++i) {
    // Only operand 0 can be an output, and only where the shape says so; a branch has its label
    // there instead.
    const char* e = CheckOp(f, insn.ops[i], s.cls[i], s.firstIsOut && i == 0, labels);
    if (e) return e;
  }
  return nullptr;
}

} // namespace

const char* MirInsnName(MIR_insn_code_t code) { return code < MIR_INSN_BOUND ? MirShapes().names[code] : nullptr; }

// Returns false so that a caller can record the error and fail in one statement.
bool MirFail(MIR_context* ctx, const std::string& message) {
  ctx->error = message;
  return false;
}

// Follows a forward item one step to its definition. A forward without one comes back as itself,
// so the caller can still see that it is unresolved.
MIR_item* MirResolve(MIR_item* item) {
  return item->type == MIR_forward_item && item->def ? item->def : item;
}

size_t MirTypeSize(MIR_type_t t) {
  // Indexed by the numeric value of the type, so the entries must stay in the order of the
  // MIR_type_t enum.
  static const size_t sizes[] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 8, 0};
  return sizes[t];
}

MIR_context::~MIR_context() {
  // The closures are plain pointers from libffi, which only its own call can free; the container's
  // destructor would leave them allocated.
  for (void* c : closures) ffi_closure_free(c);
}

double MIR_get_api_version() { return kApiVersion; }
MIR_context_t MIR_init() { return new MIR_context; }
// Modules belong to the context, so module, item and instruction handles taken from it end here
// too.
void MIR_finish(MIR_context_t ctx) { delete ctx; }
// The text belongs to the context and holds only until the next failure or successful finish
// changes it.
const char* MIR_get_error(MIR_context_t ctx) { return ctx->error.c_str(); }

MIR_module_t MIR_new_module(MIR_context_t ctx, const char* name) {
  ctx->modules.push_back(std::make_unique<MIR_module>());
  ctx->current = ctx->modules.back().get();
  ctx->current->name = name;
  // The position in creation order, counted from 0. The new module also becomes the one that later
  // items and instructions go into.
  ctx->current->order = ctx->modules.size() - 1;
  return ctx->current;
}

MIR_item_t MIR_new_func_arr(MIR_context_t ctx, const char* name, size_t nres, const MIR_type_t* res_types,
                            size_t nargs, const MIR_var_t* vars) {
  MIR_item* item = NewItem(ctx, MIR_func_item, name);
  item->func = std::make_unique<MirFunc>();
  item->func->sig = MakeProto(nres, res_types, nargs, vars);
  item->func->regs.reserve(nargs + 16); // room for a small function's registers at once
  // Parameters take the first registers: with two parameters they are registers 1 and 2, and the
  // first MIR_new_func_reg call returns 3.
  for (size_t i = 0; i < nargs; ++i) item->func->regs.push_back({vars[i].type});
  // Only one function is remembered for MIR_finish_func, so starting another before finishing this
  // one replaces it.
  ctx->currentFunc = item;
  return item;
}

MIR_reg_t MIR_new_func_reg(MIR_context_t, MIR_item_t func, MIR_type_t type, const char*) {
  func->func->regs.push_back({type});
  // The size after the push is the new register's number, which keeps the numbering starting at 1.
  return MIR_reg_t(func->func->regs.size());
}

bool MIR_finish_func(MIR_context_t ctx) {
  MIR_item* item = ctx->currentFunc;
  // Cleared before the check, so a function that fails is no longer current either, and a second
  // call reports that there is nothing to finish.
  ctx->currentFunc = nullptr;
  if (!item) return MirFail(ctx, "no function to finish");
  MirFunc& f = *item->func;
  thread_local LabelSet labels; // kept, so that finishing a function allocates nothing
  labels.clear();
  // Labels are gathered in a pass of their own because a branch may name a label that comes later
  // in the list.
  for (MIR_insn* i = f.first; i; i = i->next)
    if (i->code == MIR_LABEL) labels.push_back(i);
  std::sort(labels.begin(), labels.end());
  for (MIR_insn* i = f.first; i; i = i->next) {
    const char* e = CheckInsn(f, *i, labels);
    if (e) {
      const char* n = MirInsnName(i->code);
      // Stops at the first bad instruction with a text such as "in function f: add: wrong operand
      // count", and leaves finished unset.
      return MirFail(ctx, "in function " + item->name + ": " + (n ? n : "?") + ": " + e);
    }
  }
  f.finished = true;
  ctx->error.clear();
  return true;
}

MIR_item_t MIR_new_proto_arr(MIR_context_t ctx, const char* name, size_t nres, const MIR_type_t* res_types,
                             size_t nargs, const MIR_var_t* vars) {
  MIR_item* item = NewItem(ctx, MIR_proto_item, name);
  item->proto = std::make_unique<MirProto>(MakeProto(nres, res_types, nargs, vars));
  return item;
}

MIR_item_t MIR_new_import(MIR_context_t ctx, const char* name) {
  auto& imports = ctx->current->imports;
  // Importing a name twice in one module gives the same item back; another module gets an item of
  // its own.
  if (const auto found = imports.find(name); found != imports.end()) return found->second;
  MIR_item* item = NewItem(ctx, MIR_import_item, name);
  imports.emplace(item->name, item);
  return item;
}

MIR_item_t MIR_new_forward(MIR_context_t ctx, const char* name) { return NewItem(ctx, MIR_forward_item, name); }

MIR_item_t MIR_new_bss(MIR_context_t ctx, const char* name, size_t size) {
  MIR_item* item = NewItem(ctx, MIR_bss_item, name);
  item->bssSize = size;
  return item;
}

MIR_op_t MIR_new_reg_op(MIR_context_t, MIR_reg_t reg) {
  MIR_op_t op{MIR_OP_REG, {}};
  op.u.reg = reg;
  return op;
}

MIR_op_t MIR_new_int_op(MIR_context_t, int64_t value) {
  MIR_op_t op{MIR_OP_INT, {}};
  op.u.i = value;
  return op;
}

MIR_op_t MIR_new_float_op(MIR_context_t, float value) {
  MIR_op_t op{MIR_OP_FLOAT, {}};
  op.u.f = value;
  return op;
}

MIR_op_t MIR_new_double_op(MIR_context_t, double value) {
  MIR_op_t op{MIR_OP_DOUBLE, {}};
  op.u.d = value;
  return op;
}

MIR_op_t MIR_new_ref_op(MIR_context_t, MIR_item_t item) {
  MIR_op_t op{MIR_OP_REF, {}};
  op.u.ref = item;
  return op;
}

MIR_op_t MIR_new_mem_op(MIR_context_t, MIR_type_t type, int64_t disp, MIR_reg_t base, MIR_reg_t index, uint8_t scale) {
  MIR_op_t op{MIR_OP_MEM, {}};
  // Without an index the scale means nothing and is stored as 1, so passing 0 does no harm there.
  // With an index it is kept as given and judged by CheckOp.
  op.u.mem = {type, index ? scale : uint8_t(1), base, index, disp};
  return op;
}

MIR_op_t MIR_new_label_op(MIR_context_t, MIR_label_t label) {
  MIR_op_t op{MIR_OP_LABEL, {}};
  op.u.label = label;
  return op;
}

// The instruction belongs to the current module but to no function until it is appended or
// inserted.
MIR_insn_t MIR_new_insn_arr(MIR_context_t ctx, MIR_insn_code_t code, size_t nops, const MIR_op_t* ops) {
  MIR_insn* insn = NewInsn(ctx, code);
  insn->ops.assign(ops, ops + nops);
  return insn;
}

MIR_insn_t MIR_new_insn(MIR_context_t ctx, MIR_insn_code_t code, ...) {
  // The operand count comes from the table, so the caller must pass exactly that many MIR_op_t
  // values. Calls and returns have 0 there and would lose their operands: a call is built with
  // MIR_new_insn_arr, a return with MIR_new_ret_insn.
  size_t n = code < MIR_INSN_BOUND ? MirShape(code).nops : 0;
  MIR_op_t ops[3];
  va_list ap;
  va_start(ap, code);
  for (size_t i = 0; i < n; ++i) ops[i] = va_arg(ap, MIR_op_t);
  va_end(ap);
  return MIR_new_insn_arr(ctx, code, n, ops);
}

MIR_insn_t MIR_new_ret_insn(MIR_context_t ctx, size_t nres, ...) {
  MIR_insn* insn = NewInsn(ctx, MIR_RET);
  va_list ap;
  va_start(ap, nres);
  // Reads exactly nres operands, each of which must be passed as a MIR_op_t.
  for (size_t i = 0; i < nres; ++i) insn->ops.push_back(va_arg(ap, MIR_op_t));
  va_end(ap);
  return insn;
}

// A label is itself an instruction: the same pointer serves as a branch operand and is placed in
// the list to mark the spot. Branches may therefore be built before it is placed.
MIR_label_t MIR_new_label(MIR_context_t ctx) { return NewInsn(ctx, MIR_LABEL); }

void MIR_append_insn(MIR_context_t, MIR_item_t func, MIR_insn_t insn) {
  MirFunc& f = *func->func;
  // The line is stamped when the instruction is attached, not when it is created.
  insn->line = f.line;
  insn->prev = f.last;
  insn->next = nullptr;
  (f.last ? f.last->next : f.first) = insn;
  f.last = insn;
  ++f.insnCount;
}

void MIR_insert_insn_before(MIR_context_t ctx, MIR_item_t func, MIR_insn_t before, MIR_insn_t insn) {
  // A null position means the end of the function.
  if (!before) return MIR_append_insn(ctx, func, insn);
  MirFunc& f = *func->func;
  // Takes the function's current line, not that of the instruction it is put in front of.
  insn->line = f.line;
  insn->next = before;
  insn->prev = before->prev;
  (before->prev ? before->prev->next : f.first) = insn;
  before->prev = insn;
  ++f.insnCount;
}

void MIR_remove_insn(MIR_context_t, MIR_item_t func, MIR_insn_t insn) {
  MirFunc& f = *func->func;
  (insn->prev ? insn->prev->next : f.first) = insn->next;
  (insn->next ? insn->next->prev : f.last) = insn->prev;
  // The links are cleared, so a loop that removes instructions must fetch the next one first. The
  // memory stays with the module's blocks, and the instruction can be put back elsewhere.
  insn->prev = insn->next = nullptr;
  --f.insnCount;
}

MIR_insn_t MIR_next_insn(MIR_insn_t insn) { return insn->next; }

MIR_insn_code_t MIR_insn_code(MIR_insn_t insn) { return insn->code; }
size_t MIR_insn_nops(MIR_insn_t insn) { return insn->ops.size(); }
MIR_op_t MIR_insn_op(MIR_insn_t insn, size_t n) { return insn->ops[n]; }

// Gives the register an instruction writes, or 0 if it writes none, which is unambiguous since
// registers start at 1. A move into memory also gives 0.
MIR_reg_t MIR_insn_output_reg(MIR_insn_t insn) {
  const MIR_op_t* out = nullptr;
  if (insn->code == MIR_CALL) {
    // Results start after the prototype and the target. Of several results only the first is
    // reported.
    if (!insn->ops[0].u.ref->proto->results.empty()) out = &insn->ops[2];
  } else if (insn->code != MIR_RET && insn->code != MIR_LABEL && MirShape(insn->code).firstIsOut) {
    out = &insn->ops[0];
  }
  return out && out->mode == MIR_OP_REG ? out->u.reg : 0;
}

// This flag and the two marks below are taken on the builder's word; the check in MIR_finish_func
// does not look at them.
void MIR_set_leaf(MIR_context_t, MIR_item_t func) { func->func->leaf = true; }
void MIR_mark_depth_count(MIR_context_t, MIR_insn_t insn) { insn->depthCount = true; }
void MIR_mark_unreached(MIR_context_t, MIR_insn_t jump) { jump->unreached = true; }

// Affects instructions attached from now on; those already in the list keep their line.
void MIR_set_curr_line(MIR_context_t, MIR_item_t func, uint16_t line) { func->func->line = line; }
uint16_t MIR_get_curr_line(MIR_context_t, MIR_item_t func) { return func->func->line; }
uint16_t MIR_insn_line(MIR_insn_t insn) { return insn->line; }
// Replaces an existing operand, so n must be below MIR_insn_nops; the new operand's form is
// examined only when the function is finished.
void MIR_insn_set_op(MIR_context_t, MIR_insn_t insn, size_t n, MIR_op_t op) { insn->ops[n] = op; }

const char* MIR_item_name(MIR_item_t item) { return item->name.c_str(); }
MIR_item_type_t MIR_item_type(MIR_item_t item) { return item->type; }
