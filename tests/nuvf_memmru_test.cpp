// Memory replacement-unit words, the extended record and the DRAM-site tables.

#include <gtest/gtest.h>

#include <map>
#include <nuvf/nuvfmemmru.h>
#include <set>
#include <sys/stat.h>
#include "nuvfmemtest.h"
#include "udparsetest.h"

using namespace NUVF::KESTLE;
using NUVF::MemoryMruData::ExtendedData;
using nuvftest::Lines;
using testlog::Bytes;
using testutil::blank;
using testutil::heading;
using testutil::line;

namespace
{

// Word A7 8C 08 00: valid, processor 2, channel 3, MBA 1, pins 2 (even DQ),
// node 1, master rank 4, symbol 8, on an MBA.
constexpr uint32_t WORD = 0xA78C0800;
// The pins field occupies bits 22 and 23 of the word.
constexpr uint32_t PINS_MASK = 0x00C00000;
constexpr int PINS_SHIFT = 22;

// Clears the pins field and writes i_pins there, leaving every other field of the word as it was.
uint32_t withPins(uint32_t i_word, uint32_t i_pins)
{
    return (i_word & ~PINS_MASK) | (i_pins << PINS_SHIFT);
}

// An extended record of 80 bytes, fields packed from the most significant bit.
struct ExtRecord
{
    uint32_t word = WORD;
    uint8_t  cardType = 0;
    bool     bufDimm = true;
    bool     x4 = false;
    bool     valid = true;
    // Every entry is set by the constructor. A printed DQ is therefore the index plus 100: DQ:162
    // is index 62.
    uint8_t  dqMap[72] = {};
    uint32_t size = 80;

    ExtRecord()
    {
        for (int i = 0; i < 72; ++i)
            dqMap[i] = static_cast<uint8_t>(100 + i);
    }

    // Packs 32 + 8 + 1 + 1 + 1 + 72 × 8 + 21 = 640 bits, exactly 80 bytes, writing each field most
    // significant bit first.
    Bytes bytes() const
    {
        Bytes l_b(80, 0);
        uint32_t l_pos = 0;
        auto l_put = [&](uint32_t i_value, uint32_t i_width) {
            // Bit l_pos lands in byte l_pos / 8 at mask 0x80 >> (l_pos % 8). For example, bit 43,
            // the first bit of dqMap[0], is byte 5, mask 0x10.
            for (uint32_t i = 0; i < i_width; ++i, ++l_pos)
                if ((i_value >> (i_width - 1 - i)) & 1)
                    l_b[l_pos / 8] |= static_cast<uint8_t>(0x80 >> (l_pos % 8));
        };
        l_put(word, 32);
        l_put(cardType, 8);
        l_put(bufDimm, 1);
        l_put(x4, 1);
        l_put(valid, 1);
        for (uint8_t l_dq : dqMap)
            l_put(l_dq, 8);
        l_put(0x1FFFFF, 21); // the unread tail
        // A smaller size truncates the record and a larger one pads with 0xFF, which is how the
        // length tests build their records.
        l_b.resize(size, 0xFF);
        return l_b;
    }
};

std::string wordData(uint32_t i_word)
{
    testutil::TextCapture l_cap;
    parseMemMruData(l_cap.parser, i_word);
    Lines l_lines = l_cap.lines();
    // Returns "" unless exactly one line was printed, so a stray extra line fails the comparison.
    return l_lines.size() == 1 ? l_lines[0] : "";
}

// The line of an extended record.
std::string extLine(const ExtRecord& i_rec)
{
    nuvftest::Printed l_p = nuvftest::text(parseExtMemMru, i_rec.bytes());
    // Output is blank, heading, blank, record line, blank. Index 3 is the record line, and any
    // other line count yields "".
    return l_p.lines.size() == 5 ? l_p.lines[3] : "";
}

TEST(NuvfMemMru, WordLine)
{
    const struct
    {
        uint32_t    word;
        const char* header;
        const char* data;
    } l_cases[] = {
        {WORD, "  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N "},
        // Spared DRAM and ECC spare, slave rank 5, on a directly attached channel 3 of processor 2.
        {0xA78C88D8, "  mca(n1p2c3) Rank:m4s5", "Sym:8 Pins:2 S:Y E:Y "},
        {0xA78C7000, "  mba(n1p19c1) Rank:m4s0", "Special: CALLOUT_RANK"},
        {0xA78C7100, "  mba(n1p19c1) Rank:m4s0", "Special: CALLOUT_ALL_MEM"},
        {0xA78C4800, "  mba(n1p19c1) Rank:m4s0", ""},
        {0xA78C6400, "  mba(n1p19c1) Rank:m4s0", ""},
        {0x00000000, "  mba(n0p0c0) Rank:m0s0", "Sym:0 Pins:0 S:N E:N "},
    };
    for (const auto& c : l_cases)
        EXPECT_EQ(line(c.header, c.data), wordData(c.word)) << std::hex << c.word;
}

TEST(NuvfMemMru, ExtendedRecordPrintsHeadingLineAndLeavesTheDumpToTheCore)
{
    ExtRecord l_rec;
    nuvftest::Printed l_p = nuvftest::text(parseExtMemMru, l_rec.bytes());
    EXPECT_FALSE(l_p.result);
    Lines l_expected = {blank(), heading("Extended MemoryMru (0xa78c0800)"), blank(),
                        line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N RC:A  Site:DD17.d7"), blank()};
    EXPECT_EQ(l_expected, l_p.lines);

    std::string l_xml = nuvftest::xml(parseExtMemMru, l_rec.bytes());
    EXPECT_NE(l_xml.find("stringValue=\"Sym:8 Pins:2 S:N E:N RC:A  Site:DD17.d7\""), std::string::npos) << l_xml;

    // Every size other than 80, including zero, prints only a blank and the error line.
    for (uint32_t l_size : {0u, 79u, 81u})
    {
        l_rec.size = l_size;
        l_p = nuvftest::text(parseExtMemMru, l_rec.bytes());
        EXPECT_FALSE(l_p.result);
        EXPECT_EQ(Lines({blank(), line("                   ERROR", "Unable to parse MRU data")}), l_p.lines)
            << l_size;
    }
}

TEST(NuvfMemMru, SiteOfABufferedDimm)
{
    const std::string l_head = "Sym:8 Pins:";
    const struct
    {
        const char* what;
        uint32_t    word;
        uint8_t     card;
        bool        x4;
        const char* data;
    } l_cases[] = {
        {"even DQ", WORD, 0, false, "Sym:8 Pins:2 S:N E:N RC:A  Site:DD17.d7"},
        {"odd DQ", withPins(WORD, 1), 0, false, "Sym:8 Pins:1 S:N E:N RC:A  Site:DD17.d5"},
        {"both DQs", withPins(WORD, 3), 0, false, "Sym:8 Pins:3 S:N E:N RC:A  Site:DD17.d7,DD17.d5"},
        {"whole DRAM", withPins(WORD, 0), 0, false, "Sym:8 Pins:0 S:N E:N RC:A  Site:DD17"},
        {"A4 card, own DQ tables", WORD, 5, false, "Sym:8 Pins:2 S:N E:N RC:A4 Site:DD17.d6"},
        {"master rank 1: no table", 0xA7890800, 0, false, "Sym:8 Pins:2 S:N E:N "},
        {"invalid card", WORD, 7, false, "Sym:8 Pins:2 S:N E:N "},
        {"card above 8", WORD, 9, false, "Sym:8 Pins:2 S:N E:N "},
        {"4-bit card B, rank 4", withPins(WORD, 0), 1, true, "Sym:8 Pins:0 S:N E:N RC:B  Site:DD34"},
        // Spared DRAM: the same pin of the spare DRAM (DQ 72 + 62 % 8 = 78).
        {"spared DRAM", 0xA78C8800, 0, false, "Sym:8 Pins:2 S:Y E:N RC:A  Site:DD4SP.d6"},
        // ECC spare: symbol 8 becomes 8 % 2 = 0, DQ 70 on port select 1.
        {"ECC spare", 0xA78C0880, 0, false, "Sym:8 Pins:2 S:N E:Y RC:A  Site:DD18.d6"},
        {"special callout", 0xA78C7000, 0, false, "Special: CALLOUT_RANK"},
        {"symbol out of the rank", 0xA78C4800, 0, false, ""},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        ExtRecord l_rec;
        l_rec.word = c.word;
        l_rec.cardType = c.card;
        l_rec.x4 = c.x4;
        // Only the master-rank-1 word changes the rank in the header.
        EXPECT_EQ(line(c.word == 0xA7890800 ? "  mba(n1p19c1) Rank:m1s0" : "  mba(n1p19c1) Rank:m4s0", c.data),
                  extLine(l_rec));
    }
}

// With bufDimm false no site is printed: the line ends with DQ values from dqMap. A channel word
// names one DQ, while an MBA word's pins choose the even DQ, the odd one or both.
TEST(NuvfMemMru, DqOfADirectDimm)
{
    const struct
    {
        const char* what;
        uint32_t    word;
        const char* header;
        const char* data;
    } l_cases[] = {
        {"channel: the symbol's DQ", 0xA78C0808, "  mca(n1p2c3) Rank:m4s0", "Sym:8 Pins:2 S:N E:N DQ:163"},
        {"port pair, even DQ", WORD, "  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N DQ:162"},
        {"port pair, odd DQ", withPins(WORD, 1), "  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:1 S:N E:N DQ:163"},
        {"port pair, both", withPins(WORD, 3), "  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:3 S:N E:N DQ:162,163"},
        {"port pair, DRAM", withPins(WORD, 0), "  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:0 S:N E:N DQ:162,163"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        ExtRecord l_rec;
        l_rec.word = c.word;
        l_rec.bufDimm = false;
        EXPECT_EQ(line(c.header, c.data), extLine(l_rec));
    }
}

// A spared DRAM moves the DQ to 72..79, beyond the 72 entries of the DQ map,
// and an odd neighbour can reach 80, beyond the 80 texts of a DQ-site table;
// a DRAM-width flag that does not match the card indexes past its DRAM-site
// table. Such an index adds nothing to the line.
TEST(NuvfMemMru, IndexesOutsideTheirTablesAddNothing)
{
    const struct
    {
        const char* what;
        uint32_t    word;
        bool        bufDimm;
        bool        x4;
        const char* data;
    } l_cases[] = {
        // Channel, symbol 0 (DQ 71), spared: DQ 79 and its neighbour 80 on card A port B rank 0.
        {"DQ-site index 80", 0x00C08008, true, false, "Sym:0 Pins:3 S:Y E:N RC:A  Site:DB0SP.d7,"},
        {"DQ-map index 79", 0x00C08008, false, false, "Sym:0 Pins:3 S:Y E:N DQ:"},
        {"port pair DQ-map 78 and 79", 0x00C08000, false, false, "Sym:0 Pins:3 S:Y E:N DQ:,"},
        // Card A has ten 8-bit DRAM sites; read as 4-bit, DQ 62 would be site 15.
        {"DRAM-site width mismatch", withPins(WORD, 0), true, true, "Sym:8 Pins:0 S:N E:N RC:A  Site:"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        ExtRecord l_rec;
        l_rec.word = c.word;
        l_rec.bufDimm = c.bufDimm;
        l_rec.x4 = c.x4;
        nuvftest::Printed l_p = nuvftest::text(parseExtMemMru, l_rec.bytes());
        ASSERT_EQ(5u, l_p.lines.size());
        // The data half of the line starts at column 29 and is padded with spaces to 50 characters
        // before the closing "|". This checks that an out-of-range index leaves exactly the
        // expected text and nothing after it.
        EXPECT_EQ(c.data, l_p.lines[3].substr(29, std::string(c.data).size()));
        EXPECT_EQ(std::string(50 - std::string(c.data).size(), ' ') + "|",
                  l_p.lines[3].substr(29 + std::string(c.data).size()));
    }
}

TEST(NuvfDramSites, WiringTypes)
{
    const struct
    {
        uint8_t     type;
        int32_t     rc;
        bool        x4;
        const char* name;
    } l_cases[] = {
        {0, 0, false, "A "}, {1, 0, true, "B "}, {2, 0, true, "D "}, {3, 0, true, "C "},   {4, 0, true, "B4"},
        {5, 0, false, "A4"}, {6, 0, true, "D4"}, {7, -1, false, "  "}, {8, 0, true, "C4"}, {9, -1, false, "  "},
        {255, -1, false, "  "},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(int(c.type));
        bool l_x4 = true;
        // For known types isX4Dram returns 0 and sets the width flag. For 7, 9 and 255 it returns
        // -1 and clears the flag, which starts out true here.
        EXPECT_EQ(c.rc, isX4Dram(c.type, l_x4));
        EXPECT_EQ(c.x4, l_x4);
        const char* l_name = nullptr;
        DramSiteTexts l_dq, l_dram;
        getDramSiteInfo(c.type, 0, 0, 0, l_name, l_dq, l_dram);
        EXPECT_STREQ(c.name, l_name);
    }

    const char* l_name = nullptr;
    DramSiteTexts l_dq, l_dram;
    // A position or port select above 1, or a rank above 7, fails and still sets the blank name.
    EXPECT_EQ(-1, getDramSiteInfo(0, 2, 0, 0, l_name, l_dq, l_dram));
    EXPECT_STREQ("  ", l_name);
    EXPECT_EQ(-1, getDramSiteInfo(0, 0, 2, 0, l_name, l_dq, l_dram));
    EXPECT_EQ(-1, getDramSiteInfo(0, 0, 0, 8, l_name, l_dq, l_dram));
    // Card B4 has DQ sites for rank 0 alone, card B's DRAM sites for ranks 0 and 1.
    EXPECT_EQ(0, getDramSiteInfo(4, 0, 0, 0, l_name, l_dq, l_dram));
    EXPECT_EQ(-1, getDramSiteInfo(4, 0, 0, 1, l_name, l_dq, l_dram));
    EXPECT_STREQ("B4", l_name);
}

TEST(NuvfDramSites, TablesRanksAndTotals)
{
    // Which master ranks have tables, per card type: 'x' a table, '.' none,
    // and equal letters for ranks that share a table.
    const std::map<int, std::string> l_ranks = {
        {0, "a...b..."}, {1, "aa..bb.."}, {2, "aa..bb.."}, {3, "a...a..."},
        {4, "a...b..."}, {5, "a...b..."}, {6, "aa..bb.."}, {8, "a...a..."},
    };
    // Cards that use the DRAM-site tables of another card.
    const std::map<int, uint8_t> l_dramOwners = {{4, 1}, {5, 0}, {6, 2}, {8, 3}};
    std::set<const char* const*> l_dqTables, l_dramTables;
    for (int l_type = 0; l_type < 256; ++l_type)
    {
        for (uint8_t l_pos = 0; l_pos < 2; ++l_pos)
        {
            for (uint8_t l_ps = 0; l_ps < 2; ++l_ps)
            {
                // Maps each distinct table pointer to a letter, so ranks sharing one table get the
                // same letter in l_seen.
                std::map<const char* const*, char> l_letters;
                std::string l_seen;
                for (uint8_t l_rank = 0; l_rank < 8; ++l_rank)
                {
                    const char* l_name = nullptr;
                    DramSiteTexts l_dq, l_dram;
                    int32_t l_rc = getDramSiteInfo(l_type, l_pos, l_ps, l_rank, l_name, l_dq, l_dram);
                    if (l_dq.empty())
                    {
                        l_seen += '.';
                        continue;
                    }
                    // emplace adds a letter only for a table not seen before. For example, card
                    // 1's ranks 0 and 1 both map to 'a', giving "aa..bb..".
                    l_letters.emplace(l_dq.data(), static_cast<char>('a' + l_letters.size()));
                    l_seen += l_letters[l_dq.data()];
                    l_dqTables.insert(l_dq.data());
                    EXPECT_EQ(80u, l_dq.size());
                    // A non-zero result with a DQ table means the rank has DQ sites but no
                    // DRAM-site table, as with card B4 rank 1.
                    if (l_rc != 0)
                        continue;
                    l_dramTables.insert(l_dram.data());
                    bool l_x4 = false;
                    isX4Dram(l_type, l_x4);
                    uint32_t l_width = l_x4 ? 4 : 8;
                    // A DRAM-site table holds one text per DRAM of 80 DQ slots: 20 for 4-bit, 10
                    // for 8-bit.
                    ASSERT_EQ(80u / l_width, l_dram.size());
                    // A DRAM-site text is the DRAM part of the DQ-site text of its
                    // first DQ on the card that owns the DRAM-site table.
                    auto l_owner = l_dramOwners.find(l_type);
                    DramSiteTexts l_ownerDq = l_dq, l_ownerDram;
                    if (l_owner != l_dramOwners.end())
                        getDramSiteInfo(l_owner->second, l_pos, l_ps, l_rank, l_name, l_ownerDq, l_ownerDram);
                    for (uint32_t k = 0; k < l_dram.size(); ++k)
                    {
                        std::string l_dqText = l_ownerDq[k * l_width];
                        EXPECT_EQ(l_dqText.substr(0, l_dqText.find('.')), l_dram[k]) << l_type << " " << k;
                    }
                    // Slots after the spare DRAM's own pins stay empty: 76 to 79 on 4-bit cards,
                    // none on 8-bit cards.
                    for (uint32_t k = 72 + l_width; k < 80; ++k)
                        EXPECT_STREQ("", l_dq[k]);
                }
                auto l_it = l_ranks.find(l_type);
                EXPECT_EQ(l_it == l_ranks.end() ? "........" : l_it->second, l_seen) << l_type;
            }
        }
    }
    // These are the distinct tables reached over all types, positions, port selects and ranks.
    EXPECT_EQ(56u, l_dqTables.size());
    EXPECT_EQ(28u, l_dramTables.size());
}

// One failing DQ names one board location: on every card, port and rank the
// DRAM part of each DQ-site text is the DRAM-site text of the DRAM that DQ
// belongs to, also on the cards that use another card's DRAM-site tables.
TEST(NuvfDramSites, EveryDqNamesTheDramOfItsDramSite)
{
    for (int l_type = 0; l_type < 256; ++l_type)
    {
        bool l_x4 = false;
        if (isX4Dram(static_cast<uint8_t>(l_type), l_x4) != 0)
            continue;
        // Only the 72 regular DQs and the spare DRAM's pins have texts to check.
        uint32_t l_dqs = 72 + (l_x4 ? 4 : 8);
        for (uint8_t l_pos = 0; l_pos < 2; ++l_pos)
            for (uint8_t l_ps = 0; l_ps < 2; ++l_ps)
                for (uint8_t l_rank = 0; l_rank < 8; ++l_rank)
                {
                    const char* l_name = nullptr;
                    DramSiteTexts l_dq, l_dram;
                    if (getDramSiteInfo(static_cast<uint8_t>(l_type), l_pos, l_ps, l_rank, l_name, l_dq, l_dram) != 0)
                        continue;
                    for (uint32_t l_index = 0; l_index < l_dqs; ++l_index)
                    {
                        std::string l_text = l_dq[l_index];
                        EXPECT_EQ(l_text.substr(0, l_text.find('.')),
                                  siteText(l_dram, dqSiteIdx2DramSiteIdx(static_cast<uint8_t>(l_index), l_x4)))
                            << "card " << l_type << " port " << "ABCD"[l_pos * 2 + l_ps] << " rank " << int(l_rank)
                            << " DQ " << l_index;
                    }
                }
    }
}

TEST(NuvfDramSites, TextsGivenByTheWiring)
{
    const char* l_name = nullptr;
    DramSiteTexts l_dq, l_dram;

    ASSERT_EQ(0, getDramSiteInfo(0, 0, 0, 0, l_name, l_dq, l_dram));
    EXPECT_EQ(std::vector<std::string>({"DA01", "DA04", "DA07", "DA06", "DA02", "DA05", "DA03", "DA08", "DA09",
                                        "DA0SP"}),
              std::vector<std::string>(l_dram.begin(), l_dram.end()));
    // Pins of a DRAM follow the wiring's order, not ascending order.
    EXPECT_EQ(std::vector<std::string>(
                  {"DA01.d3", "DA01.d0", "DA01.d2", "DA01.d7", "DA01.d1", "DA01.d6", "DA01.d5", "DA01.d4"}),
              std::vector<std::string>(l_dq.begin(), l_dq.begin() + 8));

    ASSERT_EQ(0, getDramSiteInfo(1, 0, 0, 1, l_name, l_dq, l_dram));
    // On card B rank 1 the four-bit spare's pins sit at 72 to 75.
    EXPECT_EQ(std::vector<std::string>({"DA1SP.d3", "DA1SP.d1", "DA1SP.d2", "DA1SP.d0"}),
              std::vector<std::string>(l_dq.begin() + 72, l_dq.begin() + 76));

    ASSERT_EQ(0, getDramSiteInfo(0, 1, 1, 4, l_name, l_dq, l_dram));
    EXPECT_STREQ("DD17.d7", l_dq[62]);
    EXPECT_STREQ("DD17.d5", l_dq[63]);
    EXPECT_STREQ("DD17", l_dram[7]);
}

// A DQ-site text the wiring does not give follows the neutral rule: the DRAM's
// given designator, else for the spare DRAM the highest master rank of the
// table and "SP" on every port, for a regular DRAM the lowest free number of
// the ranks' DIMM select (01 up, or 72 / width + 1 up); its pins not given in
// ascending order.
TEST(NuvfDramSites, TextsOfTheNeutralRule)
{
    const char* l_name = nullptr;
    DramSiteTexts l_dq, l_dram;
    ASSERT_EQ(0, getDramSiteInfo(0, 1, 1, 4, l_name, l_dq, l_dram));
    // Where the wiring names no pin order, the pins of DD17 run ascending except the given ones
    // (d7 at 62, d5 at 63), which keep their places.
    EXPECT_EQ(std::vector<std::string>(
                  {"DD17.d0", "DD17.d1", "DD17.d2", "DD17.d3", "DD17.d4", "DD17.d6", "DD17.d7", "DD17.d5"}),
              std::vector<std::string>(l_dq.begin() + 56, l_dq.begin() + 64));

    const struct
    {
        const char* what;
        uint8_t     type, mbaPos, ps, mrank;
        uint32_t    index;
        const char* text;
    } l_cases[] = {
        {"card A, port D, rank 4, first DQ", 0, 1, 1, 4, 0, "DD10.d0"},
        {"card A, port D, rank 4, last DQ", 0, 1, 1, 4, 79, "DD4SP.d7"},
        {"card A, port D, rank 4, DRAM 8", 0, 1, 1, 4, 64, "DD18.d0"},
        {"card D, port C, ranks 0-1, last regular DQ", 2, 1, 0, 0, 71, "DC18.d3"},
        {"card D, port C, ranks 0-1, spare", 2, 1, 0, 0, 72, "DC1SP.d0"},
        {"card D, port C, beyond the 4-bit spare", 2, 1, 0, 0, 76, ""},
        {"card B, port B, ranks 0-1: the spare digit of port A", 1, 0, 1, 1, 72, "DB1SP.d0"},
        {"card B, port A, ranks 4-5, first DQ", 1, 0, 0, 5, 0, "DA19.d0"},
        {"card B, port A, ranks 4-5, spare", 1, 0, 0, 5, 75, "DA5SP.d3"},
        {"card C, port A, ranks 0 and 4", 3, 0, 0, 4, 72, "DA4SP.d0"},
        {"card A4, port A, rank 0: card A's DRAM 1", 5, 0, 0, 0, 8, "DA04.d0"},
        {"card B4, port A, rank 0: card B's spare", 4, 0, 0, 0, 73, "DA1SP.d1"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, getDramSiteInfo(c.type, c.mbaPos, c.ps, c.mrank, l_name, l_dq, l_dram));
        EXPECT_STREQ(c.text, l_dq[c.index]);
    }
}

TEST(NuvfDramSiteGenerator, CommittedTableIsCurrent)
{
    testutil::TempDir l_dir;
    // VOSK_SOURCE_DIR points the command at the source tree, so the generator's output can be
    // compared with the table that is built.
    std::string l_cmd = std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/nuvfdramsitegen.py' '" +
                        VOSK_SOURCE_DIR + "/plugins/qvplugins/nuvf/nuvfdramsites.txt' '" + l_dir.file("table.cpp") +
                        "'";
    // std::system returns 0 only when the generator exits successfully.
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    EXPECT_EQ(testutil::readFile(l_dir.file("table.cpp")),
              testutil::readFile(std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/nuvf/nuvfdramsitetable.cpp"))
        << "rerun tools/nuvfdramsitegen.py and commit nuvfdramsitetable.cpp";
}

TEST(NuvfDramSiteGenerator, RejectsFaultyLists)
{
    // A minimal list of two cards, A (8-bit) and B (4-bit), that each case extends with a faulty
    // or sound line.
    const std::string l_cards = "wiring 0 A \"A \" 8 A 0 4\nwiring 1 B \"B \" 4 B 01 45\n";
    const struct
    {
        const char* what;
        std::string list;
        bool        ok;
    } l_cases[] = {
        {"sound list", l_cards + "dq A A 0 0 DA01.d3\ndram A A 0 0 DA01\ndq B A 01 72 DA1SP.d3\n", true},
        {"DQ index given twice", l_cards + "dq A A 0 0 DA01.d3\ndq A A 0 0 DA01.d3\n", false},
        {"pin given twice on one DRAM", l_cards + "dq A A 0 0 DA01.d3\ndq A A 0 1 DA01.d3\n", false},
        {"DRAM index given twice", l_cards + "dram A A 0 0 DA01\ndram A A 0 0 DA01\n", false},
        {"DRAM named two ways", l_cards + "dq A A 0 0 DA01.d3\ndram A A 0 0 DA02\n", false},
        {"two DRAMs with one designator", l_cards + "dram A A 0 0 DA02\ndram A A 0 1 DA02\n", false},
        {"one designator on two rank groups", l_cards + "dram A A 0 0 DA12\n", false},
        {"spare digit differs by port", l_cards + "dram A A 0 9 DA3SP\n", false},
        {"A4 DQ on another DRAM than card A's", l_cards + "wiring 5 A4 \"A4\" 8 A 0 4\ndq A4 A 0 0 DA02.d0\n",
         false},
        {"A4 DQ on card A's DRAM", l_cards + "wiring 5 A4 \"A4\" 8 A 0 4\ndq A4 A 0 0 DA01.d5\n", true},
        {"ranks on two DRAM-site tables", l_cards + "wiring 4 B4 \"B4\" 4 B 04\n", false},
        {"ranks without a DRAM-site table", l_cards + "wiring 4 B4 \"B4\" 4 B 2\n", false},
        {"pin beyond the DRAM width", l_cards + "dq B A 01 0 DA01.d4\n", false},
        {"DQ index beyond a 4-bit table", l_cards + "dq B A 01 76 DA1SP.d0\n", false},
        {"spare designator on a regular DRAM", l_cards + "dq A A 0 0 DA0SP.d0\n", false},
        {"port letter of another port", l_cards + "dq A B 0 0 DA01.d0\n", false},
        {"rank group the card lacks", l_cards + "dq A A 01 0 DA01.d0\n", false},
        {"unknown card", l_cards + "dq Z A 0 0 DA01.d0\n", false},
        {"malformed text", l_cards + "dq A A 0 0 DA1.d0\n", false},
        {"card value given twice", l_cards + "wiring 0 C \"C \" 4 C 04\n", false},
        {"DRAM tables of a card without its own", l_cards + "wiring 5 A4 \"A4\" 8 B4 0 4\n", false},
        {"DRAM tables of another width", l_cards + "wiring 5 A4 \"A4\" 4 A 0 4\n", false},
        {"rank in two groups", "wiring 0 A \"A \" 8 A 01 1\n", false},
        {"unknown line", l_cards + "site A A 0 0 DA01\n", false},
    };
    testutil::TempDir l_dir;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        testutil::writeFile(l_dir.file("list.txt"), c.list);
        std::string l_out = l_dir.file("out.cpp");
        // Removing the output first ensures a file left by an earlier case cannot pass the check
        // below.
        std::remove(l_out.c_str());
        std::string l_cmd = std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/nuvfdramsitegen.py' '" +
                            l_dir.file("list.txt") + "' '" + l_out + "' 2>/dev/null";
        int l_rc = std::system(l_cmd.c_str());
        struct stat l_st;
        EXPECT_EQ(c.ok, l_rc == 0);
        // A rejected list must leave no output file, and an accepted one must write it.
        EXPECT_EQ(c.ok, stat(l_out.c_str(), &l_st) == 0);
    }
}

} // namespace

namespace
{

TEST(NuvfMemMruLog, SubsectionSixtyTwoPrintsDecodedThenDumped)
{
    Bytes l_body = ExtRecord().bytes();
    // Subsection 62 holds one extended memory record.
    Bytes l_log = testlog::LogBuilder().creator('B').ud(0xE500, 62, 1, l_body).build();
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(0, r.status) << r.err;
    // The decoded lines are followed by the dump of the same record, because the decoder returned
    // false.
    Lines l_expected = nuvftest::thenDumped(
        {blank(), heading("Extended MemoryMru (0xa78c0800)"), blank(),
         line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N RC:A  Site:DD17.d7"), blank(), blank()},
        l_body);
    EXPECT_EQ(l_expected, udtest::udBody(r.lines())) << r.out;

    testutil::XmlRun x = testutil::runXml(l_log);
    ASSERT_EQ(0, x.status) << x.err;
    const std::string& l_xml = x.xml;
    EXPECT_NE(l_xml.find("<ExtendedMemoryMru0xa78c0800>\n<Property name=\"mban1p19c1Rankm4s0\" "
                         "stringValue=\"Sym:8 Pins:2 S:N E:N RC:A  Site:DD17.d7\"/>"),
              std::string::npos)
        << l_xml;

    // Card A4 uses the DRAM-site tables of card A: its DQ on port D, rank 4,
    // symbol 8 lies on the DRAM that card A names for the whole DRAM.
    ExtRecord l_a4;
    l_a4.cardType = 5;
    // Pins 2 names a single DQ site on DD17, and pins 0 the whole DRAM from card A's DRAM-site
    // table.
    for (uint32_t l_pins : {2u, 0u})
    {
        l_a4.word = withPins(WORD, l_pins);
        r = testutil::run({"-d", "-S"}, testlog::LogBuilder().creator('B').ud(0xE500, 62, 1, l_a4.bytes()).build());
        ASSERT_EQ(0, r.status) << r.err;
        Lines l_a4Body = udtest::udBody(r.lines());
        ASSERT_GE(l_a4Body.size(), 4u) << r.out;
        EXPECT_EQ(line("  mba(n1p19c1) Rank:m4s0", l_pins == 2 ? "Sym:8 Pins:2 S:N E:N RC:A4 Site:DD17.d6"
                                                               : "Sym:8 Pins:0 S:N E:N RC:A4 Site:DD17"),
                  l_a4Body[3]);
    }

    // A record of the wrong length: the error line, then the core's dump.
    Bytes l_short(l_body.begin(), l_body.begin() + 79);
    // The wrong length makes the record print the error line first, with the dump following.
    r = testutil::run({"-d", "-S"}, testlog::LogBuilder().creator('B').ud(0xE500, 62, 1, l_short).build());
    ASSERT_EQ(0, r.status) << r.err;
    Lines l_body79 = udtest::udBody(r.lines());
    ASSERT_GE(l_body79.size(), 3u) << r.out;
    EXPECT_EQ(Lines({blank(), line("                   ERROR", "Unable to parse MRU data"), blank()}),
              Lines(l_body79.begin(), l_body79.begin() + 3));
}

} // namespace
