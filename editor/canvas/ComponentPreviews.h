// ComponentPreviews: the seam through which the scene graphics tool shows the components of
// the objects it draws (transform crosses, physics shapes, texts, particle systems, movies,
// tile maps). The components subsystem installs the factory; without one nothing is shown.
#pragma once

#include <memory>

#include "data/model/TQelObjRef.h"

class IPaintBox;
class Matrix3;

// The previews of one drawn object's components. The tool keeps one per drawn object, so
// that what the previews load and run (particle systems, movies, maps) lives from draw to draw.
class ComponentPreviewSet {
public:
    virtual ~ComponentPreviewSet() = default;
    // With the canvas transform (canvas to window pixels).
    virtual void Draw(const Matrix3& transform) = 0;
};

using ComponentPreviewFactory = std::unique_ptr<ComponentPreviewSet> (*)(const TQelObjRef& object,
                                                                         IPaintBox* canvas);

void SetComponentPreviewFactory(ComponentPreviewFactory factory);
ComponentPreviewFactory GetComponentPreviewFactory();
