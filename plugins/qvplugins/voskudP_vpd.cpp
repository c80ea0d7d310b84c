/*
 * Prints the two fixed-layout records of the VPD component, each from a VoskUdField table through
 * voskudPrintFields over a reader bounded by the given length. The version is ignored, so every
 * field applies.
 */
#include <voskudP_vpd.h>

#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

// Unlike the EEPROM and I2C records, 1 means read here.
const vosk::HashItem<> g_vpdOps[] = {{1, "VPD Read"}, {0, "VPD Write"}};
// With no unknown format, an operation byte other than 0 or 1 shows this fixed text as its
// heading.
const VoskUdNames g_vpdOpNames = {g_vpdOps, nullptr, vosk::TableSize(g_vpdOps), "Unknown VPD Operation"};

// The data fields take 1+4+8+8+8 = 29 bytes. For example, a 20-byte record prints the heading,
// target and buffer length (13 bytes), then dumps the last 7 bytes.
const VoskUdField g_vpdParms[] = {
    {0, "VPD Parameters", nullptr, VoskUdKind::Heading},
    {1, nullptr, nullptr, VoskUdKind::NameHeading, &g_vpdOpNames},
    {4, "Target", "%.8lX"},
    {8, "Length of I/O Buffer", "%.16lX"},
    {8, "Record", "%.16lX"},
    {8, "Keyword", "%.16lX"},
};

// The data fields take 4 + 7*8 = 60 bytes; the heading consumes none.
const VoskUdField g_configParms[] = {
    {0, "VPD Config Parameters", nullptr, VoskUdKind::Heading},
    {4, "Target", "%.8lX"},
    {8, "Record", "%.16lX"},
    {8, "Keyword", "%.16lX"},
    {8, "Location", "%.16lX"},
    {8, "Read Farsk Config", "%.16lX"},
    {8, "Read HW Config", "%.16lX"},
    {8, "Write Farsk Config", "%.16lX"},
    {8, "Write HW Config", "%.16lX"},
};

} // namespace

void VPD::UdParserVpdParms::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_vpdParms);
}

void VPD::UdParserConfigParms::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                     const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_configParms);
}
