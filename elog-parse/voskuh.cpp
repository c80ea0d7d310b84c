/*
 * Reads and prints the user header section. The constructor builds a default header, unflatten
 * fills the fields in stream order, and print writes them through the formatter.
 */
#include <voskuh.h>

#include <voskparser.h>

VoskUH::VoskUH(VoskBase& i_parent)
    : VoskBase(i_parent), iv_header(VOSK_SID_USER_HEADER, 16, 1, 0, 0), iv_ssid(0), iv_scope(VOSK_SCOPE_PLATFORM),
      iv_severity(0), iv_etype(0), iv_rc(0), iv_domain(0), iv_vector(0), iv_actions(0), iv_reserved1(0)
{
}

void VoskUH::unflatten(UtilStream& i_stream)
{
    iv_header.unflatten(i_stream);
    // The extraction order follows the byte layout after the section header; reordering these
    // would shift every field.
    i_stream >> iv_ssid >> iv_scope >> iv_severity >> iv_etype >> iv_rc >> iv_domain >> iv_vector >> iv_actions >>
        iv_reserved1;
}

void VoskUH::print(VoskParser& i_parser)
{
    iv_header.print(flatSize(), i_parser);
    i_parser.PrintFailingSubSystem(iv_ssid);
    i_parser.PrintSeverity(iv_severity);
    i_parser.PrintEventType(iv_etype);
    i_parser.PrintNumber("Return Code", "0x%08X", iv_rc);
    i_parser.PrintActions(iv_actions);
    // iv_reserved1 is split into bytes: bits 16-23, 8-15 and 0-7 become the three status
    // arguments, so 0x00010203 gives 1, 2 and 3. The XML formatter takes the first and last of
    // these as bools.
    if (reserved1Valid())
        i_parser.PrintActionStatus((iv_reserved1 >> 16) & 0xFF, static_cast<uint8_t>(iv_reserved1 >> 8),
                                   iv_reserved1 & 0xFF);
}
