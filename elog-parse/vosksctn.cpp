/*
 * Reads section headers and builds the matching section object for each one. Create reads a header
 * from the stream and, by section id, constructs an SRC, extended header, machine-type or generic
 * user-data section through the parent, or returns null for ids it skips. CreateUnknown makes the
 * same choice for a header the caller has already read, with its own list of skipped ids.
 * VoskSctnHdr::print stores the length it is given before printing.
 */
#include <vosksctn.h>

#include <cstring>
#include <new>

#include <voskED.h>
#include <voskextduh.h>
#include <voskparser.h>
#include <vosksrc.h>
#include <vosksysmtms.h>
#include <vosktoolutils.h>
#include <voskud.h>

void VoskSctnHdr::unflatten(UtilStream& i_stream)
{
    i_stream >> iv_sid >> iv_slen >> iv_ver >> iv_sst >> iv_compId;
}

void VoskSctnHdr::print(uint32_t i_len, VoskParser& i_parser)
{
    // The size passed in replaces the length read from the stream.
    iv_slen = static_cast<voskslen_t>(i_len);
    vosk::PrintSectionHeader(i_parser, iv_sid);
    i_parser.PrintNumber("Section Version", "%i", iv_ver);
    i_parser.PrintNumber("Sub-section type", "%i", iv_sst);
    // The component label depends on whether this is the user header.
    vosk::PrintCompName(i_parser, iv_sid == VOSK_SID_USER_HEADER ? "Log Committed by" : "Created by", iv_compId);
}

VoskSctn::VoskSctn(UtilStream&, VoskSctnHdr& i_header, VoskBase& i_parent) : VoskBase(i_parent), iv_header(i_header)
{
}

VoskSctn::VoskSctn(uint16_t i_sid, voskslen_t i_slen, voskver_t i_ver, vosksubsec_t i_sst, comp_id_t i_compId,
                   VoskBase& i_parent)
    : VoskBase(i_parent), iv_header(i_sid, i_slen, i_ver, i_sst, i_compId)
{
}

VoskSctn::VoskSctn(const VoskSctn& i_right, VoskBase& i_parent) : VoskBase(i_parent), iv_header(i_right.iv_header) {}

void VoskSctn::print(VoskParser&) {}

uint8_t* VoskSctn::readBody(UtilStream& i_stream, uint32_t& io_size)
{
    // An empty body gives null and leaves io_size at 0.
    if (io_size == 0)
        return nullptr;
    uint8_t* l_data = static_cast<uint8_t*>(alloc(io_size));
    if (!l_data)
        throw std::bad_alloc();
    // io_size becomes the count actually read, which can be smaller near the end of the stream.
    io_size = i_stream.read(l_data, io_size);
    return l_data;
}

// The base section cannot be trimmed and reports false for any size.
bool VoskSctn::Trim(uint32_t)
{
    return false;
}

VoskSctn* VoskSctn::Create(VoskBase& i_parent, UtilStream& i_stream)
{
    VoskSctnHdr l_hdr;
    l_hdr.unflatten(i_stream);
    switch (l_hdr.iv_sid)
    {
        case VOSK_SID_PRIMARY_SRC:
        case VOSK_SID_SECONDARY_SRC:
            // Placement new with the parent, so the section is allocated through it.
            return new (i_parent) VoskSrc(i_stream, l_hdr, i_parent);
        case VOSK_SID_EXTENDED_HEADER:
            return new (i_parent) VoskExtdUH(i_stream, l_hdr, i_parent);
        case VOSK_SID_MACHINE_TYPE:
            return new (i_parent) VoskSysMtms(i_stream, l_hdr, i_parent);
        case VOSK_SID_CALL_HOME:
        case VOSK_SID_EXT_USER_DEFINED:
        case VOSK_SID_MFG_INFORMATION:
        case VOSK_SID_SOFTWARE_ERROR:
            // These ids produce no section, and the caller gets null.
            return nullptr;
        default:
            // Any id not listed becomes a generic user-data section.
            return new (i_parent) VoskUD(i_stream, l_hdr, i_parent);
    }
}

VoskSctn* VoskSctn::CreateUnknown(VoskBase& i_parent, UtilStream& i_stream, VoskSctnHdr& i_header)
{
    switch (i_header.iv_sid)
    {
        case VOSK_SID_DUMP_LOCATOR:
        case VOSK_SID_ENV_INFO:
        case VOSK_SID_EPOW:
        case VOSK_SID_PELLO_ID:
        case VOSK_SID_IO_EVENT:
        case VOSK_SID_PARTITION:
        case VOSK_SID_LOGICAL_RESOURCE:
            return nullptr;
        case VOSK_SID_EXT_USER_DEFINED:
            return new (i_parent) VoskED(i_stream, i_header, i_parent);
        default:
            return new (i_parent) VoskUD(i_stream, i_header, i_parent);
    }
}
