// CmdStartDefaultBrowser: the first service whose overlay shows the page ends the search; the
// default browser opens only when none did. Only web and mail addresses are opened, handed
// to xdg-open as one argument (SDL), never through a shell.
#include "player/script/CmdStartDefaultBrowser.h"

#include <SDL.h>

#include <algorithm>

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

namespace {

// Decides whether Execute may pass an address on at all; it runs before both the overlay clients
// and the browser see the text. An address passes when it has no blanks or control characters and
// starts with one of three schemes followed by at least one more character.
bool IsBrowserAddress(const wxString& address) {
    // One comparison covers the space and all control codes below it, including tabs and line
    // breaks; 0x7f is the delete character. An empty address gets past this test but fails the
    // scheme test below.
    if (std::any_of(address.begin(), address.end(), [](char16_t c) { return c <= u' ' || c == 0x7f; }))
        return false;
    wxString lower = address.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
    for (const char16_t* scheme : {u"http://", u"https://", u"mailto:"})
        if (lower.rfind(scheme, 0) == 0 && address.size() > std::char_traits<char16_t>::length(scheme))
            return true;
    return false;
}

} // namespace

void CmdStartDefaultBrowser::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Open an url in user's default browser or in the steam overlay (if active).");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"Url", u"The url which should be opened");
    syntax.AddResultDoc(u"status", u"True if browser was successfully launched, false otherwise.");
    syntax.AddExample(u"", u"startDefaultBrowser(\"https://www.example.com\")");
    syntax.SetNameAndGroup(u"startDefaultBrowser", u"QelPlayerCmds");
}

bool CmdStartDefaultBrowser::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    address = value.GetString();
    return Execute();
}

bool CmdStartDefaultBrowser::Execute() {
    bool opened = false;
    if (!IsBrowserAddress(address)) {
        QEL_LOG(LOG_WARNING, u"Only http, https and mailto addresses are opened: '%s'", address);
    } else {
        // The assignment inside the condition is intended: it keeps the last client's answer, so
        // opened is still false after the loop when no client took the page or there were none.
        for (TScriptGameClient* client : GameClientsTakingPart())
            if ((opened = client->OpenWebPage(address))) break;
        if (!opened) {
            // SDL_OpenURL returns 0 on success and -1 on failure, hence the comparison.
            opened = SDL_OpenURL(address.ToUtf8().c_str()) == 0;
            if (!opened)
                QEL_LOG(LOG_WARNING, u"The browser could not be started: %s",
                        Utf8CStringToWxString(SDL_GetError()));
        }
    }
    TScriptValue& result = GetCommandResult();
    result.SetBool(opened);
    result.PushToLua(GetLuaState());
    // A refused or failed address is reported through the pushed false; the command itself still
    // succeeds.
    return true;
}
