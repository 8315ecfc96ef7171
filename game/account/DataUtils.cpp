#include "game/account/DataUtils.h"

#include <cmath>

namespace vexa {

std::tm DataUtils::UnixTimeStampToDateTime(double s) {
    const auto t = static_cast<std::time_t>(std::floor(s));
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

}  // namespace vexa
