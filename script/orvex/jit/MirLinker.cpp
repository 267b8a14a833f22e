// Finishing, loading and linking modules: zeroed blocks get their memory, imports their
// addresses from the resolver, forwards their definitions among the loaded modules.

#include "script/orvex/jit/MirInternal.h"

#include <algorithm>

void* MirInterpEntry(MIR_context* ctx, MIR_item* func); // MirInterpreter.cpp

namespace {

bool IsDefinition(const MIR_item& item) { return item.type == MIR_func_item || item.type == MIR_bss_item; }

// The home module's own definition first; else the newest module's wins: a reloaded unit's code
// replaces that of the unit it reloads, whose module stays loaded. Within a module, the first.
MIR_item* FindDefinition(MIR_context* ctx, MIR_module* home, const std::string& name) {
  for (auto& it : home->items)
    if (IsDefinition(*it) && it->name == name) return it.get();
  const auto found = ctx->definitions.find(name);
  if (found == ctx->definitions.end()) return nullptr;
  const std::vector<MIR_item*>& named = found->second;
  for (size_t i = named.size(); i-- > 0;) {
    const MIR_module* m = named[i]->module;
    if (m == home || !m->loaded) continue;
    while (i > 0 && named[i - 1]->module == m) --i;
    return named[i];
  }
  return nullptr;
}

// Kept in the order of the modules, and of the items within one.
void AddDefinition(MIR_context* ctx, MIR_item* item) {
  std::vector<MIR_item*>& named = ctx->definitions[item->name];
  const auto at = std::upper_bound(named.begin(), named.end(), item->module->order,
                                   [](size_t order, const MIR_item* d) { return order < d->module->order; });
  named.insert(at, item);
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
  for (auto& it : m->items)
    if (IsDefinition(*it)) AddDefinition(ctx, it.get());
  m->loaded = true;
  ctx->unlinked.push_back(m);
  ctx->error.clear();
  return true;
}

bool MIR_link(MIR_context_t ctx, void* (*import_resolver)(const char* name)) {
  // In the order the modules were made; a failure leaves the ones after it for the next link.
  std::sort(ctx->unlinked.begin(), ctx->unlinked.end(),
            [](const MIR_module* a, const MIR_module* b) { return a->order < b->order; });
  while (!ctx->unlinked.empty()) {
    MIR_module* m = ctx->unlinked.front();
    ctx->unlinked.erase(ctx->unlinked.begin());
    if (!m->loaded || m->linked) continue;
    for (auto& it : m->items) {
      if (it->type == MIR_import_item) {
        it->addr = import_resolver ? import_resolver(it->name.c_str()) : nullptr;
        if (!it->addr) return Reject(ctx, m, "import of undefined item " + it->name);
      } else if (it->type == MIR_forward_item) {
        it->def = FindDefinition(ctx, m, it->name);
        if (!it->def) return Reject(ctx, m, "forward of undefined item " + it->name);
      }
    }
    m->linked = true;
  }
  ctx->error.clear();
  return true;
}

MIR_item* MirNewestDefinition(MIR_context* ctx, const std::string& name, size_t fromOrder) {
  const auto found = ctx->definitions.find(name);
  if (found == ctx->definitions.end()) return nullptr;
  for (auto d = found->second.rbegin(); d != found->second.rend() && (*d)->module->order >= fromOrder; ++d)
    if ((*d)->module->loaded && (*d)->module->linked) return *d;
  return nullptr;
}

void* MIR_item_addr(MIR_context_t ctx, MIR_item_t item) {
  item = MirResolve(item);
  if (item->type != MIR_func_item) return item->addr;
  if (item->func->machineCode) return item->func->machineCode;
  return item->module->linked ? MirInterpEntry(ctx, item) : nullptr;
}
