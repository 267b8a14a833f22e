// PageRadios: the radio groups of the property pages: buttons made from language keys and
// bound to one field, each standing for its value (integer mode) or for true and false.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

class QelEditor;
class QelRadioButton;

// A radio button with the language text of the key, its tooltip from the tip key when given.
QelRadioButton* MakePageRadio(const char* key, const char* tipKey = nullptr);
// Each button stands for its value; in bool mode the field is a boolean and a value other
// than 0 stands for true. Bound in the order given.
void BindPageRadios(QelEditor& page, std::initializer_list<std::pair<QelRadioButton*, int32_t>> radios,
                    int32_t fieldId, bool boolMode = false);
