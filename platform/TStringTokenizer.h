// TStringTokenizer: splits a wide string at one delimiter and hands the pieces out in order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

class TStringTokenizer {
public:
    // The text ends at its first zero unit. Delimiters in a row give empty tokens; a trailing
    // delimiter gives no empty last token.
    TStringTokenizer(wxString text, char16_t delimiter);

    int32_t CountTokens() const { return static_cast<int32_t>(m_Tokens.size()); }
    bool HasMoreTokens() const { return m_CurrentToken < CountTokens() - 1; }
    // Past the last token every call returns one shared empty string, which callers
    // must not change: hence the const reference.
    const wxString& GetNextToken();

private:
    int32_t m_CurrentToken = -1;
    std::vector<wxString> m_Tokens;
};
