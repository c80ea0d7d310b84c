// Data plug-in of component TULV_COMP_ID for logs of the host firmware.

#include <tulvUdParserFactory.h>
#include <voskplugins.h>

namespace
{

bool myDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    return ERRORLOG::voskUdParse<TULV::UserDetailsParserFactory>(i_parser, i_buffer, i_buflen, i_ver, i_sst);
}

vosk::DataPlugin g_DataPlugin(qvfw::TULV_COMP_ID, myDataParse, VOSK_CID_KESTLE);

} // namespace
