/*
 * Maps an item kind to its name; kinds outside the enum read as "qiNone".
 */
#include "editor/dialogs/ExplorerItemData.h"

const char16_t* ExplorerItemKindName(int32_t kind) {
    static const char16_t* const kNames[] = {u"qiNone", u"qiTable", u"qiObject", u"qiField"};
    return kind >= qiNone && kind <= qiField ? kNames[kind] : kNames[qiNone];
}
