/*
 * Keeps texts and user-data pointers in two parallel vectors; each change of order or length is
 * made to both, or rows would return another row's pointer.
 */
#include "gui/widgets/StringVoidVecDataProvider.h"

void StringVoidVecDataProvider::MoveItem(uint64_t from, uint64_t to) {
    MoveElement(rows, from, to);
    MoveElement(userData, from, to);
}

void StringVoidVecDataProvider::AddString(const std::string& text, void* data) {
    rows.push_back(text);
    userData.push_back(data);
}

void StringVoidVecDataProvider::Clear() {
    rows.clear();
    userData.clear();
}
