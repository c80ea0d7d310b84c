#include <initsvcudistep.h>

#include <voskudfields.h>

namespace
{

// The name is shown first although it ends the record.
const ERRORLOG::VoskUdFieldAt g_istep[] = {
    {4, {0, "IStep name", nullptr, ERRORLOG::VoskUdKind::Text}},
    {0, {2, "Step", "%d"}},
    {2, {2, "Sub-step", "%d"}},
};

} // namespace

void INITSERVICE::InitSvcUserDetailsParserIstep::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                       const uint32_t i_buflen) const
{
    ERRORLOG::voskudPrintFieldsAt(i_parser, i_pBuffer, i_buflen, g_istep, true);
}
