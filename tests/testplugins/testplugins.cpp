// Plug-ins used by the tests, registered through static objects exactly as
// the real plug-ins are. Component 0x7E00 of creator 'T' is used by no real
// plug-in.

#include <cstdio>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskusrparser.h>

namespace
{

// Prints the data length, version and subsection type; declines subsection
// type 0xFF after printing one line, so that the core's dump follows it.
bool testDataParse(VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver, vosksubsec_t i_sst)
{
    (void)i_data;
    i_parser.PrintNumber("Test Data Length", "%u", i_len);
    i_parser.PrintNumber("Test Data Version", "%u", i_ver);
    i_parser.PrintNumber("Test Data Subsection", "%u", i_sst);
    return i_sst != 0xFF;
}

// Prints what a reference-code plug-in reads of the reference code.
bool testSrcParse(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    uint32_t l_count = 0;
    const uint32_t* l_words = i_src.getHexData(l_count);
    i_parser.PrintNumber("Test Reason Code", "0x%04X", i_src.reasonCode());
    i_parser.PrintNumber("Test Module Id", "0x%02X", i_src.moduleId());
    i_parser.PrintNumber("Test Word Count", "%u", l_count);
    i_parser.PrintNumber("Test Word 9", "0x%08X", l_words[7]);
    i_parser.PrintString("Test Ascii", i_src.getAsciiString());
    return true;
}

vosk::DataPlugin g_DataPlugin(0x7E00, testDataParse, static_cast<voskCreator>('T'));
vosk::SrcPlugin g_SrcPlugin(0x7E00, testSrcParse, static_cast<voskCreator>('T'));

} // namespace
