// The UI scale factor: every logical pixel length of the toolkit is multiplied by it when it
// is set (never inside a sizer). 1.0 until a host sets it through the skin manager.
#pragma once

float GetUiScale();
void SetUiScale(float scale);
