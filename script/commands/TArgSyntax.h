// TArgSyntax: the declared call syntax of one command (positional arguments, named flags with a
// short and a long name) and its documentation, with a log listing and an HTML form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/THashMap.h"
#include "platform/wxString.h"

// Argument kinds: 0 to 20 are the kinds of TScriptValue; these two exist only here.
enum ArgKind : int32_t {
    kArgVariant = 21, // the parser takes the kind from the Lua value
    kArgTable = 22,   // any Lua table, left on the stack for the command to read
};

struct TArgFlag {
    int32_t position = 0;
    wxString shortName;
    wxString longName;
    int32_t mandatory = 0;
    int32_t kind = 0;
    wxString displayName;
    wxString description;
    wxString typeText; // replaces the kind's type text in the HTML form when not empty
    wxString extraText;
    // The names as UTF-8, for reading flags tables without building texts.
    std::string shortUtf8;
    std::string longUtf8;
};

struct TArgDoc {
    wxString name;
    wxString description;
};

class TArgSyntax {
public:
    TArgSyntax();
    TArgSyntax(const TArgSyntax& other);
    TArgSyntax& operator=(const TArgSyntax&) = delete;
    ~TArgSyntax();

    void SetVersion(const wxString& text) { version = text; }
    void SetDescription(const wxString& text) { description = text; }
    void SetNotes(const wxString& text) { notes = text; }
    // A mandatory argument after an optional one stays optional (logged).
    bool AddArgument(int32_t kind, bool mandatory);
    void AddArgumentDoc(const wxString& name, const wxString& text);
    bool AddFlag(const wxString& shortName, const wxString& longName, int32_t kind, bool mandatory);
    // By short name when the name has fewer than 4 code units, else by long name.
    void AddFlagDoc(const wxString& name, const wxString& text, const wxString& typeText,
                    const wxString& extraText);
    void AddResultDoc(const wxString& name, const wxString& text);
    void AddBoolResultDocs(const wxString& whenTrue, const wxString& whenFalse);
    void AddExample(const wxString& title, const wxString& code);
    // Names the command and its documentation group; nothing reads them.
    void SetNameAndGroup(const wxString& command, const wxString& group);

    bool GetLongFlagName(wxString& name) const;
    bool GetShortFlagName(wxString& name) const;
    // In the long-name map's order: bucket by bucket, each chain from its head.
    template <class F> void ForEachFlagByLongName(F&& f) const {
        const_cast<FlagMap&>(flagsByLong).ForEach([&](const wxString&, TArgFlag* flag) { f(*flag); });
    }
    size_t GetFlagCount() const { return flagOrder.size(); }

    int32_t GetArgumentCount() const { return static_cast<int32_t>(argumentKinds.size()); }
    int32_t GetMandatoryCount() const { return mandatoryCount; }
    // -1 outside the list.
    int32_t GetArgumentKind(int32_t index) const;
    int32_t GetArgumentDocCount() const { return static_cast<int32_t>(argumentDocs.size()); }
    int32_t GetResultDocCount() const { return static_cast<int32_t>(resultDocs.size()); }
    bool GetArgumentDoc(int32_t index, TArgDoc& out) const;
    bool GetResultDoc(int32_t index, TArgDoc& out) const;
    bool RemoveArgumentKind(int32_t index);
    bool RemoveArgumentDoc(int32_t index);
    bool RemoveResultDoc(int32_t index);
    void ClearArgumentDocs() { argumentDocs.clear(); }
    void ClearResultDocs() { resultDocs.clear(); }
    void ClearExamples() { examples.clear(); }

    void DumpToLog() const;
    void WriteHtml(const wxString& command, wxString& output) const;

    static wxString GetTypeText(int32_t kind);
    // The kind's short name, used by the parser's messages and the log listing.
    static const char16_t* GetKindName(int32_t kind);

private:
    using FlagMap = THashMap<wxString, TArgFlag*>;

    std::vector<wxString> flagOrder;
    FlagMap flagsByShort; // owns the records
    FlagMap flagsByLong;
    std::vector<int32_t> argumentKinds;
    int32_t mandatoryCount = 0;
    wxString version;
    wxString notes;
    wxString description;
    std::vector<TArgDoc> argumentDocs;
    std::vector<TArgDoc> resultDocs;
    std::vector<TArgDoc> examples;
};
