// Fuzz step of the editor's XML readers: the first byte picks the template reader, the
// valid-link reader (whose rules must write and read back) or the paste of clipboard text; the rest is the file or text. Any input is
// read or refused, without a crash, and a refused paste leaves the project as it was.
#include "tests/editor/objects/fuzz/FuzzEditorXmlReaders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "platform/MessageLog.h"

void FuzzEditorXmlReaders(const uint8_t* data, size_t size) {
    static TQuelvarineGame* game = [] {
        RegisterEditorFieldNames();
        return new TQuelvarineGame();
    }();
    if (size == 0) return;
    // The replay runs beside other tests: the log level and the editor's game are given back.
    const int32_t level = GetLogLevel();
    TQuelvarineGame* previous = GetEditorGame();
    SetLogLevel(-1);
    SetEditorGame(game);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const std::string path = "/tmp/qel-fuzz-editor-xml-" + std::to_string(getpid());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        if (data[0] % 3 == 0) {
            TXMLElementList instances, templates;
            LoadTemplateXML(instances, templates, Utf8ToWxString(path));
        } else if (LoadValidLinks(Utf8ToWxString(path))) {
            // What was read is written as the reader reads it.
            const std::string written = path + ".saved";
            if (!SaveValidLinks(Utf8ToWxString(written))) std::abort();
            ClearValidLinkRules();
            if (!LoadValidLinks(Utf8ToWxString(written))) std::abort();
            ClearValidLinkRules();
            std::remove(written.c_str());
            std::remove((written + ".bak").c_str());
        } else {
            ClearValidLinkRules();
        }
        std::remove(path.c_str());
        break;
    }
    default: {
        TQuelvarineClipboard clipboard;
        std::vector<TQelObjRef> pasted;
        const int32_t before = game->GetGameObject().GetListCount(XmlId::GameSceneLinks);
        const bool done = clipboard.LoadFromText(Utf8ToWxString(text)) &&
                          clipboard.PasteObjects(*game, game->GetGameObject(), XmlId::GameSceneLinks, pasted);
        if (!done && game->GetGameObject().GetListCount(XmlId::GameSceneLinks) != before) std::abort();
        for (TQelObjRef& object : pasted)
            object.DeleteObject();
        break;
    }
    }
    SetEditorGame(previous);
    SetLogLevel(level);
}
