// What an author reads for a block's member name: the special names of constructors and
// destructors, which the compiler needs as they are stored, read in the language file's words.
#pragma once

#include <string>

// The stored name, or the words for ".ctor", ".dtor" and ".sctor".
std::string ShownMemberName(const std::string& name);
// The title of a call of the function `name` of class `cls`: "New Class" for a constructor.
std::string ShownCallTitle(const std::string& cls, const std::string& name);
