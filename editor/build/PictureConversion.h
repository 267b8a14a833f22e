// Background conversion of pictures to WebP (resized when the build rescales), at most one
// job per processor but one. Jobs are threads that WaitForPictureConversions joins.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

int32_t MaxConversionJobs();
// Blocks while every job slot is busy. Paths are the disk's (absolute).
void StartPictureConversion(const wxString& source, const wxString& target, float horizontal, float vertical);
// True when the path is the target of a conversion of this build.
bool IsConversionTarget(const wxString& target);
// Joins every job.
void WaitForPictureConversions();
// After the wait: forgets the slots and their targets.
void FreeConversionSlots();
// Jobs started since the process began.
uint64_t ConversionJobsStarted();
