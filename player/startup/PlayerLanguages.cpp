// Choosing the text and speech languages at start-up.
#include "player/startup/PlayerLanguages.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"

// Sets the text language from the requested name or the game's standard link, and the speech
// language from its own link whatever was requested.
void SelectStartLanguages(TQuelvarine& game, const wxString& requested) {
    const TQelObjRef gameObject = game.GetGameObject();
    TQelObjRef language;
    if (!requested.empty() && !game.FindObjectByName(requested, TableId::Languages, language)) {
        QEL_LOG(LOG_WARNING, u"qelplayer: the game has no language '%s'; its standard language is used",
                requested);
        // Clears whatever the failed search left, so the fallback below also serves this case.
        language = TQelObjRef();
    }
    if (language.IsEmpty()) language = gameObject.GetLink(XmlId::GameStandardLanguage);
    SetCurrentLanguage(language);
    SetSpeechLanguage(gameObject.GetLink(XmlId::GameSpeechLanguage));
}
