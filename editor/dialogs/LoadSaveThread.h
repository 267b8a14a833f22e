// LoadSaveThread: loads or saves a whole project on its own thread and ends with one
// LoadSaveProgressEvent, Failed or Finished, to the progress target. A load reads into a
// fresh project and takes it only when all of it was read, and a failed load also keeps the
// working folder; a save writes a temporary file that replaces the old file, which stays as
// the ".bak" backup, so a failed or interrupted save leaves the file on disk as it was.
#pragma once

#include "platform/wxString.h"
#include "platform/wxThread.h"

class EventHandler;
class TQuelvarine;

class LoadSaveThread : public wxThread {
public:
    explicit LoadSaveThread(EventHandler* progressTarget) : progressTarget(progressTarget) {}

    void Setup(TQuelvarine* project, const wxString& path, bool load);
    void Entry() override;

private:
    EventHandler* progressTarget;
    TQuelvarine* project = nullptr;
    wxString path;
    bool load = true;
};
