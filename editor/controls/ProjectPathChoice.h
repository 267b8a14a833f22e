// ProjectPathChoice: what the path and paths controls share about a file the user chose:
// taking it into the project (relative to the working folder; outside it refused with the
// project-path message, or copied in when the author agrees) and opening a stored path or its folder with the desktop's opener.
#pragma once

#include <functional>

#include "platform/wxString.h"

class Component;

// The chosen file (engine or OS form, absolute or relative) made native and relative to the
// working folder; false, with the message shown over the component's window (or logged when
// it has none), when it lies outside the saved project.
bool TakeProjectPath(wxString& chosen, Component* messageOwner);
// As TakeProjectPath; a file outside the saved project is not refused outright: the window
// asks whether to copy it into the project's folder `into` ("graphics" for pictures), and on
// yes `copied` gets the copy's path. A copy never replaces another file of that name.
bool TakeProjectPath(wxString& chosen, Component* messageOwner, const char* into,
                     const std::function<void(const wxString& copied)>& copied);
// The project folder the files of a kind 0-3 are copied into; null for any other kind.
const char* FileKindFolder(int32_t kind);
// The working folder joined with the stored path, or with its folder part, handed to the
// desktop's opener as one argument.
bool OpenProjectPath(const wxString& path, bool folder);
// The folder part of a native path without its closing backslash; empty for a bare name.
wxString ProjectPathFolder(const wxString& path);
// The language-file key of the file chooser's filter for a file kind 0-3 (pictures, sounds,
// videos, models); null for any other kind.
const char* FileKindWildcardKey(int32_t kind);
