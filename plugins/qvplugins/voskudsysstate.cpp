#include <voskudsysstate.h>

#include <utilbufreader.h>

namespace ERRORLOG
{

namespace
{

// Major and minor boot step; further state bytes may follow.
constexpr uint32_t TOTAL_SIZE = 2;

} // namespace

void VoskUserDetailsParserSysState::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                          const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (i_buflen < TOTAL_SIZE)
    {
        i_parser.PrintNumber("State Buffer length", "0x%X", i_buflen);
        i_parser.PrintNumber("Expected length", "0x%X", TOTAL_SIZE);
        i_parser.PrintHexDump(l_reader.cur(), l_reader.remaining());
        return;
    }
    i_parser.PrintNumber("Current Major Istep", "%d", l_reader.u8());
    i_parser.PrintNumber("Current Minor Istep", "%d", l_reader.u8());
    if (!l_reader.atEnd())
        i_parser.PrintHexDump(l_reader.cur(), l_reader.remaining());
}

} // namespace ERRORLOG
