// Failure-analysis records are not decoded yet: the core dumps them.

#include <nuvf/nuvfdecoders.h>

bool NUVF::KESTLE::parsePfaData(void*, uint32_t, VoskUsrParser&)
{
    return false;
}
