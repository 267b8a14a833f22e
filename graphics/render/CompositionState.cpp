// The process's composition state.
#include "graphics/render/CompositionState.h"

CompositionState& GetCompositionState() {
    static CompositionState state;
    return state;
}
