/*
 * Creates radio buttons from language keys and ties a set of them to one field of a page; each
 * button gets its value and its mode before the page binds it.
 */
#include "editor/properties/PageRadios.h"

#include "editor/controls/QelRadioButton.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelEditor.h"

QelRadioButton* MakePageRadio(const char* key, const char* tipKey) {
    auto* radio = new QelRadioButton(GetLanguageText(key));
    if (tipKey) radio->SetTooltip(GetLanguageText(tipKey));
    return radio;
}

void BindPageRadios(QelEditor& page, std::initializer_list<std::pair<QelRadioButton*, int32_t>> radios,
                    int32_t fieldId, bool boolMode) {
    for (const auto& [radio, value] : radios) {
        SetRadioButtonValue(radio, value);
        radio->boolMode = boolMode;
        page.BindControl(radio, fieldId);
    }
}
