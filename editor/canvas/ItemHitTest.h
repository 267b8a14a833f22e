// ItemHitTest: whether a canvas point lies in a rectangle of an item drawn with its own
// transform (translation, scale, rotation). A transform that cannot be inverted, as a scale
// of 0 gives, is hit nowhere.
#pragma once

#include "editor/canvas/IPaintBox.h"
#include "platform/TRect.h"

class Matrix3;

bool HitsItemRect(const Matrix3& itemTransform, const TRect& r, const FloatPoint& p);
