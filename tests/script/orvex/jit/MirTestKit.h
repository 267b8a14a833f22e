#pragma once
// A small driver for kit tests: builds functions into the current module, links, and runs a
// function on either back end with 64-bit argument slots.

#include "script/orvex/jit/Mir.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

enum class Backend { Interp, Native };

class MirTestKit {
public:
  MIR_context_t ctx = MIR_init();
  MIR_item_t func = nullptr;

  MirTestKit();
  ~MirTestKit();
  MirTestKit(const MirTestKit&) = delete;
  MirTestKit& operator=(const MirTestKit&) = delete;

  // Opens a function named name with one result of type res (MIR_T_UNDEF: none) and parameters
  // of the given types; parameter k is register k + 1.
  MIR_item_t Begin(const std::string& name, MIR_type_t res, std::initializer_list<MIR_type_t> params);
  MIR_item_t Begin(const std::string& name, MIR_type_t res, const std::vector<MIR_type_t>& params);
  MIR_reg_t Reg(MIR_type_t type);
  void Emit(MIR_insn_code_t code, std::initializer_list<MIR_op_t> ops);
  bool End();
  MIR_label_t NewLabel() { return MIR_new_label(ctx); }
  void Place(MIR_label_t l) { MIR_append_insn(ctx, func, l); }
  MIR_item_t Proto(MIR_type_t res, const std::vector<MIR_type_t>& params);

  MIR_op_t R(MIR_reg_t r) { return MIR_new_reg_op(ctx, r); }
  MIR_op_t I(int64_t v) { return MIR_new_int_op(ctx, v); }
  MIR_op_t F(float v) { return MIR_new_float_op(ctx, v); }
  MIR_op_t D(double v) { return MIR_new_double_op(ctx, v); }
  MIR_op_t M(MIR_type_t t, int64_t disp, MIR_reg_t base, MIR_reg_t index = 0, uint8_t scale = 1) {
    return MIR_new_mem_op(ctx, t, disp, base, index, scale);
  }
  MIR_op_t L(MIR_label_t l) { return MIR_new_label_op(ctx, l); }
  MIR_op_t Ref(MIR_item_t item) { return MIR_new_ref_op(ctx, item); }

  // Finishes, loads and links the current module and opens the next one; false on an error.
  bool Link(void* (*resolver)(const char*) = nullptr);
  MIR_module_t Linked() const { return linked_; } // the module the last Link finished
  MIR_val_t Run(Backend backend, MIR_item_t f, const std::vector<MIR_val_t>& args);
  // The function's plain C entry on a back end.
  void* Entry(Backend backend, MIR_item_t f);

private:
  int moduleCount_ = 0;
  MIR_module_t module_ = nullptr;
  MIR_module_t linked_ = nullptr;
  std::map<MIR_item_t, MIR_type_t> resultTypes_;
  std::map<MIR_item_t, std::vector<MIR_type_t>> paramTypes_;
};

inline MIR_val_t Val(int64_t v) { MIR_val_t x; x.i = v; return x; }
inline MIR_val_t ValF(float v) { MIR_val_t x; x.i = 0; x.f = v; return x; }
inline MIR_val_t ValD(double v) { MIR_val_t x; x.d = v; return x; }
inline MIR_val_t ValP(const void* p) { MIR_val_t x; x.a = const_cast<void*>(p); return x; }
