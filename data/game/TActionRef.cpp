// TActionRef: the execution types that end the search for matching actions.
#include "data/game/TActionRef.h"

#include <algorithm>
#include <iterator>

bool TActionRef::StopsActionSearch(int32_t executionType) {
    static constexpr int32_t kStopping[] = {1, 2, 7, 13, 15, 16, 18, 19, 20, 22, 24, 26, 28, 34, 35, 36};
    return std::find(std::begin(kStopping), std::end(kStopping), executionType) != std::end(kStopping);
}
