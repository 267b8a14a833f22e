/*
 * Turns a fraction of the work into whole steps out of 100 for the build's progress functions.
 */
#include "editor/build/ExportProgress.h"

#include "editor/build/BuildProgress.h"

namespace {
constexpr int32_t kExportProgressSteps = 100;
} // namespace

void ReportExportProgress(const void*, double fraction) {
    // The cast cuts off: 0.999 gives step 99.
    PostBuildProgressOf(static_cast<int32_t>(fraction * kExportProgressSteps), kExportProgressSteps);
}

void ZipPackingProgress(double fraction) {
    ReportExportProgress(nullptr, fraction);
}

void ReportZipProgress(double fraction) {
    PostBuildStepAtOnce(static_cast<int32_t>(fraction * kExportProgressSteps));
}
