#ifndef NUVFTYPES_H
#define NUVFTYPES_H
// Types and constants shared by the decoders of the hardware-diagnostics
// plug-in (component 0xE500).

#include <cstdint>

namespace NUVF
{

/// Unit id of a chip or chiplet: node in bits 27..24, target type in bits
/// 23..16, instance in bits 15..0.
typedef uint32_t HUID;

/// Reason codes of the diagnostics component (low 16 bits of a reference code).
enum ReasonCode : uint16_t
{
    NUVF_FIRST_REASONCODE                = 0xE501,
    NUVF_DETECTED_FAIL_HARDWARE          = 0xE504,
    NUVF_DETECTED_FAIL_HARDWARE_PROBABLE = 0xE540,
    NUVF_DETECTED_FAIL_SOFTWARE_PROBABLE = 0xE550,
    NUVF_DETECTED_FAIL_SOFTWARE          = 0xE560,
    NUVF_CODE_FAIL                       = 0xE580,
    NUVF_LAST_REASONCODE                 = 0xE5FF,
};

/// Most units of each kind a parent holds; divisors of the position split of
/// a unit's instance number.
enum PositionBounds : uint32_t
{
    MAX_EX_PER_PROC     = 12,
    MAX_EC_PER_PROC     = 24,
    MAX_EQ_PER_PROC     = 6,
    MAX_CAPP_PER_PROC   = 2,
    MAX_PEC_PER_PROC    = 3,
    MAX_PHB_PER_PROC    = 6,
    MAX_OBUS_PER_PROC   = 4,
    MAX_XBUS_PER_PROC   = 3,
    MAX_MCBIST_PER_PROC = 2,
    MAX_MCS_PER_PROC    = 4,
    MAX_MCA_PER_PROC    = 8,
    MAX_MC_PER_PROC     = 2,
    MAX_MI_PER_PROC     = 4,
    MAX_DMI_PER_PROC    = 8,
    MAX_MBA_PER_MEMBUF  = 2,
};

} // namespace NUVF

namespace TARGETING
{

/// Target types: bits 23..16 of a HUID.
enum TYPE : uint32_t
{
    TYPE_NA     = 0,
    TYPE_MEMBUF = 4,
    TYPE_PROC   = 5,
    TYPE_EX     = 6,
    TYPE_CORE   = 7,
    TYPE_MCS    = 11,
    TYPE_MBA    = 13,
    TYPE_XBUS   = 14,
    TYPE_CAPP   = 33,
    TYPE_EQ     = 35,
    TYPE_MCA    = 36,
    TYPE_MCBIST = 37,
    TYPE_MI     = 38,
    TYPE_DMI    = 39,
    TYPE_OBUS   = 40,
    TYPE_PEC    = 45,
    TYPE_PHB    = 46,
    TYPE_MC     = 68,
};

} // namespace TARGETING

namespace NUVF::KESTLE
{

/// Subsection types of the component's user data.
enum VoskSubsect : uint8_t
{
    VoskCapData_1  = 1,
    VoskCapData_2  = 2,
    VoskString     = 10,
    VoskSectPFA5_1 = 51,
    VoskSectPFA5_2 = 52,
    VoskMruData    = 62,
};

/// Length of a unit's short name buffer.
constexpr uint32_t CHIP_NAME_SIZE = 42;
/// Length of a signature description buffer.
constexpr uint32_t MAX_DESC_LEN = 256;

} // namespace NUVF::KESTLE

namespace PARSER
{
/// The printers build a line's label in HEADER_SIZE bytes and its value in
/// DATA_SIZE bytes; longer texts are cut.
constexpr uint32_t HEADER_SIZE = 25;
constexpr uint32_t DATA_SIZE   = 50;
} // namespace PARSER

#endif
