// Strings, string sets, sensor, build and system-state records of the
// error-log component, and all record kinds of the component end to end.

#include <gtest/gtest.h>

#include <qvfwUdIds.h>
#include <voskudbuild.h>
#include <voskudsensor.h>
#include <voskudstring.h>
#include <voskudsysstate.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// Shared by the single-parser tests: a name for failure messages, the record bytes, and the lines
// expected in order.
struct Case
{
    const char* name;
    Bytes       data;
    Lines       lines;
};

// Parses each case as a separate record and compares the whole line vector.
template <class Parser>
void expectLines(const std::vector<Case>& i_cases)
{
    for (const Case& c : i_cases)
        EXPECT_EQ(c.lines, udtest::textLines<Parser>(c.data)) << c.name;
}

// Strings are separated by NULs. An empty string, as between the two NULs here, prints no line. A
// final string without its NUL is still printed, and empty input prints nothing.
TEST(UdStrings, Strings)
{
    expectLines<ERRORLOG::VoskUserDetailsParserString>({
        {"empty", {}, {}},
        {"empty string between two", Buf().str("ab").u8(0).u8(0).str("cd").u8(0),
         {line("String data", "ab"), line("String data", "cd")}},
        {"last string without its NUL", Buf().str("ab").u8(0).str("ef"),
         {line("String data", "ab"), line("String data", "ef")}},
    });
}

// Descriptions and texts alternate, each ending in a NUL. Unlike plain strings, an empty
// description or text still prints a line with an empty label or value. A description left without
// a text is dumped together with its NUL, and a cut description is dumped whole.
TEST(UdStrings, StringSets)
{
    expectLines<ERRORLOG::VoskUserDetailsParserStringSet>({
        {"one pair", Buf().str("Reason").u8(0).str("timeout").u8(0), {line("Reason", "timeout")}},
        {"empty description and text", Buf().u8(0).str("x").u8(0).str("Empty").u8(0).u8(0),
         {line("", "x"), line("Empty", "")}},
        {"last text without its NUL", Buf().str("Reason").u8(0).str("time"), {line("Reason", "time")}},
        // A description with no text before the end is shown as bytes.
        {"description without text", Buf().str("A").u8(0).str("B").u8(0).str("Reason").u8(0),
         udtest::join({{line("A", "B")}, udtest::dumpLines(Buf().str("Reason").u8(0))})},
        {"description cut", Buf().str("Reas"), udtest::dumpLines(Buf().str("Reas"))},
    });
}

// A sensor record is exactly 12 bytes: a u32 FRU id, three ignored bytes (0xAA here), a u8 sensor
// number and a u32 priority. The FRU id prints with at least two hex digits ("0x07", "0x12345")
// and the sensor number with exactly two. Any other length prints the actual and expected lengths,
// then dumps the whole buffer.
TEST(UdStrings, Sensor)
{
    // 4 + 4 + 4 + 1 = 13 bytes, one more than the record.
    Bytes l_long = Buf().u32(1).u32(5).u32(2).u8(0);
    // 4 + 4 + 3 = 11 bytes, one fewer than the record.
    Bytes l_short = Buf().u32(1).u32(5).fill(3, 0);
    expectLines<ERRORLOG::VoskUserDetailsParserSensor>({
        {"named priority", Buf().u32(0x12345).fill(3, 0xAA).u8(5).u32(2),
         {line("Faulty FRU ID", "0x12345"), line("Faulty Sensor Number", "0x05"),
          line("Priority", "SRCI_PRIORITY_MEDC")}},
        {"priority without a name", Buf().u32(0x7).fill(3, 0).u8(0xA0).u32(7),
         {line("Faulty FRU ID", "0x07"), line("Faulty Sensor Number", "0xA0"), line("Priority", "UNKNOWN: 0x7")}},
        {"13 bytes", l_long,
         udtest::join({{line("Sensor Buffer length", "0xD"), line("Expected length", "0xC")},
                       udtest::dumpLines(l_long)})},
        {"11 bytes", l_short,
         udtest::join({{line("Sensor Buffer length", "0xB"), line("Expected length", "0xC")},
                       udtest::dumpLines(l_short)})},
    });
}

// A build record is 28 bytes: a u32 date, a u32 time and a 20-byte tag. The date is right-aligned
// in eight columns ("     123"). The time is zero-padded to at least four digits ("0930") but not
// truncated ("12345"). A tag filling all 20 bytes with no NUL still prints whole.
TEST(UdStrings, Build)
{
    // 8 + 19 = 27 and 8 + 21 = 29 bytes bracket the expected 28.
    Bytes l_short = Buf().u32(20180517).u32(930).fixed("tag", 19);
    Bytes l_long = Buf().u32(20180517).u32(930).fixed("tag", 21);
    expectLines<ERRORLOG::VoskUserDetailsParserBuild>({
        {"record", Buf().u32(20180517).u32(930).fixed("fw-1.2", 20),
         {line("Build Date", "20180517"), line("Build Time", "0930"), line("Build Tag", "fw-1.2")}},
        {"short date, tag of 20 characters", Buf().u32(123).u32(12345).str("ABCDEFGHIJKLMNOPQRST"),
         {line("Build Date", "     123"), line("Build Time", "12345"), line("Build Tag", "ABCDEFGHIJKLMNOPQRST")}},
        {"27 bytes", l_short,
         udtest::join({{line("Build Buffer length", "0x1B"), line("Expected length", "0x1C")},
                       udtest::dumpLines(l_short)})},
        {"29 bytes", l_long,
         udtest::join({{line("Build Buffer length", "0x1D"), line("Expected length", "0x1C")},
                       udtest::dumpLines(l_long)})},
    });
}

// The first two bytes print in decimal as the major and minor step, and any further bytes are
// dumped. With fewer than two bytes, the lengths are printed and the bytes present are dumped,
// which is none for empty input.
TEST(UdStrings, SysState)
{
    expectLines<ERRORLOG::VoskUserDetailsParserSysState>({
        {"two bytes", {0x0A, 0x03}, {line("Current Major Istep", "10"), line("Current Minor Istep", "3")}},
        {"further state bytes",
         {0x0A, 0x03, 0x01, 0x02},
         udtest::join(
             {{line("Current Major Istep", "10"), line("Current Minor Istep", "3")}, udtest::dumpLines({0x01, 0x02})})},
        {"one byte",
         {0x0A},
         udtest::join(
             {{line("State Buffer length", "0x1"), line("Expected length", "0x2")}, udtest::dumpLines({0x0A})})},
        {"empty", {}, {line("State Buffer length", "0x0"), line("Expected length", "0x2")}},
    });
}

// One section of every kind these parsers decode, through the command line.
struct Section
{
    // The subsection type under which the body is logged, which selects the parser.
    uint8_t sst;
    Bytes   body;
    Lines   lines;
};

// The order matters: the end-to-end tests match the decoded sections to these entries by index.
std::vector<Section> allKinds()
{
    return {
        {VOSK_UDT_STRING, Buf().str("hello").u8(0), {line("String data", "hello")}},
        {VOSK_UDT_TARGET,
         Buf().u32(0x00050000).u32(3).u32(5).u32(20).u32(0x0F7ABB7C).bytes({0x22, 0x01, 0x00, 0x05, 0x01}).u32(0),
         {line("Target", "HUID = 0x00050000"), line("  ATTR_CLASS", "CLASS_CHIP"), line("  ATTR_TYPE", "TYPE_PROC"),
          line("  ATTR_MODEL", "MODEL_VINDRA"), line("  ATTR_PHYS_PATH", "Physical:/Sys0/Proc1")}},
        {VOSK_UDT_LOGREGISTER, Buf().u32(0xFFFFFFFF).u8(1).u8(3),
         {line("LogRegister", "Target: MASTER_PROCESSOR_CHIP_TARGET_SENTINEL"),
          line("AccessType", "DeviceFW::PRESENT - not logged")}},
        {VOSK_UDT_CALLOUT, Buf().u8(2).fill(3, 0).u32(6).u32(85).u32(0).u32(0),
         {line("Callout type", "Procedure Callout"), line("Procedure", "EPUB_PRC_QV_CODE"),
          line("Priority", "SRCI_PRIORITY_HIGH")}},
        {VOSK_UDT_SENSOR, Buf().u32(0x2A).fill(3, 0).u8(3).u32(0),
         {line("Faulty FRU ID", "0x2A"), line("Faulty Sensor Number", "0x03"), line("Priority", "SRCI_PRIORITY_NONE")}},
        {VOSK_UDT_STRING_SET, Buf().str("Reason").u8(0).str("timeout").u8(0), {line("Reason", "timeout")}},
        {VOSK_UDT_BUILD, Buf().u32(20240101).u32(1200).fixed("tag", 20),
         {line("Build Date", "20240101"), line("Build Time", "1200"), line("Build Tag", "tag")}},
        {VOSK_UDT_SYSSTATE, {0x07, 0x02}, {line("Current Major Istep", "7"), line("Current Minor Istep", "2")}},
    };
}

// Builds one log with one user-data section per kind, each under the component id, the entry's
// subsection type and version 1, in allKinds order.
testlog::Bytes allKindsLog()
{
    testlog::LogBuilder l_builder;
    l_builder.creator('B');
    for (const Section& s : allKinds())
        l_builder.ud(qvfw::VOSK_COMP_ID, s.sst, 1, s.body);
    return l_builder.build();
}

TEST(UdVoskEndToEnd, EveryKindDecodedInText)
{
    auto l_run = testutil::run({"-d", "-S"}, allKindsLog());
    // ASSERT stops the test here, since the lines of a failed run cannot be matched.
    ASSERT_EQ(0, l_run.status) << l_run.err;
    std::vector<Section> l_kinds = allKinds();
    // Index i is the i-th user-data section of the output, so this relies on the tool printing
    // sections in the order they were built.
    for (size_t i = 0; i < l_kinds.size(); ++i)
        EXPECT_EQ(l_kinds[i].lines, udtest::udBody(l_run.lines(), static_cast<int>(i)))
            << "subsection " << int(l_kinds[i].sst);
}

TEST(UdVoskEndToEnd, EveryKindDecodedInXml)
{
    // The directory outlives the run so the written XML file can be read afterwards.
    testutil::TempDir l_dir;
    auto l_run = testutil::run({"-d", "-S", "-X", "-o", l_dir.path()}, allKindsLog());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    // A substring search checks only that each property appears, not its order or the lines around
    // it.
    for (const char* l_expected : {
             "<Property name=\"stringdata\" stringValue=\"hello\"/>",
             "<Property name=\"target\" numericValue=\"HUID = 0x00050000\"/>",
             "<Property name=\"ATTRPHYSPATH\" stringValue=\"Physical:/Sys0/Proc1\"/>",
             "<Property name=\"accessType\" stringValue=\"DeviceFW::PRESENT - not logged\"/>",
             "<Property name=\"procedure\" stringValue=\"EPUB_PRC_QV_CODE\"/>",
             "<Property name=\"faultyFRUID\" numericValue=\"0x2A\"/>",
             "<Property name=\"reason\" stringValue=\"timeout\"/>",
             "<Property name=\"buildTag\" stringValue=\"tag\"/>",
             "<Property name=\"currentMinorIstep\" numericValue=\"2\"/>",
         })
        EXPECT_NE(std::string::npos, l_xml.find(l_expected)) << l_expected;
}

} // namespace
