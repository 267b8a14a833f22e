// The stretches of a function that end in a call, for the copies the native generator writes in
// place of its calls: in a copy, a call ends the path (it calls the function itself, whose result
// is the call's, or fails), so each such stretch can go out of line and the straight path runs
// through without jumping over it.

#include "script/orvex/jit/MirInternal.h"

bool MirIsIntegerTest(MIR_insn_code_t c) {
  if (c >= MIR_BT && c <= MIR_BFS) return true;
  if (c < MIR_BEQ || c > MIR_RESERVED_148) return false;
  return MirShape(MirComparisonOf(c)).cls[1] == MirClass::Int; // a float test is not negated: NaN
}

MirColdPlan MirPlanColdStretches(const MirFunc& f) {
  std::vector<const MIR_insn*> at;
  for (const MIR_insn* i = f.first; i; i = i->next) at.push_back(i);
  MirColdPlan plan;
  for (size_t p = 0; p < at.size(); ++p) {
    if (at[p]->code != MIR_CALL) continue;
    size_t end = p + 1; // the next label
    while (end < at.size() && at[end]->code != MIR_LABEL) ++end;
    size_t k = p; // back to what starts the stretch
    while (k > 0 && at[k - 1]->code != MIR_LABEL && !MirIsBranch(at[k - 1]->code) && at[k - 1]->code != MIR_RET) --k;
    if (k == 0) {
      plan.callsOnStraightPath = true;
      continue;
    }
    const MIR_insn& before = *at[k - 1];
    if (before.code == MIR_LABEL) {
      plan.stretches[k - 1] = MirColdStretch{end, false};
    } else if (before.code != MIR_JMP && before.code != MIR_RET) { // reached by falling through a test
      if (end < at.size() && before.ops[0].u.label == at[end] && MirIsIntegerTest(before.code))
        plan.stretches[k] = MirColdStretch{end, true};
      else
        plan.callsOnStraightPath = true;
    } // else never reached
  }
  return plan;
}
