#ifndef NUVFMEMBLOCKS_H
#define NUVFMEMBLOCKS_H
// The memory blocks of capture data: UE and CE tables, intermittent-UE counts,
// the retry-count table, the DRAM repairs in force and in the DIMM's vital
// product data, the bad-DQ bitmap and the TD controller state. Each decoder
// prints its block and returns true, or false when it did not decode it.

#include <cstdint>
#include <string>
#include <utilbufreader.h>
#include <utilstream.h>
#include <vector>
#include <nuvf/nuvftypes.h>
#include <voskusrparser.h>

namespace NUVF
{
namespace KESTLE
{

namespace UE_TABLE
{
enum Type : uint8_t
{
    SCRUB_MPE = 1,
    FETCH_MPE = 2,
    SCRUB_UE = 3,
    FETCH_UE = 4,
};
constexpr uint32_t ENTRY_SIZE = 7;
constexpr uint32_t MAX_ENTRIES = 16;
constexpr uint32_t MAX_SIZE = ENTRY_SIZE * MAX_ENTRIES;
} // namespace UE_TABLE

namespace CE_TABLE
{
constexpr uint32_t METADATA_SIZE = 8;
constexpr uint32_t ENTRY_SIZE = 9;
constexpr uint32_t MAX_ENTRIES = 32;
constexpr uint32_t MAX_SIZE = METADATA_SIZE + ENTRY_SIZE * MAX_ENTRIES;
} // namespace CE_TABLE

namespace RCE_TABLE
{
constexpr uint32_t ENTRY_SIZE = 2;
} // namespace RCE_TABLE

namespace DQ_BITMAP
{
constexpr uint32_t BITMAP_SIZE = 10;
constexpr uint32_t MBA_ENTRY_SIZE = 1 + 2 * BITMAP_SIZE;
constexpr uint32_t MCA_ENTRY_SIZE = 1 + BITMAP_SIZE;
} // namespace DQ_BITMAP

/// The header of the DRAM-repairs block.
struct DramRepairDataHdr
{
    uint8_t rankCount = 0;
    uint8_t isX4Dram = 0;
    uint8_t isSpareDram = 0;
    uint8_t reserved = 0;
    uint8_t wiringType = 0;
};

/// The repairs of one rank (symbols; 72 or more is none).
struct DramRepairRankData
{
    uint8_t rank = 0;
    uint8_t chipMark = 0;
    uint8_t symbolMark = 0;
    uint8_t port0Spare = 0;
    uint8_t port1Spare = 0;
    uint8_t eccSpare = 0;
};

/// The DRAM-repairs block: its header and the rank records that lie wholly
/// within the block, at most as many as the header states.
struct DramRepairUsrData
{
    DramRepairDataHdr               header;
    std::vector<DramRepairRankData> rankDataList;
};

constexpr uint32_t DRAM_REPAIR_HDR_SIZE = 2;
constexpr uint32_t DRAM_REPAIR_RANK_SIZE = 6;

UtilStream& operator>>(UtilStream& io_stream, DramRepairDataHdr& o_value);
UtilStream& operator>>(UtilStream& io_stream, DramRepairRankData& o_value);
UtilStream& operator>>(UtilStream& io_stream, DramRepairUsrData& o_value);

bool parseMemUeTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseMemCeTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseIueCounts(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseMemRceTable(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseDramRepairsData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseDramRepairsVpd(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, TARGETING::TYPE i_type);
bool parseBadDqBitmap(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, TARGETING::TYPE i_type);
bool parseTdCtlrStateData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, uint16_t i_sigId);

/// The size of one bad-DQ bitmap entry for a chip of the given type.
uint32_t badDqBitmapEntrySize(TARGETING::TYPE i_type);

/// The text of the bitmap entry at the reader's position, which must hold a
/// whole entry (badDqBitmapEntrySize bytes); the entry is consumed.
void getBadDqBitmapEntry(UtilBufReader& io_reader, std::string& o_str, TARGETING::TYPE i_type);

/// The text of one repair symbol, cut to i_strSize bytes with the terminator.
void getDramRepairSymbolStr(uint8_t i_value, char* o_str, uint32_t i_strSize);

} // namespace KESTLE
} // namespace NUVF

#endif
