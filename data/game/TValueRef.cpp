// TValueRef: random values.
#include "data/game/TValueRef.h"

#include <cmath>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/ProjectRandom.h"

int32_t DrawRandomInRange(int32_t min, int32_t max) {
    // Draws the project's 15 random bits and spans the range in 64 bits
    // so that wide ranges neither overflow nor leave [min, max]. Rounding down keeps negative
    // results inside the range as well.
    const int64_t draw = ProjectRandom();
    int64_t span = static_cast<int64_t>(max) - min + 1;
    if (span == 0) span = 1;
    const double value =
        static_cast<double>(min) + static_cast<double>(draw) * static_cast<double>(span) / 32768.0;
    return static_cast<int32_t>(std::floor(value));
}

void TValueRef::SetRandom(int32_t min, int32_t max) const {
    SetInt(XmlId::ValueInt, DrawRandomInRange(min, max), TQuelvarineObject::kNotifyIfDifferent);
}
