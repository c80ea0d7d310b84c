#include <voskudP_velm.h>

#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdFieldAt;
using ERRORLOG::VoskUdKind;

namespace
{

// The address frame in front of every structure.
const VoskUdField g_frame[] = {
    {4, "Phys Addr Hi", "%.8lX"},
    {4, "Phys Addr Lo", "%.8lX"},
    {4, "Virt Addr Hi", "%.8lX"},
    {4, "Virt Addr Lo", "%.8lX"},
};
constexpr uint32_t FRAME_SIZE = 16;

// NACA fields, at structure offsets. The single byte at 0x1B7 is shown under
// the label of the field at 0x30, zero-filled to 16 digits.
const VoskUdFieldAt g_naca[] = {
    {0x00, {8, "SPIRA-H", "%.16llX"}},
    {0x30, {8, "Legacy Spira", "%.16llX"}},
    {0xA0, {4, "Legacy SPIRA size", "%.8X"}},
    {0x1B7, {1, "Legacy Spira", "%.16llX"}},
};

const VoskUdFieldAt g_spira[] = {
    {0x02, {6, "Eyecatcher", nullptr, VoskUdKind::Text}},
    {0x0A, {4, "Version", "%.8X"}},
    {0x34, {4, "Num Tuples", "%.8X"}},
};
constexpr uint32_t SPIRA_NUM_TUPLES = 0x34;
constexpr uint32_t SPIRA_TUPLES = 0x40;

const VoskUdField g_tuple[] = {
    {8, "Address", "%.16llX"},
    {2, "Allocated Count", "%.4X"},
    {2, "Actual Count", "%.4X"},
    {4, "Allocated Size", "%.8X"},
    {4, "Actual Size", "%.8X"},
};

// Prints the heading, the address frame and the record size. False when the
// record is shorter than the frame: then the addresses that fit and a dump of
// the rest have been printed, and nothing more is to be.
bool printFrame(VoskUsrParser& i_parser, const char* i_heading, const void* i_pBuffer, uint32_t i_buflen)
{
    i_parser.PrintHeading(i_heading);
    i_parser.PrintBlank();
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (!ERRORLOG::voskudPrintFields(i_parser, l_reader, g_frame))
        return false;
    i_parser.PrintNumber("Byte Size", "%.8lX", i_buflen);
    return true;
}

// The structure bytes after the frame (valid once printFrame returned true).
const uint8_t* structure(const void* i_pBuffer)
{
    return static_cast<const uint8_t*>(i_pBuffer) + FRAME_SIZE;
}

void dumpStructure(VoskUsrParser& i_parser, const uint8_t* i_data, uint32_t i_len)
{
    i_parser.PrintHexDump(i_data, i_len);
    i_parser.PrintBlank();
}

} // namespace

void RUNTIME::UdParserNaca::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    if (!printFrame(i_parser, "NACA", i_pBuffer, i_buflen))
        return;
    uint32_t l_buflen = i_buflen - FRAME_SIZE;
    if (l_buflen == 0)
        return;
    dumpStructure(i_parser, structure(i_pBuffer), l_buflen);
    ERRORLOG::voskudPrintFieldsAt(i_parser, structure(i_pBuffer), l_buflen, g_naca, false);
}

void RUNTIME::UdParserSpira::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    if (!printFrame(i_parser, "SPIRA", i_pBuffer, i_buflen))
        return;
    uint32_t l_buflen = i_buflen - FRAME_SIZE;
    if (l_buflen == 0)
        return;
    const uint8_t* l_struct = structure(i_pBuffer);
    dumpStructure(i_parser, l_struct, l_buflen);
    ERRORLOG::voskudPrintFieldsAt(i_parser, l_struct, l_buflen, g_spira, false);

    // No count unless the count field is present.
    UtilBufReader l_reader(l_struct, l_buflen);
    uint32_t l_numTuples = l_reader.skip(SPIRA_NUM_TUPLES) ? l_reader.u32() : 0;

    for (uint32_t i = 0; i < l_numTuples; ++i)
    {
        i_parser.PrintNumber("  Tuple#", "%d", i);
        uint64_t l_offset = SPIRA_TUPLES + uint64_t(UdParserTuple::TUPLE_SIZE) * i;
        if (l_buflen < l_offset + UdParserTuple::TUPLE_PRINTED_SIZE)
            break;
        UdParserTuple::parse(i_parser, const_cast<uint8_t*>(l_struct + l_offset));
    }
}

void RUNTIME::UdParserTuple::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    if (!printFrame(i_parser, "Tuple", i_pBuffer, i_buflen))
        return;
    uint32_t l_buflen = i_buflen - FRAME_SIZE;
    // Fewer than 24 structure bytes are not shown at all.
    if (l_buflen < 24)
        return;
    const uint8_t* l_struct = structure(i_pBuffer);
    dumpStructure(i_parser, l_struct, l_buflen);
    if (l_buflen >= TUPLE_SIZE)
        parse(i_parser, const_cast<uint8_t*>(l_struct));
}

void RUNTIME::UdParserTuple::parse(VoskUsrParser& i_parser, void* i_pBuffer)
{
    UtilBufReader l_reader(i_pBuffer, TUPLE_PRINTED_SIZE);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_tuple);
}
