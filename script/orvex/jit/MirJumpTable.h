#pragma once
// A function's instructions by position, its labels' positions and the positions that jump to
// each label (a jump after a call that never returns is not taken), in small sorted tables: the
// analyses of the native back end ask for them per instruction, and hash tables per function cost
// more to fill than all their questions. Filled at the first question, so that the analyses of a
// function share one and a function that none asks about costs nothing.

#include "script/orvex/jit/MirInternal.h"

#include <span>
#include <utility>
#include <vector>

class MirJumpTable {
public:
  explicit MirJumpTable(const MirFunc& f) : f_(f) {}

  const std::vector<const MIR_insn*>& Insns() const;
  // The position of a label of the function.
  size_t PositionOf(const MIR_insn* label) const;
  // The positions of the jumps to the label, ascending; none for a label that nothing jumps to.
  std::span<const size_t> JumpsTo(const MIR_insn* label) const;

private:
  void Fill() const;

  const MirFunc& f_;
  mutable bool filled_ = false;
  mutable std::vector<const MIR_insn*> at_;
  mutable std::vector<std::pair<const MIR_insn*, size_t>> labels_; // by address
  mutable std::vector<const MIR_insn*> targets_;                   // sorted, one per jump
  mutable std::vector<size_t> jumps_;                              // the jump's position, by targets_
};
