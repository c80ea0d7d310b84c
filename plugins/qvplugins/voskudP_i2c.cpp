/*
 * Shows the parameters of an EEPROM or an I2C access, each described by one field table read in
 * order from the start of the buffer. Each table opens with a heading and a field naming the
 * operation. Each parse method only wraps the buffer in a reader and hands it, with its table, to
 * voskudPrintFields.
 */
#include <voskudP_i2c.h>

#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

// The operation byte: 0 read, 1 write.
const vosk::HashItem<> g_eepromOps[] = {{0, "EEPROM Read"}, {1, "EEPROM Write"}};
// Any operation byte other than 0 or 1 gets the fallback name.
const VoskUdNames g_eepromOpNames = {g_eepromOps, nullptr, vosk::TableSize(g_eepromOps), "Unknown EEPROM Operation"};

const vosk::HashItem<> g_i2cOps[] = {{0, "I2C Read"}, {1, "I2C Write"}};
const VoskUdNames g_i2cOpNames = {g_i2cOps, nullptr, vosk::TableSize(g_i2cOps), "Unknown I2C Operation"};

// The first member of each entry is the field's size in bytes, followed by its label and print
// format.
const VoskUdField g_eepromParms[] = {
    {0, "EEPROM Parameters", nullptr, VoskUdKind::Heading},
    {1, nullptr, nullptr, VoskUdKind::NameHeading, &g_eepromOpNames},
    {1, "Op Type Value", "%.2lX"},
    {4, "Target HUID", "%.8lX"},
    {8, "Length I/O Buff", "%.16lX"},
    {8, "Chip", "%.16lX"},
    {8, "Offset", "%.16lX"},
    {8, "Port", "%.16lX"},
    {8, "Engine", "%.16lX"},
    {8, "Device Address", "%.16lX"},
    {1, "Address Size", "%.2lX"},
    {8, "Write Page Size", "%.16lX"},
    {8, "Device Size (in KB)", "%.16lX"},
    {8, "Chip Count", "%.16lX", VoskUdKind::Number, nullptr, 2},
    {8, "Write Cycle Time", "%.16lX"},
};

// Unlike the EEPROM table, port and engine are single bytes here, and a two-byte divisor sits
// between the eight-byte speed and the polling interval.
const VoskUdField g_i2cParms[] = {
    {0, "I2C Parameters", nullptr, VoskUdKind::Heading},
    {1, nullptr, nullptr, VoskUdKind::NameHeading, &g_i2cOpNames},
    {1, "Op Type Value", "%.2lX"},
    {4, "Target HUID", "%.8lX"},
    {8, "Length I/O Buff", "%.16lX"},
    {8, "Access Type", "%.16lX"},
    {1, "Port", "%.2lX"},
    {1, "Engine", "%.2lX"},
    {8, "Device Address", "%.16lX"},
    {1, "Flag: skip_mode_setup", "%.2lX"},
    {1, "Flag: with_stop", "%.2lX"},
    {1, "Flag: read_not_write", "%.2lX"},
    {8, "Bus Speed (kbits/sec)", "%.16lX"},
    {2, "Bit Rate Divisor", "%.4lX"},
    {8, "Polling Interval (ns)", "%.16lX"},
    {8, "Timeout Count", "%.16lX"},
};

} // namespace

void EEPROM::UdParserEepromParms::parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                                        const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // Passing the version lets the Chip Count entry, marked 2, appear only for sections of version
    // 2 or higher. The I2C table has no such entry, so its parser drops the version.
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_eepromParms, i_version);
}

void I2C::UdParserI2CParms::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_i2cParms);
}
