/*
 * Leaves the connection question to the input pin's own type.
 */
#include "editor/blocks/canvas/BlockCanvasActions.h"

#include "script/orvex/blocks/BlockInfo.h"

bool BlockCanvasActions::CanConnectDirectly(const BlockPin& output, const BlockPin& input) {
    return input.type.IsAssignableFromType(&output.type);
}
