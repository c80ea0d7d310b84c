// Failure data of hardware procedures, until its decoder lands: the bytes as a
// hex dump.

#include <qvfwPlatHwpErrParserFFDC.h>

#include <voskudfields.h>

void Gorm2::qvfwParseHwpFfdc(VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen)
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudDumpRest(i_parser, l_reader);
}
