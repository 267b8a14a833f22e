// Every key the editor asks its language table for has an English text. The keys come three
// ways, and the tests collect each:
// - written in the code: a literal handed to a lookup, or to a function that hands that
//   argument on to one (found by reading the functions, to any depth); a literal marked with
//   '#', also inside a tool parameter ("Name=#Key,#Key"); a table of keys whose entries a lookup
//   reads; a literal that a ...Key function returns or lists. A literal that a lookup's argument joins with
//   more ("Group" + name) is a prefix, and what can follow it is enumerated below;
// - built at run time from data: the names of the project's tables (singular and plural, for
//   undo labels and load progress), "Group" and each group of the action-part definitions, the
//   definitions' names, captions and choices, and the execution types of the action kinds;
// - looked up by the running editor: the main window is set up and driven through every
//   workspace, the rows of their lists, the menus and their dialogs, while every key that a
//   lookup missed is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameTables.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/audio/ReverbPresetTable.h"
#include "data/model/TDataGroup.h"
#include "data/model/TTable.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "files/XmlNameTable.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabButton.h"
#include "tests/editor/app/MainWindowFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = QEL_SOURCE_DIR;

std::set<std::string> EnglishKeys() {
    EXPECT_TRUE(LoadLanguage(Utf8ToWxString(kSource + "/xml/language.2.english.xml")));
    const std::vector<std::string> keys = CollectLanguageKeys();
    return {keys.begin(), keys.end()};
}

// The keys of a collection that the English file lacks, each with where it was found.
std::string Missing(const std::map<std::string, std::string>& keys, const std::set<std::string>& english) {
    std::string missing;
    for (const auto& [key, where] : keys)
        if (!english.count(key)) missing += "  \"" + key + "\" (" + where + ")\n";
    return missing;
}

// ---- The code, read as tokens: names, string literals (their text) and single characters.

struct Token {
    enum Kind { kName, kLiteral, kMark } kind;
    std::string text;
};

std::vector<Token> Tokens(const std::string& code) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = code.size();
    bool lineStart = true;
    while (i < n) {
        const char c = code[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (lineStart && c == '#') {
            // A preprocessor line, continued lines included.
            while (i < n && !(code[i] == '\n' && code[i - 1] != '\\'))
                ++i;
        } else if (code.compare(i, 2, "//") == 0) {
            while (i < n && code[i] != '\n')
                ++i;
        } else if (code.compare(i, 2, "/*") == 0) {
            const size_t end = code.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == 'R' && i + 1 < n && code[i + 1] == '"') {
            const size_t open = code.find('(', i);
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const size_t end = code.find(close, open);
            tokens.push_back({Token::kLiteral, code.substr(open + 1, end - open - 1)});
            i = end == std::string::npos ? n : end + close.size();
            lineStart = false;
        } else if (c == '"' || c == '\'') {
            std::string text;
            size_t j = i + 1;
            for (; j < n && code[j] != c; ++j) {
                if (code[j] == '\\' && j + 1 < n) ++j;
                text += code[j];
            }
            // Literals that follow one another are one, as the compiler joins them.
            if (c == '"' && !tokens.empty() && tokens.back().kind == Token::kLiteral)
                tokens.back().text += text;
            else if (c == '"')
                tokens.push_back({Token::kLiteral, text});
            i = j + 1;
            lineStart = false;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_'))
                ++j;
            const std::string name = code.substr(i, j - i);
            // The prefix of a literal (u"...", u8"...", L"...") belongs to it.
            if (j < n && (code[j] == '"' || (code[j] == 'R' && j + 1 < n && code[j + 1] == '"')) &&
                (name == "u" || name == "u8" || name == "U" || name == "L")) {
                i = j;
                continue;
            }
            tokens.push_back({Token::kName, name});
            i = j;
            lineStart = false;
        } else {
            tokens.push_back({Token::kMark, std::string(1, c)});
            ++i;
            lineStart = false;
        }
    }
    return tokens;
}

bool IsMark(const std::vector<Token>& t, size_t i, char c) {
    return i < t.size() && t[i].kind == Token::kMark && t[i].text[0] == c;
}

// The index just past the bracket that closes the one at `open`.
size_t PastClose(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].kind != Token::kMark) continue;
        const char c = t[i].text[0];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}')
            if (--depth == 0) return i + 1;
    }
    return t.size();
}

struct Range {
    size_t begin, end;
};

// The arguments between the bracket at `open` and its partner, split at the commas of that level.
std::vector<Range> Arguments(const std::vector<Token>& t, size_t open) {
    std::vector<Range> arguments;
    const size_t close = PastClose(t, open) - 1;
    size_t start = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        if (t[i].kind == Token::kMark && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{")) {
            i = PastClose(t, i) - 1;
        } else if (IsMark(t, i, ',')) {
            arguments.push_back({start, i});
            start = i + 1;
        }
    }
    if (close > start) arguments.push_back({start, close});
    return arguments;
}

// Calls that only turn a text into another kind of text.
bool IsConversion(const std::string& name) {
    static const std::set<std::string> kConversions = {
        "Utf8ToWxString",        "wxString", "WxStringToUtf8", "std",        "string",
        "Utf8CStringToWxString", "c_str",    "ToUtf8",         "ToStdString"};
    return kConversions.count(name) > 0;
}

// The first name of an argument past the conversions around it ("Utf8ToWxString(key)" is key).
std::string FirstName(const std::vector<Token>& t, Range a) {
    for (size_t i = a.begin; i < a.end; ++i) {
        if (t[i].kind == Token::kName && !IsConversion(t[i].text)) return t[i].text;
        if (t[i].kind == Token::kLiteral) return "";
    }
    return "";
}

struct Definition {
    std::string name;
    std::vector<std::string> textParameters; // empty for a parameter that is no text
    Range body;
};

bool IsText(const std::vector<Token>& t, Range p) {
    for (size_t i = p.begin; i < p.end; ++i)
        if (t[i].kind == Token::kName && (t[i].text == "char" || t[i].text == "string" ||
                                          t[i].text == "wxString" || t[i].text == "char16_t"))
            return true;
    return false;
}

std::vector<Definition> Definitions(const std::vector<Token>& t) {
    static const std::set<std::string> kNotFunctions = {"if",    "for",    "while", "switch",
                                                        "catch", "return", "sizeof"};
    std::vector<Definition> found;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Token::kName || !IsMark(t, i + 1, '(') || kNotFunctions.count(t[i].text)) continue;
        size_t after = PastClose(t, i + 1);
        while (after < t.size() && t[after].kind == Token::kName &&
               (t[after].text == "const" || t[after].text == "override" || t[after].text == "noexcept"))
            ++after;
        if (!IsMark(t, after, '{')) continue;
        Definition definition{t[i].text, {}, {after, PastClose(t, after)}};
        for (const Range& p : Arguments(t, i + 1)) {
            std::string name;
            if (IsText(t, p))
                for (size_t k = p.begin; k < p.end && !IsMark(t, k, '='); ++k)
                    if (t[k].kind == Token::kName) name = t[k].text;
            definition.textParameters.push_back(name);
        }
        found.push_back(std::move(definition));
    }
    return found;
}

struct SourceFile {
    std::string path;
    std::vector<Token> tokens;
    std::vector<Definition> definitions;
};

using KeyPositions = std::map<std::string, std::set<size_t>>;

class CodeKeys {
public:
    explicit CodeKeys(const std::vector<SourceFile>& files) : files(files) {
        global = {{"GetLanguageText", {0}}, {"GetLanguageTextForKey", {0}}, {"SetUndoLabel", {0}}};
        local.resize(files.size());
        FindKeyParameters();
        for (size_t f = 0; f < files.size(); ++f)
            Collect(f);
    }

    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> prefixes;

private:
    // A function defined in the file takes keys where that definition says; others where any
    // definition of that name does.
    const std::set<size_t>* Positions(size_t f, const std::string& name) const {
        static const std::set<std::string> kLookups = {"GetLanguageText", "GetLanguageTextForKey",
                                                       "SetUndoLabel"};
        if (kLookups.count(name)) return &global.at(name);
        for (const Definition& d : files[f].definitions)
            if (d.name == name) {
                const auto own = local[f].find(name);
                return own == local[f].end() ? nullptr : &own->second;
            }
        const auto any = global.find(name);
        return any == global.end() ? nullptr : &any->second;
    }

    // Until nothing changes: a text parameter that a body hands on whole at a key position is a
    // key position of its own function.
    void FindKeyParameters() {
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t f = 0; f < files.size(); ++f) {
                for (const Definition& d : files[f].definitions)
                    for (size_t p = 0; p < d.textParameters.size(); ++p) {
                        if (d.textParameters[p].empty() || local[f][d.name].count(p)) continue;
                        if (!HandsOn(f, d.body, d.textParameters[p])) continue;
                        local[f][d.name].insert(p);
                        global[d.name].insert(p);
                        changed = true;
                    }
            }
        }
    }

    bool HandsOn(size_t f, Range body, const std::string& parameter) const {
        const std::vector<Token>& t = files[f].tokens;
        for (size_t i = body.begin; i + 1 < body.end; ++i) {
            if (t[i].kind != Token::kName || !IsMark(t, i + 1, '(')) continue;
            const std::set<size_t>* positions = Positions(f, t[i].text);
            if (!positions) continue;
            const std::vector<Range> arguments = Arguments(t, i + 1);
            for (size_t k : *positions)
                if (k < arguments.size() && FirstName(t, arguments[k]) == parameter) return true;
        }
        return false;
    }

    void Add(std::map<std::string, std::string>& to, std::string key, size_t f, const std::string& how) {
        if (!key.empty() && key[0] == '#') key.erase(0, 1);
        if (!key.empty()) to.emplace(key, files[f].path + ", " + how);
    }

    // The literals of an argument that reach the lookup: not those inside other calls.
    void LiteralsOf(size_t f, Range a, const std::string& how) {
        const std::vector<Token>& t = files[f].tokens;
        std::vector<bool> passing{true};
        for (size_t i = a.begin; i < a.end; ++i) {
            if (IsMark(t, i, '(')) {
                passing.push_back(passing.back() && (i == a.begin || t[i - 1].kind != Token::kName ||
                                                     IsConversion(t[i - 1].text)));
            } else if (IsMark(t, i, ')') && passing.size() > 1) {
                passing.pop_back();
            } else if (t[i].kind == Token::kLiteral && passing.back()) {
                Add(IsMark(t, i + 1, '+') ? prefixes : keys, t[i].text, f, how);
            }
        }
    }

    void Collect(size_t f) {
        static const std::regex kMarked("#[A-Za-z][A-Za-z0-9_%.+&-]*");
        static const std::regex kColour("#[0-9A-Fa-f]{3,8}");
        static const std::regex kTableName(".*[kK]eys?");
        static const std::regex kKeyFunction(".*Keys?");
        static const std::regex kListed("[=,](#[A-Za-z][A-Za-z0-9_%.+&-]*)");
        const std::vector<Token>& t = files[f].tokens;
        std::set<std::string> readByLookups;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind == Token::kLiteral && std::regex_match(t[i].text, kMarked) &&
                !std::regex_match(t[i].text, kColour))
                Add(IsMark(t, i + 1, '+') ? prefixes : keys, t[i].text, f, "marked with #");
            // A tool parameter that names its captions: "Name=#Key,#Key".
            if (t[i].kind == Token::kLiteral && t[i].text.find("=#") != std::string::npos)
                for (std::sregex_iterator m(t[i].text.begin(), t[i].text.end(), kListed), end; m != end; ++m)
                    Add(keys, (*m)[1].str(), f, "a tool parameter");
            if (t[i].kind != Token::kName || !IsMark(t, i + 1, '(')) continue;
            const std::set<size_t>* positions = Positions(f, t[i].text);
            if (!positions) continue;
            const std::vector<Range> arguments = Arguments(t, i + 1);
            for (size_t k : *positions)
                if (k < arguments.size()) {
                    LiteralsOf(f, arguments[k], t[i].text + " argument " + std::to_string(k + 1));
                    readByLookups.insert(FirstName(t, arguments[k]));
                }
        }
        // Tables of keys that a lookup reads by their name.
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind != Token::kName || !IsMark(t, i + 1, '[') ||
                !std::regex_match(t[i].text, kTableName) || !readByLookups.count(t[i].text))
                continue;
            size_t j = i + 1;
            while (IsMark(t, j, '['))
                j = PastClose(t, j);
            if (!IsMark(t, j, '=') || !IsMark(t, j + 1, '{')) continue;
            for (size_t k = j + 1; k < PastClose(t, j + 1); ++k)
                if (t[k].kind == Token::kLiteral) Add(keys, t[k].text, f, "table " + t[i].text);
        }
        // What a ...Key function returns or lists.
        for (const Definition& d : files[f].definitions) {
            if (!std::regex_match(d.name, kKeyFunction)) continue;
            for (size_t i = d.body.begin; i + 2 < d.body.end; ++i) {
                if (t[i].kind == Token::kName && t[i].text == "return" && t[i + 1].kind == Token::kLiteral &&
                    IsMark(t, i + 2, ';'))
                    Add(keys, t[i + 1].text, f, d.name + " returns it");
                if (IsMark(t, i, '=') && IsMark(t, i + 1, '{') && IsMark(t, i - 1, ']'))
                    for (size_t k = i + 1; k < PastClose(t, i + 1); ++k)
                        if (t[k].kind == Token::kLiteral) Add(keys, t[k].text, f, d.name + " lists it");
            }
        }
    }

    const std::vector<SourceFile>& files;
    KeyPositions global;
    std::vector<KeyPositions> local;
};

std::vector<SourceFile> EditorSources() {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/editor")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        const std::string code{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        SourceFile file{fs::relative(entry.path(), kSource).string(), Tokens(code), {}};
        file.definitions = Definitions(file.tokens);
        files.push_back(std::move(file));
    }
    return files;
}

TEST(LanguageKeys, EveryKeyTheCodeNamesHasAnEnglishText) {
    const std::vector<SourceFile> files = EditorSources();
    ASSERT_GT(files.size(), 500u);
    const CodeKeys code(files);
    // The reading finds what it is meant to: a literal lookup, a key handed on through helpers,
    // a '#' key, a table of keys, a key function's list, a %s form and a prefix.
    for (const char* key : {"SelectActionPartHistory", "AnimationFramePauseTip", "Scenes", "ActionPartInt2",
                            "VideoFileWildcard", "CmdSetValue%s%s", "t_int"})
        EXPECT_TRUE(code.keys.count(key)) << key;
    ASSERT_TRUE(code.prefixes.count("Group"));
    // Prefixes are joined with what the data below enumerates; a new one needs its enumeration.
    // "V" and a field's name is the field's label, which falls back to the name itself.
    for (const auto& [prefix, where] : code.prefixes)
        EXPECT_TRUE(prefix == "Group" || prefix == "ReverbPreset" ||
                    (prefix == "V" && where.find("ObjectLabels.cpp") != std::string::npos))
            << "a lookup joins \"" << prefix << "\" with more (" << where << "): enumerate what follows it here";
    const std::set<std::string> english = EnglishKeys();
    EXPECT_EQ(Missing(code.keys, english), "") << "keys the code names without an English text";
    ClearLanguageTexts();
}

// An English text that repeats its own key joined from words ("ApplyRotateScale") reads as a
// raw key where a person sees it: each says its words apart.
TEST(LanguageKeys, NoEnglishTextIsItsOwnJoinedUpKey) {
    EnglishKeys();
    std::string joined;
    for (const auto& [key, text] : CopyLanguageTexts()) {
        const bool camel = std::adjacent_find(text.begin(), text.end(), [](char a, char b) {
                               return std::islower(static_cast<unsigned char>(a)) &&
                                      std::isupper(static_cast<unsigned char>(b));
                           }) != text.end();
        if (text == key && camel) joined += "  " + key + "\n";
    }
    EXPECT_EQ(joined, "") << "English texts that are their own key";
    ClearLanguageTexts();
}

// An undo label names a field by the text of "V" and the field's name: every field that a page
// writes through an undo step has one, so that its history reads "Set First character of Game",
// not the bare name. A page writes a field through a control bound to it, a set-value call or a
// command text; the game's page lists its fields in a table of rows.
TEST(LanguageKeys, EveryFieldAPageWritesHasAFieldLabel) {
    static const std::set<std::string> kWritingCalls = {"BindControl", "BindOrUnbind", "BindPageRadios"};
    static const std::regex kCommandText("(setValue|clearValue|insertValue|removeValue|addLink|removeLink)"
                                         "\\(V([A-Za-z]+)[,)].*");
    const auto fieldsIn = [](const std::vector<Token>& t, size_t begin, size_t end, const std::string& where,
                             std::map<std::string, std::string>& keys) {
        for (size_t k = begin; k + 3 < end; ++k)
            if (t[k].kind == Token::kName && t[k].text == "XmlId" && t[k + 3].kind == Token::kName)
                keys.emplace("V" + t[k + 3].text, where);
    };
    std::map<std::string, std::string> keys;
    std::smatch match;
    for (const SourceFile& file : EditorSources()) {
        const std::vector<Token>& t = file.tokens;
        if (file.path == "editor/properties/EditorGameProperties.cpp")
            fieldsIn(t, 0, t.size(), file.path, keys);
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind == Token::kName && IsMark(t, i + 1, '(') &&
                (kWritingCalls.count(t[i].text) || t[i].text.rfind("ExecSetValue", 0) == 0))
                fieldsIn(t, i + 1, PastClose(t, i + 1), file.path + ", " + t[i].text, keys);
            if (t[i].kind == Token::kLiteral && std::regex_match(t[i].text, match, kCommandText))
                keys.emplace("V" + match[2].str(), file.path + ", a command text");
        }
    }
    // The reading finds each kind of write: a game row, a bound control, a set-value call and
    // two command texts.
    for (const char* key : {"VGameFirstCharacter", "VSceneBackgroundMusic", "VAnimationFrameSoundVolume",
                            "VAudioBusSettings", "VBlockPosition"})
        EXPECT_TRUE(keys.count(key)) << key;
    ASSERT_GT(keys.size(), 250u);
    EXPECT_EQ(Missing(keys, EnglishKeys()), "") << "fields whose undo labels show their bare names";
    ClearLanguageTexts();
}

// The team-file merge names each field that differs by its label: every field a project file
// saves, of the game and of every table, has one.
TEST(LanguageKeys, EveryFieldAProjectFileSavesHasAFieldLabel) {
    std::map<std::string, std::string> keys;
    const TQuelvarineGame game;
    const auto collect = [&](TDataGroup* group, const std::string& where) {
        group->SelectFields(0, false, true);
        for (const FieldDescriptor& field : group->GetFields())
            keys.emplace("V" + GetXMLName(field.id).ToUtf8(), where);
    };
    collect(game.GetDataGroup(TableId::Game), "the game");
    for (TTable* table : game.GetTablesInOrder())
        collect(table->GetDataGroup(), "table " + table->GetName().ToUtf8());
    ASSERT_GT(keys.size(), 600u);
    EXPECT_EQ(Missing(keys, EnglishKeys()), "") << "fields that the merge would show by their bare names";
    ClearLanguageTexts();
}

TEST(LanguageKeys, EveryKeyBuiltFromTheSchemaAndTheDefinitionsHasAnEnglishText) {
    std::map<std::string, std::string> keys;
    // Undo labels name an object by its table's singular name; the load progress names tables
    // by their plural names.
    const TQuelvarineGame game;
    for (const GameTableRow& row : GetGameTableRows()) {
        keys.emplace(game.GetTableSingularName(row.tableId, false).CStr(), "a table's singular name");
        keys.emplace(game.GetTablePluralName(row.tableId, false).CStr(), "a table's plural name");
    }
    const std::string xml = kSource + "/xml/";
    ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(),
                                Utf8ToWxString(xml + "actionParts.xml")));
    ASSERT_TRUE(LoadTemplateXML(ActionsDocument(), ActionsTemplates(), Utf8ToWxString(xml + "actions.xml")));
    const TXMLElement* groups = FindXMLElement("Groups", ActionPartDocument(), false);
    const TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    const TXMLElement* actions = FindXMLElement("Actions", ActionsDocument(), false);
    ASSERT_TRUE(groups && parts && actions);
    // The "custom" group has a fixed caption of its own.
    for (const auto& group : groups->children)
        if (group->name != "custom") keys.emplace("Group" + group->name, "an action-part group");
    ASSERT_GT(parts->children.size(), 100u);
    for (const auto& part : parts->children) {
        keys.emplace(part->name, "an action part's name");
        for (const auto& row : part->children) {
            for (const char* attribute : {"label", "pointlabel"})
                if (const char* caption = row->GetString(attribute, ""); *caption)
                    keys.emplace(caption, "a caption of " + part->name);
            for (const auto& option : row->children)
                keys.emplace(option->name, "a choice of " + part->name);
        }
    }
    for (const std::string& preset : GetReverbPresetTable().names)
        keys.emplace("ReverbPreset" + preset, "a reverb preset");
    for (const auto& kind : actions->children)
        if (const TXMLElement* labels = kind->GetChild("labels"))
            for (const auto& label : labels->children)
                keys.emplace(label->name, "an execution type of " + kind->name);
    ActionPartDocument().clear();
    ActionPartTemplates().clear();
    ActionsDocument().clear();
    ActionsTemplates().clear();
    const std::set<std::string> english = EnglishKeys();
    EXPECT_EQ(Missing(keys, english), "") << "keys built from data without an English text";
    ClearLanguageTexts();
}

// ---- The running editor: every lookup that found no text, while the window was worked.

class LanguageKeysAtRunTime : public MainWindowFixture {
protected:
    void SetUp() override {
        ObserveMissingLanguageKeys([this](const std::string& key) {
            const std::lock_guard<std::mutex> lock(mutex);
            missed.insert(key);
        });
        StartMainWindow();
    }
    void TearDown() override {
        StopMainWindow();
        ObserveMissingLanguageKeys(nullptr);
    }
    void PushButton(int32_t x, int32_t y, uint8_t button) {
        PushClick(x, y, button);
        Turns(3);
    }
    static bool Shown(Component* component) {
        for (Component* c = component; c; c = c->GetParent())
            if (!c->IsVisible()) return false;
        return true;
    }
    // The components of a kind below one, through the switchers too.
    template <typename Kind> static void Collect(Component* from, std::vector<Kind*>& found) {
        if (auto* wanted = dynamic_cast<Kind*>(from)) found.push_back(wanted);
        if (auto* container = dynamic_cast<Container*>(from))
            for (Component* child : container->GetChildren())
                Collect(child, found);
        if (auto* switcher = dynamic_cast<SwitchableComponent*>(from); switcher && switcher->GetCurrent())
            Collect(switcher->GetCurrent(), found);
    }
    // The first row of every shown list of the workspace chosen by a click, and its context
    // menu opened by a right click: the pages the lists feed fill their rows. A click may show
    // other lists: they are looked for again after each.
    int32_t WorkTheLists() {
        std::set<QelObjListCtrl*> worked;
        for (int32_t round = 0; round < 200; ++round) {
            std::vector<QelObjListCtrl*> lists;
            Collect(frame->GetRoot(), lists);
            QelObjListCtrl* next = nullptr;
            int32_t x = 0, y = 0;
            for (QelObjListCtrl* list : lists) {
                if (worked.count(list) || !Shown(list) || list->GetCount(false) == 0) continue;
                x = 20, y = list->GetRowHeight() / 2;
                list->LocalToGlobal(x, y);
                Component* hit = frame->GetRoot()->GetComponentAt(float(x), float(y));
                while (hit && hit != list)
                    hit = hit->GetParent();
                if (!hit) continue;
                next = list;
                break;
            }
            if (!next) return int32_t(worked.size());
            worked.insert(next);
            PushButton(x, y, SDL_BUTTON_LEFT);
            PushButton(x, y, SDL_BUTTON_RIGHT);
            // The menu goes at the next event, a move onto the status row.
            frame->GetRoot()->CloseAllMenus();
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.windowID = frame->GetWindowId();
            move.motion.x = 4;
            move.motion.y = kHeight - 4;
            SDL_PushEvent(&move);
            Turns(2);
        }
        return int32_t(worked.size());
    }

    std::mutex mutex;
    std::set<std::string> missed;
};

TEST_F(LanguageKeysAtRunTime, TheWorkedWindowFindsATextForEveryKey) {
    ASSERT_TRUE(Load(MakeDemo()));
    int32_t lists = 0;
    for (int32_t workspace : {-1, 0, 1, 3, 4, 6, 14, 15, 23, 30, 36, 37, 40, 39, -3, -4, -2}) {
        frame->SwitchWorkspace(workspace);
        Turns(3);
        lists += WorkTheLists();
        // Every docked window once in front, its lists worked too.
        std::set<std::string> shownTabs;
        for (int32_t round = 0; round < 100; ++round) {
            std::vector<TabButton*> tabs;
            Collect(frame->GetRoot(), tabs);
            TabButton* next = nullptr;
            for (TabButton* tab : tabs)
                if (Shown(tab) && !shownTabs.count(tab->GetLabel())) {
                    next = tab;
                    break;
                }
            if (!next) break;
            shownTabs.insert(next->GetLabel());
            int32_t x = int32_t(next->GetRect().width / 2), y = int32_t(next->GetRect().height / 2);
            next->LocalToGlobal(x, y);
            PushButton(x, y, SDL_BUTTON_LEFT);
            lists += WorkTheLists();
        }
    }
    EXPECT_GT(lists, 30);
    // The dialogs of the menus, each opened over the last.
    frame->ShowOptionsDialog();
    frame->ShowCommandQueueDialog();
    frame->ShowExecuteCommandDialog();
    frame->ShowExplorer();
    frame->OpenActionPartAdministration();
    frame->ShowAboutDialog();
    frame->ShowBuildDialog();
    GetEditorGame()->SetModified(true);
    frame->CanClose(nullptr);
    Turns(5);
    const std::lock_guard<std::mutex> lock(mutex);
    std::string list;
    for (const std::string& key : missed) {
        // A definition's template N_Name is optional: N's own text stands in for it.
        static const std::string kTemplate = "_Name";
        if (key.size() > kTemplate.size() && key.ends_with(kTemplate)) {
            const std::string named = key.substr(0, key.size() - kTemplate.size());
            if (GetLanguageTextForKey(named) != named) continue;
        }
        list += "  \"" + key + "\"\n";
    }
    EXPECT_EQ(list, "") << "keys the editor looked up without an English text";
}

} // namespace
