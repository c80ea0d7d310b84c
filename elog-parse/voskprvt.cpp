/*
 * Reads a private header section from a stream, first its section header and then its fixed fields
 * in stream order, and prints the timestamps, creator subsystem, CSSVER text and the platform log
 * and entry ids through the parser.
 */
#include <voskprvt.h>

#include <cstring>
#include <voskparser.h>
#include <vosktoolutils.h>

VoskPrvt::VoskPrvt(UtilStream& i_stream, VoskBase& i_parent)
    : VoskBase(i_parent), iv_created(), iv_committed(), iv_cid(0), iv_reserved0(0), iv_commitflag(false),
      iv_sctns(0), iv_reserved1(0), iv_cssver(), iv_plid(0), iv_eid(0)
{
    unflatten(i_stream);
}

void VoskPrvt::unflatten(UtilStream& i_stream)
{
    iv_header.unflatten(i_stream);
    i_stream >> iv_created >> iv_committed >> iv_cid >> iv_reserved0 >> iv_commitflag >> iv_sctns >> iv_reserved1 >>
        iv_cssver >> iv_plid >> iv_eid;
}

void VoskPrvt::print(VoskParser& i_parser)
{
    // The header prints this section's flat size as its length.
    iv_header.print(flatSize(), i_parser);
    i_parser.PrintTimeStamp("Created at", iv_created);
    i_parser.PrintTimeStamp("Committed at", iv_committed);
    vosk::PrintCreatorSubSystem(i_parser, iv_cid);
    char l_cssver[9];
    // iv_cssver carries no terminator, so its 8 bytes are copied into a 9-byte buffer and
    // terminated there.
    memcpy(l_cssver, iv_cssver, 8);
    l_cssver[8] = 0;
    i_parser.PrintString("CSSVER", l_cssver);
    i_parser.PrintNumber("Platform Log Id", "0x%08X", iv_plid);
    i_parser.PrintNumber("Entry Id", "0x%08X", iv_eid);
}
