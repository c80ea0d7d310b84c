// Processor blocks of capture data: the time-of-day error summary and the
// line-delete and column-repair records of the L2 and L3 caches. Each record
// is big-endian 32-bit words with bit fields from the most significant bit.

#include <cstdio>
#include <nuvf/nuvfdecoders.h>
#include <utilbufreader.h>
#include <voskudfields.h>
#include <voskusrparser.h>
#include <voskutility.h>

namespace NUVF::KESTLE
{

namespace
{

/// A bit field of a record of words: word index, lowest bit, width.
struct BitField
{
    // Index into the word array that readRecord fills; it must stay below the record's word count,
    // 2 for line-delete records and 3 for TOD.
    uint8_t     word;
    uint8_t     lowBit;
    uint8_t     width;
    const char* label;
    bool        isFlag; ///< printed as true or false rather than a number
};

// Shifts the field's low bit down to bit 0 and masks width bits; a width of 32 takes the whole
// word, since 1u << 32 is undefined. Example: word 0x5A000000 with lowBit 28 and width 4 gives 5.
uint32_t fieldValue(const uint32_t* i_words, const BitField& i_field)
{
    uint32_t l_mask = i_field.width >= 32 ? 0xFFFFFFFF : ((1u << i_field.width) - 1);
    return (i_words[i_field.word] >> i_field.lowBit) & l_mask;
}

// TOD error summary.
constexpr uint32_t TOD_RECORD_SIZE = 12;
// The flags and summaries all lie in word 0, bits 31 down to 17; words 1 and 2 are printed whole.
const BitField g_todSwitchFlip = {0, 31, 1, "Master Path Switch by HW", true};
const BitField g_todHostDetected = {0, 30, 1, "Host Detected TOD Error", true};
const BitField g_todHostSwitched = {0, 29, 1, "Host Switched Topology", true};
const BitField g_todResetRequested = {0, 28, 1, "Topology Reset Requested", true};
const BitField g_todActiveTopology = {0, 27, 1, "Active Topology", false};
const BitField g_todActiveSummary = {0, 24, 3, "Active Topology Summary", false};
const BitField g_todBackupSummary = {0, 21, 3, "Backup Topology Summary", false};
const BitField g_todActivePath = {0, 19, 2, "Active Topology M Path", false};
const BitField g_todBackupPath = {0, 17, 2, "Backup Topology M Path", false};

/// Number of error summaries with a text; larger values wrap around.
constexpr uint32_t LAST_TOD_ERROR = 5;
const vosk::HashItem<> g_todSummaries[] = {
    {0, "No Error"},
    {1, "Master Path Error"},
    {2, "Internal Path Error"},
    {3, "Slave Path Network Error"},
    {4, "Unknown TOD Error"},
};

const ERRORLOG::VoskUdNames g_todSummaryNames = ERRORLOG::voskudNames(g_todSummaries);

const char* todSummary(uint32_t i_value)
{
    // The 3-bit summary can reach 7, so 5, 6 and 7 wrap to 0, 1 and 2 and show "No Error", "Master
    // Path Error" and "Internal Path Error".
    return ERRORLOG::voskudName(g_todSummaryNames, i_value % LAST_TOD_ERROR);
}

// Line-delete and column-repair records, in print order.
constexpr uint32_t LD_CR_RECORD_SIZE = 8;
// Each row prints one line in this order; 4-bit fields range 0..15 and the 10-bit address 0..1023.
const BitField g_l2Fields[] = {
    {0, 28, 4, "   L2 LD Counts", false},
    {0, 24, 4, "   L2 LD Max Allowed", false},
    {0, 20, 4, "   L2 CR Max Allowed", false},
    {0, 16, 4, "   L2 CR Present", false},
    {1, 29, 3, "   L2 Error Member", false},
    {1, 26, 3, "   L2 Error DW", false},
    {1, 24, 2, "   L2 Error Macro", false},
    {1, 23, 1, "   L2 Error Bank", false},
    {1, 22, 1, "   L2 Error OW Select", false},
    {1, 18, 4, "   L2 Error Bit Line", false},
    {1, 17, 1, "   L2 Error Is Top SA", true},
    {1, 16, 1, "   L2 Error Is Left SA", true},
    {1, 6, 10, "   L2 Error Address", false},
};
// The 12-bit and 14-bit address fields together cover bits 25..0 of word 1.
const BitField g_l3Fields[] = {
    {0, 28, 4, "   L3 LD Counts", false},
    {0, 24, 4, "   L3 LD Max Allowed", false},
    {0, 20, 4, "   L3 CR Max Allowed", false},
    {0, 16, 4, "   L3 CR Present", false},
    {1, 29, 3, "   L3 Error Member", false},
    {1, 26, 3, "   L3 Error DW", false},
    {0, 13, 3, "   L3 Error Bank", false},
    {0, 5, 8, "   L3 Error Data Out", false},
    {1, 14, 12, "   L3 Error Hashed Address", false},
    {1, 0, 14, "   L3 Error Cache Address", false},
};

/// Reads the first i_count words of a record; false (after a hex dump of the
/// block) when the block is shorter than i_size bytes or missing.
bool readRecord(const void* i_buffer, uint32_t i_buflen, uint32_t i_size, uint32_t* o_words, VoskUsrParser& i_parser)
{
    // A null buffer returns false without printing anything, unlike a short block.
    if (!i_buffer)
        return false;
    if (i_buflen < i_size)
    {
        // A short block is dumped as it is, so its bytes are still shown and no field is decoded
        // from partial words.
        i_parser.PrintHexDump(i_buffer, i_buflen);
        return false;
    }
    // The reader spans only i_size bytes, so extra trailing bytes are ignored; i_size/4 words are
    // read, e.g. 3 words for 12 bytes.
    UtilBufReader l_reader(i_buffer, i_size);
    for (uint32_t i = 0; i < i_size / 4; ++i)
        o_words[i] = l_reader.u32();
    return true;
}

bool printLdCr(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, const char* i_title,
               const BitField* i_fields, int i_count)
{
    // The title is printed before the length check, so it appears even above the hex dump of a
    // short block.
    i_parser.PrintString(i_title, "---------------------------------------------");
    uint32_t l_words[LD_CR_RECORD_SIZE / 4] = {};
    if (!readRecord(i_buffer, i_buflen, LD_CR_RECORD_SIZE, l_words, i_parser))
        return false;
    for (int i = 0; i < i_count; ++i)
    {
        uint32_t l_value = fieldValue(l_words, i_fields[i]);
        // Flag fields print as true/false; all others print in decimal.
        if (i_fields[i].isFlag)
            i_parser.PrintBool(i_fields[i].label, l_value != 0);
        else
            i_parser.PrintNumber(i_fields[i].label, "%d", l_value);
    }
    return true;
}

} // namespace

// Returns true only when the whole 12-byte record was decoded; returns false after a null or short
// block.
bool parseTodFfdcData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    i_parser.PrintString("TOD Error Data", "");
    uint32_t l_words[TOD_RECORD_SIZE / 4] = {};
    if (!readRecord(i_buffer, i_buflen, TOD_RECORD_SIZE, l_words, i_parser))
        return false;

    for (const BitField* l_flag : {&g_todSwitchFlip, &g_todHostDetected, &g_todHostSwitched, &g_todResetRequested})
        i_parser.PrintBool(l_flag->label, fieldValue(l_words, *l_flag) != 0);
    // Bit 27 set selects the primary configuration text.
    i_parser.PrintString(g_todActiveTopology.label,
                         fieldValue(l_words, g_todActiveTopology) ? "Primary Config" : "Secondary Config");
    char l_text[PARSER::DATA_SIZE];
    // Words 1 and 2 are shown raw in hex rather than split into fields.
    snprintf(l_text, sizeof(l_text), "0x%08x", l_words[1]);
    i_parser.PrintString("Active MDMT", l_text);
    snprintf(l_text, sizeof(l_text), "0x%08x", l_words[2]);
    i_parser.PrintString("Backup MDMT", l_text);
    i_parser.PrintString(g_todActiveSummary.label, todSummary(fieldValue(l_words, g_todActiveSummary)));
    // Any nonzero value of the 2-bit path field, 1 to 3, prints "Path 1".
    i_parser.PrintString(g_todActivePath.label, fieldValue(l_words, g_todActivePath) ? "Path 1" : "Path 0");
    i_parser.PrintString(g_todBackupSummary.label, todSummary(fieldValue(l_words, g_todBackupSummary)));
    i_parser.PrintString(g_todBackupPath.label, fieldValue(l_words, g_todBackupPath) ? "Path 1" : "Path 0");
    return true;
}

bool parseL2LdCrFfdc(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    // The field count comes from the table size, so a row added to g_l2Fields is printed with no
    // other change.
    return printLdCr(i_buffer, i_buflen, i_parser, LD_CR_FFDC::L2TITLE, g_l2Fields, vosk::TableSize(g_l2Fields));
}

bool parseL3LdCrFfdc(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    return printLdCr(i_buffer, i_buflen, i_parser, LD_CR_FFDC::L3TITLE, g_l3Fields, vosk::TableSize(g_l3Fields));
}

} // namespace NUVF::KESTLE
