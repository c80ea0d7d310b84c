/*
 * Text formatter that writes the report as fixed 80-column lines framed by '|'. Each line is built
 * in an 81-byte local buffer and written whole. Labels sit at indices 2-26, a colon at 27 and
 * values from 29, and long values wrap onto continuation lines. Hex dumps batch up to 256 lines
 * per write. Numbers and formatted headings are handed to the VoskParser base.
 */
#include <voskusrparser.h>

#include <cstring>

namespace
{

// A label is cut at 25 bytes so that it ends before the colon at index 27.
constexpr size_t LABEL_WIDTH = 25;
// Values fill indices 29 through 78, just inside the right border at 79.
constexpr size_t VALUE_WIDTH = 50;
constexpr size_t LINE_BYTES = 81; // 80 columns and the newline

// Copies up to i_n bytes of text into the line, showing control bytes as "."
// so that every line keeps its 80 columns and no escape sequence taken from a
// log reaches the terminal.
void putText(char* o_dst, const char* i_src, size_t i_n)
{
    for (size_t i = 0; i < i_n; ++i)
    {
        unsigned char c = static_cast<unsigned char>(i_src[i]);
        o_dst[i] = (c < 0x20 || c == 0x7F) ? '.' : static_cast<char>(c);
    }
}

const char HEX_DIGITS[] = "0123456789ABCDEF";

} // namespace

VoskUsrParser::VoskUsrParser(FILE* i_stream, voskHndl_t i_parent) : VoskParser(i_stream, i_parent) {}

VoskUsrParser::~VoskUsrParser() {}

void VoskUsrParser::writeLine(const char* i_line, size_t i_len)
{
    fwrite(i_line, 1, i_len, iv_Stream);
}

void VoskUsrParser::Begin(const char* i_Fmt, ...)
{
    va_list l_ap;
    va_start(l_ap, i_Fmt);
    VoskParser::PrintHeading(i_Fmt, l_ap);
    va_end(l_ap);
}

void VoskUsrParser::End()
{
    PrintDivider();
}

void VoskUsrParser::PrintDivider()
{
    static const char s_divider[] =
        "|------------------------------------------------------------------------------|\n";
    writeLine(s_divider, sizeof(s_divider) - 1);
}

void VoskUsrParser::PrintBlank()
{
    char l_line[LINE_BYTES];
    memset(l_line, ' ', sizeof(l_line));
    l_line[0] = '|';
    l_line[79] = '|';
    l_line[80] = '\n';
    writeLine(l_line, sizeof(l_line));
}

void VoskUsrParser::PrintHeading(const char* i_centered)
{
    const char* l_text = i_centered ? i_centered : "";
    size_t l_n = strlen(l_text);
    if (l_n > static_cast<size_t>(LINE_WIDTH))
        l_n = LINE_WIDTH;
    // The lead is half the unused width, rounded down, so an odd leftover puts the extra space on
    // the right.
    size_t l_lead = (LINE_WIDTH - l_n) / 2;
    char l_line[LINE_BYTES];
    memset(l_line, ' ', sizeof(l_line));
    l_line[0] = '|';
    putText(l_line + 1 + l_lead, l_text, l_n);
    l_line[79] = '|';
    l_line[80] = '\n';
    writeLine(l_line, sizeof(l_line));
}

void VoskUsrParser::PrintString(const char* i_label, const char* i_string)
{
    // A null or empty value prints as one space so the label still gets a line; otherwise the loop
    // below would write nothing.
    const char* l_value = (i_string && *i_string) ? i_string : " ";
    size_t l_left = strlen(l_value);
    size_t l_labelLen = i_label ? strnlen(i_label, LABEL_WIDTH) : 0;

    char l_line[LINE_BYTES];
    bool l_first = true;
    // Each pass writes at most 50 value bytes, and only the first line carries the label: a
    // 120-byte value takes three lines of 50, 50 and 20.
    while (l_left > 0)
    {
        memset(l_line, ' ', sizeof(l_line));
        l_line[0] = '|';
        if (l_first)
            putText(l_line + 2, i_label ? i_label : "", l_labelLen);
        l_line[27] = ':';
        size_t l_chunk = l_left < VALUE_WIDTH ? l_left : VALUE_WIDTH;
        putText(l_line + 29, l_value, l_chunk);
        l_line[79] = '|';
        l_line[80] = '\n';
        writeLine(l_line, sizeof(l_line));
        l_value += l_chunk;
        l_left -= l_chunk;
        l_first = false;
    }
}

void VoskUsrParser::PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value)
{
    VoskParser::PrintNumber(i_label, i_fmt, i_value);
}

void VoskUsrParser::PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value)
{
    VoskParser::PrintNumberUint64(i_label, i_fmt, i_value);
}

void VoskUsrParser::PrintHexDump(const void* i_data, uint32_t i_len)
{
    if (!i_data || i_len == 0)
        return;
    const uint8_t* l_data = static_cast<const uint8_t*>(i_data);

    // Lines are assembled in a block and written together; a dump is often
    // most of the report.
    constexpr size_t BLOCK_LINES = 256;
    char l_block[BLOCK_LINES * LINE_BYTES];
    size_t l_used = 0;

    // A 64-bit offset cannot wrap before the end of any length.
    for (uint64_t l_off = 0; l_off < i_len; l_off += 16)
    {
        // The last line may be short: 37 bytes make lines of 16, 16 and 5.
        uint32_t l_n = i_len - l_off < 16 ? static_cast<uint32_t>(i_len - l_off) : 16;
        char* l_line = l_block + l_used;
        memset(l_line, ' ', LINE_BYTES);
        l_line[0] = '|';
        // "|   %08X     "
        for (int i = 0; i < 8; ++i)
            l_line[4 + i] = HEX_DIGITS[(l_off >> (28 - 4 * i)) & 0xF];
        char* l_hex = l_line + 17;
        char* l_chr = l_line + 60;
        for (uint32_t i = 0; i < l_n; ++i)
        {
            uint8_t b = l_data[l_off + i];
            *l_hex++ = HEX_DIGITS[b >> 4];
            *l_hex++ = HEX_DIGITS[b & 0xF];
            // After every fourth byte two columns are skipped, so 16 bytes use indices 17-54 and
            // the character column from 60 stays clear.
            if ((i + 1) % 4 == 0)
                l_hex += 2;
            // Only printable ASCII other than &, < and > appears in the character column; every
            // other byte shows as '.'.
            l_chr[i] = (b >= 0x20 && b <= 0x7E && b != '&' && b != '<' && b != '>') ? static_cast<char>(b) : '.';
        }
        l_line[79] = '|';
        l_line[80] = '\n';
        l_used += LINE_BYTES;
        // Writes the block when its 256 lines are full; any remaining lines are written after the
        // loop.
        if (l_used == sizeof(l_block))
        {
            writeLine(l_block, l_used);
            l_used = 0;
        }
    }
    if (l_used)
        writeLine(l_block, l_used);
}

void VoskUsrParser::PrintHexWords(const uint32_t* i_words)
{
    char l_label[30];
    char l_value[64];
    for (int l_half = 0; l_half < 2; ++l_half)
    {
        // Two lines of four words each cover words 2-5 and 6-9, so i_words must hold at least
        // eight values.
        snprintf(l_label, sizeof(l_label), l_half ? "%s 6 - 9" : "%s 2 - 5", LoadMsg(VOSK_MSG_USR_DATA));
        const uint32_t* w = i_words + 4 * l_half;
        snprintf(l_value, sizeof(l_value), "%08X %08X %08X %08X", w[0], w[1], w[2], w[3]);
        PrintString(l_label, l_value);
    }
}
