// The units of Orvex action parts that were saved without one.
#include "editor/build/OrvexPartUnits.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "runtime/actions/ActionCommand.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/runtime/GameUnitSource.h"

// Looks at each block container and narrows it down to those under an If Orvex or Exec Orvex part
// that have a source but no unit. The result is stored in the container itself, so a second run
// passes over the parts that compiled.
void CompileOrvexPartsWithoutUnit(TQuelvarine& game) {
    std::vector<TQelObjRef> containers;
    game.GetObjects(TableId::BlockContainers, containers, false);
    for (const TQelObjRef& container : containers) {
        const TQelObjRef part = container.GetParent();
        if (part.IsEmpty() || part.GetId().table != TableId::ActionParts) continue;
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        if (command != ActionCommand::IfOrvex && command != ActionCommand::ExecOrvex) continue;
        if (!container.GetString(XmlId::BlockContainerCode).empty()) continue;
        // Stored as the script controls store multi-line text.
        wxString source = container.GetString(XmlId::BlockContainerSource);
        // The compiler gets real line breaks: "a<br/>b" becomes two lines.
        source.Replace(u"<br/>", u"\n");
        if (source.empty()) continue;
        // A new context for each container keeps one body's state out of the next.
        CheckContext context;
        std::string unit;
        if (WriteGameUnit(source.ToUtf8(), true, context, unit))
            container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), 0);
    }
}
