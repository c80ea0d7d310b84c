/*
 * XML formatter derived from the text formatter. Headings open elements whose names are kept on a
 * stack and closed later by PrintSectionEnd. Each field becomes a Property, Flag or HexWord
 * element on its own line. Labels are reduced to ASCII letters and digits to form names, while
 * values are escaped and checked as UTF-8. Dividers, blank lines and hex dumps write nothing.
 * StartXMLfile and EndXMLfile wrap the output in the PEL element, and Begin and End wrap each log
 * in PlatformEvent, with End closing any still-open elements first.
 */
#include <voskxmlparser.h>

#include <cctype>
#include <cstring>
#include <voskhashtables.h>

const char* PEL_HISTORY = "PEL";
const char* PEL_HDR = "PlatformEvent";
const char* DEF_STR_UNDEFINED = "UNDEFINED";
const char* DEF_STR_ERROR = "ERROR";

namespace
{

// Length of the well-formed UTF-8 sequence at p (at most i_left bytes) of a
// character that XML 1.0 allows, or 0.
size_t utf8Sequence(const unsigned char* p, size_t i_left)
{
    unsigned char c = p[0];
    size_t l_len;
    uint32_t l_cp;
    if (c < 0x80)
        return 1;
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF)
    {
        l_len = 2;
        l_cp = c & 0x1F;
    }
    else if (c >= 0xE0 && c <= 0xEF)
    {
        l_len = 3;
        l_cp = c & 0x0F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        l_len = 4;
        l_cp = c & 0x07;
    }
    else
        return 0;
    // A sequence cut off by the end of the string is rejected: a lead of 0xE2 with only one byte
    // left returns 0.
    if (l_len > i_left)
        return 0;
    for (size_t i = 1; i < l_len; ++i)
    {
        // Each continuation byte must match 10xxxxxx, and its six low bits extend the code point:
        // E2 82 AC gives 0x20AC.
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        l_cp = (l_cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates, values past the last code point and the two
    // non-characters XML excludes.
    if ((l_len == 3 && l_cp < 0x800) || (l_len == 4 && l_cp < 0x10000) || l_cp > 0x10FFFF ||
        (l_cp >= 0xD800 && l_cp <= 0xDFFF) || l_cp == 0xFFFE || l_cp == 0xFFFF)
        return 0;
    return l_len;
}

} // namespace

VoskXmlParser::VoskXmlParser(FILE* i_stream, voskHndl_t i_parent) : VoskUsrParser(i_stream, i_parent) {}

VoskXmlParser::~VoskXmlParser() {}

void VoskXmlParser::put(const std::string& i_text)
{
    fwrite(i_text.data(), 1, i_text.size(), iv_Stream);
}

void VoskXmlParser::StartXMLfile()
{
    put(std::string("<") + PEL_HISTORY + ">\n");
}

void VoskXmlParser::EndXMLfile()
{
    put(std::string("</") + PEL_HISTORY + ">\n");
}

void VoskXmlParser::Begin(const char*, ...)
{
    put(std::string("<") + PEL_HDR + ">\n");
}

void VoskXmlParser::End()
{
    PrintSectionEnd(false);
    put(std::string("</") + PEL_HDR + ">\n");
}

void VoskXmlParser::PrintDivider() {}

void VoskXmlParser::PrintBlank() {}

void VoskXmlParser::PrintHexDump(const void*, uint32_t) {}

void VoskXmlParser::PrintHeading(const char* i_centered)
{
    std::string l_name = makeCleanXmlLabel(i_centered ? i_centered : VOSK_MSG_UNKNOWN, true);
    // The name is pushed so that PrintSectionEnd can close it later; headings nest in the order
    // they are called.
    iv_stack.push(l_name);
    put("<" + l_name + ">\n");
}

void VoskXmlParser::PrintSectionEnd(bool i_oneOnly)
{
    // With i_oneOnly, only the innermost element closes; otherwise all open elements close,
    // innermost first.
    while (!iv_stack.empty())
    {
        put("</" + iv_stack.top() + ">\n");
        iv_stack.pop();
        if (i_oneOnly)
            break;
    }
}

std::string& VoskXmlParser::beginProperty(const char* i_label, const char* i_attr)
{
    // One line buffer serves every property of the document.
    iv_line.assign("<Property name=\"");
    appendCleanXmlLabel(iv_line, i_label, false);
    // The returned reference lets the caller append the value before endProperty closes the tag.
    // Another beginProperty in between would overwrite the shared line.
    iv_line.append("\" ").append(i_attr).append("=\"");
    return iv_line;
}

void VoskXmlParser::endProperty()
{
    iv_line.append("\"/>\n");
    put(iv_line);
}

void VoskXmlParser::property(const char* i_label, const char* i_attr, const char* i_value)
{
    // Unlike escapedProperty, this appends the value without escaping.
    beginProperty(i_label, i_attr).append(i_value);
    endProperty();
}

void VoskXmlParser::escapedProperty(const char* i_label, const char* i_attr, const char* i_value)
{
    appendEscaped(beginProperty(i_label, i_attr), i_value);
    endProperty();
}

void VoskXmlParser::PrintString(const char* i_label, const char* i_string)
{
    // A null label or string writes no element at all.
    if (!i_label || !i_string)
        return;
    std::string& l_line = beginProperty(i_label, "stringValue");
    size_t l_start = l_line.size();
    appendEscaped(l_line, i_string);
    // An empty string is written as UNDEFINED, because every non-empty input produces at least one
    // output character.
    if (l_line.size() == l_start)
        l_line.append(DEF_STR_UNDEFINED);
    endProperty();
}

void VoskXmlParser::PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value)
{
    escapedProperty(i_label, "numericValue", vosk::FormatValue(i_fmt, i_value).c_str());
}

void VoskXmlParser::PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value)
{
    escapedProperty(i_label, "numericValue", vosk::FormatValue(i_fmt, i_value).c_str());
}

void VoskXmlParser::PrintFloatNumber(const char* i_label, const char* i_fmt, float i_value)
{
    escapedProperty(i_label, "numericValue", vosk::FormatValue(i_fmt, 0, true, i_value).c_str());
}

void VoskXmlParser::PrintUnknown(const char* i_label, uint32_t i_value, uint8_t)
{
    char l_buf[16];
    // "0x%08X" produces ten characters plus the terminator, which fits in 16 bytes.
    snprintf(l_buf, sizeof(l_buf), "0x%08X", i_value);
    property(i_label, "hexValue", l_buf);
}

void VoskXmlParser::PrintBool(const char* i_label, bool i_bool)
{
    property(i_label, "booleanValue", LoadMsg(i_bool ? VOSK_MSG_BOOL_TRUE : VOSK_MSG_BOOL_FALSE));
}

void VoskXmlParser::PrintFlag(const char* i_label, uint32_t i_value, uint32_t i_flag)
{
    // The flag is enabled when any bit of i_flag is set in i_value: a value of 0x6 with a flag of
    // 0x4 gives enabled.
    put("<Flag name=\"" + makeCleanXmlLabel(i_label, false) + "\" value=\"" +
        LoadMsg((i_value & i_flag) ? VOSK_MSG_STR_ENABLED : VOSK_MSG_STR_DISABLED) + "\"/>\n");
}

void VoskXmlParser::PrintTimeStamp(const char* i_Label, const BCD_time8_t& i_ts)
{
    // The year's two bytes are read in memory order, first byte high, whatever the host's byte
    // order. They print in hex so their BCD digits read as decimal: bytes 0x12 0x34 print 1234.
    const uint8_t* l_y = reinterpret_cast<const uint8_t*>(&i_ts.year);
    unsigned l_year = (unsigned(l_y[0]) << 8) | l_y[1];
    char l_buf[32];
    // Each field is BCD, so %02X shows its digits directly; the fraction and zone are fixed text.
    snprintf(l_buf, sizeof(l_buf), "%04X-%02X-%02XT%02X:%02X:%02X.000-00:00", l_year, i_ts.month, i_ts.day,
             i_ts.hours, i_ts.minutes, i_ts.seconds);
    property(i_Label, "timeValue", l_buf);
}

void VoskXmlParser::PrintActions(uint16_t i_actions)
{
    // Row 0 of the action table gives the label. Each later row whose key shares a bit with
    // i_actions becomes a separate property under that label, so two matching rows give two
    // properties.
    const char* l_label = LoadMsg(VoskActionTable[0].iv_Val);
    bool l_any = false;
    for (int i = 1; i < VoskActionTableSz; ++i)
    {
        if (VoskActionTable[i].iv_Key & i_actions)
        {
            escapedProperty(l_label, "value", LoadMsg(VoskActionTable[i].iv_Val));
            l_any = true;
        }
    }
    // When no row matches, a single property carries the none-declared message.
    if (!l_any)
        escapedProperty(l_label, "value", LoadMsg(VOSK_MSG_NONE_DECLARED));
}

void VoskXmlParser::PrintHexWords(const uint32_t* i_words)
{
    char l_buf[64];
    for (int i = 0; i < 8; ++i)
    {
        // Words are numbered from 2, matching the text formatter's labels 2-9, so i_words must
        // hold eight values.
        snprintf(l_buf, sizeof(l_buf), "<HexWord word=\"%d\" value=\"%08X\"/> \n", i + 2, i_words[i]);
        put(l_buf);
    }
}

void VoskXmlParser::PrintAsciiString(const char* i_val)
{
    std::string l_rest;
    // Spaces and tabs are removed anywhere in the string, not only at its ends: "AB 12" becomes
    // "AB12".
    for (const char* p = i_val ? i_val : ""; *p; ++p)
        if (*p != ' ' && *p != '\t')
            l_rest += *p;
    PrintString(LoadMsg(VOSK_MSG_ASCII_STR_LABEL), l_rest.c_str());
}

void VoskXmlParser::PrintActionStatus(bool i_pelloack, uint8_t i_state, bool i_brelack)
{
    // All three lines share the state label, and each acknowledgement adds a line only when its
    // flag is set.
    PrintString(LoadMsg(VOSK_MSG_STATE), LookUpState(i_state));
    if (i_pelloack)
        PrintString(LoadMsg(VOSK_MSG_STATE), LoadMsg(VOSK_MSG_PELLO_ACKNOWLEDGED));
    if (i_brelack)
        PrintString(LoadMsg(VOSK_MSG_STATE), LoadMsg(VOSK_MSG_BREL_ACKNOWLEDGED));
}

void VoskXmlParser::PrintFailingSubSystem(uint8_t i_val)
{
    PrintTableItem<uint32_t, const char*>(i_val, VoskSubSysTable, VoskSubSysTableSz);
}

std::string VoskXmlParser::makeCleanXmlLabel(const char* i_label, bool i_isElement) const
{
    std::string l_name;
    appendCleanXmlLabel(l_name, i_label, i_isElement);
    return l_name;
}

void VoskXmlParser::appendCleanXmlLabel(std::string& io_out, const char* i_label, bool i_isElement) const
{
    if (!i_label)
        return;
    size_t l_start = io_out.size();
    for (const char* p = i_label; *p; ++p)
    {
        char c = *p;
        // isValidChar turns < and > into brackets and reports them invalid, so they are dropped;
        // every other byte then goes to the letter-and-digit test.
        if (!isValidChar(c))
            continue;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        {
            // Only a property name's very first byte is lowercased, so "Event Type" becomes
            // "eventType"; a leading space blocks the change.
            if (!i_isElement && p == i_label && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            io_out += c;
        }
    }
    // A label with no letters or digits becomes ERROR, and an element name starting with a digit
    // gets a leading underscore: "2nd Word" becomes "_2ndWord".
    if (io_out.size() == l_start)
        io_out.append(DEF_STR_ERROR);
    // An element name may not begin with a digit; a property name is an
    // attribute value and stays as it is.
    else if (i_isElement && io_out[l_start] >= '0' && io_out[l_start] <= '9')
        io_out.insert(io_out.begin() + static_cast<std::ptrdiff_t>(l_start), '_');
}

std::string VoskXmlParser::makeValidStringValue(const char* i_value) const
{
    std::string l_out = escapeValue(i_value);
    // Every input byte produces some output, so only an empty or null value becomes UNDEFINED.
    return l_out.empty() ? std::string(DEF_STR_UNDEFINED) : l_out;
}

std::string VoskXmlParser::escapeValue(const char* i_value)
{
    std::string l_out;
    appendEscaped(l_out, i_value);
    return l_out;
}

void VoskXmlParser::appendEscaped(std::string& io_out, const char* i_value)
{
    // A null value is treated as an empty string.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(i_value ? i_value : "");
    size_t l_left = strlen(reinterpret_cast<const char*>(p));
    while (l_left > 0)
    {
        unsigned char c = *p;
        switch (c)
        {
            case '"': io_out += "&quot;"; break;
            case '\'': io_out += "&apos;"; break;
            case '>': io_out += "&gt;"; break;
            case '<': io_out += "&lt;"; break;
            case '&': io_out += "&amp;"; break;
            // Tabs and line ends are kept as character references: every
            // element stays on one line, and the characters survive the
            // normalisation of attribute values.
            case '\t': io_out += "&#9;"; break;
            case '\n': io_out += "&#10;"; break;
            case '\r': io_out += "&#13;"; break;
            default:
            {
                // Other control bytes, which XML 1.0 cannot hold even as character references,
                // become '?'.
                if (c < 0x20)
                {
                    io_out += '?';
                    break;
                }
                // Bytes from 0x20 up pass only as part of a whole valid sequence. Otherwise only
                // the first byte becomes '?' and scanning resumes at the next byte, so C3 41 gives
                // "?A".
                size_t l_seq = utf8Sequence(p, l_left);
                if (l_seq == 0)
                {
                    io_out += '?';
                    break;
                }
                // A valid sequence is copied whole and skipped with continue, which bypasses the
                // single-byte advance below.
                io_out.append(reinterpret_cast<const char*>(p), l_seq);
                p += l_seq;
                l_left -= l_seq;
                continue;
            }
        }
        ++p;
        --l_left;
    }
}

// Rewrites < to [ and > to ] through the reference and returns false for those two; every other
// character is left unchanged and returns true.
bool VoskXmlParser::isValidChar(char& io_c) const
{
    if (io_c == '<')
    {
        io_c = '[';
        return false;
    }
    if (io_c == '>')
    {
        io_c = ']';
        return false;
    }
    return true;
}
