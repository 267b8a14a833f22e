// LanguageFormat: a language text used as a format for integers. A translation whose
// conversions are not exactly the expected integer ones is not used: the key is formatted
// instead, so a faulty translation can neither read a missing argument nor a wrong type.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

std::string FormatLanguageInts(const char* key, std::initializer_list<int32_t> values);
