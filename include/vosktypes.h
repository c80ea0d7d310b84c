#ifndef VOSKTYPES_H
#define VOSKTYPES_H
// Basic types shared by the log core and the plug-ins.

#include <cstdint>

class VoskEntry;

/// Handle of one log.
typedef VoskEntry* voskHndl_t;

/// 16-bit component ID, component number in the high byte.
typedef uint16_t comp_id_t;
/// Section version byte, handed to data decoders.
typedef uint8_t voskver_t;
/// Subsection type byte, handed to data decoders.
typedef uint8_t vosksubsec_t;
/// Section length, header included.
typedef uint16_t voskslen_t;
/// Index of a user-data section among a log's "UD" sections, from 1 (0: the last).
typedef uint16_t voskidx_t;

/// Creator ID: one ASCII byte naming the firmware that created a log.
enum voskCreator : uint8_t
{
    VOSK_CID_KESTLE = 0x42,  // 'B': host firmware
    VOSK_CID_SP     = 0x45,  // 'E': service processor
};

/// Status of the loader and of the log entry's reader.
enum voskstatus_t
{
    VOSK_STATUS_SUCCESS    = 0,
    VOSK_STATUS_CORRUPT    = 67,
    VOSK_STATUS_DUP_ENTRY  = 68,
    VOSK_STATUS_SHORT_SIZE = 122,
};

/// Time stamp of eight binary-coded-decimal bytes, kept exactly as in the log:
/// the year stays in big-endian byte order until it is printed.
struct BCD_time8_t
{
    uint16_t year;
    uint8_t  month;
    uint8_t  day;
    uint8_t  hours;
    uint8_t  minutes;
    uint8_t  seconds;
    uint8_t  hundredths;
};
static_assert(sizeof(BCD_time8_t) == 8, "BCD_time8_t is eight bytes on the wire");

#endif
