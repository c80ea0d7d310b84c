// Call-home sensor logs inside the embedded controller's error-log entry: the
// three layouts in text and XML, their exact-length check, and short or
// unknown records.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include "mirvctest.h"

using namespace mirvctest;
using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;

namespace
{

// A call-home record. Sensor k of block m holds sample 1000 m + k, minimum
// k, maximum 65535 - k and average 7 + k, so that every line tells where its
// values came from.
struct Chom
{
    // Versions 0, 1 and 2 select the three layouts in build(); any other value gets the version-1
    // layout without the clip words.
    uint8_t  version = 1;
    // Every expected header shows power mode 1 as Nominal.
    uint8_t  curPwrMode = 1;
    uint32_t totalTime = 70000;
    // build() writes two mode blocks whatever this says, so it only changes how many blocks the
    // decoder shows.
    uint8_t  modeInLog = 2;
    // This value is only written into the record. The number of entries per block follows the
    // version instead: 102 for version 0 and 74 otherwise.
    uint16_t numSensors = 74;
    // Function IDs of the sixteen APSS channels in layouts 1 and 2; the last one has three digits
    // to test the box width.
    uint8_t  fids[16] = {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 200};
    // Error-history bytes of three slaves, each printed as sixteen hex digits, for example
    // 1A03000000000000.
    uint8_t  errh[3][8] = {{0x1A, 3, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}, {0xFF, 0xFF, 0, 1, 0, 0, 0, 0}};
    // Clip history, version 2 only. 0x12AB prints as 000012ab in text and as 4779 in XML, and
    // all-ones prints as 4294967295.
    uint32_t clip[3] = {0x000012AB, 0xFFFFFFFF, 0};
    // Power-saving mode byte of each block. The tests expect 5 to read Static Power Save and 10 to
    // read Dynamic Power Save - Favor Performance.
    uint8_t  modes[2] = {5, 10};
    uint32_t samples[2] = {70000, 12};

    // The record is an 11-byte header (four leading bytes, version, power mode, total time, modes
    // in log), then 42 layout bytes, then two blocks of 5 + 12n bytes. Version 0: 11 + 40 + 2 + 2
    // × (5 + 102 × 12) = 2511. Version 1: 11 + 16 + 2 + 24 + 2 × (5 + 74 × 12) = 1839. Version 2
    // adds 12 clip bytes, giving 1851.
    Bytes build() const
    {
        Buf b;
        // The version byte sits at offset 4, so a record of 4 bytes or fewer carries no version.
        b.u32(0xC0FFEE00).u8(version).u8(curPwrMode).u32(totalTime).u8(modeInLog);
        uint32_t l_sensors = version == 0 ? 102 : 74;
        if (version == 0)
            b.fill(40, 0xEE).u16(numSensors);
        else
        {
            for (uint8_t f : fids)
                b.u8(f);
            b.u16(numSensors);
            for (const auto& s : errh)
                for (uint8_t v : s)
                    b.u8(v);
            if (version == 2)
                for (uint32_t c : clip)
                    b.u32(c);
        }
        // Both blocks are written whatever modeInLog says.
        for (uint32_t m = 0; m < 2; ++m)
        {
            b.u8(modes[m]).u32(samples[m]);
            // Each entry holds sample, minimum, maximum and average as 16-bit words plus a 32-bit
            // word that no expected line shows, 12 bytes in all. The printer shows them in the
            // order Sample, Avg, Min, Max.
            for (uint32_t k = 0; k < l_sensors; ++k)
                b.u16(static_cast<uint16_t>(1000 * m + k))
                    .u16(static_cast<uint16_t>(k))
                    .u16(static_cast<uint16_t>(65535 - k))
                    .u16(static_cast<uint16_t>(7 + k))
                    .u32(0xAAAAAAAA);
        }
        return b;
    }
};

// The lines of the call-home entry: from the blank before its first heading.
Lines chomLines(const Bytes& i_record)
{
    // EXPECT_TRUE flags an entry the decoder did not handle, but its lines are still returned.
    Printed p = text(entryWith(udEntry(2, i_record)), 0);
    EXPECT_TRUE(p.handled);
    Lines l_out = testutil::from(p.lines, line("User Detail Type", "CallHome Data"));
    // Skips the type line and the line after it; fewer than three lines give an empty list.
    return l_out.size() > 2 ? Lines(l_out.begin() + 2, l_out.end()) : Lines();
}

std::string pad5(uint32_t v)
{
    char b[8];
    // Five zero-padded digits. Every value here stays below 65536, so the 8-byte buffer is enough.
    snprintf(b, sizeof(b), "%05u", v);
    return b;
}

std::string sensorLine(const std::string& i_name, uint32_t i_k, uint32_t i_m)
{
    // Pads the name to 20 columns, then adds the values in display order, with the right border at
    // column 80. It assumes names of at most 20 characters and lines of at most 79.
    std::string l = "|   " + i_name + std::string(20 - i_name.size(), ' ') + " Sample:[" + pad5(1000 * i_m + i_k) +
                    "] Avg:[" + pad5(7 + i_k) + "] Min:[" + pad5(i_k) + "] Max:[" + pad5(65535 - i_k) + "]";
    return l + std::string(79 - l.size(), ' ') + "|";
}

bool isSensorLine(const std::string& l)
{
    // Plain sensor lines start with three spaces, APSS channel lines with two.
    return l.rfind("|   CHOM", 0) == 0 || l.rfind("|  CHOM", 0) == 0;
}

Lines withoutSensorLines(const Lines& i_lines)
{
    Lines l_out;
    // Keeps everything except sensor lines, so the layout expectations can list only headings,
    // summaries and labels.
    std::copy_if(i_lines.begin(), i_lines.end(), std::back_inserter(l_out),
                 [](const std::string& l) { return !isSensorLine(l); });
    return l_out;
}

Lines headerLines(const std::string& i_version, const std::string& i_sensors, const std::string& i_len)
{
    // Only the version, sensor count and data length vary; the other header values are Chom's
    // defaults.
    return {blank(),
            heading("MIRV FFDC Data"),
            blank(),
            line("Version", i_version),
            line("Current Power Mode", "Nominal"),
            line("Total Time (seconds)", "70000"),
            line("Modes in Log", "2"),
            line("Number of Sensors", i_sensors),
            line("Data Length", i_len)};
}

// The three summary lines.
Lines summary(const std::string& i_name, uint32_t i_k, uint32_t i_m)
{
    // A divider, a name line and a values line. A summary sensor uses the labels Histogram Avg and
    // Sample Min where sensor lines use Avg and Min.
    return {divider(), "| Sensor Name              : " + i_name + std::string(20 - i_name.size(), ' ') +
                           std::string(30, ' ') + "|",
            "| Sample:[" + pad5(1000 * i_m + i_k) + "] Histogram Avg:[" + pad5(7 + i_k) + "] Sample Min:[" + pad5(i_k) +
                "] Max:[" + pad5(65535 - i_k) + "]" + std::string(10, ' ') + "|"};
}

Lines modeOpening(uint32_t i_m, const std::string& i_mode, const std::string& i_samples)
{
    // Block 0 is labelled as the current power mode and every later block as the previous one.
    return {heading("Call Home Sensor Data"), divider(),
            line("Sensor Data", i_m == 0 ? "Current Power Mode" : "Previous Power Mode"),
            line("Power Saving Mode", i_mode), line("Number of Samples", i_samples)};
}

Lines v0Mode(uint32_t i_m, const std::string& i_mode, const std::string& i_samples)
{
    // Version 0 shows six summary sensors (k = 0, 17 and 34 to 37). withoutSensorLines removes the
    // sensor lines between them, 102 − 6 = 96 per block.
    return udtest::join({modeOpening(i_m, i_mode, i_samples), summary("CHOMPWR", 0, i_m),
                         {divider(), line("Socket Power", ""), divider(), line("Memory Power", "")},
                         summary("CHOMPWRFAN", 17, i_m),
                         {divider(), line("Processor Frequency", ""), divider(), line("Processor utilization", "")},
                         summary("CHOMTEMPPROC", 34, i_m), summary("CHOMTEMPGRVK", 35, i_m),
                         summary("CHOMTEMPDIMM", 36, i_m), summary("CHOMIPS", 37, i_m),
                         {divider(), line("Memory bandwidth", "")}});
}

Lines v1Mode(uint32_t i_m, const std::string& i_mode, const std::string& i_samples, bool i_v2)
{
    Lines l_groups;
    // Seven groups, each a heading, a label line and a divider. Only the VRM VDD group carries a
    // summary: CHOMIPS at k = 41.
    for (const char* g : {"APSS Channels", "Processor Frequency", "Processor utilization", "Processor Temperatures",
                          "Grivok Temperatures", "DIMM Temperatures", "VRM VDD Temperatures"})
    {
        Lines l_g = {heading(g), line(g, "")};
        if (std::string(g) == "VRM VDD Temperatures")
            l_g = udtest::join({l_g, summary("CHOMIPS", 41, i_m)});
        l_groups = udtest::join({l_groups, l_g, {divider()}});
    }
    // With CHOMPWR at k = 0 and CHOMIPS at k = 41 as summaries, 74 − 2 = 72 sensor lines remain
    // per block; the error-history lines are padded out to the border.
    Lines l_out = udtest::join({modeOpening(i_m, i_mode, i_samples), summary("CHOMPWR", 0, i_m), {divider()}, l_groups,
                                {heading("Memory Bandwidth"), line("Memory bandwidth", ""), divider(),
                                 line("Slave Error History Counts", ""),
                                 "|    Slave 1             ERRHIST Counts:[1A03000000000000]" + std::string(21, ' ') + "|",
                                 "|    Slave 2             ERRHIST Counts:[0102030405060708]" + std::string(21, ' ') + "|",
                                 "|    Slave 3             ERRHIST Counts:[FFFF000100000000]" + std::string(21, ' ') + "|"}});
    // Version 2 adds the three clip lines in lowercase hex.
    if (i_v2)
        l_out = udtest::join({l_out,
                              {divider(), line("Slave Frequency Clip History", ""),
                               "|    Slave 1             FClip History:[000012ab]" + std::string(30, ' ') + "|",
                               "|    Slave 2             FClip History:[ffffffff]" + std::string(30, ' ') + "|",
                               "|    Slave 3             FClip History:[00000000]" + std::string(30, ' ') + "|"}});
    return l_out;
}

} // namespace

TEST(MirvcCallHome, VersionZeroShowsBothModesSensorBySensor)
{
    Chom c;
    c.version = 0;
    c.numSensors = 102;
    Bytes l_rec = c.build();
    ASSERT_EQ(l_rec.size(), 2511u);
    Lines l_lines = chomLines(l_rec);
    EXPECT_TRUE(allBoxed(l_lines));
    expectLines(withoutSensorLines(l_lines),
                udtest::join({headerLines("0x00", "102", "2511"), {heading("Call Home Sensor Data v0")},
                              v0Mode(0, "Static Power Save", "70000"),
                              v0Mode(1, "Dynamic Power Save - Favor Performance", "12")}));
    // Every sensor line, in the order of the record, in both modes.
    Lines l_sensors;
    std::copy_if(l_lines.begin(), l_lines.end(), std::back_inserter(l_sensors), isSensorLine);
    // 96 sensor lines per block, for k = 1 to 16, 18 to 33 and 38 to 101, skipping the six
    // summaries.
    ASSERT_EQ(l_sensors.size(), 2u * 96);
    EXPECT_EQ(l_sensors[0], sensorLine("CHOMPWRS0", 1, 0));
    // Spelled out once: k = 1 in block 0 gives sample 1, average 8, minimum 1 and maximum 65534.
    EXPECT_EQ(l_sensors[0], "|   CHOMPWRS0            Sample:[00001] Avg:[00008] Min:[00001] Max:[65534]    |");
    EXPECT_EQ(l_sensors[15], sensorLine("CHOMPWRM7", 16, 0));
    EXPECT_EQ(l_sensors[16], sensorLine("CHOMFREQP0", 18, 0));
    EXPECT_EQ(l_sensors[31], sensorLine("CHOMUTILP7", 33, 0));
    EXPECT_EQ(l_sensors[32], sensorLine("CHOMBWP0M0", 38, 0));
    EXPECT_EQ(l_sensors[95], sensorLine("CHOMBWP7M7", 101, 0));
    // Index 96 + 32 is k = 38 again, now in block 1, so its sample is 1038.
    EXPECT_EQ(l_sensors[96 + 32], sensorLine("CHOMBWP0M0", 38, 1));
    EXPECT_EQ(l_sensors[96 + 95], sensorLine("CHOMBWP7M7", 101, 1));
}

TEST(MirvcCallHome, VersionsOneAndTwoShowGroupsChannelsAndSlaveHistory)
{
    for (uint8_t l_ver : {1, 2})
    {
        Chom c;
        c.version = l_ver;
        Bytes l_rec = c.build();
        ASSERT_EQ(l_rec.size(), l_ver == 1 ? 1839u : 1851u);
        Lines l_lines = chomLines(l_rec);
        EXPECT_TRUE(allBoxed(l_lines)) << int(l_ver);
        Lines l_head = headerLines(l_ver == 1 ? "0x01" : "0x02", "74", l_ver == 1 ? "1839" : "1851");
        // Only version 1 prints its expected-length line.
        if (l_ver == 1)
            l_head = udtest::join({l_head, {heading("Call Home Sensor Data v1"), line("Chomlog expected len", "1839")}});
        else
            l_head = udtest::join({l_head, {heading("Call Home Sensor Data v2")}});
        expectLines(withoutSensorLines(l_lines),
                    udtest::join({l_head, v1Mode(0, "Static Power Save", "70000", l_ver == 2),
                                  v1Mode(1, "Dynamic Power Save - Favor Performance", "12", l_ver == 2)}));

        Lines l_sensors;
        std::copy_if(l_lines.begin(), l_lines.end(), std::back_inserter(l_sensors), isSensorLine);
        // 72 per block: the channels at k = 1 to 16, then the sensors at k = 17 to 40 and 42 to
        // 73.
        ASSERT_EQ(l_sensors.size(), 2u * 72);
        // Channel lines carry the channel's function ID, the sensors the block's values.
        EXPECT_EQ(l_sensors[0], "|  CHOMPWRAPSSCH0  FID:[07] Sample:[00001] Avg:[00008] Min:[00001] Max:[65534] |");
        EXPECT_EQ(l_sensors[1], "|  CHOMPWRAPSSCH1  FID:[01] Sample:[00002] Avg:[00009] Min:[00002] Max:[65533] |");
        // A function ID of three digits still leaves the line in the box.
        EXPECT_EQ(l_sensors[15], "|  CHOMPWRAPSSCH15 FID:[200] Sample:[00016] Avg:[00023] Min:[00016] Max:[65519]|");
        EXPECT_EQ(l_sensors[16], sensorLine("CHOMFREQP0", 17, 0));
        EXPECT_EQ(l_sensors[28], sensorLine("CHOMTEMPGRVK0", 29, 0));
        EXPECT_EQ(l_sensors[71], sensorLine("CHOMBWP3M7", 73, 0));
        // Index 40 skips k = 41, the CHOMIPS summary, so it is k = 42, and in block 1 its sample
        // is 1042.
        EXPECT_EQ(l_sensors[72 + 40], sensorLine("CHOMBWP0M0", 42, 1));
    }
}

TEST(MirvcCallHome, ModesInLogChoosesHowManyModesPrint)
{
    // Each pair gives a modes-in-log value and the expected number of blocks: 0 and 1 show one
    // block, and 2 or more show two.
    const std::pair<uint8_t, int> l_cases[] = {{0, 1}, {1, 1}, {2, 2}, {7, 2}, {255, 2}};
    for (uint8_t l_ver : {0, 1, 2})
        for (const auto& c : l_cases)
        {
            Chom l_c;
            l_c.version = l_ver;
            l_c.modeInLog = c.first;
            // The record length stays exact here, because build() writes both blocks whatever
            // modeInLog is.
            Lines l_lines = chomLines(l_c.build());
            EXPECT_EQ(std::count(l_lines.begin(), l_lines.end(), heading("Call Home Sensor Data")), c.second)
                << int(l_ver) << " " << int(c.first);
            // Index 6 is the Modes in Log line, after the blank, heading, blank, Version, power
            // mode and total time lines.
            EXPECT_EQ(l_lines[6], line("Modes in Log", std::to_string(c.first)));
            // Only the second block carries the previous-mode label.
            EXPECT_EQ(std::count(l_lines.begin(), l_lines.end(), line("Sensor Data", "Previous Power Mode")),
                      c.second - 1);
        }
}

TEST(MirvcCallHome, WrongLengthShowsTheLengthsAndTheRecord)
{
    struct Case
    {
        uint8_t  version;
        int      delta;
        uint32_t expected;
        Lines    before; // between the header lines and the length message
    };
    // Version 1 plus 12 bytes gives 1851, which is version 2's length, and version 2 minus 12
    // gives 1839. Each is still checked against its own version's length.
    const Case l_cases[] = {
        {0, -1, 2511, {heading("Call Home Sensor Data v0")}},
        {0, +1, 2511, {heading("Call Home Sensor Data v0")}},
        {1, -1, 1839, {heading("Call Home Sensor Data v1"), line("Chomlog expected len", "1839")}},
        {1, +12, 1839, {heading("Call Home Sensor Data v1"), line("Chomlog expected len", "1839")}},
        {2, -1, 1851, {heading("Call Home Sensor Data v2")}},
        {2, -12, 1851, {heading("Call Home Sensor Data v2")}},
    };
    for (const Case& c : l_cases)
    {
        Chom l_c;
        l_c.version = c.version;
        Bytes l_rec = l_c.build();
        // Growing pads with 0x5A; shrinking drops the last bytes.
        l_rec.resize(l_rec.size() + c.delta, 0x5A);
        std::string l_len = std::to_string(l_rec.size());
        std::string v = "v" + std::to_string(c.version);
        // The version-0 cases keep the default 74 in the sensors field, so the header shows 74 in
        // every case.
        Lines l_header = headerLines("0x0" + std::to_string(c.version), c.version == 0 ? "74" : "74", l_len);
        // After the header and the version's lines come the actual and expected lengths and a dump
        // of the whole record, with no sensor blocks.
        expectLines(chomLines(l_rec),
                    udtest::join({l_header, c.before,
                                  {line("Unexpected Chom len " + v, ""), line("Bad Length", l_len),
                                   line("Expected", std::to_string(c.expected))},
                                  udtest::dumpLines(l_rec)}));
    }
}

TEST(MirvcCallHome, UnknownVersionAndShortRecordsAreDumped)
{
    Chom l_c;
    l_c.version = 3;
    Bytes l_rec = l_c.build();
    // An unknown layout shows the number of sensors of the version-0 place.
    expectLines(chomLines(l_rec), udtest::join({headerLines("0x03", std::to_string((l_rec[51] << 8) | l_rec[52]), "1839"),
                                                {line("Invalid Call Home Version Number. Dumping Hex", "")},
                                                udtest::dumpLines(l_rec)}));

    // Header fields beyond a short record are left out; without a version
    // byte the record is an unknown one.
    Bytes l_v1 = Chom().build();
    struct Case
    {
        size_t len;
        Lines  lines;
    };
    // Lengths 1 and 4 end before the version byte at offset 4. Length 9 holds the version and
    // power mode but not the total time at offsets 6 to 9. Length 28 reaches modes in log at
    // offset 10 but not the sensor count at offsets 27 to 28.
    const Case l_cases[] = {
        {1, {blank(), heading("MIRV FFDC Data"), blank(), line("Data Length", "1"),
             line("Invalid Call Home Version Number. Dumping Hex", "")}},
        {4, {blank(), heading("MIRV FFDC Data"), blank(), line("Data Length", "4"),
             line("Invalid Call Home Version Number. Dumping Hex", "")}},
        {9, {blank(), heading("MIRV FFDC Data"), blank(), line("Version", "0x01"), line("Current Power Mode", "Nominal"),
             line("Data Length", "9"), heading("Call Home Sensor Data v1"), line("Chomlog expected len", "1839"),
             line("Unexpected Chom len v1", ""), line("Bad Length", "9"), line("Expected", "1839")}},
        {28, {blank(), heading("MIRV FFDC Data"), blank(), line("Version", "0x01"), line("Current Power Mode", "Nominal"),
              line("Total Time (seconds)", "70000"), line("Modes in Log", "2"), line("Data Length", "28"),
              heading("Call Home Sensor Data v1"), line("Chomlog expected len", "1839"),
              line("Unexpected Chom len v1", ""), line("Bad Length", "28"), line("Expected", "1839")}},
    };
    for (const Case& c : l_cases)
    {
        Bytes l_cut(l_v1.begin(), l_v1.begin() + static_cast<long>(c.len));
        expectLines(chomLines(l_cut), udtest::join({c.lines, udtest::dumpLines(l_cut)}));
    }
    // Every shorter length of every layout stays within the data and the box.
    for (uint8_t l_ver : {0, 1, 2, 9})
    {
        Chom l_any;
        l_any.version = l_ver;
        Bytes l_full = l_any.build();
        for (size_t l_len = 1; l_len < 80; ++l_len)
        {
            Bytes l_cut(l_full.begin(), l_full.begin() + static_cast<long>(l_len));
            Lines l_lines = chomLines(l_cut);
            EXPECT_TRUE(allBoxed(l_lines)) << int(l_ver) << " " << l_len;
            EXPECT_EQ(std::count(l_lines.begin(), l_lines.end(), heading("Call Home Sensor Data")), 0);
        }
    }
}

TEST(MirvcCallHome, ValuesPrintUnsigned)
{
    Chom c;
    // With the top bit set, the total time must print as 2147483648 rather than a negative number,
    // and all-ones samples must print as 4294967295.
    c.totalTime = 0x80000000;
    c.samples[0] = 0xFFFFFFFF;
    Lines l_lines = chomLines(c.build());
    EXPECT_EQ(l_lines[5], line("Total Time (seconds)", "2147483648"));
    EXPECT_EQ(testutil::from(l_lines, line("Number of Samples", "4294967295")).size() > 0, true);
}

TEST(MirvcCallHome, XmlNestsTheSecondModeAndKeepsEveryValue)
{
    Chom c;
    c.version = 2;
    // Captures the XML formatter's lines instead of the text ones.
    Printed p = decode<testutil::XmlCapture>(entryWith(udEntry(2, c.build())), 0);
    EXPECT_TRUE(p.handled);
    std::string l_xml;
    for (const std::string& l : p.lines)
        l_xml += l + "\n";
    for (const char* l_piece : {
             "<MIRVFFDCData>", "name=\"currentPowerMode\" stringValue=\"Nominal\"",
             "name=\"totalTimeseconds\" numericValue=\"70000\"", "<CallHomeSensorDatav2>",
             "<CHOMPWRAPSSCH15>", "name=\"fID\" numericValue=\"200\"", "name=\"fClipHistory\" numericValue=\"4779\"",
             "name=\"fClipHistory\" numericValue=\"4294967295\"",
             "name=\"eRRHISTCounts\" stringValue=\"1A03000000000000\"",
             "name=\"histogramAvg\" numericValue=\"7\""})
        EXPECT_NE(l_xml.find(l_piece), std::string::npos) << l_piece;
    // No dumps, dividers or box lines in XML.
    EXPECT_EQ(l_xml.find('|'), std::string::npos);
    // The second mode opens inside the first.
    size_t l_first = l_xml.find("<CallHomeSensorData>");
    // Searches past the first opening tag. No closing tag between the two openings means the
    // second block is nested inside the first.
    size_t l_second = l_xml.find("<CallHomeSensorData>", l_first + 1);
    ASSERT_NE(l_second, std::string::npos);
    EXPECT_EQ(l_xml.substr(l_first, l_second - l_first).find("</CallHomeSensorData>"), std::string::npos);
}

TEST(MirvcCallHome, ReportAndXmlFileOfALogWithTwoModes)
{
    Chom c;
    c.version = 1;
    // The log holds the call-home entry and a second user-data section built with 0xE0, so the
    // report carries the output of both sections.
    Bytes l_log = testlog::LogBuilder()
                      .creator('E')
                      .ud(COMP, 0, 1, entryWith(udEntry(2, c.build())))
                      .ud(COMP, 0xE0, 1, Bytes{1, 2, 0xE0})
                      .build();
    testutil::TempDir l_dir;
    auto r = testutil::run({"-d", "-S"}, l_log, l_dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    Lines l_lines = r.lines();
    // The sensor lines stand among the formatter's lines, in order.
    auto l_pwr = std::find(l_lines.begin(), l_lines.end(), line("Sensor Data", "Current Power Mode"));
    ASSERT_NE(l_pwr, l_lines.end());
    // Two lines past the APSS Channels heading, after its label line, comes the first channel
    // line.
    EXPECT_TRUE(isSensorLine(*(std::find(l_pwr, l_lines.end(), heading("APSS Channels")) + 2)));
    // Skips the first line of the report, then requires every other line to fit the box.
    EXPECT_TRUE(allBoxed(Lines(l_lines.begin() + 1, l_lines.end())));
    EXPECT_NE(std::find(l_lines.begin(), l_lines.end(), heading("MIRV Exception Data")), l_lines.end());

    auto x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log, l_dir.path());
    ASSERT_EQ(x.status, 0) << x.err;
    // The XML file must pass the xmllint check with no output.
    EXPECT_EQ(testutil::xmllint(l_dir.file("50000001.xml")), "");
    EXPECT_NE(testutil::readFile(l_dir.file("50000001.xml")).find("<MIRVExceptionData>"), std::string::npos);
}
