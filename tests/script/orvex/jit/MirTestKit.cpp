/*
 * Keeps one module open at a time and adds functions to it through func, the function Begin opened
 * last. Reg and Emit work on that function until End finishes it, and Link then swaps the module
 * for a new one. Begin also records each function's types, which Run needs for native calls.
 */
#include "tests/script/orvex/jit/MirTestKit.h"

MirTestKit::MirTestKit() { module_ = MIR_new_module(ctx, "M0"); }
MirTestKit::~MirTestKit() { MIR_finish(ctx); }

MIR_item_t MirTestKit::Begin(const std::string& name, MIR_type_t res, std::initializer_list<MIR_type_t> params) {
  // The explicit vector picks the other overload; passing params as it is would call this one
  // again without end.
  return Begin(name, res, std::vector<MIR_type_t>(params));
}

MIR_item_t MirTestKit::Begin(const std::string& name, MIR_type_t res, const std::vector<MIR_type_t>& params) {
  std::vector<MIR_var_t> vars;
  for (MIR_type_t t : params) vars.push_back({t, "p"});
  func = MIR_new_func_arr(ctx, name.c_str(), res == MIR_T_UNDEF ? 0 : 1, &res, vars.size(), vars.data());
  resultTypes_[func] = res;
  paramTypes_[func] = params;
  return func;
}

MIR_reg_t MirTestKit::Reg(MIR_type_t type) { return MIR_new_func_reg(ctx, func, type, "t"); }

void MirTestKit::Emit(MIR_insn_code_t code, std::initializer_list<MIR_op_t> ops) {
  MIR_append_insn(ctx, func, MIR_new_insn_arr(ctx, code, ops.size(), ops.begin()));
}

bool MirTestKit::End() { return MIR_finish_func(ctx); }

MIR_item_t MirTestKit::Proto(MIR_type_t res, const std::vector<MIR_type_t>& params) {
  std::vector<MIR_var_t> vars;
  for (MIR_type_t t : params) vars.push_back({t, "v"});
  return MIR_new_proto_arr(ctx, "proto", res == MIR_T_UNDEF ? 0 : 1, &res,
                           vars.size(), vars.data());
}

bool MirTestKit::Link(void* (*resolver)(const char*)) {
  // The chain stops at the first step that fails. The lines after it run either way, so a failed
  // module is also replaced and becomes linked_.
  bool ok = MIR_finish_module(ctx) && MIR_load_module(ctx, module_) && MIR_link(ctx, resolver);
  linked_ = module_;
  module_ = MIR_new_module(ctx, ("M" + std::to_string(++moduleCount_)).c_str());
  return ok;
}

void* MirTestKit::Entry(Backend backend, MIR_item_t f) {
  if (backend == Backend::Native) return MIR_gen(ctx, f, nullptr, nullptr);
  return MIR_item_addr(ctx, f);
}

MIR_val_t MirTestKit::Run(Backend backend, MIR_item_t f, const std::vector<MIR_val_t>& args) {
  MIR_val_t result;
  result.i = 0;
  if (backend == Backend::Interp) {
    MIR_interp_arr(ctx, f, &result, args.size(), args.data());
    return result;
  }
  // Native: through a foreign call built from the function's own types.
  std::vector<MIR_val_t> slots(args.size() + 1);
  // Slot 0 is for the result, so arguments 5 and 6 give slots 0, 5, 6.
  std::copy(args.begin(), args.end(), slots.begin() + 1);
  // The count comes from the recorded parameters, not from args, so args must hold one value for
  // each.
  MIR_ff_call_t call = MIR_get_ff_call(ctx, resultTypes_.at(f) == MIR_T_UNDEF ? 0 : 1, &resultTypes_.at(f),
                                       paramTypes_.at(f).size(), paramTypes_.at(f).data());
  call(Entry(backend, f), slots.data());
  return slots[0];
}
