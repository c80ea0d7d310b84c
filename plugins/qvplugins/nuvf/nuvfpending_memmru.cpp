// Extended memory replacement-unit records are not decoded yet: the core dumps them.

#include <nuvf/nuvfdecoders.h>

bool NUVF::KESTLE::parseExtMemMru(void*, uint32_t, VoskUsrParser&)
{
    return false;
}
