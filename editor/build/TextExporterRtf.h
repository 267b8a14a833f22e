// TextExporterRtf: speaking scripts for voice actors: RTF documents in which every speech
// stands with its speaker in a colour of the speaker's own, its text id and its text, under
// headings that name where the speech occurs; one document per character or scene, or one
// document of the dialogs.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/build/TextExporter.h"
#include "platform/wxFile.h"
#include "platform/wxString.h"

class TQuelvarine;
class TQuelvarineGame;

class TextExporterRtf {
public:
    // The number of speeches written over all documents. The documents are named after the
    // path's file and the character or scene they hold; neither split writes one document at
    // the path with every chosen dialog.
    int32_t Export(TQuelvarineGame& project, const wxString& path, const TQelObjRef& language,
                   const TQelObjRef& character, const TQelObjRef& dialog, TextExportMode mode,
                   bool filePerCharacter, bool filePerScene);
    const std::vector<wxString>& GetFailedFiles() const { return failedFiles; }

private:
    enum class SpeechKind { Answer = 0, Spoken = 1, Narration = 2 };
    struct Heading {
        TQelObjRef object;
        bool written = false;
    };
    using HeadingPath = std::vector<Heading>;

    void WriteObject(wxFile& file, TQuelvarine& project, HeadingPath& path, const TQelObjRef& object);
    void WriteLinkedObjects(wxFile& file, TQuelvarine& project, HeadingPath& path, const TQelObjRef& object);
    void WriteAction(wxFile& file, const TQelObjRef& action, std::vector<TQelObjRef>& chain, HeadingPath* path);
    void WriteDialog(wxFile& file, const TQelObjRef& dialog, const TQelObjRef& choiceSpeaker,
                     const TQelObjRef& answerSpeaker);
    void WriteSpeech(wxFile& file, const TQelObjRef& text, const TQelObjRef& speaker, SpeechKind kind,
                     HeadingPath* path, bool forced);
    void WriteHeadings(wxFile& file, HeadingPath& path);
    bool TakesPart(const std::vector<TQelObjRef>& parts) const;
    int32_t ColourIndexOf(const TQelObjRef& speaker);
    bool OpenDocument(wxFile& file, const wxString& path, const wxString& title);
    void WriteTitle(wxFile& file, const char16_t* fontSize, const wxString& title);

    TextExportMode mode = TextExportMode::All;
    TQelObjRef language;
    wxString currentCharacterLabel;
    wxString speakerLabel;
    bool exportedCharacterIsFirst = false;
    TQelObjRef exportedCharacter;
    TQelObjRef firstCharacter;
    std::unordered_map<int32_t, int32_t> speakerColours;
    std::set<int32_t> usedSlots;
    std::set<int32_t> writtenActions;
    std::set<std::pair<int32_t, int32_t>> visitedObjects;
    // Dialogs written in the current document: next-dialog links that lead back end there.
    std::set<std::pair<int32_t, int32_t>> writtenDialogs;
    int32_t speechCount = 0;
    std::vector<wxString> failedFiles;
};

// The font size of a heading at the depth (34, 30 and 28 for the first three), never below 1.
int32_t RtfHeadingFontSize(int32_t depth);
// Markup tags dropped and "<br/>" turned into line feeds.
wxString StripTextTags(const wxString& text);
// Code units from 128 as \uN? (signed 16 bits), line feeds as "\line ", and backslash and
// braces escaped.
wxString EscapeRtf(const wxString& text);
