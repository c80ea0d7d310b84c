// The thermal-management records of the service processor (component 0x2600,
// creator 'E'): the factory, the seven record parsers, and what the report
// shows for records that are unknown, too short or damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <typeinfo>
#include <plaskLogParse.h>
#include <plaskutility.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testlog::LogBuilder;
using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;

namespace
{

typedef std::vector<std::string> Lines;

// Component id given to every section built with LogBuilder().ud below; with the builder's default
// creator it routes the section to the parser factory tested here.
const uint16_t PLASK = 0x2600;

// ---- Power-management summary ---------------------------------------------------

// A summary: modes, seconds in mode, the six frequencies, state, capping flag,
// cap and firmware configuration.
Bytes summary(uint32_t i_seconds, std::initializer_list<uint16_t> i_mhz = {2000, 2500, 3000, 3500, 4000, 4200},
              uint8_t i_config = 1, uint8_t i_mode = 1, uint8_t i_state = 3)
{
    // Builds the record in field order so the offsets below hold: the parser reads a fixed 25-byte
    // layout and treats anything after it as extra data.
    Buf l_b;
    // Bytes 0-3 are the system required mode, target mode, customer mode and customer setting (3
    // is TURBO, 5 POWER SAVE, 0xFF TRANSITION). Bytes 4-7 hold the time in mode in seconds, which
    // the parser shows in a coarser unit.
    l_b.u8(i_mode).u8(3).u8(5).u8(0xFF).u32(i_seconds);
    // Six frequencies at bytes 8-19, in the order min, power save, nominal, turbo, ultra turbo,
    // FFO.
    for (uint16_t l_mhz : i_mhz)
        l_b.u16(l_mhz);
    // Bytes 20-24 are the state, capping flag 1, a cap of 1500 W and the configuration: 8 + 12 + 5
    // = 25 bytes in all.
    l_b.u8(i_state).u8(1).u16(1500).u8(i_config);
    return l_b;
}

// Runs the summary parser over the bytes and returns its text lines; every summary test compares
// against this.
Lines summaryText(const Bytes& i_record)
{
    return udtest::textLines<plaskAMBREL_DATA_TYPE>(i_record);
}

TEST(PlaskSummary, PrintsEveryField)
{
    // One line per field in record order. The 3600 seconds become 60 under the minutes label, and
    // each mode field shows its raw byte in hex beside its name.
    Lines l_expected = {
        line("System Required Mode", "0x01  (NOMINAL)"),
        line("Target Mode", "0x03  (TURBO)"),
        line("Customer Mode", "0x05  (POWER SAVE)"),
        line("Current Customer Setting", "0xFF  (TRANSITION)"),
        line("Time in Mode (minutes)", "60"),
        line("Min Frequency", "2000 MHz"),
        line("Power Save Frequency", "2500 MHz"),
        line("Nominal Frequency", "3000 MHz"),
        line("Turbo Frequency", "3500 MHz"),
        line("Ultra Turbo Frequency", "4000 MHz"),
        line("FFO Frequency", "4200 MHz"),
        line("MIRV State", "ACTIVE"),
        line("Power Capping Enabled", "True"),
        line("Current Power Cap", "1500 W"),
        line("Firmware Configuration", "SUVIN"),
    };
    Bytes l_record = summary(3600);
    // 25 bytes is exactly the summary's fixed part, so no "Additional Data" lines are expected
    // yet.
    ASSERT_EQ(25u, l_record.size());
    EXPECT_EQ(l_expected, summaryText(l_record));

    // One byte more adds a heading and a dump of that byte.
    Bytes l_longer = Buf(l_record).u8(0x41);
    // A 26th byte is not an error. The parser keeps the 15 field lines and adds the heading and a
    // one-line dump of the surplus byte.
    l_expected.push_back(heading("Additional Data"));
    l_expected.push_back(udtest::dumpLines({0x41})[0]);
    EXPECT_EQ(l_expected, summaryText(l_longer));
}

TEST(PlaskSummary, TimeInModeTakesTheLargestUnitItReaches)
{
    // The cases trace the thresholds. Below 60 s nothing is shown; below 14400 s (4 hours) the
    // value is seconds / 60; below 345600 s (4 days) it is seconds / 3600; otherwise seconds /
    // 86400. Each is truncated, so 345599 s gives 95 hours and 0xFFFFFFFF gives 49710 days.
    const struct
    {
        uint32_t    seconds;
        std::string line;
    } l_cases[] = {
        {0, line("Time in Mode", "Unavailable")},
        {59, line("Time in Mode", "Unavailable")},
        {60, line("Time in Mode (minutes)", "1")},
        {14399, line("Time in Mode (minutes)", "239")},
        {14400, line("Time in Mode (hours)", "4")},
        {5759 * 60 + 59, line("Time in Mode (hours)", "95")},
        {345600, line("Time in Mode (days)", "4")},
        {0xFFFFFFFF, line("Time in Mode (days)", "49710")},
    };
    for (const auto& c : l_cases)
    {
        Lines l_lines = summaryText(summary(c.seconds));
        // The line count stays 15 whatever the unit, and the time line is always the fifth; only
        // its label and value change.
        ASSERT_EQ(15u, l_lines.size()) << c.seconds;
        EXPECT_EQ(c.line, l_lines[4]) << c.seconds;
    }
}

TEST(PlaskSummary, ZeroFrequenciesNamesAndConfiguration)
{
    // Time 60 s, all frequencies zero, configuration 0, system required mode 6 and state 200, both
    // of which lie outside their tables.
    Lines l_lines = summaryText(summary(60, {0, 0, 0, 0, 0, 0}, 0, 6, 200));
    // Only 14 lines: with a zero FFO frequency the FFO line is left out. The first three zero
    // frequencies carry the IPL remark, while turbo and ultra turbo are shown bare.
    Lines l_expected = {
        line("System Required Mode", "0x06  (UNKNOWN)"),
        line("Target Mode", "0x03  (TURBO)"),
        line("Customer Mode", "0x05  (POWER SAVE)"),
        line("Current Customer Setting", "0xFF  (TRANSITION)"),
        line("Time in Mode (minutes)", "1"),
        line("Min Frequency", "0 MHz  (undefined until IPL)"),
        line("Power Save Frequency", "0 MHz  (undefined until IPL)"),
        line("Nominal Frequency", "0 MHz  (undefined until IPL)"),
        line("Turbo Frequency", "0 MHz"),
        line("Ultra Turbo Frequency", "0 MHz"),
        line("MIRV State", "UNKNOWN"),
        line("Power Capping Enabled", "True"),
        line("Current Power Cap", "1500 W"),
        line("Firmware Configuration", "Marlix"),
    };
    EXPECT_EQ(l_expected, l_lines);
    // Configuration 0x80 reads SUVIN, as 1 does, whereas 0 reads Marlix; the configuration line is
    // the last line.
    EXPECT_EQ(line("Firmware Configuration", "SUVIN"), summaryText(summary(60, {1, 1, 1, 1, 1, 1}, 0x80)).back());
}

TEST(PlaskTexts, StateAndModeTables)
{
    // The named states are 0-5, 133, 135 and 136. The gaps (6, 134) and values past the table
    // (137, 255) map to UNKNOWN.
    const std::pair<int, const char*> l_states[] = {
        {0, "NO CHANGE"},    {1, "STANDBY"}, {2, "OBSERVATION"},   {3, "ACTIVE"},  {4, "SAFE"},
        {5, "CHARACTERIZATION"}, {6, "UNKNOWN"}, {133, "RESET"}, {134, "UNKNOWN"}, {135, "IN TRANSITION"},
        {136, "LOADING"},    {137, "UNKNOWN"}, {255, "UNKNOWN"},
    };
    for (const auto& s : l_states)
        EXPECT_STREQ(s.second, state_string(static_cast<mirvStateId>(s.first))) << s.first;

    // The named modes are 0, 1, 3, 4, 5, 7, 10-12, 224 and 255. Every other value tested,
    // including 254 just below TRANSITION, maps to UNKNOWN.
    const std::pair<int, const char*> l_modes[] = {
        {0, "NO CHANGE"}, {1, "NOMINAL"},  {2, "UNKNOWN"}, {3, "TURBO"},   {4, "SAFE"},
        {5, "POWER SAVE"}, {6, "UNKNOWN"}, {7, "MIN FREQUENCY"}, {8, "UNKNOWN"}, {9, "UNKNOWN"},
        {10, "DYNAMIC PERFORMANCE"}, {11, "FFO"}, {12, "MAX PERFORMANCE"}, {13, "UNKNOWN"},
        {224, "FAILURE"}, {254, "UNKNOWN"}, {255, "TRANSITION"},
    };
    for (const auto& m : l_modes)
        EXPECT_STREQ(m.second, mode_string(static_cast<plaskSysPwrMode>(m.first))) << m.first;

    EXPECT_STREQ("SUCCESS", mirv_reset_status_string(MIRV_RESET_STATUS_SUCCESS));
    EXPECT_STREQ("MASTER FAIL", mirv_reset_status_string(MIRV_RESET_STATUS_MASTER_FAIL));
    EXPECT_STREQ("MAX RESETS", mirv_reset_status_string(MIRV_RESET_STATUS_MAX_RESETS));
    // There are three named reset statuses; the next value, 3, is already UNKNOWN.
    EXPECT_STREQ("UNKNOWN", mirv_reset_status_string(static_cast<mirvResetStatus>(3)));
}

// ---- Controller error log, truncated message, resets ----------------------------

TEST(PlaskControllerLog, NodeStateResetCountsAndPollResponse)
{
    // 19 bytes: node, HESK, state 0x85 (133, RESET), two reset counts, the unthrottle byte, eleven
    // poll-response bytes 0xA0-0xAA, and two trailing 0xEE bytes.
    Bytes l_record = Buf{0x01, 0x02, 0x85, 0x03, 0x04, 0x01, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4,
                         0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xEE, 0xEE};
    // The reset count prints bytes 3 and 4 as a pair. Poll bytes 9 and 10 are joined into the
    // single hex value 0xA9AA, so 11 poll bytes yield ten poll lines.
    Lines l_expected = {
        line("Node number", "0x01"),
        line("HESK number", "0x02"),
        line("MIRV state", "RESET"),
        line("Reset count", "{3,4}"),
        line("Unthrottle bit", "0x01"),
        line("MIRV poll response", "11 bytes"),
        line("Status", "0xA0, (poll response byte 0)"),
        line("Configuration Data Needed", "0xA1, (poll response byte 1)"),
        line("Current MIRV State", "0xA2, (poll response byte 2)"),
        line("Current system power management mode", "0xA3, (poll response byte 3)"),
        line("Reserved", "0xA4, (poll response byte 4)"),
        line("MIRV state change request", "0xA5, (poll response byte 5)"),
        line("Error log ID", "0xA6, (poll response byte 6)"),
        line("Extended status", "0xA7, (poll response byte 7)"),
        line("DCA reset request", "0xA8, (poll response byte 8)"),
        line("Reserved", "0xA9AA, (poll response byte 9-10)"),
    };
    // Bytes after the seventeenth are not shown.
    EXPECT_EQ(l_expected, udtest::textLines<plaskMIRV_ELOG_DATA_TYPE>(l_record));

    // Every line is a text, also in XML.
    Lines l_xml = udtest::xmlLines<plaskMIRV_ELOG_DATA_TYPE>(l_record);
    // The XML has one property per text line, 16 in all, named from the labels (for example, "Node
    // number" becomes nodenumber).
    ASSERT_EQ(16u, l_xml.size());
    EXPECT_NE(std::string::npos, l_xml[0].find("name=\"nodenumber\" stringValue=\"0x01\"")) << l_xml[0];
    EXPECT_NE(std::string::npos, l_xml[15].find("stringValue=\"0xA9AA, (poll response byte 9-10)\""));
}

TEST(PlaskTruncatedMessage, HeaderThenTheDataKept)
{
    // Instance 0xFF is named Master and any other value, 0xFE included, is shown in decimal.
    // Thread numbers 229, 0 and 1 have names; 2 falls to UNKNOWN.
    const struct
    {
        uint8_t     instance;
        uint8_t     thread;
        std::string instanceLine;
        std::string threadLine;
    } l_cases[] = {
        {0xFF, 229, line("MIRV Instance", "Master"), line("Thread", "Ambrel")},
        {0x02, 0, line("MIRV Instance", "2"), line("Thread", "main")},
        {0xFE, 1, line("MIRV Instance", "254"), line("Thread", "KIVO")},
        {0x00, 2, line("MIRV Instance", "0"), line("Thread", "UNKNOWN")},
    };
    for (const auto& c : l_cases)
    {
        // The 8-byte header is message type, data length, instance, node, thread and a reserved
        // byte. The stored length of 300 is printed as given and does not bound the data that
        // follows.
        Bytes l_header = Buf().u16(0x0A0B).u16(300).u8(c.instance).u8(7).u8(c.thread).u8(0x5A);
        Lines l_expected = {line("Message Type", "0x0A0B"), line("Data Length", "300"), c.instanceLine,
                            line("Node", "7"), c.threadLine, line("Reserved", "0x5A")};
        // With only the header, no data heading is printed.
        EXPECT_EQ(l_expected, udtest::textLines<plaskMSG_DATA_TRUNCATED>(l_header));

        Bytes l_data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        // Every byte after the header is dumped under the heading, whatever the stored length
        // says.
        l_expected.push_back(heading("Data (may be truncated)"));
        for (const std::string& l_dump : udtest::dumpLines(l_data))
            l_expected.push_back(l_dump);
        EXPECT_EQ(l_expected, udtest::textLines<plaskMSG_DATA_TRUNCATED>(Buf(l_header).bytes(l_data)));
    }
}

TEST(PlaskInterfaceReset, FlagsStateAndTheRest)
{
    // Byte 1 (0x0B) is not shown. State byte 2 is 0x04 (SAFE); byte 3, 0x02, reads True for
    // needs-reset; byte 4, 0x00, reads False for safe mode.
    Lines l_expected = {line("Node", "0x03"), line("State", "0x04  (SAFE)"), line("Needs reset?", "True"),
                        line("Safe mode?", "False")};
    EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_KIVO_RESET>({0x03, 0x0B, 0x04, 0x02, 0x00}));

    // Five bytes are the fixed part; the four bytes after them are dumped under the heading.
    Lines l_more = udtest::join({{line("Node", "0x03"), line("State", "0x88  (LOADING)"), line("Needs reset?", "False"),
                                  line("Safe mode?", "True"), heading("Data (may be truncated)")},
                                 udtest::dumpLines({0xC0, 0xC1, 0xC2, 0xC3})});
    EXPECT_EQ(l_more,
              udtest::textLines<plaskPLASK_ELOG_TYPE_KIVO_RESET>({0x03, 0x0B, 0x88, 0x00, 0x01, 0xC0, 0xC1, 0xC2, 0xC3}));
}

Bytes controllerReset(uint8_t i_role, size_t i_extra, uint32_t i_sinceIpl = 70000)
{
    // Builds a 60-byte fixed part followed by i_extra trailing bytes 0xF0, 0xF1 and so on.
    Buf l_b;
    // Offsets: node 0, instance 1, role 2, master-capable 3, HUID 4-7, state 8 (0x87, IN
    // TRANSITION), failed 9, needs reset 10, master and slave reset counts 11-12.
    l_b.u8(0x01).u8(0x02).u8(i_role).u8(1).bytes({0x01, 0x02, 0x03, 0x04}).u8(0x87).u8(0).u8(1).u8(5).u8(6);
    // Bytes 13 and 14 are comm established (1) and poll valid (0).
    l_b.u8(1).u8(0);
    // The 40-byte last poll response at offsets 15-54, filled with distinct values so its dump can
    // be matched.
    for (uint8_t i = 0; i < 40; ++i)
        l_b.u8(0x60 + i);
    // Byte 55 is not shown; offsets 56-59 hold the reset count since IPL.
    l_b.u8(0xEE).u32(i_sinceIpl);
    for (size_t i = 0; i < i_extra; ++i)
        l_b.u8(static_cast<uint8_t>(0xF0 + i));
    return l_b;
}

TEST(PlaskControllerReset, SinceIplCountComesBeforeTheCommunicationFlags)
{
    // Role 1 and four extra bytes: 60 + 4 = 64.
    Bytes l_record = controllerReset(1, 4);
    ASSERT_EQ(64u, l_record.size());
    // Cut out by offset so the expected dump covers exactly bytes 15-54.
    Bytes l_poll(l_record.begin() + 15, l_record.begin() + 55);
    // The count since IPL is stored after the two communication flags but printed before them.
    Lines l_expected = udtest::join({
        {line("Node", "0x01"), line("MIRV Instance", "0x02"), line("Role", "MASTER"), line("Master Capable?", "True"),
         line("HUID", "0x01020304"), line("State", "0x87  (IN TRANSITION)"), line("Failed?", "False"),
         line("Needs reset?", "True"), line("Reset Count as Master", "5"), line("Reset Count as Slave", "6"),
         line("Reset Count since IPL", "70000"), line("Comm Established?", "True"), line("Poll valid?", "False"),
         heading("Last Poll Response")},
        udtest::dumpLines(l_poll),
        {heading("Data (may be truncated)")},
        udtest::dumpLines({0xF0, 0xF1, 0xF2, 0xF3}),
    });
    EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_MIRV_RESET>(l_record));

    const std::pair<uint8_t, const char*> l_roles[] = {{0, "SLAVE"}, {1, "MASTER"}, {2, "UNKNOWN"}, {9, "UNKNOWN"}};
    for (const auto& r : l_roles)
    {
        Lines l_lines = udtest::textLines<plaskPLASK_ELOG_TYPE_MIRV_RESET>(controllerReset(r.first, 0));
        // Without extra bytes the output loses the data heading and the single dump line of the
        // four surplus bytes, hence two fewer lines.
        ASSERT_EQ(l_expected.size() - 2, l_lines.size());
        EXPECT_EQ(line("Role", r.second), l_lines[2]);
    }
}

TEST(PlaskControllerReset, SinceIplCountIsUnsignedInTextAndXml)
{
    // Both values have the top bit set, so a signed reading would make them negative; the expected
    // text is the unsigned decimal.
    const std::pair<uint32_t, const char*> l_counts[] = {{0x80000000, "2147483648"}, {0xFFFFFFFF, "4294967295"}};
    for (const auto& c : l_counts)
    {
        // Wraps the record as one section of a whole log, so that the command-line tool is checked
        // and not only the parser.
        Bytes l_log = LogBuilder().ud(PLASK, PLASK_ELOG_TYPE_MIRV_RESET, 1, controllerReset(1, 0, c.first)).build();
        testutil::RunResult l_text = testutil::run({"-d", "-S"}, l_log);
        ASSERT_EQ(0, l_text.status) << l_text.err;
        Lines l_lines = l_text.lines();
        EXPECT_NE(l_lines.end(), std::find(l_lines.begin(), l_lines.end(), line("Reset Count since IPL", c.second)))
            << c.second;

        testutil::TempDir l_dir;
        // The same log run with -X and -o writes XML into the temporary directory. There the count
        // must appear as a numeric property with the same unsigned digits.
        testutil::RunResult l_xml = testutil::run({"-d", "-S", "-X", "-o", l_dir.path()}, l_log);
        ASSERT_EQ(0, l_xml.status) << l_xml.err;
        EXPECT_NE(std::string::npos, testutil::readFile(l_dir.file("50000001.xml"))
                                         .find(std::string("<Property name=\"resetCountsinceIPL\" numericValue=\"") +
                                               c.second + "\"/>"))
            << c.second;
    }
}

// ---- Power-cap summaries --------------------------------------------------------

Bytes pcapSummary(uint16_t i_base, uint16_t i_current)
{
    // One 36-byte node summary: processor count 4, nine power values base+1 to base+9, two bytes
    // that are not printed, the current cap, and six caps base+20 to base+25.
    Buf l_b;
    l_b.u16(4);
    for (uint16_t i = 1; i <= 9; ++i)
        l_b.u16(static_cast<uint16_t>(i_base + i));
    // A current cap of 0 is printed as "disabled" rather than in watts.
    l_b.u8(1).u8(0).u16(i_current);
    for (uint16_t i = 0; i < 6; ++i)
        l_b.u16(static_cast<uint16_t>(i_base + 20 + i));
    return l_b;
}

Lines pcapLines(int i_node, uint16_t i_base, const std::string& i_current)
{
    // Watts right-aligned in five columns, so 250 becomes "  250W".
    auto w = [](int v) {
        char l_text[16];
        snprintf(l_text, sizeof(l_text), "%5dW", v);
        return std::string(l_text);
    };
    // Twenty lines per node: divider, heading, a blank and 17 value lines. The order differs from
    // storage; for example, Max Power Per Node is stored fourth but shown after the memory powers,
    // and DVFS Min Cap is stored last but shown first among the caps.
    return {divider(),
            heading("Node " + std::to_string(i_node) + " Power Values"),
            line("Number of processors", "4"),
            line("Total Nominal Proc Power", w(i_base + 1)),
            line("Total Turbo Proc Power", w(i_base + 2)),
            line("Total Min Proc Power", w(i_base + 3)),
            line("Total Nominal Mem Power", w(i_base + 7)),
            line("Total Turbo Mem Power", w(i_base + 8)),
            line("Total Powercap Mem Power", w(i_base + 9)),
            line("Max Power Per Node", w(i_base + 4)),
            line("Fixed resources", w(i_base + 5)),
            line("PCI Power", w(i_base + 6)),
            blank(),
            line("DVFS Min Cap", w(i_base + 25)),
            line("Soft Min Cap", w(i_base + 20)),
            line("Min Cap", w(i_base + 21)),
            line("Max Cap", w(i_base + 22)),
            line("Oversubscription Cap", w(i_base + 23)),
            line("Turbo Cap", w(i_base + 24)),
            line("Current Power Cap", i_current)};
}

TEST(PlaskPowerCaps, OneSummaryPerNodeThenTheRest)
{
    Bytes l_two = Buf(pcapSummary(100, 250)).bytes(pcapSummary(1000, 0));
    // 2 x 36 = 72 bytes; node numbers count from 0 in the order the summaries appear.
    ASSERT_EQ(72u, l_two.size());
    Lines l_expected = udtest::join({pcapLines(0, 100, "  250W"), pcapLines(1, 1000, "disabled")});
    EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_PCAP_DATA>(l_two));

    // 35 bytes are one short of a summary, so no node is shown and the whole record is dumped
    // under "Additional data".
    Bytes l_short(l_two.begin(), l_two.begin() + 35);
    EXPECT_EQ(udtest::join({{heading("Additional data")}, udtest::dumpLines(l_short)}),
              udtest::textLines<plaskPLASK_ELOG_TYPE_PCAP_DATA>(l_short));

    // 40 bytes give one full summary from bytes 0-35, and the 4 bytes at 36-39, too few for a
    // second, are dumped.
    Bytes l_oneAndABit(l_two.begin(), l_two.begin() + 40);
    EXPECT_EQ(udtest::join({pcapLines(0, 100, "  250W"), {heading("Additional data")},
                            udtest::dumpLines(Bytes(l_two.begin() + 36, l_two.begin() + 40))}),
              udtest::textLines<plaskPLASK_ELOG_TYPE_PCAP_DATA>(l_oneAndABit));
}

TEST(PlaskPowerCaps, NodeNumberWrapsAfter255)
{
    Buf l_many;
    for (int i = 0; i < 257; ++i)
        l_many.bytes(pcapSummary(0, 1));
    Lines l_lines = udtest::textLines<plaskPLASK_ELOG_TYPE_PCAP_DATA>(l_many);
    // 20 lines per node and no dump, since 257 x 36 bytes divides evenly into summaries.
    ASSERT_EQ(257u * 20, l_lines.size());
    // Index 1 of each 20-line block is the heading. The 256th summary is node 255 and the next is
    // shown as node 0, so the number is kept in 8 bits.
    EXPECT_EQ(heading("Node 255 Power Values"), l_lines[255 * 20 + 1]);
    EXPECT_EQ(heading("Node 0 Power Values"), l_lines[256 * 20 + 1]);
}

// ---- Thermal record -------------------------------------------------------------

Bytes fanZone(uint8_t i_zone, uint16_t i_floor, uint16_t i_target, uint16_t i_low, uint16_t i_high)
{
    // Nine bytes: the zone number, then floor, target and the low and high current speeds as
    // 16-bit values.
    return Buf().u8(i_zone).u16(i_floor).u16(i_target).u16(i_low).u16(i_high);
}

Bytes sensor(const Bytes& i_name, const Bytes& i_type, std::initializer_list<uint8_t> i_temps)
{
    // Each string is preceded by a one-byte length and has no terminator. The temperatures follow
    // as raw bytes, four per sensor in these tests.
    return Buf()
        .u8(static_cast<uint8_t>(i_name.size()))
        .bytes(i_name)
        .u8(static_cast<uint8_t>(i_type.size()))
        .bytes(i_type)
        .bytes(i_temps);
}

Bytes cpu0Name()
{
    // The two zero bytes count in the name's length, yet the name prints as CPU0, so the zeros end
    // the printed name.
    return {'C', 'P', 'U', '0', 0, 0};
}

Bytes thermalBody()
{
    // Zone count 2, two 9-byte zones, sensor count 2, then two sensors; 0xFFFF marks an unset
    // floor or target.
    return Buf()
        .u8(2)
        .bytes(fanZone(1, 0xFFFF, 3000, 0xFFFF, 0))
        .bytes(fanZone(2, 1200, 0xFFFF, 2500, 2600))
        .u8(2)
        .bytes(sensor(cpu0Name(), {'p', 'r', 'o', 'c'}, {45, 30, 80, 50}))
        .bytes(sensor({'D', 'I', 'M', 'M'}, {}, {5, 4, 255, 0}));
}

Lines thermalBodyLines()
{
    // Each zone and sensor starts with a blank line. A 0xFFFF floor or target prints N/A, but
    // 0xFFFF as a current speed prints 65535, and the empty DIMM type prints as a single space.
    return {blank(),
            line("Fan Zone", "1"),
            line("Floor", "N/A"),
            line("Target", " 3000 RPM"),
            line("Current", "65535 - 0 RPM"),
            blank(),
            line("Fan Zone", "2"),
            line("Floor", " 1200 RPM"),
            line("Target", "N/A"),
            line("Current", " 2500 - 2600 RPM"),
            blank(),
            line("Name", "CPU0"),
            line("Type", "proc"),
            line("Current", "45 C"),
            line("Minimum", "30 C"),
            line("Maximum", "80 C"),
            line("Average", "50 C"),
            blank(),
            line("Name", "DIMM"),
            line("Type", " "),
            line("Current", " 5 C"),
            line("Minimum", " 4 C"),
            line("Maximum", "255 C"),
            line("Average", " 0 C")};
}

TEST(PlaskThermal, SectionVersionDecidesTheAltitudeBlock)
{
    // Version 0 and 1: the fan-zone count follows the two leading bytes.
    Bytes l_v1 = Buf().u8(0xFE).u8(1).bytes(thermalBody());
    // Ambient 0xFE prints as 254 C and window byte 1 as True; only 0xFF reads Unavailable, as the
    // later cases show.
    Lines l_v1Lines = udtest::join({{line("Ambient", "254 C"), line("Outside Environment Window", "True")},
                                    thermalBodyLines()});
    // The second argument is the section version; versions 0 and 1 give the same output from the
    // same bytes.
    EXPECT_EQ(l_v1Lines, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_v1, 0));
    EXPECT_EQ(l_v1Lines, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_v1, 1));

    // Version 2 and above: a register version and the altitude come first.
    const struct
    {
        uint16_t    registerVersion;
        std::string altitude;
    } l_cases[] = {{2, line("Altitude", "1750 meters")}, {1, line("Altitude", "N/A")}, {3, line("Altitude", "N/A")}};
    for (const auto& c : l_cases)
    {
        // Version 2 layout: ambient 0xFF (Unavailable), window 0, then a 16-bit register version
        // and a 16-bit altitude of 1750 before the zone count.
        Bytes l_v2 = Buf().u8(0xFF).u8(0).u16(c.registerVersion).u16(1750).bytes(thermalBody());
        // The altitude value is printed only when the register version is exactly 2. Versions 1
        // and 3 give N/A, yet the four bytes are still consumed, since the body lines match.
        Lines l_expected = udtest::join({{line("Ambient", "Unavailable"), line("Outside Environment Window", "False"),
                                          c.altitude},
                                         thermalBodyLines()});
        EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_v2, 2));
        // Any section version above 1 behaves like 2, 200 included.
        EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_v2, 200));
    }
}

TEST(PlaskThermal, BytesAfterTheLastSensorAreDumped)
{
    // Ambient 20, window 0, zone count 0, sensor count 0, then two surplus bytes.
    Bytes l_record = Buf().u8(20).u8(0).u8(0).u8(0).bytes({0xAB, 0xCD});
    // Empty counts still leave a blank line before the heading of the surplus dump.
    Lines l_expected = udtest::join({{line("Ambient", "20 C"), line("Outside Environment Window", "False"), blank(),
                                      heading("Additional data")},
                                     udtest::dumpLines({0xAB, 0xCD})});
    EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_record, 1));
}

// Counts and lengths that run past the data: every zone and sensor that lies
// wholly within the data is shown, the rest is dumped, and nothing beyond the
// data is read (the parser gets a buffer of exactly the record's size).
TEST(PlaskThermal, CountsAndLengthsBeyondTheDataEndInADump)
{
    // The lines every case shares, for ambient 20 and window 0.
    Lines l_head = {line("Ambient", "20 C"), line("Outside Environment Window", "False")};
    Bytes l_zone = fanZone(1, 100, 200, 300, 400);
    Lines l_zoneLines = {blank(), line("Fan Zone", "1"), line("Floor", "  100 RPM"), line("Target", "  200 RPM"),
                         line("Current", "  300 - 400 RPM")};
    // dumpFrom marks where the parser stops decoding. With a name length of 250 the dump starts at
    // 11, the length byte itself, after the zone count, one 9-byte zone and the sensor count.
    const struct
    {
        const char* what;
        voskver_t   version;
        Bytes       rest;     // after ambient and window
        size_t      zones;    // zones shown
        size_t      dumpFrom; // offset in rest of the dump
    } l_cases[] = {
        {"altitude cut", 2, {0x00, 0x02}, 0, 0},
        {"zone count of 3, one zone", 1, Buf().u8(3).bytes(l_zone), 1, 10},
        {"zone count of 3, zone cut", 1, Buf().u8(3).bytes({0xAA, 0xBB}), 0, 1},
        {"zone cut", 1, Buf().u8(2).bytes(l_zone).bytes({1, 2, 3}), 1, 10},
        {"sensor count of 200, none", 1, Buf().u8(1).bytes(l_zone).u8(200), 1, 11},
        {"name length past the end", 1, Buf().u8(1).bytes(l_zone).u8(1).u8(250).str("CPU"), 1, 11},
        {"type length past the end", 1, Buf().u8(0).u8(1).u8(3).str("CPU").u8(9).str("ab"), 0, 2},
        {"temperatures cut", 1, Buf().u8(0).u8(1).u8(1).str("C").u8(1).str("t").bytes({1, 2, 3}), 0, 2},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        Bytes l_record = Buf().u8(20).u8(0).bytes(c.rest);
        Lines l_expected = l_head;
        // A version above 1 with all four altitude bytes present adds the altitude line; no
        // register version of 2 is given, so it reads N/A.
        if (c.version > 1 && c.rest.size() >= 4)
            l_expected.push_back(line("Altitude", "N/A"));
        for (size_t i = 0; i < c.zones; ++i)
            l_expected.insert(l_expected.end(), l_zoneLines.begin(), l_zoneLines.end());
        // When counts merely outrun the data, as with three zones promised and one present,
        // dumpFrom equals the remaining size, so neither the blank line nor the heading is
        // expected.
        if (c.dumpFrom < c.rest.size())
        {
            l_expected.push_back(blank());
            l_expected.push_back(heading("Additional data"));
        }
        Lines l_dump = udtest::dumpLines(Bytes(c.rest.begin() + c.dumpFrom, c.rest.end()));
        l_expected.insert(l_expected.end(), l_dump.begin(), l_dump.end());
        EXPECT_EQ(l_expected, udtest::textLines<plaskPLASK_ELOG_TYPE_THERMAL_DATA>(l_record, c.version));
    }
}

// ---- Too short, unknown, dispatch -----------------------------------------------

TEST(PlaskRecords, RecordsShorterThanTheirFixedPartAreDeclined)
{
    // The shortest length each parser accepts. A 4-byte power-cap record, under one 36-byte
    // summary, is still shown as a heading and a dump.
    const struct
    {
        const char* what;
        int         type;
        size_t      shortest; // the shortest record shown
    } l_cases[] = {
        {"summary", PLASK_AMBREL_DATA_TYPE, 25},
        {"controller log", PLASK_MIRV_ELOG_DATA_TYPE, 17},
        {"truncated message", PLASK_MSG_DATA_TRUNCATED, 8},
        {"interface reset", PLASK_ELOG_TYPE_KIVO_RESET, 5},
        {"controller reset", PLASK_ELOG_TYPE_MIRV_RESET, 60},
        {"power caps", PLASK_ELOG_TYPE_PCAP_DATA, 4},
        {"thermal", PLASK_ELOG_TYPE_THERMAL_DATA, 4},
    };
    plaskVoskUsrDataParserFactory l_factory;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<util::VoskUsrDataParser> l_parser(l_factory.Create(c.type));
        ASSERT_NE(nullptr, l_parser);
        // Lengths 0, 1 and one below the minimum must be declined with false and no output, while
        // the minimum itself is accepted; for power caps and thermal the lengths are 0, 1, 3 and
        // 4.
        for (size_t l_len : {size_t(0), size_t(1), c.shortest - 1, c.shortest})
        {
            // A buffer of exactly the record's size, so that a read past it is caught.
            std::vector<uint8_t> l_record(l_len, 0x11);
            testutil::TextCapture l_cap;
            // Version 2 is passed to every parser; for the thermal record this selects the layout
            // with the altitude block.
            bool l_shown = l_parser->parse(2, l_cap.parser, l_record.empty() ? nullptr : l_record.data(),
                                           static_cast<uint32_t>(l_len));
            EXPECT_EQ(l_len == c.shortest, l_shown) << l_len;
            // Declining leaves the capture empty; the report test below shows that such sections
            // appear as plain dumps.
            EXPECT_EQ(l_len == c.shortest, l_cap.str() != "") << l_len;
        }
        testutil::TextCapture l_null;
        // A null pointer with a nonzero length is declined as well and prints nothing.
        EXPECT_FALSE(l_parser->parse(2, l_null.parser, nullptr, 100));
        EXPECT_EQ("", l_null.str());
    }
}

Lines reportOf(const Bytes& i_log)
{
    // Runs the tool with -d and -S on the log; a nonzero exit is reported, but the lines are still
    // returned.
    testutil::RunResult l_run = testutil::run({"-d", "-S"}, i_log);
    EXPECT_EQ(0, l_run.status) << l_run.err;
    return l_run.lines();
}

Lines dumpInReport(const Bytes& i_body)
{
    // How the report shows a section no parser decoded: a blank line, the hex dump of the body and
    // another blank line.
    return udtest::join({{blank()}, udtest::dumpLines(i_body), {blank()}});
}

TEST(PlaskRecords, ReportShowsDeclinedUnknownAndOtherCreatorsSectionsAsDumps)
{
    // Ten bytes, fewer than the summary's 25-byte fixed part.
    Bytes l_short = Buf().fill(10, 0x33);
    Bytes l_whole = summary(120);
    // In order: a short summary, type 9, which no parser handles, the trace type, which the
    // factory also lacks, and two whole summaries.
    Lines l_report = reportOf(LogBuilder()
                                  .ud(PLASK, PLASK_AMBREL_DATA_TYPE, 1, l_short)
                                  .ud(PLASK, 9, 1, l_whole)
                                  .ud(PLASK, PLASK_ELOG_TYPE_MIRV_TRACE, 1, l_whole)
                                  .ud(PLASK, PLASK_AMBREL_DATA_TYPE, 1, l_whole)
                                  .ud(PLASK, PLASK_AMBREL_DATA_TYPE, 1, summary(60))
                                  .build());
    // The declined summary falls back to a dump and the run still exits with 0.
    EXPECT_EQ(dumpInReport(l_short), udtest::udBody(l_report, 0));
    EXPECT_EQ(dumpInReport(l_whole), udtest::udBody(l_report, 1));
    EXPECT_EQ(dumpInReport(l_whole), udtest::udBody(l_report, 2));
    // Two sections of one type are decoded independently.
    EXPECT_EQ(summaryText(l_whole), udtest::udBody(l_report, 3));
    EXPECT_EQ(summaryText(summary(60)), udtest::udBody(l_report, 4));

    // A valid summary from creator 'B' is only dumped, so the creator, as well as component and
    // type, decides whether these parsers run.
    Lines l_host = reportOf(LogBuilder().creator('B').ud(PLASK, PLASK_AMBREL_DATA_TYPE, 1, l_whole).build());
    EXPECT_EQ(dumpInReport(l_whole), udtest::udBody(l_host, 0));
}

TEST(PlaskRecords, EveryKindInOneLogInXml)
{
    testutil::TempDir l_dir;
    // A summary, a truncated-message header, two power-cap summaries, and a version 2 thermal
    // record with register version 2 and an altitude of 500.
    Bytes l_log = LogBuilder()
                      .ud(PLASK, PLASK_AMBREL_DATA_TYPE, 1, summary(3600))
                      .ud(PLASK, PLASK_MSG_DATA_TRUNCATED, 1, Buf().u16(1).u16(2).u8(0xFF).u8(0).u8(229).u8(0))
                      .ud(PLASK, PLASK_ELOG_TYPE_PCAP_DATA, 1, Buf(pcapSummary(100, 250)).bytes(pcapSummary(0, 0)))
                      .ud(PLASK, PLASK_ELOG_TYPE_THERMAL_DATA, 2,
                          Buf().u8(30).u8(1).u16(2).u16(500).bytes(thermalBody()))
                      .build();
    testutil::RunResult l_run = testutil::run({"-d", "-S", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(0, l_run.status) << l_run.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    // Property names are the labels in camel case with spaces and brackets dropped. The value kind
    // follows the field, so the Current Power Cap label appears as numericValue for 250 W and as
    // stringValue for disabled.
    for (const char* l_expected : {
             "<Property name=\"systemRequiredMode\" stringValue=\"0x01  (NOMINAL)\"/>",
             "<Property name=\"timeinModeminutes\" numericValue=\"60\"/>",
             "<Property name=\"minFrequency\" numericValue=\"2000 MHz\"/>",
             "<Property name=\"powerCappingEnabled\" booleanValue=\"True\"/>",
             "<Property name=\"mIRVInstance\" stringValue=\"Master\"/>",
             "<Property name=\"thread\" stringValue=\"Ambrel\"/>",
             "<Property name=\"currentPowerCap\" numericValue=\"  250W\"/>",
             "<Property name=\"currentPowerCap\" stringValue=\"disabled\"/>",
             "<Property name=\"altitude\" numericValue=\"500 meters\"/>",
             "<Property name=\"name\" stringValue=\"CPU0\"/>",
             "<Property name=\"current\" stringValue=\"65535 - 0 RPM\"/>",
         })
        EXPECT_NE(std::string::npos, l_xml.find(l_expected)) << l_expected;

    // A heading opens an element that the end of the section closes: the
    // second node's element lies inside the first.
    size_t l_node0 = l_xml.find("<Node0PowerValues");
    size_t l_node1 = l_xml.find("<Node1PowerValues");
    size_t l_close0 = l_xml.find("</Node0PowerValues>");
    size_t l_close1 = l_xml.find("</Node1PowerValues>");
    ASSERT_NE(std::string::npos, l_close0) << l_xml;
    EXPECT_LT(l_node0, l_node1);
    EXPECT_LT(l_node1, l_close1);
    // Node 1's element closes before node 0's, which confirms the nesting.
    EXPECT_LT(l_close1, l_close0);
}

// ---- The factory ----------------------------------------------------------------

class Probe : public util::VoskUsrDataParser
{
  public:
    // Always succeeds without printing; used below to tell, by dynamic type, which registration
    // the factory kept.
    bool parse(voskver_t, VoskUsrParser&, const void*, uint32_t) const override { return true; }
};

// A factory that starts with nothing registered, unlike plaskVoskUsrDataParserFactory.
class TestFactory : public util::Factory<util::VoskUsrDataParser, int>
{
};

TEST(PlaskFactory, RegisterUnregisterCreate)
{
    TestFactory l_factory;
    // Create on an unregistered key returns null.
    EXPECT_EQ(nullptr, l_factory.Create(8));
    EXPECT_TRUE(l_factory.Register<Probe>(8));
    // A second registration of the same key is refused and leaves the first in place.
    EXPECT_FALSE(l_factory.Register<plaskAMBREL_DATA_TYPE>(8));
    // The caller owns each product, hence unique_ptr.
    std::unique_ptr<util::VoskUsrDataParser> l_made(l_factory.Create(8));
    EXPECT_NE(nullptr, dynamic_cast<Probe*>(l_made.get())) << "the first registration stays";
    std::unique_ptr<util::VoskUsrDataParser> l_second(l_factory.Create(8));
    EXPECT_NE(l_made.get(), l_second.get()) << "each call makes a new product";
    // Unregister reports whether the key was present, so a repeat returns false and Create is null
    // again.
    EXPECT_FALSE(l_factory.Unregister(9));
    EXPECT_TRUE(l_factory.Unregister(8));
    EXPECT_FALSE(l_factory.Unregister(8));
    EXPECT_EQ(nullptr, l_factory.Create(8));
}

TEST(PlaskFactory, SevenParsersByType)
{
    plaskVoskUsrDataParserFactory l_factory;
    int l_made = 0;
    // Scans keys -1 to 256 and counts the products; exactly seven keys produce a parser.
    for (int l_type = -1; l_type <= 256; ++l_type)
    {
        std::unique_ptr<util::VoskUsrDataParser> l_parser(l_factory.Create(l_type));
        l_made += l_parser != nullptr;
    }
    EXPECT_EQ(7, l_made);
    // The seven keys and the class each must produce; every other key in the scan, such as 9, 11
    // or 13-15, produces nothing.
    const std::pair<int, const std::type_info&> l_types[] = {
        {8, typeid(plaskAMBREL_DATA_TYPE)},
        {10, typeid(plaskMIRV_ELOG_DATA_TYPE)},
        {12, typeid(plaskMSG_DATA_TRUNCATED)},
        {16, typeid(plaskPLASK_ELOG_TYPE_KIVO_RESET)},
        {17, typeid(plaskPLASK_ELOG_TYPE_MIRV_RESET)},
        {18, typeid(plaskPLASK_ELOG_TYPE_PCAP_DATA)},
        {19, typeid(plaskPLASK_ELOG_TYPE_THERMAL_DATA)},
    };
    for (const auto& t : l_types)
    {
        std::unique_ptr<util::VoskUsrDataParser> l_parser(l_factory.Create(t.first));
        ASSERT_NE(nullptr, l_parser) << t.first;
        // typeid of the dereferenced product gives its dynamic type, so a key that makes a parser
        // of the wrong class is caught.
        EXPECT_EQ(t.second, typeid(*l_parser)) << t.first;
    }
}

} // namespace
