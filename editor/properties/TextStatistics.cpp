/*
 * Adds up letters, words and sentences of a project's texts per speaker and formats one line for
 * each. BuildTextStatistics assigns a text to a speaker by the action part that owns it, has
 * CountTextFigures scan its bytes and adds the result to that speaker's entry. The entries are
 * held in a map whose key is a character's object id or a negative constant, so the key decides
 * both the name and the place in the output.
 */
#include "editor/properties/TextStatistics.h"

#include <limits>
#include <map>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/StoryOrderTexts.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"

namespace {

// Speakers. Texts of actions by other commands get a key of their own below every other, so
// that they never merge with the character whose object id is 0.
constexpr int64_t kOtherCommand = std::numeric_limits<int64_t>::min();
// The map sorts by key, so these values also set the order of the lines: a key moved above 0 would
// land among the characters.
constexpr int64_t kOther = -3;
constexpr int64_t kObjectTexts = -2;
constexpr int64_t kNarration = -1;

constexpr int32_t kSpeakCommand = 23;
constexpr int32_t kNarrateCommand = 71;
constexpr int32_t kObjectTextCommand = 155;

struct SpeakerFigures {
    int64_t texts = 0;
    TextFigures figures;
};

int64_t SpeakerKey(const TQelObjRef& owner) {
    if (owner.IsEmpty() || owner.GetId().table != TableId::ActionParts) return kOther;
    switch (owner.GetInt(XmlId::ActionPartCommand)) {
    case kSpeakCommand: {
        // A speaking action without a linked character counts as narration.
        const TQelObjRef speaker = owner.GetLink(XmlId::ActionPartAltLink);
        return speaker.IsEmpty() ? kNarration : speaker.GetId().id;
    }
    case kNarrateCommand: return kNarration;
    case kObjectTextCommand: return kObjectTexts;
    default: return kOtherCommand;
    }
}

std::string SpeakerName(int64_t key, const std::map<int64_t, std::string>& characters) {
    switch (key) {
    case kOtherCommand: return "";
    case kOther: return "Other";
    case kObjectTexts: return "Object Texts";
    case kNarration: return "Narration";
    default: {
        const auto found = characters.find(key);
        // A speaker whose id is not among the characters still gets its line, with an empty name.
        return found == characters.end() ? "" : found->second;
    }
    }
}

std::string Line(const std::string& name, const SpeakerFigures& speaker) {
    return name + ": " + std::to_string(speaker.texts) + " texts, " + std::to_string(speaker.figures.letters) +
           " letters, " + std::to_string(speaker.figures.words) + " words, " +
           std::to_string(speaker.figures.sentences) + " sentences\n";
}

} // namespace

// "Hi. You!" gives 5 letters, one separator and two ends, so 2 words and 3 sentences after the
// additions at the end.
TextFigures CountTextFigures(std::string_view utf8) {
    TextFigures counted;
    int64_t separators = 0, ends = 0;
    unsigned char previous = 0;
    bool first = true;
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        // Continuation bytes are skipped before they can reach previous, so a character is counted
        // once, by its lead byte.
        if ((c & 0xC0) == 0x80) continue;
        // A four-byte sequence is two UTF-16 units, both letters.
        const int64_t units = c >= 0xF0 ? 2 : 1;
        if (first) {
            first = false;
            if (c != ' ' && c != '!' && c != ',' && c != '.') counted.letters += units;
        } else if (c == ' ') {
            if (previous != ' ') ++separators;
        } else if (c == '!' || c == '.') {
            // Only a repeat of the same mark is ignored: "..." ends one sentence, while "!." ends
            // two.
            if (previous != c) ++ends;
        } else if (c != ',') {
            counted.letters += units;
        }
        previous = c;
    }
    const int64_t lettered = counted.letters > 0 ? 1 : 0;
    counted.words = separators + lettered;
    counted.sentences = ends + lettered;
    return counted;
}

std::string BuildTextStatistics(TQuelvarine& project, int32_t languageId) {
    std::vector<TQelObjRef> texts;
    GetObjectsForTextExport(project, TableId::Texts, texts, false);
    std::map<int64_t, SpeakerFigures> speakers;
    for (const TQelObjRef& text : texts) {
        const TextValue& entry = TTextRef(text).GetLanguageEntry(languageId);
        // The entry returned may belong to another language; comparing its own language drops such
        // a text instead of counting it.
        if (entry.language != languageId || languageId < 0) continue;
        const TQelObjRef owner = text.GetParent();
        if (!owner.IsEmpty() && owner.GetId().table == TableId::ActionParts &&
            owner.GetBool(XmlId::ActionPartDisabled))
            continue;
        // The entry is made here, after the checks, so a speaker whose texts were all skipped gets
        // no line.
        SpeakerFigures& speaker = speakers[SpeakerKey(owner)];
        const TextFigures figures = CountTextFigures(entry.text.CStr());
        ++speaker.texts;
        speaker.figures.letters += figures.letters;
        speaker.figures.words += figures.words;
        speaker.figures.sentences += figures.sentences;
    }
    std::map<int64_t, std::string> characters;
    std::vector<TQelObjRef> characterObjects;
    project.GetObjects(TableId::Characters, characterObjects, true);
    for (const TQelObjRef& character : characterObjects)
        characters.emplace(character.GetId().id, character.GetName().ToStdString());
    std::string lines;
    for (const auto& [key, speaker] : speakers)
        lines += Line(SpeakerName(key, characters), speaker);
    return lines;
}
