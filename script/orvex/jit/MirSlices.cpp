#include "script/orvex/jit/MirSlices.h"

#include "platform/ThreadServices.h"

#include <algorithm>

namespace {

// A run shorter than this costs about as much to hand to a thread as to write here. Runs of a
// module written in the background are no longer than need be: the calling thread builds the next
// module meanwhile and then writes what is left of this one, so the more runs the writer threads
// have taken by then, the less it waits for.
constexpr size_t kInsnsPerThread = 400;

} // namespace

std::vector<size_t> MirSliceStarts(const std::vector<MIR_item*>& order, size_t threads) {
  std::vector<size_t> counts;
  size_t total = 0;
  for (const MIR_item* item : order) total += counts.emplace_back(item->func->insnCount);
  const size_t runs = std::clamp<size_t>(total / kInsnsPerThread, 1, std::max<size_t>(threads, 1));
  std::vector<size_t> starts{0};
  size_t done = 0;
  for (size_t i = 0; i < order.size() && starts.size() < runs; ++i) {
    done += counts[i];
    if (i + 1 < order.size() && done * runs >= total * starts.size()) starts.push_back(i + 1);
  }
  return starts;
}

size_t MirWriterThreads() { return std::min<size_t>(size_t(GetUsableProcessorCount()), 4); }
