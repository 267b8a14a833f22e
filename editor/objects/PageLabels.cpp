/*
 * Both functions return a new Label that this code keeps no hold of; only MakePageLabel looks its
 * texts up by key.
 */
#include "editor/objects/PageLabels.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/widgets/Label.h"

Label* MakePageLabel(const char* key, const char* tipKey) {
    return new Label(GetLanguageText(key), tipKey ? GetLanguageText(tipKey) : std::string(), "pagelabel");
}

Label* PageValueLabel(const std::string& text) {
    return new Label(text, std::string(), "pagelabel");
}
