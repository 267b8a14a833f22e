// Keystore, alignment and signature of the Android package, by the tool kits' programs.
#include "editor/build/AndroidSigning.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Takes a finished Android package through up to three programs: keytool when no keystore exists,
// zipalign when one is named, then apksigner. They all go through RunTool, which hands the
// password over in this environment variable, copies the output to the report and turns the exit
// status into a bool. Alignment has to come before signing, because apksigner's signature covers
// the bytes of the package and moving them afterwards would make it invalid. A failed alignment is
// reported and signing goes on, while a missing keystore or a failed signature ends the work with
// false.
constexpr char kPasswordVariable[] = "QEL_KEYSTORE_PASSWORD";
constexpr char16_t kDistinguishedName[] = u"CN=Quelvarine Game, OU=Games, O=Quelvarine, C=US";

// A file argument as the operating system names it.
wxString OsArgument(const wxString& path) {
    return Utf8ToWxString(ToOsPath(path));
}

// Runs the program for the build; its output into the report and the status lines, and a line
// naming it when it failed. True when it ended with status 0.
bool RunTool(BuildContext& context, const wxString& tool, const std::vector<wxString>& arguments,
             const std::string& password) {
    std::string output;
    const int32_t status = RunCommand(arguments, {{kPasswordVariable, password}}, output);
    wxString text = Utf8ToWxString(output);
    // The report takes the output as it came, before the line breaks are removed for the status
    // line. There "a\r\nb\r\n" becomes "a b", and output of nothing but line breaks posts no
    // status.
    context.WriteReportLine(text);
    text.Replace(u"\r", u"", true);
    text.Replace(u"\n", u" ", true);
    text.Trim();
    if (!text.empty()) PostBuildStatus(text);
    if (status == 0) return true;
    // A status below 0 stands for a program that did not start, so there is no exit status to
    // show.
    ReportBuildProblem(context, status < 0 ? wxString::Format(u"%s could not be started.", tool)
                                           : wxString::Format(u"%s failed with exit status %d.", tool, status));
    return false;
}

bool MakeKeystore(BuildContext& context, const wxString& keystore, const AndroidSigningTools& tools,
                  const std::string& password) {
    // Only the base name changes: "bin/jarsigner.exe" leads to "bin/keytool.exe".
    wxString keytool = ToNativePath(tools.jarsigner);
    SetFileBaseName(keytool, u"keytool");
    // The ":env" endings make keytool read the password from the variable named next. Store and
    // key get the same password, which the signing relies on when it passes one variable for both.
    const std::vector<wxString> arguments = {
        keytool,         u"-genkey", u"-dname",   kDistinguishedName, u"-storepass:env", Utf8ToWxString(kPasswordVariable),
        u"-v",           u"-keystore", OsArgument(keystore), u"-keypass:env", Utf8ToWxString(kPasswordVariable),
        u"-alias",       u"apk_sign_key", u"-keyalg", u"RSA", u"-keysize", u"2048", u"-validity", u"10000"};
    // Status 0 alone is not enough: the file must also be there.
    if (RunTool(context, u"keytool", arguments, password) && FileExists(keystore)) return true;
    // A keystore left half made would be taken for a whole one by the next export.
    if (FileExists(keystore)) RemoveFile(keystore);
    return false;
}

void Align(BuildContext& context, const wxString& package, const AndroidSigningTools& tools,
           const std::string& password) {
    PostBuildStatus(0, u"Aligning");
    wxString aligned = package;
    // "game.apk" is aligned into "game_aligned.apk" in the same folder.
    SetFileBaseName(aligned, ExtractFileBaseName(package) + u"_aligned");
    // zipalign refuses to overwrite: a file of an earlier run would be taken for this one.
    if (FileExists(aligned)) RemoveFile(aligned);
    const bool ran = RunTool(context, u"zipalign",
                             {ToNativePath(tools.zipalign), u"-p", u"4", OsArgument(package), OsArgument(aligned)}, password);
    // The tests run from left to right, so the package is removed only once the program succeeded
    // and its aligned copy exists.
    if (ran && FileExists(aligned) && RemoveFile(package) && RenameFile(aligned, package)) return;
    ReportBuildProblem(context, u"The package is not aligned.");
}

} // namespace

bool SignAndroidPackage(BuildContext& context, const wxString& package, const wxString& keystore,
                        const AndroidSigningTools& tools, const std::string& password) {
    // Tested before anything is made, so a missing tool name leaves neither a new keystore nor a
    // changed package behind.
    if (tools.jarsigner.empty() || tools.apksigner.empty()) {
        ReportBuildProblem(context, tools.jarsigner.empty()
                                        ? u"The package is not signed: the editor settings name no jarsigner."
                                        : u"The package is not signed: the editor settings name no apksigner.");
        return false;
    }
    // An existing keystore is taken as it is; a password that does not open it shows up when
    // apksigner fails.
    if (!FileExists(keystore) && !MakeKeystore(context, keystore, tools, password)) {
        ReportBuildProblem(context, u"The package is not signed: the keystore could not be made.");
        return false;
    }
    if (!tools.zipalign.empty()) Align(context, package, tools, password);
    PostBuildStatus(0, u"Signing");
    // No output file is named, so apksigner signs the package in place.
    const std::vector<wxString> arguments = {ToNativePath(tools.apksigner),
                                             u"sign",
                                             u"--ks",
                                             OsArgument(keystore),
                                             u"--ks-pass",
                                             u"env:" + Utf8ToWxString(kPasswordVariable),
                                             u"--key-pass",
                                             u"env:" + Utf8ToWxString(kPasswordVariable),
                                             OsArgument(package)};
    if (RunTool(context, u"apksigner", arguments, password)) return true;
    ReportBuildProblem(context, u"The package is not signed.");
    return false;
}
