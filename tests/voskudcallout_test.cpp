// Callout records of the error-log component.

#include <gtest/gtest.h>

#include <voskudcallout.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// The 20-byte record: type, three reserved bytes, priority, three union
// words; then the paths.
Bytes callout(uint8_t i_type, uint32_t i_priority, uint32_t i_w0, uint32_t i_w1, uint32_t i_w2,
              const Bytes& i_paths = {}, uint8_t i_pad = 0)
{
    // i_pad fills the three reserved bytes, so a case can show that their value never changes the
    // output. Fields are written most significant byte first, as the literal-byte cut cases
    // confirm, so the priority sits at offsets 4–7, the union words at 8, 12 and 16, and the paths
    // start at offset 20.
    return Buf().u8(i_type).fill(3, i_pad).u32(i_priority).u32(i_w0).u32(i_w1).u32(i_w2).bytes(i_paths);
}

// In these cases, the single byte 0xF0 in place of an entity path prints as this sentinel text.
const std::string g_sentinel = "MASTER_PROCESSOR_CHIP_TARGET_SENTINEL";
// These five bytes print as "Physical:/Sys0/Proc1". Because they take five bytes, a second path
// after them starts at offset 25 (20 + 5).
const Bytes g_path = {0x22, 0x01, 0x00, 0x05, 0x01};

// The expectations fix which union word each type reads. Hardware reads w0 as the deconfig state,
// w1 as the GARD type and w2 as the CPU id, and prints its path as Target before them. Clock and
// part read w0 as their own type, w1 as the deconfig state and w2 as the GARD type, then print the
// Target. Bus prints two paths. Procedure and sensor print no path. Types 0 and 9 print only the
// type and the priority. Priorities 0 to 6 map to NONE, LOW, MEDC, MEDB, MEDA, MED and HIGH, and 7
// or 0x100 print as UNKNOWN.
TEST(UdCallout, Records)
{
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"hardware, master processor",
         callout(1, 6, 0, 227, 0x10, {0xF0}),
         {line("Callout type", "Hardware Callout"), line("Target", g_sentinel), line("CPU id", "0x10"),
          line("Deconfig State", "NO_DECONFIG"), line("GARD Error Type", "GARD_Fatal"),
          line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"hardware, path, reserved bytes set",
         callout(1, 0, 3, 1, 0xABC, g_path, 0x5A),
         {line("Callout type", "Hardware Callout"), line("Target", "Physical:/Sys0/Proc1"), line("CPU id", "0xABC"),
          line("Deconfig State", "UNKNOWN: 0x3"), line("GARD Error Type", "UNKNOWN: 0x1"),
          line("Priority", "SRCI_PRIORITY_NONE")}},
        {"procedure",
         callout(2, 1, 94, 0, 0),
         {line("Callout type", "Procedure Callout"), line("Procedure", "EPUB_PRC_GPU_ISOLATION_PROCEDURE"),
          line("Priority", "SRCI_PRIORITY_LOW")}},
        {"procedure without a name",
         callout(2, 7, 17, 0, 0),
         {line("Callout type", "Procedure Callout"), line("Procedure", "UNKNOWN: 0x11"),
          line("Priority", "UNKNOWN: 0x7")}},
        {"bus, master processor first",
         callout(3, 2, 7, 0, 0, testlog::concat({{0xF0}, g_path})),
         {line("Bus Type", "O_BUS_TYPE"), line("Target1", g_sentinel), line("Target2", "Physical:/Sys0/Proc1"),
          line("Priority", "SRCI_PRIORITY_MEDC")}},
        {"bus, second path at offset 25",
         callout(3, 3, 0, 0, 0, testlog::concat({g_path, {0xF0}})),
         {line("Bus Type", "UNKNOWN: 0x0"), line("Target1", "Physical:/Sys0/Proc1"), line("Target2", g_sentinel),
          line("Priority", "SRCI_PRIORITY_MEDB")}},
        {"clock",
         callout(4, 4, 3, 2, 255, {0x10}),
         {line("Clock Type", "OSCREFCLK_TYPE"), line("Deconfig State", "DELAYED_DECONFIG"),
          line("GARD Error Type", "GARD_Void"), line("Target", "Logical:"), line("Priority", "SRCI_PRIORITY_MEDA")}},
        {"part",
         callout(5, 5, 7, 1, 210, {0xF0}),
         {line("Part Type", "SPIVID_SLAVE_PART_TYPE"), line("Deconfig State", "DECONFIG"),
          line("GARD Error Type", "GARD_User_Manual"), line("Target", g_sentinel),
          line("Priority", "SRCI_PRIORITY_MED")}},
        {"part type 0",
         callout(5, 6, 0, 0, 0, {0xF0}),
         {line("Part Type", "UNKNOWN: 0x0"), line("Deconfig State", "NO_DECONFIG"),
          line("GARD Error Type", "GARD_NULL"), line("Target", g_sentinel), line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"clock part type",
         callout(5, 6, 8, 0, 0, {0xF0}),
         {line("Part Type", "UNKNOWN: 0x8"), line("Deconfig State", "NO_DECONFIG"),
          line("GARD Error Type", "GARD_NULL"), line("Target", g_sentinel), line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"sensor",
         callout(6, 6, 0x1234, 0, 0),
         {line("Callout type", "Sensor Callout"), line("Sensor ID", "0x1234"), line("Sensor Type", "UNKNOWN_SENSOR"),
          line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"type 0",
         callout(0, 6, 1, 2, 3),
         {line("Callout type", "UNKNOWN: 0x0"), line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"type 9",
         callout(9, 0x100, 1, 2, 3),
         {line("Callout type", "UNKNOWN: 0x9"), line("Priority", "UNKNOWN: 0x100")}},
    };
    // The whole vector is compared, so a missing, extra or reordered line fails the case. The name
    // is streamed into the failure message.
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserCallout>(c.data)) << c.name;
}

// A cut record prints the lines of its whole fields, then the bytes from the
// first field cut off.
TEST(UdCallout, TruncatedRecords)
{
    // Keeps the first i_len bytes. i_len must not exceed i_bytes.size(), or the iterator runs past
    // the end.
    auto l_cut = [](const Bytes& i_bytes, size_t i_len) { return Bytes(i_bytes.begin(), i_bytes.begin() + i_len); };
    // Type at offset 0, reserved bytes at 1–3, priority at 4–7, w0 at 8–11, w1 (230,
    // GARD_Predictive) at 12–15, w2 at 16–19 and the path at 20–24: 25 bytes in all.
    Bytes l_hw = callout(1, 6, 1, 230, 0x10, g_path);
    // Two five-byte paths at offsets 20 and 25 make 30 bytes.
    Bytes l_bus = callout(3, 2, 1, 0, 0, testlog::concat({g_path, g_path}));
    // The second word is 2, so a cut inside it dumps its two leading zero bytes.
    Bytes l_sensor = callout(6, 1, 0x42, 2, 0);

    // The expected dumps follow the offsets. Cutting l_hw at 10 leaves bytes 8–9 of w0, so 00 00
    // is dumped. A procedure cut at 12 prints in full, so it reads only w0. A bus cut at 15 dumps
    // bytes 12–14, so a bus still needs the whole 20-byte head even though it uses only w0.
    // Cutting l_hw at exactly 20 drops the Target line and dumps nothing. Cutting it at 23 dumps
    // the three path bytes present. Cutting l_bus at 27 keeps Target1 and dumps bytes 25–26.
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"empty", {}, {}},
        {"type only", {0x02}, {line("Callout type", "Procedure Callout")}},
        {"cut in the reserved bytes", {0x02, 0x00, 0x00},
         udtest::join({{line("Callout type", "Procedure Callout")}, udtest::dumpLines({0x00, 0x00})})},
        {"cut in the priority", {0x09, 0x00, 0x00, 0x00, 0x00, 0x06},
         udtest::join({{line("Callout type", "UNKNOWN: 0x9")}, udtest::dumpLines({0x00, 0x06})})},
        {"cut in the first union word", l_cut(l_hw, 10),
         udtest::join({{line("Callout type", "Hardware Callout"), line("Priority", "SRCI_PRIORITY_HIGH")},
                       udtest::dumpLines({0x00, 0x00})})},
        {"cut in the second union word", l_cut(l_sensor, 14),
         udtest::join({{line("Callout type", "Sensor Callout"), line("Sensor ID", "0x42"),
                        line("Priority", "SRCI_PRIORITY_LOW")},
                       udtest::dumpLines({0x00, 0x00})})},
        {"procedure needs no more than its word", l_cut(callout(2, 6, 5, 0, 0), 12),
         {line("Callout type", "Procedure Callout"), line("Procedure", "EPUB_PRC_TARSK_CODE"),
          line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"bus cut in the unused union bytes", l_cut(l_bus, 15),
         udtest::join({{line("Bus Type", "TULV_BUS_TYPE"), line("Priority", "SRCI_PRIORITY_MEDC")},
                       udtest::dumpLines({0x00, 0x00, 0x00})})},
        {"hardware without its path", l_cut(l_hw, 20),
         {line("Callout type", "Hardware Callout"), line("CPU id", "0x10"), line("Deconfig State", "DECONFIG"),
          line("GARD Error Type", "GARD_Predictive"), line("Priority", "SRCI_PRIORITY_HIGH")}},
        {"hardware path cut", l_cut(l_hw, 23),
         udtest::join({{line("Callout type", "Hardware Callout"), line("CPU id", "0x10"),
                        line("Deconfig State", "DECONFIG"), line("GARD Error Type", "GARD_Predictive"),
                        line("Priority", "SRCI_PRIORITY_HIGH")},
                       udtest::dumpLines({0x22, 0x01, 0x00})})},
        {"bus second path cut", l_cut(l_bus, 27),
         udtest::join({{line("Bus Type", "TULV_BUS_TYPE"), line("Target1", "Physical:/Sys0/Proc1"),
                        line("Priority", "SRCI_PRIORITY_MEDC")},
                       udtest::dumpLines({0x22, 0x01})})},
    };
    // Each cut is parsed as its own record, so no case depends on another.
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserCallout>(c.data)) << c.name;
}

// Property names are the labels with spaces removed and the first character lowercased: "CPU id"
// becomes "cPUid" and "GARD Error Type" becomes "gARDErrorType". The expected lines also pin
// whether each label is written as a stringValue or a numericValue.
TEST(UdCallout, Xml)
{
    Lines l_expected = {
        "<Property name=\"callouttype\" stringValue=\"Hardware Callout\"/>",
        "<Property name=\"target\" stringValue=\"Physical:/Sys0/Proc1\"/>",
        "<Property name=\"cPUid\" numericValue=\"0x10\"/>",
        "<Property name=\"deconfigState\" stringValue=\"NO_DECONFIG\"/>",
        "<Property name=\"gARDErrorType\" numericValue=\"UNKNOWN: 0x1\"/>",
        "<Property name=\"priority\" stringValue=\"SRCI_PRIORITY_HIGH\"/>",
    };
    // Here w1 is 1, which has no GARD name, so the value is "UNKNOWN: 0x1" in the numeric
    // attribute.
    EXPECT_EQ(l_expected, udtest::xmlLines<ERRORLOG::VoskUserDetailsParserCallout>(callout(1, 6, 0, 1, 0x10, g_path)));
}

} // namespace
