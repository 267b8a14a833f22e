// The 32-bit additions of one to a register that a signed 32-bit test has just shown to be below
// another value, with every path to the addition passing that test and nothing writing the
// register in between: the sum cannot pass the 32-bit maximum, so the native generator adds in 64
// bits to the register's sign-extended value and needs no extension afterwards (a loop's counter
// against its bound, typically).

#include "script/orvex/jit/MirInternal.h"
#include "script/orvex/jit/MirJumpTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kReach = 64; // instructions followed after a test

// The register a test shows below its other operand when it falls through: r >= x jumps, r < x
// goes on; x <= r jumps likewise.
MIR_reg_t BelowOnFallThrough(const MIR_insn& in) {
  if (in.code == MIR_BGES && in.ops[1].mode == MIR_OP_REG) return in.ops[1].u.reg;
  if (in.code == MIR_BLES && in.ops[2].mode == MIR_OP_REG) return in.ops[2].u.reg;
  return 0;
}

bool AddsOneTo(const MIR_insn& in, MIR_reg_t reg) {
  if (in.code != MIR_ADDS) return false;
  const MIR_op_t &a = in.ops[1], &b = in.ops[2];
  return (a.mode == MIR_OP_REG && a.u.reg == reg && b.mode == MIR_OP_INT && b.u.i == 1) ||
         (b.mode == MIR_OP_REG && b.u.reg == reg && a.mode == MIR_OP_INT && a.u.i == 1);
}

} // namespace

std::unordered_set<const MIR_insn*> MirFindUnwrappedAdds(const MirFunc& f, const MirJumpTable& jumps) {
  std::unordered_set<const MIR_insn*> adds;
  bool tests = false;
  for (const MIR_insn* i = f.first; i && !tests; i = i->next) tests = BelowOnFallThrough(*i);
  if (!tests) return adds;
  const std::vector<const MIR_insn*>& at = jumps.Insns();
  for (size_t t = 0; t < at.size(); ++t) {
    const MIR_reg_t reg = BelowOnFallThrough(*at[t]);
    if (!reg) continue;
    std::vector<const MIR_insn*> labels; // those passed since the test
    for (size_t p = t + 1; p < at.size() && p <= t + kReach; ++p) {
      const MIR_insn& in = *at[p];
      if (in.code == MIR_LABEL) labels.push_back(&in);
      if (AddsOneTo(in, reg)) {
        // Every label passed is reached only from between the test and here.
        const bool enclosed = std::all_of(labels.begin(), labels.end(), [&](const MIR_insn* label) {
          const std::span<const size_t> from = jumps.JumpsTo(label);
          return std::all_of(from.begin(), from.end(), [&](size_t q) { return q > t && q < p; });
        });
        if (!enclosed) break;
        adds.insert(&in);
      }
      if (MIR_insn_output_reg(const_cast<MIR_insn*>(&in)) == reg) break;
    }
  }
  return adds;
}
