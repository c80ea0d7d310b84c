// Data plug-in of component 0x2600 for logs of the service processor: the
// factory of the record parsers, the callback, and the seven record parsers.
//
// A record shorter than its fixed part is declined (the core then shows it as
// a hex dump). The thermal record, whose length follows from counts inside it,
// prints its fan zones and sensors as long as each one lies wholly within the
// data, and shows whatever is left as a hex dump.

#include "plaskLogParse.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utilbufreader.h>
#include <voskplugins.h>
#include <voskudfields.h>
#include <voskusrparser.h>
#include "plaskutility.h"

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdFieldAt;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

// Each subsection type of component 0x2600 is bound to one record parser class by the factory
// G_factory, and the callback asks the factory for the parser of the subsection type and returns
// that parser's answer. Each parser wraps the caller's bytes in a UtilBufReader limited to the
// passed length, checks the fixed part with has() and then reads it field by field in record
// order. It prints labeled lines through VoskUsrParser, and hands any bytes left over to
// printRest. Code-to-text tables are small vosk::HashItem lists looked up through
// ERRORLOG::voskudName. G_factory is defined before g_DataPlugin in this translation unit, so the
// factory is fully built before the plug-in object is constructed.
const comp_id_t PLASK_COMP_ID = 0x2600;

/// "0xNN  (NAME)": a byte and its name.
void printByteAndName(VoskUsrParser& i_parser, const char* i_label, uint8_t i_value, const char* i_name)
{
    // Eighty bytes hold the value and any name; snprintf cuts a longer name short instead of
    // writing past the buffer.
    char l_text[80];
    snprintf(l_text, sizeof(l_text), "0x%02X  (%s)", i_value, i_name);
    i_parser.PrintString(i_label, l_text);
}

void printState(VoskUsrParser& i_parser, const char* i_label, uint8_t i_state)
{
    // The raw byte is printed next to its name, so a state code the lookup does not know still
    // shows its value.
    printByteAndName(i_parser, i_label, i_state, state_string(static_cast<mirvStateId>(i_state)));
}

/// A heading and a hex dump of what the reader has left, when anything is left.
void printRest(VoskUsrParser& i_parser, UtilBufReader& io_in, const char* i_heading)
{
    // With nothing left, no heading is printed, so a record of exactly its fixed length ends
    // without an empty section.
    if (io_in.atEnd())
        return;
    i_parser.PrintHeading(i_heading);
    ERRORLOG::voskudDumpRest(i_parser, io_in);
}

// ---- Power-management summary ---------------------------------------------------

const uint32_t AMBREL_LEN = 25;

// The four mode bytes open the record in this order, one byte each.
const char* const g_modeLabels[] = {"System Required Mode", "Target Mode", "Customer Mode", "Current Customer Setting"};

/// Time in mode, by the whole minutes it holds: the unit is the largest whose
/// row the minutes reach.
struct TimeUnit
{
    // The least number of whole minutes for which this row is used.
    uint32_t    fromMinutes;
    const char* label;
    uint32_t    minutesPerUnit;
};
// Rows run from the largest unit down and the first row reached wins. For example, 7200 seconds is
// 120 minutes, which is below 240, so it prints 120 minutes; 360000 seconds is 6000 minutes, which
// reaches 5760, so it prints 4 days, because the division truncates.
const TimeUnit g_timeUnits[] = {
    {5760, "Time in Mode (days)", 1440},
    {240, "Time in Mode (hours)", 60},
    {1, "Time in Mode (minutes)", 1},
};

/// A frequency in MHz; zero prints zeroText, or no line when that is null.
struct Frequency
{
    // The label of the line.
    const char* label;
    // Printed when the value is zero.
    const char* zeroText;
};
// A zero shown this way for the minimum, power-save and nominal frequencies.
const char* const UNDEFINED_UNTIL_IPL = "0 MHz  (undefined until IPL)";
// Six 16-bit values in record order; a zero FFO frequency prints no line at all.
const Frequency g_frequencies[] = {
    {"Min Frequency", UNDEFINED_UNTIL_IPL},
    {"Power Save Frequency", UNDEFINED_UNTIL_IPL},
    {"Nominal Frequency", UNDEFINED_UNTIL_IPL},
    {"Turbo Frequency", "0 MHz"},
    {"Ultra Turbo Frequency", "0 MHz"},
    {"FFO Frequency", nullptr},
};

// Configuration code 0 is the only named code; any other code takes the table's last text.
const vosk::HashItem<> g_firmwareConfigs[] = {{0, "Marlix"}};
const VoskUdNames g_firmwareConfigNames = {g_firmwareConfigs, nullptr, vosk::TableSize(g_firmwareConfigs), "SUVIN"};

void printTimeInMode(VoskUsrParser& i_parser, uint32_t i_seconds)
{
    // Whole minutes only: under 60 seconds gives 0, which no row reaches, so "Unavailable" is
    // printed.
    uint32_t l_minutes = i_seconds / 60;
    for (const TimeUnit& l_unit : g_timeUnits)
    {
        if (l_minutes >= l_unit.fromMinutes)
        {
            i_parser.PrintNumber(l_unit.label, "%d", l_minutes / l_unit.minutesPerUnit);
            return;
        }
    }
    i_parser.PrintString("Time in Mode", "Unavailable");
}

// ---- Controller error-log record ------------------------------------------------

const uint32_t MIRV_ELOG_LEN = 17;

/// The poll-response bytes 0 to 8, one line each.
const char* const g_pollLabels[] = {
    "Status",           "Configuration Data Needed", "Current MIRV State", "Current system power management mode",
    "Reserved",         "MIRV state change request", "Error log ID",       "Extended status",
    "DCA reset request",
};

// ---- Truncated message ----------------------------------------------------------

const uint32_t MSG_HEADER_LEN = 8;

// Thread codes of the truncated-message record.
const vosk::HashItem<> g_threads[] = {
    {PLASK_THREAD_MAIN, "main"}, {PLASK_THREAD_KIVO, "KIVO"}, {PLASK_THREAD_AMBREL, "Ambrel"}};
const VoskUdNames g_threadNames = {g_threads, nullptr, vosk::TableSize(g_threads), "UNKNOWN"};

// An instance byte of 0xFF means the master; any other value is printed as an instance number.
const uint8_t MASTER_INSTANCE = 0xFF;

// ---- Resets ---------------------------------------------------------------------

const uint32_t KIVO_RESET_LEN = 5;
// 60 bytes: 4 one-byte fields, the 4-byte HUID, 7 one-byte fields, the 40-byte poll response, 1
// pad byte and the 4-byte IPL reset count (4 + 4 + 7 + 40 + 1 + 4).
const uint32_t MIRV_RESET_LEN = 60;
const uint32_t LAST_POLL_RSP_LEN = 40;

// The backup master has no text of its own.
const vosk::HashItem<> g_roles[] = {{KIVO_MIRV_MASTER, "MASTER"}, {KIVO_MIRV_SLAVE, "SLAVE"}};
// A role code not in the table, the backup master included, prints "UNKNOWN".
const VoskUdNames g_roleNames = {g_roles, nullptr, vosk::TableSize(g_roles), "UNKNOWN"};

// ---- Power-cap summaries --------------------------------------------------------

const uint32_t PCAP_SUMMARY_LEN = 36;

// In the order they are shown, which is not the order of the record.
const VoskUdFieldAt g_pcapPowers[] = {
    {0, {2, "Number of processors", "%d"}},
    {2, {2, "Total Nominal Proc Power", "%5dW"}},
    {4, {2, "Total Turbo Proc Power", "%5dW"}},
    {6, {2, "Total Min Proc Power", "%5dW"}},
    {14, {2, "Total Nominal Mem Power", "%5dW"}},
    {16, {2, "Total Turbo Mem Power", "%5dW"}},
    {18, {2, "Total Powercap Mem Power", "%5dW"}},
    {8, {2, "Max Power Per Node", "%5dW"}},
    {10, {2, "Fixed resources", "%5dW"}},
    {12, {2, "PCI Power", "%5dW"}},
};
// Caps are shown with the DVFS minimum first, although it comes last in the record.
const VoskUdFieldAt g_pcapCaps[] = {
    {34, {2, "DVFS Min Cap", "%5dW"}},
    {24, {2, "Soft Min Cap", "%5dW"}},
    {26, {2, "Min Cap", "%5dW"}},
    {28, {2, "Max Cap", "%5dW"}},
    {30, {2, "Oversubscription Cap", "%5dW"}},
    {32, {2, "Turbo Cap", "%5dW"}},
};
// The current cap is read on its own because a zero here prints "disabled" instead of a wattage.
const uint32_t PCAP_CURRENT_OFFSET = 22;

// ---- Thermal record -------------------------------------------------------------

const uint8_t AMBIENT_UNAVAILABLE = 0xFF;
// A speed of 0xFFFF prints "N/A" for a floor or target.
const uint16_t FAN_SPEED_UNAVAILABLE = 0xFFFF;
// Altitude is shown in meters only when the register version field equals this value.
const uint16_t ALTITUDE_REGISTER_VERSION = 2;

void printFanSpeed(VoskUsrParser& i_parser, const char* i_label, uint16_t i_rpm)
{
    // Only the floor and target go through here; the current range is printed as two raw numbers.
    if (i_rpm == FAN_SPEED_UNAVAILABLE)
        i_parser.PrintString(i_label, "N/A");
    else
        i_parser.PrintNumber(i_label, "%5d RPM", i_rpm);
}

/// The shortest power-cap or thermal record that is shown: their parts are
/// read while they fit, but fewer bytes than this hold nothing to show.
const uint32_t MIN_VARIABLE_LEN = 4;

// ---- Registration ---------------------------------------------------------------

plaskVoskUsrDataParserFactory G_factory;

// The callback below is registered for service-processor logs of this component.
vosk::DataPlugin g_DataPlugin(PLASK_COMP_ID, PlaskLogDataParse, VOSK_CID_SP);

} // namespace

// One layout for every version, so the version is ignored.
bool plaskAMBREL_DATA_TYPE::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    // 25 bytes: 4 mode bytes, the 4-byte time, six 2-byte frequencies, the state byte, the capping
    // flag, the 2-byte cap and the configuration byte (4 + 4 + 12 + 1 + 1 + 2 + 1). Past this
    // check the fixed reads need no further test.
    if (!l_in.has(AMBREL_LEN))
        return false;
    for (const char* l_label : g_modeLabels)
    {
        uint8_t l_mode = l_in.u8();
        printByteAndName(i_parser, l_label, l_mode, mode_string(static_cast<plaskSysPwrMode>(l_mode)));
    }
    printTimeInMode(i_parser, l_in.u32());
    for (const Frequency& l_freq : g_frequencies)
    {
        uint16_t l_mhz = l_in.u16();
        if (l_mhz != 0)
            i_parser.PrintNumber(l_freq.label, "%d MHz", l_mhz);
        else if (l_freq.zeroText)
            i_parser.PrintString(l_freq.label, l_freq.zeroText);
    }
    i_parser.PrintString("MIRV State", state_string(static_cast<mirvStateId>(l_in.u8())));
    i_parser.PrintBool("Power Capping Enabled", l_in.u8() != 0);
    i_parser.PrintNumber("Current Power Cap", "%d W", l_in.u16());
    i_parser.PrintString("Firmware Configuration", ERRORLOG::voskudName(g_firmwareConfigNames, l_in.u8()));
    printRest(i_parser, l_in, "Additional Data");
    return true;
}

bool plaskMIRV_ELOG_DATA_TYPE::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer,
                                     uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    // 17 bytes: node, HESK, state, two reset counts and the unthrottle byte (6), then the 11
    // poll-response bytes.
    if (!l_in.has(MIRV_ELOG_LEN))
        return false;
    // The string returned by FormatValue lives until the end of the statement, so its c_str()
    // stays valid for the call.
    i_parser.PrintString("Node number", vosk::FormatValue("0x%02X", l_in.u8()).c_str());
    i_parser.PrintString("HESK number", vosk::FormatValue("0x%02X", l_in.u8()).c_str());
    i_parser.PrintString("MIRV state", state_string(static_cast<mirvStateId>(l_in.u8())));
    char l_text[80];
    // Both counts are read into variables first, because the order in which function arguments are
    // evaluated is unspecified; two u8() calls inside snprintf's arguments could swap the numbers.
    uint8_t l_first = l_in.u8();
    uint8_t l_second = l_in.u8();
    snprintf(l_text, sizeof(l_text), "{%i,%i}", l_first, l_second);
    i_parser.PrintString("Reset count", l_text);
    i_parser.PrintString("Unthrottle bit", vosk::FormatValue("0x%02X", l_in.u8()).c_str());
    i_parser.PrintString("MIRV poll response", "11 bytes");
    unsigned l_byte = 0;
    for (const char* l_label : g_pollLabels)
    {
        // Poll-response bytes are numbered 0 to 8 here; bytes 9 and 10 are printed together below.
        snprintf(l_text, sizeof(l_text), "0x%02X, (poll response byte %u)", l_in.u8(), l_byte++);
        i_parser.PrintString(l_label, l_text);
    }
    // As above, read in a fixed order before formatting, with byte 9 printed as the high byte.
    l_first = l_in.u8();
    l_second = l_in.u8();
    snprintf(l_text, sizeof(l_text), "0x%02X%02X, (poll response byte 9-10)", l_first, l_second);
    i_parser.PrintString("Reserved", l_text);
    return true;
}

bool plaskMSG_DATA_TRUNCATED::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    if (!l_in.has(MSG_HEADER_LEN))
        return false;
    // Header of 8 bytes: type (2), length (2), instance, node, thread and a reserved byte.
    i_parser.PrintNumber("Message Type", "0x%04X", l_in.u16());
    i_parser.PrintNumber("Data Length", "%d", l_in.u16());
    uint8_t l_instance = l_in.u8();
    if (l_instance == MASTER_INSTANCE)
        i_parser.PrintString("MIRV Instance", "Master");
    else
        i_parser.PrintNumber("MIRV Instance", "%d", l_instance);
    i_parser.PrintNumber("Node", "%d", l_in.u8());
    i_parser.PrintString("Thread", ERRORLOG::voskudName(g_threadNames, l_in.u8()));
    i_parser.PrintNumber("Reserved", "0x%02X", l_in.u8());
    printRest(i_parser, l_in, "Data (may be truncated)");
    return true;
}

bool plaskPLASK_ELOG_TYPE_KIVO_RESET::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer,
                                            uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    // Node, mode, state and the two flags; the mode byte is skipped and not shown.
    if (!l_in.has(KIVO_RESET_LEN))
        return false;
    i_parser.PrintNumber("Node", "0x%02X", l_in.u8());
    l_in.skip(1); // mode
    printState(i_parser, "State", l_in.u8());
    i_parser.PrintBool("Needs reset?", l_in.u8() != 0);
    i_parser.PrintBool("Safe mode?", l_in.u8() != 0);
    printRest(i_parser, l_in, "Data (may be truncated)");
    return true;
}

bool plaskPLASK_ELOG_TYPE_MIRV_RESET::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer,
                                            uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    if (!l_in.has(MIRV_RESET_LEN))
        return false;
    // Every field is read before anything is printed, because the print order differs from the
    // record order: the IPL reset count, last in the record, is shown after the slave count.
    uint8_t l_node = l_in.u8();
    uint8_t l_instance = l_in.u8();
    uint8_t l_role = l_in.u8();
    bool l_capable = l_in.u8() != 0;
    uint32_t l_huid = l_in.u32();
    uint8_t l_state = l_in.u8();
    bool l_failed = l_in.u8() != 0;
    bool l_needsReset = l_in.u8() != 0;
    uint8_t l_resetCountM = l_in.u8();
    uint8_t l_resetCountS = l_in.u8();
    bool l_commEst = l_in.u8() != 0;
    bool l_pollValid = l_in.u8() != 0;
    // A pointer into the caller's buffer; the 60-byte check guarantees all 40 bytes are there.
    const uint8_t* l_lastPollRsp = l_in.bytes(LAST_POLL_RSP_LEN);
    l_in.skip(1); // pad
    uint32_t l_iplResetCount = l_in.u32();

    i_parser.PrintNumber("Node", "0x%02X", l_node);
    i_parser.PrintNumber("MIRV Instance", "0x%02X", l_instance);
    i_parser.PrintString("Role", ERRORLOG::voskudName(g_roleNames, l_role));
    i_parser.PrintBool("Master Capable?", l_capable);
    i_parser.PrintNumber("HUID", "0x%08X", l_huid);
    printState(i_parser, "State", l_state);
    i_parser.PrintBool("Failed?", l_failed);
    i_parser.PrintBool("Needs reset?", l_needsReset);
    i_parser.PrintNumber("Reset Count as Master", "%d", l_resetCountM);
    i_parser.PrintNumber("Reset Count as Slave", "%d", l_resetCountS);
    i_parser.PrintNumber("Reset Count since IPL", "%u", l_iplResetCount);
    i_parser.PrintBool("Comm Established?", l_commEst);
    i_parser.PrintBool("Poll valid?", l_pollValid);
    i_parser.PrintHeading("Last Poll Response");
    i_parser.PrintHexDump(l_lastPollRsp, LAST_POLL_RSP_LEN);
    printRest(i_parser, l_in, "Data (may be truncated)");
    return true;
}

bool plaskPLASK_ELOG_TYPE_PCAP_DATA::parse(voskver_t, VoskUsrParser& i_parser, const void* i_buffer,
                                           uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    // Fewer than 4 bytes are declined; 4 to 35 bytes hold no whole summary and appear only in the
    // hex dump.
    if (!l_in.has(MIN_VARIABLE_LEN))
        return false;
    uint8_t l_node = 0;
    // Each whole 36-byte summary is one node, numbered from 0 in record order; a partial tail goes
    // to the dump.
    while (l_in.has(PCAP_SUMMARY_LEN))
    {
        const uint8_t* l_summary = l_in.bytes(PCAP_SUMMARY_LEN);
        i_parser.PrintDivider();
        char l_heading[32];
        snprintf(l_heading, sizeof(l_heading), "Node %d Power Values", l_node++);
        i_parser.PrintHeading(l_heading);
        ERRORLOG::voskudPrintFieldsAt(i_parser, l_summary, PCAP_SUMMARY_LEN, g_pcapPowers, false);
        i_parser.PrintBlank();
        ERRORLOG::voskudPrintFieldsAt(i_parser, l_summary, PCAP_SUMMARY_LEN, g_pcapCaps, false);
        // A two-byte reader decodes the current cap with the same byte order as the other fields.
        UtilBufReader l_current(l_summary + PCAP_CURRENT_OFFSET, 2);
        uint16_t l_cap = l_current.u16();
        if (l_cap != 0)
            i_parser.PrintNumber("Current Power Cap", "%5dW", l_cap);
        else
            i_parser.PrintString("Current Power Cap", "disabled");
    }
    printRest(i_parser, l_in, "Additional data");
    return true;
}

bool plaskPLASK_ELOG_TYPE_THERMAL_DATA::parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer,
                                              uint32_t i_buflen) const
{
    UtilBufReader l_in(i_buffer, i_buflen);
    if (!l_in.has(MIN_VARIABLE_LEN))
        return false;

    uint8_t l_ambient = l_in.u8();
    if (l_ambient == AMBIENT_UNAVAILABLE)
        i_parser.PrintString("Ambient", "Unavailable");
    else
        i_parser.PrintNumber("Ambient", "%d C", l_ambient);
    i_parser.PrintBool("Outside Environment Window", l_in.u8() != 0);

    // Each part is read from a copy of the reader and printed only when it
    // lies wholly within the data; the first part that does not is shown,
    // with everything after it, as a hex dump.
    bool l_whole = true;
    // Only versions above 1 carry the altitude register version and the meters.
    if (i_ver > 1)
    {
        // Reading from a copy leaves l_in at the altitude bytes when they are cut short, so those
        // bytes reach the dump.
        UtilBufReader l_part = l_in;
        uint16_t l_registerVersion = l_part.u16();
        uint16_t l_meters = l_part.u16();
        l_whole = !l_part.failed();
        if (l_whole)
        {
            if (l_registerVersion == ALTITUDE_REGISTER_VERSION)
                i_parser.PrintNumber("Altitude", "%d meters", l_meters);
            else
                i_parser.PrintString("Altitude", "N/A");
            l_in = l_part;
        }
    }

    // When the data ends before the zone count, l_whole turns false and the sensors are not tried.
    if (l_whole && l_in.has(1))
    {
        uint8_t l_zones = l_in.u8();
        // Each zone takes 9 bytes (zone byte and four 16-bit speeds). For example, a count of 3
        // with 20 bytes after it prints two zones (18 bytes), then stops at the third; its 2 bytes
        // are dumped and the sensors are skipped.
        for (uint32_t i = 0; i < l_zones && l_whole; ++i)
        {
            UtilBufReader l_part = l_in;
            uint8_t l_zone = l_part.u8();
            uint16_t l_floor = l_part.u16();
            uint16_t l_target = l_part.u16();
            uint16_t l_low = l_part.u16();
            uint16_t l_high = l_part.u16();
            l_whole = !l_part.failed();
            if (!l_whole)
                break;
            i_parser.PrintBlank();
            i_parser.PrintNumber("Fan Zone", "%d", l_zone);
            printFanSpeed(i_parser, "Floor", l_floor);
            printFanSpeed(i_parser, "Target", l_target);
            char l_range[40];
            snprintf(l_range, sizeof(l_range), "%5d - %d RPM", l_low, l_high);
            i_parser.PrintString("Current", l_range);
            l_in = l_part;
        }
    }
    else
        l_whole = false;

    // Sensors are read only when every zone fitted.
    if (l_whole && l_in.has(1))
    {
        uint8_t l_sensors = l_in.u8();
        for (uint32_t i = 0; i < l_sensors; ++i)
        {
            UtilBufReader l_part = l_in;
            std::string l_name;
            std::string l_type;
            // The name and the type each carry a one-byte length before their bytes; the length is
            // read before field() runs, because arguments are evaluated before the call.
            l_part.field(l_part.u8(), l_name);
            l_part.field(l_part.u8(), l_type);
            const uint8_t* l_temps = l_part.bytes(4);
            // A sensor cut short leaves l_in at its start, so it and everything after it are
            // dumped.
            if (l_part.failed())
                break;
            i_parser.PrintBlank();
            i_parser.PrintString("Name", l_name.c_str());
            i_parser.PrintString("Type", l_type.c_str());
            i_parser.PrintNumber("Current", "%2d C", l_temps[0]);
            i_parser.PrintNumber("Minimum", "%2d C", l_temps[1]);
            i_parser.PrintNumber("Maximum", "%2d C", l_temps[2]);
            i_parser.PrintNumber("Average", "%2d C", l_temps[3]);
            l_in = l_part;
        }
    }

    // The blank line keeps the dump apart from the last printed part.
    if (!l_in.atEnd())
        i_parser.PrintBlank();
    printRest(i_parser, l_in, "Additional data");
    return true;
}

/// A refused registration means the list above is wrong: the program stops
/// before it could decode a record with the wrong parser.
template <class T>
void plaskVoskUsrDataParserFactory::registerOrStop(int i_type, const char* i_message)
{
    // Register returns false when the type cannot be registered.
    if (Register<T>(i_type))
        return;
    fputs(i_message, stderr);
    // assert stops debug builds at this spot; abort also stops builds where NDEBUG removes the
    // assert.
    assert(false);
    abort();
}

// Runs during the static construction of G_factory and registers seven subsection types.
plaskVoskUsrDataParserFactory::plaskVoskUsrDataParserFactory()
{
    registerOrStop<plaskAMBREL_DATA_TYPE>(
        PLASK_AMBREL_DATA_TYPE, "plaskVoskUsrDataParserFactory: failed to register PLASK_AMBREL_DATA_TYPE parser");
    registerOrStop<plaskMIRV_ELOG_DATA_TYPE>(
        PLASK_MIRV_ELOG_DATA_TYPE,
        "plaskVoskUsrDataParserFactory: failed to register PLASK_MIRV_ELOG_DATA_TYPE parser");
    registerOrStop<plaskMSG_DATA_TRUNCATED>(
        PLASK_MSG_DATA_TRUNCATED, "plaskVoskUsrDataParserFactory: failed to register PLASK_MSG_DATA_TRUNCATED parser");
    registerOrStop<plaskPLASK_ELOG_TYPE_KIVO_RESET>(
        PLASK_ELOG_TYPE_KIVO_RESET,
        "plaskVoskUsrDataParserFactory: failed to register PLASK_ELOG_TYPE_KIVO_RESET parser");
    registerOrStop<plaskPLASK_ELOG_TYPE_MIRV_RESET>(
        PLASK_ELOG_TYPE_MIRV_RESET,
        "plaskVoskUsrDataParserFactory: failed to register PLASK_ELOG_TYPE_MIRV_RESET parser");
    registerOrStop<plaskPLASK_ELOG_TYPE_PCAP_DATA>(
        PLASK_ELOG_TYPE_PCAP_DATA,
        "plaskVoskUsrDataParserFactory: failed to register PLASK_ELOG_TYPE_PCAP_DATA parser");
    registerOrStop<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(
        PLASK_ELOG_TYPE_THERMAL_DATA,
        "plaskVoskUsrDataParserFactory: failed to register PLASK_ELOG_TYPE_THERMAL_DATA parser");
}

plaskVoskUsrDataParserFactory::~plaskVoskUsrDataParserFactory()
{
    // Empties the creator table when G_factory is destroyed at program end.
    iv_objectCreator.clear();
}

bool PlaskLogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver,
                       vosksubsec_t i_sst)
{
    // The unique_ptr owns the created parser and deletes it on either return path; a null parser
    // declines the record.
    std::unique_ptr<util::VoskUsrDataParser> l_parser(G_factory.Create(static_cast<int>(i_sst)));
    if (!l_parser)
        return false;
    // The parser's own result is returned: false for a record shorter than its fixed part.
    return l_parser->parse(i_ver, i_parser, i_buffer, i_buflen);
}
