/*
 * Fills the template in one pass over its characters, so a "%s" or "%%" inside an inserted name or
 * text is left as it is.
 */
#include "editor/online/translation/TranslationPrompt.h"

std::string FormatTranslationPrompt(const std::string& format, const std::string& source, const std::string& target,
                                    const std::string& texts) {
    const std::string* values[] = {&source, &target, &texts};
    size_t used = 0;
    std::string prompt;
    prompt.reserve(format.size() + source.size() + target.size() + texts.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end finds zero here and is copied as typed.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == '%') {
            prompt += '%';
            ++i;
        } else if (format[i] == '%' && next == 's' && used < 3) {
            prompt += *values[used++];
            ++i;
        } else {
            prompt += format[i];
        }
    }
    return prompt;
}
