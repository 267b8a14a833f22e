/*
 * Sizes, draws and handles the mouse for a tab that may get less width than it wants. Fit records
 * the preferred size; drawing later compares it with the real width to decide how much padding and
 * title to give up, so the fit has to come first. Mouse moves set hover flags for the icon zones,
 * and a press picks its callbacks by those flags.
 */
#include "gui/widgets/TabButton.h"

#include <algorithm>

#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"

namespace {
// Icon zones, from the right edge, in button pixels.
constexpr float kCloseZone = 13;
constexpr float kPinZone = 24;
// A tab narrower than its title gives up its side padding, down to this part of it, before the
// title is shortened.
constexpr float kSidePaddingKeptAtLeast = 0.25f;
} // namespace

TabButton::TabButton(const std::string& text, const std::string& skinClass, ClickCallback click,
                     int32_t spacing)
    : Component(skinClass), label(text), extraSpacing(spacing) {
    if (click) clickCallbacks.push_back(std::move(click));
}

// With paddings of 8 and 8, a preferred width of 100 and a real one of 92, 8 of the 16 pixels are
// missing and the result is 0.5. At width 80 the quotient is negative and the floor of 0.25 holds.
float TabButton::SidePaddingKept() const {
    const float sides = paddingLeft + paddingRight;
    const float missing = preferredSize.first - rect.width;
    if (sides <= 0 || missing <= 0) return 1;
    return std::max(kSidePaddingKeptAtLeast, (sides - missing) / sides);
}

float TabButton::LabelRoom() const {
    return rect.width - (paddingLeft + paddingRight) * SidePaddingKept() - IconRoom();
}

// The pin zone reaches over the close zone, so a tab with both icons needs 24 pixels, not 37.
float TabButton::IconRoom() const {
    if (pinnable) return kPinZone;
    return closable ? kCloseZone : 0;
}

void TabButton::Fit() {
    // The icons sit right of the label, not over it.
    const float width = float(font ? font->GetTextWidth(label) : 0) + paddingLeft + paddingRight + IconRoom();
    const float height = float(font ? font->lineHeight : 0) + paddingTop + paddingBottom;
    minSize = preferredSize = {width, height};
    // Margins are added to, not set, so without the flag a second fit would widen them again. A
    // fit that finds no spacing leaves the flag clear.
    if (!spacingApplied && (extraSpacing > 0 || leftSpacing > 0)) {
        marginRight += float(extraSpacing) * GetUiScale();
        marginLeft += float(leftSpacing) * GetUiScale();
        spacingApplied = true;
    }
}

bool TabButton::HandleEvent(Event* event) {
    TrackEvent(event);
    switch (event->type) {
    case kEventEnter:
        Refresh();
        break;
    case kEventLeave:
        Refresh();
        overPin = overClose = false;
        break;
    case kEventLeftDown:
        // The press goes by the flags of the last mouse move, not by its own position.
        if (pinnable && overPin)
            RunClickCallbacks(pinCallbacks);
        else if (closable && overClose)
            RunClickCallbacks(closeCallbacks);
        else
            RunClickCallbacks(clickCallbacks);
        break;
    case kEventMouseMove: {
        const float x = float(event->x);
        // On a tab 100 wide, x above 87 is over the close icon and x between 76 and 87 over the
        // pin; exactly 87 is neither.
        overClose = x > rect.width - kCloseZone;
        overPin = x > rect.width - kPinZone && x < rect.width - kCloseZone;
        break;
    }
    default:
        break;
    }
    return true;
}

std::string TabButton::ShownTitle() const {
    // substr throws when the start lies past the end, so a stale offset is held to the label's
    // size.
    std::string title = label.substr(std::min(shownFrom, label.size()));
    // What follows the left-out words starts the title, so it starts as a title does.
    if (shownFrom > 0 && !title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = char(title[0] - 'a' + 'A');
    return title;
}

void TabButton::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), selected,
             HasFocus());
    if (font) {
        if (backgroundColor == kSkinColorUnset)
            if (auto* skinnedParent = dynamic_cast<CssSkinnedObject*>(parent))
                font->backgroundColor = skinnedParent->backgroundColor & 0xFFFFFF;
        font->textColor = GetTextColor();
        // A bar too narrow for its tabs narrows them: each title stays inside its own tab,
        // shortened, and whole in the tooltip.
        const std::string& shown = fitted.Fit(font, ShownTitle(), LabelRoom());
        static const std::string none;
        // A title that merely lost its leading words differs from the label too, so it also gets
        // the tooltip.
        SetWholeText(shown != label ? label : none);
        BaseContainer* root = preferredSize.first > rect.width ? GetRoot() : nullptr;
        if (root) PushClip();
        font->DrawText(origin.x + paddingLeft * SidePaddingKept(), origin.y + paddingTop, shown, 1.0f,
                       &fitted.cache);
        if (root) root->PopClipRect();
    }
    SkinManager* skins = GetSkinManager();
    if (!skins) return;
    if (closable)
        skins->DrawIcon(origin.x + rect.width - kCloseZone, origin.y + 5, "close_small.png",
                        overClose ? 0x999999 : 0x555555);
    if (pinnable)
        skins->DrawIcon(origin.x + rect.width - kPinZone, origin.y + 5, "pin_small.png",
                        overPin ? 0x999999 : 0x555555);
}
