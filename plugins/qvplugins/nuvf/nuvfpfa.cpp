/*
 * Decodes one failure-analysis record from a raw buffer into PfaData and prints it line by line.
 * The record's packed words are split into byte and halfword fields. The callout and signature
 * lists are read only as far as both the list limit and the remaining bytes allow. Each value is
 * then printed with its text from the lookup tables here. Memory-type callouts go on to
 * parseMemMruData, and signatures to getSigDesc for their descriptions.
 */
#include <nuvf/nuvfpfa.h>

#include <cstdio>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfmemmru.h>
#include <nuvf/nuvftext.h>
#include <utilmem.h>
#include <voskudfields.h>

using ERRORLOG::VoskUdNames;
using ERRORLOG::voskudNames;
using ERRORLOG::voskudName;

namespace NUVF
{
namespace KESTLE
{

namespace
{

// Bytes of one callout entry as its operator reads it: a 32-bit callout and three single bytes,
// 4+1+1+1; a signature entry is two 32-bit words, 8.
constexpr uint32_t MRU_ENTRY_SIZE = 7;
constexpr uint32_t SIG_ENTRY_SIZE = 8;

const vosk::HashItem<> g_attnTypes[] = {
    {1, "SYSTEM_CS"}, {2, "UNIT_CS"}, {3, "RECOVERABLE"}, {4, "SPECIAL"}, {5, "HOST_ATTN"},
};
const VoskUdNames g_attnTypeNames = voskudNames(g_attnTypes, "");

const vosk::HashItem<> g_sevTypes[] = {
    {0x00, "INFORMATIONAL"}, {0x10, "RECOVERED"}, {0x20, "PREDICTIVE"}, {0x40, "UNRECOVERABLE"},
};
const VoskUdNames g_sevTypeNames = voskudNames(g_sevTypes, "");

const vosk::HashItem<> g_gardTypes[] = {{0x00, "NoGard"}, {0xE3, "Fatal"}, {0xE6, "Predictive"}};
const VoskUdNames g_gardTypeNames = voskudNames(g_gardTypes, "");

const vosk::HashItem<> g_priorities[] = {
    {0, "NONE"}, {1, "LOW"}, {2, "MED_C"}, {3, "MED_B"}, {4, "MED_A"}, {5, "MED"}, {6, "HIGH"},
};
// Unlike the other tables here, an unlisted priority still gets a visible text, so each callout
// label names something.
const VoskUdNames g_priorityNames = voskudNames(g_priorities, "Unknown Priority");

// Callout types; a callout of any other type shows no value.
constexpr uint8_t TYPE_MEMMRU = 2;
// The texts end in a space because the GARD text is appended directly after them.
const vosk::HashItem<> g_mruTypes[] = {
    {1, "(HUID) "}, {TYPE_MEMMRU, "(MemoryMru) "}, {3, "(SymbolicFru) "}, {4, "(PROCCLK) "}, {5, "(PCICLK) "},
};

// The service-data flags, by bit of the flag word.
const vosk::HashItem<> g_sdcFlags[] = {
    {1u << 31, "  DUMP"},
    {1u << 30, "  UERE"},
    {1u << 29, "  SUE"},
    {1u << 28, "  AT_THRESHOLD"},
    {1u << 27, "  DEGRADED"},
    {1u << 26, "  SERVICE_CALL"},
    {1u << 25, "  TRACKIT"},
    {1u << 24, "  TERMINATE"},
    {1u << 23, "  LOGIT"},
    {1u << 20, "  Unit CS"},
    {1u << 19, "  Using Sync'd Saved Sdc"},
    {1u << 18, "  Last Core Termination"},
    {1u << 17, "  Deferred Deconfig"},
    {1u << 16, "  Secondary Error"},
};

// Number of entries of i_size bytes, of the i_count stated, that the list
// keeps: at most i_limit, and only those wholly before the end of the data.
uint32_t entriesKept(UtilStream& io_stream, uint32_t i_count, uint32_t i_size, uint32_t i_limit)
{
    uint32_t l_size = io_stream.size();
    uint32_t l_pos = io_stream.seek(0, UtilStream::CURRENT);
    // Whole entries that fit in the bytes left; a position at or past the end gives 0 rather than
    // an underflowed difference. Example: 100 bytes, position 40, 7-byte entries give 60/7 = 8.
    uint32_t l_fit = l_pos < l_size ? (l_size - l_pos) / i_size : 0;
    uint32_t l_kept = i_count < i_limit ? i_count : i_limit;
    // Smaller of the capped count and the fit: 12 stated with limit 8 and fit 8 keeps 8, but at
    // position 90 only 1 fits and 1 is kept.
    return l_kept < l_fit ? l_kept : l_fit;
}

// Moves past the stated entries that were not kept, to the end of the data at most.
void skipEntries(UtilStream& io_stream, uint32_t i_count, uint32_t i_size)
{
    uint32_t l_size = io_stream.size();
    uint32_t l_pos = io_stream.seek(0, UtilStream::CURRENT);
    // A 64-bit product, so a huge stated count such as 0xFFFFFFFF entries of 7 bytes cannot wrap
    // to a small skip.
    uint64_t l_skip = uint64_t(i_count) * i_size;
    uint64_t l_left = l_pos < l_size ? l_size - l_pos : 0;
    // A skip that reaches or passes the end parks the stream at the end: 4 entries of 7 bytes (28)
    // with 20 left seeks to the end.
    if (l_skip >= l_left)
        io_stream.seek(0, UtilStream::END);
    else
        io_stream.seek(static_cast<int>(l_skip), UtilStream::CURRENT);
}

} // namespace

const char* attnTypeToStr(uint32_t i_value)
{
    return voskudName(g_attnTypeNames, i_value);
}

const char* voskSevTypeToStr(uint32_t i_value)
{
    return voskudName(g_sevTypeNames, i_value);
}

const char* gardTypeToStr(uint32_t i_value)
{
    return voskudName(g_gardTypeNames, i_value);
}

UtilStream& operator>>(UtilStream& io_stream, MsDumpStruct& o_value)
{
    return io_stream >> o_value.content >> o_value.id;
}

UtilStream& operator>>(UtilStream& io_stream, PfaMruListStruct& o_value)
{
    // Fields are read in record order; reordering these reads changes the decoded layout and no
    // longer matches the 7-byte entry size.
    return io_stream >> o_value.callout >> o_value.type >> o_value.priority >> o_value.gardState;
}

UtilStream& operator>>(UtilStream& io_stream, PfaSigListStruct& o_value)
{
    return io_stream >> o_value.chipId >> o_value.signature;
}

UtilStream& operator>>(UtilStream& io_stream, PfaData& o_value)
{
    // Reset first so a reused PfaData keeps nothing from an earlier record.
    o_value = PfaData();
    uint32_t l_action = 0, l_count = 0, l_attn = 0;
    io_stream >> o_value.msDumpLabel[0] >> o_value.msDumpLabel[1] >> o_value.msDumpInfo;
    io_stream >> l_action >> o_value.sdcFlags >> l_count >> l_attn;
    // Example: action word 0x12345607 gives actions 0x1234, severity 0x56 and counter 0x07.
    o_value.voskActions = static_cast<uint16_t>(l_action >> 16);
    o_value.voskSeverity = static_cast<uint8_t>(l_action >> 8);
    o_value.serviceActionCounter = static_cast<uint8_t>(l_action);
    // Count word 0x00030005 gives error count 3 and threshold 5, printed later as "3 of 5".
    o_value.errorCount = static_cast<uint16_t>(l_count >> 16);
    o_value.threshold = static_cast<uint16_t>(l_count);
    // Attention word 0x0102E300 gives primary 1 (SYSTEM_CS), secondary 2 (UNIT_CS) and GARD policy
    // 0xE3 (Fatal); its low byte is not kept.
    o_value.priAttnType = static_cast<uint8_t>(l_attn >> 24);
    o_value.secAttnType = static_cast<uint8_t>(l_attn >> 16);
    o_value.globalGardPolicy = static_cast<uint8_t>(l_attn >> 8);

    io_stream >> o_value.mruListCount;
    o_value.mruListKept = entriesKept(io_stream, o_value.mruListCount, MRU_ENTRY_SIZE, MruListLIMIT);
    for (uint32_t i = 0; i < o_value.mruListKept; ++i)
        io_stream >> o_value.mruList[i];
    // Stated entries beyond the limit still occupy bytes, so they are skipped to reach the
    // signature count: 10 stated with limit 8 skips 2 × 7 = 14 bytes.
    skipEntries(io_stream, o_value.mruListCount - o_value.mruListKept, MRU_ENTRY_SIZE);

    // The signature list ends the record, so its unkept entries need no skip.
    io_stream >> o_value.sigListCount;
    o_value.sigListKept = entriesKept(io_stream, o_value.sigListCount, SIG_ENTRY_SIZE, SigListLIMIT);
    for (uint32_t i = 0; i < o_value.sigListKept; ++i)
        io_stream >> o_value.sigList[i];
    return io_stream;
}

bool parsePfaData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    // The blank line is printed even for a null buffer, which prints nothing else.
    i_parser.PrintBlank();
    if (!i_buffer)
        return false;

    UtilMem l_stream(i_buffer, i_buflen);
    PfaData l_pfa;
    l_stream >> l_pfa;

    i_parser.PrintNumber("Service Action Counter", "0x%02X", l_pfa.serviceActionCounter);
    i_parser.PrintString("SDC Flags", "");
    for (const vosk::HashItem<>& l_flag : g_sdcFlags)
        i_parser.PrintBool(l_flag.iv_Val, (l_pfa.sdcFlags & l_flag.iv_Key) != 0);

    char l_text[PARSER::DATA_SIZE];
    // l_text is reused for each line below; snprintf cuts any text longer than DATA_SIZE bytes.
    snprintf(l_text, sizeof(l_text), "%s (0x%02X)", attnTypeToStr(l_pfa.priAttnType), l_pfa.priAttnType);
    i_parser.PrintString("Primary ATTN Type", l_text);
    snprintf(l_text, sizeof(l_text), "%s (0x%02X)", attnTypeToStr(l_pfa.secAttnType), l_pfa.secAttnType);
    i_parser.PrintString("Secondary ATTN Type", l_text);
    snprintf(l_text, sizeof(l_text), "%d of %d", l_pfa.errorCount, l_pfa.threshold);
    i_parser.PrintString("Error Count", l_text);

    i_parser.PrintNumber("DUMP Content", "0x%08x", static_cast<uint32_t>(l_pfa.msDumpInfo.content));
    i_parser.PrintNumber("DUMP HUID", "0x%08x", l_pfa.msDumpInfo.id);
    i_parser.PrintNumber("VOSK Actions", "0x%04x", l_pfa.voskActions);

    snprintf(l_text, sizeof(l_text), "%s (0x%x) ", voskSevTypeToStr(l_pfa.voskSeverity), l_pfa.voskSeverity);
    i_parser.PrintString("VOSK Severity", l_text);
    snprintf(l_text, sizeof(l_text), "%s (0x%X) ", gardTypeToStr(l_pfa.globalGardPolicy), l_pfa.globalGardPolicy);
    i_parser.PrintString("NUV GARD Error Type", l_text);

    // The count shown is the stated count, which can exceed the entries printed when the list was
    // capped or cut short by the data.
    if (l_pfa.mruListCount != 0)
    {
        i_parser.PrintNumber("NUV MRU List", "%d", l_pfa.mruListCount);
        for (uint32_t i = 0; i < l_pfa.mruListKept; ++i)
        {
            const PfaMruListStruct& l_mru = l_pfa.mruList[i];
            char l_label[PARSER::HEADER_SIZE];
            // The label is the 1-based entry number and the priority text, cut to HEADER_SIZE
            // bytes, e.g. " #1 HIGH".
            snprintf(l_label, sizeof(l_label), " #%u %s", i + 1, voskudName(g_priorityNames, l_mru.priority));
            const vosk::HashItem<>* l_type = vosk::TableLookup(l_mru.type, g_mruTypes, vosk::TableSize(g_mruTypes));
            // For an unlisted type, neither the callout value nor the GARD state is printed.
            if (!l_type)
            {
                i_parser.PrintString(l_label, "(Unknown/Invalid)");
                continue;
            }
            // Example: callout 0x00050001 of type 1 with GARD state 0xE6 prints "0x00050001 (HUID)
            // Predictive".
            snprintf(l_text, sizeof(l_text), "0x%08x %s%s", l_mru.callout, l_type->iv_Val,
                     gardTypeToStr(l_mru.gardState));
            i_parser.PrintString(l_label, l_text);
            // Memory callouts have their callout value decoded further, below their summary line.
            if (l_mru.type == TYPE_MEMMRU)
                parseMemMruData(i_parser, l_mru.callout);
        }
    }

    if (l_pfa.sigListCount != 0)
    {
        i_parser.PrintNumber("Multi-Signature List", "%d", l_pfa.sigListCount);
        for (uint32_t i = 0; i < l_pfa.sigListKept; ++i)
        {
            const PfaSigListStruct& l_sig = l_pfa.sigList[i];
            char l_label[PARSER::HEADER_SIZE];
            // The label holds chip id and signature in hex; getSigDesc writes the description
            // bounded by l_desc's size.
            snprintf(l_label, sizeof(l_label), "  0x%08x 0x%08x", l_sig.chipId, l_sig.signature);
            char l_desc[256];
            getSigDesc(l_sig.chipId, l_sig.signature, sizeof(l_desc), l_desc);
            i_parser.PrintString(l_label, l_desc);
        }
    }
    return false;
}

} // namespace KESTLE
} // namespace NUVF
