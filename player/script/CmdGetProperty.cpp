// CmdGetProperty: the Linux player names its platform "linux": games that branch on the
// platform must not take it for another system's.
#include "player/script/CmdGetProperty.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/LanguageTable.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptGameClients.h"
#include "player/script/TScriptSystemHost.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

namespace {

// Answers a script's question about the platform, game services, user language or display by name.
// Run looks the name up in a table and stores the matching number in the property member; Execute
// switches on that number, fills the shared command result and pushes it to Lua. The result's type
// depends on the property: a string, a bool or a rectangle. A new property needs a number here, a
// row in the table and a case in Execute.
enum PropertyNumber : int32_t {
    kPlatform = 0,
    kSteamInitialized = 1,
    kGalaxyInitialized = 2,
    kGalaxyReady = 3,
    kSystemLanguage = 4,
    kSystemLanguageCode = 5,
    kDisplayResolution = 6,
    kEosInitialized = 7,
    kEosReady = 8,
};

// Ties a script name to its number, so a row's position need not match the enum: "eos_initialized"
// is the fifth row but has number 7.
struct PropertyName {
    const char16_t* name;
    PropertyNumber number;
};

// In the order the names are compared.
const PropertyName kPropertyNames[] = {
    {u"platform", kPlatform},
    {u"steam_initialized", kSteamInitialized},
    {u"galaxy_initialized", kGalaxyInitialized},
    {u"galaxy_ready", kGalaxyReady},
    {u"eos_initialized", kEosInitialized},
    {u"eos_ready", kEosReady},
    {u"system_language", kSystemLanguage},
    {u"system_language_code", kSystemLanguageCode},
    {u"display_resolution", kDisplayResolution},
};

// A service without a client object counts as not ready. The complete flag separates the "_ready"
// properties, which pass true, from the "_initialized" ones, which pass false.
bool ClientReady(ScriptGameClientKind kind, bool complete) {
    TScriptGameClient* client = GetScriptGameClient(kind);
    return client && client->IsReady(complete);
}

// Language id 0 means that no language is known, and it gives the same "unknown" for both the name
// and the code.
wxString UserLanguageText(bool code) {
    const int32_t language = GetUserLanguageId();
    if (language == 0) return u"unknown";
    return code ? GetLanguageCode(language) : GetLanguageName(language);
}

} // namespace

void CmdGetProperty::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.2");
    syntax.SetDescription(u"Return the requested property.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"property",
        u"The requested property: \"platform\" (the platform the player runs on), \"steam_initialized\", "
        u"\"galaxy_initialized\", \"galaxy_ready\", \"eos_initialized\", \"eos_ready\" (true when the "
        u"game client is there), \"system_language\" and \"system_language_code\" (the user's language, "
        u"\"unknown\" when not known) and \"display_resolution\" (the rectangle of the window that shows the "
        u"game).");
    syntax.AddResultDoc(u"property", u"requested property value.");
    syntax.AddExample(u"\"platform\"", u"local platform = getProperty(\"platform\")");
    syntax.AddExample(u"\"steam_initialized\"", u"local steam = getProperty(\"steam_initialized\")");
    syntax.AddExample(u"\"galaxy_initialized\"", u"local galaxy = getProperty(\"galaxy_initialized\")");
    syntax.AddExample(u"\"galaxy_ready\"", u"local ready = getProperty(\"galaxy_ready\")");
    syntax.AddExample(u"\"system_language\"", u"local language = getProperty(\"system_language\")");
    syntax.AddExample(u"\"display_resolution\"", u"local rect = getProperty(\"display_resolution\")");
    syntax.SetNameAndGroup(u"getProperty", u"QelPlayerCmds");
}

// Execute runs only after a name has matched. An unknown name logs a warning and returns false,
// with no result pushed here.
bool CmdGetProperty::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    const wxString& name = value.GetString();
    for (const PropertyName& entry : kPropertyNames)
        if (name == entry.name) {
            property = entry.number;
            return Execute();
        }
    QEL_LOG(LOG_WARNING, u"Unsupported property '%s'.", name);
    return false;
}

bool CmdGetProperty::Execute() {
    TScriptValue& result = GetCommandResult();
    TScriptGameClient* steam = GetScriptGameClient(kGameClientSteam);
    switch (property) {
    case kPlatform:
        result.SetString(u"linux");
        break;
    case kSteamInitialized:
        // Steam is judged by whether it takes part, not by IsReady as Galaxy and Epic are.
        result.SetBool(steam && steam->TakesPart());
        break;
    case kGalaxyInitialized:
        result.SetBool(ClientReady(kGameClientGalaxy, false));
        break;
    case kGalaxyReady:
        result.SetBool(ClientReady(kGameClientGalaxy, true));
        break;
    case kEosInitialized:
        result.SetBool(ClientReady(kGameClientEos, false));
        break;
    case kEosReady:
        result.SetBool(ClientReady(kGameClientEos, true));
        break;
    case kSystemLanguage:
        result.SetString(UserLanguageText(false));
        break;
    case kSystemLanguageCode:
        result.SetString(UserLanguageText(true));
        break;
    // Serves kDisplayResolution, the one number without a case of its own; a number added without
    // a case would also end up here. Without a host the rectangle is a default one.
    default: {
        TScriptSystemHost* host = GetScriptSystemHost();
        result.SetRect(host ? host->GetDisplayRectangle() : TRect());
        break;
    }
    }
    result.PushToLua(GetLuaState());
    return true;
}
