// Automation mappings and curve evaluation.
#include "audio/bus/AutomationMapping.h"

#include <algorithm>
#include <cmath>

#include "data/game/GameXmlIds.h"

namespace soundengine {

// Turns the sampled value of an automation into the value to apply; MapAutomation selects the
// conversion and uses EvaluateCurve for mapping 0. The curve interpolates between the first key
// not below x and the key before it. With keys 0, 10 and values 0, 1, an x of 5 gives 0.5 and -5
// gives -0.5. Keys or values without a partner are ignored.
float EvaluateCurve(const std::vector<float>& keys, const std::vector<float>& values, float x) {
    const size_t n = std::min(keys.size(), values.size());
    if (n == 0) return 0;
    if (n == 1) return values[0];
    size_t i = 0;
    while (i < n && x > keys[i]) ++i;
    if (i == n) return values[n - 1];
    const size_t from = i == 0 ? 0 : i - 1;
    float width = keys[from + 1] - keys[from];
    // Matters only when the first two keys are equal and x is not above them; it avoids dividing
    // by zero.
    if (width == 0) width = 1;
    return values[from] + (values[from + 1] - values[from]) * (x - keys[from]) / width;
}

float MapAutomation(const Automation& automation) {
    const float v = automation.value;
    switch (automation.mapping) {
    case 0: return EvaluateCurve(automation.curvePositions, automation.curveValues, v);
    // Decibels to a linear factor: -20 gives 0.1 and 0 gives 1.
    case 1: return std::pow(10.0f, v / 20.0f);
    case 3: return std::sqrt(v);
    case 4: return v * 0.01f;
    case 5: return v * 100.0f;
    default: return v;
    }
}

float ReadValueFloat(const TQelObjRef& value) {
    return value.IsEmpty() ? 0.0f : value.GetFloat(XmlId::ValueFloat);
}

} // namespace soundengine
