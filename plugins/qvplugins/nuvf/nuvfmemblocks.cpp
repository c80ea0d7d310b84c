/*
 * Decodes the memory blocks found among captured registers into aligned text rows.
 * parseMemCaptureBlock, at the end, finds the block's decoder in a table keyed by the name hash of
 * the block's name. Small adapters give each decoder the chip's target type or the record's id
 * only when it needs them. Byte tables are read through UtilBufReader, DRAM-repair records through
 * UtilStream extraction operators, and TD controller state through a BitStringBuffer. No state is
 * shared between calls beyond constant name tables. Every decoder returns false, printing nothing,
 * when its buffer is null.
 */
#include <nuvf/nuvfmemblocks.h>

#include <cstdio>
#include <nuvf/nuvfbitstring.h>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfhash.h>
#include <nuvf/nuvfmemmru.h>
#include <nuvf/nuvfparserutils.h>
#include <nuvf/nuvftext.h>
#include <utilmem.h>
#include <voskudfields.h>

using ERRORLOG::VoskUdNames;
using ERRORLOG::voskudNames;
using ERRORLOG::voskudName;
using namespace NUVF::KESTLE::PARSERUTILS;

namespace NUVF
{
namespace KESTLE
{

namespace
{

// The names are padded to 13 characters, the same width as the fallback text below, so the Type
// column lines up whatever the value.
const vosk::HashItem<> g_ueTypes[] = {
    {UE_TABLE::SCRUB_MPE, "SCRUB_MPE    "},
    {UE_TABLE::FETCH_MPE, "FETCH_MPE    "},
    {UE_TABLE::SCRUB_UE, "SCRUB_UE     "},
    {UE_TABLE::FETCH_UE, "FETCH_UE     "},
};
const VoskUdNames g_ueTypeNames = voskudNames(g_ueTypes, "UNKNOWN      ");

// Names of the 4-bit TD version field; the three-blank fallback keeps the column width of "IPL"
// and "RT ".
const vosk::HashItem<> g_tdVersions[] = {{1, "IPL"}, {2, "RT "}};
const VoskUdNames g_tdVersionNames = voskudNames(g_tdVersions, "   ");

const vosk::HashItem<> g_tdTypes[] = {{0, "VCM_EVENT"}, {1, "TPS_EVENT"}};
const VoskUdNames g_tdTypeNames = voskudNames(g_tdTypes, "INVALID_EVENT");
// The same event-type names as g_tdTypeNames, but with a nine-blank fallback, the width of
// "VCM_EVENT", for queue entries.
const VoskUdNames g_tdQueueTypeNames = voskudNames(g_tdTypes, "         ");

const vosk::HashItem<> g_tdPhases[] = {{0, "TD_PHASE_0"}, {1, "TD_PHASE_1"}, {2, "TD_PHASE_2"}};
const VoskUdNames g_tdPhaseNames = voskudNames(g_tdPhases, "          ");

// The rank a TD event works on, by event type: formats of master and slave rank.
const vosk::HashItem<> g_tdRanks[] = {{0, "m%d  "}, {1, "m%ds%d"}};
// These texts are used as printf formats with master and slave rank as arguments. Type 0 uses only
// the master rank, and the fallback uses neither, so the extra arguments are ignored.
const VoskUdNames g_tdTargetRankFormats = voskudNames(g_tdRanks, "n/a ");
const VoskUdNames g_tdQueueRankFormats = voskudNames(g_tdRanks, "    ");

// Bit widths of the TD controller state.
constexpr uint32_t TD_VERSION_BITS = 4;
constexpr uint32_t TD_RANK_BITS = 3;
constexpr uint32_t TD_PHASE_BITS = 4;
constexpr uint32_t TD_TYPE_BITS = 4;
constexpr uint32_t TD_QUEUE_COUNT_BITS = 4;
// 4 + 2 x 3 + 4 + 4 + 4 = 22 bits, so a state block needs at least 3 bytes for its header to be
// decoded.
constexpr uint32_t TD_HEADER_BITS = TD_VERSION_BITS + 2 * TD_RANK_BITS + TD_PHASE_BITS + TD_TYPE_BITS +
                                    TD_QUEUE_COUNT_BITS;
// 3 + 3 + 4 = 10 bits per queued request, which follow the header back to back.
constexpr uint32_t TD_QUEUE_ENTRY_BITS = 2 * TD_RANK_BITS + TD_TYPE_BITS;

// The row and column address of a UE or CE row: row bits 17..16 in the low
// two bits of the rank byte, then two bytes; column bit 8 in the low bit of
// the bank byte, then one byte.
struct DramAddress
{
    // Bits 7..5 of the rank byte, 0 to 7.
    uint8_t  mrank;
    // Bits 4..2 of the rank byte.
    uint8_t  srank;
    // 18 bits: two from the rank byte, then 16.
    uint32_t row;
    // Bits 7..3 of the bank byte, 0 to 31.
    uint8_t  bank;
    // 9 bits: the bank byte's low bit, then 8.
    uint32_t column;
};

// Consumes five bytes in order: rank, row (two), bank, column. For example, rank byte 0xA6 gives
// master rank 5, slave rank 1 and row bits 17..16 = 2, so the row is 0x20000 plus the next 16
// bits. Bank byte 0x19 gives bank 3 and column bit 8 set.
DramAddress readDramAddress(UtilBufReader& io_row)
{
    DramAddress l_a;
    uint8_t l_rank = io_row.u8();
    l_a.mrank = l_rank >> 5;
    l_a.srank = (l_rank >> 2) & 0x7;
    l_a.row = (uint32_t(l_rank & 0x3) << 16) | io_row.u16();
    uint8_t l_bank = io_row.u8();
    l_a.bank = l_bank >> 3;
    l_a.column = (uint32_t(l_bank & 0x1) << 8) | io_row.u8();
    return l_a;
}

// The DRAM-site text of a CE row on an MBA, or "" when the card has no table
// for it or the DRAM lies outside the rank.
const char* ceDramSite(uint8_t i_rcType, uint8_t i_mbaPos, uint8_t i_ps, uint8_t i_mrank, uint8_t i_dram,
                       bool i_isSp, bool i_isEcc, const char*& o_cardName)
{
    DramSiteTexts l_dqMap, l_dramMap;
    bool l_x4 = false;
    // The two return codes are ORed so that a failure of either lookup yields no site.
    int32_t l_rc = getDramSiteInfo(i_rcType, i_mbaPos, i_ps, i_mrank, o_cardName, l_dqMap, l_dramMap);
    l_rc |= isX4Dram(i_rcType, l_x4);
    // The DRAM field has 6 bits, 0 to 63, so it is bounded by the nibbles of a rank for x4 parts
    // and by its bytes otherwise.
    if (l_rc != 0 || i_dram >= (l_x4 ? MBA_NIBBLES_PER_RANK : MBA_BYTES_PER_RANK))
        return "";
    // The DRAM index becomes a symbol at nibble or byte granularity. The ECC-spare and DRAM-spare
    // translations are then applied to the symbol and to its DQ, before the DQ is mapped to a
    // DRAM-site index in the DRAM-site map.
    uint8_t l_symbol = l_x4 ? nibble2Symbol<TARGETING::TYPE_MBA>(i_dram) : byte2Symbol<TARGETING::TYPE_MBA>(i_dram);
    l_symbol = transEccSpare(l_symbol, i_isEcc);
    uint8_t l_dq = transDramSpare(symbol2Dq<TARGETING::TYPE_MBA>(l_symbol), i_isSp);
    return siteText(l_dramMap, dqSiteIdx2DramSiteIdx(l_dq, l_x4));
}

char yesNo(bool i_value)
{
    return i_value ? 'Y' : 'N';
}

} // namespace

bool parseMemUeTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    if (!i_buffer)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    // A trailing partial row is not listed. Each row gets its own reader over exactly ENTRY_SIZE
    // bytes, so the next row always starts ENTRY_SIZE bytes on, whatever a row leaves unread.
    uint32_t l_rows = i_buflen / UE_TABLE::ENTRY_SIZE;
    i_parser.PrintNumber(" MEM_UE_TABLE", "%d", l_rows);
    i_parser.PrintString("   Count Type", "Rank Bank Row     Column");
    i_parser.PrintString("   ----- -------------", "---- ---- ------- ------");
    for (uint32_t i = 0; i < l_rows; ++i)
    {
        UtilBufReader l_row(l_block.bytes(UE_TABLE::ENTRY_SIZE), UE_TABLE::ENTRY_SIZE);
        uint8_t l_count = l_row.u8();
        // The type is the high nibble of the second byte; its low nibble is not shown.
        uint8_t l_type = l_row.u8() >> 4;
        DramAddress l_a = readDramAddress(l_row);
        char l_header[PARSER::HEADER_SIZE];
        char l_data[PARSER::DATA_SIZE];
        snprintf(l_header, sizeof(l_header), "    %3d  %s", l_count, voskudName(g_ueTypeNames, l_type));
        snprintf(l_data, sizeof(l_data), "m%ds%d 0x%02x 0x%05x  0x%03x", l_a.mrank, l_a.srank, l_a.bank, l_a.row,
                 l_a.column);
        i_parser.PrintString(l_header, l_data);
    }
    return true;
}

bool parseMemCeTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    // The length check keeps the row-count subtraction below from wrapping on a short block.
    if (!i_buffer || i_buflen < CE_TABLE::METADATA_SIZE)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    // Bit 7 marks an MBA table and bit 6 gives the MBA position; the second byte is the card's
    // type, and the rest of the metadata is skipped.
    uint8_t l_meta = l_block.u8();
    bool l_isMba = (l_meta & 0x80) != 0;
    uint8_t l_mbaPos = (l_meta >> 6) & 0x1;
    uint8_t l_rcType = l_block.u8();
    l_block.skip(CE_TABLE::METADATA_SIZE - 2);

    uint32_t l_rows = (i_buflen - CE_TABLE::METADATA_SIZE) / CE_TABLE::ENTRY_SIZE;
    i_parser.PrintNumber(" MEM_CE_TABLE", "%d", l_rows);
    i_parser.PrintString("   A H Count RC", "Rank P Bank Row     Column DRAM Pins S E Site");
    i_parser.PrintString("   - - ----- ----", "---- - ---- ------- ------ ---- ---- - - ------");
    for (uint32_t i = 0; i < l_rows; ++i)
    {
        UtilBufReader l_row(l_block.bytes(CE_TABLE::ENTRY_SIZE), CE_TABLE::ENTRY_SIZE);
        uint8_t l_count = l_row.u8();
        // Flag bit 2 marks a spare, bit 1 the ECC spare, and bit 0 is the port select.
        uint8_t l_flags = l_row.u8();
        bool l_isSp = (l_flags & 0x4) != 0;
        bool l_isEcc = (l_flags & 0x2) != 0;
        uint8_t l_ps = l_flags & 0x1;
        // Bit 7 marks a hard CE, bit 6 an active one, and the low six bits are the DRAM index.
        uint8_t l_dramByte = l_row.u8();
        bool l_isHard = (l_dramByte & 0x80) != 0;
        bool l_active = (l_dramByte & 0x40) != 0;
        uint8_t l_dram = l_dramByte & 0x3F;
        uint8_t l_dramPins = l_row.u8();
        DramAddress l_a = readDramAddress(l_row);

        // Rows of a table that is not an MBA's keep these: no card name, no site and a blank port
        // column.
        const char* l_cardName = "";
        const char* l_site = "";
        char l_psText[2] = " ";
        if (l_isMba)
        {
            // Only an MBA table has site maps, so only its rows get a site and a port digit.
            l_site = ceDramSite(l_rcType, l_mbaPos, l_ps, l_a.mrank, l_dram, l_isSp, l_isEcc, l_cardName);
            snprintf(l_psText, sizeof(l_psText), "%1d", l_ps);
        }
        char l_header[PARSER::HEADER_SIZE];
        char l_data[PARSER::DATA_SIZE];
        snprintf(l_header, sizeof(l_header), "   %c %c  %3d  %s ", yesNo(l_active), yesNo(l_isHard), l_count,
                 l_cardName);
        snprintf(l_data, sizeof(l_data), "m%ds%d %s 0x%02x 0x%05x  0x%03x   %2d 0x%02x %c %c %s", l_a.mrank,
                 l_a.srank, l_psText, l_a.bank, l_a.row, l_a.column, l_dram, l_dramPins, yesNo(l_isSp),
                 yesNo(l_isEcc), l_site);
        i_parser.PrintString(l_header, l_data);
    }
    return true;
}

bool parseIueCounts(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    if (!i_buffer)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    // Two bytes per entry, rank then count; a last odd byte is ignored, so 7 bytes list 3 entries.
    uint32_t l_entries = i_buflen / 2;
    i_parser.PrintNumber(" IUE COUNTS", "%d", l_entries);
    i_parser.PrintString("Rank ", "Count");
    i_parser.PrintString("---- ", "-----");
    for (uint32_t i = 0; i < l_entries; ++i)
    {
        char l_rank[PARSER::HEADER_SIZE];
        char l_count[PARSER::DATA_SIZE];
        // The rank is shown as the raw byte, not split into master and slave ranks.
        snprintf(l_rank, sizeof(l_rank), "%d    ", l_block.u8());
        snprintf(l_count, sizeof(l_count), "%d", l_block.u8());
        i_parser.PrintString(l_rank, l_count);
    }
    return true;
}

bool parseMemRceTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    // A zero length is refused, so the count byte is always present.
    if (!i_buffer || i_buflen == 0)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    uint8_t l_stated = l_block.u8();
    // The stated count is printed even when fewer entries fit in the block.
    i_parser.PrintNumber(" MEM_RCE_TABLE", "%d", l_stated);
    // Only the entries that lie wholly within the block are listed.
    for (uint32_t i = 0; i < l_stated && l_block.has(RCE_TABLE::ENTRY_SIZE); ++i)
    {
        uint8_t l_rank = l_block.u8();
        uint8_t l_count = l_block.u8();
        char l_text[PARSER::DATA_SIZE];
        // The rank byte has the same layout as a UE or CE row's: master rank in bits 7..5, slave
        // rank in bits 4..2.
        snprintf(l_text, sizeof(l_text), "rank = m%ds%d  count = %d", l_rank >> 5, (l_rank >> 2) & 0x7, l_count);
        i_parser.PrintString("", l_text);
    }
    return true;
}

UtilStream& operator>>(UtilStream& io_stream, DramRepairDataHdr& o_value)
{
    uint8_t l_first = 0;
    // Reset first, so no field keeps a value from an earlier use of o_value.
    o_value = DramRepairDataHdr();
    io_stream >> l_first >> o_value.wiringType;
    // For example, 0x2C gives 2 ranks, x4 set, spare set and reserved 0.
    o_value.rankCount = l_first >> 4;
    o_value.isX4Dram = (l_first >> 3) & 0x1;
    o_value.isSpareDram = (l_first >> 2) & 0x1;
    o_value.reserved = l_first & 0x3;
    return io_stream;
}

UtilStream& operator>>(UtilStream& io_stream, DramRepairRankData& o_value)
{
    return io_stream >> o_value.rank >> o_value.chipMark >> o_value.symbolMark >> o_value.port0Spare >>
           o_value.port1Spare >> o_value.eccSpare;
}

UtilStream& operator>>(UtilStream& io_stream, DramRepairUsrData& o_value)
{
    o_value = DramRepairUsrData();
    io_stream >> o_value.header;
    uint32_t l_size = io_stream.size();
    // The header's count can claim up to 15 ranks. Entries are taken only while a whole one
    // remains after the current position, so the list may be shorter than the count.
    for (uint32_t i = 0; i < o_value.header.rankCount; ++i)
    {
        uint32_t l_pos = io_stream.seek(0, UtilStream::CURRENT);
        // The first test keeps the remaining-size subtraction from wrapping.
        if (l_pos > l_size || l_size - l_pos < DRAM_REPAIR_RANK_SIZE)
            break;
        DramRepairRankData l_rank;
        io_stream >> l_rank;
        o_value.rankDataList.push_back(l_rank);
    }
    return io_stream;
}

void getDramRepairSymbolStr(uint8_t i_value, char* o_str, uint32_t i_strSize)
{
    if (!o_str || i_strSize == 0)
        return;
    // A value of SYMBOLS_PER_RANK or more names no symbol and prints as "--", the same width as a
    // symbol.
    if (i_value < SYMBOLS_PER_RANK)
        snprintf(o_str, i_strSize, "%2u", i_value);
    else
        snprintf(o_str, i_strSize, "--");
}

bool parseDramRepairsData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    if (!i_buffer)
        return false;
    UtilMem l_stream(i_buffer, i_buflen);
    DramRepairUsrData l_data;
    l_stream >> l_data;
    // This is the header's count, which can exceed the lines printed when the rank entries are cut
    // short.
    i_parser.PrintNumber(" DRAM_REPAIRS_DATA", "%d", l_data.header.rankCount);
    for (const DramRepairRankData& l_rank : l_data.rankDataList)
    {
        char l_text[64] = "";
        char l_symbol[10];
        appendText(l_text, "Rank: %d", l_rank.rank);
        getDramRepairSymbolStr(l_rank.chipMark, l_symbol, sizeof(l_symbol));
        appendText(l_text, " CM: %s", l_symbol);
        getDramRepairSymbolStr(l_rank.symbolMark, l_symbol, sizeof(l_symbol));
        appendText(l_text, " SM: %s", l_symbol);
        // The spare columns appear only for cards with spare DRAMs, and the ECC spare only for x4
        // parts.
        if (l_data.header.isSpareDram)
        {
            getDramRepairSymbolStr(l_rank.port0Spare, l_symbol, sizeof(l_symbol));
            appendText(l_text, " Sp0: %s", l_symbol);
            getDramRepairSymbolStr(l_rank.port1Spare, l_symbol, sizeof(l_symbol));
            appendText(l_text, " Sp1: %s", l_symbol);
        }
        if (l_data.header.isX4Dram)
        {
            getDramRepairSymbolStr(l_rank.eccSpare, l_symbol, sizeof(l_symbol));
            appendText(l_text, " EccSp: %s", l_symbol);
        }
        i_parser.PrintString("", l_text);
    }
    return true;
}

uint32_t badDqBitmapEntrySize(TARGETING::TYPE i_type)
{
    // Any type other than MBA takes the MCA entry size.
    return i_type == TARGETING::TYPE_MBA ? DQ_BITMAP::MBA_ENTRY_SIZE : DQ_BITMAP::MCA_ENTRY_SIZE;
}

// Reads a rank byte, then BITMAP_SIZE bytes per DIMM of the rank, printed as hex with two blanks
// before each DIMM's group.
void getBadDqBitmapEntry(UtilBufReader& io_reader, std::string& o_str, TARGETING::TYPE i_type)
{
    uint32_t l_dimms = i_type == TARGETING::TYPE_MBA ? MBA_DIMMS_PER_RANK : MCA_DIMMS_PER_RANK;
    char l_text[PARSER::DATA_SIZE] = "";
    appendText(l_text, "R:%1d", io_reader.u8());
    for (uint32_t d = 0; d < l_dimms; ++d)
    {
        appendText(l_text, "  ");
        for (uint32_t b = 0; b < DQ_BITMAP::BITMAP_SIZE; ++b)
            appendText(l_text, "%02x", io_reader.u8());
    }
    o_str = l_text;
}

bool parseDramRepairsVpd(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, TARGETING::TYPE i_type)
{
    if (!i_buffer)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    uint32_t l_size = badDqBitmapEntrySize(i_type);
    // Entries lie back to back; a trailing partial entry is not listed.
    uint32_t l_entries = i_buflen / l_size;
    i_parser.PrintNumber(" DRAM_REPAIRS_VPD", "%d", l_entries);
    for (uint32_t i = 0; i < l_entries; ++i)
    {
        std::string l_text;
        getBadDqBitmapEntry(l_block, l_text, i_type);
        i_parser.PrintString("", l_text.c_str());
    }
    return true;
}

bool parseBadDqBitmap(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, TARGETING::TYPE i_type)
{
    if (!i_buffer)
        return false;
    UtilBufReader l_block(i_buffer, i_buflen);
    // A block too short for one entry is dumped whole and still counts as decoded; otherwise only
    // its first entry is shown.
    if (i_buflen < badDqBitmapEntrySize(i_type))
    {
        i_parser.PrintString(" BAD_DQ_BITMAP", "");
        i_parser.PrintHexDump(i_buffer, i_buflen);
        return true;
    }
    std::string l_text;
    getBadDqBitmapEntry(l_block, l_text, i_type);
    i_parser.PrintString(" BAD_DQ_BITMAP", l_text.c_str());
    return true;
}

bool parseTdCtlrStateData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, uint16_t i_sigId)
{
    // The label is printed before the null check, so a null block still shows which marker it was.
    if (i_sigId == Util::hashName(TD_CTLR_DATA::START))
        i_parser.PrintString(" TDCTLR_STATE_DATA_START", "");
    else if (i_sigId == Util::hashName(TD_CTLR_DATA::END))
        i_parser.PrintString(" TDCTLR_STATE_DATA_END", "");
    if (!i_buffer)
        return false;

    bool l_rc = false;
    BitStringBuffer l_bits = BitStringBuffer::fromBytes(i_buffer, i_buflen);
    uint32_t l_bitLen = l_bits.getBitLen();
    uint32_t l_pos = 0;
    // Each call reads the next field, right-justified, and moves the cursor past it, so the fields
    // must be read in their stored order.
    auto l_next = [&l_bits, &l_pos](uint32_t i_width) {
        uint32_t l_value = l_bits.getFieldJustify(l_pos, i_width);
        l_pos += i_width;
        return l_value;
    };
    if (l_bitLen >= TD_HEADER_BITS)
    {
        uint32_t l_version = l_next(TD_VERSION_BITS);
        uint32_t l_mrank = l_next(TD_RANK_BITS);
        uint32_t l_srank = l_next(TD_RANK_BITS);
        uint32_t l_phase = l_next(TD_PHASE_BITS);
        uint32_t l_type = l_next(TD_TYPE_BITS);
        char l_rank[PARSER::DATA_SIZE] = "";
        // The type picks the rank format: type 0 shows only the master rank, type 1 both ranks,
        // and any other type "n/a ".
        appendText(l_rank, voskudName(g_tdTargetRankFormats, l_type), l_mrank, l_srank);
        i_parser.PrintString("   Version", voskudName(g_tdVersionNames, l_version));
        i_parser.PrintString("   TD Type", voskudName(g_tdTypeNames, l_type));
        i_parser.PrintString("   TD Phase", voskudName(g_tdPhaseNames, l_phase));
        i_parser.PrintString("   Target Rank", l_rank);

        uint32_t l_queue = l_next(TD_QUEUE_COUNT_BITS);
        // With 3 queued requests the block needs 22 + 30 = 52 bits, so 7 bytes. A 6-byte block
        // prints the header lines and then falls to the hex dump below, returning false.
        if (l_bitLen >= TD_HEADER_BITS + TD_QUEUE_ENTRY_BITS * l_queue)
        {
            for (uint32_t i = 0; i < l_queue; ++i)
            {
                uint32_t l_qMrank = l_next(TD_RANK_BITS);
                uint32_t l_qSrank = l_next(TD_RANK_BITS);
                uint32_t l_qType = l_next(TD_TYPE_BITS);
                char l_text[PARSER::DATA_SIZE] = "";
                appendText(l_text, "%s on ", voskudName(g_tdQueueTypeNames, l_qType));
                appendText(l_text, voskudName(g_tdQueueRankFormats, l_qType), l_qMrank, l_qSrank);
                i_parser.PrintString("   TD Request", l_text);
            }
            l_rc = true;
        }
    }
    if (!l_rc)
        i_parser.PrintHexDump(i_buffer, i_buflen);
    return l_rc;
}

namespace
{

// The memory blocks by the name hash of their names; each takes what it needs
// of the chip's type and the record's id.
typedef bool (*MemBlockDecoder)(uint8_t*, uint32_t, VoskUsrParser&, TARGETING::TYPE, uint16_t);

// Adapter for decoders that need neither the chip type nor the record id.
template <bool (*Decoder)(void*, uint32_t, VoskUsrParser&)>
bool plainBlock(uint8_t* i_data, uint32_t i_len, VoskUsrParser& i_parser, TARGETING::TYPE, uint16_t)
{
    return Decoder(i_data, i_len, i_parser);
}

// Adapter for decoders whose entry size depends on the chip type.
template <bool (*Decoder)(void*, uint32_t, VoskUsrParser&, TARGETING::TYPE)>
bool typedBlock(uint8_t* i_data, uint32_t i_len, VoskUsrParser& i_parser, TARGETING::TYPE i_type, uint16_t)
{
    return Decoder(i_data, i_len, i_parser, i_type);
}

// START and END share one decoder, which needs the record id to print the right label.
bool tdBlock(uint8_t* i_data, uint32_t i_len, VoskUsrParser& i_parser, TARGETING::TYPE, uint16_t i_sigId)
{
    return parseTdCtlrStateData(i_data, i_len, i_parser, i_sigId);
}

using Util::hashName;

// hashName keeps only 16 bits, so every key here can equal a 16-bit record id widened for the
// lookup.
const vosk::HashItem<uint32_t, MemBlockDecoder> g_memBlocks[] = {
    {hashName("MEM_UE_TABLE"), plainBlock<parseMemUeTable>},
    {hashName("MEM_CE_TABLE"), plainBlock<parseMemCeTable>},
    {hashName("IUE_COUNTS"), plainBlock<parseIueCounts>},
    {hashName("MEM_RCE_TABLE"), plainBlock<parseMemRceTable>},
    {hashName("DRAM_REPAIRS_DATA"), plainBlock<parseDramRepairsData>},
    {hashName("DRAM_REPAIRS_VPD"), typedBlock<parseDramRepairsVpd>},
    {hashName("BAD_DQ_BITMAP"), typedBlock<parseBadDqBitmap>},
    {hashName(TD_CTLR_DATA::START), tdBlock},
    {hashName(TD_CTLR_DATA::END), tdBlock},
};

} // namespace

bool parseMemCaptureBlock(uint16_t i_sigId, uint8_t* i_data, uint32_t i_len, VoskUsrParser& i_parser,
                          TARGETING::TYPE i_chipType)
{
    const vosk::HashItem<uint32_t, MemBlockDecoder>* l_row =
        vosk::TableLookup(uint32_t(i_sigId), g_memBlocks, vosk::TableSize(g_memBlocks));
    // An id that names no memory block is left to the caller, with nothing printed.
    if (!l_row)
        return false;
    // Whether the decoder printed the block or declined it, the record is
    // the block's: nothing else is printed for it.
    l_row->iv_Val(i_data, i_len, i_parser, i_chipType, i_sigId);
    return true;
}

} // namespace KESTLE
} // namespace NUVF
