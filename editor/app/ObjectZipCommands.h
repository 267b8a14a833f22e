// ObjectZipCommands: the "Export" and "Import" entries of the object menus: each asks for the
// zip in the folder of the main window's project file, then writes or reads it.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class Component;
class QelObjListCtrl;

// The list's selected objects; nothing selected does nothing.
void ExportObjectsToZip(QelObjListCtrl& list, const wxString& projectFilePath);
void ExportObjectToZip(const TQelObjRef& object, const wxString& projectFilePath);
// The target is an object list or tree, which pastes the zip's objects as one undoable
// command; the files go below the project folder (a never-saved project takes none).
void ImportObjectsFromZip(Component& target, const wxString& projectFilePath);
