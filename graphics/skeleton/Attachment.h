// What a slot can show: the attachment kinds. Region and mesh attachments, which draw, have
// their own files; the others only carry what the skeleton file gives them.
#pragma once

#include <string>
#include <vector>

#include "graphics/skeleton/Color.h"
#include "graphics/skeleton/RendererObject.h"

namespace spine {

class Slot;

enum class AttachmentType { Region, Mesh, BoundingBox, Path, Point, Clipping };

class Attachment : public HasRendererObject {
public:
    explicit Attachment(std::string name) : name_(std::move(name)) {}
    virtual AttachmentType getType() const = 0;
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

// Vertices bound to one bone (plain x, y pairs) or weighted over several bones.
class VertexAttachment : public Attachment {
public:
    explicit VertexAttachment(std::string name) : Attachment(std::move(name)) {}

    // Weighted: per vertex its bone count, then that many skeleton bone indices. Empty: unweighted.
    std::vector<int> bones;
    // Unweighted: x, y per vertex. Weighted: x, y, weight per bone of each vertex.
    std::vector<float> vertices;
    int worldVerticesLength = 0; // two per vertex
    // The attachment whose deform keys apply to this one (a linked mesh may share its parent's).
    VertexAttachment* timelineAttachment = this;

    bool isWeighted() const { return !bones.empty(); }
    // Length of a slot's deform for this attachment: positions (unweighted) or offsets (weighted).
    int deformLength() const { return isWeighted() ? int(vertices.size() / 3 * 2) : int(vertices.size()); }
    // World x, y of the values [start, start + count) (two per vertex), deformed by the slot,
    // written to out from offset on, one vertex every stride floats.
    void computeWorldVertices(const Slot& slot, int start, int count, float* out, int offset,
                              int stride) const;
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::BoundingBox; }
    Color color;
};

class PathAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::Path; }
    std::vector<float> lengths;
    bool closed = false, constantSpeed = true;
    Color color;
};

class ClippingAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::Clipping; }
    int endSlot = -1;
    Color color;
};

class PointAttachment : public Attachment {
public:
    using Attachment::Attachment;
    AttachmentType getType() const override { return AttachmentType::Point; }
    float x = 0, y = 0, rotation = 0;
    Color color;
};

} // namespace spine
