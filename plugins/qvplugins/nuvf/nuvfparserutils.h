#ifndef NUVFPARSERUTILS_H
#define NUVFPARSERUTILS_H
// Conversions between the ECC symbols, DRAMs (nibbles and bytes of a rank),
// DQ pins and port selects of a memory rank, in the two port geometries: an
// MBA port pair behind a memory buffer (a rank spans two DIMMs, a symbol
// covers two DQs) and a directly attached MCA channel (a rank lies on one
// DIMM, a symbol is one DQ). Each conversion returns its "none" value for an
// input outside the rank, so callers never index past a table.

#include <cstdint>
#include <nuvf/nuvftypes.h>

namespace NUVF
{

constexpr uint8_t SYMBOLS_PER_RANK = 72;
constexpr uint8_t DQS_PER_DIMM = 72;
constexpr uint8_t BYTES_PER_DIMM = 9;
constexpr uint8_t NIBBLES_PER_DIMM = 18;
constexpr uint8_t DQS_PER_BYTE = 8;
constexpr uint8_t DQS_PER_NIBBLE = 4;

constexpr uint8_t MCA_DIMMS_PER_RANK = 1;
constexpr uint8_t MCA_BYTES_PER_RANK = 9;
constexpr uint8_t MCA_NIBBLES_PER_RANK = 18;
constexpr uint8_t MCA_SYMBOLS_PER_BYTE = 8;
constexpr uint8_t MCA_SYMBOLS_PER_NIBBLE = 4;
constexpr uint8_t MCA_DQS_PER_SYMBOL = 1;

constexpr uint8_t MBA_DIMMS_PER_RANK = 2;
constexpr uint8_t MBA_BYTES_PER_RANK = 18;
constexpr uint8_t MBA_NIBBLES_PER_RANK = 36;
constexpr uint8_t MBA_SYMBOLS_PER_BYTE = 4;
constexpr uint8_t MBA_SYMBOLS_PER_NIBBLE = 2;
constexpr uint8_t MBA_DQS_PER_SYMBOL = 2;

constexpr uint8_t DIMM_SLCT_PER_PORT = 2;
constexpr uint8_t MASTER_RANKS_PER_DIMM_SLCT = 4;
constexpr uint8_t SLAVE_RANKS_PER_MASTER_RANK = 8;
constexpr uint8_t MASTER_RANKS_PER_PORT = 8;

/// Port select that names no port.
constexpr uint8_t NO_PORT_SLCT = 2;

namespace KESTLE
{
namespace PARSERUTILS
{

/// The even DQ of a symbol's pair (MBA) or the symbol's DQ (MCA); 72 for none.
template <TARGETING::TYPE T>
uint8_t symbol2Dq(uint8_t i_symbol);

/// The port select of a symbol (always 0 on an MCA); 2 for none.
template <TARGETING::TYPE T>
uint8_t symbol2PortSlct(uint8_t i_symbol);

/// The symbol of a DQ on a port (the port select is not used on an MCA); 72 for none.
template <TARGETING::TYPE T>
uint8_t dq2Symbol(uint8_t i_dq, uint8_t i_portSlct);

/// The first symbol of a nibble of the rank; 72 for none.
template <TARGETING::TYPE T>
uint8_t nibble2Symbol(uint8_t i_nibble);

/// The first symbol of a byte of the rank; 72 for none.
template <TARGETING::TYPE T>
uint8_t byte2Symbol(uint8_t i_byte);

/// The nibble of a symbol; the rank's nibble count (36 MBA, 18 MCA) for none.
template <TARGETING::TYPE T>
uint8_t symbol2Nibble(uint8_t i_symbol);

/// The byte of a symbol; the rank's byte count (18 MBA, 9 MCA) for none.
template <TARGETING::TYPE T>
uint8_t symbol2Byte(uint8_t i_symbol);

// The two forms of each conversion, defined in nuvfparserutils.cpp.
template <>
uint8_t symbol2Dq<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t symbol2Dq<TARGETING::TYPE_MCA>(uint8_t);
template <>
uint8_t symbol2PortSlct<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t symbol2PortSlct<TARGETING::TYPE_MCA>(uint8_t);
template <>
uint8_t dq2Symbol<TARGETING::TYPE_MBA>(uint8_t, uint8_t);
template <>
uint8_t dq2Symbol<TARGETING::TYPE_MCA>(uint8_t, uint8_t);
template <>
uint8_t nibble2Symbol<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t nibble2Symbol<TARGETING::TYPE_MCA>(uint8_t);
template <>
uint8_t byte2Symbol<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t byte2Symbol<TARGETING::TYPE_MCA>(uint8_t);
template <>
uint8_t symbol2Nibble<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t symbol2Nibble<TARGETING::TYPE_MCA>(uint8_t);
template <>
uint8_t symbol2Byte<TARGETING::TYPE_MBA>(uint8_t);
template <>
uint8_t symbol2Byte<TARGETING::TYPE_MCA>(uint8_t);

} // namespace PARSERUTILS
} // namespace KESTLE
} // namespace NUVF

#endif
