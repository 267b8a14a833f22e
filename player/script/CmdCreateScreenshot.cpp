// CmdCreateScreenshot: the frame as a PNG file, or as the thumbnail of the next savegames.
#include "player/script/CmdCreateScreenshot.h"

#include <cstring>

#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/TArgSyntax.h"

namespace {

// The renderer's game area, bottom row first, into a picture.
bool CaptureGameArea(GraphicsInterface& renderer, TPictureIO& picture) {
    // ReadScreenPixels fills both sizes, and they are checked before they are used. A negative
    // width would turn into a huge value in the size_t cast below.
    int32_t width = 0, height = 0;
    const uint8_t* pixels = renderer.ReadScreenPixels(width, height, false);
    if (!pixels || width <= 0 || height <= 0) return false;
    picture.SetSize(width, height);
    if (!picture.AllocatePixels(false)) return false;
    // Three bytes per pixel with no padding between source rows: a width of 640 gives 1920 bytes.
    const size_t rowBytes = size_t(width) * 3;
    // Turns the image upright: with a height of 480, source row 0 goes to picture row 479 and
    // source row 479 to row 0. Asking GetRow for each target keeps the copy independent of how the
    // picture spaces its rows.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(picture.GetRow(height - 1 - y), pixels + size_t(y) * rowBytes, rowBytes);
    return true;
}

} // namespace

void CmdCreateScreenshot::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"3.7");
    syntax.SetDescription(
        u"Creates a new screenshot which is either used for a savegame or stored to a file.");
    syntax.AddArgument(TScriptValue::kString, false);
    syntax.AddArgumentDoc(
        u"saveTo",
        u"If specified the screenshot will be saved to the given path. Otherwise the screenshot will be used "
        u"for "
        u"the next savegame(s), as long as a new screenshot is created or the current screenshot is cleared. "
        u"If a "
        u"screenshot for a savegame was created before it will be overwritten by the new screenshot.");
    syntax.AddFlag(u"clr", u"clear", TScriptValue::kBool, false);
    syntax.AddFlagDoc(
        u"clear",
        u"If true the screenshot will be cleared. Default value is false. If the screenshot is cleared "
        u"it will be generated automatically by the engine again, everytime the scene is changed from "
        u"a playable scene to a menu.",
        u"", u"");
    syntax.AddExample(u"", u"createScreenshot()");
    syntax.AddExample(u"", u"createScreenshot(\"screenshot.png\")");
    syntax.SetNameAndGroup(u"createScreenshot", u"QelPlayerCmds");
}

bool CmdCreateScreenshot::Run() {
    // Execute chooses between file and savegame by this member, so a path given in an earlier call
    // must not linger.
    toFile = false;
    TScriptValue value;
    if (parser.GetArgument(0, &value)) {
        toFile = true;
        path = value.GetString();
        // An empty path is refused here; only a missing argument selects the savegame screenshot.
        if (path.empty()) {
            QEL_LOG(LOG_ERROR, u"'%s' is not a valid path.", path);
            return false;
        }
        // Converted before the extension test, so the test and the later save see the same path.
        MakeNativePath(path);
        // Only the text after the last dot counts: "a.b.PNG" gives "PNG", then "png", and passes.
        // A path without a dot gives an empty extension and is refused.
        const size_t dot = path.ToUtf8().rfind('.');
        std::string extension = dot == std::string::npos ? std::string() : path.ToUtf8().substr(dot + 1);
        for (char& c : extension)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (extension != "png") {
            QEL_LOG(LOG_ERROR, u"Screenshot can only be saved to a file with .png file extension.");
            return false;
        }
    }
    // The presence of the flag is what conflicts with a path, so even a clear flag set to false is
    // refused beside one.
    if (TScriptValue* flag = parser.FindFlagArgument(u"clear")) {
        if (toFile) {
            QEL_LOG(LOG_ERROR, u"When the flag '%s' is specified the 'saveTo' Parameter is not allowed.",
                    u"clear");
            return false;
        }
        clear = flag->GetBool();
    }
    return Execute();
}

// A failed capture or save is only logged and the command still returns true, so a script is not
// told about it through the return value.
bool CmdCreateScreenshot::Execute() {
    GraphicsInterface* renderer = GetScriptRenderer();
    if (toFile) {
        TPictureIO picture;
        if (!renderer || !CaptureGameArea(*renderer, picture))
            QEL_LOG(LOG_ERROR, u"Creating screenshot failed.");
        else if (!picture.SaveAs(path, false))
            QEL_LOG(LOG_ERROR, u"Saving screenshot failed.");
        return true;
    }
    // No pixels are read on this path; the request is left to the screenshot holder, and without
    // one nothing happens.
    if (TScriptScreenshots* screenshots = GetScriptScreenshots()) {
        if (clear)
            screenshots->ClearScriptScreenshot();
        else
            screenshots->HoldScriptScreenshot();
    }
    return true;
}
