#include "game/account/AccountLink.h"

namespace vexa {

AccountLink& AccountLink::get() {
    static AccountLink link;
    return link;
}

}  // namespace vexa
