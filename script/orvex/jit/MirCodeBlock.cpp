/*
 * Lays out the code of several asmjit holders in one runtime allocation and patches the references
 * between them. Place has to succeed first, since it records the offsets and the two views of the
 * memory that the other methods work from. Point then works out displacements from executable
 * addresses but writes them through the writable view, and Finish flushes the instruction cache
 * after the last patch.
 */
#include "script/orvex/jit/MirCodeBlock.h"

#include <cstring>

namespace {

constexpr size_t kHolderAlignment = 64; // where each holder starts, as a block of its own would

// Rounds up to a multiple of 64; the mask works because 64 is a power of two. 65 becomes 128,
// while 64 stays 64.
size_t Aligned(size_t n) { return (n + kHolderAlignment - 1) & ~(kHolderAlignment - 1); }

bool IsDisplacement32(const asmjit::OffsetFormat& f) {
  return f.type() == asmjit::OffsetType::kSignedOffset && f.valueSize() == 4 && f.valueOffset() == 0 &&
         f.immBitShift() == 0 && f.immBitCount() == 32 && f.immDiscardLsb() == 0;
}

} // namespace

bool MirCodeBlock::Place(asmjit::JitRuntime& rt, const std::vector<asmjit::CodeHolder*>& holders) {
  // Only the vector's address is kept, so the caller must keep it alive and unchanged until the
  // last Point.
  holders_ = &holders;
  offsets_.clear();
  size_ = 0;
  for (asmjit::CodeHolder* code : holders) {
    if (code->flatten() != asmjit::kErrorOk || code->resolveUnresolvedLinks() != asmjit::kErrorOk) return false;
    offsets_.push_back(size_);
    size_ += Aligned(code->codeSize());
  }
  void* rx = nullptr;
  void* rw = nullptr;
  if (size_ == 0 || rt.allocator()->alloc(&rx, &rw, size_) != asmjit::kErrorOk) return false;
  rx_ = static_cast<char*>(rx);
  rw_ = static_cast<char*>(rw);
  for (size_t k = 0; k < holders.size(); ++k) {
    asmjit::CodeHolder& code = *holders[k];
    const size_t room = k + 1 < holders.size() ? offsets_[k + 1] - offsets_[k] : size_ - offsets_[k];
    if (code.relocateToBase(uint64_t(uintptr_t(Base(k)))) != asmjit::kErrorOk ||
        code.copyFlattenedData(rw_ + offsets_[k], room, asmjit::CopySectionFlags::kPadTargetBuffer) !=
            asmjit::kErrorOk) {
      Release(rt);
      return false;
    }
  }
  return true;
}

bool MirCodeBlock::Point(size_t k, const asmjit::Label& label, const void* target) {
  const asmjit::CodeHolder& code = *(*holders_)[k];
  for (const asmjit::LabelLink* link = code.labelEntry(label)->links(); link; link = link->next) {
    const size_t at = offsets_[k] + size_t(code.sectionById(link->sectionId)->offset()) + link->offset;
    // The value is relative to where the code runs, so it is taken from rx_, not rw_. A use at
    // 0x1000 with rel -4 and a target at 0x2000 stores 0xFFC.
    const int64_t displacement = int64_t(uintptr_t(target)) - int64_t(uintptr_t(rx_ + at)) + int64_t(link->rel);
    if (link->relocId != asmjit::Globals::kInvalidId || !IsDisplacement32(link->format) ||
        displacement != int32_t(displacement))
      return false;
    const int32_t value = int32_t(displacement);
    std::memcpy(rw_ + at, &value, sizeof value);
  }
  return true;
}

void MirCodeBlock::Finish() const { asmjit::VirtMem::flushInstructionCache(rx_, size_); }

void MirCodeBlock::Release(asmjit::JitRuntime& rt) {
  rt.allocator()->release(rx_);
  rx_ = rw_ = nullptr;
}
