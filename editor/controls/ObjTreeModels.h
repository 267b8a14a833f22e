// ObjTreeModels: the models the object tree offers: a character's outfits and animations, a
// dialog's parts (through follow-up dialogs), a scene's way systems and action areas, and the
// project's audio busses. Each builder returns the root node; with an icon list given, the
// list is refilled with the model's icons.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/PictureList.h"

class QelObjTreeLink;
class TreeView;

QelObjTreeLink* BuildOutfitAnimationModel(TreeView* view, PictureList* icons);
QelObjTreeLink* BuildDialogPartModel(TreeView* view, PictureList* icons);
QelObjTreeLink* BuildSceneWaySystemModel(TreeView* view, PictureList* icons);
// Mode 0: containers and mix busses, 1: containers only, 2: mix busses only.
QelObjTreeLink* BuildAudioBusModel(TreeView* view, PictureList* icons, int32_t mode);

// The icon of an audio bus by its type.
int32_t AudioBusTypeIcon(const TQelObjRef& bus);
