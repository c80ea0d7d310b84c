#ifndef POWRLOGPARSE_H
#define POWRLOGPARSE_H
// Decoder of the power component's user data (component 0x2700, logs of the
// service processor): the event trace of the power control network, shown one
// line per trace entry with a description built from a pattern table, and the
// voltage-regulator telemetry (powrVrmTelemetryParser.h).
//
// A trace is a run of 12-byte entries, unaligned, with stray bytes between
// them: timestamp (2), marker 0xFE (1), rack (2), unit (1), timestamp copy (2)
// and the 32-bit entry code (4), big-endian. The decoder works on the trace's
// text of two lower-case hexadecimal digits per byte, sized from the data.

#include <cstdint>
#include <string>
#include <voskusrparser.h>

namespace powr
{

/// Colour of a pattern row; only C_ERROR has an effect: it marks an error entry.
enum e_color : uint32_t
{
    C_NORMAL  = 0,
    C_RED     = 1,
    C_BLUE    = 2,
    C_GREEN   = 3,
    C_BOLD    = 4,
    C_BLACK   = 5,
    C_YELLOW  = 6,
    C_MAGENTA = 7,
    C_CYAN    = 8,
    C_WHITE   = 9,
    C_ERROR   = 10,
    C_WARNING = 11,
    C_FLAG    = 12,
};

/// One row of the pattern table. The key is a pattern of 2 to 8 upper-case
/// hexadecimal digits or '*' (any one digit) matched against the start of the
/// entry code's digits; the format is the description, empty in a row that
/// only colours codes. The file and function name the trace point's origin
/// and are never shown.
struct pte_entry_struct
{
    char    key[9];
    e_color color;
    char    format[150];
    char    file[128];
    char    function[128];
};

/// The pattern table (generated from powrPteTable.txt): rows searched in
/// order, the first match wins; the end row follows the last of them.
extern const pte_entry_struct static_pte_entry_table[];
/// Number of rows before the end row: both lookups search these.
extern const uint32_t G_pte_entry_count;

/// Longest description, in characters.
constexpr size_t COMMENT_MAX = 254;

/// Decodes a trace section: header lines, then one line per entry. Always true.
bool parse_spcn_trace_data(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen, voskver_t i_ver);
/// Decodes a telemetry section; false (nothing printed) for no data.
bool parse_vrm_telemetry_data(VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen, voskver_t i_ver);

/// Scans the hex text of a trace and prints the header and every entry found.
uint32_t readVoskFile(const std::string& i_text, VoskUsrParser& i_parser);
void print_header(VoskUsrParser& i_parser);
/// One entry line; rack, unit and pte point at 4, 2 and 8 hex digits.
void print_entry(uint32_t i_timestamp, const char* i_rack, const char* i_unit, const char* i_pte,
                 VoskUsrParser& i_parser);
/// The time text of a trace timestamp, in a buffer the next call overwrites.
const char* formatTimestamp(uint32_t i_timestamp);

/// True when the first pattern row that matches the code (8 hex digits) is
/// coloured C_ERROR.
bool is_error_pte(const char* i_pte);
/// The description of the code (8 hex digits), valid until the next call.
/// Calls come in trace order: an entry can announce that the entries after it
/// carry data (a dump, a reference code), which changes their descriptions.
const char* get_pte_comment(const char* i_pte);
/// Forgets a pending continuation; done when a new log begins.
void reset_continuation();
/// Appends the suffix of the code bytes to the description: the rules of
/// commands, links and flags only when a pattern row described the code, the
/// IPL rules always. Every append is cut at COMMENT_MAX characters.
void apply_suffixes(std::string& io_comment, const uint8_t i_data[4], bool i_rowFound);
/// The row format with the code bytes: one '%' takes the last byte, two the
/// last two, three the last three; a format without '%' or with more than
/// three stands as it is.
std::string format_pte(const char* i_format, const uint8_t i_data[4]);
/// Poll and cage flag texts, appended to o_results; nothing for no flag.
void format_poll_flags(uint8_t i_flags, std::string& o_results);
void format_cage_flags(uint8_t i_flags, std::string& o_results);

/// Value of the first 2 x i_len characters read as hexadecimal digits (a
/// character that is not a digit counts as 0; the text ends at its NUL).
uint32_t getHex(const char* i_string, uint32_t i_len);
/// Upper-cases a NUL-terminated text in place.
void strupr(char* io_string);

} // namespace powr

/// Data decoder registered for the power component's user data.
bool LogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst);

#endif
