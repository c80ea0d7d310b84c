// Reference-code describers of component MIRVC_COMP_ID for logs of the service
// processor: the key is the controller's module ID (the top byte of user data
// word 4 and the module ID byte of the reference code) followed by the reason
// code; the row of that key prints the description lines of the code.

#include <cstdint>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskusrparser.h>
#include <voskutility.h>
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

/// The lines of a row, or of one variant of a choosing row: devdesc,
/// moduleid, reasoncode, userdata1, userdata2 and userdata4, null where the
/// row has no such line; and the extended reason code that selects it.
struct MirvcSrcVariant
{
    uint32_t    iv_extRc;
    const char* iv_texts[6];
};

const char* const g_labels[6] = {"devdesc", "moduleid", "reasoncode", "userdata1", "userdata2", "userdata4"};

constexpr uint32_t EXT_RC_MASK = 0xFFFFFF;

/// User data word i_userdata_num (1 to 4), hex word i_userdata_num + 5 of the
/// reference code; 0 when the reference code does not hold that word.
uint32_t get_usrword(const SrciSrc& i_src, uint8_t i_userdata_num)
{
    return i_src.userDataWord(i_userdata_num);
}

/// A row of one variant prints it; a choosing row prints the first variant
/// whose value is the extended reason code, else its last one.
void printVariants(VoskUsrParser& i_parser, const SrciSrc& i_src, const MirvcSrcVariant* i_variants, int i_count)
{
    const MirvcSrcVariant* l_chosen = &i_variants[i_count - 1];
    if (i_count > 1)
    {
        const uint32_t l_extRc = get_usrword(i_src, 4) & EXT_RC_MASK;
        for (int i = 0; i < i_count - 1; ++i)
            if (i_variants[i].iv_extRc == l_extRc)
            {
                l_chosen = &i_variants[i];
                break;
            }
    }
    for (int i = 0; i < 6; ++i)
        if (l_chosen->iv_texts[i])
            i_parser.PrintString(g_labels[i], l_chosen->iv_texts[i]);
}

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
