// ExportProgress: how a platform export's zip packing reports its progress: as a progress
// event out of 100 to the running build's progress receiver, over the build's one posting path.
#pragma once

// Posts int(fraction x 100) out of 100; nothing while no receiver exists. The first argument
// is not read.
void ReportExportProgress(const void* ignored, double fraction);
// The callback handed to the zip packing of a platform export.
void ZipPackingProgress(double fraction);
// The progress of a platform zip's write: step int(fraction x 100) of the build's current task,
// whose 100 steps the writer announced.
void ReportZipProgress(double fraction);
