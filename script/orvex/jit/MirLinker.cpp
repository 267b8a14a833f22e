// Finishing, loading and linking modules: zeroed blocks get their memory, imports their
// addresses from the resolver, forwards their definitions among the loaded modules.

#include "script/orvex/jit/MirInternal.h"

void* MirInterpEntry(MIR_context* ctx, MIR_item* func); // MirInterpreter.cpp

namespace {

MIR_item* FindDefinition(MIR_context* ctx, MIR_module* home, const std::string& name) {
  auto findIn = [&](MIR_module* m) -> MIR_item* {
    for (auto& it : m->items)
      if ((it->type == MIR_func_item || it->type == MIR_bss_item) && it->name == name) return it.get();
    return nullptr;
  };
  if (MIR_item* d = findIn(home)) return d;
  // The newest definition wins: a reloaded unit's code replaces that of the unit it reloads,
  // whose module stays loaded.
  for (auto m = ctx->modules.rbegin(); m != ctx->modules.rend(); ++m)
    if (m->get() != home && (*m)->loaded)
      if (MIR_item* d = findIn(m->get())) return d;
  return nullptr;
}

// A module that fails to link is unloaded: later links skip it and nothing resolves into it.
bool Reject(MIR_context* ctx, MIR_module* m, const std::string& message) {
  m->loaded = false;
  return MirFail(ctx, message);
}

} // namespace

bool MIR_finish_module(MIR_context_t ctx) {
  MIR_module* m = ctx->current;
  if (!m) return MirFail(ctx, "no module to finish");
  ctx->current = nullptr;
  for (auto& it : m->items)
    if (it->type == MIR_func_item && !it->func->finished)
      return MirFail(ctx, "function " + it->name + " of module " + m->name + " is not finished");
  m->finished = true;
  ctx->error.clear();
  return true;
}

bool MIR_load_module(MIR_context_t ctx, MIR_module_t m) {
  if (!m->finished) return MirFail(ctx, "module " + m->name + " is not finished");
  if (m->loaded) return true;
  for (auto& it : m->items)
    if (it->type == MIR_bss_item) {
      // Zeroed, aligned as malloc aligns, and never moved or freed while the context lives.
      ctx->blocks.emplace_back(new char[it->bssSize ? it->bssSize : 1]());
      it->addr = ctx->blocks.back().get();
    }
  m->loaded = true;
  ctx->error.clear();
  return true;
}

bool MIR_link(MIR_context_t ctx, void* (*import_resolver)(const char* name)) {
  for (auto& m : ctx->modules) {
    if (!m->loaded || m->linked) continue;
    for (auto& it : m->items) {
      if (it->type == MIR_import_item) {
        it->addr = import_resolver ? import_resolver(it->name.c_str()) : nullptr;
        if (!it->addr) return Reject(ctx, m.get(), "import of undefined item " + it->name);
      } else if (it->type == MIR_forward_item) {
        it->def = FindDefinition(ctx, m.get(), it->name);
        if (!it->def) return Reject(ctx, m.get(), "forward of undefined item " + it->name);
      }
    }
    m->linked = true;
  }
  ctx->error.clear();
  return true;
}

void* MIR_item_addr(MIR_context_t ctx, MIR_item_t item) {
  item = MirResolve(item);
  if (item->type != MIR_func_item) return item->addr;
  if (item->func->machineCode) return item->func->machineCode;
  return item->module->linked ? MirInterpEntry(ctx, item) : nullptr;
}
