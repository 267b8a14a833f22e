// Machine code written on first entry: most of a game's functions do not run at its start, and
// many never in a session, so a module is written only when one of its functions is entered.
// A module of stand-ins goes one step further: its first entry has the module that replaces it
// built, and its entries lead into that one's from then on.
// Every function of such a module gets a stub that jumps through a cell of its own; the cells
// first point at one trampoline, which keeps the argument registers, writes the whole module
// (its calls inside it direct, as an eager write makes them), points the module's cells at the
// code and jumps on into the function entered. The trampoline leaves no frame: the callee
// returns straight to the caller, and a walk of the stack sees the caller's return address only.

#include "script/orvex/jit/MirInternal.h"

#include <asmjit/x86.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

using namespace asmjit;

void* MirInterpEntry(MIR_context* ctx, MIR_item* func); // MirInterpreter.cpp

namespace {

// What a stub jumps through; the trampoline is handed its address.
struct LazyCell {
  void* target;
  MirLazyModule* module;
  MIR_item* item;
};

} // namespace

struct MirLazyModule {
  MIR_module* module = nullptr;
  std::vector<LazyCell*> cells;
  bool done = false;
  bool dropped = false; // never to be written (MIR_gen_drop_unwritten)
  std::string error;    // of a write that failed
  MIR_gen_make_t make = nullptr; // a module of stand-ins (MIR_gen_on_entry)
  void* makeData = nullptr;
  void* failed = nullptr;
};

struct MirLazyWriter {
  JitRuntime rt; // the stubs and the trampoline, never freed before the context
  void* trampoline = nullptr;
  // A stub may be entered on any thread: one writes the module, the others wait for it. Making
  // a module of stand-ins makes others lazy under it.
  std::recursive_mutex lock;
  std::deque<LazyCell> cells;
  std::deque<MirLazyModule> modules;
  MIR_gen_written_hook_t hook = nullptr;
  void* hookData = nullptr;
};

void MirLazyWriterDeleter::operator()(MirLazyWriter* w) const { delete w; }

namespace {

// The module's code placed, each cell pointed at its function's entry (a block-convention
// function's adapter); failing that, at the interpreter's entry, the instructions being held.
void WriteLocked(MIR_context* ctx, MirLazyModule& lazy) {
  MirLazyWriter& w = *ctx->lazy;
  const bool written = MirWriteModule(ctx, lazy.module);
  if (!written) lazy.error = ctx->error;
  for (LazyCell* cell : lazy.cells) {
    MirFunc& f = *cell->item->func;
    if (!written) f.machineCode = nullptr; // the stub's: MIR_item_addr gives the interpreter's entry
    cell->target = written ? f.machineCode : MirInterpEntry(ctx, cell->item);
  }
  lazy.done = true;
  if (w.hook) w.hook(ctx, lazy.module, written ? nullptr : lazy.error.c_str(), w.hookData);
}

[[noreturn]] void Unrunnable(const MIR_item& item, const std::string& why) {
  std::fprintf(stderr, "%s entered, but %s\n", item.name.c_str(), why.c_str());
  std::abort();
}

// The replacing module made (or found made already, with code that called into it), each cell
// pointed at the newest definition of its stand-in's name after the stand-ins; their
// instructions go, since nothing runs them.
void MakeLocked(MIR_context* ctx, MirLazyModule& lazy, const MIR_item& entered) {
  std::string error;
  const bool made = lazy.make(ctx, lazy.module, lazy.makeData, error);
  if (!made && !lazy.failed) Unrunnable(entered, "its code could not be made: " + error);
  for (LazyCell* cell : lazy.cells) {
    MIR_item* definition = made ? MirNewestDefinition(ctx, cell->item->name, lazy.module->order + 1) : nullptr;
    if (made && !definition && !lazy.failed) Unrunnable(*cell->item, "no code was made for it");
    cell->target = definition ? MIR_item_addr(ctx, definition) : lazy.failed;
  }
  lazy.done = true;
  MirReleaseInsns(ctx, lazy.module);
}

// Called by the trampoline with the cell of the stub entered; gives where to jump.
void* Enter(MIR_context* ctx, LazyCell* cell) {
  MirLazyWriter& w = *ctx->lazy;
  std::lock_guard<std::recursive_mutex> held(w.lock);
  // Its instructions are gone with its unit: there is nothing left to run.
  if (cell->module->dropped) Unrunnable(*cell->item, "its code was dropped unwritten");
  if (!cell->module->done) {
    if (cell->module->make)
      MakeLocked(ctx, *cell->module, *cell->item);
    else
      WriteLocked(ctx, *cell->module);
  }
  return cell->target;
}

// Keeps every register an argument may be in (rax: a variadic call's count of vector
// registers), calls Enter with the cell the stub left in r11, and jumps where it says with the
// registers as they came; the caller's stack, arguments there included, is not touched.
void* MakeTrampoline(MIR_context* ctx, JitRuntime& rt) {
  CodeHolder code;
  code.init(rt.environment());
  x86::Assembler a(&code);
  using namespace x86;
  static const Gp kept[] = {rdi, rsi, rdx, rcx, r8, r9, rax};
  constexpr int32_t kXmmAt = 64, kFrame = kXmmAt + 8 * 16; // rsp stays 16-aligned after push rbp
  a.push(rbp);
  a.mov(rbp, rsp);
  a.sub(rsp, kFrame);
  for (size_t k = 0; k < std::size(kept); ++k) a.mov(qword_ptr(rsp, int32_t(8 * k)), kept[k]);
  for (uint32_t k = 0; k < 8; ++k) a.movaps(xmmword_ptr(rsp, kXmmAt + int32_t(16 * k)), xmm(k));
  a.mov(rdi, uint64_t(ctx));
  a.mov(rsi, r11);
  a.mov(rax, uint64_t(&Enter));
  a.call(rax);
  a.mov(r11, rax);
  for (size_t k = 0; k < std::size(kept); ++k) a.mov(kept[k], qword_ptr(rsp, int32_t(8 * k)));
  for (uint32_t k = 0; k < 8; ++k) a.movaps(xmm(k), xmmword_ptr(rsp, kXmmAt + int32_t(16 * k)));
  a.mov(rsp, rbp);
  a.pop(rbp);
  a.jmp(r11);
  void* fn = nullptr;
  return rt.add(&fn, &code) == kErrorOk ? fn : nullptr;
}

MirLazyWriter* Writer(MIR_context* ctx) {
  if (!ctx->lazy) {
    auto w = std::unique_ptr<MirLazyWriter, MirLazyWriterDeleter>(new MirLazyWriter);
    w->trampoline = MakeTrampoline(ctx, w->rt);
    if (!w->trampoline) return nullptr;
    ctx->lazy = std::move(w);
  }
  return ctx->lazy.get();
}

} // namespace

namespace {

bool MakeEntries(MIR_context_t ctx, MIR_module_t m, MIR_gen_make_t make, void* makeData, void* failed) {
  if (!m->linked) return MirFail(ctx, "generating code for an unlinked module");
  MIR_gen_init(ctx);
  MirLazyWriter* w = Writer(ctx);
  if (!w) return MirFail(ctx, "code generation failed: no executable memory");
  if (m->generated || m->lazy) return true;
  std::lock_guard<std::recursive_mutex> held(w->lock);
  MirLazyModule& lazy = w->modules.emplace_back();
  lazy.module = m;
  lazy.make = make;
  lazy.makeData = makeData;
  lazy.failed = failed;
  m->standIns = make != nullptr; // never written in place of a call: they run nothing
  CodeHolder code;
  code.init(w->rt.environment());
  x86::Assembler a(&code);
  std::vector<Label> stubs;
  for (auto& it : m->items) {
    if (it->type != MIR_func_item) continue;
    LazyCell& cell = w->cells.emplace_back(LazyCell{w->trampoline, &lazy, it.get()});
    lazy.cells.push_back(&cell);
    a.align(AlignMode::kCode, 16);
    stubs.push_back(a.newLabel());
    a.bind(stubs.back());
    a.mov(x86::r11, uint64_t(&cell.target));
    a.jmp(x86::qword_ptr(x86::r11));
  }
  char* base = nullptr;
  if (w->rt.add(&base, &code) != kErrorOk) {
    for (LazyCell* cell : lazy.cells) cell->module = nullptr;
    w->modules.pop_back();
    return MirFail(ctx, "code generation failed: no executable memory");
  }
  for (size_t k = 0; k < lazy.cells.size(); ++k)
    lazy.cells[k]->item->func->machineCode = base + code.labelOffsetFromBase(stubs[k]);
  m->lazy = &lazy;
  ctx->error.clear();
  return true;
}

} // namespace

bool MIR_gen_lazy(MIR_context_t ctx, MIR_module_t m) { return MakeEntries(ctx, m, nullptr, nullptr, nullptr); }

bool MIR_gen_on_entry(MIR_context_t ctx, MIR_module_t m, MIR_gen_make_t make, void* data, void* failed) {
  return MakeEntries(ctx, m, make, data, failed);
}

void MIR_gen_set_written_hook(MIR_context_t ctx, MIR_gen_written_hook_t hook, void* data) {
  MirLazyWriter* w = Writer(ctx);
  if (!w) return;
  std::lock_guard<std::recursive_mutex> held(w->lock);
  w->hook = hook;
  w->hookData = data;
}

bool MirWriteLazily(MIR_context* ctx, MIR_module* m) {
  MirLazyWriter& w = *ctx->lazy;
  std::lock_guard<std::recursive_mutex> held(w.lock);
  if (m->lazy->dropped) return MirFail(ctx, "generating code for a module dropped unwritten");
  if (m->lazy->make) return MirFail(ctx, "a module of stand-ins is made again, not written");
  if (!m->lazy->done) WriteLocked(ctx, *m->lazy);
  return m->generated || MirFail(ctx, m->lazy->error);
}

MIR_module_t MIR_gen_drop_unwritten(MIR_context_t ctx, MIR_item_t func) {
  MIR_module* m = MirResolve(func)->module;
  if (!m->lazy) return nullptr;
  std::lock_guard<std::recursive_mutex> held(ctx->lazy->lock);
  if (m->lazy->done || m->lazy->dropped) return nullptr;
  m->lazy->dropped = true;
  MirReleaseInsns(ctx, m);
  return m;
}
