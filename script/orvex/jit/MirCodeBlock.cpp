#include "script/orvex/jit/MirCodeBlock.h"

#include <cstring>

using namespace asmjit;

namespace {

constexpr size_t kHolderAlignment = 64; // where each holder starts, as a block of its own would

size_t Aligned(size_t n) { return (n + kHolderAlignment - 1) & ~(kHolderAlignment - 1); }

bool IsDisplacement32(const OffsetFormat& f) {
  return f.type() == OffsetType::kSignedOffset && f.valueSize() == 4 && f.valueOffset() == 0 &&
         f.immBitShift() == 0 && f.immBitCount() == 32 && f.immDiscardLsb() == 0;
}

} // namespace

bool MirCodeBlock::Place(JitRuntime& rt, const std::vector<CodeHolder*>& holders) {
  holders_ = &holders;
  offsets_.clear();
  size_ = 0;
  for (CodeHolder* code : holders) {
    if (code->flatten() != kErrorOk || code->resolveUnresolvedLinks() != kErrorOk) return false;
    offsets_.push_back(size_);
    size_ += Aligned(code->codeSize());
  }
  void* rx = nullptr;
  void* rw = nullptr;
  if (size_ == 0 || rt.allocator()->alloc(&rx, &rw, size_) != kErrorOk) return false;
  rx_ = static_cast<char*>(rx);
  rw_ = static_cast<char*>(rw);
  for (size_t k = 0; k < holders.size(); ++k) {
    CodeHolder& code = *holders[k];
    const size_t room = k + 1 < holders.size() ? offsets_[k + 1] - offsets_[k] : size_ - offsets_[k];
    if (code.relocateToBase(uint64_t(uintptr_t(Base(k)))) != kErrorOk ||
        code.copyFlattenedData(rw_ + offsets_[k], room, CopySectionFlags::kPadTargetBuffer) != kErrorOk) {
      Release(rt);
      return false;
    }
  }
  return true;
}

bool MirCodeBlock::Point(size_t k, const Label& label, const void* target) {
  const CodeHolder& code = *(*holders_)[k];
  for (const LabelLink* link = code.labelEntry(label)->links(); link; link = link->next) {
    const size_t at = offsets_[k] + size_t(code.sectionById(link->sectionId)->offset()) + link->offset;
    const int64_t displacement = int64_t(uintptr_t(target)) - int64_t(uintptr_t(rx_ + at)) + int64_t(link->rel);
    if (link->relocId != Globals::kInvalidId || !IsDisplacement32(link->format) ||
        displacement != int32_t(displacement))
      return false;
    const int32_t value = int32_t(displacement);
    std::memcpy(rw_ + at, &value, sizeof value);
  }
  return true;
}

void MirCodeBlock::Finish() const { VirtMem::flushInstructionCache(rx_, size_); }

void MirCodeBlock::Release(JitRuntime& rt) {
  rt.allocator()->release(rx_);
  rx_ = rw_ = nullptr;
}
