/*
 * Keeps one dialog factory for the whole program in a function-local static, which is constructed
 * on first use, and makes dialogs from it.
 */
#include "editor/properties/PositionDialog.h"

#include <utility>

namespace {
PositionDialogFactory& Factory() {
    static PositionDialogFactory factory;
    return factory;
}
} // namespace

void SetPositionDialogFactory(PositionDialogFactory factory) {
    Factory() = std::move(factory);
}

bool HasPositionDialog() {
    return bool(Factory());
}

std::shared_ptr<PositionDialog> CreatePositionDialog() {
    return Factory() ? Factory()() : nullptr;
}
