/*
 * Counts down a block's holders; the last release deletes it.
 */
#include "platform/object/Ref.h"

namespace platform::detail {

void Liveness::Release() {
    if (--refs == 0) delete this;
}

}  // namespace platform::detail
