// EditorGameInfo: the game's version, the kind of project and its revision (both read when
// the page is built), and its description and about texts.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelTextCtrl;

class EditorGameInfo : public QelEditor {
public:
    EditorGameInfo();

    QelTextCtrl* GetVersion() const { return version; }
    Label* GetProjectType() const { return projectType; }
    Label* GetRevision() const { return revision; }
    QelTextCtrl* GetDescription() const { return description; }
    QelTextCtrl* GetAbout() const { return about; }

private:
    QelTextCtrl* version;
    Label* projectType;
    Label* revision;
    QelTextCtrl* description;
    QelTextCtrl* about;
};
