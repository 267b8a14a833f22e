// ComponentPreviews: the seam through which the scene graphics tool shows the components of
// the objects it draws (transform crosses, physics shapes and the like). The components
// subsystem installs the drawer; without one nothing is shown.
#pragma once

#include "data/model/TQelObjRef.h"

class IPaintBox;
class Matrix3;

// Draws the object's components with the canvas transform (canvas to window pixels).
using ComponentPreviewDrawer = void (*)(const TQelObjRef& object, const Matrix3& transform, IPaintBox* canvas);

void SetComponentPreviewDrawer(ComponentPreviewDrawer drawer);
ComponentPreviewDrawer GetComponentPreviewDrawer();
