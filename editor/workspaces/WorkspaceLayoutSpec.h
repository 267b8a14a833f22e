// WorkspaceLayoutSpec: the compact default arrangement string of a workspace view, and its
// conversion into the docking manager's layout document.
#pragma once

#include <string>

// "size:id" tokens separated by ',', tab groups in '[' ']', boxes in '{' '~' '<' '?' closed by
// '}' or ']'; the string's last closer closes the implicit root box. Characters after the root
// is closed are ignored, so an unbalanced string never reads below its stack.
std::string WorkspaceLayoutSpecToJson(const std::string& spec, bool relativeColumnSizes);
