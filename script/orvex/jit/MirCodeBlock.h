#pragma once
// One executable block for code written in several holders: each holder's code in order, at its
// own place, and the uses of labels that a holder left unbound (calls and addresses of functions
// written in another holder) pointed at their targets once every holder has its address.

#include <asmjit/core.h>

#include <vector>

class MirCodeBlock {
public:
  // Relocates and copies every holder's code into one block of the runtime's memory; false when
  // there is none, and then nothing is kept.
  bool Place(asmjit::JitRuntime& rt, const std::vector<asmjit::CodeHolder*>& holders);
  // The address of holder k's code.
  char* Base(size_t k) const { return rx_ + offsets_[k]; }
  // Points every use in holder k's code of a label left unbound there at target; false where a
  // use is not a 32-bit displacement that reaches it.
  bool Point(size_t k, const asmjit::Label& label, const void* target);
  // Makes the patched code the code that runs.
  void Finish() const;
  // Gives the block back, as after a failed patch.
  void Release(asmjit::JitRuntime& rt);

private:
  const std::vector<asmjit::CodeHolder*>* holders_ = nullptr;
  std::vector<size_t> offsets_;
  size_t size_ = 0;
  char* rx_ = nullptr; // the executable view
  char* rw_ = nullptr; // the writable view (the same memory, or a second mapping of it)
};
