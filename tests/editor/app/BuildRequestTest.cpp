// The build switches a build started from the main window reads from the build options.
#include <gtest/gtest.h>

#include "editor/app/BuildRequest.h"
#include "editor/build/ExporterSettings.h"

// Each row's option texts go through ReadBuildSwitches into a request, whose scale size and two
// flags are compared with the row; of the spellings tried, only lowercase "true" turns a switch
// on.
TEST(BuildRequest, ScaleAndSwitchesFollowTheOptionsExactly) {
    struct Case {
        const char *scale, *x, *y, *webp, *jpeg;
        // Stays (-1, -1) while scaling is off, even with 640 and 480 set. With it on, a negative
        // height reads as 1 but a zero width stays 0: "0" and "-5" give (0, 1).
        wxPoint size;
        bool convertToWebP, keepJpeg;
    } cases[] = {
        {"true", "0", "-5", "true", "false", {0, 1}, true, false},
        {"true", "640", "-1", "false", "true", {640, 1}, false, true},
        {"True", "640", "480", "True", "TRUE", {-1, -1}, false, false},
        {"false", "640", "480", "", "", {-1, -1}, false, false},
    };
    for (const Case& c : cases) {
        // Fresh options and request for each row, so no switch carries over from the row before.
        ExporterSettings options;
        options.Set("general/scale", c.scale);
        options.Set("general/scaleX", c.x);
        options.Set("general/scaleY", c.y);
        options.Set("general/webp", c.webp);
        options.Set("general/dontConvertJpeg", c.jpeg);
        BuildRequest request;
        ReadBuildSwitches(options, request);
        EXPECT_EQ(request.scale.x, c.size.x) << c.scale << " " << c.x;
        EXPECT_EQ(request.scale.y, c.size.y) << c.scale << " " << c.y;
        EXPECT_EQ(request.convertToWebP, c.convertToWebP) << c.webp;
        EXPECT_EQ(request.keepJpeg, c.keepJpeg) << c.jpeg;
    }
}
