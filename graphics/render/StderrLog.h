// The text of standard error kept in a file of the working folder.
#pragma once

#include <string>

// Replaces "stderr.log" in the working folder with the text's bytes.
void WriteStderrLog(std::string text);
