/*
 * Looks the kept block up on the canvas anew at each call.
 */
#include "editor/blocks/dialogs/BlockGetter.h"

#include "editor/blocks/BlocksEditor.h"

BlockEditor* BlockGetter::operator()() const {
    return canvas->Find(block);
}
