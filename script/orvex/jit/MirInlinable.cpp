// Which functions the native generator may write in place of a call: it reads only the callee,
// so that the question can be asked, for any caller, before the callee's instructions go.

#include "script/orvex/jit/MirInternal.h"

namespace {

constexpr size_t kInlineLimit = 24; // instructions of a callee's body written in place

bool FollowsReturn(const MIR_insn* label, const MIR_insn* lastReturn) {
  for (const MIR_insn* i = lastReturn; i; i = i->next)
    if (i == label) return true;
  return false;
}

} // namespace

// Its failure calls may follow its last return, each reached by a branch of the body and jumping back.
bool MirInlinable(const MirFunc& f) {
  if (!f.finished || f.sig.args.size() > 6) return false;
  for (MIR_type_t t : f.sig.args)
    if (!MirIsIntType(t)) return false;
  // The failure calls after the last return are cold and short: the body alone is counted.
  const MIR_insn* lastReturn = nullptr;
  size_t count = 0, body = 0;
  for (const MIR_insn* i = f.first; i; i = i->next) {
    if (i->code == MIR_ALLOCA) return false;
    if (!i->depthCount) ++count;
    if (i->code == MIR_RET) {
      lastReturn = i;
      body = count;
    }
  }
  if (body > kInlineLimit) return false;
  std::vector<const MIR_insn*> seen; // labels of the body
  bool stored = false, failures = false;
  for (const MIR_insn* i = f.first; i; i = i->next) {
    failures = failures || (lastReturn && i == lastReturn->next);
    const bool jumps = i->code == MIR_JMP || (i->code >= MIR_BT && i->code <= MIR_RESERVED_148);
    if (i->code == MIR_LABEL && !failures) seen.push_back(i);
    if (i->code == MIR_CALL && stored && !failures) return false;
    if (jumps && !failures && std::find(seen.begin(), seen.end(), i->ops[0].u.label) != seen.end()) return false;
    if (jumps && stored && !failures && FollowsReturn(i->ops[0].u.label, lastReturn)) return false;
    if (MirStores(*i) && !i->depthCount) {
      if (failures) return false;
      stored = true;
    }
  }
  return true;
}
