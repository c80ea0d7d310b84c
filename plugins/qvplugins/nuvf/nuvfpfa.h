#ifndef NUVFPFA_H
#define NUVFPFA_H
// The failure-analysis record: service data of one analysis, its attention
// types, error count, called-out replacement units and chip signatures.

#include <cstdint>
#include <nuvf/nuvftypes.h>
#include <utilstream.h>
#include <voskusrparser.h>

namespace NUVF
{
namespace KESTLE
{

/// Most entries of each list that a record holds.
constexpr uint32_t MruListLIMIT = 8;
constexpr uint32_t SigListLIMIT = 8;

struct MsDumpStruct
{
    int32_t    content = 0;
    NUVF::HUID id = 0;
};

struct PfaMruListStruct
{
    uint32_t callout = 0;
    uint8_t  type = 0;
    uint8_t  priority = 0;
    uint8_t  gardState = 0;
};

struct PfaSigListStruct
{
    NUVF::HUID chipId = 0;
    uint32_t   signature = 0;
};

/// One record. The counts are those the record states; the lists keep the
/// first entries that lie wholly within the data, at most the list's limit.
struct PfaData
{
    uint32_t     msDumpLabel[2] = {0, 0};
    MsDumpStruct msDumpInfo;
    uint16_t     voskActions = 0;
    uint8_t      voskSeverity = 0;
    uint8_t      serviceActionCounter = 0;
    uint32_t     sdcFlags = 0;
    uint16_t     errorCount = 0;
    uint16_t     threshold = 0;
    uint8_t      priAttnType = 0;
    uint8_t      secAttnType = 0;
    uint8_t      globalGardPolicy = 0;

    uint32_t         mruListCount = 0;
    uint32_t         mruListKept = 0;
    PfaMruListStruct mruList[MruListLIMIT];
    uint32_t         sigListCount = 0;
    uint32_t         sigListKept = 0;
    PfaSigListStruct sigList[SigListLIMIT];
};

UtilStream& operator>>(UtilStream& io_stream, MsDumpStruct& o_value);
UtilStream& operator>>(UtilStream& io_stream, PfaMruListStruct& o_value);
UtilStream& operator>>(UtilStream& io_stream, PfaSigListStruct& o_value);
/// Reads a record from the stream's current position to its end; fields that
/// lie past the end read as zero.
UtilStream& operator>>(UtilStream& io_stream, PfaData& o_value);

/// Prints one record. Always false: the core's hex dump of the section follows.
bool parsePfaData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser);

/// The texts of an attention type, a log severity and a GARD type ("" when unknown).
const char* attnTypeToStr(uint32_t i_value);
const char* voskSevTypeToStr(uint32_t i_value);
const char* gardTypeToStr(uint32_t i_value);

} // namespace KESTLE
} // namespace NUVF

#endif
