// ObjectZipWriter: an object zip (".qzp") carries objects, with every file they use, from one
// project to another: "tmpl.xml" first (the objects as project XML), then one member per
// file, named by the path the project stores (native, relative to the project folder).
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// Appends, once each and in the order met, the native paths of the files the object and its
// own children (reached through links) use.
void CollectObjectFiles(const TQelObjRef& object, std::vector<wxString>& paths);
// Replaces a file at the path; a file the zip library refuses is logged and left out.
// False when the archive could not be written at all.
bool WriteObjectZip(const wxString& zipPath, const std::vector<TQelObjRef>& objects);
