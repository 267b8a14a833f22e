/*
 * Turns a dialog's offered parts into lines of choice text, scrolls and highlights them, and on
 * confirmation builds and starts the action that plays the choice out. Build lays the parts out
 * and places one rectangle per line; Draw and UpdateHover work from those rectangles, and
 * scrolling shifts them while firstVisibleLine counts along. UpdateHover and SetSelectedPart set
 * the selection and arrow flags that Select acts on, so a click depends on the state left by the
 * last of them. Select either scrolls by one line or hands the part to StartDialogAction, which
 * ends the dialog.
 */
#include "devtools/TDialogChoiceBox.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/Matrix3.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/ConditionWatching.h"

namespace {

constexpr int32_t kWheelGapMs = 10;
constexpr int32_t kChangeNotify = TQuelvarineObject::kNotifyIfDifferent;
// Action-part commands the dialog action is made of.
constexpr int32_t kCommandStartDialog = 13;
constexpr int32_t kCommandShowText = 23;

bool IsOffered(const TQelObjRef& part) {
    return part.GetBool(XmlId::DialogPartAvailable) && IsDialogPartShown(part);
}

std::vector<TQelObjRef> SortedParts(const TQelObjRef& dialog) {
    std::vector<TQelObjRef> parts;
    dialog.GetLinksSorted(XmlId::DialogDialogParts, parts);
    return parts;
}

// Reads the stored flag alone and leaves conditions out, so a dialog can count as available even
// while IsOffered rejects its parts.
bool HasAvailablePart(const TQelObjRef& dialog) {
    for (const TQelObjRef& part : SortedParts(dialog))
        if (part.GetBool(XmlId::DialogPartAvailable)) return true;
    return false;
}

bool IsInTable(const TQelObjRef& object, int32_t table) {
    return !object.IsEmpty() && object.GetId().table == table;
}

// Climbs from the dialog's parent, so a dialog nested below other dialogs still finds its
// character. An empty result means that the chain ended without one, and the answer text then has
// no speaker.
TQelObjRef OwningCharacter(const TQelObjRef& dialog) {
    for (TQelObjRef parent = dialog.GetParent(); !parent.IsEmpty(); parent = parent.GetParent())
        if (IsInTable(parent, TableId::Characters)) return parent;
    return TQelObjRef();
}

// The dialog-part text as the box shows it: line breaks, values, and nothing from a pause on.
wxString PartText(const TQelObjRef& part) {
    wxString text = TTextRef(part.GetLink(XmlId::DialogPartText)).GetText();
    // The 5 is the length of the tag: "a<br/>b" becomes a, a line break, b. The search resumes
    // just past the inserted break, so adjacent tags are found too.
    for (size_t at = text.find(u"<br/>"); at != wxString::npos; at = text.find(u"<br/>", at + 1))
        text.replace(at, 5, u"\n");
    if (TQuelvarine* project = part.GetProject()) ReplaceValueTags(text, *project);
    // The cut comes after the value replacement and matches just the two characters "<p", so
    // "Wait<p500>now" leaves "Wait".
    const size_t pause = text.find(u"<p");
    if (pause != wxString::npos) text.erase(pause);
    return text;
}

TQelObjRef AppendPart(TQuelvarine& project, const TQelObjRef& action, int32_t command,
                      const TQelObjRef& link) {
    TQelObjRef part = project.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, command, kChangeNotify);
    part.StoreLink(XmlId::ActionPartLink, link, false, false);
    return part;
}

void AddTextPart(TQuelvarine& project, const TQelObjRef& action, const TQelObjRef& text,
                 const TQelObjRef& speaker) {
    // A missing text adds no part at all, while a missing speaker still adds the part, just
    // without its second link.
    if (text.IsEmpty()) return;
    const TQelObjRef part = AppendPart(project, action, kCommandShowText, text);
    if (!speaker.IsEmpty()) part.StoreLink(XmlId::ActionPartAltLink, speaker, false, false);
}

} // namespace

bool IsDialogPartShown(const TQelObjRef& part) {
    return EvaluateConditionAndValue(part, XmlId::DialogPartCondition, XmlId::DialogPartConditionNegate,
                                     XmlId::DialogPartValue, XmlId::DialogPartValueInt,
                                     XmlId::DialogPartValueOperator);
}

TDialogChoiceBox::TDialogChoiceBox(TGameControl& control, TDialogText& text) : control(control), text(text) {
    // The first wheel event always counts.
    scrollTimer.Shift(-kWheelGapMs);
}

TDialogChoiceBox::~TDialogChoiceBox() {
    Clear();
}

// UpdateArrows comes last because it derives both flags from the emptied rectangles and the reset
// firstVisibleLine. Character, fonts, pictures and area keep their values until the next Build.
void TDialogChoiceBox::Clear() {
    partLines.clear();
    lines.clear();
    lineRects.clear();
    linePart.clear();
    lineUsed.clear();
    shownParts.clear();
    partEffects.clear();
    partLineWidths.clear();
    partFirstLine.clear();
    dialog.Reset();
    selectedPart = -1;
    firstVisibleLine = 0;
    UpdateArrows();
}

void TDialogChoiceBox::Build(const TQelObjRef& shown) {
    Clear();
    if (shown.IsEmpty()) return;
    dialog = shown;
    character = control.GetCurrentCharacter();
    fonts = {character.GetLink(XmlId::CharacterActiveDialogFont),
             character.GetLink(XmlId::CharacterInactiveDialogFont),
             character.GetLink(XmlId::CharacterActiveUsedDialogFont),
             character.GetLink(XmlId::CharacterInactiveUsedDialogFont)};
    dialogArea = character.GetRect(XmlId::CharacterDialogArea);
    // The order must match the Picture enum, since the same index picks the field here and the
    // picture in Draw and IsOverPicture.
    static constexpr int32_t kPictureFields[] = {
        XmlId::CharacterDialogActiveScrollUp, XmlId::CharacterDialogInactiveScrollUp,
        XmlId::CharacterDialogActiveScrollDown, XmlId::CharacterDialogInactiveScrollDown,
        XmlId::CharacterDialogSprite};
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].Assign(character.GetSprite(kPictureFields[i]));
        if (i != kBackground) pictures[i].EnsureLoaded(0);
    }
    verticalSpace = character.GetInt(XmlId::CharacterDialogVerticalSpace);
    // A y of -1, or an area whose bottom is not below its top, counts as no area, and the choices
    // get the whole window instead.
    if (dialogArea.y == -1 || dialogArea.y >= dialogArea.GetBottom()) {
        const wxPoint& window = control.GetWindowSize();
        dialogArea = TRect(0, 0, window.x, window.y);
    }

    // Layout and measuring use the current font, so the inactive one is selected before the first
    // AddPart. Lines are not laid out again when Draw switches to another font.
    text.SelectFont(fonts[1]);
    for (const TQelObjRef& part : SortedParts(dialog)) {
        const bool used = IsPartUsed(part);
        if (IsOffered(part)) AddPart(part, used);
    }
    PlaceLines(control.GetGame().GetGameObject().GetInt(XmlId::GameDialogTextAlignment));
    UpdateArrows();
}

// Decides whether a choice is drawn as exhausted. A chosen part that leads to a dialog with one
// used and one unused offered part still returns false, so it keeps its plain font.
bool TDialogChoiceBox::IsPartUsed(const TQelObjRef& part) const {
    if (!part.GetBool(XmlId::DialogPartUsed)) return false;
    // A part still leads somewhere new while a dialog it continues with offers an unused part.
    std::vector<TQelObjRef> work;
    if (const TQelObjRef next = part.GetLink(XmlId::DialogPartNextDialog); !next.IsEmpty())
        work.push_back(next);
    // The list grows while it is walked, hence the index instead of iterators, which push_back
    // could invalidate.
    for (size_t i = 0; i < work.size(); ++i) {
        for (const TQelObjRef& follow : SortedParts(work[i])) {
            if (!IsOffered(follow)) continue;
            const TQelObjRef next = follow.GetLink(XmlId::DialogPartNextDialog);
            // Queuing each dialog once is what ends the walk when dialogs lead back to each other,
            // as in A to B to A.
            if (!next.IsEmpty() && std::find(work.begin(), work.end(), next) == work.end())
                work.push_back(next);
            if (!follow.GetBool(XmlId::DialogPartUsed)) return false;
        }
    }
    return true;
}

// Keeps the per-part and per-line lists aligned. Parts of two and three lines give partFirstLine
// 0, 2 and linePart 0, 0, 1, 1, 1. A part without lines still gets its entry in each per-part
// list, so one index fits them all.
void TDialogChoiceBox::AddPart(const TQelObjRef& part, bool used) {
    const int32_t index = int32_t(shownParts.size());
    std::vector<wxString> laidOut;
    partEffects.push_back(text.LayoutText(PartText(part), dialogArea.width, laidOut));
    std::vector<int32_t> widths;
    partFirstLine.push_back(int32_t(lines.size()));
    for (const wxString& line : laidOut) {
        int32_t width = 0, height = 0;
        text.GetTextExtent(line, width, height);
        widths.push_back(width);
        lines.push_back(line);
        linePart.push_back(index);
        lineUsed.push_back(used);
    }
    partLines.push_back(std::move(laidOut));
    partLineWidths.push_back(std::move(widths));
    shownParts.push_back(part);
}

void TDialogChoiceBox::PlaceLines(int32_t alignment) {
    const int32_t lineHeight = text.GetLineHeight();
    int32_t y = dialogArea.y;
    lineRects.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The extra space goes between parts, not between the lines of one part. With a top of
        // 100, line height 20 and space 5, two lines of one part and one of the next start at 100,
        // 120 and 145.
        if (i > 0) y += linePart[i] == linePart[i - 1] ? lineHeight : lineHeight + verticalSpace;
        int32_t width = 0, height = 0;
        text.GetTextExtent(lines[i], width, height);
        int32_t x = dialogArea.x;
        if (alignment == 1)
            x = dialogArea.x + dialogArea.width - width;
        else if (alignment == 2)
            x = dialogArea.x + dialogArea.width / 2 - width / 2;
        lineRects.emplace_back(x, y, width, height);
    }
}

// Must run after each change to the rectangles or to firstVisibleLine, because hovering and the
// wheel rely on these flags. The empty test guards back().
void TDialogChoiceBox::UpdateArrows() {
    canScrollUp = firstVisibleLine > 0;
    canScrollDown = !lineRects.empty() && lineRects.back().GetBottom() > dialogArea.GetBottom();
}

void TDialogChoiceBox::MoveLines(int32_t dy) {
    for (TRect& rect : lineRects)
        rect.Offset(0, dy);
}

// Tests the vertical extent alone and wants the whole line inside, so a line cut by the edge is
// neither drawn nor hoverable.
bool TDialogChoiceBox::IsInsideArea(const TRect& rect) const {
    return rect.y >= dialogArea.y && rect.GetBottom() <= dialogArea.GetBottom();
}

bool TDialogChoiceBox::IsOverPicture(Picture which, const wxPoint& point) const {
    const TPictureIO& picture = pictures[which];
    return TRect(picture.GetPosition().x, picture.GetPosition().y, picture.GetWidth(), picture.GetHeight())
        .Contains(point);
}

void TDialogChoiceBox::Draw() {
    const Matrix3 identity = Matrix3::Identity();
    pictures[kBackground].Draw(identity, 1.0f, 0xFFFFFF, 1.0f, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsInsideArea(lineRects[i])) continue;
        const int32_t part = linePart[i];
        // Pointing at an arrow takes the highlight off the selected part, matching Select, where
        // the arrows win over the selection.
        const bool active = part == selectedPart && !overUpArrow && !overDownArrow;
        const TQelObjRef& plain = fonts[active ? 0 : 1];
        const TQelObjRef& usedFont = fonts[active ? 2 : 3];
        text.SelectFont(lineUsed[i] && !usedFont.IsEmpty() ? usedFont : plain);
        text.DrawTextLine(lines[i], int32_t(i) - partFirstLine[size_t(part)], partEffects[size_t(part)].get(),
                          lineRects[i]);
    }
    if (canScrollUp)
        pictures[overUpArrow ? kActiveUp : kInactiveUp].Draw(identity, 1.0f, 0xFFFFFF, 1.0f, nullptr);
    if (canScrollDown)
        pictures[overDownArrow ? kActiveDown : kInactiveDown].Draw(identity, 1.0f, 0xFFFFFF, 1.0f, nullptr);
}

void TDialogChoiceBox::Update(int32_t milliseconds) {
    // Dividing by 1000.0 keeps the fraction: 16 ms advances by 0.016 s, where integer division
    // would give 0. Parts may have no effects object.
    for (const auto& effects : partEffects)
        if (effects) effects->Advance(milliseconds / 1000.0);
}

void TDialogChoiceBox::UpdateHover(const wxPoint& point) {
    overUpArrow = canScrollUp && IsOverPicture(kActiveUp, point);
    overDownArrow = canScrollDown && IsOverPicture(kActiveDown, point);
    int32_t hovered = -1;
    if (dialogArea.Contains(point)) {
        for (size_t i = 0; i < lineRects.size(); ++i) {
            if (lineRects[i].Contains(point) && IsInsideArea(lineRects[i])) {
                hovered = linePart[i];
                break;
            }
        }
    }
    // A selection made through SetSelectedPart survives while the pointer is over no line. As soon
    // as it touches one, the pointer takes over again, and leaving the lines then clears the
    // selection.
    if (!keyboardSelection || hovered != -1) {
        keyboardSelection = false;
        selectedPart = hovered;
    }
}

void TDialogChoiceBox::Select() {
    const int32_t count = int32_t(lines.size());
    if (overUpArrow) {
        // The distance comes from the line that returns to view, the same one whose height was
        // used to scroll it away, so one step down and one up cancel out. The lower bound keeps
        // the index from going below 0.
        if (count > 0 && firstVisibleLine > 0 && firstVisibleLine <= count) {
            MoveLines(lineRects[size_t(firstVisibleLine - 1)].height + verticalSpace);
            --firstVisibleLine;
            UpdateArrows();
        }
        return;
    }
    if (overDownArrow) {
        if (firstVisibleLine < count) {
            MoveLines(-(lineRects[size_t(firstVisibleLine)].height + verticalSpace));
            ++firstVisibleLine;
            UpdateArrows();
        }
        return;
    }
    // Passes a copy, because StartDialogAction ends the dialog, which empties shownParts while its
    // reference parameter is still in scope.
    if (selectedPart >= 0 && selectedPart < int32_t(shownParts.size()))
        StartDialogAction(TQelObjRef(shownParts[size_t(selectedPart)]));
}

void TDialogChoiceBox::StartDialogAction(const TQelObjRef& part) {
    const TQelObjRef owner = OwningCharacter(dialog);
    // Has to happen before the continuation is chosen: HasAvailablePart reads this flag, so a
    // dialog whose last available part was just removed is not started again.
    if (part.GetBool(XmlId::DialogPartRemove)) part.SetBool(XmlId::DialogPartAvailable, false, kChangeNotify);
    part.SetBool(XmlId::DialogPartUsed, true, kChangeNotify);

    TQuelvarine& project = control.GetGame();
    const TQelObjRef game = project.GetGameObject();
    TQelObjRef action = game.GetLink(XmlId::GameDialogAction);
    if (action.IsEmpty()) {
        action = project.CreateObject(TableId::Actions, game, XmlId::GameDialogAction, false);
    } else {
        // The game keeps one dialog action and reuses it, so the parts of the previous choice must
        // go first or they would run again. They are collected before any is deleted, so the
        // deletion does not disturb the walk.
        std::vector<TQelObjRef> old;
        action.GetLinks(XmlId::ActionActionParts, 0, old);
        for (TQelObjRef& oldPart : old)
            oldPart.DeleteObject();
    }
    std::vector<TQelObjRef> copied;
    for (const int32_t field : {XmlId::DialogPartAction, XmlId::DialogPartLinkedAction}) {
        std::vector<TQelObjRef> sources;
        part.GetLink(field).GetLinksSorted(XmlId::ActionActionParts, sources);
        copied.insert(copied.end(), sources.begin(), sources.end());
    }
    // A part whose own action speaks for it gets no texts and no continuation.
    const bool scripted = !copied.empty() && copied.front().GetLink(XmlId::ActionPartLink) == part;
    const TQelObjRef answer = part.GetLink(XmlId::DialogPartAnswerText);
    const TQelObjRef alternative = part.GetLink(XmlId::DialogPartAltText);
    // The flag alone is not enough; without an alternative text the normal one is spoken.
    const bool useAlternative = part.GetBool(XmlId::DialogPartUseAltText) && !alternative.IsEmpty();
    const TQelObjRef chosen = useAlternative ? alternative : part.GetLink(XmlId::DialogPartText);

    // The run steps through the parts in list order, so each is appended where it runs: the
    // spoken choice, the answer, the copied parts, then the texts that have no speaker.
    if (!scripted) {
        if (!character.IsEmpty()) AddTextPart(project, action, chosen, character);
        if (!owner.IsEmpty()) AddTextPart(project, action, answer, owner);
    }
    for (const TQelObjRef& source : copied)
        project.DuplicateObjectTree(source, action, XmlId::ActionActionParts, false);
    // With a character but no owner, the run becomes choice, copied parts, answer, continuation.
    if (!scripted) {
        if (owner.IsEmpty()) AddTextPart(project, action, answer, owner);
        if (character.IsEmpty()) AddTextPart(project, action, chosen, character);

        const TQelObjRef next = part.GetLink(XmlId::DialogPartNextDialog);
        // A next dialog with no available part falls through to the return setting: 0 starts this
        // dialog again, 1 the dialog two parents up, and other values add no continuation, so the
        // conversation stops.
        if (!next.IsEmpty() && HasAvailablePart(next)) {
            AppendPart(project, action, kCommandStartDialog, next);
        } else if (part.GetInt(XmlId::DialogPartReturn) == 0) {
            if (HasAvailablePart(dialog)) AppendPart(project, action, kCommandStartDialog, dialog);
        } else if (part.GetInt(XmlId::DialogPartReturn) == 1) {
            const TQelObjRef above = dialog.GetParent().GetParent();
            if (IsInTable(above, TableId::Dialogs) && HasAvailablePart(above))
                AppendPart(project, action, kCommandStartDialog, above);
        }
    }
    // Starts once the list of parts is complete. Ending the dialog has to follow, since the code
    // above still reads dialog and character.
    StartAction(action);
    // Clears this box.
    control.EndDialog();
}

// Scrolls by raising the arrow flag and going through Select, as a click on the arrow would. The
// timer restarts only on an accepted event, so events at 0, 4, 8 and 12 ms scroll at 0 and 12.
void TDialogChoiceBox::WheelScroll(int32_t kind) {
    if (scrollTimer.Time() < kWheelGapMs) return;
    if (kind == kWheelUp && canScrollUp) overUpArrow = true;
    if (kind == kWheelDown && canScrollDown) overDownArrow = true;
    if (overUpArrow || overDownArrow) Select();
    scrollTimer.Start();
}

void TDialogChoiceBox::SetSelectedPart(int32_t index) {
    if (index < 0 || index >= int32_t(shownParts.size())) return;
    overUpArrow = overDownArrow = false;
    keyboardSelection = true;
    selectedPart = index;
    const int32_t first = partFirstLine[size_t(index)];
    if (first < firstVisibleLine) {
        ScrollToLine(first);
        return;
    }
    // Without this test, a part with no lines would make the index of its last line wrong, one
    // before its first.
    if (partLines[size_t(index)].empty()) return;
    const size_t last = size_t(first) + partLines[size_t(index)].size() - 1;
    // A line taller than the area stops once it is the first visible line.
    while (lineRects[last].GetBottom() > dialogArea.GetBottom() && firstVisibleLine < int32_t(last))
        ScrollToLine(firstVisibleLine + 1);
}

// An index outside the lines is ignored, not clamped.
void TDialogChoiceBox::SetScrollPosition(int32_t line) {
    if (line >= 0 && line < int32_t(lines.size())) ScrollToLine(line);
}

void TDialogChoiceBox::ScrollToLine(int32_t line) {
    text.SelectFont(fonts[1]);
    const int32_t step = text.GetLineHeight() + verticalSpace;
    MoveLines(-(line - firstVisibleLine) * step);
    firstVisibleLine = line;
    UpdateArrows();
}
