/*
 * Holds the one set of slots the whole program shares, made with all of them empty on the first
 * call.
 */
#include "client/uikit/KitSeams.h"

namespace client {

KitSeams& kitSeams() {
    static KitSeams seams;
    return seams;
}

}  // namespace client
