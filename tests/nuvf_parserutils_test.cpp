// Conversions between symbols, DQs, DRAMs and port selects of a memory rank.

#include <gtest/gtest.h>

#include <nuvf/nuvfparserutils.h>
#include <set>

using namespace NUVF::KESTLE::PARSERUTILS;
using TARGETING::TYPE_MBA;
using TARGETING::TYPE_MCA;

namespace
{

// In the port-pair (MBA) layout, symbols 0–3 and 8–39 are on port select 1, and 4–7 and 40–71 are
// on port 0. DQs fall by 2 per symbol within each run, so symbol 8 gives DQ 62, and symbol 40
// gives DQ 62 on the other port. Symbols from 72 up give DQ 72 and port select 2.
TEST(NuvfConversions, PortPairSymbolsAndDqs)
{
    const struct
    {
        uint8_t symbol, dq, ps;
    } l_cases[] = {
        {0, 70, 1}, {3, 64, 1}, {4, 70, 0}, {7, 64, 0}, {8, 62, 1}, {39, 0, 1}, {40, 62, 0}, {71, 0, 0},
        {72, 72, 2}, {113, 72, 2}, {255, 72, 2},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(int(c.symbol));
        EXPECT_EQ(c.dq, symbol2Dq<TYPE_MBA>(c.symbol));
        EXPECT_EQ(c.ps, symbol2PortSlct<TYPE_MBA>(c.symbol));
    }

    // An odd DQ names the symbol of its even partner (DQ 1 on port 0 gives 71). Port select 2, or
    // a DQ from 72 up, gives symbol 72.
    const struct
    {
        uint8_t dq, ps, symbol;
    } l_back[] = {{0, 0, 71}, {1, 0, 71}, {64, 1, 3}, {71, 0, 4}, {5, 2, 72}, {72, 0, 72}, {255, 1, 72}};
    for (const auto& c : l_back)
        EXPECT_EQ(c.symbol, dq2Symbol<TYPE_MBA>(c.dq, c.ps)) << int(c.dq) << "," << int(c.ps);

    // Every symbol comes back from either DQ of its pair on its port.
    for (uint8_t s = 0; s < NUVF::SYMBOLS_PER_RANK; ++s)
    {
        uint8_t l_dq = symbol2Dq<TYPE_MBA>(s);
        uint8_t l_ps = symbol2PortSlct<TYPE_MBA>(s);
        // symbol2Dq returns the even DQ of a pair, so both it and the next DQ must lead back.
        EXPECT_EQ(0, l_dq % 2);
        EXPECT_EQ(s, dq2Symbol<TYPE_MBA>(l_dq, l_ps)) << int(s);
        EXPECT_EQ(s, dq2Symbol<TYPE_MBA>(l_dq + 1, l_ps)) << int(s);
    }
}

TEST(NuvfConversions, PortPairNibblesAndBytes)
{
    // Nibble n starts at symbol 2n and byte b at symbol 4b, so nibble 35 gives 70 and byte 17
    // gives 68. Nibble 36 and byte 18 pair with symbol 72 both ways.
    EXPECT_EQ(0, nibble2Symbol<TYPE_MBA>(0));
    EXPECT_EQ(70, nibble2Symbol<TYPE_MBA>(35));
    EXPECT_EQ(72, nibble2Symbol<TYPE_MBA>(36));
    EXPECT_EQ(68, byte2Symbol<TYPE_MBA>(17));
    EXPECT_EQ(72, byte2Symbol<TYPE_MBA>(18));
    EXPECT_EQ(35, symbol2Nibble<TYPE_MBA>(71));
    EXPECT_EQ(36, symbol2Nibble<TYPE_MBA>(72));
    EXPECT_EQ(17, symbol2Byte<TYPE_MBA>(71));
    EXPECT_EQ(18, symbol2Byte<TYPE_MBA>(72));
}

TEST(NuvfConversions, DirectChannel)
{
    // On the direct (MCA) channel, nibble and byte come from the symbol's DQ: symbol 12 has DQ 55,
    // so nibble 55/4 = 13 and byte 55/8 = 6. Port select is 0 for every symbol.
    const struct
    {
        uint8_t symbol, dq, nibble, byte;
    } l_cases[] = {
        {0, 71, 17, 8}, {12, 55, 13, 6}, {36, 7, 1, 0}, {40, 59, 14, 7}, {71, 0, 0, 0}, {72, 72, 18, 9},
        {200, 72, 18, 9},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(int(c.symbol));
        EXPECT_EQ(c.dq, symbol2Dq<TYPE_MCA>(c.symbol));
        EXPECT_EQ(c.nibble, symbol2Nibble<TYPE_MCA>(c.symbol));
        EXPECT_EQ(c.byte, symbol2Byte<TYPE_MCA>(c.symbol));
        EXPECT_EQ(0, symbol2PortSlct<TYPE_MCA>(c.symbol));
    }
    EXPECT_EQ(0, nibble2Symbol<TYPE_MCA>(17));
    EXPECT_EQ(68, nibble2Symbol<TYPE_MCA>(0));
    EXPECT_EQ(72, nibble2Symbol<TYPE_MCA>(18));
    EXPECT_EQ(0, byte2Symbol<TYPE_MCA>(8));
    EXPECT_EQ(36, byte2Symbol<TYPE_MCA>(0));
    EXPECT_EQ(72, byte2Symbol<TYPE_MCA>(9));
    EXPECT_EQ(72, dq2Symbol<TYPE_MCA>(72, 0));

    // The two tables are inverse permutations, whatever the port select.
    std::set<int> l_dqs;
    for (uint8_t s = 0; s < NUVF::SYMBOLS_PER_RANK; ++s)
    {
        uint8_t l_dq = symbol2Dq<TYPE_MCA>(s);
        l_dqs.insert(l_dq);
        // Port select 5 is ignored on this channel, and 72 distinct DQs show that no two symbols
        // share one.
        EXPECT_EQ(s, dq2Symbol<TYPE_MCA>(l_dq, 5)) << int(s);
    }
    EXPECT_EQ(72u, l_dqs.size());
    // The first symbol of a nibble or byte is that of its highest DQ.
    for (uint8_t n = 0; n < NUVF::MCA_NIBBLES_PER_RANK; ++n)
        EXPECT_EQ(dq2Symbol<TYPE_MCA>(4 * n + 3, 0), nibble2Symbol<TYPE_MCA>(n)) << int(n);
    for (uint8_t b = 0; b < NUVF::MCA_BYTES_PER_RANK; ++b)
        EXPECT_EQ(dq2Symbol<TYPE_MCA>(8 * b + 7, 0), byte2Symbol<TYPE_MCA>(b)) << int(b);
}

} // namespace
