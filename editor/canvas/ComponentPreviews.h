// ComponentPreviews: the seam through which the scene graphics tool shows the components of
// the objects it draws (transform crosses, physics shapes, texts, particle systems, movies,
// tile maps). The components subsystem installs the factory; without one nothing is shown.
#pragma once

#include <memory>

#include "data/model/TQelObjRef.h"
#include "graphics/Matrix3.h"

class IPaintBox;

// The previews of one drawn object's components. The tool keeps one per drawn object, so
// that what the previews load and run (particle systems, movies, maps) lives from draw to draw.
class ComponentPreviewSet {
public:
    virtual ~ComponentPreviewSet() = default;
    // With the canvas transform (canvas to window pixels); the previews stand at the object's
    // placement, the transform's own cross at its position on the canvas.
    virtual void Draw(const Matrix3& transform) = 0;
    // Where the object's transform component (the last of its list) puts the object's pictures
    // and shapes on the canvas: its rotation, then its scale, then its position. The identity
    // without one.
    virtual Matrix3 Placement() = 0;
};

using ComponentPreviewFactory = std::unique_ptr<ComponentPreviewSet> (*)(const TQelObjRef& object,
                                                                         IPaintBox* canvas);

void SetComponentPreviewFactory(ComponentPreviewFactory factory);
ComponentPreviewFactory GetComponentPreviewFactory();
