// The renderer-object record of skeleton pictures.
#include "graphics/bones/BonesPicture.h"

void DisposeBonesPicture(void* record) {
    delete static_cast<BonesPicture*>(record);
}
