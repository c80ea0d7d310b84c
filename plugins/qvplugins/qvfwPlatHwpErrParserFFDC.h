#ifndef QVFWPLATHWPERRPARSERFFDC_H
#define QVFWPLATHWPERRPARSERFFDC_H
// Decoder of the failure data that a hardware procedure captured.

#include <cstdint>
#include <voskusrparser.h>

namespace Gorm2
{

/// Prints the failure data held in the i_buflen bytes at i_pBuffer: a
/// big-endian 32-bit failure-data ID, then the data of that ID. Prints the
/// whole data itself, including its fallback lines; reads no byte beyond
/// i_buflen.
void qvfwParseHwpFfdc(VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen);

} // namespace Gorm2

#endif
