// TagFactory: tag names to tag kinds and their factory defaults.
#include "text/markup/TagFactory.h"

#include "platform/MessageLog.h"
#include "text/markup/ColorTag.h"
#include "text/markup/EffectTag.h"
#include "text/markup/HoverTag.h"
#include "text/markup/SubfontTag.h"
#include "text/markup/TransitionTag.h"

// Chooses the tag class from the first characters or first word of the markup text. A leading h
// wraps whatever the rest of the text creates, by recursion, so "hb" becomes a HoverTag around
// SubfontTag(0). Attributes are left to ParseAttributes, except handler names, which are stored
// here.
std::unique_ptr<FXTag> CreateTag(const wxString& text) {
    if (!text.empty() && text[0] == u'#') return std::make_unique<ColorTag>();
    if (text == u"b" || text == u"0") return std::make_unique<SubfontTag>(0);
    if (text == u"i" || text == u"1") return std::make_unique<SubfontTag>(1);
    if (text.size() == 1 && text[0] >= u'2' && text[0] <= u'8')
        return std::make_unique<SubfontTag>(text[0] - u'0');
    if (!text.empty() && text[0] == u'h') {
        // Has to come before the recursion, which would read "l" or "c" as a tag name. "hl Foo"
        // stores "Foo" and has no inner tag.
        if (text.size() >= 3 && (text[1] == u'l' || text[1] == u'c') && text[2] == u' ') {
            auto hover = std::make_unique<HoverTag>(nullptr);
            (text[1] == u'l' ? hover->hoverHandler : hover->clickHandler) = WxStringToUtf8(text.substr(3));
            return hover;
        }
        return std::make_unique<HoverTag>(CreateTag(text.substr(1)));
    }
    // Without a space, find returns npos and the whole text is the name.
    const wxString first = text.substr(0, text.find(u' '));
    if (first == u"t") return std::make_unique<TransitionTag>();
    if (first == u"f" || first == u"wg") return std::make_unique<EffectTag>(EffectTag::kWiggle);
    if (first == u"tl") return std::make_unique<EffectTag>(EffectTag::kTilt);
    QEL_LOG(LOG_ERROR, u"tag %s unknown", first);
    return nullptr;
}
