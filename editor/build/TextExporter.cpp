/*
 * Writes a game's texts into one or more files for translators and leaves the file format to the
 * virtual methods of a subclass. Export first stores its settings in members, since the subclass
 * hooks read them, then gathers the texts, deals them out to file jobs and writes the jobs one
 * after another. In each job the header comes first, then one ExportText per text, then the
 * footer. ExportText looks up the entries of the two languages, applies the speech filter and
 * passes what is left to WriteText.
 */
#include "editor/build/TextExporter.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/StoryOrderTexts.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/ExportFileNames.h"
#include "files/TextValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

#include <string>

namespace {

bool IsActionPartWithCommand(const TQelObjRef& object, int32_t command) {
    return !object.IsEmpty() && object.GetId().table == TableId::ActionParts &&
           object.GetInt(XmlId::ActionPartCommand) == command;
}

TQelObjRef NearestAncestorIn(TQelObjRef object, int32_t table) {
    while (!object.IsEmpty() && object.GetId().table != table)
        object = object.GetParent();
    return object.IsEmpty() ? TQelObjRef() : object;
}

// The character whose file takes the text; false when the text goes to no character file.
bool GetSpeakingCharacter(const TQelObjRef& text, TQelObjRef& speaker) {
    const TQelObjRef parent = text.GetParent();
    speaker = TQelObjRef();
    if (parent.IsEmpty()) return false;
    switch (parent.GetId().table) {
    case TableId::ActionParts:
        speaker = parent.GetLink(XmlId::ActionPartAltLink);
        return true;
    case TableId::CommentSetEntries:
        speaker = parent.GetParent().GetParent();
        return true;
    case TableId::DialogParts:
        // Only an answer text belongs to the character that holds the dialog. The part's other
        // texts keep an empty speaker and so go to the current-character file.
        if (parent.GetLink(XmlId::DialogPartAnswerText) == text)
            speaker = NearestAncestorIn(parent.GetParent(), TableId::Characters);
        return true;
    default:
        return false;
    }
}

// The counterpart of GetSpeakingCharacter: it rules out the same three parent tables for which
// that function returns true. In the split by character a text therefore goes to the main file or
// is looked up for a speaker, never both. A parent table added to one of the two functions has to
// be added to the other.
bool IsInMainFile(const TQelObjRef& text) {
    const TQelObjRef parent = text.GetParent();
    if (parent.IsEmpty()) return true;
    const int32_t table = parent.GetId().table;
    return table != TableId::ActionParts && table != TableId::CommentSetEntries && table != TableId::DialogParts;
}

wxString WithBaseNameSuffix(const wxString& path, const wxString& suffix) {
    wxString named = path;
    SetFileBaseName(named, ExtractFileBaseName(path) + suffix);
    return named;
}

} // namespace

wxString DecimalText(int32_t value) {
    return Utf8ToWxString(std::to_string(value));
}

// Characters are replaced one for one, so different names can become equal: a:b and a?b both give
// a_b. Export settles such clashes through ExportFileNames.
wxString FileNamePart(const wxString& name) {
    wxString part = name;
    for (char16_t& c : part)
        if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
            c == u'<' || c == u'>' || c == u'|')
            c = u'_';
    return part;
}

bool IsUnderDisabledActionPart(const TQelObjRef& text) {
    const TQelObjRef parent = text.GetParent();
    return !parent.IsEmpty() && parent.GetId().table == TableId::ActionParts &&
           parent.GetBool(XmlId::ActionPartDisabled);
}

// Climbs from the text's parent towards the game and puts each name in front. For a text under an
// action part linked to Anna, in an action Greet of a scene Kitchen, the result is Kitchen: Greet:
// Anna. An action part never adds its own name, linked or not.
wxString GetTextContext(const TQelObjRef& text) {
    wxString context;
    for (TQelObjRef object = text.GetParent(); object.IsSet() && object.GetId().table != TableId::Game;
         object = object.GetParent()) {
        if (object.GetId().table == TableId::ActionParts) {
            const TQelObjRef linked = object.GetLink(XmlId::ActionPartAltLink);
            if (!linked.IsEmpty()) context = linked.GetName().ToWxString();
            continue;
        }
        const wxString name = object.GetName().ToWxString();
        context = context.empty() ? name : name + u": " + context;
    }
    return context;
}

wxString TextExporter::GetCharacterFileName(const TQelObjRef& character, const wxString& path) const {
    wxString named = ToNativePath(path);
    const wxString suffix = character.IsEmpty() ? wxString(u"_current_character")
                                                : u"_character_" + FileNamePart(character.GetName().ToWxString());
    SetFileBaseName(named, ExtractFileBaseName(named) + suffix);
    SetFileExtension(named, GetExtension());
    return named;
}

int32_t TextExporter::Export(TQuelvarineGame& project, const wxString& path, const TQelObjRef& original,
                             const TQelObjRef& translation, bool single, bool perScene,
                             TextExportMode exportMode, char16_t separatorChar) {
    originalLanguage = original;
    translationLanguage = translation;
    singleFile = single;
    filePerScene = perScene;
    mode = exportMode;
    separator = wxString(1, separatorChar);
    failedFiles.clear();

    // WriteIndex may use the mode, the split flags and RecordFailedFile, so it has to come after
    // the settings and after failedFiles is cleared. Called earlier, its failure would be wiped
    // from the list.
    WriteIndex(project, path);
    std::vector<TQelObjRef> texts;
    if (mode == TextExportMode::Empty)
        project.GetObjects(TableId::Texts, texts, false);
    else
        GetObjectsForTextExport(project, TableId::Texts, texts, false);
    BeginExport(texts);

    std::vector<FileJob> jobs;
    const TQelObjRef emptyObject = project.GetEmptyObject();
    if (singleFile) {
        jobs.push_back({path, TQelObjRef(), false, true, texts});
    } else if (filePerScene) {
        std::vector<TQelObjRef> scenes;
        project.GetObjects(TableId::Scenes, scenes, false);
        for (const TQelObjRef& scene : scenes) {
            FileJob job{path, emptyObject, false, false, {}};
            SetFileBaseName(job.path, FileNamePart(scene.GetName().ToWxString()));
            for (const TQelObjRef& text : texts)
                if (NearestAncestorIn(text.GetParent(), TableId::Scenes) == scene) job.texts.push_back(text);
            jobs.push_back(std::move(job));
        }
    } else {
        FileJob narrator{WithBaseNameSuffix(path, u"_narrator"), emptyObject, false, true, {}};
        FileJob objects{WithBaseNameSuffix(path, u"_objects"), emptyObject, false, true, {}};
        std::vector<TQelObjRef> characters;
        project.GetObjects(TableId::Characters, characters, false);
        // The empty object stands last and gives the file for texts without a speaker. It also
        // keeps characters.front() valid in a project that has no characters.
        characters.push_back(emptyObject);
        FileJob main{path, characters.front(), false, true, {}};
        std::vector<FileJob> characterFiles;
        for (const TQelObjRef& character : characters)
            characterFiles.push_back({GetCharacterFileName(character, path), character, true, true, {}});
        for (const TQelObjRef& text : texts) {
            const TQelObjRef parent = text.GetParent();
            // These tests do not exclude each other: a text shown by ShowTextXy goes to the
            // narrator file and can go to a character file as well, so it may be counted twice.
            if (IsActionPartWithCommand(parent, TextCommand::ShowTextXy)) narrator.texts.push_back(text);
            if (IsActionPartWithCommand(parent, TextCommand::ShowObjectText)) objects.texts.push_back(text);
            if (IsInMainFile(text)) main.texts.push_back(text);
            TQelObjRef speaker;
            if (!GetSpeakingCharacter(text, speaker)) continue;
            // An empty speaker is replaced by the project's own empty object, the one that the
            // last character file holds, so that the comparison below finds that file.
            if (speaker.IsEmpty()) speaker = emptyObject;
            for (FileJob& file : characterFiles)
                if (file.character == speaker) {
                    file.texts.push_back(text);
                    break;
                }
        }
        jobs.push_back(std::move(narrator));
        jobs.push_back(std::move(objects));
        jobs.push_back(std::move(main));
        for (FileJob& file : characterFiles)
            jobs.push_back(std::move(file));
    }

    // Two characters or scenes of one name must not write one file, the later truncating the
    // earlier.
    ExportFileNames names;
    int32_t count = 0;
    for (FileJob& job : jobs) {
        job.path = names.Claim(job.path);
        count += WriteFile(job);
    }
    return count;
}

int32_t TextExporter::WriteFile(const FileJob& job) {
    wxFile file;
    if (!file.Open(job.path, u"wb")) {
        // The reportFailure flag decides only about the log line. The path is recorded either way,
        // and the export goes on with the next file.
        if (job.reportFailure) LogPrintf(LOG_ERROR, u"Could not create file '%s' for exporting texts.", ToShownPath(job.path));
        failedFiles.push_back(job.path);
        return 0;
    }
    WriteHeader(file, originalLanguage, translationLanguage, job.character, job.isCharacterFile);
    for (const TQelObjRef& text : job.texts)
        ExportText(file, text);
    WriteFooter(file);
    if (!file.Close()) failedFiles.push_back(job.path);
    return static_cast<int32_t>(job.texts.size());
}

void TextExporter::ExportText(wxFile& file, const TQelObjRef& text) {
    wxString originalText, originalSpeech, translatedText, translatedSpeech;
    TTextList* entries = nullptr;
    text.GetTextListRef(XmlId::TextTextLanguages, entries);
    // An empty language handle searches for id -2; when no entry has that id, its text and speech
    // stay empty.
    const int32_t originalId = originalLanguage.IsEmpty() ? -2 : originalLanguage.GetId().id;
    const int32_t translationId = translationLanguage.IsEmpty() ? -2 : translationLanguage.GetId().id;
    if (entries)
        for (const TextValue& entry : *entries) {
            if (entry.language == originalId) {
                originalText = entry.text.ToWxString();
                originalSpeech = entry.sound.ToWxString();
            }
            // This is a second test and not an else branch, so one language chosen for both sides
            // fills both.
            if (entry.language == translationId) {
                translatedText = entry.text.ToWxString();
                translatedSpeech = entry.sound.ToWxString();
            }
        }
    // The filter asks only whether the original has a speech file; the translation's does not
    // matter.
    if (mode == TextExportMode::WithoutSpeech && !originalSpeech.empty()) return;
    if (mode == TextExportMode::WithSpeech && originalSpeech.empty()) return;
    WriteText(file, text, originalText, originalSpeech, translatedText, translatedSpeech);
}
