/*
 * Implements the symbol, DQ, port, nibble and byte conversions for both port geometries. The MBA
 * conversions are arithmetic: symbols 0..7 sit on DQs 64..71 and symbols 8..71 on DQs 0..63, and
 * the port select tells apart the two symbols that share a DQ pair. The MCA conversions use fixed
 * lookup tables, and an MCA symbol's nibble and byte are derived from its DQ.
 */
#include <nuvf/nuvfparserutils.h>

using TARGETING::TYPE_MBA;
using TARGETING::TYPE_MCA;

namespace NUVF
{
namespace KESTLE
{
namespace PARSERUTILS
{

namespace
{

// The DQ of each symbol of a directly attached rank.
const uint8_t g_symbol2dq[SYMBOLS_PER_RANK] = {
    71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 55, 54, 53, 52, 47, 46, 45, 44, 39, 38, 37, 36,
    31, 30, 29, 28, 23, 22, 21, 20, 15, 14, 13, 12, 7,  6,  5,  4,  59, 58, 57, 56, 51, 50, 49, 48,
    43, 42, 41, 40, 35, 34, 33, 32, 27, 26, 25, 24, 19, 18, 17, 16, 11, 10, 9,  8,  3,  2,  1,  0};

// The symbol of each DQ of a directly attached rank (the inverse of the above).
const uint8_t g_dq2symbol[DQS_PER_DIMM] = {
    71, 70, 69, 68, 39, 38, 37, 36, 67, 66, 65, 64, 35, 34, 33, 32, 63, 62, 61, 60, 31, 30, 29, 28,
    59, 58, 57, 56, 27, 26, 25, 24, 55, 54, 53, 52, 23, 22, 21, 20, 51, 50, 49, 48, 19, 18, 17, 16,
    47, 46, 45, 44, 15, 14, 13, 12, 43, 42, 41, 40, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0};

// The first symbol of each nibble and byte of a directly attached rank.
const uint8_t g_nibble2symbol[MCA_NIBBLES_PER_RANK] = {68, 36, 64, 32, 60, 28, 56, 24, 52,
                                                       20, 48, 16, 44, 12, 40, 8,  4,  0};
// First means lowest-numbered: byte 0 holds symbols 36..39 and 68..71 (DQs 7..0), so its entry is
// 36.
const uint8_t g_byte2symbol[MCA_BYTES_PER_RANK] = {36, 32, 28, 24, 20, 16, 12, 8, 0};

} // namespace

template <>
uint8_t symbol2Dq<TYPE_MBA>(uint8_t i_symbol)
{
    if (i_symbol >= SYMBOLS_PER_RANK)
        return DQS_PER_DIMM;
    // Symbols 0..3 and 4..7 each cover DQs 70 down to 64 in steps of two, e.g. symbol 1 gives 68;
    // symbols 8..39 and 40..71 cover DQs 62 down to 0, e.g. 8 gives 62 and 39 gives 0.
    if (i_symbol < 8)
        return 64 + 2 * (3 - (i_symbol % 4));
    return 2 * (31 - ((i_symbol - 8) % 32));
}

template <>
uint8_t symbol2Dq<TYPE_MCA>(uint8_t i_symbol)
{
    return i_symbol < SYMBOLS_PER_RANK ? g_symbol2dq[i_symbol] : DQS_PER_DIMM;
}

template <>
uint8_t symbol2PortSlct<TYPE_MBA>(uint8_t i_symbol)
{
    if (i_symbol >= SYMBOLS_PER_RANK)
        return NO_PORT_SLCT;
    // Port 1 holds symbols 0..3 and 8..39 and port 0 holds 4..7 and 40..71, which separates the
    // two symbols on each DQ pair.
    return (i_symbol < 4 || (i_symbol >= 8 && i_symbol < 40)) ? 1 : 0;
}

template <>
uint8_t symbol2PortSlct<TYPE_MCA>(uint8_t)
{
    return 0;
}

template <>
uint8_t dq2Symbol<TYPE_MBA>(uint8_t i_dq, uint8_t i_portSlct)
{
    if (i_dq >= DQS_PER_DIMM || i_portSlct >= NO_PORT_SLCT)
        return SYMBOLS_PER_RANK;
    // Integer division maps an odd DQ to its pair's symbol: DQ 62 or 63 gives 8 on port 1 and 40
    // on port 0, and DQ 70 on port 1 gives 0.
    if (i_dq < 64)
        return 8 + (63 - i_dq) / 2 + (i_portSlct == 0 ? 32 : 0);
    return 3 - (i_dq - 64) / 2 + (i_portSlct == 0 ? 4 : 0);
}

template <>
uint8_t dq2Symbol<TYPE_MCA>(uint8_t i_dq, uint8_t)
{
    return i_dq < DQS_PER_DIMM ? g_dq2symbol[i_dq] : SYMBOLS_PER_RANK;
}

template <>
uint8_t nibble2Symbol<TYPE_MBA>(uint8_t i_nibble)
{
    // MBA symbols run two per nibble and four per byte, so nibble 5 starts at symbol 10 and byte 5
    // at symbol 20.
    return i_nibble < MBA_NIBBLES_PER_RANK ? i_nibble * MBA_SYMBOLS_PER_NIBBLE : SYMBOLS_PER_RANK;
}

template <>
uint8_t nibble2Symbol<TYPE_MCA>(uint8_t i_nibble)
{
    return i_nibble < MCA_NIBBLES_PER_RANK ? g_nibble2symbol[i_nibble] : SYMBOLS_PER_RANK;
}

template <>
uint8_t byte2Symbol<TYPE_MBA>(uint8_t i_byte)
{
    return i_byte < MBA_BYTES_PER_RANK ? i_byte * MBA_SYMBOLS_PER_BYTE : SYMBOLS_PER_RANK;
}

template <>
uint8_t byte2Symbol<TYPE_MCA>(uint8_t i_byte)
{
    return i_byte < MCA_BYTES_PER_RANK ? g_byte2symbol[i_byte] : SYMBOLS_PER_RANK;
}

template <>
uint8_t symbol2Nibble<TYPE_MBA>(uint8_t i_symbol)
{
    return i_symbol < SYMBOLS_PER_RANK ? i_symbol / MBA_SYMBOLS_PER_NIBBLE : MBA_NIBBLES_PER_RANK;
}

template <>
uint8_t symbol2Nibble<TYPE_MCA>(uint8_t i_symbol)
{
    // Example: symbol 0 is DQ 71, so it lies in nibble 71 / 4 = 17, whose table entry above maps
    // back to symbol 0.
    return i_symbol < SYMBOLS_PER_RANK ? symbol2Dq<TYPE_MCA>(i_symbol) / DQS_PER_NIBBLE : MCA_NIBBLES_PER_RANK;
}

template <>
uint8_t symbol2Byte<TYPE_MBA>(uint8_t i_symbol)
{
    return i_symbol < SYMBOLS_PER_RANK ? i_symbol / MBA_SYMBOLS_PER_BYTE : MBA_BYTES_PER_RANK;
}

template <>
uint8_t symbol2Byte<TYPE_MCA>(uint8_t i_symbol)
{
    // Example: symbol 0 is DQ 71, so it lies in byte 71 / 8 = 8.
    return i_symbol < SYMBOLS_PER_RANK ? symbol2Dq<TYPE_MCA>(i_symbol) / DQS_PER_BYTE : MCA_BYTES_PER_RANK;
}

} // namespace PARSERUTILS
} // namespace KESTLE
} // namespace NUVF
