// The base behaviour of TShader.
#include "graphics/TShader.h"

#include "platform/MessageLog.h"

bool TShader::Compile(const char*, const char*, const char*, const char*) {
    QEL_LOG(LOG_ERROR, u"SubSystem doesn't support runtime shaders");
    return false;
}
