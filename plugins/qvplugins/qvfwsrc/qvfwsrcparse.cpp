/*
 * Prints the description lines of an SRC from a row table keyed by reason code and module id; when
 * no row matches, it prints nothing and returns false.
 */
#include <qvfwsrc/qvfwsrcparse.h>

namespace ERRORLOG
{

bool qvfwSrcPrintRow(VoskUsrParser& i_parser, const SrciSrc& i_src, const SrcParseRows* i_rows, int i_count)
{
    // Example: reason code 0x1234 with module id 0x05 gives key 0x123405.
    const uint32_t l_key = static_cast<uint32_t>(i_src.reasonCode()) << 8 | i_src.moduleId();
    const SrcParseRows* l_row = vosk::TableLookup(l_key, i_rows, i_count);
    if (!l_row)
        return false;
    const SrcParseRow& l_r = l_row->iv_Val;
    i_parser.PrintString("devdesc", l_r.description);
    i_parser.PrintString("moduleid", l_r.moduleName);
    i_parser.PrintString("reasoncode", l_r.reasonName);
    // Each row adds lineCount label/text lines after its three fixed lines.
    for (uint8_t i = 0; i < l_r.lineCount; ++i)
        i_parser.PrintString(l_r.lines[i].label, l_r.lines[i].text);
    return true;
}

} // namespace ERRORLOG
