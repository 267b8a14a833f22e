// The tests a loop starts every round with, after its header's own test: each reads only values
// that the loop never writes and jumps out of the loop. Such a test jumps in the first round if it
// ever does, so the loop's jumps back can go on after them. Only a loop that is entered through
// its header alone qualifies: no jump to the header comes from before it, and every jump into the
// loop comes from inside it (a jump after a call that never returns is not taken).

#include "script/orvex/jit/MirInternal.h"
#include "script/orvex/jit/MirJumpTable.h"

#include <vector>

namespace {

class LoopEntries {
public:
  explicit LoopEntries(const MirJumpTable& jumps) : jumps_(jumps), at_(jumps_.Insns()) {}

  const MIR_insn* TestsEnd(const MIR_insn* header, const std::function<bool(const MIR_insn&)>& skipped) const {
    const MIR_insn* const test = header->next;
    const size_t h = jumps_.PositionOf(header);
    size_t end = h; // the last jump back
    for (size_t q : jumps_.JumpsTo(header)) {
      if (q < h && at_[q]->code == MIR_JMP) return test; // entered by a jump from before it
      if (q > end) end = q;
    }
    for (size_t p = h + 1; p <= end; ++p)
      for (size_t q : jumps_.JumpsTo(at_[p]))
        if (q < h || q > end) return test;
    const MIR_insn* last = test;
    for (size_t p = h + 2; p <= end; ++p) { // from after the test
      const MIR_insn& in = *at_[p];
      if (skipped(in)) continue;
      if (in.code == MIR_LABEL) {
        if (!jumps_.JumpsTo(&in).empty()) break;
        continue;
      }
      if (!MirIsIntegerTest(in.code)) break;
      const size_t target = jumps_.PositionOf(in.ops[0].u.label);
      const bool twoOperands = in.code >= MIR_BEQ;
      if ((target >= h && target <= end) || !Invariant(in.ops[1], h, end) ||
          (twoOperands && !Invariant(in.ops[2], h, end)))
        break;
      last = &in;
    }
    return last;
  }

private:
  bool Invariant(const MIR_op_t& op, size_t from, size_t to) const {
    if (op.mode == MIR_OP_INT) return true;
    if (op.mode != MIR_OP_REG) return false;
    for (size_t p = from; p <= to; ++p)
      if (MIR_insn_output_reg(const_cast<MIR_insn*>(at_[p])) == op.u.reg) return false;
    return true;
  }

  const MirJumpTable& jumps_;
  const std::vector<const MIR_insn*>& at_;
};

} // namespace

std::unordered_map<const MIR_insn*, const MIR_insn*>
MirPlanLoopEntries(const MirJumpTable& jumps, const std::vector<const MIR_insn*>& headers,
                   const std::function<bool(const MIR_insn&)>& skipped) {
  std::unordered_map<const MIR_insn*, const MIR_insn*> ends;
  if (headers.empty()) return ends;
  const LoopEntries loops(jumps);
  for (const MIR_insn* header : headers) ends.try_emplace(header, loops.TestsEnd(header, skipped));
  return ends;
}
