// Splitting and walking of TStringTokenizer.
#include "platform/TStringTokenizer.h"

TStringTokenizer::TStringTokenizer(wxString text, char16_t delimiter) {
    const size_t end = text.find(u'\0');
    if (end != wxString::npos) text.resize(end);
    size_t start = 0;
    while (start < text.size()) {
        const size_t next = text.find(delimiter, start);
        if (next == wxString::npos) {
            m_Tokens.emplace_back(text.substr(start));
            break;
        }
        m_Tokens.emplace_back(text.substr(start, next - start));
        start = next + 1;
    }
}

const wxString& TStringTokenizer::GetNextToken() {
    static const wxString empty;
    // Stops one past the last token, so endless calls cannot overflow the index.
    if (m_CurrentToken < CountTokens()) ++m_CurrentToken;
    return m_CurrentToken < CountTokens() ? m_Tokens[m_CurrentToken] : empty;
}
