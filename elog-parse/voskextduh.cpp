/*
 * Reads and prints the extended user header section: an iv_mtms block, two firmware version
 * strings, a reference time and a length-prefixed symptom ID. Each text field becomes a terminated
 * C string after reading.
 */
#include <voskextduh.h>

#include <cstring>
#include <voskparser.h>

VoskExtdUH::VoskExtdUH(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent)
    : VoskSctn(i_stream, i_header, i_parent), iv_mtms(), iv_FwReleasedVer(), iv_FwSubSysDrvVer(), iv_reserved0(0),
      iv_commnreftime(), iv_reserved1(0), iv_reserved2(0), iv_symidlen(0), iv_symid()
{
    unflatten(i_stream);
}

void VoskExtdUH::unflatten(UtilStream& i_stream)
{
    iv_mtms.unflatten(i_stream);
    i_stream.read(iv_FwReleasedVer, 16);
    i_stream.read(iv_FwSubSysDrvVer, 16);
    i_stream >> iv_reserved0 >> iv_commnreftime >> iv_reserved1 >> iv_reserved2 >> iv_symidlen;
    // A length over 80 is not read, so the stream stays before the ID and iv_symid keeps its
    // earlier contents. Otherwise the terminator goes after the bytes actually read: length 20
    // with 12 available ends the string at index 12.
    if (iv_symidlen <= 80)
    {
        uint32_t l_got = i_stream.read(iv_symid, iv_symidlen);
        Validate(i_stream);
        iv_symid[l_got] = 0;
    }
    // Each version field is read as 16 raw bytes and terminated at index 16, so a field filled
    // completely still prints all 16 characters.
    iv_FwReleasedVer[16] = 0;
    iv_FwSubSysDrvVer[16] = 0;
}

void VoskExtdUH::Validate(UtilStream& i_stream)
{
    if (iv_header.iv_sid != VOSK_SID_EXTENDED_HEADER || iv_header.iv_ver != 1)
        i_stream.setLastError(i_stream.getLastError());
}

// The static form prints the section passed in, not this object.
void VoskExtdUH::print(VoskParser& i_parser, VoskExtdUH& i_section)
{
    i_section.iv_header.print(i_section.flatSize(), i_parser);
    i_section.iv_mtms.print(i_parser, true);
    i_parser.PrintString("FW Released Ver", i_section.iv_FwReleasedVer);
    i_parser.PrintString("FW SubSys Version", i_section.iv_FwSubSysDrvVer);
    i_parser.PrintTimeStamp("Common Ref Time", i_section.iv_commnreftime);
    i_parser.PrintNumber("Symptom Id Len", "%d", i_section.iv_symidlen);
    i_parser.PrintString("Symptom Id", i_section.iv_symid);
}
