#ifndef NUVFDECODERS_H
#define NUVFDECODERS_H
// The decoders of the hardware-diagnostics plug-in (component 0xE500, host
// firmware logs). Each prints through the formatter it is given and keeps no
// state between calls. A data decoder returns false when the core's hex dump
// of the section should follow its lines.

#include <cstdint>
#include <nuvf/nuvftypes.h>
#include <vosktypes.h>

class VoskUsrParser;
class SrciSrc;

namespace NUVF::KESTLE
{

/// Names of the structured blocks of capture data; a block's record id is
/// the bare name hash of its name.
namespace TD_CTLR_DATA
{
constexpr const char* START = "TDCTLR_STATE_DATA_START";
constexpr const char* END   = "TDCTLR_STATE_DATA_END";
} // namespace TD_CTLR_DATA
namespace LD_CR_FFDC
{
constexpr const char* L2TITLE = "L2_LD_COLRPR_FFDC";
constexpr const char* L3TITLE = "L3_LD_COLRPR_FFDC";
} // namespace LD_CR_FFDC

// Entry (NUVF_COMP_ID_Parse.cpp).

/// The data callback: dispatches by subsection type.
bool logDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst);
/// The reference-code callback; always true.
bool srcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src);
/// Stores the HUID's target type and writes the unit's short name, at most
/// i_sz_chipName bytes including the terminator.
void getTargetInfo(HUID i_chipId, TARGETING::TYPE& o_targetType, char* o_chipName, uint32_t i_sz_chipName);
/// Writes the unit's name, a blank and the signature's description, at most
/// i_len bytes including the terminator.
void getSigDesc(HUID i_chipId, uint32_t i_sig, uint32_t i_len, char* o_sigDesc);
/// Prints the head of a record of an unknown subsection type.
void printUnknown(VoskUsrParser& i_parser, voskver_t i_ver, vosksubsec_t i_sst);

// Capture data, subsection type 1 (nuvfcapturedata.cpp).

/// Prints a capture record, decompressing it first when i_ver is 2 or more.
/// True when the record was compressed (its decompressed bytes are dumped
/// here); false otherwise.
bool parseCaptureData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, voskver_t i_ver);

// Processor blocks inside capture data (nuvfprocblocks.cpp); true when the
// block was decoded.

bool parseTodFfdcData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseL2LdCrFfdc(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);
bool parseL3LdCrFfdc(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);

// Failure-analysis data, subsection type 51.
bool parsePfaData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);

// Extended memory replacement-unit data, subsection type 62.
bool parseExtMemMru(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);

/// The memory blocks inside capture data (MEM_UE_TABLE, MEM_CE_TABLE,
/// IUE_COUNTS, MEM_RCE_TABLE, DRAM_REPAIRS_DATA, DRAM_REPAIRS_VPD,
/// BAD_DQ_BITMAP, TDCTLR_STATE_DATA_START, TDCTLR_STATE_DATA_END), chosen by
/// the record's id. i_data is a private copy of the i_len bytes the record
/// holds; i_chipType is the target type of the chip the record belongs to.
/// True when the id names a memory block, whose decoder was called whatever
/// it printed or returned; false, with nothing printed, for any other id.
bool parseMemCaptureBlock(uint16_t i_sigId, uint8_t* i_data, uint32_t i_len, VoskUsrParser& i_parser,
                          TARGETING::TYPE i_chipType);

} // namespace NUVF::KESTLE

#endif
