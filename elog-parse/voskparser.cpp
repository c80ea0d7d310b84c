/*
 * Turns raw field values of a log into labelled text lines for a VoskParser. FormatValue renders
 * one value through a caller's printf format: scanFormat classifies the format's single
 * conversion, formatIntegerFast builds the common integer cases by hand, and everything else goes
 * through snprintf with an argument of exactly the type the conversion expects. The VoskParser
 * methods pick a label, mostly from LoadMsg, and a format or table lookup, and then hand the
 * resulting text to PrintString, which every printing method shown here ends up calling.
 */
#include <voskparser.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <voskhashtables.h>

namespace vosk
{

namespace
{

// Decides which argument type FormatValue passes to snprintf, so a format never reads an argument
// of the wrong size.
enum class ArgKind
{
    NONE,    // no conversion that takes an argument
    INT32,   // d i o u x X c without length modifier (or h, hh)
    INT64,   // d i o u x X with l, ll, j, z, t
    DOUBLE,  // f F e E g G a A
    INVALID, // anything else: more than one conversion, '*', %s, %n ...
};

// Finds the one conversion of a printf format and the argument it expects.
ArgKind scanFormat(const char* i_fmt)
{
    ArgKind l_kind = ArgKind::NONE;
    for (const char* p = i_fmt; *p; ++p)
    {
        if (*p != '%')
            continue;
        // A "%%" prints a percent sign and takes no argument, so it is passed over; a '%' at the
        // very end reaches the null byte and is refused below.
        ++p;
        if (*p == '%')
            continue;
        // A second conversion cannot be served by the single value, so the whole format is
        // refused.
        if (l_kind != ArgKind::NONE)
            return ArgKind::INVALID;
        while (*p && strchr("-+ #0'", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
        {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // Counts the length letters that widen the argument; 'h' and "hh" only narrow the printed
        // value, and an int is still what gets passed. For example, "%lld" counts 2 and gives
        // INT64.
        int l_long = 0;
        while (*p && strchr("hljztL", *p))
        {
            if (*p != 'h')
                ++l_long;
            ++p;
        }
        if (!*p)
            return ArgKind::INVALID;
        if (strchr("diouxXc", *p))
        {
            l_kind = l_long ? ArgKind::INT64 : ArgKind::INT32;
            // "%lc" would take a wide character, so it is refused.
            if (*p == 'c' && l_long)
                return ArgKind::INVALID;
        }
        else if (strchr("fFeEgGaA", *p))
        {
            if (l_long)
                return ArgKind::INVALID; // %Lf would want a long double
            l_kind = ArgKind::DOUBLE;
        }
        else
            return ArgKind::INVALID;
    }
    return l_kind;
}

// A float handed to an integer conversion: its integer part, or 0 when it
// has none that fits (NaN, infinities, huge values).
int64_t integerPart(double i_value)
{
    // The negated test also catches NaN, for which every comparison is false; the bound keeps the
    // cast below the int64_t limit of about 9.22e18. For example, -3.7 gives -3.
    if (!(i_value > -9.2e18 && i_value < 9.2e18))
        return 0;
    return static_cast<int64_t>(i_value);
}

// The common case, a format of one integer conversion (%d %i %u %x %X with
// the flags '-' and '0', a width, a precision and no length modifier or a
// long one) between plain text, formatted without the printf machinery,
// exactly as snprintf would. False, with nothing done, for any other format.
bool formatIntegerFast(const char* i_fmt, ArgKind i_kind, uint64_t i_value, std::string& o_text)
{
    // Only the first '%' is parsed; any later '%', even "%%", sends the format to snprintf through
    // the check at the conversion letter.
    const char* l_pct = strchr(i_fmt, '%');
    if (!l_pct)
        return false;
    const char* p = l_pct + 1;
    bool l_left = false;
    bool l_zero = false;
    // Only the '-' and '0' flags are handled; '+', ' ' or '#' leave p on a character that is no
    // conversion, so false is returned.
    for (; *p == '-' || *p == '0'; ++p)
        (*p == '-' ? l_left : l_zero) = true;
    unsigned l_width = 0;
    // Widths and precisions above 64 are left to snprintf.
    for (; *p >= '0' && *p <= '9'; ++p)
        if ((l_width = l_width * 10 + unsigned(*p - '0')) > 64)
            return false;
    int l_prec = -1;
    if (*p == '.')
    {
        l_prec = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            if ((l_prec = l_prec * 10 + (*p - '0')) > 64)
                return false;
    }
    // The size of the argument comes from i_kind, so the long letters are only skipped; 'h' is not
    // skipped, which sends "%hd" to snprintf.
    while (*p == 'l' || *p == 'j' || *p == 'z' || *p == 't')
        ++p;
    char l_conv = *p;
    // Besides 'h' formats, 'o' and 'c' also fall back to snprintf here.
    if (!l_conv || !strchr("diuxX", l_conv) || strchr(p + 1, '%'))
        return false;
    const char* l_suffix = p + 1;

    // The argument as printf takes it: 32 bits without a long modifier.
    bool l_signed = l_conv == 'd' || l_conv == 'i';
    bool l_negative = false;
    uint64_t l_mag = i_value;
    if (i_kind == ArgKind::INT32)
    {
        // Without a long modifier, only the low 32 bits count, read as int32_t for %d and %i. For
        // example, 0xFFFFFFFF with %d gives a magnitude of 1 and a minus sign.
        l_mag = static_cast<uint32_t>(i_value);
        if (l_signed && static_cast<int32_t>(l_mag) < 0)
        {
            l_negative = true;
            // The value is negated in 64 bits, so INT32_MIN does not overflow.
            l_mag = uint64_t(-int64_t(static_cast<int32_t>(l_mag)));
        }
    }
    else if (l_signed && static_cast<int64_t>(i_value) < 0)
    {
        l_negative = true;
        // Two's complement negation in unsigned arithmetic, which stays defined even for
        // INT64_MIN.
        l_mag = ~i_value + 1;
    }

    // Digits are collected least significant first; 24 slots exceed the 20 decimal digits of any
    // 64-bit value.
    char l_digits[24];
    int l_n = 0;
    unsigned l_base = (l_conv == 'x' || l_conv == 'X') ? 16 : 10;
    // %d, %i and %u take the upper-case set, but only its decimal digits are ever indexed.
    const char* l_set = l_conv == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    for (uint64_t v = l_mag; v; v /= l_base)
        l_digits[l_n++] = l_set[v % l_base];
    // Zero prints as "0" unless the precision is exactly 0, in which case printf prints nothing
    // for it.
    if (l_n == 0 && l_prec != 0)
        l_digits[l_n++] = '0';

    // Example: "%6.3d" with -5 gives l_n 1, l_zeros 2, l_body 4 and l_pad 2, producing "  -005".
    unsigned l_zeros = l_prec > l_n ? unsigned(l_prec - l_n) : 0;
    unsigned l_body = unsigned(l_n) + l_zeros + (l_negative ? 1 : 0);
    unsigned l_pad = l_width > l_body ? l_width - l_body : 0;
    // The '0' flag pads with zeros after the sign, unless a precision is given
    // or the field is left-justified.
    if (l_zero && !l_left && l_prec < 0)
    {
        // Example: "%05d" with -42 gives l_body 3 and a pad of 2, which turns into zeros,
        // producing "-0042".
        l_zeros += l_pad;
        l_pad = 0;
    }

    // The output starts with the plain text that precedes the '%'.
    o_text.assign(i_fmt, static_cast<size_t>(l_pct - i_fmt));
    if (!l_left)
        o_text.append(l_pad, ' ');
    if (l_negative)
        o_text += '-';
    o_text.append(l_zeros, '0');
    while (l_n > 0)
        o_text += l_digits[--l_n];
    if (l_left)
        o_text.append(l_pad, ' ');
    // The suffix holds no '%', as checked above, so it is copied verbatim.
    o_text.append(l_suffix);
    return true;
}

} // namespace

// Renders one value, integer or float as i_isFloat says, through i_fmt, converted to the kind the
// format asks for. A null format yields an empty string.
std::string FormatValue(const char* i_fmt, uint64_t i_value, bool i_isFloat, double i_float)
{
    if (!i_fmt)
        return std::string();
    ArgKind l_kind = scanFormat(i_fmt);
    char l_small[128];
    int l_n = 0;
    // The format is checked above to hold exactly one conversion of the kind
    // handed to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    auto l_print = [&](char* o_buf, size_t i_sz) -> int {
        // Runs once, or twice when the text outgrows l_small; both runs build the same argument,
        // so they produce the same text.
        switch (l_kind)
        {
            case ArgKind::INT32:
            {
                // A float given to an integer conversion passes its integer part, cut to the low
                // 32 bits.
                uint32_t l_v = static_cast<uint32_t>(i_isFloat ? integerPart(i_float) : i_value);
                return snprintf(o_buf, i_sz, i_fmt, l_v);
            }
            case ArgKind::INT64:
            {
                unsigned long long l_v = i_isFloat ? static_cast<unsigned long long>(integerPart(i_float)) : i_value;
                return snprintf(o_buf, i_sz, i_fmt, l_v);
            }
            case ArgKind::DOUBLE:
                return snprintf(o_buf, i_sz, i_fmt, i_isFloat ? i_float : static_cast<double>(i_value));
            case ArgKind::NONE:
                return snprintf(o_buf, i_sz, i_fmt);
            case ArgKind::INVALID:
            default:
                // An invalid format is printed literally, so no conversion reads an argument that
                // was never passed.
                return snprintf(o_buf, i_sz, "%s", i_fmt);
        }
    };
#pragma GCC diagnostic pop
    std::string l_fast;
    // The hand-built path is tried only for integer values given to integer conversions.
    if ((l_kind == ArgKind::INT32 || l_kind == ArgKind::INT64) && !i_isFloat &&
        formatIntegerFast(i_fmt, l_kind, i_value, l_fast))
        return l_fast;
    l_n = l_print(l_small, sizeof(l_small));
    // A negative result is an output error and gives an empty string.
    if (l_n < 0)
        return std::string();
    // snprintf returns the full length even when it truncates, so only a result below 128 means
    // l_small holds all of the text.
    if (static_cast<size_t>(l_n) < sizeof(l_small))
        return std::string(l_small, static_cast<size_t>(l_n));
    // The extra byte takes the null terminator that snprintf writes; the resize drops it.
    std::string l_big(static_cast<size_t>(l_n) + 1, '\0');
    l_print(l_big.data(), l_big.size());
    l_big.resize(static_cast<size_t>(l_n));
    return l_big;
}

} // namespace vosk

VoskParser::VoskParser(FILE* i_stream, voskHndl_t i_parent) : iv_Parent(i_parent), iv_Stream(i_stream) {}

VoskParser::~VoskParser() {}

namespace
{
// A formatted value as the text formatter shows it: at most 77 characters.
std::string cut77(std::string i_text)
{
    if (i_text.size() > 77)
        i_text.resize(77);
    return i_text;
}
} // namespace

void VoskParser::PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value)
{
    PrintString(i_label, cut77(vosk::FormatValue(i_fmt, i_value)).c_str());
}

void VoskParser::PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value)
{
    PrintString(i_label, cut77(vosk::FormatValue(i_fmt, i_value)).c_str());
}

void VoskParser::PrintFloatNumber(const char* i_label, const char* i_fmt, float i_value)
{
    // The float travels as a double, and the integer argument of 0 goes unused.
    PrintString(i_label, cut77(vosk::FormatValue(i_fmt, 0, true, i_value)).c_str());
}

void VoskParser::PrintBool(const char* i_label, bool i_bool)
{
    PrintString(i_label, LoadMsg(i_bool ? VOSK_MSG_BOOL_TRUE : VOSK_MSG_BOOL_FALSE));
}

void VoskParser::PrintFlag(const char* i_label, uint32_t i_value, uint32_t i_flag)
{
    PrintString(i_label, LoadMsg((i_value & i_flag) ? VOSK_MSG_STR_ENABLED : VOSK_MSG_STR_DISABLED));
}

void VoskParser::PrintSectionEnd(bool) {}

void VoskParser::PrintUnknown(const char* i_label, uint32_t i_value, uint8_t i_width)
{
    // 78 bytes hold 77 characters plus the null byte, the same cut as cut77.
    char l_buf[78];
    // i_width is the minimum count of hex digits; for example, width 4 with the value 0x1F gives
    // "0x001F".
    snprintf(l_buf, sizeof(l_buf), "%s - 0x%0*X", LoadMsg(VOSK_MSG_UNKNOWN), static_cast<int>(i_width), i_value);
    PrintString(i_label, l_buf);
}

void VoskParser::PrintTimeStamp(const char* i_Label, const BCD_time8_t& i_ts)
{
    // The year's two bytes are taken in memory order, first byte high, on any host; each BCD field
    // prints with %X, so its decimal digits show as they are.
    const uint8_t* l_y = reinterpret_cast<const uint8_t*>(&i_ts.year);
    unsigned l_year = (unsigned(l_y[0]) << 8) | l_y[1];
    char l_buf[32];
    snprintf(l_buf, sizeof(l_buf), "%02X/%02X/%04X %02X:%02X:%02X", i_ts.month, i_ts.day, l_year, i_ts.hours,
             i_ts.minutes, i_ts.seconds);
    PrintString(i_Label, l_buf);
}

void VoskParser::PrintActions(uint16_t i_actions)
{
    PrintList<uint32_t, const char*>(i_actions, VoskActionTable, VoskActionTableSz);
}

void VoskParser::PrintAsciiString(const char* i_val)
{
    char l_buf[40];
    // "%8.32s" pads to at least 8 and keeps at most 32 characters, which fits the 40-byte buffer;
    // a null string prints as 8 spaces.
    snprintf(l_buf, sizeof(l_buf), "%8.32s", i_val ? i_val : "");
    PrintString(LoadMsg(VOSK_MSG_ASCII_STR_LABEL), l_buf);
}

void VoskParser::PrintActionStatus(bool i_pelloack, uint8_t i_state, bool i_brelack)
{
    PrintString(LoadMsg(VOSK_MSG_STATE), LookUpState(i_state));
    if (i_pelloack)
        PrintString(nullptr, LoadMsg(VOSK_MSG_PELLO_ACKNOWLEDGED));
    if (i_brelack)
        PrintString(nullptr, LoadMsg(VOSK_MSG_BREL_ACKNOWLEDGED));
}

// Sizes the text with a first vsnprintf on a copy of i_ap, because a va_list can be consumed only
// once; a formatting error yields an empty heading, and a null format goes to the plain-string
// overload.
void VoskParser::PrintHeading(const char* i_Fmt, va_list i_ap)
{
    if (!i_Fmt)
    {
        PrintHeading(static_cast<const char*>(nullptr));
        return;
    }
    va_list l_copy;
    va_copy(l_copy, i_ap);
    int l_len = vsnprintf(nullptr, 0, i_Fmt, l_copy);
    va_end(l_copy);
    if (l_len < 0)
        l_len = 0;
    std::string l_text(static_cast<size_t>(l_len) + 1, '\0');
    vsnprintf(l_text.data(), l_text.size(), i_Fmt, i_ap);
    l_text.resize(static_cast<size_t>(l_len));
    PrintHeading(l_text.c_str());
}

void VoskParser::PrintSeverity(uint8_t i_val)
{
    PrintTableItem<uint32_t, const char*>(i_val, VoskSevTable, VoskSevTableSz);
}

void VoskParser::PrintEventType(uint8_t i_val)
{
    PrintTableItem<uint32_t, const char*>(i_val, EventTypeTable, EventTypeTableSz);
}

void VoskParser::PrintFailingSubSystem(uint8_t i_val)
{
    PrintTableItem<uint32_t, const char*>(i_val, VoskSubSysTable, VoskSubSysTableSz);
}

void VoskParser::PrintCalloutPriority(uint32_t i_priority)
{
    PrintTableItem<uint32_t, const char*>(i_priority, SrciPriorityTable, SrciPriorityTableSz);
}

void VoskParser::PrintTermState(uint32_t i_val)
{
    PrintList<uint32_t, const char*>(i_val, TermStateTable, TermStateTableSz);
}

void VoskParser::PrintClockState(uint32_t i_val)
{
    PrintList<uint32_t, const char*>(i_val, ClockStateTable, ClockStateTableSz);
}

const char* VoskParser::LookUpState(uint8_t i_val) const
{
    // The lookup skips the table's first row and searches the rest; a missing state gives null.
    const HashItem* l_row = vosk::TableLookup(uint32_t(i_val), LogStateTable + 1, LogStateTableSz - 1);
    return l_row ? LoadMsg(l_row->iv_Val) : nullptr;
}

const char* VoskParser::LookUpSeverity(uint8_t i_sev) const
{
    const HashItem* l_row = vosk::TableLookup(uint32_t(i_sev), VoskSevTable + 1, VoskSevTableSz - 1);
    return l_row ? LoadMsg(l_row->iv_Val) : nullptr;
}

void VoskParser::PrintProcNumber(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_PROC_NUMBER), i_val);
    if (!i_val)
        return;
    // Every row whose name matches prints its description, so duplicated names print several
    // lines.
    for (int i = 0; i < voskProcMapSz; ++i)
        if (strcmp(voskProcMap[i].ProcName, i_val) == 0)
            PrintString(LoadMsg(VOSK_MSG_PROC_DESCRIPTION), LoadMsg(voskProcMap[i].Description));
}

void VoskParser::PrintMachineType(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_MACHINE_TYPE), i_val);
}

void VoskParser::PrintSerialNumber(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_MACHINE_SERIAL), i_val);
}

void VoskParser::PrintSrcVersion(uint8_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_SRC_VER), "0x%02X", i_val);
}

void VoskParser::PrintVirtualSRCbit(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_VIRTUALSRC_BIT), i_val);
}

void VoskParser::PrintTavoSEbit(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_TAVO_SERVICE_EVENT_BIT), i_val);
}

void VoskParser::PrintHypDumpBit(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_HYP_DUMP_BIT), i_val);
}

void VoskParser::PrintSpcnFault(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_SPCN_FAULT), i_val);
}

void VoskParser::PrintSourceZorv(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_SOURCE_ZORV), i_val);
}

void VoskParser::PrintSysBackPlane(uint16_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_SYS_BACKPLANE), "0x%04X", i_val);
}

void VoskParser::PrintSrcErrorCount(uint8_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_SRC_ERR_CNT), "0x%02X", i_val);
}

void VoskParser::PrintModId(uint8_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_MOD_ID), "0x%02X", i_val);
}

void VoskParser::PrintHexWordCnt(uint32_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_HEX_WORD_CNT), "%i", i_val);
}

void VoskParser::PrintAddSections(uint32_t i_value, uint32_t i_mask)
{
    PrintFlag(LoadMsg(VOSK_MSG_ADD_SEC), i_value, i_mask);
}

void VoskParser::PrintCalloutCnt(uint16_t i_val)
{
    PrintNumber(LoadMsg(VOSK_MSG_CALLOUT_CNT), "%i", i_val);
}

void VoskParser::PrintLocCode(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_LOC_CODE), i_val);
}

void VoskParser::PrintPartNumber(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_PART_NUMBER), i_val);
}

void VoskParser::PrintCCIN(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_CCIN), i_val);
}

void VoskParser::PrintPCEname(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_PCE_NAME), i_val);
}

void VoskParser::PrintPelloAckFlag(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_PELLO_ACKNOWLEDGED), i_val);
}

void VoskParser::PrintBrelAckFlag(bool i_val)
{
    PrintBool(LoadMsg(VOSK_MSG_BREL_ACKNOWLEDGED), i_val);
}

void VoskParser::PrintPELState(uint8_t i_val)
{
    PrintString(LoadMsg(VOSK_MSG_STATE), LookUpState(i_val));
}

void VoskParser::PrintMru(const char* i_val)
{
    PrintString(LoadMsg(VOSK_MSG_MRU_ID), i_val);
}

void VoskParser::PrintMruId(uint32_t i_val)
{
    // The upper 16 bits select a unit type, and the lower 16 bits print as four hex digits; for
    // example, 0x01020003 is type 258 and prints as "DIMM-0003".
    static const vosk::HashItem<> s_unitTypes[] = {
        {1, "PROC_CHIP"},     {6, "MEMBUF_CHIP"},   {9, "SP_CHIP"},    {10, "SP_IOU_CHIP"},
        {11, "BUILTIN_IO"},   {256, "PROC_MODULE"}, {257, "RISER_CARD"}, {258, "DIMM"},
        {259, "CARD_ASM"},    {260, "CARD_VRM"},
    };
    // Static, so the text outlives the call, and each call overwrites the previous text.
    static char s_buf[64];
    const vosk::HashItem<>* l_row = vosk::TableLookup(i_val >> 16, s_unitTypes, vosk::TableSize(s_unitTypes));
    if (l_row)
        snprintf(s_buf, sizeof(s_buf), "%s-%04x", l_row->iv_Val, i_val & 0xFFFF);
    else
        snprintf(s_buf, sizeof(s_buf), "0x%08X", i_val);
    PrintMru(s_buf);
}

float VoskParser::HandleFloatNumber(float i_val)
{
    uint32_t l_bits;
    memcpy(&l_bits, &i_val, sizeof(l_bits));
    // The float's bits are read as a big-endian 32-bit word and turned into host order; on a
    // big-endian host they stay unchanged.
    l_bits = ntohl(l_bits);
    float l_out;
    memcpy(&l_out, &l_bits, sizeof(l_out));
    return l_out;
}
