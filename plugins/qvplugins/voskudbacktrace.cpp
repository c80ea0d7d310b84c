// Back-traces of the error-log component.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <symbols.h>
#include <utilbufreader.h>
#include <voskudbacktrace.h>

namespace ERRORLOG
{

const std::vector<std::string> g_voskudSymbolFiles = {
    "/nfs/data/qvicore.syms",
    "/maint/data/qvicore.syms",
    "qvicore.syms",
};

namespace
{

const char* const VOSKUD_BT_LABEL = "Backtrace";
const char* const VOSKUD_BT_NO_SYMBOLS = "Symbols not found";
const char* const VOSKUD_BT_SYMBOL_FILE = "qvicore.syms";
/// Every symbol naming the log entry's constructor prints as just this.
const char* const VOSKUD_BT_ENTRY_CTOR = "VoskEntry::VoskEntry";

} // namespace

void voskudPrintBackTrace(VoskUsrParser& i_parser, const void* i_pBuffer, uint32_t i_buflen,
                          const std::vector<std::string>& i_symbolFiles)
{
    qvSymbolTable l_table;
    bool l_found = false;
    // Files are tried in order and the loop stops at the first whose readSymbols returns 0, so
    // later files are never read.
    for (const std::string& l_file : i_symbolFiles)
    {
        if (l_table.readSymbols(l_file.c_str()) == 0)
        {
            l_found = true;
            break;
        }
    }
    // When no file reads, one notice names the bare file name and the frames still print.
    if (!l_found)
        i_parser.PrintString(VOSKUD_BT_NO_SYMBOLS, VOSKUD_BT_SYMBOL_FILE);

    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // Each whole 8 bytes is one frame, numbered from 0; a tail shorter than 8 bytes is not
    // printed.
    for (uint32_t i = 0; l_reader.has(8); ++i)
    {
        uint64_t    l_address = l_reader.u64();
        const char* l_name = l_table.nearestSymbol(l_address);
        // Any symbol containing the constructor text is shortened to exactly that text.
        if (l_name && strstr(l_name, VOSKUD_BT_ENTRY_CTOR))
            l_name = VOSKUD_BT_ENTRY_CTOR;

        char l_prefix[48];
        // The format gives, for example, "# 3 0000000000001234" for frame 3 at 0x1234; the symbol
        // name is appended only when one was found.
        snprintf(l_prefix, sizeof(l_prefix), "#%2" PRIu32 " %016" PRIX64, i, l_address);
        std::string l_line(l_prefix);
        if (l_name)
            l_line.append(" ").append(l_name);
        // Only the first frame carries the label; later frames print under an empty one.
        i_parser.PrintString(i == 0 ? VOSKUD_BT_LABEL : "", l_line.c_str());
    }
}

void VoskUserDetailsParserBackTrace::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                           const uint32_t i_buflen) const
{
    voskudPrintBackTrace(i_parser, i_pBuffer, i_buflen, g_voskudSymbolFiles);
}

} // namespace ERRORLOG
