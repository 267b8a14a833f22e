/*
 * Presents an animation's pictures as list rows and turns row moves and deletions into editor
 * commands. The rows are a cached copy: a link on the animation reports changes to HandleEvent,
 * which reads the pictures again, so the editing methods do not touch the cache themselves.
 * Editing a frame also renumbers the property records that refer to frames by index. Each edit
 * runs in a command group and ends by flushing the link notifications.
 */
#include "editor/workspaces/FramesDataProvider.h"

#include "data/game/GameXmlIds.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "gui/widgets/ListBox.h"
#include "platform/MessageLog.h"

namespace {

std::vector<TQelObjRef> PropertyFrames(const TQelObjRef& animation) {
    std::vector<TQelObjRef> records;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 0, records);
    return records;
}

// Where a record's frame index goes when the frame at a moves before b.
int32_t MovedIndex(int32_t l, int32_t a, int32_t b) {
    // The moved frame lands one lower when it goes down the list, as its old place closes up: with
    // a = 1 and b = 4 it ends at 3.
    if (l == a) return a < b ? b - 1 : b;
    // Frames passed on the way down slide up by one: for a = 1 and b = 4, 2 becomes 1 and 3
    // becomes 2, while 4 stays.
    if (a < b && a < l && l < b) return l - 1;
    // The other direction pushes frames down: for a = 4 and b = 1, the indexes 1, 2 and 3 become
    // 2, 3 and 4.
    if (b < a && b <= l && l < a) return l + 1;
    return l;
}

} // namespace

FramesDataProvider::FramesDataProvider() : frameLink(new TQelLink) {
    reorderable = true;
    editable = false;
    hasHiddenRows = false;
    frameLink->receivers[ON_CHANGE] = this;
    frameLink->receivers[ON_CHANGEFIELD] = this;
    frameLink->receivers[ON_DELETE] = this;
    frameLink->receivers[ON_ADD] = this;
    frameLink->SetActive(true);
}

FramesDataProvider::~FramesDataProvider() {
    TQelLink::Delete(frameLink);
}

uint64_t FramesDataProvider::GetCount(bool) {
    return frames.size();
}

const char* FramesDataProvider::GetText(uint64_t row) {
    text = row < frames.size()
               ? WxStringToUtf8(wxString::Format(u"%03d: %s", int32_t(row), frames[row].GetPath()))
               : std::string();
    // The pointer refers to the member string, so it holds only until the next GetText call.
    return text.c_str();
}

void FramesDataProvider::Reload() {
    TSpriteList sprites;
    if (animation.IsSet()) animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    frames.assign(sprites.begin(), sprites.end());
    if (ownerList) ownerList->InvalidateItem(-1);
    frameLink->SetObject(animation, -1);
}

bool FramesDataProvider::HandleEvent(Event*) {
    Reload();
    return true;
}

void FramesDataProvider::SetAnimation(const TQelObjRef& shown) {
    animation = shown;
    // The row numbers belonged to the previous animation and would point at unrelated frames here.
    selectedRows.clear();
    Reload();
}

void FramesDataProvider::MoveItem(uint64_t from, uint64_t to) {
    if (from == to) return;
    // MoveFrame counts b in the list before removal, so a downward move needs one more: from 2 to
    // 5 gives b = 6, while from 5 to 2 keeps b = 2.
    MoveFrame(int32_t(from), int32_t(to > from ? to + 1 : to));
}

void FramesDataProvider::MoveFrame(int32_t a, int32_t b) {
    if (!animation.IsSet()) return;
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    // b may equal the count, which means behind the last frame; a may not.
    if (a < 0 || size_t(a) >= sprites.size() || b < 0 || size_t(b) > sprites.size()) {
        QEL_LOG(LOG_ERROR, u"No frame %d to move before %d.", a, b);
        return;
    }
    // Before itself and before its direct successor are both the place the frame already has.
    if (b == a || b == a + 1) return;
    const wxString reference = ObjectIdText(animation);
    FrameCommandGroup group;
    group.Run(wxString::Format(u"insertValue(VAnimationSprites,%s,'%s',{flags=1,index=%d})",
                               sprites[size_t(a)].ToLuaString(), reference, b),
              FrameOperationLabel(u"CmdMoveAnimationSprite%s", animation));
    // The records are renumbered between insertion and removal, with indexes worked out for the
    // finished order.
    for (const TQelObjRef& record : PropertyFrames(animation)) {
        const int32_t l = record.GetInt(XmlId::AnimationFrameIndex);
        const int32_t moved = MovedIndex(l, a, b);
        if (moved != l) ExecSetValueInt(record, XmlId::AnimationFrameIndex, moved, 0, wxString());
    }
    // The copy is already in the list, so the original has shifted if the copy went in ahead of
    // it: for a = 4 and b = 1 it now sits at 5, for a = 1 and b = 4 still at 1.
    group.Run(wxString::Format(u"removeValue(VAnimationSprites,'%s',{flags=1,index=%d,flush=true})", reference,
                               b < a ? a + 1 : a));
    group.Close();
    FlushLinkNotifications();
}

void FramesDataProvider::DeleteSelectedFrames() {
    if (!animation.IsSet() || selectedRows.empty()) return;
    // A working copy, because the loop lowers the row numbers as frames disappear.
    std::vector<uint64_t> rows = selectedRows;
    const wxString reference = ObjectIdText(animation);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t b = int32_t(rows[i]);
        // Checked against the current count on each pass, since earlier passes have shortened the
        // list.
        if (b < 0 || b >= animation.GetListCount(XmlId::AnimationSprites)) continue;
        TFloatList steps;
        animation.GetFloatList(XmlId::AnimationWalkSteps, steps);
        FrameCommandGroup group;
        bool started = false;
        // The walk steps can be fewer than the pictures; a frame without a step has nothing to
        // remove here.
        if (!steps.empty() && size_t(b) < steps.size()) {
            group.Run(wxString::Format(u"removeValue(VAnimationWalkSteps,'%s',{flags=1,index=%d})", reference, b));
            started = true;
        }
        for (const TQelObjRef& record : PropertyFrames(animation)) {
            const int32_t l = record.GetInt(XmlId::AnimationFrameIndex);
            // A record of the deleted frame goes with it, and records of later frames move down by
            // one.
            if (l == b) {
                group.Run(wxString::Format(u"deleteObject('%s')", ObjectIdText(record)));
                started = true;
            } else if (l > b) {
                ExecSetValueInt(record, XmlId::AnimationFrameIndex, l - 1, 0, wxString());
                started = true;
            }
        }
        group.Run(wxString::Format(u"removeValue(VAnimationSprites,'%s',{flags=1,index=%d})", reference, b));
        group.Close();
        if (started) FrameCommandGroup::DescribeNewestByItsLabel();
        FlushLinkNotifications();
        // Later rows above the deleted one have moved up: with rows 2 and 5, deleting 2 turns 5
        // into 4. Smaller rows keep their number, so the selection need not be sorted.
        for (size_t k = i + 1; k < rows.size(); ++k)
            if (rows[k] > uint64_t(b)) --rows[k];
    }
    selectedRows.clear();
    if (ownerList) ownerList->ClearSelection();
}
