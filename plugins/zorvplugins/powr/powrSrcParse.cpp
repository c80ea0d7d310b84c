// Reference codes of the power component (component 0x2700, logs of the
// service processor): the code, the rack and unit of hex word 2, the
// untranslated code of hex word 3 when the code marks one, and the four user
// data words. Every code is shown this way, whatever its value.

#include <cstdio>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskparser.h>
#include <voskusrparser.h>

namespace
{

typedef void (*parser_t)(VoskUsrParser& i_parser, const SrciSrc& i_src);

struct voskSrcParser
{
    uint32_t iv_uid;
    parser_t iv_parser;
};

const uint16_t UNTRANSLATED_MARK = 0x1F00;

// Prints one word of the reference code.
void printWord(VoskUsrParser& i_parser, const char* i_label, const char* i_format, uint32_t i_value)
{
    i_parser.PrintString(i_label, vosk::FormatValue(i_format, i_value).c_str());
}

void Parse_8720(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    // The reference code: the ASCII field (its 32 characters, which the
    // section always ends with a NUL) read as a hexadecimal number of at most
    // eight digits.
    unsigned int l_code = 0;
    if (sscanf(i_src.getAsciiString(), "%8X", &l_code) != 1)
        l_code = 0;

    uint32_t l_n = 0;
    const uint32_t* l_words = i_src.getHexData(l_n);

    printWord(i_parser, "Ref Code", "%08X", l_code);
    if (l_n < 1)
        return;
    printWord(i_parser, "Rack", "%04X", l_words[0] >> 8);
    printWord(i_parser, "Unit", "%02X", l_words[0] & 0xFF);
    if (l_n < 2)
        return;
    if ((l_code & 0xFFFF) == UNTRANSLATED_MARK)
        printWord(i_parser, "Untranslated SRC", "%08X", l_words[1]);

    static const char* const s_userData[] = {"User Data 1", "User Data 2", "User Data 3", "User Data 4"};
    for (uint8_t k = 1; i_src.hasUserDataWord(k); ++k)
        printWord(i_parser, s_userData[k - 1], "%08X", i_src.userDataWord(k));
}

// Only the first row's printer is used: every power reference code is shown
// by it.
const voskSrcParser g_ParserList[] = {
    {0x11001F02, Parse_8720},
    {0x11008720, Parse_8720},
    {0, nullptr},
};

bool SrcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    g_ParserList[0].iv_parser(i_parser, i_src);
    return false;
}

vosk::SrcPlugin g_SrcPlugin(0x2700, SrcDataParse, VOSK_CID_SP);

} // namespace
