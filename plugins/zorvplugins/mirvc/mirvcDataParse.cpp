// Data plug-in of component MIRVC_COMP_ID for logs of the service processor:
// dispatch by subsection type, the controller's error-log entry with its
// callouts, user-details block and chain of user-detail entries, exception
// records, and the code-to-text tables of the controller's fields.

#include "mirvcDataParse.h"

#include <cstdio>
#include <utilbufreader.h>
#include <voskplugins.h>
#include <voskudfields.h>
#include <voskxmlparser.h>

using ERRORLOG::VoskUdNames;
using ERRORLOG::voskudDumpRest;
using ERRORLOG::voskudName;
using ERRORLOG::voskudPrintField;

namespace MIRVC
{

// The XML branch of every printer here depends on this runtime type test of the parser object.
bool isXml(VoskUsrParser& i_parser)
{
    return dynamic_cast<VoskXmlParser*>(&i_parser) != nullptr;
}

namespace
{

// A coded field: its label, the names of its values, and the format of a
// value no row names, which is then printed as a number under the same label.
struct CodeField
{
    const char*        label;
    // Refers to one of the namespace-scope name tables, which exist for the whole run.
    const VoskUdNames& names;
    const char*        fallback;
};

// voskudName returns null when no row matches, and the value is then printed with the field's own
// format. For example, severity 3 prints "CallHome Data", while severity 7 prints "0x07".
void printCode(VoskUsrParser& i_parser, const CodeField& i_field, uint32_t i_value)
{
    const char* l_name = voskudName(i_field.names, i_value);
    if (l_name)
        i_parser.PrintString(i_field.label, l_name);
    else
        i_parser.PrintNumber(i_field.label, i_field.fallback, i_value);
}

// Builds a VoskUdNames from a row array and its element count.
#define MIRVC_NAMES(rows) {rows, nullptr, vosk::TableSize(rows), nullptr}

const vosk::HashItem<> g_severityRows[] = {
    {0, "Informational"}, {1, "Predictive"}, {2, "Unrecoverable"}, {3, "CallHome Data"}};
const VoskUdNames g_severityNames = MIRVC_NAMES(g_severityRows);
const CodeField g_severity = {"Severity", g_severityNames, "0x%02X"};

// Action flags, in the order their texts are listed.
const vosk::HashFlagItem<> g_actionRows[] = {
    {0x01, "Consolidate Errors"}, {0x08, "Manufacturing Error"}, {0x80, "Reset Required"}};

const vosk::HashItem<> g_calloutTypeRows[] = {{1, "HOM Unit ID"}, {2, "MIRV SubComponent ID"}};
const VoskUdNames g_calloutTypeNames = MIRVC_NAMES(g_calloutTypeRows);
const CodeField g_calloutType = {"Type", g_calloutTypeNames, "0x%02X"};
// Only callouts of this type have their 64-bit value looked up as a callout component.
constexpr uint8_t CALLOUT_TYPE_COMPONENT = 2;

const vosk::HashItem<> g_priorityRows[] = {{0, "Invalid"}, {1, "Low"}, {2, "Medium"}, {3, "High"}};
const VoskUdNames g_priorityNames = MIRVC_NAMES(g_priorityRows);
const CodeField g_priority = {"Priority", g_priorityNames, "0x%02X"};

const vosk::HashItem<> g_roleRows[] = {{0, "Slave"}, {1, "Master"}, {2, "Backup Master"}};
const VoskUdNames g_roleNames = MIRVC_NAMES(g_roleRows);
const CodeField g_role = {"Role", g_roleNames, "0x%02X"};

// Logging components, by the high byte of the module ID.
const vosk::HashItem<> g_compRows[] = {
    {0x0100, "MAIN"}, {0x0200, "VOSK"}, {0x0300, "TRAC"}, {0x0400, "RTLS"}, {0x0500, "THRD"},
    {0x0600, "SNSR"}, {0x0700, "APLT"}, {0x0800, "PSS"},  {0x0900, "TMER"}, {0x0A00, "DCOM"},
    {0x0B00, "PROC"}, {0x0C00, "TOVIK"}, {0x0D00, "GRVK"}, {0x0E00, "CMDH"}};
const VoskUdNames g_compNames = MIRVC_NAMES(g_compRows);

const vosk::HashItem<> g_stateRows[] = {{0, "No Change"}, {1, "Standby"}, {2, "Observation"}, {3, "Active"},
                                        {4, "Safe"},      {5, "Reset"},   {6, "Standby Observation"}};
const VoskUdNames g_stateNames = MIRVC_NAMES(g_stateRows);
const CodeField g_state = {"State", g_stateNames, "0x%02X"};

const vosk::HashItem<> g_pwrModeRows[] = {{1, "Nominal"},
                                          {5, "Static Power Save"},
                                          {6, "Dynamic Power Save - Favor Energy"},
                                          {10, "Dynamic Power Save - Favor Performance"},
                                          {11, "Fixed Frequency Override"}};
const VoskUdNames g_pwrModeNames = MIRVC_NAMES(g_pwrModeRows);

// Callout components, by the low byte of the callout value.
const vosk::HashItem<> g_calloutCompRows[] = {{1, "Firmware"}, {4, "Over Temperature"}, {5, "OverSubscription"}};
const VoskUdNames g_calloutCompNames = MIRVC_NAMES(g_calloutCompRows);

const vosk::HashItem<> g_udTypeRows[] = {
    {MIRV_UD_TRACE, "Trace Data"}, {MIRV_UD_CALLHOME, "CallHome Data"}, {MIRV_UD_BINARY, "Binary Data"},
    {MIRV_UD_HISTORY, "Error History Data"}};
const VoskUdNames g_udTypeNames = MIRVC_NAMES(g_udTypeRows);
const CodeField g_udType = {"User Detail Type", g_udTypeNames, "0x%02X"};

const vosk::HashItem<> g_exceptionRows[] = {{0xE0, "Panic"},           {0xE1, "Init Checkpoint"},
                                            {0xE2, "Watchdog Timeout"}, {0xE3, "OCB Timeout"},
                                            {0xE4, "MIRV HW Error"},    {0xE5, "Init Failure"}};
const VoskUdNames g_exceptionNames = MIRVC_NAMES(g_exceptionRows);

#undef MIRVC_NAMES

// The exception record's header.
const ERRORLOG::VoskUdField g_exceptionFields[] = {
    {1, "Sequence", "0x%02X"},        {1, "Command", "0x%02X"},      {1, "Exception Code", "0x%02X"},
    {2, "Length", "%d"},              {1, "reserved", "0x%02X"},     {2, "Checkpoint", "0x%04X"},
    {4, "KELM Panic Code", "0x%08X"}, {4, "Panic Address", "0x%08X"},
};
// The index of "Exception Code" in g_exceptionFields. Its value is also printed as a name.
constexpr int EXCEPTION_CODE_FIELD = 2;

// A 64-bit value as "0x" and sixteen upper-case digits.
std::string hex64(uint64_t i_value)
{
    // Room for "0x", sixteen digits and the terminator.
    char l_text[24];
    snprintf(l_text, sizeof(l_text), "0x%016llX", static_cast<unsigned long long>(i_value));
    return l_text;
}

void PrintSeverity(VoskUsrParser& i_parser, uint8_t i_severity)
{
    printCode(i_parser, g_severity, i_severity);
}

// Up to three lines, one per known flag; the raw value when none is set.
void PrintActions(VoskUsrParser& i_parser, uint8_t i_actions)
{
    // The label goes only on the first set flag, and later flags print under an empty label as
    // continuation lines. For example, 0x81 gives "Consolidate Errors" and then "Reset Required".
    // Bits that no row names are ignored once any named flag is set.
    const char* l_label = "Actions Flags";
    for (const auto& l_row : g_actionRows)
    {
        if (l_row.iv_Key & i_actions)
        {
            i_parser.PrintString(l_label, l_row.iv_Val);
            l_label = "";
        }
    }
    // The label is still unused only when no named flag was set. For example, 0x02 prints as
    // "Actions Flags 0x02".
    if (*l_label)
        i_parser.PrintNumber(l_label, "0x%02x", i_actions);
}

void PrintCalloutType(VoskUsrParser& i_parser, uint8_t i_type)
{
    printCode(i_parser, g_calloutType, i_type);
}

void PrintCalloutPriority(VoskUsrParser& i_parser, uint8_t i_priority)
{
    printCode(i_parser, g_priority, i_priority);
}

void PrintMirvRole(VoskUsrParser& i_parser, uint8_t i_role)
{
    printCode(i_parser, g_role, i_role);
}

void PrintMirvCompId(VoskUsrParser& i_parser, uint16_t i_modId)
{
    // Only the high byte picks the component. For example, 0x0B17 becomes 0x0B00, which prints as
    // "PROC". An unknown high byte is printed under a different label.
    uint32_t l_comp = i_modId & 0xFF00;
    const char* l_name = voskudName(g_compNames, l_comp);
    if (l_name)
        i_parser.PrintString("MIRV Logging Component", l_name);
    else
        i_parser.PrintNumber("MIRV Component", "0x%04X", l_comp);
}

void PrintMirvState(VoskUsrParser& i_parser, uint8_t i_state)
{
    printCode(i_parser, g_state, i_state);
}

void PrintCalloutComponentId(VoskUsrParser& i_parser, uint64_t i_value)
{
    // Only the low byte is looked up. If no row matches, the whole 64-bit value is printed in hex.
    const char* l_name = voskudName(g_calloutCompNames, static_cast<uint8_t>(i_value));
    i_parser.PrintString("Component Id", l_name ? l_name : hex64(i_value).c_str());
}

void PrintUDType(VoskUsrParser& i_parser, uint8_t i_type)
{
    printCode(i_parser, g_udType, i_type);
}

void printExceptionString(VoskUsrParser& i_parser, uint8_t i_code)
{
    // An unknown code adds nothing, because voskudPrintField has already printed the number.
    const char* l_name = voskudName(g_exceptionNames, i_code);
    if (l_name)
        i_parser.PrintString("", l_name);
}

// The chain of user-detail entries that follows the user-details block.
void printUserDetailEntries(VoskUsrParser& i_parser, UtilBufReader& io_reader, uint16_t i_checkSum,
                            uint16_t i_chainSize)
{
    // l_remaining is signed, so an entry larger than what is left drives it negative and ends the
    // loop instead of wrapping. A remainder no larger than one entry header is never parsed.
    int32_t l_remaining = i_chainSize;
    while (l_remaining > static_cast<int32_t>(MIRV_UD_ENTRY_HDR_SIZE))
    {
        // A chain that claims more bytes than the section holds ends with a dump of what is left.
        if (!io_reader.has(MIRV_UD_ENTRY_HDR_SIZE))
        {
            voskudDumpRest(i_parser, io_reader);
            return;
        }
        // The entry header read here is version, type and a 16-bit size.
        uint8_t l_version = io_reader.u8();
        uint8_t l_type = io_reader.u8();
        uint16_t l_size = io_reader.u16();

        i_parser.PrintBlank();
        i_parser.PrintString("User Detail Entry", "");
        i_parser.PrintNumber("Version", "0x%02X", l_version);
        PrintUDType(i_parser, l_type);
        i_parser.PrintNumber("Size", "%d", l_size);

        // Entry data that runs past the section is shown as far as it goes.
        const uint8_t* l_data = io_reader.bytes(l_size);
        if (!l_data)
        {
            voskudDumpRest(i_parser, io_reader);
            return;
        }
        switch (l_type)
        {
            case MIRV_UD_TRACE:
                // In XML a trace entry shows nothing. In text, data PrintTraceData cannot parse is
                // dumped. The log's checksum is passed in the argument that LogDataParse fills
                // with MIRV_TRACE_SECTION_ID.
                if (!isXml(i_parser) && !PrintTraceData(i_parser, i_checkSum, l_data, l_size, false))
                {
                    i_parser.PrintString("Unparsed MIRV trace data", "");
                    i_parser.PrintHexDump(l_data, l_size);
                }
                break;
            case MIRV_UD_CALLHOME:
                // Gets only this entry's bytes, so its bounded reads cannot reach into the next
                // entry.
                PrintCallHomeData(i_parser, l_data, l_size);
                break;
            default:
                i_parser.PrintHexDump(l_data, l_size);
                break;
        }
        // The next entry follows directly, so the header and the data are both counted.
        l_remaining -= static_cast<int32_t>(l_size) + static_cast<int32_t>(MIRV_UD_ENTRY_HDR_SIZE);
    }
}

// One error-log entry; the caller has made sure its 12-byte header is there.
// A callout slot, the user-details block or an entry that reaches past the
// data ends the entry with a dump of the bytes from there on.
void DisplayMirvLog(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen)
{
    // The header read here takes 12 bytes: checksum, version, entry ID, reason code, severity,
    // actions, two skipped bytes, extended RC and callout count. LogDataParse has already checked
    // that they are present.
    UtilBufReader l_reader(i_buffer, i_buflen);
    uint16_t l_checkSum = l_reader.u16();
    uint8_t l_version = l_reader.u8();
    uint8_t l_entryId = l_reader.u8();
    uint8_t l_reasonCode = l_reader.u8();
    uint8_t l_severity = l_reader.u8();
    uint8_t l_actions = l_reader.u8();
    l_reader.skip(2);
    uint16_t l_extendedRC = l_reader.u16();
    uint8_t l_numCallouts = l_reader.u8();

    char l_heading[32];
    // "MIRV Error Log - 0x" plus two digits fits the buffer with room to spare.
    snprintf(l_heading, sizeof(l_heading), "MIRV Error Log - 0x%02X", l_entryId);
    i_parser.PrintBlank();
    i_parser.PrintHeading(l_heading);
    i_parser.PrintBlank();
    i_parser.PrintString("Header", "");
    i_parser.PrintNumber("CheckSum", "0x%04X", l_checkSum);
    i_parser.PrintNumber("Version", "0x%02X", l_version);
    i_parser.PrintNumber("Entry Id", "0x%02X", l_entryId);
    i_parser.PrintNumber("Reason Code", "0x%02X", l_reasonCode);
    PrintSeverity(i_parser, l_severity);
    i_parser.PrintNumber("Extended RC", "0x%04X", l_extendedRC);
    PrintActions(i_parser, l_actions);
    i_parser.PrintNumber("Callout Count", "0x%02X", l_numCallouts);

    i_parser.PrintBlank();
    i_parser.PrintString("Callout(s)", "");
    for (uint32_t i = 0; i < l_numCallouts; ++i)
    {
        // Each slot read below takes 12 bytes: type, 64-bit value, priority and two skipped bytes.
        if (!l_reader.has(MIRV_CALLOUT_SIZE))
        {
            voskudDumpRest(i_parser, l_reader);
            return;
        }
        uint8_t l_type = l_reader.u8();
        uint64_t l_value = l_reader.u64();
        uint8_t l_priority = l_reader.u8();
        l_reader.skip(2);
        // An empty slot is still consumed, so the next slot is read at its proper offset.
        if (l_type == 0 || l_priority == 0)
            continue;
        PrintCalloutType(i_parser, l_type);
        if (l_type == CALLOUT_TYPE_COMPONENT)
            PrintCalloutComponentId(i_parser, l_value);
        else
            i_parser.PrintString("Value", hex64(l_value).c_str());
        PrintCalloutPriority(i_parser, l_priority);
    }

    i_parser.PrintBlank();
    i_parser.PrintString("User Detail", "");
    // The block read below is a fixed 36 bytes.
    if (!l_reader.has(MIRV_USR_DTLS_SIZE))
    {
        voskudDumpRest(i_parser, l_reader);
        return;
    }
    uint8_t l_blockVersion = l_reader.u8();
    l_reader.skip(1);
    uint16_t l_modId = l_reader.u16();
    uint32_t l_fclipHistory = l_reader.u32();
    uint64_t l_timeStamp = l_reader.u64();
    uint8_t l_mirvId = l_reader.u8();
    uint8_t l_role = l_reader.u8();
    uint8_t l_state = l_reader.u8();
    uint8_t l_committed = l_reader.u8();
    uint32_t l_userData[3];
    for (uint32_t& l_word : l_userData)
        l_word = l_reader.u32();
    // Printed as the total log size. Only the chain size that follows drives the entry loop.
    uint16_t l_entrySize = l_reader.u16();
    uint16_t l_chainSize = l_reader.u16();

    i_parser.PrintNumber("Version", "0x%02X", l_blockVersion);
    i_parser.PrintNumber("Module Id", "0x%04X", l_modId);
    PrintMirvCompId(i_parser, l_modId);
    i_parser.PrintNumber("FClip History", "0x%08X", l_fclipHistory);
    i_parser.PrintString("TimeStamp", hex64(l_timeStamp).c_str());
    i_parser.PrintNumber("MIRV Id", "0x%02X", l_mirvId);
    PrintMirvRole(i_parser, l_role);
    PrintMirvState(i_parser, l_state);
    // Any nonzero byte counts as committed.
    i_parser.PrintString("Committed", l_committed ? "True" : "FALSE");
    i_parser.PrintNumber("User Data 1", "0x%08X", l_userData[0]);
    i_parser.PrintNumber("User Data 2", "0x%08X", l_userData[1]);
    i_parser.PrintNumber("User Data 3", "0x%08X", l_userData[2]);
    i_parser.PrintNumber("Total Log Size", "%d", l_entrySize);
    i_parser.PrintNumber("User Details Size", "%d", l_chainSize);

    // The chain starts at the byte right after the user-details block, where the reader now
    // stands.
    printUserDetailEntries(i_parser, l_reader, l_checkSum, l_chainSize);
}

// One exception record: the header fields that lie within the data, then
// the whole data as a dump.
void PrintExceptionData(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen)
{
    i_parser.PrintBlank();
    i_parser.PrintHeading("MIRV Exception Data");
    i_parser.PrintBlank();

    UtilBufReader l_reader(i_buffer, i_buflen);
    // Header fields are printed in order until the first one that does not fit in the data.
    for (int i = 0; i < vosk::TableSize(g_exceptionFields); ++i)
    {
        uint64_t l_value = 0;
        if (!voskudPrintField(i_parser, l_reader, g_exceptionFields[i], &l_value))
            break;
        if (i == EXCEPTION_CODE_FIELD)
            printExceptionString(i_parser, static_cast<uint8_t>(l_value));
    }
    i_parser.PrintString("Exception Data", "");
    // The dump covers the whole record, including the header bytes already printed.
    i_parser.PrintHexDump(i_buffer, i_buflen);
}

} // namespace

void PrintPwrMode(VoskUsrParser& i_parser, const char* i_label, uint8_t i_mode)
{
    // Shared with the call-home printer, which supplies its own labels.
    printCode(i_parser, CodeField{i_label, g_pwrModeNames, "0x%02X"}, i_mode);
}

// Returns true when the section was printed here. The exact subsection types are tested before the
// exception mask.
bool LogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    if (i_sst == MIRV_FULL_ELOG_TYPE)
    {
        // An entry without its whole header is left to the core's dump.
        if (i_ver != MIRV_FULL_ELOG_TYPE_VER1 || i_buflen < MIRV_ENTRY_HDR_SIZE)
            return false;
        DisplayMirvLog(i_parser, i_buffer, i_buflen);
        return true;
    }
    if (i_sst == MIRV_TRACE_TYPE)
    {
        // Trace sections are printed only as text. For XML the section is declined.
        if (isXml(i_parser))
            return false;
        i_parser.PrintNumber("MIRV Trace Size", "%d", i_buflen);
        return PrintTraceData(i_parser, MIRV_TRACE_SECTION_ID, i_buffer, i_buflen, true);
    }
    // A mask test: any subsection type with all the MIRV_EXCEPTION_TYPE bits set is treated as an
    // exception record.
    if ((i_sst & MIRV_EXCEPTION_TYPE) == MIRV_EXCEPTION_TYPE)
    {
        PrintExceptionData(i_parser, i_buffer, i_buflen);
        return true;
    }
    return false;
}

namespace
{
// A namespace-scope object built during static initialization. It ties LogDataParse to
// MIRVC_COMP_ID and VOSK_CID_SP.
vosk::DataPlugin g_DataPlugin(MIRVC_COMP_ID, LogDataParse, VOSK_CID_SP);
} // namespace

} // namespace MIRVC
