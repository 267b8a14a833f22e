// The script string class: its operators, searching, editing, case, hex, Base64 and digests as
// natives over the string value.
#pragma once

class CheckContext;

void RegisterStringClass(CheckContext& context);
