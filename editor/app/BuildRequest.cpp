// The build switches of the build options.
#include "editor/app/BuildRequest.h"

#include <charconv>

#include "editor/build/ExporterSettings.h"

namespace {

// Reads the leading integer. Text that starts with no number, or one too large for 32 bits, leaves
// 0, which is returned unchanged: "200" gives 200, "-3" gives 1, "abc" gives 0.
int32_t BuildScaleValue(const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= -1 ? 1 : value;
}

} // namespace

void ReadBuildSwitches(const ExporterSettings& options, BuildRequest& request) {
    // BuildScaleValue returns no negative number, so -1, -1 arises only with scaling off.
    request.scale = options.IsTrue("general/scale") ? wxPoint(BuildScaleValue(options.Get("general/scaleX")),
                                                              BuildScaleValue(options.Get("general/scaleY")))
                                                    : wxPoint(-1, -1);
    request.convertToWebP = options.IsTrue("general/webp");
    request.keepJpeg = options.IsTrue("general/dontConvertJpeg");
}
