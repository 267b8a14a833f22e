// TCmdLineParser: splits start-up arguments into switches, options with a value, positional
// parameters and free key=value pairs. Only single-dash short names are recognised.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/wxString.h"

enum TCmdLineEntryKind : int32_t { CmdLineSwitch = 0, CmdLineOption = 1, CmdLineParam = 2, CmdLineEnd = 4 };

// One entry of a caller's static description table, which ends with a CmdLineEnd entry.
// The parser copies entries, not the texts they point to.
struct TCmdLineEntryDesc {
    int32_t kind;
    const char* shortName;
    const char* longName;
    const char* description;
    int32_t valueType;
    int32_t flags;
};

class TCmdLineParser {
public:
    TCmdLineParser() = default;
    TCmdLineParser(int argc, const char* const* argv);

    void SetCmdLine(int argc, const char* const* argv);
    void SetDesc(const TCmdLineEntryDesc* desc);
    int Parse();

    bool Found(const wxString& name) const;
    bool Found(const wxString& name, int* out) const;
    bool Found(const wxString& name, double* out) const;
    bool Found(const wxString& name, wxString* out) const;

    wxString GetParam() const;
    // The last positional parameter (options may follow it); empty when there is none.
    wxString GetLastParam() const;
    int GetParamCount() const { return static_cast<int>(m_Parameters.size()); }

    // Pairs from unrecognised single-dash words of the form key=value, in UTF-8.
    std::map<std::string, std::string> KeyValues;
    // The single-dash words that named no entry and held no '=', as given (with the dash).
    const std::vector<wxString>& GetUnknownOptions() const { return m_Unknown; }
    // Options of the table that were the last word, with no value after them (with the dash).
    const std::vector<wxString>& GetOptionsWithoutValue() const { return m_WithoutValue; }

private:
    struct FoundEntry {
        wxString name;
        wxString value;
    };

    const FoundEntry* FindFirst(const wxString& name) const;
    void AppendArguments(int argc, const char* const* argv);

    std::vector<wxString> m_Arguments;
    std::vector<TCmdLineEntryDesc> m_Entries;
    std::vector<FoundEntry> m_Found;
    std::vector<wxString> m_Parameters;
    std::vector<wxString> m_Unknown;
    std::vector<wxString> m_WithoutValue;
};
