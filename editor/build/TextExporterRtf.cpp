/*
 * Writes RTF scripts by walking the game's objects, with one document per character, one per
 * scene, or one for the dialogs. Export resets the per-run state, opens each document through
 * OpenDocument and writes its closing brace itself. Character documents follow links through
 * WriteObject and WriteLinkedObjects, which call each other; scene documents start at WriteAction
 * and the dialog document at WriteDialog. All three paths end in WriteSpeech, which filters,
 * writes pending headings and counts. Sets of visited objects, actions and dialogs stop cycles,
 * and exportedCharacter, when set, limits which speeches pass.
 */
#include "editor/build/TextExporterRtf.h"

#include <algorithm>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "editor/build/ExportFileNames.h"
#include "editor/objects/DialogPartNumbering.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"

namespace {


// Entry n here is RTF colour n + 1, because the colour table written by OpenDocument starts with
// an empty entry 0. Speakers get colours 1 to 16 from ColourIndexOf and the third heading level
// uses 17, so moving or removing an entry shifts both.
constexpr int kColours[17][3] = {
    {119, 230, 180}, {255, 165, 86},  {243, 192, 105}, {178, 86, 255},  {192, 192, 192}, {185, 211, 242},
    {243, 192, 105}, {178, 86, 255},  {103, 234, 235}, {255, 223, 86},  {236, 251, 105}, {178, 86, 255},
    {255, 164, 255}, {86, 176, 255},  {164, 247, 255}, {162, 255, 86},  {162, 162, 162},
};

wxString NameOf(const TQelObjRef& object) {
    return object.GetName().ToWxString();
}

std::vector<TQelObjRef> SortedLinks(const TQelObjRef& object, int32_t field) {
    std::vector<TQelObjRef> links;
    object.GetLinksSorted(field, links);
    return links;
}

// Pause tags become line breaks; one that ends the text adds none.
wxString BreakAtPauseTags(const wxString& text) {
    // "Hi<p1>there" becomes two lines, while "Hi<p1>" stays "Hi". A tag without its ">" is kept as
    // plain text along with all that follows it.
    wxString result;
    size_t from = 0;
    for (;;) {
        const size_t tag = text.find(u"<p", from);
        if (tag == wxString::npos) return result + wxString(text.substr(from));
        result += text.substr(from, tag - from);
        const size_t close = text.find(u'>', tag);
        if (close == wxString::npos) return result + wxString(text.substr(tag));
        from = close + 1;
        if (from < text.size()) result += u'\n';
    }
}

// The characters that may follow "<" in a tag that StripTextTags drops. "p" is left out on purpose
// of the later step: pause tags have to survive until BreakAtPauseTags.
bool IsTagStart(char16_t c) {
    return c == u'#' || c == u'/' || (c >= u'0' && c <= u'5') || c == u'b' || c == u'f' || c == u'i' ||
           c == u't' || c == u'w';
}

} // namespace

// RTF sizes are in half points, so 34 is 17 pt. From depth 3 on the size shrinks by 2 a level:
// depth 3 gives 26, depth 15 gives 2, and depth 16 would give 0 and is raised to 1.
int32_t RtfHeadingFontSize(int32_t depth) {
    // Deep headings keep a font size the reader accepts.
    static constexpr int32_t kFirst[] = {34, 30, 28};
    return depth >= 0 && depth < 3 ? kFirst[depth] : std::max(32 - 2 * depth, 1);
}

wxString StripTextTags(const wxString& input) {
    wxString text = input;
    // Has to come before the loop, which would drop "<br/>" as a tag starting with "b" and lose
    // the line break.
    text.Replace(u"<br/>", u"\n", true);
    wxString result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<' && i + 1 < text.size() && IsTagStart(text[i + 1])) {
            const size_t close = text.find(u'>', i);
            const size_t nextOpen = text.find(u'<', i + 1);
            // A tag counts only if its ">" comes before the next "<". In "a <b c <i>d" the first
            // "<" is kept as text and only "<i>" goes, which leaves "a <b c d".
            if (close != wxString::npos && (nextOpen == wxString::npos || nextOpen > close)) {
                i = close;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

wxString EscapeRtf(const wxString& text) {
    wxString escaped;
    for (char16_t c : text) {
        // The text ends at the first null character; nothing after it reaches the document.
        if (c == 0) break;
        if (c >= 128)
            escaped += u"\\u" + DecimalText(static_cast<int16_t>(c)) + u"?";
        else if (c == u'\n')
            escaped += u"\\line ";
        else if (c == u'\\' || c == u'{' || c == u'}')
            escaped += wxString(u"\\") + c;
        else
            escaped += c;
    }
    return escaped;
}

// On success the document's outer group is still open, and the caller has to write the closing "}"
// before it closes the file. On failure the path goes into failedFiles and nothing is written.
bool TextExporterRtf::OpenDocument(wxFile& file, const wxString& path, const wxString& title) {
    if (!file.Open(path, u"wb")) {
        failedFiles.push_back(path);
        return false;
    }
    file.WriteLine(u"{\\rtf1\\ansi\\deff0\\adeflang1025");
    wxString table = u"{\\colortbl;";
    for (const auto& colour : kColours)
        table += u"\n            \\red" + DecimalText(colour[0]) + u"\\green" + DecimalText(colour[1]) + u"\\blue" +
                 DecimalText(colour[2]) + u";";
    file.WriteLine(table + u"\n          }");
    file.WriteLine(u"{\\fonttbl {\\f0 Arial;}}");
    file.WriteLine(u"\\f0\\fs22");
    WriteTitle(file, u"26", title);
    return true;
}

void TextExporterRtf::WriteTitle(wxFile& file, const char16_t* fontSize, const wxString& title) {
    file.WriteLine(wxString(u"{\\par\\pard\\b\\f0\\fs") + fontSize);
    file.WriteLine(EscapeRtf(title));
    file.WriteLine(u"\\line\\par}");
}

// filePerCharacter wins over filePerScene when both are set. The character choice applies to the
// character and dialog documents, the dialog choice to the dialog document alone. Speaker colours
// are not reset here, so a speaker keeps the same colour over all documents.
int32_t TextExporterRtf::Export(TQuelvarineGame& project, const wxString& path, const TQelObjRef& textLanguage,
                                const TQelObjRef& character, const TQelObjRef& dialog, TextExportMode exportMode,
                                bool filePerCharacter, bool filePerScene) {
    mode = exportMode;
    language = textLanguage;
    currentCharacterLabel = Utf8ToWxString(GetLanguageText("ExportTextsCurrentCharacter"));
    speakerLabel = Utf8ToWxString(GetLanguageText("ExportTextsSpeaker"));
    exportedCharacterIsFirst = false;
    speechCount = 0;
    writtenActions.clear();
    visitedObjects.clear();
    writtenDialogs.clear();
    failedFiles.clear();
    const TQelObjRef game = project.GetGameObject();
    firstCharacter = game.GetLink(XmlId::GameFirstCharacter);
    const wxString nativePath = ToNativePath(path);
    // Every document is named after the chosen file and what it holds; two characters of one
    // name get a document each.
    ExportFileNames names;
    const auto documentPath = [&](const wxString& name) {
        wxString named = nativePath;
        SetFileBaseName(named, ExtractFileBaseName(nativePath) + u"_" + FileNamePart(name));
        return names.Claim(named);
    };

    std::vector<TQelObjRef> characters;
    project.GetObjects(TableId::Characters, characters, false);
    if (filePerCharacter) {
        const TDataGroup* group = project.GetDataGroup(TableId::Game);
        for (const TQelObjRef& each : characters) {
            if (!character.IsEmpty() && each.GetId().id != character.GetId().id) continue;
            exportedCharacter = each;
            // Speeches without a speaker are counted as the first character's, so the filters need
            // to know whether this document is that character's.
            exportedCharacterIsFirst = !firstCharacter.IsEmpty() && firstCharacter == each;
            writtenActions.clear();
            visitedObjects.clear();
            writtenDialogs.clear();
            // The count runs over all documents; comparing it with this value later shows whether
            // this one got any speech.
            const int32_t before = speechCount;
            const wxString document = documentPath(NameOf(each));
            wxFile file;
            if (!OpenDocument(file, document, NameOf(each))) continue;
            HeadingPath headings;
            if (group) WriteLinkedObjects(file, project, headings, game);
            file.WriteLine(u"}");
            file.Close();
            // A character without a speech leaves no document behind. The file is closed before it
            // is removed.
            if (speechCount == before) RemoveFile(document);
        }
        // An empty exportedCharacter means "no filter". Left set, it would drop other speakers'
        // lines from a later scene or dialog export by the same object.
        exportedCharacter = TQelObjRef();
        exportedCharacterIsFirst = false;
    } else if (filePerScene) {
        std::vector<TQelObjRef> scenes;
        project.GetObjects(TableId::Scenes, scenes, false);
        const auto writeActions = [&](wxFile& file, const TQelObjRef& holder, int32_t field, const char16_t* size) {
            for (const TQelObjRef& action : SortedLinks(holder, field)) {
                WriteTitle(file, size, NameOf(action));
                std::vector<TQelObjRef> chain;
                WriteAction(file, action, chain, nullptr);
            }
        };
        // Scene documents take the scene's own actions first and then those of its objects. Unlike
        // a character's document, one without speeches is kept.
        for (const TQelObjRef& scene : scenes) {
            wxFile file;
            writtenDialogs.clear();
            if (!OpenDocument(file, documentPath(NameOf(scene)), NameOf(scene))) continue;
            writeActions(file, scene, XmlId::SceneActions, u"24");
            for (const TQelObjRef& object : SortedLinks(scene, XmlId::SceneObjects)) {
                WriteTitle(file, u"26", NameOf(object));
                writeActions(file, object, XmlId::ObjectActions, u"24");
            }
            file.WriteLine(u"}");
            file.Close();
        }
    } else {
        // One document at the chosen file, each dialog under its character's and its own name;
        // a game without dialogs still gets its (empty) script.
        wxFile file;
        wxString title = game.GetString(XmlId::GameGameName);
        if (title.empty()) title = ExtractFileBaseName(nativePath);
        if (!OpenDocument(file, names.Claim(nativePath), title)) return speechCount;
        for (const TQelObjRef& each : characters) {
            if (!character.IsEmpty() && each.GetId().id != character.GetId().id) continue;
            for (const TQelObjRef& own : SortedLinks(each, XmlId::CharacterDialogs)) {
                if (!dialog.IsEmpty() && own.GetId().id != dialog.GetId().id) continue;
                // Cleared for each listed dialog, so that one already reached through an earlier
                // dialog's links is still written under its own title.
                writtenDialogs.clear();
                WriteTitle(file, u"26", NameOf(each) + u" - " + NameOf(own));
                // The linked character speaks the choices, and the dialog's parent, the character
                // that owns it, speaks the answers.
                WriteDialog(file, own, own.GetLink(XmlId::DialogCharacter), own.GetParent());
            }
        }
        file.WriteLine(u"}");
        file.Close();
    }
    return speechCount;
}

// Follows every link and link list that the object's table declares, apart from the two skipped
// below, so a new link field in the data model is walked without a change here. Each target is on
// the path only while it is being written, which makes the path the chain of objects from the game
// down to the current speech.
void TextExporterRtf::WriteLinkedObjects(wxFile& file, TQuelvarine& project, HeadingPath& path,
                                         const TQelObjRef& object) {
    const TDataGroup* group = project.GetDataGroup(object.GetId().table);
    if (!group) return;
    const bool isGame = object.GetId().table == TableId::Game;
    for (const FieldDescriptor& field : group->GetFields()) {
        if (field.id == XmlId::ParticleContainerPreviewScene || field.id == XmlId::SceneTestCharacter) continue;
        std::vector<TQelObjRef> targets;
        if (field.type == eDataLink)
            targets.push_back(object.GetLink(field.id));
        else if (field.type == eDataLinkList)
            object.GetLinksSorted(field.id, targets);
        else
            continue;
        for (const TQelObjRef& target : targets) {
            // Only the game's own links may lead to the exported character. Reached from
            // elsewhere, it would be marked as visited there and its speeches would stand under
            // that other object's headings.
            if (target.IsEmpty() || (!isGame && target == exportedCharacter)) continue;
            path.push_back({target, false});
            WriteObject(file, project, path, target);
            path.pop_back();
        }
    }
}

// Tells whether the exported character speaks in these action parts. A ShowText part without a
// speaker counts for the first character, as does ShowTextXy, whose speaker is not looked at.
bool TextExporterRtf::TakesPart(const std::vector<TQelObjRef>& parts) const {
    for (const TQelObjRef& part : parts) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        if (command == TextCommand::ShowText) {
            const TQelObjRef speaker = part.GetLink(XmlId::ActionPartAltLink);
            if ((!speaker.IsEmpty() && speaker == exportedCharacter) || (speaker.IsEmpty() && exportedCharacterIsFirst))
                return true;
        } else if (command == TextCommand::ShowTextXy && exportedCharacterIsFirst) {
            return true;
        }
    }
    return false;
}

void TextExporterRtf::WriteObject(wxFile& file, TQuelvarine& project, HeadingPath& path, const TQelObjRef& object) {
    if (object.IsEmpty()) return;
    // Marked before its links are followed, so a cycle of links ends here. An object that can be
    // reached in several ways is written only where the walk meets it first. The table belongs to
    // the key because the id alone is not taken as unique across tables.
    if (!visitedObjects.insert({object.GetId().id, object.GetId().table}).second) return;
    const int32_t table = object.GetId().table;
    // WriteAction handles the parts and the called actions itself, so the generic walk through the
    // links does not go into actions.
    if (table == TableId::Actions) {
        std::vector<TQelObjRef> chain;
        WriteAction(file, object, chain, &path);
        return;
    }
    if (table == TableId::DialogParts) {
        // When the character speaks in the part's action, the choice and the answer are written
        // too, whoever says them, as the context of those lines.
        const bool takesPart =
            exportedCharacter.IsSet() &&
            TakesPart(SortedLinks(object.GetLink(XmlId::DialogPartAction), XmlId::ActionActionParts));
        const TQelObjRef choice = object.GetLink(object.GetBool(XmlId::DialogPartUseAltText) ? XmlId::DialogPartAltText
                                                                                              : XmlId::DialogPartText);
        if (!choice.IsEmpty())
            WriteSpeech(file, choice, object.GetParent().GetLink(XmlId::DialogCharacter), SpeechKind::Spoken, &path,
                        takesPart);
        const TQelObjRef answer = object.GetLink(XmlId::DialogPartAnswerText);
        if (!answer.IsEmpty())
            WriteSpeech(file, answer, object.GetParent().GetParent(), SpeechKind::Answer, &path, takesPart);
    } else if (table == TableId::CommentSetEntries) {
        const TQelObjRef text = object.GetLink(XmlId::CommentSetEntryText);
        if (!text.IsEmpty()) WriteSpeech(file, text, object.GetParent().GetParent(), SpeechKind::Spoken, &path, false);
    }
    WriteLinkedObjects(file, project, path, object);
}

// Writes an action's texts and, in place, those of the actions it calls. Without a path no
// headings are written; the scene and dialog documents pass none, since they write their own
// titles.
void TextExporterRtf::WriteAction(wxFile& file, const TQelObjRef& action, std::vector<TQelObjRef>& chain,
                                  HeadingPath* path) {
    // The id is entered before the parts are walked, so if A calls B and B calls A, the second
    // visit to A returns at once.
    if (action.IsEmpty() || !writtenActions.insert(action.GetId().id).second) return;
    chain.push_back(action);
    const std::vector<TQelObjRef> parts = SortedLinks(action, XmlId::ActionActionParts);
    // Decided for the action as a whole: if the character has one line in it, all its lines are
    // written, so that the actor sees the exchange. Without an exported character every action
    // qualifies.
    const bool takesPart = exportedCharacter.IsEmpty() || TakesPart(parts);
    for (const TQelObjRef& part : parts) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        if (command == TextCommand::ShowText && takesPart) {
            WriteSpeech(file, part.GetLink(XmlId::ActionPartLink), part.GetLink(XmlId::ActionPartAltLink),
                        SpeechKind::Spoken, path, true);
        } else if (command == TextCommand::ShowTextXy && takesPart) {
            WriteSpeech(file, part.GetLink(XmlId::ActionPartLink), TQelObjRef(), SpeechKind::Narration, path, true);
        } else if (command == TextCommand::CallExitAction && part.GetInt(XmlId::ActionPartInt) == 0) {
            // Calls are followed even if the character has no line in this action, because the
            // called one decides for itself.
            const TQelObjRef called = part.GetLink(XmlId::ActionPartLink);
            bool onChain = false;
            for (const TQelObjRef& caller : chain)
                onChain = onChain || caller == called;
            if (!onChain) WriteAction(file, called, chain, path);
        }
    }
    chain.pop_back();
}

void TextExporterRtf::WriteDialog(wxFile& file, const TQelObjRef& dialog, const TQelObjRef& choiceSpeaker,
                                  const TQelObjRef& answerSpeaker) {
    // Ends dialogs that link back: with A leading to B and B to A, A is not written again inside
    // B.
    if (dialog.IsEmpty() || !writtenDialogs.insert({dialog.GetId().id, dialog.GetId().table}).second) return;
    for (const TQelObjRef& part : SortedLinks(dialog, XmlId::DialogDialogParts)) {
        file.WriteLine(u"{\\b");
        file.WriteLine(GetDialogPartNumber(part));
        file.WriteLine(u"\\line}");
        const TQelObjRef choice =
            part.GetLink(part.GetBool(XmlId::DialogPartUseAltText) ? XmlId::DialogPartAltText : XmlId::DialogPartText);
        if (!choice.IsEmpty()) WriteSpeech(file, choice, choiceSpeaker, SpeechKind::Spoken, nullptr, false);
        const TQelObjRef answer = part.GetLink(XmlId::DialogPartAnswerText);
        if (!answer.IsEmpty()) WriteSpeech(file, answer, answerSpeaker, SpeechKind::Answer, nullptr, false);
        if (const TQelObjRef action = part.GetLink(XmlId::DialogPartAction); !action.IsEmpty()) {
            std::vector<TQelObjRef> chain;
            WriteAction(file, action, chain, nullptr);
        }
        // The next dialog follows directly below the part that leads to it, and it keeps the
        // speakers of the dialog the walk started with.
        WriteDialog(file, part.GetLink(XmlId::DialogPartNextDialog), choiceSpeaker, answerSpeaker);
    }
}

// Writes the headings on the path that are still pending. WriteSpeech calls this only once a
// speech has passed its filters, so objects without a speech get no heading. The written flags
// live in the path itself, so later speeches under the same object do not repeat it.
void TextExporterRtf::WriteHeadings(wxFile& file, HeadingPath& path) {
    // If the innermost heading is written, those above it were dealt with in the same pass or
    // earlier.
    if (path.empty() || path.back().written) return;
    for (size_t depth = 0; depth < path.size(); ++depth) {
        Heading& heading = path[depth];
        if (heading.written) continue;
        const TQelObjRef parent = heading.object.GetParent();
        // Objects below a dialog part get no heading, yet they still count as a level: one skipped
        // at depth 2 leaves its child at depth 3, with size 26.
        if (!parent.IsEmpty() && parent.GetId().table == TableId::DialogParts) continue;
        heading.written = true;
        const wxString name = EscapeRtf(NameOf(heading.object));
        switch (depth) {
        case 0:
            file.WriteLine(u"{\\par\\pard\\b\\f0\\fs" + DecimalText(RtfHeadingFontSize(0)));
            file.WriteLine(name);
            file.WriteLine(u"\\line\\par}");
            break;
        case 1:
            file.WriteLine(u"{\\par\\pard\\b\\f0\\pncf1\\fs" + DecimalText(RtfHeadingFontSize(1)));
            file.WriteLine(name);
            file.WriteLine(u"\\line}{\\pard\\b\\f0\\pncf1\\fs20" + wxString(142, u'.') + u"\\line}");
            break;
        case 2:
            file.WriteLine(u"{\\b\\f0\\fs" + DecimalText(RtfHeadingFontSize(2)));
            file.WriteLine(u"\\cf17");
            file.WriteLine(name);
            file.WriteLine(u"\\line}");
            break;
        default: {
            file.WriteLine(u"{\\b\\f0\\fs" + DecimalText(RtfHeadingFontSize(int32_t(depth))));
            file.WriteLine(name);
            file.WriteLine(u"\\line\\par}");
        }
        }
    }
}

// Returns an index into the document's colour table, where 0 is the default colour, used when
// there is neither a speaker nor a first character. A missing speaker otherwise takes the first
// character's colour.
int32_t TextExporterRtf::ColourIndexOf(const TQelObjRef& speaker) {
    const int32_t id = !speaker.IsEmpty() ? speaker.GetId().id : firstCharacter.IsEmpty() ? -1 : firstCharacter.GetId().id;
    if (id == -1) return 0;
    auto known = speakerColours.find(id);
    if (known != speakerColours.end()) return known->second + 1;
    // The second modulo brings negative ids into range: -3 gives 13.
    int32_t slot = ((id % 16) + 16) % 16;
    // Takes the next free slot: id 5 gets slot 5 and colour 6, and id 21, which also starts at
    // slot 5, moves on to slot 6 and colour 7. Once all 16 are taken, the search comes back to
    // where it began and the slot is shared.
    for (int steps = 0; usedSlots.count(slot) && steps < 16; ++steps)
        slot = (slot + 1) % 16;
    usedSlots.insert(slot);
    speakerColours.emplace(id, slot);
    return slot + 1;
}

// The one place where speeches are written and counted. The order matters: all filters come first,
// then the headings, then the speech. With forced set, the speaker test is left out, but the
// language, mode and disabled-part tests still apply.
void TextExporterRtf::WriteSpeech(wxFile& file, const TQelObjRef& text, const TQelObjRef& speaker, SpeechKind kind,
                                  HeadingPath* path, bool forced) {
    const TextValue& entry = TTextRef(text).GetLanguageEntry(language.IsEmpty() ? -2 : language.GetId().id);
    if (IsUnderDisabledActionPart(text) || !entry.text.HasText()) return;
    if (mode == TextExportMode::WithoutSpeech && entry.sound.HasText()) return;
    if (mode == TextExportMode::WithSpeech && !entry.sound.HasText()) return;
    const bool speakerMatches = !speaker.IsEmpty() ? speaker == exportedCharacter : exportedCharacterIsFirst;
    if (!forced && exportedCharacter.IsSet() && !speakerMatches) return;
    if (path) WriteHeadings(file, *path);

    wxString name = NameOf(speaker);
    if (speaker.IsEmpty()) name = kind == SpeechKind::Spoken      ? currentCharacterLabel
                                  : kind == SpeechKind::Narration ? speakerLabel
                                                                  : wxString();
    const wxString colour = DecimalText(ColourIndexOf(speaker));
    // Opens two groups: the inner one ends after the name, so the background colour covers only
    // that, and the outer one ends after the id.
    file.WriteLine(u"{{\\chshdng0\\chcbpat" + colour + u"\\chcfpat" + colour + u"\\cb" + colour);
    // The blank ends the control word: without it readers take "(ID" into the word.
    file.WriteLine(EscapeRtf(name) + u"}: {\\i (ID " + DecimalText(text.GetId().id) + u")}");
    file.WriteLine(u"\\line}");
    file.WriteLine(u"{\\b");
    // Tags go first, so that in "Wait<p2></b>" the pause tag ends the text and adds no break.
    // Escaping comes last, because it turns the line feeds made by the other two steps into "\line
    // ".
    file.WriteLine(EscapeRtf(BreakAtPauseTags(StripTextTags(entry.text.ToWxString()))));
    file.WriteLine(u"\\line\\line}");
    ++speechCount;
}
