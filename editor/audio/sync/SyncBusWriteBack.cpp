/*
 * Turns the bus into settings text and a list of linked objects in one call, then stores both with
 * two commands.
 */
#include "editor/audio/sync/SyncBusWriteBack.h"

#include <string>

#include "audio/bus/BusFactory.h"
#include "audio/bus/SyncBus.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "script/commands/TCommand.h"

void WriteSyncBusSettings(const TQelObjRef& object, const soundengine::SyncBus& bus) {
    std::string text;
    soundengine::LinkedObjects linked;
    soundengine::SettingsToText(bus, text, linked);
    const wxString label = GetLanguageText(wxString(u"SyncBusEdit"));
    // The first command opens the group and the second closes it, so both must run, in this order.
    ExecSetValueString(object, XmlId::AudioBusSettings, Utf8ToWxString(text), TCommand::kGroupFirst, label);
    ExecSetValueLinkList(object, XmlId::AudioBusLinkedObjects, linked, TCommand::kGroupLast, label);
}
