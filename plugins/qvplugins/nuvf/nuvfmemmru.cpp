/*
 * Decodes memory replacement-unit words and the 80-byte extended record, and turns each into one
 * printed line made of a label and a value. The word constructor slices the fields out of the
 * 32-bit value, and readExtMemMru walks the extended record's bit string into an ExtendedData.
 * initMemMruStrings builds the rank label and, for a single symbol, the symbol text. Only the
 * extended form of parseMemMruData then calls addDramSiteString. That function maps the symbol
 * through the ECC and DRAM spares to a DQ, then prints either the card's wiring site or the
 * record's own DQ-map entry. The site tables come from the wiring-type table, keyed by card type.
 */
#include <nuvf/nuvfmemmru.h>

#include <cstdio>
#include <nuvf/nuvfbitstring.h>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfparserutils.h>
#include <nuvf/nuvftext.h>

using namespace NUVF::MemoryMruData;
using namespace NUVF::KESTLE::PARSERUTILS;

namespace NUVF
{

namespace MemoryMruData
{

// Each field is (word >> shift) masked to its width; for example, a word of 0x00002500 gives
// symbol 0x25 & 0x7F = 37 from bits 14..8.
MemMruMeld::MemMruMeld(uint32_t i_word) : u(i_word)
{
    auto l_bits = [i_word](int i_shift, int i_width) {
        return static_cast<uint8_t>((i_word >> i_shift) & ((1u << i_width) - 1));
    };
    s.valid = l_bits(31, 1);
    s.procPos = l_bits(28, 3);
    s.chnlPos = l_bits(25, 3);
    s.mbaPos = l_bits(24, 1);
    s.pins = l_bits(22, 2);
    s.nodePos = l_bits(19, 3);
    s.mrank = l_bits(16, 3);
    s.dramSpared = l_bits(15, 1);
    s.symbol = l_bits(8, 7);
    s.eccSpared = l_bits(7, 1);
    s.srank = l_bits(4, 3);
    s.isMca = l_bits(3, 1);
}

} // namespace MemoryMruData

namespace KESTLE
{

namespace
{

// Widths of the fields of the extended record after the word, in bits.
constexpr uint32_t MELD_BITS = 32;
constexpr uint32_t CARD_TYPE_BITS = 8;
constexpr uint32_t DQ_MAP_ENTRY_BITS = 8;

const char* const NO_CARD_NAME = "  ";

// Appends the DQ-map entry at an index; nothing when it lies outside the map.
void appendDqMapping(const ExtendedData& i_ext, uint32_t i_index, char (&io_data)[PARSER::DATA_SIZE])
{
    // The map holds 72 entries, so the DQs 72..79 produced for a spared DRAM print nothing here.
    if (i_index < sizeof(i_ext.dqMapping))
        appendText(io_data, "%d", i_ext.dqMapping[i_index]);
}

} // namespace

// Guards the site-table reads in addDramSiteString, where DQ + 1 or a spared DQ of 72 and above
// may lie past the table.
const char* siteText(DramSiteTexts i_table, uint32_t i_index)
{
    return i_index < i_table.size() ? i_table[i_index] : "";
}

bool readExtMemMru(const void* i_buffer, uint32_t i_buflen, ExtendedData& o_extMemMru)
{
    // The fields span 32 + 8 + 3 + 72 × 8 = 619 bits, which fit in the 640 bits of the record; no
    // other length is read.
    if (!i_buffer || i_buflen != EXTENDED_DATA_SIZE)
        return false;
    BitStringBuffer l_bits = BitStringBuffer::fromBytes(i_buffer, i_buflen);
    uint32_t l_pos = 0;
    // Reads i_width bits at the running bit offset and advances it, so the reads below must stay
    // in wire order; the DQ map starts at bit 43, not on a byte boundary.
    auto l_next = [&l_bits, &l_pos](uint32_t i_width) {
        uint32_t l_value = l_bits.getFieldJustify(l_pos, i_width);
        l_pos += i_width;
        return l_value;
    };
    o_extMemMru = ExtendedData();
    o_extMemMru.mmMeld = MemMruMeld(l_next(MELD_BITS));
    o_extMemMru.cardType = static_cast<uint8_t>(l_next(CARD_TYPE_BITS));
    o_extMemMru.isBufDimm = static_cast<uint8_t>(l_next(1));
    o_extMemMru.isX4Dram = static_cast<uint8_t>(l_next(1));
    o_extMemMru.isValid = static_cast<uint8_t>(l_next(1));
    for (uint8_t& l_dq : o_extMemMru.dqMapping)
        l_dq = static_cast<uint8_t>(l_next(DQ_MAP_ENTRY_BITS));
    return true;
}

bool parseExtMemMru(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser)
{
    i_parser.PrintBlank();
    ExtendedData l_ext;
    if (!readExtMemMru(i_buffer, i_buflen, l_ext))
    {
        i_parser.PrintString("                   ERROR", "Unable to parse MRU data");
        return false;
    }
    // The heading text is fixed apart from the word, which always prints as eight hex digits, so
    // it fits in 72 bytes.
    char l_heading[72];
    snprintf(l_heading, sizeof(l_heading), "Extended MemoryMru (0x%08x)", l_ext.mmMeld.u);
    i_parser.PrintHeading(l_heading);
    i_parser.PrintBlank();
    parseMemMruData(i_parser, l_ext);
    i_parser.PrintBlank();
    return false;
}

void initMemMruStrings(const MemMruMeld& i_mm, bool& o_addDramSite, char (&o_header)[PARSER::HEADER_SIZE],
                       char (&o_data)[PARSER::DATA_SIZE])
{
    o_header[0] = '\0';
    o_data[0] = '\0';
    o_addDramSite = false;

    const MemMruMeld::Fields& l_s = i_mm.s;
    const char* l_unit = l_s.isMca ? "mca" : "mba";
    // An MBA is named by its memory buffer's position under the node.
    int l_p = l_s.isMca ? l_s.procPos : l_s.procPos * 8 + l_s.chnlPos;
    // Example: an MBA with procPos 1, chnlPos 3 and mbaPos 1 is labelled p11c1; an MCA uses
    // procPos and chnlPos as they stand.
    int l_c = l_s.isMca ? l_s.chnlPos : l_s.mbaPos;
    appendText(o_header, "  %s(n%dp%dc%d) Rank:m%ds%d", l_unit, l_s.nodePos, l_p, l_c, l_s.mrank, l_s.srank);

    // Any other symbol of 72 or more matches no branch, which leaves the value empty and
    // o_addDramSite false.
    if (l_s.symbol == CALLOUT_RANK)
        appendText(o_data, "Special: CALLOUT_RANK");
    else if (l_s.symbol == CALLOUT_ALL_MEM)
        appendText(o_data, "Special: CALLOUT_ALL_MEM");
    else if (l_s.symbol < SYMBOLS_PER_RANK)
    {
        appendText(o_data, "Sym:%d Pins:%d S:%c E:%c ", l_s.symbol, l_s.pins, l_s.dramSpared ? 'Y' : 'N',
                   l_s.eccSpared ? 'Y' : 'N');
        o_addDramSite = true;
    }
}

void addDramSiteString(const ExtendedData& i_ext, char (&io_data)[PARSER::DATA_SIZE])
{
    const MemMruMeld::Fields& l_s = i_ext.mmMeld.s;
    uint8_t l_symbol = transEccSpare(l_s.symbol, l_s.eccSpared);
    // On an MBA, symbol 5 gives DQ 64 + 2 × (3 − 1) = 68, the even DQ of its pair; the DRAM spare
    // is applied to the DQ after this lookup.
    uint8_t l_dq = l_s.isMca ? symbol2Dq<TARGETING::TYPE_MCA>(l_symbol) : symbol2Dq<TARGETING::TYPE_MBA>(l_symbol);
    l_dq = transDramSpare(l_dq, l_s.dramSpared);

    if (i_ext.isBufDimm)
    {
        // The port of a buffered DIMM follows from the symbol as on an MBA.
        uint8_t l_ps = symbol2PortSlct<TARGETING::TYPE_MBA>(l_symbol);
        const char* l_cardName = nullptr;
        DramSiteTexts l_dqMap, l_dramMap;
        // On a failed lookup the line keeps only its symbol text, with no card name or site.
        if (getDramSiteInfo(i_ext.cardType, l_s.mbaPos, l_ps, l_s.mrank, l_cardName, l_dqMap, l_dramMap) != 0)
            return;
        appendText(io_data, "RC:%s Site:", l_cardName);
        // The pins pick the even DQ, the odd one (DQ + 1) or both; with no DQs marked, the whole
        // DRAM's site is printed.
        switch (l_s.pins)
        {
            case GVK_SYMBOL::EVEN_SYMBOL_DQ:
                appendText(io_data, "%s", siteText(l_dqMap, l_dq));
                break;
            case GVK_SYMBOL::ODD_SYMBOL_DQ:
                appendText(io_data, "%s", siteText(l_dqMap, l_dq + 1u));
                break;
            case GVK_SYMBOL::BOTH_SYMBOL_DQS:
                appendText(io_data, "%s,%s", siteText(l_dqMap, l_dq), siteText(l_dqMap, l_dq + 1u));
                break;
            default:
                appendText(io_data, "%s", siteText(l_dramMap, dqSiteIdx2DramSiteIdx(l_dq, i_ext.isX4Dram)));
                break;
        }
        return;
    }

    // Without card tables, the record's own DQ map is printed. On an MCA a symbol is a single DQ,
    // so the pins are ignored. On an MBA, pins of none or both print the pair.
    appendText(io_data, "DQ:");
    if (l_s.isMca || l_s.pins == GVK_SYMBOL::EVEN_SYMBOL_DQ)
        appendDqMapping(i_ext, l_dq, io_data);
    else if (l_s.pins == GVK_SYMBOL::ODD_SYMBOL_DQ)
        appendDqMapping(i_ext, l_dq + 1u, io_data);
    else
    {
        appendDqMapping(i_ext, l_dq, io_data);
        appendText(io_data, ",");
        appendDqMapping(i_ext, l_dq + 1u, io_data);
    }
}

// A bare word carries no card or DQ map, so no site is appended even when a symbol is named.
void parseMemMruData(VoskUsrParser& i_parser, uint32_t i_memMru)
{
    bool l_addDramSite = false;
    char l_header[PARSER::HEADER_SIZE];
    char l_data[PARSER::DATA_SIZE];
    initMemMruStrings(MemMruMeld(i_memMru), l_addDramSite, l_header, l_data);
    i_parser.PrintString(l_header, l_data);
}

void parseMemMruData(VoskUsrParser& i_parser, const ExtendedData& i_extMemMru)
{
    bool l_addDramSite = false;
    char l_header[PARSER::HEADER_SIZE];
    char l_data[PARSER::DATA_SIZE];
    initMemMruStrings(i_extMemMru.mmMeld, l_addDramSite, l_header, l_data);
    if (l_addDramSite)
        addDramSiteString(i_extMemMru, l_data);
    i_parser.PrintString(l_header, l_data);
}

int32_t getDramSiteInfo(uint8_t i_cardType, uint8_t i_mbaPos, uint8_t i_ps, uint8_t i_mrank,
                        const char*& o_cardName, DramSiteTexts& o_dqMap, DramSiteTexts& o_dramMap)
{
    o_cardName = NO_CARD_NAME;
    o_dqMap = {};
    o_dramMap = {};
    // These checks bound the [mbaPos][ps][mrank] indexes below: positions and port selects must be
    // 0 or 1, so NO_PORT_SLCT (2) fails, and master ranks must be 0..7.
    if (i_mbaPos > 1 || i_ps > 1 || i_mrank >= MASTER_RANKS_PER_PORT)
        return -1;
    const vosk::HashItem<uint32_t, WiringTypeInfo>* l_row =
        vosk::TableLookup(i_cardType, g_wiringTypes, g_wiringTypeCount);
    if (!l_row)
        return -1;
    o_cardName = l_row->iv_Val.name;
    o_dqMap = (*l_row->iv_Val.dqSiteMap)[i_mbaPos][i_ps][i_mrank];
    o_dramMap = (*l_row->iv_Val.dramSiteMap)[i_mbaPos][i_ps][i_mrank];
    return (o_dqMap.empty() || o_dramMap.empty()) ? -1 : 0;
}

int32_t isX4Dram(uint8_t i_cardType, bool& o_x4Dram)
{
    o_x4Dram = false;
    const vosk::HashItem<uint32_t, WiringTypeInfo>* l_row =
        vosk::TableLookup(i_cardType, g_wiringTypes, g_wiringTypeCount);
    if (!l_row)
        return -1;
    o_x4Dram = l_row->iv_Val.dramWidth == DQS_PER_NIBBLE;
    return 0;
}

uint8_t transEccSpare(uint8_t i_symbol, bool i_isEccSpared)
{
    // Example: symbol 37 taken over by the ECC spare becomes symbol 37 % 2 = 1.
    return i_isEccSpared ? i_symbol % 2 : i_symbol;
}

uint8_t transDramSpare(uint8_t i_dq, bool i_isDramSpared)
{
    // Example: DQ 21 on a spared DRAM becomes 72 + 21 % 8 = 77, past the 72 DQs of the DIMM.
    return i_isDramSpared ? DQS_PER_DIMM + i_dq % DQS_PER_BYTE : i_dq;
}

uint8_t dqSiteIdx2DramSiteIdx(uint8_t i_dqSiteIdx, bool i_isX4Dram)
{
    // Example: DQ 21 is DRAM 21 / 4 = 5 on an x4 card and DRAM 21 / 8 = 2 on an x8 card.
    return i_dqSiteIdx / (i_isX4Dram ? DQS_PER_NIBBLE : DQS_PER_BYTE);
}

} // namespace KESTLE
} // namespace NUVF
