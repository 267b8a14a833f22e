// Reads skeleton data from the JSON text of either file version (3.8 or 4.x, told apart by
// the version in the "skeleton" object). A file that breaks any rule is refused whole, with
// one error text naming the element at fault.
#pragma once

#include <memory>
#include <string>

#include "graphics/skeleton/SkeletonData.h"

namespace spine {

class Atlas;
class AttachmentLoader;

class SkeletonJson {
public:
    // Pictures come from the atlas, which must outlive the skeleton data.
    explicit SkeletonJson(const Atlas& atlas);
    // Pictures come from a loader that the reader does not own.
    explicit SkeletonJson(AttachmentLoader& loader);
    ~SkeletonJson();

    // Scales lengths and positions as they are read.
    void setScale(float scale) { scale_ = scale; }
    // Null on failure, with getError() saying why.
    std::unique_ptr<SkeletonData> readSkeletonData(const char* json);
    std::unique_ptr<SkeletonData> readSkeletonData(const char* json, size_t length);
    const std::string& getError() const { return error_; }

private:
    std::unique_ptr<AttachmentLoader> ownLoader_;
    AttachmentLoader& loader_;
    float scale_ = 1;
    std::string error_;
};

} // namespace spine
