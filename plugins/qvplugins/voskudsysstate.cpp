/*
 * Prints the boot step held in the record's first two bytes as decimal numbers, and any further
 * bytes as a hex dump.
 */
#include <voskudsysstate.h>

#include <utilbufreader.h>
#include <voskudfields.h>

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
    // A buffer shorter than two bytes prints only the length complaint. One of exactly two bytes
    // prints both steps and no dump.
    if (i_buflen < TOTAL_SIZE)
    {
        voskudPrintBadLength(i_parser, "State Buffer length", TOTAL_SIZE, l_reader);
        return;
    }
    i_parser.PrintNumber("Current Major Istep", "%d", l_reader.u8());
    i_parser.PrintNumber("Current Minor Istep", "%d", l_reader.u8());
    if (!l_reader.atEnd())
        i_parser.PrintHexDump(l_reader.cur(), l_reader.remaining());
}

} // namespace ERRORLOG
