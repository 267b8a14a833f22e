// THText: a running text that also listens to its state object, so that a script writing the
// text's position takes over its placement.
#pragma once

#include "data/model/TEventHandlerInterface.h"
#include "runtime/texts/TGText.h"

class THText : public TGText, public TEventHandlerInterface {
public:
    THText(const TQelObjRef& state, const TTextRef& text, const TTextShowing& showing);
    THText(const TQelObjRef& state, const TTextRef& text);
    ~THText() override;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
    void ReleaseState() override;
};
