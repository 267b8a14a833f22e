// The tests of a register against zero that can never jump: on every way to them an earlier test
// showed the register not zero and nothing wrote it since (a receiver tested again inside a loop,
// typically). Found by following the registers known not to be zero forward through the
// function's jumps until they settle; a jump after a call that never returns is not followed.

#include "script/orvex/jit/MirInternal.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The register a test of all 64 bits against zero reads, and whether it jumps when it is zero.
MIR_reg_t ZeroTested(const MIR_insn& in, bool& jumpsOnZero) {
  const bool eq = in.code == MIR_BEQ, ne = in.code == MIR_BNE;
  if ((eq || ne) && in.ops[1].mode == MIR_OP_REG && in.ops[2].mode == MIR_OP_INT && in.ops[2].u.i == 0) {
    jumpsOnZero = eq;
    return in.ops[1].u.reg;
  }
  if ((in.code == MIR_BF || in.code == MIR_BT) && in.ops[1].mode == MIR_OP_REG) {
    jumpsOnZero = in.code == MIR_BF;
    return in.ops[1].u.reg;
  }
  return 0;
}

} // namespace

std::unordered_set<const MIR_insn*> MirFindNeverTakenNullTests(const MirFunc& f) {
  std::unordered_set<const MIR_insn*> never;
  std::unordered_map<MIR_reg_t, int> tests; // by register
  for (const MIR_insn* i = f.first; i; i = i->next) {
    bool onZero;
    if (const MIR_reg_t r = ZeroTested(*i, onZero)) ++tests[r];
  }
  std::unordered_map<MIR_reg_t, int> bit; // the registers tested more than once, 64 at most
  for (const auto& [r, count] : tests)
    if (count > 1 && bit.size() < 64) bit.emplace(r, int(bit.size()));
  if (bit.empty()) return never;
  std::vector<const MIR_insn*> at;
  std::unordered_map<const MIR_insn*, size_t> position; // of the labels
  for (const MIR_insn* i = f.first; i; i = i->next) {
    if (i->code == MIR_LABEL) position[i] = at.size();
    at.push_back(i);
  }
  auto mask = [&](MIR_reg_t r) {
    const auto b = bit.find(r);
    return b == bit.end() ? uint64_t(0) : uint64_t(1) << b->second;
  };
  // Known on entry to each position: all until a way there says less; nothing at the start.
  std::vector<uint64_t> known(at.size() + 1, ~uint64_t(0));
  known[0] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    auto meet = [&](size_t p, uint64_t v) {
      if ((known[p] & v) != known[p]) known[p] &= v, changed = true;
    };
    for (size_t p = 0; p < at.size(); ++p) {
      const MIR_insn& in = *at[p];
      uint64_t now = known[p];
      now &= ~mask(MIR_insn_output_reg(const_cast<MIR_insn*>(&in)));
      if (in.code == MIR_RET || (in.code == MIR_JMP && in.unreached)) continue;
      if (MirIsBranch(in.code)) {
        bool onZero = false;
        const uint64_t tested = ZeroTested(in, onZero) ? mask(in.ops[1].u.reg) : 0;
        meet(position.at(in.ops[0].u.label), onZero ? now : now | tested);
        if (in.code == MIR_JMP) continue;
        now = onZero ? now | tested : now;
      }
      meet(p + 1, now);
    }
  }
  for (size_t p = 0; p < at.size(); ++p) {
    bool onZero = false;
    const MIR_reg_t r = ZeroTested(*at[p], onZero);
    if (r && onZero && (known[p] & mask(r))) never.insert(at[p]);
  }
  return never;
}
