// BuildRequest: what a build started from the main window carries from the confirmed build
// dialog past the project save, and the build switches read from the build options.
#pragma once

#include <memory>

#include "editor/build/PlatformExporter.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class ExporterSettings;

struct BuildRequest {
    wxString outputFile;
    // -1, -1: no scaling.
    wxPoint scale{-1, -1};
    bool convertToWebP = false;
    bool keepJpeg = false;
    std::unique_ptr<PlatformExporter> exporter;
    std::string gameName;
    std::string companyName;
    // The stored build options.
    std::string optionText;
};

// Scaling only when "general/scale" is exactly "true"; a scale of -1 or less then becomes 1.
// The WebP and keep-JPEG switches are on when their keys are exactly "true".
void ReadBuildSwitches(const ExporterSettings& options, BuildRequest& request);
