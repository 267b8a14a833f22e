// The settings rows the build dialog shows: the general rows of every build, and the rows of
// each platform that has settings of its own. Every table ends with a row whose key is null.
#pragma once

#include "editor/build/PlatformExporter.h"

extern const ExporterSettingDescriptor kGeneralSettingRows[];
extern const ExporterSettingDescriptor kWindowsSettingRows[];
extern const ExporterSettingDescriptor kAndroidSettingRows[];
extern const ExporterSettingDescriptor kMacSettingRows[];
// The end row alone: a platform without settings.
extern const ExporterSettingDescriptor kNoSettingRows[];
