// Voltage-regulator telemetry of the power component, in text and XML, with
// its faults and the core's fallback after them.

#include <gtest/gtest.h>

#include <powr/powrLogParse.h>
#include <powr/powrVrmTelemetryParser.h>
#include "logbuilder.h"
#include "testutil.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// TIME0 carries an eighth byte after the seconds; the hex dump checked at the end shows it as 99,
// and the text output prints only up to the seconds. TIME1 passes six fields, and its XML time
// shows .000 milliseconds.
const Bytes TIME0 = testlog::bcdTime(0x2024, 0x05, 0x17, 0x10, 0x30, 0x00, 0x99);
const Bytes TIME1 = testlog::bcdTime(0x2025, 0x12, 0x31, 0x23, 0x59, 0x58);

// Builds the record head: a drawer byte, a big-endian u16 count of timestamps, then the timestamps
// in order. Callers append the u8 rail count themselves.
Buf record(uint8_t i_drawer, std::initializer_list<Bytes> i_times)
{
    Buf l_b;
    l_b.u8(i_drawer).u16(static_cast<uint16_t>(i_times.size()));
    for (const Bytes& t : i_times)
        l_b.bytes(t);
    return l_b;
}

// str writes no terminator, so the u8(0) here is the name's NUL. It is followed by the u16 count
// of data sets that belong to the rail.
Buf rail(const std::string& i_name, uint16_t i_sets)
{
    return Buf().str(i_name).u8(0).u16(i_sets);
}

// A data set is a u16 index into the record's timestamp list, a u8 count of data, and one u8 type
// plus one u16 reading for each datum.
Buf dataSet(uint16_t i_index, std::initializer_list<std::pair<uint8_t, uint16_t>> i_data)
{
    Buf l_b;
    l_b.u16(i_index).u8(static_cast<uint8_t>(i_data.size()));
    for (const auto& d : i_data)
        l_b.u8(d.first).u16(d.second);
    return l_b;
}

struct Result
{
    bool  ok;
    Lines lines;
};

// The input is copied because the parser takes a non-const pointer. An empty input is passed as
// nullptr with length 0. Only version 1 is accepted (see the fault cases).
Result text(const Bytes& i_data, uint8_t i_version = 1)
{
    testutil::TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    bool l_ok = powr::parse_vrm_telemetry_data(l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                                               static_cast<uint32_t>(l_copy.size()), i_version);
    return {l_ok, l_cap.lines()};
}

// Unlike text, this passes data() even for an empty buffer and always uses version 1.
Result xml(const Bytes& i_data)
{
    testutil::XmlCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    bool l_ok = powr::parse_vrm_telemetry_data(l_cap.parser, l_copy.data(), static_cast<uint32_t>(l_copy.size()), 1);
    return {l_ok, l_cap.lines()};
}

Lines start(uint8_t i_drawer)
{
    return {blank(), heading("VRM Telemetry"), divider(), heading("Drawer"), line("Number", std::to_string(i_drawer))};
}

// Every rail prints all of these lines, even when it has no data sets.
Lines railStart(const std::string& i_name)
{
    return {divider(), heading("Rail"), line("Name", i_name), blank(), line("Time", "Type                      : Value"),
            line("-------------------", "--------------------      : -------------")};
}

Lines join(std::initializer_list<Lines> i_parts)
{
    Lines l_all;
    for (const Lines& p : i_parts)
        l_all.insert(l_all.end(), p.begin(), p.end());
    return l_all;
}

// The sound record of the tests: drawer 7, two times, two rails.
Bytes soundRecord()
{
    // The VDD rail's first set uses time index 1, so its lines show TIME1. Lines are printed in
    // record order, not sorted by time.
    return record(7, {TIME0, TIME1})
        .u8(2)
        .bytes(rail("VDD", 2))
        .bytes(dataSet(1, {{0, 0xD2B0}, {16, 0xE0C8}}))
        .bytes(dataSet(0, {{32, 0xFC00}}))
        .bytes(rail("VCS", 1))
        .bytes(dataSet(0, {{34, 0x8001}}));
}

Lines soundText()
{
    // Readings are linear values: the top 5 bits are a signed exponent and the low 11 bits are a
    // signed mantissa. For example, 0xD2B0 has exponent -6 and mantissa 688, and 688/64 = 10.75.
    // For 0xFC00, the exponent is -1 and the mantissa is -1024, giving -512.
    return join({start(7), railStart("VDD"),
                 {line("12/31/2025 23:59:58", "iout                      : 10.750000 A"),
                  line("12/31/2025 23:59:58", "temperature               : 12.500000 C"),
                  line("05/17/2024 10:30:00", "vout                      : -512.000000 V")},
                 railStart("VCS"), {line("05/17/2024 10:30:00", "vout-valley               : 0.000015 V")}});
}

} // namespace

TEST(PowrVrmTelemetry, SoundRecordInText)
{
    Result r = text(soundRecord());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(soundText(), r.lines);

    // Bytes after the last rail are not read.
    Result l_extra = text(Buf(soundRecord()).fill(5, 0xEE));
    EXPECT_TRUE(l_extra.ok);
    EXPECT_EQ(soundText(), l_extra.lines);
}

TEST(PowrVrmTelemetry, SoundRecordInXml)
{
    Result r = xml(Buf(record(3, {TIME1})).u8(1).bytes(rail("VDD", 1)).bytes(dataSet(0, {{1, 0xD2B0}, {17, 0x07FF}})));
    EXPECT_TRUE(r.ok);
    // Each datum becomes one Datum element with an ISO-style time, and the type, value and unit
    // are kept as separate properties.
    auto datum = [](const char* i_type, const char* i_value, const char* i_unit) {
        return Lines{"<Datum>",
                     "<Property name=\"time\" timeValue=\"2025-12-31T23:59:58.000-00:00\"/>",
                     std::string("<Property name=\"type\" stringValue=\"") + i_type + "\"/>",
                     std::string("<Property name=\"value\" numericValue=\"") + i_value + "\"/>",
                     std::string("<Property name=\"unit\" stringValue=\"") + i_unit + "\"/>",
                     "</Datum>"};
    };
    EXPECT_EQ(join({{"<VrmTelemetry>", "<Drawer>", "<Property name=\"number\" numericValue=\"3\"/>", "<Rail>",
                     "<Property name=\"name\" stringValue=\"VDD\"/>"},
                    datum("iout-peak", "10.750000", "A"), datum("temperature-peak", "-1.000000", "C"),
                    {"</Rail>", "</Drawer>", "</VrmTelemetry>"}}),
              r.lines);
}

// The cases cover types 0–2, 16–17 and 32–34 and mantissa and exponent extremes. For example,
// 0x7BFF is exponent 15 and mantissa 1023, giving 33521664. 0x07FF is exponent 0 and mantissa -1.
TEST(PowrVrmTelemetry, EveryTypeAndReading)
{
    const struct
    {
        uint8_t     type;
        uint16_t    reading;
        const char* text;
    } l_cases[] = {
        {0, 0xD2B0, "iout                      : 10.750000 A"},
        {1, 0xE0C8, "iout-peak                 : 12.500000 A"},
        {2, 0xFC00, "iout-valley               : -512.000000 A"},
        {16, 0x07FF, "temperature               : -1.000000 C"},
        {17, 0x8001, "temperature-peak          : 0.000015 C"},
        {32, 0x7BFF, "vout                      : 33521664.000000 V"},
        {33, 0x7C00, "vout-peak                 : -33554432.000000 V"},
        {34, 0x0000, "vout-valley               : 0.000000 V"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(int(c.type));
        Result r = text(Buf(record(0, {TIME0})).u8(1).bytes(rail("R", 1)).bytes(dataSet(0, {{c.type, c.reading}})));
        EXPECT_TRUE(r.ok);
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(line("05/17/2024 10:30:00", c.text), r.lines.back());
    }
    // These compare exactly because each value is a power-of-two scaling of an integer.
    EXPECT_EQ(10.75, VrmTelemetryParser::convertLinearToDouble(0xD2B0));
    EXPECT_EQ(1.0 / 65536, VrmTelemetryParser::convertLinearToDouble(0x8001));
    EXPECT_EQ(1023.0 * 32768, VrmTelemetryParser::convertLinearToDouble(0x7BFF));
}

TEST(PowrVrmTelemetry, FaultsStopTheRecordAndKeepWhatWasPrinted)
{
    const Lines RAIL_R = railStart("R");
    const struct
    {
        const char* what;
        Bytes       data;
        uint8_t     version;
        Lines       lines;
    } l_cases[] = {
        {"version 2", soundRecord(), 2, {}},
        {"version 0", soundRecord(), 0, {}},
        {"only the drawer", Buf{0x05}, 1, start(5)},
        {"timestamp cut short", Buf{0x05, 0x00, 0x01, 0x20, 0x24, 0x05}, 1, start(5)},
        {"no rail count", record(5, {TIME0}), 1, start(5)},
        {"no time to point at", Buf(record(5, {})).u8(1).bytes(rail("R", 1)).bytes(dataSet(0, {{0, 1}})), 1,
         join({start(5), RAIL_R})},
        {"time index beyond the list", Buf(record(5, {TIME0})).u8(1).bytes(rail("R", 1)).bytes(dataSet(1, {{0, 1}})),
         1, join({start(5), RAIL_R})},
        {"name with a tab", Buf(record(5, {TIME0})).u8(1).str("A\tB").u8(0).u16(0), 1, start(5)},
        {"name with a byte above 0x7F", Buf(record(5, {TIME0})).u8(1).str("A").u8(0x80).u8(0).u16(0), 1, start(5)},
        {"name without its NUL", Buf(record(5, {TIME0})).u8(1).str("VDD"), 1, start(5)},
        {"unknown type after a good datum",
         Buf(record(5, {TIME0})).u8(1).bytes(rail("R", 1)).bytes(dataSet(0, {{0, 0xD2B0}, {3, 0xD2B0}})), 1,
         join({start(5), RAIL_R, {line("05/17/2024 10:30:00", "iout                      : 10.750000 A")}})},
        {"unknown type lacking a reading byte", Buf(record(5, {TIME0})).u8(1).bytes(rail("R", 1)).u16(0).u8(1).u8(3).u8(0xD2),
         1, join({start(5), RAIL_R})},
        {"second rail without its data-set count",
         Buf(record(5, {TIME0})).u8(2).bytes(rail("R", 1)).bytes(dataSet(0, {{0, 0xD2B0}})).str("S").u8(0).u8(0), 1,
         join({start(5), RAIL_R, {line("05/17/2024 10:30:00", "iout                      : 10.750000 A")},
               {divider(), heading("Rail"), line("Name", "S"), blank()}})},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        Result r = text(c.data, c.version);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(c.lines, r.lines);
    }
}

TEST(PowrVrmTelemetry, CountsOfZeroAndEmptyNamesAreNoFault)
{
    // Rails can have empty names and zero data sets, and a data set can have zero data. None of
    // these is a fault.
    Bytes l_data = Buf(record(9, {TIME0})).u8(3).bytes(rail("", 0)).bytes(rail("A", 1)).bytes(dataSet(0, {})).bytes(rail("B", 0));
    Result r = text(l_data);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(join({start(9), railStart(""), railStart("A"), railStart("B")}), r.lines);

    // A record with no timestamps and no rails still succeeds and prints only the drawer header.
    Result l_none = text(Buf(record(0, {})).u8(0));
    EXPECT_TRUE(l_none.ok);
    EXPECT_EQ(start(0), l_none.lines);
}

TEST(PowrVrmTelemetry, ThroughTheToolAFaultAddsTheCoreDump)
{
    Bytes l_bad = Buf(record(5, {TIME0})).u8(1).str("A\tB").u8(0).u16(0);
    // Two sections in one log are built the same way: the sound record, then one whose rail name
    // contains a tab.
    Bytes l_log = testlog::LogBuilder().creator('E').ud(0x2700, 4, 1, soundRecord()).ud(0x2700, 4, 1, l_bad).build();
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    // The tool exits with status 0 even though one section fails to parse.
    ASSERT_EQ(0, r.status) << r.err;
    Lines l_lines = r.lines();
    // The sound section as the parser prints it, the faulty one with its dump.
    Lines l_first = testutil::from(l_lines, heading("VRM Telemetry"));
    Lines l_text = soundText();
    // The leading blank is dropped because from() starts at the VRM Telemetry heading.
    l_text.erase(l_text.begin());
    ASSERT_GE(l_first.size(), l_text.size());
    EXPECT_EQ(l_text, Lines(l_first.begin(), l_first.begin() + static_cast<long>(l_text.size())));
    Lines l_bad5 = testutil::from(l_lines, line("Number", "5"));
    ASSERT_GE(l_bad5.size(), 4u);
    EXPECT_EQ(blank(), l_bad5[1]);
    // After the failure, the faulty section's drawer line is followed by a blank and then a hex
    // dump of its raw bytes. The dump holds the drawer 05, count 0001, the eight TIME0 bytes, rail
    // count 01 and the name bytes. Only the first 55 characters are compared.
    EXPECT_EQ("|   00000000     05000120  24051710  30009901  41094200", l_bad5[2].substr(0, 55));
}
