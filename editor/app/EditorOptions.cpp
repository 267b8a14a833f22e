// The editor's option table and its reading.
#include "editor/app/EditorOptions.h"

#include <cstring>

#include "editor/build/PlatformExporter.h"
#include "platform/TCmdLineParser.h"

namespace {

// ParseEditorOptions looks its entries up by the short names in the second column, so a short name
// changed here has to change there as well. The usage text below is written by hand and does not
// follow this table.
const TCmdLineEntryDesc kEditorOptions[] = {
    {CmdLineSwitch, "b", "build", "start a build", 0, 0},
    {CmdLineOption, "p", "buildplatform", "buildplatform", 0, 0},
    {CmdLineOption, "t", "buildtarget", "buildtarget", 0, 0},
    {CmdLineOption, "dev", "device", "select device", 0, 0},
    {CmdLineSwitch, "v", "version", "get version", 0, 0},
    {CmdLineSwitch, "h", "help", "print the options and exit", 0, 0},
    {CmdLineParam, nullptr, nullptr, "input file", 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

} // namespace

// Parse has to run before the first Found or GetParam, and the table has to be set before Parse.
EditorOptions ParseEditorOptions(int argc, const char* const* argv) {
    TCmdLineParser parser(argc, argv);
    parser.SetDesc(kEditorOptions);
    parser.Parse();
    EditorOptions options;
    options.version = parser.Found(u"v");
    options.help = parser.Found(u"h");
    // The parser is asked by short names alone, so the long form is looked for in the raw
    // arguments. The walk starts at 1 to pass over the program's own name.
    for (int i = 1; i < argc; ++i)
        options.help = options.help || std::strcmp(argv[i], "--help") == 0;
    options.build = parser.Found(u"b");
    options.inputFile = parser.GetParam();
    // The results are dropped on purpose here: an absent platform or target is told by its empty
    // text. The device keeps its result in deviceGiven as well.
    parser.Found(u"p", &options.platform);
    parser.Found(u"t", &options.target);
    options.deviceGiven = parser.Found(u"dev", &options.device);
    return options;
}

std::string EditorUsage() {
    std::string platforms;
    // The table has no count; a row with a null name ends it. Names are joined with a comma, and
    // one that contains a space is put in quotes, as a shell needs it: rows A and B C read A, "B
    // C".
    for (const PlatformTableRow* row = GetPlatformTable(); row->name; ++row)
        platforms += std::string(platforms.empty() ? "" : ", ") +
                     (std::strchr(row->name, ' ') ? "\"" + std::string(row->name) + "\"" : row->name);
    return "Usage: qeleditor [PROJECT] [-b [-p PLATFORM] -t OUTPUT] [-dev DEVICE] [-v] [-h]\n"
           "Opens the project file PROJECT (.qed or .qeb) in the editor; with -b builds it and exits.\n"
           "\n"
           "  -b           build the project without a question and exit\n"
           "  -p PLATFORM  the platform to build for, case ignored (Windows when not given):\n"
           "               " + platforms + "\n"
           "  -t OUTPUT    the packed game file the build writes, such as out/Main.qel\n"
           "  -dev DEVICE  the graphics back end: gl, dx9 or dx11\n"
           "  -v           print the version and exit\n"
           "  -h, --help   print this help and exit\n"
           "\n"
           "A build exits with status 0 when the game was built and exported, else 1.\n";
}
