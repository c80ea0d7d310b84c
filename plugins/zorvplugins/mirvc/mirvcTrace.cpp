// Hand-off of the controller's trace buffers to the external trace tool.

#include "mirvcDataParse.h"

namespace MIRVC
{

bool PrintTraceData(VoskUsrParser&, uint16_t, const void*, uint32_t, bool)
{
    return false;
}

} // namespace MIRVC
