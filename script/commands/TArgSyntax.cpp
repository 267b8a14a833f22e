// TArgSyntax: the builder checks, the flag maps, and the log and HTML forms of a syntax record.
#include "script/commands/TArgSyntax.h"

#include "platform/MessageLog.h"

namespace {

constexpr uint32_t kSyntaxFlagBuckets = 16;
constexpr int kSyntaxMaxShortName = 3;
constexpr int kMinLongName = 4;

// The name goes into messages and the log listing, the type text into the HTML form.
struct KindText {
    const char16_t* name;
    const char16_t* typeText;
};

// Indexed by kind, 0 to 22.
const KindText kKinds[] = {
    {u"none", u"NONE"},
    {u"bool", u"true|false"},
    {u"int", u"int"},
    {u"float", u"float"},
    {u"point", u"{x=int,y=int}"},
    {u"rect", u"{x=int,y=int,width=int,height=int}"},
    {u"string", u"\"string\""},
    {u"path", u"\"string\" (string should contain 'qelpath:' prefix)"},
    {u"sprite",
     u"{x=int,y=int,path=\"string\",cutting={x=int,y=int,width=int,height=int},transparent={x=int,y=int}}"},
    {u"qelobject", u"\"object path\"|\"object id\"|object"},
    {u"text", u"{text=\"string\",sound=\"string\",language=intlang}"},
    {u"intlist", u"{int,...}"},
    {u"floatlist", u"{float,...}"},
    {u"pointlist", u"{{x=int,y=int},...}"},
    {u"rectlist", u"{{x=int,y=int,width=int,height=int},...}"},
    {u"stringlist", u"{\"string1\",\"string2\",...}"},
    {u"pathlist", u""},
    {u"spritelist", u"{{x=xval1,y=yval1,path=\"string\",cutting={x=int,y=int,width=int,height=int},"
                    u"transparent={x=int,y=int}},...}"},
    {u"qelobjectlist", u"{\"object path1\"|\"object id1\"|object1,...}"},
    {u"textlist", u"{{text=\"string\",sound=\"string\",language=intlang},...}"},
    {u"boollist", u""},
    {u"variant", u"VARIANT"},
    {u"table", u""},
};
// Taken from the table so that the bounds checks follow it. A new kind needs its row at exactly
// the index of its number.
constexpr int32_t kKindCount = static_cast<int32_t>(sizeof kKinds / sizeof kKinds[0]);

// Copying and removing are independent: a null out skips the copy, and remove erases the entry
// afterwards. A bad index changes nothing and returns false.
template <class T> bool TakeAt(std::vector<T>& list, int32_t index, T* out, bool remove) {
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return false;
    if (out) *out = list[index];
    if (remove) list.erase(list.begin() + index);
    return true;
}

} // namespace

TArgSyntax::TArgSyntax() : flagsByShort(kSyntaxFlagBuckets), flagsByLong(kSyntaxFlagBuckets) {}

// Carries over the flags, the argument kinds, the mandatory count and the argument docs. Flag
// records are cloned rather than shared because each syntax deletes its own.
TArgSyntax::TArgSyntax(const TArgSyntax& other)
    : flagOrder(other.flagOrder), flagsByShort(kSyntaxFlagBuckets), flagsByLong(kSyntaxFlagBuckets),
      argumentKinds(other.argumentKinds), mandatoryCount(other.mandatoryCount),
      argumentDocs(other.argumentDocs) {
    const_cast<FlagMap&>(other.flagsByShort).ForEach([&](const wxString& name, TArgFlag* flag) {
        auto* copy = new TArgFlag(*flag);
        flagsByShort.Set(name, copy);
        // The same clone goes into both maps, as in AddFlag, so a later change through either name
        // reaches one record.
        flagsByLong.Set(copy->longName, copy);
    });
}

TArgSyntax::~TArgSyntax() {
    // Both maps point to the same records, so they are deleted through the short-name map only.
    // Deleting through the second map too would free them twice.
    flagsByShort.ForEach([](const wxString&, TArgFlag* flag) { delete flag; });
}

bool TArgSyntax::AddArgument(int32_t kind, bool mandatory) {
    // Taken before the new kind is appended: the two counts are equal only while no optional
    // argument exists. Mandatory arguments thus form a prefix, which lets a single number describe
    // them. After mandatory, optional, the counts are 1 and 2, so a third argument declared
    // mandatory is stored but not counted.
    const bool allMandatory = mandatoryCount == GetArgumentCount();
    argumentKinds.push_back(kind);
    if (mandatory && allMandatory)
        ++mandatoryCount;
    else if (mandatory)
        QEL_LOG(LOG_ERROR,
                u"Can't add mandatory argument after optional argument (argument added as optional).");
    return true;
}

void TArgSyntax::AddArgumentDoc(const wxString& name, const wxString& text) {
    // Docs belong to arguments by position, so each one must follow the AddArgument it describes.
    // With two arguments declared, a third doc is dropped with a warning.
    if (argumentDocs.size() >= argumentKinds.size()) {
        QEL_LOG(LOG_WARNING, u"Can't add doc, no undocumented arguments present");
        return;
    }
    argumentDocs.push_back({name, text});
}

bool TArgSyntax::AddFlag(const wxString& shortName, const wxString& longName, int32_t kind, bool mandatory) {
    if (shortName.empty() || longName.empty()) {
        QEL_LOG(LOG_ERROR, u"%s %s", u"TArgSyntax::AddFlag",
                u"You must specify both short and long name for the flag.");
        return false;
    }
    // Short names have 1 to 3 code units and long names at least 4, so the two sets cannot
    // overlap. AddFlagDoc and the parser rely on this when they pick a map by length.
    if (shortName.Length() > kSyntaxMaxShortName || longName.Length() < kMinLongName) {
        QEL_LOG(LOG_ERROR, u"%s %s", u"TArgSyntax::AddFlag",
                u"Der Kurzname darf max. 3 Zeichen, der Langname muss mind. 4 Zeichen lang sein.");
        return false;
    }
    if (flagsByShort.Find(shortName)) {
        QEL_LOG(LOG_ERROR, u"The flag \"%s\" already exists.", longName);
        return false;
    }
    auto* flag = new TArgFlag;
    flag->position = static_cast<int32_t>(flagOrder.size());
    flag->shortName = shortName;
    flag->longName = longName;
    // Converted once here, because the parser passes these strings to lua_getfield for each flag
    // on every call with a flags table.
    flag->shortUtf8 = shortName.ToUtf8();
    flag->longUtf8 = longName.ToUtf8();
    flag->kind = kind;
    flag->mandatory = mandatory ? 1 : 0;
    // The hash maps do not keep the order of declaration, so it is recorded here for the HTML
    // form.
    flagOrder.push_back(shortName);
    flagsByShort.Set(shortName, flag);
    flagsByLong.Set(longName, flag);
    return true;
}

void TArgSyntax::AddFlagDoc(const wxString& name, const wxString& text, const wxString& typeText,
                            const wxString& extraText) {
    // The flag must have been added before: an unknown name is ignored without a message. Either
    // name leads to the same record.
    TArgFlag** found = name.Length() < kMinLongName ? flagsByShort.Find(name) : flagsByLong.Find(name);
    if (!found) return;
    TArgFlag* flag = *found;
    // A flag "e" with the long name "edit" is shown as "e/edit".
    flag->displayName = flag->shortName + u"/" + flag->longName;
    flag->description = text;
    flag->typeText = typeText;
    flag->extraText = extraText;
}

void TArgSyntax::AddResultDoc(const wxString& name, const wxString& text) {
    resultDocs.push_back({name, text});
}

void TArgSyntax::AddBoolResultDocs(const wxString& whenTrue, const wxString& whenFalse) {
    resultDocs.push_back({u"true", whenTrue});
    resultDocs.push_back({u"false", whenFalse});
}

void TArgSyntax::AddExample(const wxString& title, const wxString& code) {
    examples.push_back({title, code});
}

void TArgSyntax::SetNameAndGroup(const wxString&, const wxString&) {}

// The parameter is both input and output: the short name is replaced by the long one on success
// and stays unchanged on a miss.
bool TArgSyntax::GetLongFlagName(wxString& name) const {
    TArgFlag* const* flag = flagsByShort.Find(name);
    if (!flag) return false;
    name = (*flag)->longName;
    return true;
}

bool TArgSyntax::GetShortFlagName(wxString& name) const {
    TArgFlag* const* flag = flagsByLong.Find(name);
    if (!flag) return false;
    name = (*flag)->shortName;
    return true;
}

int32_t TArgSyntax::GetArgumentKind(int32_t index) const {
    // The -1 is outside the kind table, so GetKindName turns it into "unknown" and GetTypeText
    // into an empty text.
    return index >= 0 && index < GetArgumentCount() ? argumentKinds[index] : -1;
}

bool TArgSyntax::GetArgumentDoc(int32_t index, TArgDoc& out) const {
    // The cast only serves the shared helper, which takes a mutable list. With remove false the
    // list is not changed.
    return TakeAt(const_cast<std::vector<TArgDoc>&>(argumentDocs), index, &out, false);
}

bool TArgSyntax::GetResultDoc(int32_t index, TArgDoc& out) const {
    return TakeAt(const_cast<std::vector<TArgDoc>&>(resultDocs), index, &out, false);
}

bool TArgSyntax::RemoveArgumentKind(int32_t index) {
    return TakeAt<int32_t>(argumentKinds, index, nullptr, true);
}

bool TArgSyntax::RemoveArgumentDoc(int32_t index) {
    return TakeAt<TArgDoc>(argumentDocs, index, nullptr, true);
}

bool TArgSyntax::RemoveResultDoc(int32_t index) {
    return TakeAt<TArgDoc>(resultDocs, index, nullptr, true);
}

void TArgSyntax::DumpToLog() const {
    // Leaves early so that the flags and arguments are not walked when info messages are off.
    if (!LogLevelEnabled(LOG_INFO)) return;
    LogPrintf(LOG_INFO, u"command-syntax:");
    const_cast<FlagMap&>(flagsByShort).ForEach([](const wxString&, TArgFlag* flag) {
        LogPrintf(LOG_INFO, u" Flag: %s\t%s\ttype: %s", flag->shortName, flag->longName,
                  GetKindName(flag->kind));
    });
    for (int32_t i = 0; i < GetArgumentCount(); ++i)
        LogPrintf(LOG_INFO, u" Arg[%d]: %s", i, GetKindName(argumentKinds[i]));
}

// Lists the documented arguments, so one without a doc does not appear. For command f with docs a
// and b and one mandatory argument the call reads f(a [, b]).
void TArgSyntax::WriteHtml(const wxString& command, wxString& output) const {
    wxString html = u"<pre class=\"command-syntax\">" + command + u"(";
    const int32_t docCount = GetArgumentDocCount();
    for (int32_t i = 0; i < docCount; ++i) {
        // The bracket opens before the comma at the first optional argument. All optional ones
        // share this single pair.
        if (i == mandatoryCount) html += u" [";
        if (i != 0) html += u", ";
        html += argumentDocs[i].name;
    }
    // True exactly when the loop reached the index that opened the bracket, so the pair always
    // matches.
    if (mandatoryCount < docCount) html += u"]";
    if (!flagOrder.empty()) {
        if (docCount > 0) html += u", ";
        html += u"{flags=1";
        for (const wxString& shortName : flagOrder) {
            // The lookup cannot miss: AddFlag enters a short name in the order list and the map
            // together, and no method removes a flag.
            const TArgFlag* flag = *flagsByShort.Find(shortName);
            html += u", \n    " + flag->longName + u" = ";
            // A type text given with AddFlagDoc takes precedence over the general text of the
            // kind.
            html += flag->typeText.empty() ? GetTypeText(flag->kind) : flag->typeText;
        }
        html += u"}";
    }
    html += u")</pre>\n";
    // Appends to the caller's text, so the forms of several commands can be gathered in one
    // string.
    output += html;
}

wxString TArgSyntax::GetTypeText(int32_t kind) {
    // Kinds outside the table give an empty text here, while GetKindName returns a printable word
    // for use in messages.
    return kind >= 0 && kind < kKindCount ? wxString(kKinds[kind].typeText) : wxString();
}

const char16_t* TArgSyntax::GetKindName(int32_t kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind].name : u"unknown";
}
