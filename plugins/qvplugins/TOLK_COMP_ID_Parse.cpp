// Data plug-in of component TOLK_COMP_ID, the hardware-procedure framework,
// for logs of the host firmware: return codes, failure data and the error of a
// failed initial-program-load step.

#include <qvfwPlatHwpErrParser.h>
#include <qvfwPlatHwpErrParserFFDC.h>
#include <tolkUdParserFactory.h>
#include <voskplugins.h>
#include <voskudfields.h>

using ERRORLOG::VoskUdField;

namespace
{

// The step error: the ID of the error log that holds it, then its reason
// code; bytes after these two words are not shown.
const VoskUdField g_istepError[] = {
    {4, "See error log ID:", "0x%X"},
    {4, "Reasoncode:", "0x%X"},
};

bool myDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    return ERRORLOG::voskUdParse<Gorm2::TolkUserDetailsParserFactory>(i_parser, i_buffer, i_buflen, i_ver, i_sst);
}

vosk::DataPlugin g_DataPlugin(qvfw::TOLK_COMP_ID, myDataParse, VOSK_CID_KESTLE);

} // namespace

const Gorm2::HwpReturnCode* Gorm2::qvfwFindHwpRc(uint32_t i_rc)
{
    return vosk::SortedLookup(i_rc, g_hwpReturnCodes, g_hwpReturnCodeCount, &HwpReturnCode::code);
}

void Gorm2::qvfwParseHwpRc(VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen)
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    uint32_t l_rc = l_reader.u32();
    if (l_reader.failed())
    {
        // Too short to hold a code: only the bytes there are shown.
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }
    const HwpReturnCode* l_row = qvfwFindHwpRc(l_rc);
    if (l_row)
    {
        i_parser.PrintString("HwpReturnCode", l_row->name);
        i_parser.PrintString("HWP Error description", l_row->description);
        return;
    }
    i_parser.PrintNumber("Unrecognized Error ID", "0x%x", l_rc);
    UtilBufReader l_all(i_pBuffer, i_buflen);
    ERRORLOG::voskudDumpRest(i_parser, l_all);
}

void Gorm2::QvfwPlatUserDetailsParserHwpRcValue::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                       const uint32_t i_buflen) const
{
    qvfwParseHwpRc(i_parser, i_pBuffer, i_buflen);
}

void Gorm2::QvfwPlatUserDetailsParserHwpFfdc::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                    const uint32_t i_buflen) const
{
    qvfwParseHwpFfdc(i_parser, i_pBuffer, i_buflen);
}

void ISTEP_ERROR::HwpUserDetailsParserIstep::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                   const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_istepError);
}
