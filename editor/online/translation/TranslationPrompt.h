// FormatTranslationPrompt: the user's prompt template filled with the source language's name,
// the target language's name and the numbered texts, in that order, for its first three "%s".
// "%%" gives one "%"; everything else, a fourth "%s" and "%n" or "%d" among it, stays as typed.
// A template with fewer than three "%s" leaves the missing values out.
#pragma once

#include <string>

std::string FormatTranslationPrompt(const std::string& format, const std::string& source, const std::string& target,
                                    const std::string& texts);
