// The instructions of generated code given back. Once a module's machine code is placed, its
// functions' instructions are read only by the interpreter (asked to run one of them) and by the
// generator writing a small one in place of a call from a later module (the interpreter's decoded
// copy, once made, reads them no more); a recompiled unit would otherwise leave all of its
// instructions behind at every compile.

#include "script/orvex/jit/MirInternal.h"

namespace {

void Drop(MIR_context* ctx, MirFunc& f) {
  if (f.kept) ctx->insnsHeld -= f.insnCount;
  f.kept.reset();
  f.first = f.last = nullptr;
  f.insnCount = 0;
  std::vector<MirReg>().swap(f.regs);
  f.released = true;
}

// Into a block of the function's own, its labels pointing into the copy.
void Keep(MIR_context* ctx, MirFunc& f) {
  auto copy = std::make_unique<MIR_insn[]>(f.insnCount);
  std::unordered_map<const MIR_insn*, MIR_insn*> labels;
  size_t n = 0;
  for (const MIR_insn* i = f.first; i; i = i->next, ++n) {
    copy[n] = *i;
    copy[n].prev = n ? &copy[n - 1] : nullptr;
    copy[n].next = nullptr;
    if (n) copy[n - 1].next = &copy[n];
    if (i->code == MIR_LABEL) labels.emplace(i, &copy[n]);
  }
  for (size_t k = 0; k < n; ++k)
    for (MIR_op_t& op : copy[k].ops)
      if (op.mode == MIR_OP_LABEL) op.u.label = labels.at(op.u.label);
  f.first = n ? &copy[0] : nullptr;
  f.last = n ? &copy[n - 1] : nullptr;
  f.kept = std::move(copy);
  ctx->insnsHeld += n;
}

// A newer linked module defines the name: no later link reaches the older definitions (the
// newest loaded one wins, and a linked module stays loaded), so they leave the names, and the
// copies kept of them go.
void DropShadowed(MIR_context* ctx, const MIR_item& newer) {
  const auto found = ctx->definitions.find(newer.name);
  if (found == ctx->definitions.end()) return;
  std::vector<MIR_item*>& named = found->second;
  const auto older = std::find_if(named.begin(), named.end(),
                                  [&](const MIR_item* d) { return d->module->order >= newer.module->order; });
  for (auto d = named.begin(); d != older; ++d)
    if ((*d)->type == MIR_func_item && (*d)->func->kept) Drop(ctx, *(*d)->func);
  named.erase(named.begin(), older);
}

} // namespace

void MIR_release_insns(MIR_context_t ctx, MIR_module_t m) {
  if (m->generated) MirReleaseInsns(ctx, m);
}

void MirReleaseInsns(MIR_context* ctx, MIR_module* m) {
  if (m->insns.blocks.empty()) return;
  for (auto& it : m->items) {
    if (it->type != MIR_func_item && it->type != MIR_bss_item) continue;
    DropShadowed(ctx, *it);
    if (it->type == MIR_bss_item) continue;
    MirFunc& f = *it->func;
    if (f.inlinable) Keep(ctx, f);
    else Drop(ctx, f);
  }
  for (auto& block : m->insns.blocks) ctx->spareBlocks[block.sizeClass].push_back(std::move(block.insns));
  m->insns = MirInsnArena();
}

size_t MIR_insns_held(MIR_context_t ctx) { return ctx->insnsHeld; }
