#ifndef NUVFMEMMRU_H
#define NUVFMEMMRU_H
// Memory replacement units: the packed word that names a failing rank, symbol,
// DQ pair or spared DRAM, the extended record that adds the DIMM card and its
// DQ map, and the DRAM-site lookups shared with the correctable-error table.

#include <cstdint>
#include <nuvf/nuvfdramsites.h>
#include <nuvf/nuvftypes.h>
#include <voskusrparser.h>

namespace GVK_SYMBOL
{

/// DIMM wiring (card) types.
enum WiringType : uint8_t
{
    GVK_TYPE_A = 0,
    GVK_TYPE_B = 1,
    GVK_TYPE_D = 2,
    GVK_TYPE_C = 3,
    GVK_TYPE_B4 = 4,
    GVK_TYPE_A4 = 5,
    GVK_TYPE_D4 = 6,
    WIRING_INVALID = 7,
    GVK_TYPE_C4 = 8,
};

/// Which DQs of a symbol failed.
enum DqMask : uint8_t
{
    NO_SYMBOL_DQS = 0,
    ODD_SYMBOL_DQ = 1,
    EVEN_SYMBOL_DQ = 2,
    BOTH_SYMBOL_DQS = 3,
};

} // namespace GVK_SYMBOL

namespace NUVF
{
namespace MemoryMruData
{

/// Symbol values that call out more than one symbol.
enum Callout : uint8_t
{
    NO_SPECIAL_CALLOUT = 111,
    FIRST_SPECIAL_CALLOUT = 112,
    CALLOUT_RANK = 112,
    CALLOUT_ALL_MEM = 113,
    LAST_SPECIAL_CALLOUT = 113,
};

/// The 32-bit memory replacement-unit word (`u`) and its fields (`s`), which
/// lie in declared order from the word's most significant bit.
struct MemMruMeld
{
    struct Fields
    {
        uint8_t valid = 0;      // bit 31
        uint8_t procPos = 0;    // 30..28
        uint8_t chnlPos = 0;    // 27..25
        uint8_t mbaPos = 0;     // 24
        uint8_t pins = 0;       // 23..22, a GVK_SYMBOL::DqMask
        uint8_t nodePos = 0;    // 21..19
        uint8_t mrank = 0;      // 18..16
        uint8_t dramSpared = 0; // 15
        uint8_t symbol = 0;     // 14..8
        uint8_t eccSpared = 0;  // 7
        uint8_t srank = 0;      // 6..4
        uint8_t isMca = 0;      // 3
    };

    uint32_t u = 0;
    Fields   s;

    MemMruMeld() = default;
    explicit MemMruMeld(uint32_t i_word);
};

/// Length of the extended record on the wire.
constexpr uint32_t EXTENDED_DATA_SIZE = 80;

/// The extended record.
struct ExtendedData
{
    MemMruMeld mmMeld;
    uint8_t    cardType = GVK_SYMBOL::WIRING_INVALID;
    uint8_t    isBufDimm = 0;
    uint8_t    isX4Dram = 0;
    uint8_t    isValid = 0;
    uint8_t    dqMapping[72] = {};
};

} // namespace MemoryMruData

namespace KESTLE
{

/// Prints an extended record (subsection 62): its heading and line, or an
/// error line when the length is not that of the record. Always false, so
/// that the core's hex dump of the record follows.
bool parseExtMemMru(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);

/// Prints the line of one memory replacement-unit word.
void parseMemMruData(VoskUsrParser& i_parser, uint32_t i_memMru);

/// Prints the line of an extended record, with its DRAM site when it has one.
void parseMemMruData(VoskUsrParser& i_parser, const MemoryMruData::ExtendedData& i_extMemMru);

/// Reads an extended record from exactly EXTENDED_DATA_SIZE bytes; false (and
/// the record left as constructed) for any other length.
bool readExtMemMru(const void* i_buffer, uint32_t i_buflen, MemoryMruData::ExtendedData& o_extMemMru);

/// Builds a line's label (o_header) and value (o_data) from a word; true in
/// o_addDramSite when the value names a symbol, so that a site may follow.
void initMemMruStrings(const MemoryMruData::MemMruMeld& i_mm, bool& o_addDramSite,
                       char (&o_header)[PARSER::HEADER_SIZE], char (&o_data)[PARSER::DATA_SIZE]);

/// Appends the DRAM site of an extended record to a line's value.
void addDramSiteString(const MemoryMruData::ExtendedData& i_extMemMru, char (&io_data)[PARSER::DATA_SIZE]);

/// The card's name and its DQ-site and DRAM-site tables for the MBA position,
/// port select and master rank: 0, or -1 when the card type, the position or
/// the rank has no table (o_cardName is then "  ", or the card's name when the
/// card type is known).
int32_t getDramSiteInfo(uint8_t i_cardType, uint8_t i_mbaPos, uint8_t i_ps, uint8_t i_mrank,
                        const char*& o_cardName, DramSiteTexts& o_dqMap, DramSiteTexts& o_dramMap);

/// Whether the card's DRAMs are four bits wide: 0, or -1 (and false) for an
/// unknown card type.
int32_t isX4Dram(uint8_t i_cardType, bool& o_x4Dram);

/// The symbol in place of a symbol that the ECC spare has taken over.
uint8_t transEccSpare(uint8_t i_symbol, bool i_isEccSpared);
/// The DQ of the spare DRAM in place of a DQ whose DRAM it has taken over.
uint8_t transDramSpare(uint8_t i_dq, bool i_isDramSpared);
/// The DRAM-site index of a DQ-site index.
uint8_t dqSiteIdx2DramSiteIdx(uint8_t i_dqSiteIdx, bool i_isX4Dram);

/// The text at an index of a site table; empty when the index lies outside it.
const char* siteText(DramSiteTexts i_table, uint32_t i_index);

} // namespace KESTLE
} // namespace NUVF

#endif
