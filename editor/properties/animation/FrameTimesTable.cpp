// The frame-times rows and their guarded write-back.
#include "editor/properties/animation/FrameTimesTable.h"

#include "data/game/GameXmlIds.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "files/TSprite.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {
// Empty text and a lone minus sign read as 0, as every text without a leading number.
int32_t ReadCell(const wxString& text) {
    // Starts at 0, so a conversion that stores nothing yields 0; the result of ToInt is not
    // checked.
    int value = 0;
    text.ToInt(value, 10);
    return value;
}
} // namespace

FrameTimesTable::FrameTimesTable(const TQelObjRef& animation) : animation(animation) {
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    // Count and rows come from the same list, so row i belongs to sprite i. Apply depends on that
    // pairing.
    frameCount = int32_t(sprites.size());
    for (const TSprite& sprite : sprites)
        rows.push_back({wxString::Format(u"%d", sprite.GetPause()), sprite.GetPath(),
                        wxString::Format(u"%d", sprite.GetPosition().x), wxString::Format(u"%d", sprite.GetPosition().y)});
}

bool FrameTimesTable::Apply(const std::vector<FrameTimeRow>& edited) const {
    // The sprites are read afresh, and the edited rows are compared with them, not with the rows
    // from the opening. A value that changed elsewhere in the meantime is therefore overwritten by
    // the one in the table.
    TSpriteList sprites;
    if (!animation.IsSet() || animation.GetSpriteList(XmlId::AnimationSprites, sprites) < 0 ||
        int32_t(sprites.size()) != frameCount || int32_t(edited.size()) != frameCount) {
        QEL_LOG(LOG_WARNING, u"Frame times not written: the frames of animation '%s' changed while the table was open.",
                animation.GetName().ToWxString());
        return false;
    }
    FrameCommandGroup group;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const FrameTimeRow& row = edited[i];
        const int32_t pause = ReadCell(row.pause);
        const wxPoint position(ReadCell(row.x), ReadCell(row.y));
        const wxString path = ToNativePath(row.path);
        // The command writes a whole sprite, so the edit starts from a copy; this keeps the
        // properties that the table does not show.
        TSprite copy = sprites[i];
        // Values are compared, not texts: a pause typed as "05" over a 5 is no change and runs no
        // command.
        if (pause == copy.GetPause() && path == copy.GetPath() && position == copy.GetPosition()) continue;
        copy.SetPause(pause);
        copy.SetPath(TUtf8String(path));
        copy.SetPosition(position);
        group.Run(wxString::Format(u"setValue(VAnimationSprites,%s,'%s',{flags=1,index=%d})", copy.ToLuaString(),
                                   ObjectIdText(animation), int32_t(i)));
    }
    // A single changed row keeps its command's own description, and with none changed Close does
    // nothing.
    group.Close(group.Count() >= 2 ? GetLanguageText(wxString(u"AnimationSpriteEdited")) : wxString());
    return true;
}
