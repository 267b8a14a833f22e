// A module written on first entry: its functions, entered through the addresses handed out before
// any code was written, see every argument as a direct call would (registers, the stack, a
// variadic caller's count, a block of arguments), the module is written once however many
// threads enter it together, other modules reach it before and after, its code is what an eager
// write makes, and a module that cannot be written runs in the interpreter and says why. A module
// of stand-ins has the module that replaces it made at its first entry, once.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBlockArgs = 17; // more parameters than the native back end passes: a block of them

struct Written {
  int count = 0;
  MIR_module_t module = nullptr;
  std::string error;
};

void Record(MIR_context_t, MIR_module_t m, const char* error, void* data) {
  Written& w = *static_cast<Written*>(data);
  ++w.count;
  w.module = m;
  w.error = error ? error : "";
}

class MirLazyWritingTest : public ::testing::Test {
protected:
  MirTestKit kit;
  Written written;

  void SetUp() override { MIR_gen_set_written_hook(kit.ctx, &Record, &written); }

  // sum of (k + 1) * argument k, in the argument's type
  MIR_item_t Weighted(const std::string& name, const std::vector<MIR_type_t>& params) {
    const bool fp = params[0] == MIR_T_F || params[0] == MIR_T_D;
    MIR_item_t f = kit.Begin(name, fp ? MIR_T_D : MIR_T_I64, params);
    MIR_reg_t acc = kit.Reg(fp ? MIR_T_D : MIR_T_I64), t = kit.Reg(fp ? MIR_T_D : MIR_T_I64);
    kit.Emit(fp ? MIR_DMOV : MIR_MOV, {kit.R(acc), fp ? kit.D(0) : kit.I(0)});
    for (size_t k = 0; k < params.size(); ++k) {
      const MIR_reg_t arg = MIR_reg_t(k + 1);
      if (!fp) {
        kit.Emit(MIR_MUL, {kit.R(t), kit.R(arg), kit.I(int64_t(k + 1))});
        kit.Emit(MIR_ADD, {kit.R(acc), kit.R(acc), kit.R(t)});
        continue;
      }
      if (params[k] == MIR_T_F) kit.Emit(MIR_F2D, {kit.R(t), kit.R(arg)});
      else kit.Emit(MIR_DMOV, {kit.R(t), kit.R(arg)});
      kit.Emit(MIR_DMUL, {kit.R(t), kit.R(t), kit.D(double(k + 1))});
      kit.Emit(MIR_DADD, {kit.R(acc), kit.R(acc), kit.R(t)});
    }
    kit.Emit(MIR_RET, {kit.R(acc)});
    EXPECT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    return f;
  }

  // caller(x) = callee(x, 2, 3, ...) through a forward of callee's name
  MIR_item_t Caller(const std::string& name, const std::string& callee, size_t nargs) {
    MIR_item_t proto = kit.Proto(MIR_T_I64, std::vector<MIR_type_t>(nargs, MIR_T_I64));
    MIR_item_t forward = MIR_new_forward(kit.ctx, callee.c_str());
    MIR_item_t f = kit.Begin(name, MIR_T_I64, {MIR_T_I64});
    MIR_reg_t r = kit.Reg(MIR_T_I64);
    std::vector<MIR_op_t> call = {kit.Ref(proto), kit.Ref(forward), kit.R(r), kit.R(1)};
    for (size_t k = 1; k < nargs; ++k) call.push_back(kit.I(int64_t(k + 1)));
    MIR_append_insn(kit.ctx, f, MIR_new_insn_arr(kit.ctx, MIR_CALL, call.size(), call.data()));
    kit.Emit(MIR_RET, {kit.R(r)});
    EXPECT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    return f;
  }

  // x * by after enough work that writing the module takes a while
  MIR_item_t Multiplying(const std::string& name, int64_t by, int padding) {
    for (int i = 0; i < padding; ++i) {
      kit.Begin(name + "pad" + std::to_string(i), MIR_T_I64, {MIR_T_I64});
      for (int k = 0; k < 20; ++k) kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(k)});
      kit.Emit(MIR_RET, {kit.R(1)});
      EXPECT_TRUE(kit.End());
    }
    MIR_item_t f = kit.Begin(name, MIR_T_I64, {MIR_T_I64});
    kit.Emit(MIR_MUL, {kit.R(1), kit.R(1), kit.I(by)});
    kit.Emit(MIR_RET, {kit.R(1)});
    EXPECT_TRUE(kit.End());
    return f;
  }

  MIR_item_t Tripling(const std::string& name, int padding) { return Multiplying(name, 3, padding); }

  MIR_module_t LinkLazily() {
    EXPECT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    EXPECT_TRUE(MIR_gen_lazy(kit.ctx, kit.Linked())) << MIR_get_error(kit.ctx);
    return kit.Linked();
  }
};

int64_t WeightedInts(const std::vector<int64_t>& args) {
  int64_t sum = 0;
  for (size_t k = 0; k < args.size(); ++k) sum += int64_t(k + 1) * args[k];
  return sum;
}

// Each function in a module of its own, so that each call below is a first entry.
TEST_F(MirLazyWritingTest, EveryKindOfArgumentReachesAFunctionWrittenAtItsFirstEntry) {
  std::vector<MIR_module_t> lazy;
  MIR_item_t ints = Weighted("ints", std::vector<MIR_type_t>(8, MIR_T_I64)); // two on the stack
  lazy.push_back(LinkLazily());
  MIR_item_t floats = Weighted("floats", {MIR_T_F, MIR_T_D, MIR_T_F, MIR_T_D, MIR_T_F, MIR_T_D, MIR_T_F,
                                          MIR_T_D, MIR_T_F, MIR_T_D}); // one of each on the stack
  lazy.push_back(LinkLazily());
  MIR_item_t three = Weighted("three", std::vector<MIR_type_t>(3, MIR_T_I64));
  lazy.push_back(LinkLazily());
  MIR_item_t wide = Weighted("wide", std::vector<MIR_type_t>(kBlockArgs, MIR_T_I64));
  lazy.push_back(LinkLazily());
  // Entries handed out before anything is written, as function values and method tables hold them.
  void* const floatsEntry = MIR_item_addr(kit.ctx, floats);
  void* const threeEntry = MIR_item_addr(kit.ctx, three);
  void* const wideEntry = MIR_item_addr(kit.ctx, wide);
  // A module written before the lazy ones are: its calls go through the callees' first entries.
  MIR_item_t before = Caller("before", "ints", 8);
  MIR_item_t beforeWide = Caller("beforeWide", "wide", kBlockArgs);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  ASSERT_NE(MIR_gen(kit.ctx, before, nullptr, nullptr), nullptr) << MIR_get_error(kit.ctx);
  EXPECT_EQ(written.count, 0);

  EXPECT_EQ(kit.Run(Backend::Native, before, {Val(10)}).i, WeightedInts({10, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(written.count, 1);
  EXPECT_EQ(written.module, lazy[0]);
  EXPECT_EQ(written.error, "");
  using Floats = double (*)(float, double, float, double, float, double, float, double, float, double);
  EXPECT_DOUBLE_EQ(reinterpret_cast<Floats>(floatsEntry)(1.5f, 2, 3, 4, 5, 6, 7, 8, 9.5f, 10.25),
                   1.5 + 4 + 9 + 16 + 25 + 36 + 49 + 64 + 85.5 + 102.5);
  EXPECT_EQ(written.module, lazy[1]);
  // A caller that sees a variadic prototype says in al how many vector registers it filled.
  using Variadic = int64_t (*)(int64_t, ...);
  EXPECT_EQ(reinterpret_cast<Variadic>(threeEntry)(7, int64_t(8), int64_t(9)), WeightedInts({7, 8, 9}));
  EXPECT_EQ(written.module, lazy[2]);
  // Arguments in a block: from generated code through a foreign call, then from here.
  std::vector<int64_t> fromBefore = {5};
  for (int k = 2; k <= kBlockArgs; ++k) fromBefore.push_back(k);
  EXPECT_EQ(kit.Run(Backend::Native, beforeWide, {Val(5)}).i, WeightedInts(fromBefore));
  EXPECT_EQ(written.module, lazy[3]);
  std::vector<int64_t> wideArgs;
  std::vector<MIR_val_t> slots(kBlockArgs + 1);
  for (int k = 0; k < kBlockArgs; ++k) wideArgs.push_back(k * k - 40), slots[size_t(k) + 1] = Val(k * k - 40);
  std::vector<MIR_type_t> wideTypes(kBlockArgs, MIR_T_I64);
  const MIR_type_t i64 = MIR_T_I64;
  MIR_get_ff_call(kit.ctx, 1, &i64, kBlockArgs, wideTypes.data())(wideEntry, slots.data());
  EXPECT_EQ(slots[0].i, WeightedInts(wideArgs));

  // Each module is written once; its functions' addresses are their code now, the entries handed
  // out still run them, and a module written later calls the code.
  EXPECT_EQ(written.count, 4);
  using Ints = int64_t (*)(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t);
  EXPECT_EQ(reinterpret_cast<Ints>(MIR_item_addr(kit.ctx, ints))(-1, 2, -3, 4, -5, 6, -7, 8),
            WeightedInts({-1, 2, -3, 4, -5, 6, -7, 8}));
  EXPECT_EQ(reinterpret_cast<Variadic>(threeEntry)(1, int64_t(1), int64_t(1)), 6);
  void* codeStart = nullptr;
  size_t codeLength = 0;
  EXPECT_EQ(MIR_gen(kit.ctx, three, &codeStart, &codeLength), MIR_item_addr(kit.ctx, three));
  EXPECT_NE(MIR_item_addr(kit.ctx, three), threeEntry);
  EXPECT_GT(codeLength, 0u);
  MIR_item_t after = Caller("after", "three", 3);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  EXPECT_EQ(kit.Run(Backend::Native, after, {Val(-4)}).i, WeightedInts({-4, 2, 3}));
  EXPECT_EQ(written.count, 4);
}

// Its code is byte for byte what an eager write makes of the same module.
TEST_F(MirLazyWritingTest, TheCodeWrittenIsWhatAnEagerWriteMakes) {
  std::vector<std::vector<unsigned char>> code;
  for (bool lazily : {false, true}) {
    MirTestKit other;
    MirTestKit& k = lazily ? kit : other;
    k.Begin("local", MIR_T_I64, {MIR_T_I64, MIR_T_I64});
    MIR_reg_t t = k.Reg(MIR_T_I64);
    k.Emit(MIR_MUL, {k.R(t), k.R(1), k.R(2)});
    k.Emit(MIR_SUB, {k.R(t), k.R(t), k.I(9)});
    k.Emit(MIR_RET, {k.R(t)});
    ASSERT_TRUE(k.End());
    MIR_item_t local = k.func;
    ASSERT_TRUE(k.Link()) << MIR_get_error(k.ctx);
    if (lazily) {
      ASSERT_TRUE(MIR_gen_lazy(k.ctx, k.Linked()));
      using Local = int64_t (*)(int64_t, int64_t);
      EXPECT_EQ(reinterpret_cast<Local>(MIR_item_addr(k.ctx, local))(6, 7), 33);
    }
    void* start = nullptr;
    size_t length = 0;
    ASSERT_NE(MIR_gen(k.ctx, local, &start, &length), nullptr);
    code.emplace_back(static_cast<unsigned char*>(start), static_cast<unsigned char*>(start) + length);
  }
  EXPECT_EQ(code[0], code[1]);
}

TEST_F(MirLazyWritingTest, ThreadsEnteringTogetherAllRunTheModuleWrittenOnce) {
  for (int round = 0; round < 4; ++round) {
    MIR_item_t f = Tripling("triple" + std::to_string(round), 60);
    LinkLazily();
    using Triple = int64_t (*)(int64_t);
    const auto entry = reinterpret_cast<Triple>(MIR_item_addr(kit.ctx, f));
    constexpr int kThreads = 4;
    std::latch start(kThreads);
    std::vector<int64_t> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        results[size_t(i)] = entry(i + 100);
      });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(results[size_t(i)], 3 * (i + 100)) << round;
    EXPECT_EQ(written.count, round + 1);
  }
}

// A function asking for a frame larger than the machine allows cannot be written: its module's
// functions run in the interpreter, and the hook hears why, once.
TEST_F(MirLazyWritingTest, AModuleThatCannotBeWrittenRunsInTheInterpreterAndSaysWhy) {
  MIR_item_t f = Tripling("triple", 0);
  kit.Begin("faulty", MIR_T_I64, {});
  MIR_reg_t frame = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_ALLOCA, {kit.R(frame), kit.I(0xF0000000)});
  kit.Emit(MIR_RET, {kit.R(frame)});
  ASSERT_TRUE(kit.End());
  LinkLazily();
  using Triple = int64_t (*)(int64_t);
  const auto entry = reinterpret_cast<Triple>(MIR_item_addr(kit.ctx, f));
  EXPECT_EQ(entry(14), 42);
  EXPECT_EQ(written.count, 1);
  EXPECT_EQ(written.error.rfind("code generation failed: ", 0), 0u) << written.error;
  EXPECT_EQ(entry(-2), -6);
  EXPECT_EQ(reinterpret_cast<Triple>(MIR_item_addr(kit.ctx, f))(5), 15);
  EXPECT_EQ(MIR_gen(kit.ctx, f, nullptr, nullptr), nullptr);
  EXPECT_EQ(MIR_get_error(kit.ctx), written.error);
  EXPECT_EQ(written.count, 1);
}

// Stand-ins of x * 3 and x * 4 that return 0; the module made for them defines both in earnest.
using Unary = int64_t (*)(int64_t);

class MirMadeOnEntryTest;

struct Making {
  MirMadeOnEntryTest* test = nullptr;
  int made = 0;
  int padding = 0;
  bool fails = false;
};

class MirMadeOnEntryTest : public MirLazyWritingTest {
protected:
  Making making;

  static bool Make(MIR_context_t, MIR_module_t, void* data, std::string& error) {
    Making& m = *static_cast<Making*>(data);
    ++m.made;
    if (m.fails) {
      error = "nothing to make";
      return false;
    }
    m.test->Multiplying("triple", 3, m.padding);
    m.test->Multiplying("quadruple", 4, 0);
    return m.test->kit.Link() && MIR_gen_lazy(m.test->kit.ctx, m.test->kit.Linked());
  }

  static int64_t Failed(int64_t) { return -1; }

  void SetUp() override {
    MirLazyWritingTest::SetUp();
    making.test = this;
  }

  MIR_item_t tripleStandIn = nullptr, quadrupleStandIn = nullptr;

  // The stand-ins' module, linked, to be made on entry.
  void StandIns() {
    tripleStandIn = StandIn("triple");
    quadrupleStandIn = StandIn("quadruple");
    EXPECT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    EXPECT_TRUE(MIR_gen_on_entry(kit.ctx, kit.Linked(), &Make, &making, reinterpret_cast<void*>(&Failed)));
  }

  Unary EntryOf(MIR_item_t f) { return reinterpret_cast<Unary>(MIR_item_addr(kit.ctx, f)); }

  MIR_item_t StandIn(const std::string& name) {
    MIR_item_t f = kit.Begin(name, MIR_T_I64, {MIR_T_I64});
    kit.Emit(MIR_RET, {kit.I(0)});
    EXPECT_TRUE(kit.End());
    return f;
  }

};

// A module linked between the stand-ins and the made module calls a stand-in (small enough to be
// written in place of the call, which it must not be); one linked after the making calls the
// made code. Every stand-in leads into it, and the module is made once.
TEST_F(MirMadeOnEntryTest, StandInsLeadIntoTheModuleMadeAtTheirFirstEntry) {
  StandIns();
  MIR_item_t before = Caller("before", "triple", 1);
  LinkLazily();
  EXPECT_EQ(making.made, 0);
  EXPECT_EQ(EntryOf(before)(5), 15);
  EXPECT_EQ(making.made, 1);
  EXPECT_EQ(EntryOf(quadrupleStandIn)(7), 28);
  EXPECT_EQ(EntryOf(tripleStandIn)(-2), -6);
  MIR_item_t after = Caller("after", "quadruple", 1);
  LinkLazily();
  EXPECT_EQ(EntryOf(after)(5), 20);
  EXPECT_EQ(making.made, 1);
}

// A make that fails leads every stand-in into the failed entry, from then on, without making again.
TEST_F(MirMadeOnEntryTest, AMakeThatFailsLeadsEveryStandInToTheFailedEntry) {
  making.fails = true;
  StandIns();
  EXPECT_EQ(EntryOf(tripleStandIn)(5), -1);
  EXPECT_EQ(EntryOf(quadrupleStandIn)(5), -1);
  EXPECT_EQ(EntryOf(tripleStandIn)(6), -1);
  EXPECT_EQ(making.made, 1);
}

TEST_F(MirMadeOnEntryTest, ThreadsEnteringTogetherHaveTheModuleMadeOnce) {
  making.padding = 60;
  StandIns();
  constexpr int kThreads = 4;
  std::latch start(kThreads);
  std::vector<int64_t> results(kThreads);
  std::vector<std::thread> threads;
  const Unary triple = EntryOf(tripleStandIn), quadruple = EntryOf(quadrupleStandIn);
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[size_t(i)] = (i % 2 ? quadruple : triple)(i + 100);
    });
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(results[size_t(i)], (i % 2 ? 4 : 3) * (i + 100)) << i;
  EXPECT_EQ(making.made, 1);
}

} // namespace
