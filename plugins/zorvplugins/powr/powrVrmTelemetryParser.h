#ifndef POWRVRMTELEMETRYPARSER_H
#define POWRVRMTELEMETRYPARSER_H
// Voltage-regulator telemetry of one drawer (power component, subsection 4):
//
//   drawer (1), timestamp count T (2), T BCD timestamps (8 each), rail count R (1),
//   R rails: name (printable characters and a NUL), data-set count S (2),
//     S data sets: time index (2, below T), datum count D (1),
//       D data: type (1), reading in the PMBus linear format (2).
//
// Big-endian throughout; bytes after the last rail are not read. The parser
// prints as it reads and stops at the first fault with false; what it printed
// stays and the core adds its hex dump of the section.

#include <cstdint>
#include <string>
#include <vector>
#include <utilbufreader.h>
#include <voskusrparser.h>

/// Versions of the power component's user-data records.
enum powrUserDataVersion : uint8_t
{
    POWR_DEFAULT_VER = 1,
};

namespace dev_actions
{
/// What a telemetry datum measures.
enum telemetry_data_type_t : uint8_t
{
    TELEMETRY_TYPE_IOUT             = 0,
    TELEMETRY_TYPE_IOUT_PEAK        = 1,
    TELEMETRY_TYPE_IOUT_VALLEY      = 2,
    TELEMETRY_TYPE_TEMPERATURE      = 16,
    TELEMETRY_TYPE_TEMPERATURE_PEAK = 17,
    TELEMETRY_TYPE_VOUT             = 32,
    TELEMETRY_TYPE_VOUT_PEAK        = 33,
    TELEMETRY_TYPE_VOUT_VALLEY      = 34,
};
} // namespace dev_actions

class VrmTelemetryParser
{
  public:
    VrmTelemetryParser(VoskUsrParser& i_voskParser, const void* i_buffer, uint32_t i_bufferLength,
                       voskver_t i_version);
    ~VrmTelemetryParser() = default;
    VrmTelemetryParser(const VrmTelemetryParser&) = delete;
    VrmTelemetryParser& operator=(const VrmTelemetryParser&) = delete;

    /// Reads and prints the section; true when every rail was read without a fault.
    bool parse();

    /// Value of a reading in the PMBus linear format: a 5-bit two's-complement
    /// exponent over an 11-bit two's-complement mantissa.
    static double convertLinearToDouble(uint16_t i_reading);

  private:
    bool parseDrawer();
    bool parseTimestampList();
    bool parseVrmMasterList();
    bool parseDataSetList();
    bool parseDataSet();
    bool parseDatum(const BCD_time8_t& i_timestamp);
    bool parseString(std::string& o_name);
    bool parseUint8(uint8_t& o_value);
    bool parseUint16(uint16_t& o_value);

    uint32_t bytesLeft() const { return iv_reader.remaining(); }
    static bool getDataTypeProperties(uint8_t i_type, const char*& o_name, const char*& o_unit);

    void printVrmTelemetryStart();
    void printVrmTelemetryEnd();
    void printDrawerStart(uint8_t i_drawer);
    void printDrawerEnd();
    void printRailStart(const std::string& i_name);
    void printRailEnd();
    void printDataSetListStart();
    void printDataSetListEnd();
    void printDatum(const BCD_time8_t& i_timestamp, const char* i_type, double i_value, const char* i_unit);

    VoskUsrParser&           iv_voskParser;
    UtilBufReader            iv_reader;
    voskver_t                iv_version;
    bool                     iv_outputIsXml;
    std::vector<BCD_time8_t> iv_timestampList; ///< years held as numbers (host order)
};

#endif
