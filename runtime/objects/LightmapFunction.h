// The name of the script function that rewrites the light-map colours of the shown scene
// (empty: none). Scripts set it; the scene calls it for every entity the light map tints.
#pragma once

#include "platform/wxString.h"

void SetLightmapFunction(const wxString& name);
const wxString& GetLightmapFunction();
