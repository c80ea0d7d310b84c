#ifndef MIRVCDATAPARSE_H
#define MIRVCDATAPARSE_H
// Data plug-in of the embedded power/thermal controller (component 0x2A00) for
// logs of the service processor: the controller's own error-log entries with
// their user-detail entries, call-home sensor logs, exception records and the
// hand-off of its trace buffers to the external trace tool.
//
// Every record is read through UtilBufReader within the length the core
// passes; nothing here casts the caller's bytes to a structure.

#include <cstdint>
#include <vosktypes.h>

class VoskUsrParser;

namespace MIRVC
{

/// Component ID of the controller's interface on the service processor.
constexpr comp_id_t MIRVC_COMP_ID = 0x2A00;

/// Subsection types of the controller's user data.
enum mirvUserDataType : uint8_t
{
    MIRV_FULL_ELOG_TYPE = 0,    ///< the controller's error-log entry
    MIRV_TRACE_TYPE     = 2,    ///< a trace buffer
    MIRV_EXCEPTION_TYPE = 0xE0, ///< every type with the top three bits set is an exception record
};

/// The one error-log entry version decoded.
enum mirvUserDataVersion : uint8_t
{
    MIRV_FULL_ELOG_TYPE_VER1 = 1,
};

/// Sizes of the error-log entry's parts.
constexpr uint32_t MIRV_ENTRY_HDR_SIZE = 12;
constexpr uint32_t MIRV_CALLOUT_SIZE = 12;
constexpr uint32_t MIRV_USR_DTLS_SIZE = 36;
constexpr uint32_t MIRV_UD_ENTRY_HDR_SIZE = 4;
constexpr uint32_t MIRV_EXCEPTION_HDR_SIZE = 16;

/// Types of the user-detail entries of an error-log entry.
enum mirvUserDetailType : uint8_t
{
    MIRV_UD_TRACE    = 1,
    MIRV_UD_CALLHOME = 2,
    MIRV_UD_BINARY   = 3,
    MIRV_UD_HISTORY  = 4,
};

/// Identifier of a trace buffer that arrives as a subsection of its own.
constexpr uint16_t MIRV_TRACE_SECTION_ID = 0x1234;

/// Call-home record layouts.
enum : uint8_t
{
    CHOMLOGDATA_VER_0 = 0,
    CHOMLOGDATA_VER_1 = 1,
    CHOMLOGDATA_VER_2 = 2,
};
constexpr uint32_t CHOM_SENSOR_SIZE = 12;
constexpr uint32_t CHOM_MODE_HDR_SIZE = 5;          // power mode and number of samples
constexpr uint32_t CHOM_NODE_SIZE_V0 = 53;
constexpr uint32_t CHOM_NODE_SIZE_V1 = 53;
constexpr uint32_t CHOM_NODE_SIZE_V2 = 65;
constexpr uint32_t CHOM_BLOCK_SIZE_V0 = 1229;
constexpr uint32_t CHOM_BLOCK_SIZE_V1 = 893;
constexpr uint32_t CHOM_LOG_SIZE_V0 = CHOM_NODE_SIZE_V0 + 2 * CHOM_BLOCK_SIZE_V0; // 2511
constexpr uint32_t CHOM_LOG_SIZE_V1 = CHOM_NODE_SIZE_V1 + 2 * CHOM_BLOCK_SIZE_V1; // 1839
constexpr uint32_t CHOM_LOG_SIZE_V2 = CHOM_NODE_SIZE_V2 + 2 * CHOM_BLOCK_SIZE_V1; // 1851
constexpr uint32_t CHOM_MAX_MODES = 2;

// Offsets in the node header.
constexpr uint32_t CHOM_OFF_VERSION = 4;
constexpr uint32_t CHOM_OFF_CUR_PWR_MODE = 5;
constexpr uint32_t CHOM_OFF_TOTAL_TIME = 6;
constexpr uint32_t CHOM_OFF_MODES_IN_LOG = 10;
constexpr uint32_t CHOM_OFF_NUM_SENSORS_V0 = 51;
constexpr uint32_t CHOM_OFF_CHANNEL_FIDS = 11;
constexpr uint32_t CHOM_OFF_NUM_SENSORS_V1 = 27;
constexpr uint32_t CHOM_OFF_ERRH_COUNTS = 29;
constexpr uint32_t CHOM_ERRH_SLAVE_SIZE = 8;        // four (error ID, count) pairs
constexpr uint32_t CHOM_OFF_FCLIP_HIST = 53;
constexpr uint32_t CHOM_NUM_SLAVES = 3;
constexpr uint32_t CHOM_NUM_CHANNELS = 16;

/// Sensor names of the version-0 layout, in the order of the record.
namespace VER_0
{
constexpr uint32_t CHOM_NUM_OF_SENSORS = 102;
extern const char* const g_sensorNames[CHOM_NUM_OF_SENSORS];
} // namespace VER_0

/// Sensor names of the version-1 and version-2 layouts.
namespace VER_1
{
constexpr uint32_t CHOM_NUM_OF_SENSORS = 74;
extern const char* const g_sensorNames[CHOM_NUM_OF_SENSORS];
} // namespace VER_1

/// True while the formatter writes an XML file.
bool isXml(VoskUsrParser& i_parser);

/// The data callback of the plug-in.
bool LogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst);

/// A power-mode code as a line with the caller's label.
void PrintPwrMode(VoskUsrParser& i_parser, const char* i_label, uint8_t i_mode);

/// A call-home sensor log of i_len bytes.
void PrintCallHomeData(VoskUsrParser& i_parser, const uint8_t* i_buffer, uint32_t i_len);

/// Hands one trace buffer to the external trace tool and copies its output to
/// the formatter's stream; false when no formatted trace was produced. The
/// buffer itself is never changed: a corrected trace length goes into the
/// copy handed to the tool.
bool PrintTraceData(VoskUsrParser& i_parser, uint16_t i_checkSum, const void* i_buffer, uint32_t i_len,
                    bool i_updateLength);

} // namespace MIRVC

#endif
