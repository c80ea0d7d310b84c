/*
 * Decodes the power component's user data: the data callback sends trace sections to the trace
 * decoder and telemetry sections to the telemetry parser. A trace section becomes hex text, which
 * is scanned for entries. Each entry line gets its description from the first pattern row with a
 * format that matches its code, with the code bytes filled in, then at most one suffix from the
 * tables here. File-scope state carries a continuation from an announcing entry to the data
 * entries after it, so descriptions must be asked for in trace order. That state is dropped when
 * the log serial changes.
 */
#include "powrLogParse.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utilbufreader.h>
#include <voskparser.h>
#include <voskplugincenter.h>
#include <voskplugins.h>
#include <voskutility.h>
#include "powrVrmTelemetryParser.h"

namespace powr
{

namespace
{

// Registers LogDataParse as the data decoder of component 0x2700 in logs created by the service
// processor; the object is built during static initialisation.
vosk::DataPlugin g_DataPlugin(0x2700, LogDataParse, VOSK_CID_SP);

// The two subsection types that LogDataParse decodes; any other type returns false.
const vosksubsec_t SST_TRACE = 0;
const vosksubsec_t SST_VRM_TELEMETRY = 4;

// Hex-text positions of a trace entry's fields, in characters from its start.
const size_t ENTRY_CHARS = 24;
// Offsets are in hex characters, two per byte: the marker is byte 2, the rack bytes 3-4, the unit
// byte 5, the timestamp copy bytes 6-7 and the code bytes 8-11, so one entry spans 24 characters.
const size_t MARKER_AT = 4;
const size_t RACK_AT = 6;
const size_t UNIT_AT = 10;
const size_t COPY_AT = 12;
const size_t PTE_AT = 16;
const uint32_t MARKER = 0xFE;
// A timestamp of this value is shown as dashes instead of a time.
const uint32_t NO_TIME = 0xFFFF;

// ---- Continuation state: entries announced to carry data -------------------

const uint32_t CONT_PLAIN = 0;
// Continuation kinds, named by the first two code bytes of the announcing entry. 0x18 0x07
// announces a reference code; 0x18 0x20 or 0x21 with bytes 00 EF announces a reference code being
// committed.
const uint32_t CONT_BPC_SRC = 0x1807;
const uint32_t CONT_BPC_SRC_COMMIT = 0x1820;
// A dump announces its length in its last byte, capped at 64. Each following entry uses up 8 of
// those bytes, whatever code it holds.
const uint32_t CONT_MAX_BYTES = 64;
const uint32_t CONT_BYTES_PER_ENTRY = 8;

// Bytes of continuation still owed: while nonzero, the next entry is data and not a code to look
// up. s_ignoreType says how that entry is described; CONT_PLAIN gives it an empty description.
uint32_t s_ignoreLines = 0;
uint32_t s_ignoreType = CONT_PLAIN;
// The log in which the continuation state was last used: a continuation
// carries from one trace section to the next of the same log, never into the
// next log.
uint32_t s_logSerial = 0;

// Storage for the text that get_pte_comment returns; the next call overwrites it.
std::string s_comment;

// Priority of a reference code carried in a continuation entry, by its first byte.
const vosk::HashItem<> g_priorities[] = {{0, " Critical"}, {1, " Critical"}, {2, " Non-Critical"}};

// ---- Suffix tables ---------------------------------------------------------

// Failure of the Ethernet link to a BPC, by the code's last byte.
const vosk::HashItem<> g_ethFailures[] = {
    {1, " (NETC Connect Failure)"},       {2, " (NETC GetVersion Failure)"},
    {3, " (NETC VerifyPassword Failure)"}, {4, " (Connect Table Full Failure)"},
    {5, " (NETC Send Failure)"},          {6, " (NETC Receive Failure)"},
    {7, " (NETC Receive Timeout)"},       {8, " (NETC Connect Timeout)"},
    {9, " (NETC GetVersion Timeout)"},    {10, " (NETC VerifyPassword Timeout)"},
};

// Status of a command sent to a BPC, by the code's third byte.
const vosk::HashItem<> g_cmdStatus[] = {
    {0x21, "Cage Not Present/Configured"},
    {0x22, "FRU Not Present/Configured"},
    {0x23, "No Normal Power Boundary Requested"},
    {0x24, "Neither BPC can see all DCAs"},
    {0x25, "Invalid Destination"},
    {0x26, "Invalid Source"},
    {0x30, "Invalid Data from Host"},
    {0x43, "Invalid Indicator Op for this FRU"},
    {0x45, "No App Space Available"},
    {0x46, "FRU doesn't have Downloadable Code"},
    {0x47, "FRU doesn't have Downloadable Table"},
    {0x48, "No Cage Translation Data Available"},
    {0x4A, "Error in Sent Command"},
    {0x4B, "Invalid State for Command"},
    {0x4C, "PCI Data Invalid"},
    {0x4D, "PCI Initialization in Progress"},
    {0x4E, "No Master DCA"},
    {0x4F, "JTAG Error"},
    {0x52, "System Busy"},
    {0x55, "System Standby in Progress"},
    {0x5A, "System Timed Out"},
    {0x73, "Requested Log Not Available"},
    {0x88, "VPD Write Failed"},
    {0x9C, "Thermal Calibration in Progress"},
    {0x9D, "Current Balance in Progress"},
    {0xFE, "SPCN Never Sent Command"},
};

// BPC communication failures, by the code's third byte.
const vosk::HashItem<> g_commFailures[] = {
    {0xF1, " (Eth Comm Failure)"}, {0xF5, " (PTLIC Timeout)"},    {0xF6, " (ACK Timeout)"},
    {0xF7, " (RSP Timeout)"},      {0xF8, " (Unknown ACK Type)"}, {0xF9, " (Busy)"},
    {0xFE, " (Command Not Sent)"}, {0xFF, " (Processing)"},
};

// BPC serial-line failures, by the code's third byte.
const vosk::HashItem<> g_uartFailures[] = {
    {0xE7, " (RSP Timeout)"}, {0xE8, " (Packet Incomplete)"}, {0xE9, " (Bad CRC)"},
    {0xFE, " (UART Read Fail)"}, {0xFF, " (Processing)"},
};

// Reasons for a power on, power off or reset, by the code's last two bytes.
const vosk::HashItem<> g_powerReasons[] = {
    {0x0001, " (Panel initiated power on)"},
    {0x0002, " (Pello initiated power on)"},
    {0x0003, " (Tool initiated power on)"},
    {0x0004, " (Menu initiated power on)"},
    {0x0008, " (Remote power on (ring indicate))"},
    {0x0009, " (Timed power on)"},
    {0x000A, " (Auto power on restart)"},
    {0x000B, " (Remote Pwr Ctl(RPC) power on)"},
    {0x000C, " (IPL by Steps power on)"},
    {0x0101, " (Panel initiated re-IPL (FCN3))"},
    {0x0102, " (Pello initiated re-IPL)"},
    {0x0103, " (Tool initiated re-IPL)"},
    {0x0104, " (Menu initiated re-IPL)"},
    {0x0108, " (Flash programmed IPL)"},
    {0x0109, " (Standby programmed IPL)"},
    {0x010C, " (Post Dump IPL)"},
    {0x010D, " (Platform reboot)"},
    {0x010E, " (Non memory preserving re-IPL)"},
    {0x0801, " (Power on reset to STANDBY (AC power))"},
    {0x0802, " (Panel initiated reset to STANDBY (pin hole reset))"},
    {0x0803, " (Tool initiated reset to STANDBY)"},
    {0x0804, " (Parallel port initiated reset to STANDBY)"},
    {0x0901, " (Exit error state)"},
    {0x0902, " (Slave test)"},
    {0x0903, " (Slave test standby)"},
    {0x0904, " (Dump exit error state)"},
    {0x0A01, " (Panel initiated power off)"},
    {0x0A02, " (Pello initiated power off)"},
    {0x0A03, " (Tool initiated power off)"},
    {0x0A04, " (Menu initiated power off)"},
    {0x0A05, " (RPC initiated power off)"},
    {0x0A08, " (Panel initiated emergency power off (FCN8))"},
    {0x0A09, " (Pello initiated emergency power off)"},
    {0x0A0A, " (Tool initiated emergency power off)"},
    {0x0A0B, " (Menu initiated emergency power off)"},
    {0x0A10, " (Host OS initiated normal power off)"},
    {0x0A11, " (Host OS initiated quick power off)"},
    {0x0A18, " (SPCN initiated power off (power fault))"},
    {0x0B01, " (Host initiated Reset/Reload to RUNTIME)"},
    {0x0B02, " (Quarn initiated Reset/Reload to RUNTIME)"},
    {0x0B03, " (Quarn initiated Reset/Reload to STANDBY)"},
    {0x0B04, " (Quarn initiated Reset/Reload to TERM)"},
    {0x0B05, " (Quarn initiated Reset/Reload to LIMITED RUNTIME)"},
    {0x0B06, " (Quarn initiated Reset/Reload to GUARDED)"},
    {0x0B08, " (Pello initiated Reset to RUNTIME)"},
    {0x0B09, " (Pello initiated Reset to STANDBY)"},
    {0x0B0A, " (Quarn initiated Reset to STANDBY)"},
    {0x0B10, " (Quarn initiated Failover to STANDBY)"},
    {0x0B11, " (Quarn initiated Failover to TERM)"},
    {0x0B12, " (Quarn initiated Failover to LIMITED RUNTIME)"},
    {0x0C01, " (Quarn initiated Failover to TERM)"},
};

// Flag names in the order they are listed; a bit without a row has no name.
const vosk::HashFlagItem<> g_pollFlags[] = {
    {0x80, "AC_Preset"},         {0x20, "BPC_Standby"},          {0x10, "Service_Complete"},
    {0x08, "Other_BPC_Offline"}, {0x04, "BPC_MBox_Broken"},      {0x02, "1st_Poll_Since_Reset"},
    {0x01, "Block_Power_On"},
};
const vosk::HashFlagItem<> g_cageFlags[] = {
    {0x80, "Block_Cage_Power_On"}, {0x40, "Visible"},        {0x20, "Standby_Power_On"},
    {0x10, "Power_On"},            {0x08, "Critical_Fault"}, {0x04, "Initialization_Status"},
    {0x01, "Power_On_When_Not_Intended"},
};
const vosk::HashFlagItem<> g_iplStorage[] = {
    {0x10, "Control_Store_Preserved"}, {0x20, "Main_Store_Preserved"}, {0x40, "Code_Update"}};

// ---- Helpers ---------------------------------------------------------------

// Appends as much of the text as the description's bound leaves room for.
void appendCut(std::string& io_comment, const std::string& i_text)
{
    // Once the description holds COMMENT_MAX characters, nothing more is added; otherwise only the
    // part that fits is added. The guard also keeps the subtraction from wrapping.
    if (io_comment.size() < COMMENT_MAX)
        io_comment.append(i_text, 0, COMMENT_MAX - io_comment.size());
}

// Appends i_before and the name of the row whose key is i_key. A key with no row appends nothing,
// not even i_before.
template <class Row, int N>
void appendName(std::string& io_comment, uint32_t i_key, const Row (&i_table)[N], const char* i_before = "")
{
    const Row* l_row = vosk::TableLookup(i_key, i_table, N);
    if (l_row)
        appendCut(io_comment, std::string(i_before) + l_row->iv_Val);
}

// "(" and the names of the flags set, comma-separated, then ")".
template <int N>
std::string flagList(uint8_t i_flags, const vosk::HashFlagItem<> (&i_names)[N], std::string i_open)
{
    // Names follow the table's order, each followed by a comma. E.g. poll flags 0x82 with "(" give
    // "(AC_Preset,1st_Poll_Since_Reset)". With no named bit set, the result is i_open plus ")".
    for (const auto& l_row : i_names)
        if (i_flags & l_row.iv_Key)
            i_open.append(l_row.iv_Val).append(",");
    if (!i_open.empty() && i_open.back() == ',')
        i_open.pop_back();
    return i_open + ")";
}

// The code's 8 digits, upper-cased, in a zero-filled buffer.
void copyCode(const char* i_pte, char (&o_code)[9])
{
    // Zero-filling leaves the ninth byte as terminator, so the code is NUL-terminated even when
    // the source is longer. A shorter or null source leaves the rest zero.
    memset(o_code, 0, sizeof(o_code));
    for (size_t i = 0; i < 8 && i_pte && i_pte[i]; ++i)
        o_code[i] = i_pte[i];
    // Upper-casing lets the code be compared with the upper-case pattern keys.
    strupr(o_code);
}

bool keyMatches(const char* i_key, const char* i_code)
{
    // Walks the key only, so a key shorter than the code matches its start, and '*' accepts any
    // character in its place. E.g. key "18*3" matches both "18030000" and "18F3ABCD".
    for (size_t i = 0; i_key[i]; ++i)
        if (i_key[i] != '*' && i_key[i] != i_code[i])
            return false;
    // An empty key matches every code.
    return true;
}

// First row before the end row that matches; with i_withFormat, the first
// that also has a format.
const pte_entry_struct* findRow(const char* i_code, bool i_withFormat)
{
    // A linear search in table order, so the first match wins; the end row is never read.
    for (uint32_t i = 0; i < G_pte_entry_count; ++i)
    {
        const pte_entry_struct& l_row = static_pte_entry_table[i];
        // With i_withFormat false, a row that only colours a code also counts, as is_error_pte
        // needs.
        if (keyMatches(l_row.key, i_code) && (!i_withFormat || l_row.format[0]))
            return &l_row;
    }
    return nullptr;
}

} // namespace

// ---- Hex text helpers --------------------------------------------------------

uint32_t getHex(const char* i_string, uint32_t i_len)
{
    // Reads exactly 2 x i_len characters, most significant first, shifting four bits per
    // character. Characters after a NUL, or all of them for a null text, count as 0. E.g. "ab"
    // with i_len 2 gives 0xAB00.
    uint32_t l_value = 0;
    bool l_ended = !i_string;
    for (uint32_t i = 0; i < 2 * i_len; ++i)
    {
        char c = l_ended ? '\0' : i_string[i];
        // Once a NUL is seen, the text is not read again, so the walk never passes its end.
        l_ended = l_ended || c == '\0';
        uint32_t l_digit = 0;
        if (c >= '0' && c <= '9')
            l_digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            l_digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            l_digit = static_cast<uint32_t>(c - 'A' + 10);
        // With i_len above 4, only the last eight digits remain, because the earlier ones shift
        // out of the 32 bits.
        l_value = (l_value << 4) | l_digit;
    }
    return l_value;
}

void strupr(char* io_string)
{
    // The cast to unsigned char keeps toupper defined for bytes above 0x7F; a null text is left
    // alone.
    for (char* p = io_string; p && *p; ++p)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
}

// ---- Error test and description --------------------------------------------

// Only the byte conversions of the pattern table are formatted; any other '%'
// is copied, so that no table text can make the formatting read or write
// anything but the values given.
std::string format_pte(const char* i_format, const uint8_t i_data[4])
{
    // Every '%' is counted, both of a "%%" too, and n percents start the values at byte 4 - n.
    // E.g. "cmd=%02X status=%02X" has two, so it shows bytes 2 and 3.
    size_t l_percents = 0;
    for (const char* p = i_format; *p; ++p)
        l_percents += (*p == '%');
    // Such a format is returned untouched, so a "%%" in it stays doubled.
    if (l_percents == 0 || l_percents > 3)
        return i_format;

    const uint8_t* l_value = i_data + 4 - l_percents;
    const uint8_t* l_end = i_data + 4;
    std::string l_out;
    for (const char* p = i_format; *p;)
    {
        if (*p != '%')
        {
            l_out += *p++;
            continue;
        }
        // A "%%" gives one '%' and uses no byte.
        if (p[1] == '%')
        {
            l_out += '%';
            p += 2;
            continue;
        }
        // A conversion is '%', at most three characters made of an optional '0' and width digits,
        // and then one of X, x, d or c. So "%02X" and "%3d" qualify, while "%.2s" does not.
        const char* q = p + 1;
        if (*q == '0')
            ++q;
        while (q - p < 4 && isdigit(static_cast<unsigned char>(*q)))
            ++q;
        // *q is tested first because strchr would match the terminator. When no byte is left, or
        // the letter is not one of the four, the '%' is copied as text and the scan goes on at the
        // next character.
        if (*q && strchr("Xxdc", *q) && l_value < l_end)
        {
            // The spec with its letter goes to FormatValue with one byte; bytes are taken in order
            // from the chosen first one.
            l_out += vosk::FormatValue(std::string(p, q + 1).c_str(), *l_value++);
            p = q + 1;
        }
        else
            l_out += *p++;
    }
    return l_out;
}

bool is_error_pte(const char* i_pte)
{
    char l_code[9];
    copyCode(i_pte, l_code);
    // Any matching row counts here, a colour-only row too, and a code with no row is not an error.
    // A continuation's data entry is still tested as a code.
    const pte_entry_struct* l_row = findRow(l_code, false);
    return l_row && l_row->color == C_ERROR;
}

void reset_continuation()
{
    // Clears both the bytes owed and the kind, so the next entry is looked up as a code.
    s_ignoreLines = 0;
    s_ignoreType = CONT_PLAIN;
}

const char* get_pte_comment(const char* i_pte)
{
    char l_code[9];
    copyCode(i_pte, l_code);
    uint8_t l_data[4];
    // Each byte is two digits of the upper-cased code: "1807ABCD" gives 0x18, 0x07, 0xAB and 0xCD.
    for (int i = 0; i < 4; ++i)
        l_data[i] = static_cast<uint8_t>(getHex(l_code + 2 * i, 1));
    // The description when no row with a format matches; suffixes may still follow it.
    s_comment = "Undefined";

    // A pending continuation takes this entry as data: no row is looked up, no suffix is added,
    // and 8 owed bytes are used, never going below zero. E.g. a 20-byte dump makes the next three
    // entries data (20, 12, 4, then 0).
    if (s_ignoreLines != 0)
    {
        // The label comes from the data's first byte: 0 and 1 read " Critical", 2 reads "
        // Non-Critical", and any other byte adds nothing.
        const vosk::HashItem<>* l_prio = vosk::TableLookup(l_data[0], g_priorities, vosk::TableSize(g_priorities));
        const char* l_label = l_prio ? l_prio->iv_Val : "";
        s_ignoreLines = s_ignoreLines > CONT_BYTES_PER_ENTRY ? s_ignoreLines - CONT_BYTES_PER_ENTRY : 0;
        char l_text[128] = "";
        // E.g. data "01001234" after a 0x1807 entry reads "BPC SRC (priority=0x01 Critical,
        // SRC=0x1234)". A plain continuation leaves l_text empty, so the description is empty.
        if (s_ignoreType == CONT_BPC_SRC)
            snprintf(l_text, sizeof(l_text), "BPC SRC (priority=0x%.2s%s, SRC=0x%.4s)", l_code, l_label, l_code + 4);
        else if (s_ignoreType == CONT_BPC_SRC_COMMIT)
            snprintf(l_text, sizeof(l_text), "BPC SRC being committed (priority=0x%.2s%s)", l_code, l_label);
        s_comment = l_text;
        return s_comment.c_str();
    }

    // Only rows with a format describe a code, so an earlier colour-only row does not stop the
    // search.
    const pte_entry_struct* l_row = findRow(l_code, true);
    if (l_row)
    {
        // A "HEX DUMP" format takes precedence over the code tests below, and the dump's length is
        // its last byte, capped at 64.
        if (strncmp(l_row->format, "HEX DUMP", 8) == 0)
        {
            s_ignoreLines = l_data[3] < CONT_MAX_BYTES ? l_data[3] : CONT_MAX_BYTES;
            s_ignoreType = CONT_PLAIN;
        }
        else if (l_data[0] == 0x18 && l_data[1] == 0x07)
        {
            // One entry of data follows: the reference code with its priority.
            s_ignoreLines = CONT_BYTES_PER_ENTRY;
            s_ignoreType = CONT_BPC_SRC;
        }
        else if (l_data[0] == 0x18 && (l_data[1] == 0x20 || l_data[1] == 0x21) && l_data[2] == 0 &&
                 l_data[3] == 0xEF)
        {
            s_ignoreLines = CONT_BYTES_PER_ENTRY;
            s_ignoreType = CONT_BPC_SRC_COMMIT;
        }
        // The row's formatted text replaces "Undefined" and is cut at COMMENT_MAX.
        s_comment.clear();
        appendCut(s_comment, format_pte(l_row->format, l_data));
    }
    // Suffixes are added whether or not a row matched; without a row, only the IPL rules apply.
    // E.g. an unlisted code "02410A18" reads "Undefined (SPCN initiated power off (power fault))".
    apply_suffixes(s_comment, l_data, l_row != nullptr);
    return s_comment.c_str();
}

// ---- Suffix rules ------------------------------------------------------------

void format_poll_flags(uint8_t i_flags, std::string& o_results)
{
    // Zero flags add nothing, not even "()".
    if (i_flags)
        o_results += flagList(i_flags, g_pollFlags, "(");
}

void format_cage_flags(uint8_t i_flags, std::string& o_results)
{
    if (!i_flags)
        return;
    char l_open[8];
    // The opening carries the flag byte as two hex digits ahead of the names, e.g. "(90" for flags
    // 0x90.
    snprintf(l_open, sizeof(l_open), "(%02x", i_flags);
    o_results += flagList(i_flags, g_cageFlags, l_open);
}

void apply_suffixes(std::string& io_comment, const uint8_t i_data[4], bool i_rowFound)
{
    // The first two code bytes pick a rule. The first group needs a pattern row and the IPL group
    // does not. The groups need different first bytes, so a code gets at most one suffix. A
    // command status is added only when the description already contains "status=".
    const uint8_t d0 = i_data[0], d1 = i_data[1], d2 = i_data[2], d3 = i_data[3];
    if (i_rowFound)
    {
        // E.g. last byte 0x07 adds " (NETC Receive Timeout)". An unnamed byte above 0x7F adds its
        // low seven bits, so 0x85 gives " (BPC Status: 0x05)"; any other byte adds nothing.
        if (d0 == 0x18 && d1 == 0xEC)
        {
            // A link failure by name, or the BPC's own status in the low bits.
            if (const vosk::HashItem<>* l_row = vosk::TableLookup(d3, g_ethFailures, vosk::TableSize(g_ethFailures)))
                appendCut(io_comment, l_row->iv_Val);
            else if (d3 > 0x7F)
            {
                char l_status[32];
                snprintf(l_status, sizeof(l_status), " (BPC Status: 0x%02X)", d3 & 0x7F);
                appendCut(io_comment, l_status);
            }
        }
        else if (d0 == 0x18 && (d1 == 0x20 || d1 == 0x21) && d2 != 0 &&
                 io_comment.find("status=") != std::string::npos)
            appendName(io_comment, d2, g_cmdStatus, " - ");
        else if (d0 == 0x18 && d1 == 0x30 && d2 != 0)
        {
            // Two blanks, then the flag names. d2 is nonzero here, so a set bit outside the table
            // still gives "  ()".
            std::string l_flags = "  ";
            format_poll_flags(d2, l_flags);
            appendCut(io_comment, l_flags);
        }
        else if (d0 == 0x18 && d1 == 0x03)
            appendName(io_comment, d2, g_commFailures);
        else if (d0 == 0x18 && d1 == 0x05)
            appendName(io_comment, d2, g_uartFailures);
        else if (d0 == 0x19 && d2 != 0)
        {
            // Cage flags 0x02 alone, a bit with no row, give "  (02)".
            std::string l_flags = "  ";
            format_cage_flags(d2, l_flags);
            appendCut(io_comment, l_flags);
        }
    }

    // E.g. byte 2 of 0x30 adds "     (Control_Store_Preserved,Main_Store_Preserved)".
    if (d0 == 0x02 && d1 == 0x42 && d2 != 0)
    {
        // Five blanks, then the storage kept over the IPL in parentheses,
        // or the five blanks alone when no bit is named.
        std::string l_storage = flagList(d2, g_iplStorage, "(");
        appendCut(io_comment, "     " + (l_storage == "()" ? std::string() : l_storage));
    }
    else if (d0 == 0x02 && d1 == 0x41)
        appendName(io_comment, (uint32_t(d2) << 8) | d3, g_powerReasons);
}

// ---- Trace scan and entry lines ----------------------------------------------

const char* formatTimestamp(uint32_t i_timestamp)
{
    // Seconds are shown as hours, minutes and seconds, so 4660 reads "  1:17:40"; NO_TIME reads as
    // dashes.
    static char s_time[32];
    if (i_timestamp == NO_TIME)
        snprintf(s_time, sizeof(s_time), "  --------");
    else
        snprintf(s_time, sizeof(s_time), "%3u:%02u:%02u", i_timestamp / 3600, (i_timestamp % 3600) / 60,
                 i_timestamp % 60);
    return s_time;
}

void print_header(VoskUsrParser& i_parser)
{
    // A blank line, then the column heads: the time, then the rack (rrrr), unit (uu) and code
    // (pppppppp) digits.
    i_parser.PrintString("", " ");
    i_parser.PrintString(" hh:mm:ss rrrruupppppppp", "description");
    i_parser.PrintString(" -----------------------", "------------------------------------------");
}

void print_entry(uint32_t i_timestamp, const char* i_rack, const char* i_unit, const char* i_pte,
                 VoskUsrParser& i_parser)
{
    char l_mark = is_error_pte(i_pte) ? '*' : ' ';
    char l_label[64];
    // The precisions bound each field, because the pointers point into the whole trace text; the
    // last character is the error mark or a blank.
    snprintf(l_label, sizeof(l_label), "%s %.4s%.2s%.8s%c", formatTimestamp(i_timestamp), i_rack, i_unit, i_pte,
             l_mark);
    // Copied at once, since the returned text lives only until the next call.
    std::string l_value = get_pte_comment(i_pte);
    i_parser.PrintString(l_label, l_value.c_str());
}

uint32_t readVoskFile(const std::string& i_text, VoskUsrParser& i_parser)
{
    // The header comes first, even for a trace with no entry.
    print_header(i_parser);
    const char* l_text = i_text.c_str();
    const size_t l_len = i_text.size();
    size_t l_off = 0;
    // Steps one byte (two characters) at a time until 0xFE sits at byte 2 of the window; any such
    // byte is taken as a marker.
    while (l_off + MARKER_AT < l_len)
    {
        // getHex reads two characters; at the end of the text the NUL counts as 0, so no read
        // passes the terminator.
        if (getHex(l_text + l_off + MARKER_AT, 1) != MARKER)
        {
            l_off += 2;
            continue;
        }
        // A marker with less than a whole entry after its start prints nothing, and the step of 24
        // below then ends the scan.
        if (l_off + ENTRY_CHARS <= l_len)
        {
            const char* l_entry = l_text + l_off;
            // E.g. bytes 12 34 FE give the text "1234fe", so the timestamp is 0x1234, which is
            // 4660 seconds.
            print_entry(getHex(l_entry, 2), l_entry + RACK_AT, l_entry + UNIT_AT, l_entry + PTE_AT, i_parser);
            // A timestamp that differs from its copy at bytes 6-7 is reported after the entry's
            // line, showing the first byte of each.
            if (strncmp(l_entry, l_entry + COPY_AT, 4) != 0)
            {
                // Straight to standard output, in XML output too; the texts are
                // data and never part of the format.
                fprintf(stdout, "/\\__timestamp mismatch__/\\ (%.2s vs %.2s)\n", l_entry, l_entry + COPY_AT);
            }
        }
        // A whole entry is skipped, so the next search starts right after it.
        l_off += ENTRY_CHARS;
    }
    return 0;
}

bool parse_spcn_trace_data(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen, voskver_t)
{
    uint32_t l_serial = vosk::PluginCenter::Instance()->LogSerial();
    if (l_serial != s_logSerial)
    {
        reset_continuation();
        s_logSerial = l_serial;
    }

    // Each byte becomes two lower-case digits, high nibble first, so the text holds exactly twice
    // as many characters as the section has bytes.
    static const char s_digits[] = "0123456789abcdef";
    UtilBufReader l_reader(i_buffer, i_buflen);
    std::string l_text;
    l_text.reserve(2 * static_cast<size_t>(l_reader.size()));
    while (!l_reader.atEnd())
    {
        uint8_t l_byte = l_reader.u8();
        l_text += s_digits[l_byte >> 4];
        l_text += s_digits[l_byte & 0x0F];
    }
    // The scan's result is not used, and the section always counts as decoded.
    readVoskFile(l_text, i_parser);
    return true;
}

bool parse_vrm_telemetry_data(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen, voskver_t i_ver)
{
    // Null or empty data returns false at once; otherwise the telemetry parser's own result is
    // returned.
    if (!i_buffer || i_buflen == 0)
        return false;
    VrmTelemetryParser l_parser(i_parser, i_buffer, i_buflen, i_ver);
    return l_parser.parse();
}

} // namespace powr

bool LogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    // The subsection type picks the decoder, and any other type returns false.
    if (i_sst == powr::SST_TRACE)
        return powr::parse_spcn_trace_data(i_parser, i_buffer, i_buflen, i_ver);
    if (i_sst == powr::SST_VRM_TELEMETRY)
        return powr::parse_vrm_telemetry_data(i_parser, i_buffer, i_buflen, i_ver);
    return false;
}
