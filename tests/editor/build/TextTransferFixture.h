// A small game for the text export and import: two languages, a scene with an object and its
// actions, a character with a comment set and a dialog, and a game action; and the helpers
// that run the outside readers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "files/TextValue.h"

namespace texttransfer {

// A test derives from TextGame, whose constructor fills one game and keeps a reference to each
// text, and uses the free functions to pass whole files and tool output around as byte strings.
// RunTool returns what the command printed, errors included. Its status is 0 just when the command
// ended well; if the command cannot be started the status stays as the caller set it, which is why
// callers begin with -1. Entry and AllEntries then read the texts back for comparison.
inline std::string RunTool(const std::string& command, int* status = nullptr) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        // Waits for the command to end and gives its wait status, not the bare exit code: an exit
        // code of 1 arrives as 256. Compare it with 0 only.
        const int rc = pclose(pipe);
        if (status) *status = rc;
    }
    return output;
}

// Binary, so line ends and zero bytes arrive as they are. A file that cannot be opened gives an
// empty string, just like an empty file.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete when a
    // tool or the import opens it next. What the file held before is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

class TextGame {
public:
    TextGame() {
        // The tables are emptied before anything is made, so the game holds just the texts created
        // below and AllEntries can be compared and counted.
        for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
            game.ClearTable(table);
        root = game.GetGameObject();
        // The languages come before the texts, because SetEntries writes their ids into each
        // text's entries.
        english = Make(TableId::Languages, root, XmlId::GameLanguages, u"English");
        german = Make(TableId::Languages, root, XmlId::GameLanguages, u"German");
        hall = Make(TableId::Scenes, root, XmlId::GameSceneLinks, u"Hall");
        door = Make(TableId::Objects, hall, XmlId::SceneObjects, u"Door");
        hero = Make(TableId::Characters, root, XmlId::GameCharacterLinks, u"Hero");
        root.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
        doorName = Text(door, XmlId::ObjectName, u"Door", u"T\u00fcr");
        look = Say(door, XmlId::ObjectActions, TextCommand(23), hero, u"Hero looks", u"Held schaut", u"look");
        // No speaker and an empty translation, so there is also a text that belongs to no
        // character.
        narration = Say(hall, XmlId::SceneActions, TextCommand(71), TQelObjRef(), u"Narration", u"", u"enter");
        objectText = Say(hall, XmlId::SceneActions, TextCommand(155), hero, u"Obj", u"", u"show");
        const TQelObjRef set = Make(TableId::CommentSets, hero, XmlId::CharacterCommentSets, u"comments");
        const TQelObjRef entry = Make(TableId::CommentSetEntries, set, XmlId::CommentSetEntries, u"entry");
        comment = Text(entry, XmlId::CommentSetEntryText, u"Nothing there", u"");
        dialog = Make(TableId::Dialogs, hero, XmlId::CharacterDialogs, u"Talk");
        const TQelObjRef part = Make(TableId::DialogParts, dialog, XmlId::DialogDialogParts, u"p");
        for (int32_t field : {XmlId::DialogPartAltText, XmlId::DialogPartNextDialog, XmlId::DialogPartAction})
            part.StoreEmptyLink(field, false);
        choice = Text(part, XmlId::DialogPartText, u"Hi", u"");
        answer = Text(part, XmlId::DialogPartAnswerText, u"Hello", u"Hallo");
        global = Say(root, XmlId::GameActions, TextCommand(23), TQelObjRef(), u"Global", u"", u"g");
    }

    static int32_t TextCommand(int32_t id) { return id; }

    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char16_t* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef Text(const TQelObjRef& parent, int32_t field, const std::u16string& original,
                    const std::u16string& translated, const std::u16string& speech = u"") {
        TQelObjRef text = game.CreateObject(TableId::Texts, parent, field, false);
        // Parent and link are set just where CreateObject has not already done so, so the text
        // ends up tied to its parent from both sides in either case.
        if (parent.IsSet() && text.GetParent() != parent) text.SetParentId(parent.GetId());
        if (parent.IsSet() && parent.GetLink(field) != text) parent.StoreLink(field, text, true, false);
        SetEntries(text, original, translated, speech);
        return text;
    }
    void SetEntries(const TQelObjRef& text, const std::u16string& original, const std::u16string& translated,
                    const std::u16string& speech = u"") {
        // Replaces the whole list: entry 0 is the English original with its speech, entry 1 the
        // German translation without one. A call that leaves the speech out therefore also clears
        // the speech the text had.
        TTextList entries(2);
        entries[0] = {TUtf8String(wxString(original)), TUtf8String(wxString(speech)), english.GetId().id};
        entries[1] = {TUtf8String(wxString(translated)), TUtf8String(), german.GetId().id};
        text.SetTextList(XmlId::TextTextLanguages, entries, 0);
    }
    // An action with one part of the command, speaking the text.
    TQelObjRef Say(const TQelObjRef& holder, int32_t field, int32_t command, const TQelObjRef& speaker,
                   const std::u16string& original, const std::u16string& translated, const char16_t* name) {
        const TQelObjRef action = Make(TableId::Actions, holder, field, name);
        const TQelObjRef part = Make(TableId::ActionParts, action, XmlId::ActionActionParts, u"part");
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        if (speaker.IsSet())
            part.StoreLink(XmlId::ActionPartAltLink, speaker, false, false);
        else
            part.StoreEmptyLink(XmlId::ActionPartAltLink, false);
        // The text hangs on the action's single part, and it is the text that is returned, not the
        // action.
        return Text(part, XmlId::ActionPartLink, original, translated);
    }
    std::string Entry(const TQelObjRef& text, const TQelObjRef& language) const {
        return TTextRef(text).GetLanguageEntry(language.GetId().id).text.ToStdString();
    }
    // Every text's language list, for comparing whole projects.
    std::vector<TTextList> AllEntries() const {
        // The lists come in the order in which the game gives its texts, and comparing two results
        // goes by position, so both must be taken from the same set of texts.
        std::vector<TQelObjRef> texts;
        game.GetObjects(TableId::Texts, texts, false);
        std::vector<TTextList> all;
        for (const TQelObjRef& text : texts) {
            all.emplace_back();
            text.GetTextList(XmlId::TextTextLanguages, all.back());
        }
        return all;
    }

    // Declared before the references into it, so it is built before them and destroyed after them.
    TQuelvarineGame game;
    TQelObjRef root, english, german, hall, door, hero, dialog;
    TQelObjRef doorName, look, narration, objectText, comment, choice, answer, global;
};

} // namespace texttransfer
