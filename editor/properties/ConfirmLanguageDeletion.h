// ConfirmLanguageDeletion: the language list's deletion question. The last language, or all of
// them at once, is never deleted: a message says so; otherwise the user is asked first.
#pragma once

#include <cstdint>
#include <functional>

class Component;

// decide(true) runs the list's own deletion; nothing runs without a window to ask in.
void ConfirmLanguageDeletion(Component* list, int32_t selected, int32_t rows, std::function<void(bool)> decide);
