// ScenePictureDrop: a picture file dropped on the scenes workspace becomes a new object of the
// selected scene named after the file, with a sprite of that picture at (0, 0), in one undo
// step. Paths outside the saved project are refused with the project-path message.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class Component;

// The created object; empty when the path was refused (the message shown over the
// component's window, or logged), no scene is given, or the command failed.
TQelObjRef DropPictureOnScene(const TQelObjRef& scene, const wxString& droppedPath, Component* messageOwner);
