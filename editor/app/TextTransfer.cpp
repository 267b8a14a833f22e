/*
 * Holds the installed text transfer parts in a function-local static, which starts with every
 * callable empty.
 */
#include "editor/app/TextTransfer.h"

namespace {

TextTransfer& InstalledTransfer() {
    static TextTransfer transfer;
    return transfer;
}

} // namespace

void InstallTextTransfer(TextTransfer transfer) {
    InstalledTransfer() = std::move(transfer);
}

const TextTransfer& GetTextTransfer() {
    return InstalledTransfer();
}
