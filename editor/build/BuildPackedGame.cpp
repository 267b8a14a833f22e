// The build worker: rules, reference rewriting, game.qxx, containers, report and config.ini.
#include "editor/build/BuildPackedGame.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/game/FinalizeLoadedGame.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/OutfitDirections.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildConfigIni.h"
#include "editor/build/BuildContainers.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ContainerNames.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/OrvexPartUnits.h"
#include "editor/build/PackObjectResources.h"
#include "editor/build/PackingInputs.h"
#include "editor/build/PictureConversion.h"
#include "editor/build/PlatformExporter.h"
#include "editor/build/ReplaceQelPaths.h"
#include "editor/build/RescaleProject.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "files/TBuildProgressSink.h"
#include "files/TMemoryBuffer.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/ThreadServices.h"
#include "platform/wxFile.h"

// Runs a whole build, from the loaded game to the exported package. The project is checked and
// rescaled, each rule packs its objects' resources into containers, and then scripts, plugins and
// additional folders are handled, which can still add files. Only after that are the containers
// numbered and the game saved into the main one, because the saved database must hold the
// rewritten references and the container list. The containers and config.ini are then written, and
// the exporter works from what the context holds. Failures and cancels leave by a plain return,
// with BuildScope cleaning up.
const char* const kDefaultBuildRules[7] = {"\\eActionParts(VActionPartCommand=66);Video<3c>.qv",
                                           "\\eTexts;Lang_<n>.qt",
                                           "\\eScenes;Scene<3c>.qs",
                                           "\\eCharacters;Character<3c>.qc",
                                           "\\eInterfaces;Interfaces.qi",
                                           "\\eComponents(VComponentType=9);CVideo<3c>.qv",
                                           "\\eGame;<Main.qel>"};

namespace {

// The end of the progress scale: the script phase starts at 150, and a finished build posts the
// total.
constexpr int32_t kProgressTotal = 170;

// The running build for the length of the call. Every return waits until no conversion job
// runs (they write into the report and post to the target), closes the report and forgets
// the context, which its owner deletes after the call.
class BuildScope {
public:
    BuildScope(BuildContext& context, EventHandler* target) : context(context) {
        SetCurrentBuild(&context, target);
    }
    ~BuildScope() {
        // The order counts: the jobs end before the report they write to is closed, and the
        // current build is forgotten last.
        WaitForPictureConversions();
        FreeConversionSlots();
        // Has no effect when the build closed the report itself, as CloseReport returns early for
        // a file that is not open.
        context.CloseReport();
        // The name is empty when the build ended before the folder was made.
        if (!temporaryFolder.empty()) RemoveFolderTree(temporaryFolder);
        SetCurrentBuild(nullptr, nullptr);
    }

    // What the build writes for itself alone (the database, the exporters' icons) lies in a
    // folder of its own outside the project, gone when the build ends.
    wxString temporaryFolder;

private:
    BuildContext& context;
};

// Container writers report each member written as a Step.
class StepSink : public TBuildProgressSink {
public:
    void PostBuildProgress(const TBuildProgress& progress) override {
        if (progress.kind == TBuildProgress::FileWritten) PostBuildStep(progress.memberIndex);
    }
};

// A rule is an object path and a container pattern: "\eTexts;Lang_<n>.qt" gives two parts. Without
// a semicolon the whole rule is one part, and an empty rule gives one empty part, so callers can
// read parts[0] without a test.
std::vector<std::string> SplitRule(const std::string& rule) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = rule.find(';', start)) != std::string::npos; start = at + 1)
        parts.push_back(rule.substr(start, at - start));
    parts.push_back(rule.substr(start));
    return parts;
}

// Patterns come from the project: one that climbs out of the output folder is refused, as is one
// that is no UTF-8 (the container's path is the engine's text, which drops its bad bytes).
bool StaysInOutputFolder(const std::string& pattern) {
    // An empty pattern, a leading slash or backslash and a drive letter, as in "C:game.qv", are
    // all refused.
    if (pattern.empty() || pattern[0] == '/' || pattern[0] == '\\' ||
        (pattern.size() >= 2 && pattern[1] == ':') || InvalidUtf8At(pattern) >= 0)
        return false;
    size_t start = 0;
    // The loop goes one step past the last character so that the last segment is tested as well,
    // as in "a/..".
    for (size_t i = 0; i <= pattern.size(); ++i)
        if (i == pattern.size() || pattern[i] == '/' || pattern[i] == '\\') {
            // The segment is compared whole: "a/../b" is refused, while "a..b" passes.
            if (pattern.compare(start, i - start, "..") == 0) return false;
            start = i + 1;
        }
    return true;
}

// A stranger's project can hold a link named "tmp" that leads out of it, or a file of that name:
// the build's temporary writes (the database, converted pictures) would land outside.
bool TemporaryFolderIsInside(const wxString& sourceFolder) {
    const wxString folder = sourceFolder + u"tmp";
    FileStat stat;
    GetFileStat(folder, stat);
    // Mode 0 stands for a "tmp" that does not exist yet, which is accepted; an existing one must
    // be a folder.
    return IsPathBelowFolder("tmp", ToOsPath(sourceFolder)) && (stat.mode == 0 || IsDirectory(folder));
}

// A character without a font speaks lines nobody sees: the author reads it; the game builds.
void WarnOfCharactersWithoutFont(TQuelvarine& game) {
    std::vector<TQelObjRef> characters;
    game.GetObjects(TableId::Characters, characters, false);
    for (const TQelObjRef& character : characters) {
        const TQelObjRef font = character.GetLink(XmlId::CharacterFont);
        // Both tests have to pass before the character counts as having a font.
        if (font.IsSet() && !font.IsEmpty()) continue;
        const wxString text =
            GetLanguageTextWith("#BuildCharacterWithoutFont%s", character.GetName().ToWxString());
        QEL_LOG(LOG_WARNING, u"%s", text);
        PostBuildStatus(text);
    }
}

// A character that starts facing a direction nobody drew would be unseen at the start: the player
// turns it to a drawn one, and the author reads which character it is.
void WarnOfCharactersFacingNoFrames(TQuelvarine& game) {
    std::vector<TQelObjRef> characters;
    game.GetObjects(TableId::Characters, characters, false);
    for (const TQelObjRef& character : characters) {
        if (!StartsFacingNoFrames(character)) continue;
        const wxString text = GetLanguageTextWith("#CharacterStartsUnseen%s", character.GetName().ToWxString());
        QEL_LOG(LOG_WARNING, u"%s", text);
        PostBuildStatus(text);
    }
}

// Carries the main container's name out of ApplyRules. Each applied rule overwrites it, so the
// last one decides: with the default rules that is "\eGame;<Main.qel>", which gives the output
// file's own name. The value set here stays when no rule is applied.
struct RuleRun {
    std::string mainName = "Main.qel";
};

void ApplyRules(TQuelvarine& game, const TStringList& rules, const wxString& outputFile,
                const PackingInputs& base, RuleRun& run) {
    const std::string outputName = ExtractFileName(ToNativePath(outputFile)).ToUtf8();
    for (size_t index = 0; index < rules.size(); ++index) {
        const std::string rule = rules[index].CStr();
        // A rule that starts with '#' is passed over but keeps its index, so the number in the
        // status lines is the rule's place in the whole list, counted from 0.
        if (!rule.empty() && rule[0] == '#') continue;
        ResetContainerCounter();
        PostBuildStatus(wxString::Format(u"Doing rule %d", int32_t(index)));
        const std::vector<std::string> parts = SplitRule(rule);
        // Whatever follows a '|' in the object path is cut off: "\eScenes|x" becomes "\eScenes".
        // Without a '|' the find gives npos and the whole path is kept.
        std::string objectPath = parts[0].substr(0, parts[0].find('|'));
        for (char& c : objectPath)
            if (c == '/') c = '\\';
        std::string pattern = parts.size() > 1 ? parts[1] : std::string();
        // For the output file "out/MyGame.exe" the pattern becomes "MyGame.exe". The replacement
        // comes before the check below, so the file name is checked like any other pattern.
        if (pattern == "<Main.qel>") pattern = outputName;
        // A rule without a container part has an empty pattern and is skipped here too. A skipped
        // rule leaves the main container's name as it was.
        if (!StaysInOutputFolder(pattern)) {
            PostBuildStatus(
                wxString::Format(u"Rule %d: the container '%s' is not a name inside the output folder; "
                                 u"the rule is skipped.",
                                 int32_t(index), Utf8ToWxString(pattern)));
            continue;
        }
        TQelObjFilter filter(&game, objectPath);
        std::vector<TQelObjRef> objects;
        filter.CollectObjects(objects, 1, false);
        const bool texts = filter.GetTableID() == TableId::Texts;
        // Every object of a rule for texts gets this one name, expanded without an object's name
        // or id; objects of other tables expand the pattern with their own.
        const std::string shared = ExpandContainerName(pattern, "", 0);
        PostBuildStepCount(int32_t(objects.size()));
        // A fresh copy for each rule, so that no pattern or path of the previous rule is carried
        // over.
        PackingInputs inputs = base;
        inputs.rawPattern = pattern;
        inputs.rulePath = objectPath;
        inputs.speechByLanguage = texts;
        for (size_t k = 0; k < objects.size(); ++k) {
            inputs.containerName =
                texts ? shared
                      : ExpandContainerName(pattern, objects[k].GetName().CStr(), objects[k].GetId().id);
            PackObjectResources(objects[k], inputs);
            PostBuildStep(int32_t(k));
        }
        run.mainName = pattern;
    }
}

// False after a cancel.
bool RewriteTexts(TQuelvarine& game, TComposedFile& main, BuildContainers& containers,
                  const wxString& sourceFolder) {
    struct TextGroup {
        int32_t table;
        int32_t field; // 0: counted only
    };
    static const TextGroup kGroups[] = {{TableId::Scripts, XmlId::ScriptScript},
                                        {TableId::BlockContainers, 0},
                                        {TableId::ActionParts, XmlId::ActionPartString},
                                        {TableId::ParticleContainers, XmlId::ParticleContainerSettings},
                                        {TableId::AudioBusses, XmlId::AudioBusSettings}};
    for (const TextGroup& group : kGroups) {
        std::vector<TQelObjRef> objects;
        game.GetObjects(group.table, objects, false);
        PostBuildStepCount(int32_t(objects.size()));
        for (size_t i = 0; i < objects.size(); ++i) {
            if (IsBuildCancelRequested()) return false;
            if (group.table == TableId::Scripts) PostBuildStep(int32_t(i));
            if (group.field == 0) continue;
            // Action parts with another command keep their string unchanged.
            if (group.table == TableId::ActionParts && objects[i].GetInt(XmlId::ActionPartCommand) != 138)
                continue;
            wxString text = objects[i].GetString(group.field);
            // The text is stored again only when ReplaceQelPaths says that it changed something.
            if (ReplaceQelPaths(text, main, containers)) objects[i].SetString(group.field, text, 0);
        }
    }
    std::vector<TQelObjRef> plugins;
    game.GetObjects(TableId::Plugins, plugins, false);
    PostBuildStepCount(int32_t(plugins.size()));
    for (const TQelObjRef& plugin : plugins) {
        if (IsBuildCancelRequested()) return false;
        // An inactive plugin keeps its fields and none of its files are packed here.
        if (!plugin.GetBool(XmlId::PluginActive)) continue;
        const wxString relative = u"plugins\\" + plugin.GetString(XmlId::PluginDirectory);
        const wxString folder = ToNativePath(sourceFolder + relative);
        auto has = [&](const char16_t* name) { return FileExists(folder + u"\\" + name); };
        // A plugin needs config.ini and either plugin.oq or both Lua files. One with config.ini
        // and player.lua but no editor.lua is passed over, its fields unchanged.
        if (!IsDirectory(folder) || !has(u"config.ini") ||
            !(has(u"plugin.oq") || (has(u"editor.lua") && has(u"player.lua"))))
            continue;
        const wxString config = ToNativePath(relative + u"\\config.ini");
        wxString member;
        if (!main.AddFile(config, member, containers.packedFiles, 0)) {
            ReportMissingFile(config);
            // When config.ini could not be added, the directory is stored empty instead of naming
            // a folder of the project.
            member.clear();
        }
        // From here on the field holds the packed name of config.ini, no longer the folder's name,
        // so the folder had to be read before.
        plugin.SetString(XmlId::PluginDirectory, member, 0);
        // plugin.oq wins when both kinds are there. editor.lua is required beside player.lua but
        // is not read.
        const wxString script = folder + (has(u"plugin.oq") ? u"\\plugin.oq" : u"\\player.lua");
        wxString text = Utf8ToWxString(ReadFileToString(script.ToUtf8().c_str()));
        ReplaceQelPaths(text, main, containers);
        // The script goes into the game database as text, not into a container as a file.
        plugin.SetString(XmlId::PluginData, text, 0);
    }
    return true;
}

void PackAdditionalFolders(TQuelvarine& game, TComposedFile& main, BuildContainers& containers,
                           const wxString& sourceFolder) {
    TStringList folders;
    game.GetGameObject().GetPathList(XmlId::GameAdditionalFolders, folders);
    for (const TUtf8String& entry : folders) {
        const wxString folder = ToNativePath(entry.ToWxString());
        std::vector<wxString> files;
        ListFilesRecursive(ToNativePath(sourceFolder + folder), files, wxString());
        for (const wxString& file : files) {
            const wxString path = ToNativePath(folder + u"\\" + file);
            wxString normalised = path;
            // Packed paths are looked up with forward slashes: "extra\a.png" is sought as
            // "extra/a.png". Without this a file that a rule or a script has already packed would
            // not be found and would be added again.
            for (char16_t& c : normalised)
                if (c == u'\\') c = u'/';
            wxString member;
            if (!containers.packedFiles.count(normalised))
                main.AddFile(path, member, containers.packedFiles, 0);
        }
    }
}

void WriteReportLines(BuildContext& context, const std::vector<wxString>& lines) {
    for (const wxString& line : lines)
        context.WriteReportLine(line);
}

// False when a container could not be written.
bool WriteContainers(BuildContext& context, BuildContainers& containers, TComposedFile& main) {
    StepSink sink;
    std::vector<TComposedFile*> all;
    // The list holds every container, the main one and empty ones included. It is handed over when
    // the main container is written; the others get null.
    for (const BuildContainers::Entry& entry : containers.GetEntries())
        all.push_back(entry.writer.get());
    auto writeOne = [&](const BuildContainers::Entry& entry, bool isMain) {
        PostBuildStepCount(entry.writer->GetCount());
        PostBuildStatus(
            wxString::Format(u"Writing %s %d files", Utf8ToWxString(entry.name), entry.writer->GetCount()));
        std::vector<wxString> log;
        const bool ok = entry.writer->Write(isMain, containers.ContainerPath(entry.name),
                                            context.containerPassword, &log, &sink, isMain ? &all : nullptr);
        // The lines go into the report before the result is looked at, so a container that failed
        // leaves its lines there too.
        WriteReportLines(context, log);
        if (!ok) {
            PostBuildStatus(wxString::Format(u"Failed to write %s.", Utf8ToWxString(entry.name)));
            return false;
        }
        // Entered only after a successful write, so the exporter's list names no failed container.
        context.writtenFiles.push_back(ToNativePath(Utf8ToWxString(entry.name)));
        return true;
    };
    // The first container that cannot be written (a full disk) ends the build.
    for (const BuildContainers::Entry& entry : containers.GetEntries())
        if (entry.writer.get() != &main && entry.writer->GetCount() > 0 && !writeOne(entry, false)) return false;
    // The main container comes after its companions and is written whatever its count, while a
    // companion without files is left out.
    for (const BuildContainers::Entry& entry : containers.GetEntries())
        if (entry.writer.get() == &main) return writeOne(entry, true);
    // Reached only when the main container is not among the entries.
    return false;
}

void WriteContainerSection(BuildContext& context, const BuildContainers& containers) {
    context.WriteReportLine(u"\nContainers:\n\n");
    // ContainerDescriptions is ordered by name; one description per container.
    for (const auto& [name, description] : ContainerDescriptions()) {
        // A description can belong to a container that was never made or stayed empty; such a one
        // is left out of the section.
        const TComposedFile* container = containers.Find(name);
        if (container && container->GetCount() > 0)
            context.WriteReportLine(Utf8ToWxString(name + " " + description + "\n"));
    }
}

// A build refused before anything is packed; the author reads why.
bool BuildPackedGameRefused(const wxString& text) {
    QEL_LOG(LOG_ERROR, u"%s", text);
    PostBuildStatus(text);
    PostBuildDone();
    return false;
}

// The target hears of a cancel in place of a finished build, never both. The report is left for
// BuildScope to close.
bool Cancelled() {
    PostBuildCancelled();
    return false;
}

// A build that failed after its start: the author reads it once, as its last status.
bool Failed(BuildContext& context) {
    PostBuildStatus(u"#ProgressFailed");
    // Closed before the target is told, so that the report has its final name when the message is
    // handled.
    context.CloseReport();
    PostBuildDone();
    return false;
}

} // namespace

// Works on the given game itself: rewritten scripts, plugin fields, the container list and the
// reserved text are all set in it, so the caller must not take it for the unbuilt project
// afterwards. The context has to outlive the call. True is returned only after the exporter has
// succeeded.
bool BuildPackedGame(BuildContext& context, TQuelvarine& game, const wxString& outputFile,
                     PlatformExporter& exporter, const wxString& reserved, const ExporterSettings& settings,
                     const wxPoint& targetSize, bool convertToWebP, bool keepJpeg,
                     EventHandler* progressTarget) {
    // Comes first, so that the status lines have a target and even the earliest return is cleaned
    // up after.
    BuildScope scope(context, progressTarget);
    const TQelObjRef gameObject = game.GetGameObject();
    context.outputFile = ToNativePath(outputFile);
    context.exporterSettings = settings.GetPairs();
    context.progressTarget = progressTarget;
    // The descriptions are kept outside this call; those of an earlier build would otherwise
    // appear in this report.
    ContainerDescriptions().clear();

    const wxString outputFolder = AbsoluteFolderOf(context.outputFile);
    const wxString sourceFolder =
        AbsoluteFolderOf(game.HasFileName() ? game.GetFileName() : wxString(u"game.qed"));
    context.sourceFolder = sourceFolder;
    // The exporters read the icon where the packing reads the game's files, whatever folder
    // the editor was started in.
    const wxString icon = ToNativePath(gameObject.GetPath(XmlId::GameIconFile));
    // An absolute icon path is kept, and "icons/a.png" is put behind the source folder. An empty
    // one stays empty, as joining it would turn the folder itself into the icon.
    context.iconFile = icon.empty() || IsAbsolutePath(icon) ? icon : sourceFolder + icon;
    // The report is made in this folder, so the folder has to exist first.
    CreateDirectoryTree(outputFolder);
    std::string reason;
    const wxString report = outputFolder + u"report.txt";
    if (!context.OpenReport(report, reason)) {
        const wxString text =
            GetLanguageTextWith("#BuildReportNotCreated%s", ToShownPath(report) + u": " + Utf8ToWxString(reason));
        QEL_LOG(LOG_ERROR, u"%s", text);
        PostBuildStatus(text);
        PostBuildDone();
        return false;
    }
    // A cancel left over from an earlier build would otherwise stop this one at its first check.
    ClearBuildCancel();
    // The player would refuse the game at its start: the author hears it now.
    if (LacksFirstCharacter(game))
        return BuildPackedGameRefused(Utf8ToWxString(GetLanguageTextForKey("#BuildNoFirstCharacter")));
    if (!TemporaryFolderIsInside(sourceFolder))
        return BuildPackedGameRefused(
            GetLanguageTextWith("#BuildTemporaryFolderOutside%s", ToShownPath(sourceFolder + u"tmp")));
    WarnOfCharactersWithoutFont(game);
    WarnOfCharactersFacingNoFrames(game);
    CompileOrvexPartsWithoutUnit(game);

    const RescaleResult scale = RescaleProject(game, targetSize);
    if (scale.cancelled) return false;

    // Languages by their ids. The packing gets a pointer to this map, so it has to live at least
    // as long as the rules run.
    std::map<int32_t, TQelObjRef> languages;
    std::vector<TQelObjRef> languageObjects;
    TQelObjFilter(&game, std::string("\\eLanguages")).CollectObjects(languageObjects, 1, false);
    for (const TQelObjRef& language : languageObjects)
        languages[language.GetId().id] = language;
    BuildContainers containers(outputFolder, sourceFolder);

    TStringList rules;
    gameObject.GetStringList(XmlId::GameBuildRules, rules);
    // The default rules are not put in here: a game with an empty list is not built.
    if (rules.empty()) {
        PostBuildStatus(u"Missing build rules. Build stopped.");
        context.CloseReport();
        PostBuildDone();
        return false;
    }
    PostBuildTotal(kProgressTotal);
    PostBuildStatus(u"#ProgressGame");
    // Holds what is the same for all rules; ApplyRules adds the pattern, path and container name
    // to its own copy.
    PackingInputs base;
    base.containers = &containers;
    base.horizontal = scale.horizontal;
    base.vertical = scale.vertical;
    base.convertToWebP = convertToWebP;
    base.keepJpeg = keepJpeg;
    base.languages = &languages;
    RuleRun run;
    ApplyRules(game, rules, outputFile, base, run);

    // No file may have reached the main container: it is made so that the database has a home.
    TComposedFile& main = containers.Obtain(run.mainName);
    // ApplyRules gives no result, so a cancel during the rules is noticed here.
    if (IsBuildCancelRequested()) return Cancelled();
    PostBuildStatus(u"#ProgressScripts");
    PostBuildProgress(150);
    if (!RewriteTexts(game, main, containers, sourceFolder)) return Cancelled();
    // Comes after the rules and the scripts, so that files they have packed are already known and
    // are not added twice.
    PackAdditionalFolders(game, main, containers, sourceFolder);

    // A container made after this point would have no place in the list stored below.
    containers.NumberWithMainLast(&main);
    std::vector<std::pair<int32_t, std::string>> numbered;
    for (const BuildContainers::Entry& entry : containers.GetEntries())
        numbered.emplace_back(entry.writer->GetContainerNumber(), entry.name);
    // Pairs sort by their number first, which puts the main container's name last. If "Game.qel"
    // was made first and "Lang_1.qt" second, they have the numbers 2 and 1, and the list reads
    // "Lang_1.qt", "Game.qel".
    std::sort(numbered.begin(), numbered.end());
    TStringList containerNames;
    for (const auto& [number, name] : numbered)
        containerNames.emplace_back(name.c_str());
    gameObject.SetStringList(XmlId::GameContainers, containerNames, 0);

    const wxString projectName =
        game.HasFileName() ? ExtractFileName(ToNativePath(game.GetFileName())) : u"game.qed";
    // Stored in the scope at once, so that every return from here on removes the folder.
    scope.temporaryFolder = CreateTemporaryFolder("qel-build-");
    if (scope.temporaryFolder.empty()) {
        PostBuildStatus(u"Failed to make the build's temporary folder.");
        return Failed(context);
    }
    // In spite of the field's name this is the folder with the project's file name behind it, such
    // as "game.qed".
    context.temporaryFolder = scope.temporaryFolder + projectName;
    // Has to be set before the save, or the database would go out without it.
    gameObject.SetString(XmlId::GameReserved, reserved, 0);
    const wxString database = scope.temporaryFolder + u"game.qxx";

    // Converted pictures have to be finished before the containers that take them are written. The
    // same calls in BuildScope serve the returns before this point.
    WaitForPictureConversions();
    FreeConversionSlots();

    bool saved = game.Save(database, nullptr);
    if (saved) {
        // The database is read back whole and added from memory. A file that reads as empty counts
        // as a failed save, even when Save reported success.
        const std::string bytes = ReadFileToString(database.ToUtf8().c_str());
        TMemoryBuffer buffer;
        buffer.Append(bytes.data(), bytes.size());
        wxString member;
        // The buffer is handed to the containers because a local one would be gone before the main
        // container is written.
        saved = !bytes.empty() && main.AddData(containers.Keep(std::move(buffer)), u"game.qxx", member, 0);
    }
    if (!saved) {
        PostBuildStatus(u"Failed to save the game database.");
        return Failed(context);
    }
    if (!WriteContainers(context, containers, main)) return Failed(context);
    WriteContainerSection(context, containers);
    if (!WriteBuildConfigIni(outputFolder, Utf8ToWxString(run.mainName))) {
        PostBuildStatus(u"Failed to write config.ini.");
        return Failed(context);
    }

    // The last check for a cancel in this function. The containers and config.ini already lie in
    // the output folder and are not removed by it.
    if (IsBuildCancelRequested()) return Cancelled();
    PostBuildStep(0);
    // Added only now that the file is written, so it stands behind the main container in the
    // exporter's list.
    context.writtenFiles.push_back(u"config.ini");
    PostBuildStatus(u"Platform Export");
    // The exporter gets nothing but the context, so the icon, output file, settings and written
    // files must all be set by now.
    if (!exporter.Export(context)) return Failed(context);
    PostBuildStatus(u"Finished");
    PostBuildStep(1);
    SleepMilliseconds(17);
    PostBuildStep(2);
    PostBuildStatus(u"#ProgressFinished");
    PostBuildProgress(kProgressTotal);
    // The report takes its final name before the target hears that the build is done.
    context.CloseReport();
    PostBuildDone();
    return true;
}
