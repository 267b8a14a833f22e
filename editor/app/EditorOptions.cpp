// The editor's option table and its reading.
#include "editor/app/EditorOptions.h"

#include "platform/TCmdLineParser.h"

namespace {

const TCmdLineEntryDesc kEditorOptions[] = {
    {CmdLineSwitch, "b", "build", "start a build", 0, 0},
    {CmdLineOption, "p", "buildplatform", "buildplatform", 0, 0},
    {CmdLineOption, "t", "buildtarget", "buildtarget", 0, 0},
    {CmdLineOption, "dev", "device", "select device", 0, 0},
    {CmdLineSwitch, "v", "version", "get version", 0, 0},
    {CmdLineParam, nullptr, nullptr, "input file", 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

} // namespace

EditorOptions ParseEditorOptions(int argc, const char* const* argv) {
    TCmdLineParser parser(argc, argv);
    parser.SetDesc(kEditorOptions);
    parser.Parse();
    EditorOptions options;
    options.version = parser.Found(u"v");
    options.build = parser.Found(u"b");
    options.inputFile = parser.GetParam();
    parser.Found(u"p", &options.platform);
    parser.Found(u"t", &options.target);
    options.deviceGiven = parser.Found(u"dev", &options.device);
    return options;
}
