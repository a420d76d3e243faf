/*
 * The one instance is made on the first call and then shared.
 */
#include "client/popups/PopupSeams.h"

namespace client {

PopupSeams& popupSeams() {
    static PopupSeams seams;
    return seams;
}

}  // namespace client
