// The JIT kit's code on four kernels (recursive Fibonacci, summing an array, nested loops over
// doubles, calls through a table of function pointers), built directly as intermediate code and
// run as native code and interpreted, beside Lua 5.4 in the same process and the same C++ compiled
// at -O0 and -O2; and the compile speed of finish + link + generate. Then Orvex kernels compiled
// through the whole driver (fib(30), a sieve, an array sum, a float grid, virtual, interface and
// closure calls, allocation and release churn) against the same in Lua and C++, and the driver's
// speed on a generated 20,000-line unit, phase by phase, beside Lua's parser on Lua of equal size.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/GeneratedUnits.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/jit/Mir.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

// fib(24) makes 150,049 calls in a run, so the kernel measures little but calls and returns.
constexpr int kFib = 24;
// Also the length of the Lua array and of the data that the Orvex Setup fills, where 100000 stands
// as a literal.
constexpr int kArray = 100000;
constexpr int kGrid = 300;
constexpr int kTableCalls = 100000;
// Each of the 60 kernel cases runs this long (seconds), so that the program ends within a minute.
constexpr double kKernelMinTime = 0.3;

// ---- the kernels in C++, at two optimisation levels ----

#define KERNELS(LEVEL, SUFFIX)                                                                                         \
  __attribute__((optimize(LEVEL), noinline)) int64_t Fib##SUFFIX(int64_t n) {                                          \
    return n < 2 ? n : Fib##SUFFIX(n - 1) + Fib##SUFFIX(n - 2);                                                        \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Sum##SUFFIX(const int64_t* a, int64_t n) {                        \
    int64_t s = 0;                                                                                                     \
    for (int64_t i = 0; i < n; ++i) s += a[i];                                                                         \
    return s;                                                                                                          \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) double Grid##SUFFIX(int64_t n) {                                          \
    double acc = 0;                                                                                                    \
    for (int64_t i = 0; i < n; ++i)                                                                                    \
      for (int64_t j = 0; j < n; ++j) acc = acc * 0.5 + double(i) * 0.25 - double(j);                                  \
    return acc;                                                                                                        \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Add1##SUFFIX(int64_t x) { return x + 1; }                         \
  __attribute__((optimize(LEVEL), noinline)) int64_t Twice##SUFFIX(int64_t x) { return x * 2; }                        \
  __attribute__((optimize(LEVEL), noinline)) int64_t Half##SUFFIX(int64_t x) { return x >> 1; }                        \
  __attribute__((optimize(LEVEL), noinline)) int64_t Sub3##SUFFIX(int64_t x) { return x - 3; }                         \
  int64_t (*const Table##SUFFIX[4])(int64_t) = {Add1##SUFFIX, Twice##SUFFIX, Half##SUFFIX, Sub3##SUFFIX};              \
  __attribute__((optimize(LEVEL), noinline)) int64_t Calls##SUFFIX(int64_t n) {                                        \
    int64_t x = 0;                                                                                                     \
    for (int64_t i = 0; i < n; ++i) x = Table##SUFFIX[i & 3](x + i);                                                   \
    return x;                                                                                                          \
  }

// Defines FibO0, SumO0 and so on, then the same with O2. The optimize attribute is GCC's and sets
// the level for a single function, whatever the file's own flags; noinline keeps each kernel a
// real call, even where the caller passes a constant.
KERNELS("O0", O0)
KERNELS("O2", O2)

// ---- the kernels as intermediate code ----

struct Jit {
  // Created before the constructor's body, which needs it for its first call. Items and code are
  // made in this context, so they are of no use once the destructor has finished it.
  MIR_context_t ctx = MIR_init();
  // The function being built. Reg and Put work on it, so Func has to come before a function's
  // registers and instructions.
  MIR_item_t func = nullptr;
  MIR_item_t fib, sum, grid, calls, fill;
  // The native pointers stay null in the interpreter's Jit. The benchmarks cast them there too,
  // but do not call them.
  void* fibNative = nullptr;
  void* sumNative = nullptr;
  void* gridNative = nullptr;
  void* callsNative = nullptr;
  void* fillNative = nullptr;

  // Parameters have the registers 1, 2 and so on in their order, so R(1) is a function's first
  // parameter; Reg gives the further ones.
  MIR_op_t R(MIR_reg_t r) { return MIR_new_reg_op(ctx, r); }
  MIR_op_t I(int64_t v) { return MIR_new_int_op(ctx, v); }
  MIR_op_t D(double v) { return MIR_new_double_op(ctx, v); }
  MIR_op_t L(MIR_label_t l) { return MIR_new_label_op(ctx, l); }
  // The registers share the name r and are told apart by the returned number, which belongs to the
  // current function.
  MIR_reg_t Reg(MIR_type_t t) { return MIR_new_func_reg(ctx, func, t, "r"); }
  // Labels are appended in the same way as instructions, so the place of Put(label) is the place
  // its branches jump to.
  void Put(MIR_insn_t i) { MIR_append_insn(ctx, func, i); }
  void Ins(MIR_insn_code_t c, MIR_op_t a) { Put(MIR_new_insn(ctx, c, a)); }
  void Ins(MIR_insn_code_t c, MIR_op_t a, MIR_op_t b) { Put(MIR_new_insn(ctx, c, a, b)); }
  void Ins(MIR_insn_code_t c, MIR_op_t a, MIR_op_t b, MIR_op_t d) { Put(MIR_new_insn(ctx, c, a, b, d)); }
  // The operands have a fixed order: prototype, callee, result, argument. The callee can be a
  // function's reference, as in fib, or a register holding an address, as in calls; result and arg
  // may be the same register.
  void Call(MIR_item_t proto, MIR_op_t target, MIR_reg_t result, MIR_reg_t arg) {
    MIR_op_t ops[] = {MIR_new_ref_op(ctx, proto), target, R(result), R(arg)};
    Put(MIR_new_insn_arr(ctx, MIR_CALL, 4, ops));
  }
  void Ret(MIR_op_t a) { Put(MIR_new_ret_insn(ctx, 1, a)); }
  // Makes the new function the current one and returns it for the caller to keep. It declares one
  // result for each function, which is why fill returns a 0.
  MIR_item_t Func(const char* name, MIR_type_t res, std::vector<MIR_var_t> params) {
    return func = MIR_new_func_arr(ctx, name, 1, &res, params.size(), params.data());
  }

  // Builds the kernels into one module, loads and links it, and for a native Jit generates machine
  // code. The order is fixed: a function is finished before the next is begun, the module before
  // it is loaded, and linking comes before generation.
  explicit Jit(bool native) {
    MIR_module_t m = MIR_new_module(ctx, "M0");
    MIR_type_t i64 = MIR_T_I64;
    MIR_var_t x{MIR_T_I64, "x"};
    // One prototype from a 64-bit integer to another, shared by fib's two calls and the call
    // through the table.
    MIR_item_t unary = MIR_new_proto_arr(ctx, "proto_ll", 1, &i64, 1, &x);

    // fib(n) = n < 2 ? n : fib(n - 1) + fib(n - 2)
    fib = Func("fib", MIR_T_I64, {{MIR_T_I64, "n"}});
    MIR_reg_t a = Reg(MIR_T_I64), b = Reg(MIR_T_I64);
    MIR_label_t rec = MIR_new_label(ctx);
    // For n < 2 the branch is not taken and n is returned. fib(2) branches, gets fib(1) = 1 into a
    // and fib(0) = 0 into b, and returns 1.
    Ins(MIR_BGE, L(rec), R(1), I(2));
    Ret(R(1));
    Put(rec);
    Ins(MIR_SUB, R(a), R(1), I(1));
    // a holds the argument and then the result. n itself stays in register 1, since n - 2 is still
    // to be computed after this call.
    Call(unary, MIR_new_ref_op(ctx, fib), a, a);
    Ins(MIR_SUB, R(b), R(1), I(2));
    Call(unary, MIR_new_ref_op(ctx, fib), b, b);
    Ins(MIR_ADD, R(a), R(a), R(b));
    Ret(R(a));
    MIR_finish_func(ctx);

    // sum(p, n): s += p[i] for i < n
    sum = Func("sum", MIR_T_I64, {{MIR_T_P, "p"}, {MIR_T_I64, "n"}});
    MIR_reg_t s = Reg(MIR_T_I64), i = Reg(MIR_T_I64);
    MIR_label_t loop = MIR_new_label(ctx), done = MIR_new_label(ctx);
    Ins(MIR_MOV, R(s), I(0));
    Ins(MIR_MOV, R(i), I(0));
    // Tested once before the loop, so n = 0 goes straight to done with a sum of 0. After that the
    // test is at the bottom, which costs one branch in each turn.
    Ins(MIR_BGE, L(done), R(i), R(2));
    Put(loop);
    // The memory operand is at register 1 + i * 8, which is element i of p, so the addition needs
    // no separate load instruction.
    Ins(MIR_ADD, R(s), R(s), MIR_new_mem_op(ctx, MIR_T_I64, 0, 1, i, 8));
    Ins(MIR_ADD, R(i), R(i), I(1));
    Ins(MIR_BLT, L(loop), R(i), R(2));
    Put(done);
    Ret(R(s));
    MIR_finish_func(ctx);

    // grid(n): acc = acc * 0.5 + i * 0.25 - j over i, j < n
    grid = Func("grid", MIR_T_D, {{MIR_T_I64, "n"}});
    MIR_reg_t acc = Reg(MIR_T_D), t = Reg(MIR_T_D), u = Reg(MIR_T_D), gi = Reg(MIR_T_I64), gj = Reg(MIR_T_I64);
    MIR_label_t outer = MIR_new_label(ctx), inner = MIR_new_label(ctx), next = MIR_new_label(ctx),
                end = MIR_new_label(ctx);
    Ins(MIR_DMOV, R(acc), D(0));
    Ins(MIR_MOV, R(gi), I(0));
    Put(outer);
    // Both loops test at the top, so n = 0 returns 0. Leaving the inner loop goes to next, which
    // steps gi, and the outer loop then starts gj at 0 again.
    Ins(MIR_BGE, L(end), R(gi), R(1));
    Ins(MIR_MOV, R(gj), I(0));
    Put(inner);
    Ins(MIR_BGE, L(next), R(gj), R(1));
    // The operations keep the order of the C++ kernel, as rounding can depend on it: halve, add i
    // * 0.25, subtract j. grid(2) goes through 0, -1 and -0.25 to -0.875.
    Ins(MIR_DMUL, R(acc), R(acc), D(0.5));
    Ins(MIR_I2D, R(t), R(gi));
    Ins(MIR_DMUL, R(t), R(t), D(0.25));
    Ins(MIR_DADD, R(acc), R(acc), R(t));
    Ins(MIR_I2D, R(u), R(gj));
    Ins(MIR_DSUB, R(acc), R(acc), R(u));
    Ins(MIR_ADD, R(gj), R(gj), I(1));
    Ins(MIR_JMP, L(inner));
    Put(next);
    Ins(MIR_ADD, R(gi), R(gi), I(1));
    Ins(MIR_JMP, L(outer));
    Put(end);
    Ret(R(acc));
    MIR_finish_func(ctx);

    // Four small functions, a table of their addresses, and the loop calling through it.
    MIR_item_t table = MIR_new_bss(ctx, "table", 32);
    MIR_item_t small[4];
    // Operation and constant by index: x + 1, x * 2, x >> 1 and x - 3, in the order of the C++ and
    // Lua tables.
    const MIR_insn_code_t ops[4] = {MIR_ADD, MIR_MUL, MIR_RSH, MIR_SUB};
    const int64_t args[4] = {1, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
      char name[16];
      snprintf(name, sizeof name, "small%d", k);
      small[k] = Func(name, MIR_T_I64, {{MIR_T_I64, "x"}});
      Ins(ops[k], R(1), R(1), I(args[k]));
      Ret(R(1));
      MIR_finish_func(ctx);
    }
    fill = Func("fill", MIR_T_I64, {});
    MIR_reg_t tb = Reg(MIR_T_I64);
    Ins(MIR_MOV, R(tb), MIR_new_ref_op(ctx, table));
    // Stores the four references at the offsets 0, 8, 16 and 24 from the table's start.
    for (int k = 0; k < 4; ++k) Ins(MIR_MOV, MIR_new_mem_op(ctx, MIR_T_P, 8 * k, tb, 0, 1), MIR_new_ref_op(ctx, small[k]));
    Ret(I(0));
    MIR_finish_func(ctx);
    calls = Func("calls", MIR_T_I64, {{MIR_T_I64, "n"}});
    MIR_reg_t cx = Reg(MIR_T_I64), ci = Reg(MIR_T_I64), ct = Reg(MIR_T_I64), cf = Reg(MIR_T_I64), ck = Reg(MIR_T_I64);
    MIR_label_t cloop = MIR_new_label(ctx), cdone = MIR_new_label(ctx);
    Ins(MIR_MOV, R(cx), I(0));
    Ins(MIR_MOV, R(ci), I(0));
    Ins(MIR_MOV, R(ct), MIR_new_ref_op(ctx, table));
    Ins(MIR_BGE, L(cdone), R(ci), R(1));
    Put(cloop);
    Ins(MIR_AND, R(ck), R(ci), I(3));
    // Loads the entry at ct + ck * 8, which is then called with x + i. In calls(4) x becomes 0 + 1
    // = 1, 2 * 2 = 4, 6 >> 1 = 3 and 6 - 3 = 3.
    Ins(MIR_MOV, R(cf), MIR_new_mem_op(ctx, MIR_T_P, 0, ct, ck, 8));
    Ins(MIR_ADD, R(cx), R(cx), R(ci));
    Call(unary, R(cf), cx, cx);
    Ins(MIR_ADD, R(ci), R(ci), I(1));
    Ins(MIR_BLT, L(cloop), R(ci), R(1));
    Put(cdone);
    Ret(R(cx));
    MIR_finish_func(ctx);

    MIR_finish_module(ctx);
    MIR_load_module(ctx, m);
    MIR_link(ctx, nullptr);
    if (!native) return; // the interpreter runs without any machine code, as under the debugger
    // The generator has to be started before the first MIR_gen. The benchmarks cast the returned
    // pointers to the kernels' C types, which must match the parameters and results declared
    // above.
    MIR_gen_init(ctx);
    fibNative = MIR_gen(ctx, fib, nullptr, nullptr);
    sumNative = MIR_gen(ctx, sum, nullptr, nullptr);
    gridNative = MIR_gen(ctx, grid, nullptr, nullptr);
    callsNative = MIR_gen(ctx, calls, nullptr, nullptr);
    fillNative = MIR_gen(ctx, fill, nullptr, nullptr);
  }
  ~Jit() { MIR_finish(ctx); }

  // args is a copy because the call is given a pointer to writable values. The integer member is
  // returned for grid's double result too; the benchmarks hand the number to DoNotOptimize and do
  // not compare it.
  int64_t Interp(MIR_item_t f, std::vector<MIR_val_t> args) {
    MIR_val_t r;
    MIR_interp_arr(ctx, f, &r, args.size(), args.data());
    return r.i;
  }
};

// Built at the first call, which the benchmarks make before their timed loop, so the building is
// not measured. The Lua and C++ cases ask for it too, though they do not run its kernels.
Jit& NativeJit() {
  static Jit jit(true);
  return jit;
}

// A context of its own, so that filling its table with the interpreter's entries leaves
// NativeJit's table alone.
Jit& InterpJit() {
  static Jit jit(false);
  return jit;
}

MIR_val_t V(int64_t i) {
  MIR_val_t v;
  v.i = i;
  return v;
}

// The values go through 0 to 999 once in each 1,000 elements, so the sum is 100 * 499,500 =
// 49,950,000. Lua gets copies of these numbers, and the Orvex Setup uses the same formula.
const std::vector<int64_t>& Array() {
  static std::vector<int64_t> a = [] {
    std::vector<int64_t> v(kArray);
    for (int i = 0; i < kArray; ++i) v[size_t(i)] = i * 7 % 1000;
    return v;
  }();
  return a;
}

// ---- Lua 5.4 ----

const char* kLuaSource = R"(
function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
function sum(a, n) local s = 0 for i = 1, n do s = s + a[i] end return s end
function grid(n) local acc = 0.0 for i = 0, n - 1 do for j = 0, n - 1 do acc = acc * 0.5 + i * 0.25 - j end end return acc end
local t = { function(x) return x + 1 end, function(x) return x * 2 end, function(x) return x >> 1 end, function(x) return x - 3 end }
function calls(n) local x = 0 for i = 0, n - 1 do x = t[(i & 3) + 1](x + i) end return x end
)";

// The Lua kernels share this state, which is made at the first use and kept until the program
// ends.
lua_State* TheLua() {
  static lua_State* L = [] {
    lua_State* s = luaL_newstate();
    luaL_openlibs(s);
    luaL_dostring(s, kLuaSource);
    // Asks for room for the whole array at once, so that filling it does not grow the table step
    // by step.
    lua_createtable(s, kArray, 0);
    for (int i = 0; i < kArray; ++i) {
      lua_pushinteger(s, Array()[size_t(i)]);
      // Lua counts from 1, so element i goes to i + 1. The table is at -2 because the value lies
      // on top; rawseti takes the value off again.
      lua_rawseti(s, -2, i + 1);
    }
    lua_setglobal(s, "array");
    return s;
  }();
  return L;
}

// Calls a global function and leaves the stack as it was, so repeated calls do not make it grow.
// lua_call is unprotected: a script error ends the program instead of returning a number. Integer
// results arrive as doubles, exact up to 2^53.
double LuaCall(const char* fn, int64_t n, bool withArray = false) {
  lua_State* L = TheLua();
  lua_getglobal(L, fn);
  // sum takes the array before n, so the array is pushed first.
  if (withArray) lua_getglobal(L, "array");
  lua_pushinteger(L, n);
  lua_call(L, withArray ? 2 : 1, 1);
  double r = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return r;
}

// These numbers are the benchmarks' arguments and are spelled out in the argument's name, native0
// to gccO2_4, so the two have to be kept in step.
enum Runner { kNative, kInterp, kLua, kO0, kO2 };

void BM_Fib(benchmark::State& state) {
  Jit& jit = state.range(0) == kInterp ? InterpJit() : NativeJit();
  auto native = reinterpret_cast<int64_t (*)(int64_t)>(jit.fibNative);
  for (auto _ : state) {
    // The runner is chosen inside the timed loop, but one switch for a whole run of the kernel
    // weighs little beside it.
    switch (state.range(0)) {
    case kNative: benchmark::DoNotOptimize(native(kFib)); break;
    case kInterp: benchmark::DoNotOptimize(jit.Interp(jit.fib, {V(kFib)})); break;
    case kLua: benchmark::DoNotOptimize(LuaCall("fib", kFib)); break;
    case kO0: benchmark::DoNotOptimize(FibO0(kFib)); break;
    default: benchmark::DoNotOptimize(FibO2(kFib)); break;
    }
  }
}

void BM_ArraySum(benchmark::State& state) {
  Jit& jit = state.range(0) == kInterp ? InterpJit() : NativeJit();
  auto native = reinterpret_cast<int64_t (*)(const int64_t*, int64_t)>(jit.sumNative);
  const int64_t* a = Array().data();
  for (auto _ : state) {
    switch (state.range(0)) {
    case kNative: benchmark::DoNotOptimize(native(a, kArray)); break;
    case kInterp: {
      MIR_val_t p;
      // The member is a pointer to writable memory, hence the const_cast; sum reads through it and
      // does not write.
      p.a = const_cast<int64_t*>(a);
      benchmark::DoNotOptimize(jit.Interp(jit.sum, {p, V(kArray)}));
      break;
    }
    case kLua: benchmark::DoNotOptimize(LuaCall("sum", kArray, true)); break;
    case kO0: benchmark::DoNotOptimize(SumO0(a, kArray)); break;
    default: benchmark::DoNotOptimize(SumO2(a, kArray)); break;
    }
  }
}

void BM_FloatGrid(benchmark::State& state) {
  Jit& jit = state.range(0) == kInterp ? InterpJit() : NativeJit();
  auto native = reinterpret_cast<double (*)(int64_t)>(jit.gridNative);
  for (auto _ : state) {
    switch (state.range(0)) {
    case kNative: benchmark::DoNotOptimize(native(kGrid)); break;
    case kInterp: benchmark::DoNotOptimize(jit.Interp(jit.grid, {V(kGrid)})); break;
    case kLua: benchmark::DoNotOptimize(LuaCall("grid", kGrid)); break;
    case kO0: benchmark::DoNotOptimize(GridO0(kGrid)); break;
    default: benchmark::DoNotOptimize(GridO2(kGrid)); break;
    }
  }
}

void BM_TableCalls(benchmark::State& state) {
  Jit& jit = state.range(0) == kInterp ? InterpJit() : NativeJit();
  auto native = reinterpret_cast<int64_t (*)(int64_t)>(jit.callsNative);
  // Filled before the loop, in the same Jit whose calls will run. Google Benchmark may enter this
  // function several times for one case; a further fill just stores the entries again.
  if (state.range(0) == kInterp) jit.Interp(jit.fill, {}); // table of interpreter entries
  else reinterpret_cast<int64_t (*)()>(jit.fillNative)();  // table of machine code
  for (auto _ : state) {
    switch (state.range(0)) {
    case kNative: benchmark::DoNotOptimize(native(kTableCalls)); break;
    case kInterp: benchmark::DoNotOptimize(jit.Interp(jit.calls, {V(kTableCalls)})); break;
    case kLua: benchmark::DoNotOptimize(LuaCall("calls", kTableCalls)); break;
    case kO0: benchmark::DoNotOptimize(CallsO0(kTableCalls)); break;
    default: benchmark::DoNotOptimize(CallsO2(kTableCalls)); break;
    }
  }
}

void Runners(benchmark::internal::Benchmark* b) {
  b->ArgName("native0_interp1_lua2_gccO0_3_gccO2_4");
  // Five cases for each of the four kernels here and five for each of the eight Orvex kernels make
  // up the 60.
  for (int r : {kNative, kInterp, kLua, kO0, kO2}) b->Arg(r);
  b->Unit(benchmark::kMicrosecond)->MinTime(kKernelMinTime);
}

BENCHMARK(BM_Fib)->Apply(Runners);
BENCHMARK(BM_ArraySum)->Apply(Runners);
BENCHMARK(BM_FloatGrid)->Apply(Runners);
BENCHMARK(BM_TableCalls)->Apply(Runners);

// Compile speed: a module of 200 functions of 60 instructions each (arithmetic, memory,
// branches and calls) through finish, load, link and generate.
void BM_CompileSpeed(benchmark::State& state) {
  int64_t instructions = 0;
  for (auto _ : state) {
    // Building the functions is left out of the time, and so is freeing the context; the clock
    // runs from MIR_finish_module to MIR_gen_finish.
    state.PauseTiming();
    MIR_context_t ctx = MIR_init();
    MIR_module_t m = MIR_new_module(ctx, "M0");
    MIR_type_t i64 = MIR_T_I64;
    MIR_var_t params[2] = {{MIR_T_I64, "a"}, {MIR_T_I64, "b"}};
    MIR_item_t proto = MIR_new_proto_arr(ctx, "proto", 1, &i64, 2, params);
    std::vector<MIR_item_t> funcs;
    for (int f = 0; f < 200; ++f) {
      char name[16];
      snprintf(name, sizeof name, "f%d", f);
      MIR_item_t func = MIR_new_func_arr(ctx, name, 1, &i64, 2, params);
      MIR_reg_t r[6];
      for (MIR_reg_t& x : r) x = MIR_new_func_reg(ctx, func, MIR_T_I64, "t");
      // R(0) and R(1) are the parameters, registers 1 and 2, and R(2) to R(7) are the six locals:
      // R(5) is r[3].
      auto R = [&](int k) { return MIR_new_reg_op(ctx, k < 2 ? MIR_reg_t(k + 1) : r[k - 2]); };
      MIR_label_t skip = MIR_new_label(ctx);
      // Seven rounds of eight kinds of instruction. Destinations are 2 plus a remainder of 6, so
      // the parameters are not overwritten; at k = 9 the product of R(1) and R(4) goes to R(6).
      // The functions are compiled but not run, so their values, such as the divisor, do not
      // matter.
      for (int k = 0; k < 56; ++k) {
        MIR_insn_t insn;
        switch (k % 8) {
        case 0: insn = MIR_new_insn(ctx, MIR_ADD, R(2 + k % 6), R(k % 8), MIR_new_int_op(ctx, k)); break;
        case 1: insn = MIR_new_insn(ctx, MIR_MULS, R(2 + (k + 1) % 6), R(k % 8), R((k + 3) % 8)); break;
        case 2: insn = MIR_new_insn(ctx, MIR_XOR, R(2 + (k + 2) % 6), R(1), R(k % 8)); break;
        case 3: insn = MIR_new_insn(ctx, MIR_LSH, R(2 + (k + 3) % 6), R(k % 8), MIR_new_int_op(ctx, 3)); break;
        // Jumps forward to the label that is appended after the loop, so each function has seven
        // branches to one place.
        case 4: insn = MIR_new_insn(ctx, MIR_BGT, MIR_new_label_op(ctx, skip), R(k % 8), R(0)); break;
        case 5: insn = MIR_new_insn(ctx, MIR_SUB, R(2 + (k + 5) % 6), R(k % 8), R(0)); break;
        case 6: insn = MIR_new_insn(ctx, MIR_DIVS, R(2 + k % 6), R(k % 8), R(1)); break;
        default:
          // Calls the function made just before, so the reference exists already. The first
          // function has none to call and gets an AND, which keeps the count the same.
          if (f) {
            MIR_op_t ops[] = {MIR_new_ref_op(ctx, proto), MIR_new_ref_op(ctx, funcs.back()), R(2 + k % 6), R(0), R(1)};
            insn = MIR_new_insn_arr(ctx, MIR_CALL, 5, ops);
          } else {
            insn = MIR_new_insn(ctx, MIR_AND, R(2 + k % 6), R(0), R(1));
          }
          break;
        }
        MIR_append_insn(ctx, func, insn);
      }
      MIR_append_insn(ctx, func, skip);
      MIR_append_insn(ctx, func, MIR_new_insn(ctx, MIR_ADD, R(2), R(2), R(3)));
      MIR_append_insn(ctx, func, MIR_new_insn(ctx, MIR_ADD, R(2), R(2), R(4)));
      MIR_append_insn(ctx, func, MIR_new_ret_insn(ctx, 1, R(2)));
      // 56 from the loop, the label, two additions and the return. 200 functions give 12,000 in
      // each iteration.
      instructions += 60;
      funcs.push_back(func);
      MIR_finish_func(ctx);
    }
    state.ResumeTiming();
    MIR_finish_module(ctx);
    MIR_load_module(ctx, m);
    MIR_link(ctx, nullptr);
    MIR_gen_init(ctx);
    MIR_gen_set_optimize_level(ctx, 2);
    for (MIR_item_t f : funcs) benchmark::DoNotOptimize(MIR_gen(ctx, f, nullptr, nullptr));
    // The generator is closed before the context it works in, and closing it still counts as
    // compile time.
    MIR_gen_finish(ctx);
    state.PauseTiming();
    MIR_finish(ctx);
    state.ResumeTiming();
  }
  state.counters["instructions/s"] = benchmark::Counter(double(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileSpeed)->Unit(benchmark::kMillisecond);

// ---- Orvex kernels through the whole compile driver ----

constexpr int kOrvexFib = 30;
// The sizes of the Orvex kernels stand as literals in their source as well, in the Run functions,
// while Lua and C++ take the constants. A change has to be made in both places, or the runners do
// different amounts of work.
constexpr int kSieve = 200000;
constexpr int kOrvexCalls = 1000000;
constexpr int kChurn = 200000;

// The Run functions take no arguments and return int, so one entry->Run() serves for each. The
// masks with 65535 keep x far from int's limit: RunInterface adds 3 a million times and ends at
// 3,000,000 % 65536 = 50,880. RunGrid multiplies its double by 0 and so returns 0 after the full
// loops.
const char* const kOrvexKernels = R"(
class Shape { virtual int Area(int k) { return k; } }
class Square : Shape { override int Area(int k) { return k * 2; } }
interface IStep { int Step(int x); }
class Adder : IStep { int Step(int x) { return (x + 3) & 65535; } }
class Cell { int v; Cell(int x) { v = x; } }
class Kernels {
  static int[] data;
  static int Fib(int n) { if (n < 2) { return n; } return Fib(n - 1) + Fib(n - 2); }
  static int Sieve(int n) {
    bool[] composite = new bool[](n + 1); int count = 0;
    for (int i = 2; i <= n; i++) { if (!composite[i]) { count++; for (int j = i + i; j <= n; j += i) { composite[j] = true; } } }
    return count;
  }
  static int Sum(int n) { int s = 0; for (int i = 0; i < n; i++) { s += data[i]; } return s; }
  static double Grid(int n) {
    double acc = 0.0d;
    for (int i = 0; i < n; i++) { for (int j = 0; j < n; j++) { acc = acc * 0.5d + double(i) * 0.25d - double(j); } }
    return acc;
  }
  static int Virtual(int n) { Shape s = new Square(); int x = 0; for (int i = 0; i < n; i++) { x = (x + s.Area(i & 7)) & 65535; } return x; }
  static int Interface(int n) { IStep s = new Adder(); int x = 0; for (int i = 0; i < n; i++) { x = s.Step(x); } return x; }
  static int Closure(int n) { int step = 3; Func<int, int> f = [step] (int x) => (x + step) & 65535; int x = 0;
    for (int i = 0; i < n; i++) { x = f(x); } return x; }
  static int Churn(int n) { int s = 0; for (int i = 0; i < n; i++) { Cell c = new Cell(i); s += c.v & 1; } return s; }
  static int Setup() { data = new int[](100000); for (int i = 0; i < 100000; i++) { data[i] = i * 7 % 1000; } return 0; }
  static int RunFib() { return Fib(30); }
  static int RunSieve() { return Sieve(200000); }
  static int RunSum() { return Sum(100000); }
  static int RunGrid() { return int(Grid(300) * 0.0d); }
  static int RunVirtual() { return Virtual(1000000); }
  static int RunInterface() { return Interface(1000000); }
  static int RunClosure() { return Closure(1000000); }
  static int RunChurn() { return Churn(200000); }
}
)";

struct OrvexUnit {
  std::string source = kOrvexKernels;
  CheckContext context;
  CompileResult result;
  explicit OrvexUnit(bool interpreted) {
    RegisterOrvexLibrary();
    // Interpreter mode covers the compiling and Setup. It is switched off at the end, so building
    // a unit leaves native mode behind.
    SetScriptInterpreterMode(interpreted);
    result = ParseSource(source, context);
    // A unit with diagnostics is not compiled, since || stops at the first test that holds.
    // Aborting keeps a broken kernel from giving figures.
    if (!context.diagnostics.empty() || !CompilePluginScripts(result, source)) std::abort();
    // Has to run before RunSum, which reads the array that Setup makes.
    Entry("Setup").Run();
    SetScriptInterpreterMode(false);
  }
  // Searches the class Kernels by method name, passing over null classes. An unknown name aborts,
  // so the caller gets a real function; it belongs to result and lasts as long as the unit.
  FunctionDef& Entry(const char* name) {
    for (auto& cls : result.classes)
      if (cls && std::strcmp(GetSymbolName(cls->symbol), "Kernels") == 0)
        for (auto& m : cls->methods)
          if (std::strcmp(GetSymbolName(m->symbol), name) == 0) return *m;
    std::abort();
  }
};

OrvexUnit& Orvex(bool interpreted) {
  // The first call compiles both units, whichever is asked for. They are not deleted, so functions
  // found in them stay valid until the program ends.
  static OrvexUnit* native = new OrvexUnit(false);
  static OrvexUnit* interp = new OrvexUnit(true);
  return interpreted ? *interp : *native;
}

// Adds the kernels kLuaSource lacks; fib, sum and grid are used from there. The locals Shape,
// Square and Adder live on as upvalues of the functions. Lua has no interfaces, so interface is a
// method call by name, just like virtual.
const char* kLuaKernels = R"(
function sieve(n) local c = {} local count = 0 for i = 2, n do if not c[i] then count = count + 1 for j = i + i, n, i do c[j] = true end end end return count end
local Shape = {} Shape.__index = Shape function Shape:area(k) return k end
local Square = setmetatable({}, {__index = Shape}) Square.__index = Square function Square:area(k) return k * 2 end
function virtual(n) local s = setmetatable({}, Square) local x = 0 for i = 0, n - 1 do x = (x + s:area(i & 7)) & 65535 end return x end
local Adder = {} Adder.__index = Adder function Adder:step(x) return (x + 3) & 65535 end
function interface(n) local s = setmetatable({}, Adder) local x = 0 for i = 0, n - 1 do x = s:step(x) end return x end
function closure(n) local step = 3 local f = function(x) return (x + step) & 65535 end local x = 0 for i = 0, n - 1 do x = f(x) end return x end
function churn(n) local s = 0 for i = 0, n - 1 do local c = {v = i} s = s + (c.v & 1) end return s end
)";

double LuaKernel(const char* fn, int64_t n, bool withArray = false) {
  // Loaded once, into the state LuaCall uses. These functions have to be reached through here, as
  // LuaCall by itself does not load them.
  static const bool loaded = [] { return luaL_dostring(TheLua(), kLuaKernels) == 0; }();
  if (!loaded) std::abort();
  return LuaCall(fn, n, withArray);
}

// The same in C++, at two optimisation levels.
struct ShapeCpp { virtual ~ShapeCpp() = default; virtual int64_t Area(int64_t k) { return k; } };
struct SquareCpp : ShapeCpp { int64_t Area(int64_t k) override { return k * 2; } };
// Churn allocates one of these in each turn and hands its pointer to DoNotOptimize; otherwise the
// compiler could drop the allocation at O2 and leave nothing to measure.
struct CellCpp { int64_t v; };

#define MORE_KERNELS(LEVEL, SUFFIX)                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Sieve##SUFFIX(int64_t n) {                                        \
    std::vector<char> composite(size_t(n) + 1);                                                                        \
    int64_t count = 0;                                                                                                 \
    for (int64_t i = 2; i <= n; ++i)                                                                                   \
      if (!composite[size_t(i)]) {                                                                                     \
        ++count;                                                                                                       \
        for (int64_t j = i + i; j <= n; j += i) composite[size_t(j)] = 1;                                              \
      }                                                                                                                \
    return count;                                                                                                      \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Virtual##SUFFIX(ShapeCpp* s, int64_t n) {                         \
    int64_t x = 0;                                                                                                     \
    for (int64_t i = 0; i < n; ++i) x = (x + s->Area(i & 7)) & 65535;                                                  \
    return x;                                                                                                          \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Closure##SUFFIX(const std::function<int64_t(int64_t)>& f,         \
                                                                    int64_t n) {                                       \
    int64_t x = 0;                                                                                                     \
    for (int64_t i = 0; i < n; ++i) x = f(x);                                                                          \
    return x;                                                                                                          \
  }                                                                                                                    \
  __attribute__((optimize(LEVEL), noinline)) int64_t Churn##SUFFIX(int64_t n) {                                        \
    int64_t s = 0;                                                                                                     \
    for (int64_t i = 0; i < n; ++i) {                                                                                  \
      auto c = std::make_unique<CellCpp>(CellCpp{i});                                                                  \
      benchmark::DoNotOptimize(c.get());                                                                               \
      s += c->v & 1;                                                                                                   \
    }                                                                                                                  \
    return s;                                                                                                          \
  }

// Virtual gets its object and Closure its std::function as arguments, so the loops call whatever
// they are given instead of a function named in their own code.
MORE_KERNELS("O0", O0)
MORE_KERNELS("O2", O2)

enum OrvexKernel { kKFib, kKSieve, kKSum, kKGrid, kKVirtual, kKInterface, kKClosure, kKChurn };

// Indexed by OrvexKernel, so the order has to match the enum's.
const char* const kOrvexEntries[] = {"RunFib",     "RunSieve",     "RunSum",     "RunGrid",
                                     "RunVirtual", "RunInterface", "RunClosure", "RunChurn"};

int64_t CppKernel(OrvexKernel kernel, bool o2) {
  static SquareCpp square;
  static const std::function<int64_t(int64_t)> step = [](int64_t x) { return (x + 3) & 65535; };
  switch (kernel) {
  case kKFib: return o2 ? FibO2(kOrvexFib) : FibO0(kOrvexFib);
  case kKSieve: return o2 ? SieveO2(kSieve) : SieveO0(kSieve);
  case kKSum: return o2 ? SumO2(Array().data(), kArray) : SumO0(Array().data(), kArray);
  // The double is cut to an integer, about -446.5 to -446, to fit the common return type.
  case kKGrid: return int64_t(o2 ? GridO2(kGrid) : GridO0(kGrid));
  // A call through an interface is a virtual call in C++, so both cases run the same loop.
  case kKVirtual:
  case kKInterface: return o2 ? VirtualO2(&square, kOrvexCalls) : VirtualO0(&square, kOrvexCalls);
  case kKClosure: return o2 ? ClosureO2(step, kOrvexCalls) : ClosureO0(step, kOrvexCalls);
  default: return o2 ? ChurnO2(kChurn) : ChurnO0(kChurn);
  }
}

double LuaOrvexKernel(OrvexKernel kernel) {
  switch (kernel) {
  case kKFib: return LuaCall("fib", kOrvexFib);
  case kKSieve: return LuaKernel("sieve", kSieve);
  case kKSum: return LuaCall("sum", kArray, true);
  case kKGrid: return LuaCall("grid", kGrid);
  case kKVirtual: return LuaKernel("virtual", kOrvexCalls);
  case kKInterface: return LuaKernel("interface", kOrvexCalls);
  case kKClosure: return LuaKernel("closure", kOrvexCalls);
  default: return LuaKernel("churn", kChurn);
  }
}

// range(0): the kernel; range(1): the runner.
void BM_OrvexKernel(benchmark::State& state) {
  const auto kernel = OrvexKernel(state.range(0));
  const auto runner = Runner(state.range(1));
  FunctionDef* entry = nullptr;
  // Looked up before the timing, and for the two Orvex runners alone, so the Lua and C++ cases do
  // not cause the units to be compiled.
  if (runner == kNative || runner == kInterp) entry = &Orvex(runner == kInterp).Entry(kOrvexEntries[kernel]);
  // Has to follow the lookup: the first Orvex() call builds the units and leaves the mode off,
  // which would undo an earlier setting.
  SetScriptInterpreterMode(runner == kInterp);
  for (auto _ : state) {
    switch (runner) {
    case kNative:
    case kInterp: benchmark::DoNotOptimize(entry->Run()); break;
    case kLua: benchmark::DoNotOptimize(LuaOrvexKernel(kernel)); break;
    default: benchmark::DoNotOptimize(CppKernel(kernel, runner == kO2)); break;
    }
  }
  // Switched off again, so that the next benchmark does not start in interpreter mode.
  SetScriptInterpreterMode(false);
  // The + 3 skips the letters Run, so RunFib is labelled Fib.
  state.SetLabel(kOrvexEntries[kernel] + 3);
}

void OrvexRunners(benchmark::internal::Benchmark* b) {
  b->ArgNames({"kernel", "native0_interp1_lua2_gccO0_3_gccO2_4"});
  // Eight kernels by five runners give 40 cases. The kernel comes first in Args, as BM_OrvexKernel
  // reads it from range(0).
  for (int k = kKFib; k <= kKChurn; ++k)
    for (int r : {kNative, kInterp, kLua, kO0, kO2}) b->Args({k, r});
  b->Unit(benchmark::kMillisecond)->MinTime(kKernelMinTime)->UseRealTime();
}
BENCHMARK(BM_OrvexKernel)->Apply(OrvexRunners);

// ---- compile speed through the driver ----

void BM_OrvexCompileSpeed(benchmark::State& state) {
  int lines = 0;
  const std::string source = GeneratedOrvexUnit(lines);
  RegisterOrvexLibrary();
  // Parsing is timed by hand because it happens before CompilePluginScripts, which fills in times
  // for its own phases.
  double parse = 0;
  // Kept over the iterations, like parse, and divided by their number at the end.
  CompilePhaseTimes times;
  int64_t compiled = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CheckContext context;
    CompileResult unit = ParseSource(source, context);
    parse += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!context.diagnostics.empty() || !CompilePluginScripts(unit, source, &times)) std::abort();
    compiled += lines;
    // Unloading is no part of compiling, so the clock stops for it. The scripts are unloaded while
    // unit still has its classes, and then unit is emptied.
    state.PauseTiming();
    UnloadPluginScripts(unit); // the code stays linked in the session; the unit's classes go
    unit = CompileResult{};
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  state.counters["lines/s"] = benchmark::Counter(double(compiled), benchmark::Counter::kIsRate);
  state.counters["lines"] = lines;
  // Turns the seconds of all runs into milliseconds for one: 0.06 s in 3 runs gives 20.
  state.counters["parse_ms"] = parse / runs * 1000;
  state.counters["passes_ms"] = times.passes / runs * 1000;
  state.counters["check_ms"] = times.check / runs * 1000;
  state.counters["generate_and_link_ms"] = times.generate / runs * 1000;
}
// A fixed count of three, since the code of each run stays linked and would pile up over a longer
// measurement.
BENCHMARK(BM_OrvexCompileSpeed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Lua of equal size: loaded (parsed and compiled to bytecode) in this process, and through the
// luac5.4 program with -p (parse only), which includes starting the process.
void BM_LuaCompileSpeed(benchmark::State& state) {
  int lines = 0;
  const std::string chunk = GeneratedLuaChunk(lines);
  const bool external = state.range(0) != 0;
  // The process number keeps two benchmark processes running at once from using the same file.
  const std::string path = "/tmp/qel-bench-chunk-" + std::to_string(::getpid()) + ".lua";
  if (external) {
    // Written and closed before the loop, so luac finds the whole chunk and the writing is not
    // timed.
    FILE* out = std::fopen(path.c_str(), "w");
    std::fwrite(chunk.data(), 1, chunk.size(), out);
    std::fclose(out);
  }
  int64_t compiled = 0;
  for (auto _ : state) {
    if (external) {
      if (std::system(("luac5.4 -p " + path).c_str()) != 0) std::abort();
    } else {
      // Each load gets a fresh state, so making and closing it are in the time. luaL_loadbuffer
      // leaves the compiled chunk on the stack as a function and does not run it.
      lua_State* L = luaL_newstate();
      if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "chunk") != 0) std::abort();
      lua_close(L);
    }
    compiled += lines;
  }
  if (external) std::remove(path.c_str());
  state.counters["lines/s"] = benchmark::Counter(double(compiled), benchmark::Counter::kIsRate);
  state.counters["lines"] = lines;
}
// Wall time, because luac runs in a child process, whose processor time is not counted as this
// one's.
BENCHMARK(BM_LuaCompileSpeed)->ArgName("luac_p")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
