// Reference-code plug-in of component 0x2600 for logs of the service
// processor: adds the description lines of a known reference code after the
// section's own lines. The key is the module ID (bits 8-15 of hex word 3) in
// bits 16-23 and the reason code in bits 0-15; the printers and the table are
// generated from plaskSrcRows.txt by tools/plasksrcgen.py.

#include <cstdint>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskusrparser.h>
#include "../zorvsrclines.h"

namespace
{

const comp_id_t PLASK_COMP_ID = 0x2600;

typedef void (*parser_t)(VoskUsrParser& i_parser, const SrciSrc& i_src);

/// A row of the parser table; the table ends in the row {0, null}.
struct plaskSrcParser
{
    uint32_t iv_uid;
    parser_t iv_parser;
};

/// User data word i_userdata_num (1 to 4), hex word i_userdata_num + 5; 0 when
/// the reference code does not hold it.
uint32_t get_word(const SrciSrc& i_src, uint8_t i_userdata_num)
{
    return i_src.userDataWord(i_userdata_num);
}

#include "plaskSrcParserList.inc"

bool SrcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    const uint32_t l_key = (static_cast<uint32_t>(i_src.moduleId()) << 16) | i_src.reasonCode();
    for (const plaskSrcParser* l_row = g_ParserList; l_row->iv_uid != 0; ++l_row)
    {
        if (l_row->iv_uid == l_key)
        {
            l_row->iv_parser(i_parser, i_src);
            return true;
        }
    }
    return false;
}

vosk::SrcPlugin g_SrcPlugin(PLASK_COMP_ID, SrcDataParse, VOSK_CID_SP);

} // namespace
