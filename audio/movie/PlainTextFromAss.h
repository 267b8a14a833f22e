// The plain text of a subtitle event in ASS form: the text field after the event's commas, with
// override blocks in braces removed and \N, \n as line breaks and \h as a space.
#pragma once

#include <string>

std::string PlainTextFromAss(const std::string& ass);
