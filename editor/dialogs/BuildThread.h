// BuildThread: one game build on its own thread. It loads a private copy of the saved project
// from its file, so the project open in the editor is never touched, and hands it to
// BuildPackedGame, which reports to the progress target through BuildProgressEvents.
#pragma once

#include <atomic>
#include <memory>

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "platform/wxThread.h"

class EventHandler;
class ExporterSettings;
class PlatformExporter;

class BuildThread : public wxThread {
public:
    BuildThread(EventHandler* progressTarget, const wxString& projectFile, const wxString& outputFile,
                std::unique_ptr<PlatformExporter> exporter, const wxPoint& targetSize, bool convertToWebP,
                bool keepJpeg, std::unique_ptr<ExporterSettings> settings);
    ~BuildThread() override;

    void Entry() override;
    // True when the packed game was written and exported; false while running, after a
    // failed load, a failed build or a cancel.
    bool Succeeded() const { return succeeded; }

private:
    EventHandler* progressTarget;
    wxString projectFile;
    wxString outputFile;
    std::unique_ptr<PlatformExporter> exporter;
    wxPoint targetSize;
    bool convertToWebP;
    bool keepJpeg;
    std::unique_ptr<ExporterSettings> settings;
    std::atomic<bool> succeeded{false};
};
