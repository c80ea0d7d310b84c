/*
 * Builds a section with an opaque body. After the section header it reads one creator-subsystem
 * byte, skips three reserved bytes, and copies the rest of the section, which print shows as a hex
 * dump.
 */
#include <voskED.h>

#include <voskparser.h>
#include <vosktoolutils.h>

VoskED::VoskED(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent)
    : VoskSctn(i_stream, i_header, i_parent), iv_Data(nullptr), iv_Size(0), iv_CreatorSubSystem('E'),
      iv_Reserved1(0), iv_Reserved2(0), iv_Reserved3(0)
{
    i_stream >> iv_CreatorSubSystem;
    i_stream.seek(3, UtilStream::CURRENT);
    // slen counts 12 bytes ahead of the body, so slen 76 gives 64 body bytes and slen 12 or less
    // gives none.
    iv_Size = iv_header.iv_slen > 12 ? iv_header.iv_slen - 12u : 0u;
    iv_Data = readBody(i_stream, iv_Size);
}

// The copy takes the header and creator byte but starts with no body bytes.
VoskED::VoskED(const VoskED& i_right, VoskBase& i_parent)
    : VoskSctn(i_right, i_parent), iv_Data(nullptr), iv_Size(0), iv_CreatorSubSystem(i_right.iv_CreatorSubSystem),
      iv_Reserved1(0), iv_Reserved2(0), iv_Reserved3(0)
{
}

VoskED::~VoskED()
{
    free(iv_Data);
}

VoskSctn* VoskED::clone(VoskBase& i_parent) const
{
    return new (i_parent) VoskED(*this, i_parent);
}

void VoskED::print(VoskParser& i_parser)
{
    iv_header.print(flatSize(), i_parser);
    vosk::PrintCreatorSubSystem(i_parser, iv_CreatorSubSystem);
    i_parser.PrintBlank();
    i_parser.PrintHexDump(iv_Data, iv_Size);
    i_parser.PrintBlank();
    i_parser.PrintSectionEnd(false);
}
