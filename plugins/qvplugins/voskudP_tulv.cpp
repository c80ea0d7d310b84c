#include <voskudP_tulv.h>

#include <cstdio>
#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdFieldAt;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

const VoskUdField g_presence[] = {
    {0, "Tulv Presence", nullptr, VoskUdKind::Heading},
    {4, "Slave", "%.8lX"},
    {4, "Master", "%.8lX"},
    {1, "Type", "%.2lX"},
    {1, "Port", "%.2lX"},
    {1, "Cascade", "%.2lX"},
    {2, "Flags", "%.4lX"},
};
// Not shown: the number of port bytes (2) and the port to mark (8).
constexpr uint32_t PRESENCE_PORTS_HEADER = 10;

// Unlike the EEPROM and I2C records, 1 means read here.
const vosk::HashItem<> g_tulvOps[] = {{1, "Tulv Read"}, {0, "Tulv Write"}};
const VoskUdNames g_tulvOpNames = {g_tulvOps, nullptr, vosk::TableSize(g_tulvOps), "Unknown Tulv Operation"};

// The operation byte ends the record but chooses the heading.
const VoskUdFieldAt g_operation[] = {
    {12, {1, nullptr, nullptr, VoskUdKind::NameHeading, &g_tulvOpNames}},
    {0, {4, "Op Target", "%.8lX"}},
    {4, {8, "Address", "%.8lX", VoskUdKind::Low32}},
};

} // namespace

void TULV::UdParserPresence::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                   const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (!ERRORLOG::voskudPrintFields(i_parser, l_reader, g_presence))
        return;
    if (!l_reader.has(PRESENCE_PORTS_HEADER))
    {
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }
    uint16_t l_slaveSize = l_reader.u16();
    uint64_t l_index = l_reader.u64();

    i_parser.PrintHeading("Detected Slaves");
    // The port bytes end at the end of the data, whatever the count says.
    for (uint32_t l_mport = 0; l_mport < l_slaveSize && l_reader.has(1); ++l_mport)
    {
        char l_label[16];
        snprintf(l_label, sizeof(l_label), l_mport == l_index ? " *Master%u*" : " Master%u", l_mport);
        i_parser.PrintNumber(l_label, "%.2lX", l_reader.u8());
    }
}

void TULV::UdParserOperation::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                    const uint32_t i_buflen) const
{
    ERRORLOG::voskudPrintFieldsAt(i_parser, i_pBuffer, i_buflen, g_operation, true);
}
