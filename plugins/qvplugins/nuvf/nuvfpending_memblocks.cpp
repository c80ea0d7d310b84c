// The memory blocks of capture data are not decoded yet: they print as
// ordinary registers.

#include <nuvf/nuvfdecoders.h>

bool NUVF::KESTLE::parseMemCaptureBlock(uint16_t, uint8_t*, uint32_t, VoskUsrParser&, TARGETING::TYPE)
{
    return false;
}
