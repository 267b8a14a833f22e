// THText: the state object's listener.
#include "runtime/texts/THText.h"

#include "data/game/GameXmlIds.h"

// Registers on the state object only once the base constructor has run, so a position written
// while the text is first being shown does not mark it as script placed.
THText::THText(const TQelObjRef& state, const TTextRef& text, const TTextShowing& showing)
    : TGText(state, text, showing) {
    AddListener(this, false);
}

THText::THText(const TQelObjRef& state, const TTextRef& text) : TGText(state, text) { AddListener(this, false); }

THText::~THText() { RemoveListener(this); }

void THText::ReleaseState() {
    RemoveListener(this);
    TGText::ReleaseState();
}

void THText::OnFieldChanged(int32_t fieldId, TQuelvarineObject*) {
    if (fieldId == XmlId::TextPosition) SetScriptPlaced();
}
