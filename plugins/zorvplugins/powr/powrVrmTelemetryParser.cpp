/*
 * Decodes one drawer's voltage-regulator telemetry record and prints it while reading, as boxed
 * text or as XML depending on the concrete type of the output parser. parse() checks the version,
 * then parseDrawer works down through the timestamp table, the rails, their data sets and each
 * datum. Every read goes through parseUint8, parseUint16 or parseString, which refuse to read past
 * the buffer, and any refusal or bad value returns false straight up the chain. The timestamp
 * table is read in full before any rail, because data sets refer to timestamps by index into
 * iv_timestampList. Each level brackets its output with a print...Start/print...End pair, and only
 * a level that succeeds prints its End.
 */
#include "powrVrmTelemetryParser.h"

#include <cmath>
#include <cstdio>
#include <voskutility.h>
#include <voskxmlparser.h>

namespace
{

// Name and unit printed for one datum type; both point at string literals in g_dataTypes.
struct DataType
{
    const char* name;
    const char* unit;
};

// A type byte with no row here, such as 3 or 18, makes getDataTypeProperties fail and stops the
// whole parse.
const vosk::HashItem<uint32_t, DataType> g_dataTypes[] = {
    {dev_actions::TELEMETRY_TYPE_IOUT, {"iout", "A"}},
    {dev_actions::TELEMETRY_TYPE_IOUT_PEAK, {"iout-peak", "A"}},
    {dev_actions::TELEMETRY_TYPE_IOUT_VALLEY, {"iout-valley", "A"}},
    {dev_actions::TELEMETRY_TYPE_TEMPERATURE, {"temperature", "C"}},
    {dev_actions::TELEMETRY_TYPE_TEMPERATURE_PEAK, {"temperature-peak", "C"}},
    {dev_actions::TELEMETRY_TYPE_VOUT, {"vout", "V"}},
    {dev_actions::TELEMETRY_TYPE_VOUT_PEAK, {"vout-peak", "V"}},
    {dev_actions::TELEMETRY_TYPE_VOUT_VALLEY, {"vout-valley", "V"}},
};

} // namespace

// iv_outputIsXml is fixed here from the dynamic type of the output parser, and every print method
// picks its layout from it.
VrmTelemetryParser::VrmTelemetryParser(VoskUsrParser& i_voskParser, const void* i_buffer, uint32_t i_bufferLength,
                                       voskver_t i_version)
    : iv_voskParser(i_voskParser), iv_reader(i_buffer, i_bufferLength), iv_version(i_version),
      iv_outputIsXml(dynamic_cast<VoskXmlParser*>(&i_voskParser) != nullptr)
{
}

bool VrmTelemetryParser::parse()
{
    // A record of any other version prints nothing at all and returns false.
    if (iv_version != POWR_DEFAULT_VER)
        return false;
    printVrmTelemetryStart();
    // On a fault the closing section end of the telemetry heading is skipped.
    if (!parseDrawer())
        return false;
    printVrmTelemetryEnd();
    return true;
}

// Takes the top five bits as the exponent and the low eleven as the mantissa, and sign-extends
// each by subtracting its field's range when its top bit is set. Example: 0xE8C8 gives exponent
// 29, hence -3, and mantissa 200, so the value is 200 × 2^-3 = 25.0. 0x07FF gives exponent 0 and
// mantissa 2047, hence -1, so the value is -1.0.
double VrmTelemetryParser::convertLinearToDouble(uint16_t i_reading)
{
    int l_exponent = i_reading >> 11;
    if (l_exponent >= 16)
        l_exponent -= 32;
    int l_mantissa = i_reading & 0x7FF;
    if (l_mantissa >= 1024)
        l_mantissa -= 2048;
    return std::ldexp(static_cast<double>(l_mantissa), l_exponent);
}

// ---- Reading -----------------------------------------------------------------

bool VrmTelemetryParser::parseDrawer()
{
    uint8_t l_drawer;
    // The drawer number is the first byte. An empty buffer fails here, after only the telemetry
    // heading has printed.
    if (!parseUint8(l_drawer))
        return false;
    printDrawerStart(l_drawer);
    // Timestamps must be read before the rails, because their data sets index into the timestamp
    // list.
    if (!parseTimestampList() || !parseVrmMasterList())
        return false;
    printDrawerEnd();
    return true;
}

bool VrmTelemetryParser::parseTimestampList()
{
    uint16_t l_count;
    // A count of zero is accepted, but then the index check in parseDataSet rejects every data
    // set.
    if (!parseUint16(l_count))
        return false;
    for (uint16_t i = 0; i < l_count; ++i)
    {
        BCD_time8_t l_time;
        // A record cut inside a timestamp fails before that timestamp is stored.
        if (!parseUint16(l_time.year) || !parseUint8(l_time.month) || !parseUint8(l_time.day) ||
            !parseUint8(l_time.hours) || !parseUint8(l_time.minutes) || !parseUint8(l_time.seconds) ||
            !parseUint8(l_time.hundredths))
            return false;
        iv_timestampList.push_back(l_time);
    }
    return true;
}

bool VrmTelemetryParser::parseVrmMasterList()
{
    uint8_t l_rails;
    if (!parseUint8(l_rails))
        return false;
    for (uint8_t i = 0; i < l_rails; ++i)
    {
        std::string l_name;
        // The name is read before its heading prints, so a bad name leaves no empty rail section.
        if (!parseString(l_name))
            return false;
        printRailStart(l_name);
        if (!parseDataSetList())
            return false;
        printRailEnd();
    }
    return true;
}

bool VrmTelemetryParser::parseDataSetList()
{
    uint16_t l_sets;
    if (!parseUint16(l_sets))
        return false;
    printDataSetListStart();
    for (uint16_t i = 0; i < l_sets; ++i)
        if (!parseDataSet())
            return false;
    printDataSetListEnd();
    return true;
}

bool VrmTelemetryParser::parseDataSet()
{
    uint16_t l_index;
    // An index equal to or above the number of timestamps fails. With 3 timestamps, index 2 is the
    // last valid one.
    if (!parseUint16(l_index) || l_index >= iv_timestampList.size())
        return false;
    const BCD_time8_t l_time = iv_timestampList[l_index];
    uint8_t l_data;
    if (!parseUint8(l_data))
        return false;
    // A datum count of zero gives a data set that prints nothing.
    for (uint8_t i = 0; i < l_data; ++i)
        if (!parseDatum(l_time))
            return false;
    return true;
}

bool VrmTelemetryParser::parseDatum(const BCD_time8_t& i_timestamp)
{
    uint8_t l_type;
    uint16_t l_reading;
    if (!parseUint8(l_type) || !parseUint16(l_reading))
        return false;
    const char* l_name;
    const char* l_unit;
    // An unknown type fails after its three bytes have been consumed, and nothing is printed for
    // it.
    if (!getDataTypeProperties(l_type, l_name, l_unit))
        return false;
    printDatum(i_timestamp, l_name, convertLinearToDouble(l_reading), l_unit);
    return true;
}

bool VrmTelemetryParser::parseString(std::string& o_name)
{
    o_name.clear();
    // Reads one byte at a time. A NUL ends the name, so an immediate NUL gives an empty name. A
    // byte outside printable ASCII 0x20 to 0x7E fails, and running out of bytes before a NUL also
    // fails.
    while (bytesLeft() != 0)
    {
        uint8_t c = iv_reader.u8();
        if (c == 0)
            return true;
        if (c < 0x20 || c > 0x7E)
            return false;
        o_name += static_cast<char>(c);
    }
    return false;
}

bool VrmTelemetryParser::parseUint8(uint8_t& o_value)
{
    // The length check comes first, so the reader is only asked for bytes it holds.
    if (bytesLeft() < 1)
        return false;
    o_value = iv_reader.u8();
    return true;
}

bool VrmTelemetryParser::parseUint16(uint16_t& o_value)
{
    if (bytesLeft() < 2)
        return false;
    o_value = iv_reader.u16();
    return true;
}

bool VrmTelemetryParser::getDataTypeProperties(uint8_t i_type, const char*& o_name, const char*& o_unit)
{
    // Looks the type byte up among the g_dataTypes rows by key, widened to the table's key type;
    // no row means failure.
    const auto* l_row = vosk::TableLookup(static_cast<uint32_t>(i_type), g_dataTypes, vosk::TableSize(g_dataTypes));
    if (!l_row)
        return false;
    o_name = l_row->iv_Val.name;
    o_unit = l_row->iv_Val.unit;
    return true;
}

// ---- Printing ------------------------------------------------------------------

void VrmTelemetryParser::printVrmTelemetryStart()
{
    // The XML heading is a single word, while text output gets a blank line and a spaced title.
    if (iv_outputIsXml)
        iv_voskParser.PrintHeading("VrmTelemetry");
    else
    {
        iv_voskParser.PrintBlank();
        iv_voskParser.PrintHeading("VRM Telemetry");
    }
}

void VrmTelemetryParser::printVrmTelemetryEnd()
{
    // Closes the heading opened by printVrmTelemetryStart.
    iv_voskParser.PrintSectionEnd(true);
}

void VrmTelemetryParser::printDrawerStart(uint8_t i_drawer)
{
    iv_voskParser.PrintDivider();
    iv_voskParser.PrintHeading("Drawer");
    iv_voskParser.PrintNumber("Number", "%u", i_drawer);
}

void VrmTelemetryParser::printDrawerEnd()
{
    iv_voskParser.PrintSectionEnd(true);
}

void VrmTelemetryParser::printRailStart(const std::string& i_name)
{
    iv_voskParser.PrintDivider();
    iv_voskParser.PrintHeading("Rail");
    iv_voskParser.PrintString("Name", i_name.c_str());
    iv_voskParser.PrintBlank();
}

void VrmTelemetryParser::printRailEnd()
{
    iv_voskParser.PrintSectionEnd(true);
}

void VrmTelemetryParser::printDataSetListStart()
{
    // Column headings go to text output only; in XML each datum carries its fields as named
    // values.
    if (iv_outputIsXml)
        return;
    iv_voskParser.PrintString("Time", "Type                      : Value");
    iv_voskParser.PrintString("-------------------", "--------------------      : -------------");
}

// Prints nothing in either format, but keeps the start/end pairing in parseDataSetList.
void VrmTelemetryParser::printDataSetListEnd() {}

void VrmTelemetryParser::printDatum(const BCD_time8_t& i_timestamp, const char* i_type, double i_value,
                                    const char* i_unit)
{
    if (iv_outputIsXml)
    {
        // The formatter takes the year in its wire form, big-endian.
        BCD_time8_t l_time = i_timestamp;
        // Writes the high byte at the lower address, so the year bytes end up in wire order on any
        // host: a year of 0x1234 is stored as the bytes 0x12, 0x34.
        uint8_t* l_year = reinterpret_cast<uint8_t*>(&l_time.year);
        l_year[0] = static_cast<uint8_t>(i_timestamp.year >> 8);
        l_year[1] = static_cast<uint8_t>(i_timestamp.year & 0xFF);
        iv_voskParser.PrintHeading("Datum");
        iv_voskParser.PrintTimeStamp("time", l_time);
        iv_voskParser.PrintString("type", i_type);
        // The value is narrowed to float for the XML formatter; text output keeps the double.
        iv_voskParser.PrintFloatNumber("value", "%f", static_cast<float>(i_value));
        iv_voskParser.PrintString("unit", i_unit);
        iv_voskParser.PrintSectionEnd(true);
        return;
    }
    // The BCD fields print as hex so their digits read as decimal, for example month 0x12 prints
    // as 12. The 19 characters of MM/DD/YYYY HH:MM:SS plus the NUL fill the 20-byte buffer
    // exactly.
    char l_label[20];
    snprintf(l_label, sizeof(l_label), "%02X/%02X/%04X %02X:%02X:%02X", i_timestamp.month, i_timestamp.day,
             i_timestamp.year, i_timestamp.hours, i_timestamp.minutes, i_timestamp.seconds);
    char l_value[80];
    // The type name is left-justified in 25 columns to line up under the column heading; snprintf
    // truncates anything beyond 79 characters.
    snprintf(l_value, sizeof(l_value), "%-25s : %f %s", i_type, i_value, i_unit);
    iv_voskParser.PrintString(l_label, l_value);
}
