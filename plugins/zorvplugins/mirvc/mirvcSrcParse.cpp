// Reference-code describers of component MIRVC_COMP_ID for logs of the service
// processor: the key is the controller's module ID (the top byte of user data
// word 4 and the module ID byte of the reference code) followed by the reason
// code; the row of that key prints the description lines of the code.

#include <cstdint>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskusrparser.h>
#include "../zorvsrclines.h"
#include "mirvcDataParse.h"

namespace MIRVC
{

namespace
{

/// Printer of one row of the table.
typedef void (*parser_t)(VoskUsrParser& i_parser, const SrciSrc& i_src);

/// A row of the table: the key and its printer; {0, null} ends the table.
struct mirvcSrcParser
{
    uint32_t iv_uid;
    parser_t iv_parser;
};

/// User data word i_userdata_num (1 to 4), hex word i_userdata_num + 5 of the
/// reference code; 0 when the reference code does not hold that word.
uint32_t get_usrword(const SrciSrc& i_src, uint8_t i_userdata_num)
{
    return i_src.userDataWord(i_userdata_num);
}

/// A choosing row picks its variant by the extended reason code: the low 24
/// bits of user data word 4.
constexpr uint32_t EXT_RC_MASK = 0xFFFFFF;

} // namespace

// The printers Parse_<module>_<reason> and the table g_ParserList.
#include "mirvcSrcParseTable.h"

namespace
{

bool SrcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    const uint32_t l_key = (get_usrword(i_src, 4) & 0xFF000000) | static_cast<uint32_t>(i_src.moduleId()) << 16 |
                           i_src.reasonCode();
    for (const mirvcSrcParser* l_row = g_ParserList; l_row->iv_uid != 0; ++l_row)
    {
        if (l_row->iv_uid == l_key)
        {
            l_row->iv_parser(i_parser, i_src);
            return true;
        }
    }
    return false;
}

vosk::SrcPlugin g_SrcPlugin(MIRVC_COMP_ID, SrcDataParse, VOSK_CID_SP);

} // namespace

} // namespace MIRVC
