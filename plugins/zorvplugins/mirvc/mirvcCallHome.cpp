// Call-home sensor logs of the embedded controller: the statistics of every
// sensor for the current and the previous power mode, in three layouts.
//
// In text output the sensor lines are composed here and written to the
// formatter's stream (standard output in the tool), among the formatter's own
// lines; in XML every sensor becomes an element with numeric properties.

#include "mirvcDataParse.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utilbufreader.h>
#include <voskusrparser.h>

namespace MIRVC
{

namespace VER_0
{
const char* const g_sensorNames[CHOM_NUM_OF_SENSORS] = {
    "CHOMPWR", "CHOMPWRS0", "CHOMPWRS1", "CHOMPWRS2", "CHOMPWRS3", "CHOMPWRS4", "CHOMPWRS5", "CHOMPWRS6",
    "CHOMPWRS7", "CHOMPWRM0", "CHOMPWRM1", "CHOMPWRM2", "CHOMPWRM3", "CHOMPWRM4", "CHOMPWRM5", "CHOMPWRM6",
    "CHOMPWRM7", "CHOMPWRFAN", "CHOMFREQP0", "CHOMFREQP1", "CHOMFREQP2", "CHOMFREQP3", "CHOMFREQP4", "CHOMFREQP5",
    "CHOMFREQP6", "CHOMFREQP7", "CHOMUTILP0", "CHOMUTILP1", "CHOMUTILP2", "CHOMUTILP3", "CHOMUTILP4", "CHOMUTILP5",
    "CHOMUTILP6", "CHOMUTILP7", "CHOMTEMPPROC", "CHOMTEMPGRVK", "CHOMTEMPDIMM", "CHOMIPS", "CHOMBWP0M0",
    "CHOMBWP0M1", "CHOMBWP0M2", "CHOMBWP0M3", "CHOMBWP0M4", "CHOMBWP0M5", "CHOMBWP0M6", "CHOMBWP0M7", "CHOMBWP1M0",
    "CHOMBWP1M1", "CHOMBWP1M2", "CHOMBWP1M3", "CHOMBWP1M4", "CHOMBWP1M5", "CHOMBWP1M6", "CHOMBWP1M7", "CHOMBWP2M0",
    "CHOMBWP2M1", "CHOMBWP2M2", "CHOMBWP2M3", "CHOMBWP2M4", "CHOMBWP2M5", "CHOMBWP2M6", "CHOMBWP2M7", "CHOMBWP3M0",
    "CHOMBWP3M1", "CHOMBWP3M2", "CHOMBWP3M3", "CHOMBWP3M4", "CHOMBWP3M5", "CHOMBWP3M6", "CHOMBWP3M7", "CHOMBWP4M0",
    "CHOMBWP4M1", "CHOMBWP4M2", "CHOMBWP4M3", "CHOMBWP4M4", "CHOMBWP4M5", "CHOMBWP4M6", "CHOMBWP4M7", "CHOMBWP5M0",
    "CHOMBWP5M1", "CHOMBWP5M2", "CHOMBWP5M3", "CHOMBWP5M4", "CHOMBWP5M5", "CHOMBWP5M6", "CHOMBWP5M7", "CHOMBWP6M0",
    "CHOMBWP6M1", "CHOMBWP6M2", "CHOMBWP6M3", "CHOMBWP6M4", "CHOMBWP6M5", "CHOMBWP6M6", "CHOMBWP6M7", "CHOMBWP7M0",
    "CHOMBWP7M1", "CHOMBWP7M2", "CHOMBWP7M3", "CHOMBWP7M4", "CHOMBWP7M5", "CHOMBWP7M6", "CHOMBWP7M7",
};
} // namespace VER_0

namespace VER_1
{
const char* const g_sensorNames[CHOM_NUM_OF_SENSORS] = {
    "CHOMPWR", "CHOMPWRAPSSCH0", "CHOMPWRAPSSCH1", "CHOMPWRAPSSCH2", "CHOMPWRAPSSCH3", "CHOMPWRAPSSCH4",
    "CHOMPWRAPSSCH5", "CHOMPWRAPSSCH6", "CHOMPWRAPSSCH7", "CHOMPWRAPSSCH8", "CHOMPWRAPSSCH9", "CHOMPWRAPSSCH10",
    "CHOMPWRAPSSCH11", "CHOMPWRAPSSCH12", "CHOMPWRAPSSCH13", "CHOMPWRAPSSCH14", "CHOMPWRAPSSCH15", "CHOMFREQP0",
    "CHOMFREQP1", "CHOMFREQP2", "CHOMFREQP3", "CHOMUTILP0", "CHOMUTILP1", "CHOMUTILP2", "CHOMUTILP3",
    "CHOMTEMPPROC0", "CHOMTEMPPROC1", "CHOMTEMPPROC2", "CHOMTEMPPROC3", "CHOMTEMPGRVK0", "CHOMTEMPGRVK1",
    "CHOMTEMPGRVK2", "CHOMTEMPGRVK3", "CHOMTEMPDIMMP0", "CHOMTEMPDIMMP1", "CHOMTEMPDIMMP2", "CHOMTEMPDIMMP3",
    "CHOMTEMPVDDP0", "CHOMTEMPVDDP1", "CHOMTEMPVDDP2", "CHOMTEMPVDDP3", "CHOMIPS", "CHOMBWP0M0", "CHOMBWP0M1",
    "CHOMBWP0M2", "CHOMBWP0M3", "CHOMBWP0M4", "CHOMBWP0M5", "CHOMBWP0M6", "CHOMBWP0M7", "CHOMBWP1M0", "CHOMBWP1M1",
    "CHOMBWP1M2", "CHOMBWP1M3", "CHOMBWP1M4", "CHOMBWP1M5", "CHOMBWP1M6", "CHOMBWP1M7", "CHOMBWP2M0", "CHOMBWP2M1",
    "CHOMBWP2M2", "CHOMBWP2M3", "CHOMBWP2M4", "CHOMBWP2M5", "CHOMBWP2M6", "CHOMBWP2M7", "CHOMBWP3M0", "CHOMBWP3M1",
    "CHOMBWP3M2", "CHOMBWP3M3", "CHOMBWP3M4", "CHOMBWP3M5", "CHOMBWP3M6", "CHOMBWP3M7",
};
} // namespace VER_1

namespace
{

// One sensor's statistics as host values (the accumulator is never shown).
struct ChomSensor
{
    // The record stores the four values in this order (sample, minimum, maximum, average), which
    // is the order ChomRecord::sensor reads them, while every printer shows the average second.
    uint16_t sample;
    uint16_t sampleMin;
    uint16_t sampleMax;
    uint16_t average;
};

// The record and its length; every read goes through a bounded reader.
struct ChomRecord
{
    // Never dereferenced directly; PrintCallHomeData sets len to 0 when the buffer is null, so a
    // null data pointer always comes with an empty record.
    const uint8_t* data;
    uint32_t       len;

    // A reader positioned at the offset; a reader past the end reads zeros.
    UtilBufReader at(uint32_t i_offset) const
    {
        UtilBufReader l_reader(data, len);
        // Each reader starts from the record's beginning and covers the whole record, so any read
        // after the skip is still bounded by len, whatever the offset.
        l_reader.skip(i_offset);
        return l_reader;
    }
    bool holds(uint32_t i_offset, uint32_t i_width) const
    {
        // The width is compared with len - i_offset only after i_offset <= len holds, so the
        // subtraction cannot wrap and no offset + width sum can overflow. With len 10, offset 8
        // and width 4, the test is 4 <= 2, which is false.
        return i_offset <= len && i_width <= len - i_offset;
    }
    uint64_t value(uint32_t i_offset, uint32_t i_width) const
    {
        // A field that does not lie wholly inside the record reads as 0, so header fields of a
        // short record appear as zeros instead of partial bytes.
        return holds(i_offset, i_width) ? at(i_offset).uN(i_width) : 0;
    }
    // No holds() check is made here. A slot that runs past the end would read zeros, but
    // printCallHomeSensors calls this only after the record length matched the layout exactly.
    ChomSensor sensor(uint32_t i_offset) const
    {
        UtilBufReader l_reader = at(i_offset);
        ChomSensor l_s;
        l_s.sample = l_reader.u16();
        l_s.sampleMin = l_reader.u16();
        l_s.sampleMax = l_reader.u16();
        l_s.average = l_reader.u16();
        return l_s;
    }
};

// Writes one line of the 80-column box as plain text: the content, blanks up
// to the closing bar in column 80, the bar and a newline. Content that would
// reach the closing bar's column is cut, so no line leaves the box.
void writeBoxLine(VoskUsrParser& i_parser, const char* i_content, int i_len)
{
    // The bar and the content are padded or cut to INNER characters, so the appended "|" always
    // lands in the same column.
    constexpr size_t INNER = VoskUsrParser::LINE_WIDTH + 1; // the opening bar and the 78 columns
    // A negative length, which is vsnprintf's error result passed through by writeBoxLinef, gives
    // an empty line that is still boxed.
    std::string l_line(i_content, i_len < 0 ? 0 : static_cast<size_t>(i_len));
    // resize both pads and cuts. Content longer than INNER is truncated, so an overlong name can
    // never push the closing bar out of place.
    l_line.resize(INNER, ' ');
    l_line += "|\n";
    // Writes straight to the parser's stream, past its Print methods. Each caller reaches this
    // only after its isXml branch has returned, so only text output contains these lines.
    fwrite(l_line.data(), 1, l_line.size(), i_parser.Stream());
}

// A box line composed with a fixed format; names and values are only ever
// its arguments.
__attribute__((format(printf, 2, 3))) void writeBoxLinef(VoskUsrParser& i_parser, const char* i_format, ...)
{
    char l_text[128];
    va_list l_ap;
    va_start(l_ap, i_format);
    // vsnprintf returns the length the full text would have had, not the length it stored.
    int l_n = vsnprintf(l_text, sizeof(l_text), i_format, l_ap);
    va_end(l_ap);
    // When the text was cut, the reported length can exceed the buffer, so it is clamped to the
    // 127 characters actually stored before the terminator.
    writeBoxLine(i_parser, l_text, l_n < static_cast<int>(sizeof(l_text)) ? l_n : static_cast<int>(sizeof(l_text)) - 1);
}

// In XML the sensor becomes an element holding four numbers; in text it becomes a single boxed
// line.
void PrintSensorData(VoskUsrParser& i_parser, const char* i_name, const ChomSensor& i_sensor)
{
    if (isXml(i_parser))
    {
        i_parser.PrintHeading(i_name);
        i_parser.PrintNumber("Sample", "%d", i_sensor.sample);
        i_parser.PrintNumber("Avg", "%d", i_sensor.average);
        i_parser.PrintNumber("Sample Min", "%d", i_sensor.sampleMin);
        i_parser.PrintNumber("Sample Max", "%d", i_sensor.sampleMax);
        i_parser.PrintSectionEnd(true);
        return;
    }
    // Each value is a uint16_t, at most 65535, so %05u always gives exactly five digits and the
    // columns line up from sensor to sensor.
    writeBoxLinef(i_parser, "|   %-20s Sample:[%05u] Avg:[%05u] Min:[%05u] Max:[%05u]", i_name, i_sensor.sample,
                   i_sensor.average, i_sensor.sampleMin, i_sensor.sampleMax);
}

// A power channel's line, with the channel's function ID.
void PrintCallHomeAPSSSensor(VoskUsrParser& i_parser, const char* i_name, const ChomSensor& i_sensor,
                             uint8_t i_channelFuncId)
{
    // The same as PrintSensorData, plus the channel's function ID, which comes from the record's
    // channel FID table rather than from the sensor slot.
    if (isXml(i_parser))
    {
        i_parser.PrintHeading(i_name);
        i_parser.PrintNumber("FID", "%d", i_channelFuncId);
        i_parser.PrintNumber("Sample", "%d", i_sensor.sample);
        i_parser.PrintNumber("Avg", "%d", i_sensor.average);
        i_parser.PrintNumber("Sample Min", "%d", i_sensor.sampleMin);
        i_parser.PrintNumber("Sample Max", "%d", i_sensor.sampleMax);
        i_parser.PrintSectionEnd(true);
        return;
    }
    writeBoxLinef(i_parser, "|  %-15s FID:[%02u] Sample:[%05u] Avg:[%05u] Min:[%05u] Max:[%05u]", i_name,
                   i_channelFuncId, i_sensor.sample, i_sensor.average, i_sensor.sampleMin, i_sensor.sampleMax);
}

// The three summary lines of a sensor that stands on its own.
void PrintCallHomeSensorData(VoskUsrParser& i_parser, const char* i_name, uint16_t i_sample, uint16_t i_average,
                             uint16_t i_min, uint16_t i_max)
{
    // In text output a stand-alone sensor gets three lines: a dash divider of LINE_WIDTH
    // characters, its name, and its values. In XML it becomes one element.
    if (isXml(i_parser))
    {
        i_parser.PrintHeading(i_name);
        i_parser.PrintNumber("Sample", "%d", i_sample);
        i_parser.PrintNumber("Histogram Avg", "%d", i_average);
        i_parser.PrintNumber("Sample Min", "%d", i_min);
        i_parser.PrintNumber("Max", "%d", i_max);
        i_parser.PrintSectionEnd(true);
        return;
    }
    // The divider is passed as a %s argument, so the format string itself stays fixed.
    writeBoxLinef(i_parser, "|%s", std::string(VoskUsrParser::LINE_WIDTH, '-').c_str());
    writeBoxLinef(i_parser, "| Sensor Name              : %-20s", i_name);
    writeBoxLinef(i_parser, "| Sample:[%05u] Histogram Avg:[%05u] Sample Min:[%05u] Max:[%05u]", i_sample,
                   i_average, i_min, i_max);
}

// Adapts a ChomSensor to the field-by-field signature of PrintCallHomeSensorData.
void printSummary(VoskUsrParser& i_parser, const char* i_name, const ChomSensor& i_sensor)
{
    PrintCallHomeSensorData(i_parser, i_name, i_sensor.sample, i_sensor.average, i_sensor.sampleMin,
                            i_sensor.sampleMax);
}

// Four (error ID, count) pairs of one slave as sixteen hexadecimal digits.
void PrintErrorHistory(VoskUsrParser& i_parser, const char* i_name, const ChomRecord& i_rec, uint32_t i_offset)
{
    // The reader stays bounded by the record, so bytes beyond its end print as "00".
    UtilBufReader l_reader = i_rec.at(i_offset);
    // Two digits per byte, plus the terminator.
    char l_digits[2 * CHOM_ERRH_SLAVE_SIZE + 1];
    for (uint32_t i = 0; i < CHOM_ERRH_SLAVE_SIZE; ++i)
        snprintf(l_digits + 2 * i, 3, "%02X", l_reader.u8());
    if (isXml(i_parser))
    {
        i_parser.PrintHeading(i_name);
        i_parser.PrintString("ERRHIST Counts", l_digits);
        i_parser.PrintSectionEnd(true);
        return;
    }
    writeBoxLinef(i_parser, "|    %-20sERRHIST Counts:[%s]", i_name, l_digits);
}

// XML shows the clip history in decimal, while text shows it as eight lower-case hexadecimal
// digits.
void PrintFClipHistory(VoskUsrParser& i_parser, const char* i_name, uint32_t i_fclipHist)
{
    if (isXml(i_parser))
    {
        i_parser.PrintHeading(i_name);
        i_parser.PrintNumber("FClip History", "%u", i_fclipHist);
        i_parser.PrintSectionEnd(true);
        return;
    }
    writeBoxLinef(i_parser, "|    %-20sFClip History:[%08x]", i_name, i_fclipHist);
}

// How a run of sensors is printed.
enum class LineKind : uint8_t
{
    // Summary prints the three-line stand-alone block, Sensor prints one line per sensor, and
    // Channel prints one line per sensor plus its FID byte.
    Summary,
    Sensor,
    Channel,
};

// A run of sensors of one mode: optionally opened by a divider, a heading and
// a label, and closed by a divider and the end of the heading's element.
struct SensorRun
{
    // first and last are inclusive indices into both the sensor-name table and the sensor slots of
    // a mode block.
    uint8_t     first;
    uint8_t     last;
    LineKind    kind;
    bool        dividerBefore;
    // A non-null heading opens an element. Only a later run whose closes flag is set ends it.
    const char* heading;
    const char* label;
    // When set, the run ends with a divider and one PrintSectionEnd. In g_runsV1 the "VRM VDD
    // Temperatures" run leaves its element open, and it is ended after the CHOMIPS summary run
    // that follows.
    bool        closes;
};

// Version-0 runs open no headings, so printMode leaves nothing open for them, and only the caller
// ends the mode's element.
constexpr SensorRun g_runsV0[] = {
    {0, 0, LineKind::Summary, false, nullptr, nullptr, false},
    {1, 8, LineKind::Sensor, true, nullptr, "Socket Power", false},
    {9, 16, LineKind::Sensor, true, nullptr, "Memory Power", false},
    {17, 17, LineKind::Summary, false, nullptr, nullptr, false},
    {18, 25, LineKind::Sensor, true, nullptr, "Processor Frequency", false},
    {26, 33, LineKind::Sensor, true, nullptr, "Processor utilization", false},
    {34, 37, LineKind::Summary, false, nullptr, nullptr, false},
    {38, 101, LineKind::Sensor, true, nullptr, "Memory bandwidth", false},
};

// Used for both version 1 and version 2. The indices run 0 to 73 without gaps.
constexpr SensorRun g_runsV1[] = {
    {0, 0, LineKind::Summary, false, nullptr, nullptr, false},
    {1, 16, LineKind::Channel, true, "APSS Channels", "APSS Channels", true},
    {17, 20, LineKind::Sensor, false, "Processor Frequency", "Processor Frequency", true},
    {21, 24, LineKind::Sensor, false, "Processor utilization", "Processor utilization", true},
    {25, 28, LineKind::Sensor, false, "Processor Temperatures", "Processor Temperatures", true},
    {29, 32, LineKind::Sensor, false, "Grivok Temperatures", "Grivok Temperatures", true},
    {33, 36, LineKind::Sensor, false, "DIMM Temperatures", "DIMM Temperatures", true},
    {37, 40, LineKind::Sensor, false, "VRM VDD Temperatures", "VRM VDD Temperatures", false},
    {41, 41, LineKind::Summary, false, nullptr, nullptr, true},
    {42, 73, LineKind::Sensor, false, "Memory Bandwidth", "Memory bandwidth", true},
};

// These asserts check only that the final run ends at the last sensor. They do not check that the
// runs are contiguous.
static_assert(g_runsV0[7].last + 1u == VER_0::CHOM_NUM_OF_SENSORS, "version-0 runs cover every sensor");
static_assert(g_runsV1[9].last + 1u == VER_1::CHOM_NUM_OF_SENSORS, "version-1 runs cover every sensor");

// The opening lines of one mode and its runs of sensors; the block starts
// at i_block.
template <size_t N>
void printMode(VoskUsrParser& i_parser, const ChomRecord& i_rec, uint32_t i_modeIdx, uint32_t i_block,
               const SensorRun (&i_runs)[N], const char* const* i_names)
{
    // Opens one element per mode. For version 0 the caller ends it right after this function
    // returns.
    i_parser.PrintHeading("Call Home Sensor Data");
    i_parser.PrintDivider();
    // Mode index 0 is the current power mode, and any other index is the previous one.
    i_parser.PrintString("Sensor Data", i_modeIdx == 0 ? "Current Power Mode" : "Previous Power Mode");
    // A mode block starts with a one-byte power-saving mode and a four-byte sample count. Its
    // sensor slots begin at CHOM_MODE_HDR_SIZE.
    PrintPwrMode(i_parser, "Power Saving Mode", static_cast<uint8_t>(i_rec.value(i_block, 1)));
    i_parser.PrintNumber("Number of Samples", "%u", static_cast<uint32_t>(i_rec.value(i_block + 1, 4)));

    for (const SensorRun& l_run : i_runs)
    {
        if (l_run.dividerBefore)
            i_parser.PrintDivider();
        if (l_run.heading)
            i_parser.PrintHeading(l_run.heading);
        // A label is printed with an empty value, as a subtitle line.
        if (l_run.label)
            i_parser.PrintString(l_run.label, "");
        for (uint32_t k = l_run.first; k <= l_run.last; ++k)
        {
            // Sensor k of the mode lies at block + CHOM_MODE_HDR_SIZE + CHOM_SENSOR_SIZE * k. For
            // example, sensor 3 is three slots past the mode header.
            ChomSensor l_s = i_rec.sensor(i_block + CHOM_MODE_HDR_SIZE + CHOM_SENSOR_SIZE * k);
            switch (l_run.kind)
            {
                case LineKind::Summary:
                    printSummary(i_parser, i_names[k], l_s);
                    break;
                case LineKind::Sensor:
                    PrintSensorData(i_parser, i_names[k], l_s);
                    break;
                case LineKind::Channel:
                    PrintCallHomeAPSSSensor(i_parser, i_names[k], l_s,
                                            static_cast<uint8_t>(i_rec.value(CHOM_OFF_CHANNEL_FIDS + k - l_run.first, 1)));
                    break;
            }
        }
        // Paired with a heading opened earlier, whether by this run or by an earlier one.
        if (l_run.closes)
        {
            i_parser.PrintDivider();
            i_parser.PrintSectionEnd(true);
        }
    }
}

// The rest of a version-1 or version-2 mode: the slaves' error history and,
// in version 2, their frequency clip history.
void printSlaveHistory(VoskUsrParser& i_parser, const ChomRecord& i_rec, bool i_clipHistory)
{
    // The history offsets are fixed within the record, not relative to a mode block, so every mode
    // prints the same slave data.
    static const char* const s_slaves[CHOM_NUM_SLAVES] = {"Slave 1", "Slave 2", "Slave 3"};
    i_parser.PrintString("Slave Error History Counts", "");
    for (uint32_t s = 0; s < CHOM_NUM_SLAVES; ++s)
        PrintErrorHistory(i_parser, s_slaves[s], i_rec, CHOM_OFF_ERRH_COUNTS + CHOM_ERRH_SLAVE_SIZE * s);
    if (!i_clipHistory)
        return;
    i_parser.PrintDivider();
    i_parser.PrintString("Slave Frequency Clip History", "");
    for (uint32_t s = 0; s < CHOM_NUM_SLAVES; ++s)
        PrintFClipHistory(i_parser, s_slaves[s], static_cast<uint32_t>(i_rec.value(CHOM_OFF_FCLIP_HIST + 4 * s, 4)));
}

// What distinguishes the three layouts.
struct ChomLayout
{
    const char* heading;
    // The label printed when the record length does not match.
    const char* badLength;
    // The exact record length required before any sensor is read.
    uint32_t    length;
    // The offset of the first mode block.
    uint32_t    nodeSize;
    // The distance from one mode block to the next. Version 2 reuses the version-1 block size.
    uint32_t    blockSize;
    bool        printsExpected; // the expected length is shown before the check
    bool        clipHistory;
};

// Rows are indexed by the version byte itself, in the order v0, v1, v2.
const ChomLayout g_layouts[] = {
    {"Call Home Sensor Data v0", "Unexpected Chom len v0", CHOM_LOG_SIZE_V0, CHOM_NODE_SIZE_V0, CHOM_BLOCK_SIZE_V0,
     false, false},
    {"Call Home Sensor Data v1", "Unexpected Chom len v1", CHOM_LOG_SIZE_V1, CHOM_NODE_SIZE_V1, CHOM_BLOCK_SIZE_V1,
     true, false},
    {"Call Home Sensor Data v2", "Unexpected Chom len v2", CHOM_LOG_SIZE_V2, CHOM_NODE_SIZE_V2, CHOM_BLOCK_SIZE_V1,
     false, true},
};

// One version's printer: the heading, the length check, then the modes (the
// first one always, at most two). Sensors are read only from a record of the
// exact length.
void printCallHomeSensors(VoskUsrParser& i_parser, const ChomRecord& i_rec, uint8_t i_version, uint8_t i_modes)
{
    // i_version must be a valid row index. PrintCallHomeData calls this only for versions up to
    // CHOMLOGDATA_VER_2.
    const ChomLayout& l_layout = g_layouts[i_version];
    i_parser.PrintHeading(l_layout.heading);
    if (l_layout.printsExpected)
        i_parser.PrintNumber("Chomlog expected len", "%d", l_layout.length);
    // A record of any other length is dumped whole and never parsed. This is what keeps the
    // unchecked sensor reads inside the data.
    if (i_rec.len != l_layout.length)
    {
        i_parser.PrintString(l_layout.badLength, "");
        i_parser.PrintNumber("Bad Length", "%d", i_rec.len);
        i_parser.PrintNumber("Expected", "%d", l_layout.length);
        i_parser.PrintHexDump(i_rec.data, i_rec.len);
    }
    else
    {
        // Mode 0 is always printed, even when the log reports 0 modes. Beyond that, the count is
        // capped by both i_modes and CHOM_MAX_MODES. For example, i_modes 0 gives one mode, and
        // i_modes 2 gives modes 0 and 1.
        for (uint32_t m = 0; m == 0 || (m < i_modes && m < CHOM_MAX_MODES); ++m)
        {
            // For example, the second mode (m = 1) starts at nodeSize + blockSize.
            uint32_t l_block = l_layout.nodeSize + l_layout.blockSize * m;
            if (i_version == CHOMLOGDATA_VER_0)
            {
                printMode(i_parser, i_rec, m, l_block, g_runsV0, VER_0::g_sensorNames);
                // Ends the "Call Home Sensor Data" element that printMode opened.
                i_parser.PrintSectionEnd(true);
            }
            else
            {
                printMode(i_parser, i_rec, m, l_block, g_runsV1, VER_1::g_sensorNames);
                printSlaveHistory(i_parser, i_rec, l_layout.clipHistory);
            }
        }
    }
    // Ends the layout's heading, whether the record was parsed or dumped.
    i_parser.PrintSectionEnd(true);
}

} // namespace

void PrintCallHomeData(VoskUsrParser& i_parser, const uint8_t* i_buffer, uint32_t i_len)
{
    // A null buffer is treated as an empty record, so every holds() check fails and every value()
    // read returns 0.
    ChomRecord l_rec{i_buffer, i_buffer ? i_len : 0};
    bool l_hasVersion = l_rec.holds(CHOM_OFF_VERSION, 1);
    uint8_t l_version = static_cast<uint8_t>(l_rec.value(CHOM_OFF_VERSION, 1));
    uint8_t l_modeInLog = static_cast<uint8_t>(l_rec.value(CHOM_OFF_MODES_IN_LOG, 1));
    // The mode count is capped at CHOM_MAX_MODES. A missing field reads as 0, which still prints
    // one mode.
    uint8_t l_modes = l_modeInLog < CHOM_MAX_MODES ? l_modeInLog : CHOM_MAX_MODES;
    // Versions 1 and 2 keep the sensor count at a different offset. Any other version, including
    // an unknown one, uses the version-0 offset.
    uint32_t l_numSensorsAt = (l_version == CHOMLOGDATA_VER_1 || l_version == CHOMLOGDATA_VER_2)
                                  ? CHOM_OFF_NUM_SENSORS_V1
                                  : CHOM_OFF_NUM_SENSORS_V0;

    i_parser.PrintBlank();
    i_parser.PrintHeading("MIRV FFDC Data");
    i_parser.PrintBlank();
    // A header field that lies beyond a short record is left out.
    if (l_hasVersion)
        i_parser.PrintNumber("Version", "0x%02X", l_version);
    if (l_rec.holds(CHOM_OFF_CUR_PWR_MODE, 1))
        PrintPwrMode(i_parser, "Current Power Mode", static_cast<uint8_t>(l_rec.value(CHOM_OFF_CUR_PWR_MODE, 1)));
    if (l_rec.holds(CHOM_OFF_TOTAL_TIME, 4))
        i_parser.PrintNumber("Total Time (seconds)", "%u", static_cast<uint32_t>(l_rec.value(CHOM_OFF_TOTAL_TIME, 4)));
    if (l_rec.holds(CHOM_OFF_MODES_IN_LOG, 1))
        i_parser.PrintNumber("Modes in Log", "%d", l_modeInLog);
    if (l_rec.holds(l_numSensorsAt, 2))
        i_parser.PrintNumber("Number of Sensors", "%d", static_cast<uint32_t>(l_rec.value(l_numSensorsAt, 2)));
    // Printed even for an empty record.
    i_parser.PrintNumber("Data Length", "%d", l_rec.len);

    // A record too short to hold the version byte, or one with a version above 2, is dumped as hex
    // instead of parsed.
    if (l_hasVersion && l_version <= CHOMLOGDATA_VER_2)
        printCallHomeSensors(i_parser, l_rec, l_version, l_modes);
    else
    {
        i_parser.PrintString("Invalid Call Home Version Number. Dumping Hex", "");
        i_parser.PrintHexDump(l_rec.data, l_rec.len);
    }
    // Ends the "MIRV FFDC Data" heading.
    i_parser.PrintSectionEnd(true);
}

} // namespace MIRVC
