#pragma once
// The JIT kit that compiled Orvex code is built with: a context holding modules of functions,
// prototypes, imports, forwards and zeroed data blocks; an instruction set over numbered
// registers; linking with an import resolver; an interpreter and a native x86-64 generator.
// Errors never end the process: failing operations return false (or null) and leave a message
// that MIR_get_error returns.

#include <cstddef>
#include <cstdint>
#include <string>

struct MIR_context;
struct MIR_module;
struct MIR_item;
struct MIR_insn;
using MIR_context_t = MIR_context*;
using MIR_module_t = MIR_module*;
using MIR_item_t = MIR_item*;
using MIR_insn_t = MIR_insn*;
using MIR_label_t = MIR_insn*;
using MIR_reg_t = uint32_t; // registers count from 1; 0 means "none" (a memory operand without index)

enum MIR_type_t : uint8_t {
  MIR_T_I8, MIR_T_U8, MIR_T_I16, MIR_T_U16, MIR_T_I32, MIR_T_U32, MIR_T_I64, MIR_T_U64,
  MIR_T_F, MIR_T_D, MIR_T_P, MIR_T_UNDEF
};

// Instruction codes. The numbers are part of the interface: the built-in library stores them
// as intrinsic codes. Codes marked reserved (extended precision) are not accepted.
enum MIR_insn_code_t : uint16_t {
  MIR_MOV, MIR_FMOV, MIR_DMOV, MIR_RESERVED_3,
  MIR_EXT8, MIR_EXT16, MIR_EXT32, MIR_UEXT8, MIR_UEXT16, MIR_UEXT32,
  MIR_I2F, MIR_I2D, MIR_RESERVED_12, MIR_RESERVED_13, MIR_RESERVED_14, MIR_RESERVED_15,
  MIR_F2I, MIR_D2I, MIR_RESERVED_18, MIR_F2D, MIR_RESERVED_20, MIR_D2F, MIR_RESERVED_22,
  MIR_RESERVED_23, MIR_RESERVED_24,
  MIR_NEG, MIR_NEGS, MIR_FNEG, MIR_DNEG, MIR_RESERVED_29,
  MIR_ADD, MIR_ADDS, MIR_FADD, MIR_DADD, MIR_RESERVED_34,
  MIR_SUB, MIR_SUBS, MIR_FSUB, MIR_DSUB, MIR_RESERVED_39,
  MIR_MUL, MIR_MULS, MIR_FMUL, MIR_DMUL, MIR_RESERVED_44,
  MIR_DIV, MIR_DIVS, MIR_UDIV, MIR_UDIVS, MIR_FDIV, MIR_DDIV, MIR_RESERVED_51,
  MIR_MOD, MIR_MODS, MIR_UMOD, MIR_UMODS,
  MIR_AND, MIR_ANDS, MIR_OR, MIR_ORS, MIR_XOR, MIR_XORS,
  MIR_LSH, MIR_LSHS, MIR_RSH, MIR_RSHS, MIR_URSH, MIR_URSHS,
  MIR_EQ, MIR_EQS, MIR_FEQ, MIR_DEQ, MIR_RESERVED_72,
  MIR_NE, MIR_NES, MIR_FNE, MIR_DNE, MIR_RESERVED_77,
  MIR_LT, MIR_LTS, MIR_ULT, MIR_ULTS, MIR_FLT, MIR_DLT, MIR_RESERVED_84,
  MIR_LE, MIR_LES, MIR_ULE, MIR_ULES, MIR_FLE, MIR_DLE, MIR_RESERVED_91,
  MIR_GT, MIR_GTS, MIR_UGT, MIR_UGTS, MIR_FGT, MIR_DGT, MIR_RESERVED_98,
  MIR_GE, MIR_GES, MIR_UGE, MIR_UGES, MIR_FGE, MIR_DGE, MIR_RESERVED_105,
  MIR_JMP, MIR_BT, MIR_BTS, MIR_BF, MIR_BFS,
  // Compare-and-branch: each is its comparison's code + 43.
  MIR_BEQ, MIR_BEQS, MIR_FBEQ, MIR_DBEQ, MIR_RESERVED_115,
  MIR_BNE, MIR_BNES, MIR_FBNE, MIR_DBNE, MIR_RESERVED_120,
  MIR_BLT, MIR_BLTS, MIR_UBLT, MIR_UBLTS, MIR_FBLT, MIR_DBLT, MIR_RESERVED_127,
  MIR_BLE, MIR_BLES, MIR_UBLE, MIR_UBLES, MIR_FBLE, MIR_DBLE, MIR_RESERVED_134,
  MIR_BGT, MIR_BGTS, MIR_UBGT, MIR_UBGTS, MIR_FBGT, MIR_DBGT, MIR_RESERVED_141,
  MIR_BGE, MIR_BGES, MIR_UBGE, MIR_UBGES, MIR_FBGE, MIR_DBGE, MIR_RESERVED_148,
  MIR_CALL, MIR_RET, MIR_ALLOCA, MIR_LABEL,
  MIR_INSN_BOUND
};

enum MIR_op_mode_t : uint8_t {
  MIR_OP_UNDEF, MIR_OP_REG, MIR_OP_INT, MIR_OP_FLOAT, MIR_OP_DOUBLE, MIR_OP_REF, MIR_OP_MEM, MIR_OP_LABEL
};

struct MIR_mem_t {
  MIR_type_t type;
  uint8_t scale;   // 1, 2, 4 or 8
  MIR_reg_t base;  // 0: none
  MIR_reg_t index; // 0: none
  int64_t disp;
};

struct MIR_op_t {
  MIR_op_mode_t mode;
  union {
    MIR_reg_t reg;
    int64_t i;
    float f;
    double d;
    MIR_item_t ref;
    MIR_mem_t mem;
    MIR_label_t label;
  } u;
};

struct MIR_var_t {
  MIR_type_t type;
  const char* name; // copied
};

union MIR_val_t {
  int64_t i;
  uint64_t u;
  float f;
  double d;
  void* a;
};

enum MIR_item_type_t : uint8_t { MIR_func_item, MIR_proto_item, MIR_import_item, MIR_forward_item, MIR_bss_item };

double MIR_get_api_version();
MIR_context_t MIR_init();
// Frees the context with all its modules and code; nothing it made may run afterwards.
void MIR_finish(MIR_context_t ctx);
const char* MIR_get_error(MIR_context_t ctx); // "" when the last fallible operation succeeded

MIR_module_t MIR_new_module(MIR_context_t ctx, const char* name);
bool MIR_finish_module(MIR_context_t ctx);
bool MIR_load_module(MIR_context_t ctx, MIR_module_t m);
// Binds the imports of every loaded, unlinked module through the resolver and its forwards to the
// items of that name in the loaded modules; a name that stays unresolved fails the whole link.
bool MIR_link(MIR_context_t ctx, void* (*import_resolver)(const char* name));

MIR_item_t MIR_new_func_arr(MIR_context_t ctx, const char* name, size_t nres, const MIR_type_t* res_types,
                            size_t nargs, const MIR_var_t* vars);
MIR_reg_t MIR_new_func_reg(MIR_context_t ctx, MIR_item_t func, MIR_type_t type, const char* name);
bool MIR_finish_func(MIR_context_t ctx);
MIR_item_t MIR_new_proto_arr(MIR_context_t ctx, const char* name, size_t nres, const MIR_type_t* res_types,
                             size_t nargs, const MIR_var_t* vars);
MIR_item_t MIR_new_import(MIR_context_t ctx, const char* name); // an import already made in the module is returned
MIR_item_t MIR_new_forward(MIR_context_t ctx, const char* name);
MIR_item_t MIR_new_bss(MIR_context_t ctx, const char* name, size_t size);

MIR_op_t MIR_new_reg_op(MIR_context_t ctx, MIR_reg_t reg);
MIR_op_t MIR_new_int_op(MIR_context_t ctx, int64_t value);
MIR_op_t MIR_new_float_op(MIR_context_t ctx, float value);
MIR_op_t MIR_new_double_op(MIR_context_t ctx, double value);
MIR_op_t MIR_new_ref_op(MIR_context_t ctx, MIR_item_t item);
MIR_op_t MIR_new_mem_op(MIR_context_t ctx, MIR_type_t type, int64_t disp, MIR_reg_t base, MIR_reg_t index,
                        uint8_t scale);
MIR_op_t MIR_new_label_op(MIR_context_t ctx, MIR_label_t label);

// Instructions of a fixed operand count (every code but MIR_CALL and MIR_RET); the operands
// follow the code as MIR_op_t values.
MIR_insn_t MIR_new_insn(MIR_context_t ctx, MIR_insn_code_t code, ...);
MIR_insn_t MIR_new_insn_arr(MIR_context_t ctx, MIR_insn_code_t code, size_t nops, const MIR_op_t* ops);
MIR_insn_t MIR_new_ret_insn(MIR_context_t ctx, size_t nres, ...);
MIR_label_t MIR_new_label(MIR_context_t ctx);
void MIR_append_insn(MIR_context_t ctx, MIR_item_t func, MIR_insn_t insn);
void MIR_insert_insn_before(MIR_context_t ctx, MIR_item_t func, MIR_insn_t before, MIR_insn_t insn);
// Takes an instruction of an unfinished function out of it (the context keeps its memory).
void MIR_remove_insn(MIR_context_t ctx, MIR_item_t func, MIR_insn_t insn);
// The instruction after one in its function, null after the last.
MIR_insn_t MIR_next_insn(MIR_insn_t insn);
// The register an instruction writes (a call's result register), 0 when it writes none.
MIR_reg_t MIR_insn_output_reg(MIR_insn_t insn);
MIR_insn_code_t MIR_insn_code(MIR_insn_t insn);
size_t MIR_insn_nops(MIR_insn_t insn); // a call's: the prototype, the function, results, arguments
MIR_op_t MIR_insn_op(MIR_insn_t insn, size_t n);
// Marks a function as a leaf, which calls nothing that returns to it: the interpreter runs it
// even one call past its depth limit, as machine code that leaves a leaf uncounted does. The
// native generator writes small leaves in place of their calls.
void MIR_set_leaf(MIR_context_t ctx, MIR_item_t func);
// Marks an instruction as part of the function's count of the call depth. Where the native
// generator writes the function in place of a call, the count's stores are left out: the copy
// tests the depth, as the function's entry does, without counting itself in.
void MIR_mark_depth_count(MIR_context_t ctx, MIR_insn_t insn);
// Marks a jump that follows a call of a routine that never returns: it is never taken, and the
// native generator ends the path there instead of joining the jump's target, whose registers the
// call would otherwise spill.
void MIR_mark_unreached(MIR_context_t ctx, MIR_insn_t jump);
// The line every instruction appended or inserted from now on records.
void MIR_set_curr_line(MIR_context_t ctx, MIR_item_t func, uint16_t line);
uint16_t MIR_get_curr_line(MIR_context_t ctx, MIR_item_t func);
uint16_t MIR_insn_line(MIR_insn_t insn);
// Rewrites operand n of an instruction already made (the frame's alloca size grows later).
void MIR_insn_set_op(MIR_context_t ctx, MIR_insn_t insn, size_t n, MIR_op_t op);

const char* MIR_item_name(MIR_item_t item);
MIR_item_type_t MIR_item_type(MIR_item_t item);
// After linking: a bss block's memory, an import's address, a forward's definition's address, or a
// function's plain C entry (its machine code once generated, else an entry into the interpreter).
void* MIR_item_addr(MIR_context_t ctx, MIR_item_t item);

// The native generator. MIR_gen returns the function's entry (null on error) and reports the start
// and length of its code. Code never moves and is freed only with the context.
void MIR_gen_init(MIR_context_t ctx);
void MIR_gen_set_optimize_level(MIR_context_t ctx, unsigned level);
void* MIR_gen(MIR_context_t ctx, MIR_item_t func, void** code_start, size_t* code_len);
// Starts writing the machine code of a linked module in the background (on as many threads as
// MIR_gen would use) and returns, so that the caller can build the next module meanwhile: until
// the next MIR_gen or MIR_gen_start, which waits for it, the caller only makes modules, items and
// instructions: it neither links nor runs nor asks for addresses. A fault of the module is reported
// by that next call as MIR_gen reports it. False when writing cannot start.
bool MIR_gen_start(MIR_context_t ctx, MIR_module_t m);
void MIR_gen_finish(MIR_context_t ctx);
// Writing on first entry: every function of a linked module gets an entry that, the first time
// any of them is entered (on any thread: one writes, the others wait), writes the whole module's
// machine code as MIR_gen would and runs on into it. Until then MIR_item_addr of its functions is
// that entry, which stays valid for ever (it jumps to the code once written), and other modules
// written meanwhile call it. A module that cannot be written then has its functions interpreted
// (their instructions are held until the hook releases them) and the hook hears why. MIR_gen of
// one of its functions writes it at once. Not with MIR_gen_start: nothing is written in the
// background, and nothing may build or link while another thread may enter such a module.
bool MIR_gen_lazy(MIR_context_t ctx, MIR_module_t m);
// Making on first entry: as MIR_gen_lazy, but the module's functions are stand-ins, never
// written. The first entry of any of them calls make (on the entering thread, the others waiting),
// which builds and links a newer module defining the same names, unless one does already; each
// stand-in's entry then jumps to the newest definition of its name for ever. When make fails, or
// leaves a name undefined, the entries jump to failed instead (a native that fails the call and
// does not return; with none, the process ends with make's error). The same rule as
// MIR_gen_lazy's holds for other threads; make itself may build, link and make modules lazy.
using MIR_gen_make_t = bool (*)(MIR_context_t ctx, MIR_module_t m, void* data, std::string& error);
bool MIR_gen_on_entry(MIR_context_t ctx, MIR_module_t m, MIR_gen_make_t make, void* data, void* failed);
// Called on the thread that writes a module made lazy, once its code is placed (error null) or
// its writing failed (error: the kit's text); nothing is entered meanwhile. MIR_gen of its
// functions gives their code ranges, and MIR_release_insns may follow.
using MIR_gen_written_hook_t = void (*)(MIR_context_t ctx, MIR_module_t m, const char* error, void* data);
void MIR_gen_set_written_hook(MIR_context_t ctx, MIR_gen_written_hook_t hook, void* data);
// For a function of a module made lazy that nothing will enter again (its unit is gone): unless
// the module is written, its instructions go now, and an entry of it entered after all ends the
// process with a message. The module so released, null when it was written or released before.
MIR_module_t MIR_gen_drop_unwritten(MIR_context_t ctx, MIR_item_t func);
// Frees the instructions of a module whose machine code is placed, for a caller that will not
// interpret its functions: only a function that a later module may write in place of its calls
// (small, taking integers) keeps a copy of them, until a newer linked module defines its name.
// The interpreter runs a function it has run before as before, and one it has not as its machine
// code. Not while a module is being written in the background.
void MIR_release_insns(MIR_context_t ctx, MIR_module_t m);
// The instructions the context holds room for: its blocks (those released made again into the
// next modules') and the copies kept.
size_t MIR_insns_held(MIR_context_t ctx);

// Calls nest at most this deep: the interpreter fails the call past it with "call depth limit of
// 1000 exceeded calling <function>", and generated code that counts its calls honours the same bound.
constexpr size_t MIR_max_call_depth = 1000;

// The interpreter: runs a linked function; results land in results[0] when it has one.
bool MIR_interp(MIR_context_t ctx, MIR_item_t func, MIR_val_t* results, size_t nargs, ...);
bool MIR_interp_arr(MIR_context_t ctx, MIR_item_t func, MIR_val_t* results, size_t nargs, const MIR_val_t* vals);
// The interpreter's call stack: depth, and per call (0 = outermost) the function and the line it is
// at (for inner calls: the line of the call into the next one). A guard that long-jumps out of
// interpreted frames restores the depth it saw on entry.
size_t MIR_interp_depth(MIR_context_t ctx);
bool MIR_interp_frame(MIR_context_t ctx, size_t index, MIR_item_t* func, uint16_t* line);
void MIR_interp_unwind(MIR_context_t ctx, size_t depth);
// The register file of call index (register n at slot n - 1, 8 bytes each); null past the record.
MIR_val_t* MIR_interp_frame_regs(MIR_context_t ctx, size_t index);
// While a hook is set, the interpreter calls it whenever the instruction it is about to run has
// another line than the one it ran before in the same call (a call starts with none). The call
// stack is the interpreter's record above; the deepest call's line there is the hook's line.
using MIR_interp_line_hook_t = void (*)(MIR_context_t ctx, uint16_t line);
void MIR_interp_set_line_hook(MIR_context_t ctx, MIR_interp_line_hook_t hook);
// While a hook is set, the interpreter calls it with its error where it fails a call (past the depth
// limit, or to machine code it finds no executable memory to call through), before any interpreted
// frame below returns: a hook that long-jumps out (to a guard that cleans up those frames) finds
// them intact. When it returns, the call fails as without one.
using MIR_interp_fail_hook_t = void (*)(MIR_context_t ctx, const char* error);
void MIR_interp_set_fail_hook(MIR_context_t ctx, MIR_interp_fail_hook_t hook);

// Foreign call: a plain function that calls addr with arguments read from slots 1..nargs of
// res_args by type (narrow integers extended, F from the low 4 bytes) and stores the result,
// extended to 64 bits, into slot 0. Made once per signature and kept with the context.
using MIR_ff_call_t = void (*)(void* addr, MIR_val_t* res_args);
MIR_ff_call_t MIR_get_ff_call(MIR_context_t ctx, size_t nres, const MIR_type_t* res_types, size_t nargs,
                              const MIR_type_t* arg_types);
