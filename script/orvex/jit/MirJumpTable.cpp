/*
 * One walk counts the instructions, a second records labels and jumps by position, and sorting by
 * label address then lets each query be a binary search.
 */
#include "script/orvex/jit/MirJumpTable.h"

#include <algorithm>

void MirJumpTable::Fill() const {
  if (filled_) return;
  filled_ = true;
  const MirFunc& f = f_;
  size_t count = 0;
  for (const MIR_insn* i = f.first; i; i = i->next) ++count;
  at_.reserve(count);
  std::vector<std::pair<const MIR_insn*, size_t>> jumps;
  for (const MIR_insn* i = f.first; i; i = i->next) {
    if (!i->unreached)
      for (const MIR_op_t& op : i->ops)
        if (op.mode == MIR_OP_LABEL) jumps.emplace_back(op.u.label, at_.size());
    if (i->code == MIR_LABEL) labels_.emplace_back(i, at_.size());
    at_.push_back(i);
  }
  std::sort(labels_.begin(), labels_.end());
  // Pairs sort by label, then by position, so one label's jumps end up adjacent and ascending:
  // jumps from 7 and 3 are kept as 3, 7.
  std::sort(jumps.begin(), jumps.end());
  targets_.reserve(jumps.size());
  jumps_.reserve(jumps.size());
  for (const auto& [label, from] : jumps) {
    targets_.push_back(label);
    jumps_.push_back(from);
  }
}

const std::vector<const MIR_insn*>& MirJumpTable::Insns() const {
  Fill();
  return at_;
}

size_t MirJumpTable::PositionOf(const MIR_insn* label) const {
  Fill();
  // Position 0 sorts no later than the label's own entry, so the bound lands on it; the label must
  // belong to this function.
  const auto found = std::lower_bound(labels_.begin(), labels_.end(), std::make_pair(label, size_t(0)));
  return found->second;
}

std::span<const size_t> MirJumpTable::JumpsTo(const MIR_insn* label) const {
  Fill();
  const auto [first, last] = std::equal_range(targets_.begin(), targets_.end(), label);
  return {jumps_.data() + (first - targets_.begin()), size_t(last - first)};
}
