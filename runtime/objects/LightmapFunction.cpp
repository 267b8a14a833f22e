// The light-map function's name, one for the process.
#include "runtime/objects/LightmapFunction.h"

namespace {

wxString& LightmapFunctionName() {
    static wxString name;
    return name;
}

} // namespace

void SetLightmapFunction(const wxString& name) {
    LightmapFunctionName() = name;
}

const wxString& GetLightmapFunction() {
    return LightmapFunctionName();
}
