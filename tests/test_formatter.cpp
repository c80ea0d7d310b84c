// Formatter base and text formatter: line layout, number formats, the value
// printers and the table printers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <voskhashtables.h>
#include <voskparser.h>
#include <voskusrparser.h>
#include "testutil.h"

using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;
using testutil::TextCapture;
using Lines = std::vector<std::string>;

namespace
{

// The value passed to PrintString by a number printer.
template <class F>
std::string valueOf(F i_print)
{
    TextCapture l_cap;
    i_print(l_cap.parser);
    Lines l_lines = l_cap.lines();
    // Any result other than one 80-column line comes back whole in angle brackets, so a wrap or a
    // missing line shows in the failure message instead of making substr throw.
    if (l_lines.size() != 1 || l_lines[0].size() != 80)
        return "<" + l_cap.str() + ">";
    // The value starts at column 29, after "| ", the 25-column label and ": ", and fills 50
    // columns before the closing bar; trailing padding is stripped.
    std::string l_v = l_lines[0].substr(29, 50);
    return l_v.substr(0, l_v.find_last_not_of(' ') + 1);
}

TEST(CoreFormatter, LabelLineLayout)
{
    TextCapture l_cap;
    l_cap.parser.PrintString("Event Severity", "Recovered Error");
    // The label is padded to 25 columns (14 + 11) and the value to 50 (15 + 35), so with the bars
    // and ": " the line is 80 columns.
    EXPECT_EQ(l_cap.str(),
              "| Event Severity" + std::string(11, ' ') + ": Recovered Error" + std::string(35, ' ') + "|\n");
}

TEST(CoreFormatter, LabelsAreCutAndValuesWrapAtFiftyColumns)
{
    const std::string l_50(50, 'v');
    const std::string l_51 = l_50 + "w";
    const std::string l_101 = l_50 + l_50 + "w";
    struct Case
    {
        const char* label;
        const char* value;
        Lines       expected;
    };
    // A 30-character label keeps its first 25; 50 value characters fit on one line, 51 push the
    // last "w" onto a line with an empty label, and 101 take three lines; null and empty values
    // both print one blank.
    const Case l_cases[] = {
        {"A label of thirty characters!!", "x", {line("A label of thirty charact", "x")}},
        {"Label", l_50.c_str(), {line("Label", l_50)}},
        {"Label", l_51.c_str(), {line("Label", l_50), line("", "w")}},
        {"Label", l_101.c_str(), {line("Label", l_50), line("", l_50), line("", "w")}},
        {"Label", nullptr, {line("Label", " ")}},
        {"Label", "", {line("Label", " ")}},
        {nullptr, "x", {"| " + std::string(25, ' ') + ": x" + std::string(49, ' ') + "|"}},
        {"", "x", {line("", "x")}},
    };
    for (const Case& c : l_cases)
    {
        TextCapture l_cap;
        l_cap.parser.PrintString(c.label, c.value);
        EXPECT_EQ(l_cap.lines(), c.expected) << (c.label ? c.label : "(null)");
    }
    TextCapture l_cap;
    l_cap.parser.PrintString("Label", l_51.c_str());
    // The continuation line is spelled out here, without the line helper, to pin 25 blanks before
    // ": " when the label is empty.
    EXPECT_EQ(l_cap.lines()[1], "| " + std::string(25, ' ') + ": w" + std::string(49, ' ') + "|");
}

TEST(CoreFormatter, ControlBytesPrintAsDotsAndOtherBytesUnchanged)
{
    TextCapture l_cap;
    // Tab, escape, DEL and newline become dots; the bytes of a two-byte UTF-8 sequence pass
    // unchanged.
    l_cap.parser.PrintString("Tab\there", "a\x1b[2Jb\x7f\xc3\xa9\n");
    l_cap.parser.PrintHeading("\x1b]0;title\x07");
    Lines l_lines = l_cap.lines();
    ASSERT_EQ(l_lines.size(), 2u);
    // The UTF-8 bytes count as two columns, so ten value bytes leave 40 blanks of padding.
    EXPECT_EQ(l_lines[0], "| Tab.here" + std::string(17, ' ') + ": a.[2Jb.\xc3\xa9." + std::string(40, ' ') + "|");
    EXPECT_EQ(l_lines[1], heading(".]0;title."));
    // Two lines of 80 characters plus a newline each: nothing is dropped or added.
    EXPECT_EQ(l_cap.str().size(), 2u * 81);
}

TEST(CoreFormatter, HeadingIsCentredWithTheExtraBlankOnTheRight)
{
    struct Case
    {
        std::string text;
        size_t      lead;
    };
    // The lead is (78 - length) / 2 rounded down and the odd blank goes right: 10 characters give
    // 34 on each side, 11 give 33 and 34, 77 and 78 give no lead, and an empty heading gives 39.
    const Case l_cases[] = {{std::string(10, 'h'), 34}, {std::string(11, 'h'), 33}, {std::string(77, 'h'), 0},
                            {std::string(78, 'h'), 0},  {"", 39}};
    for (const Case& c : l_cases)
    {
        TextCapture l_cap;
        l_cap.parser.PrintHeading(c.text.c_str());
        std::string l_expect =
            "|" + std::string(c.lead, ' ') + c.text + std::string(78 - c.lead - c.text.size(), ' ') + "|\n";
        EXPECT_EQ(l_cap.str(), l_expect) << c.text.size();
    }
    TextCapture l_long;
    std::string l_100;
    for (int i = 0; i < 100; ++i)
        l_100 += static_cast<char>('a' + i % 26);
    l_long.parser.PrintHeading(l_100.c_str());
    // A 100-character heading is cut to its first 78; a null heading prints a blank line instead
    // of nothing.
    l_long.parser.PrintHeading(static_cast<const char*>(nullptr));
    EXPECT_EQ(l_long.lines(), (Lines{"|" + l_100.substr(0, 78) + "|", blank()}));
}

TEST(CoreFormatter, BeginFormatsTheHeadingAndEndIsADivider)
{
    TextCapture l_cap;
    // Begin formats its printf-style arguments and prints the result as a heading.
    l_cap.parser.Begin("%s - 0x%08X", "Platform Event Log", 0x1234u);
    // The 120 formatted characters are cut to 78: all 60 a's, then 18 b's.
    l_cap.parser.Begin("%s%s", std::string(60, 'a').c_str(), std::string(60, 'b').c_str());
    // End prints the same divider as PrintDivider.
    l_cap.parser.End();
    l_cap.parser.PrintDivider();
    l_cap.parser.PrintBlank();
    EXPECT_EQ(l_cap.lines(), (Lines{heading("Platform Event Log - 0x00001234"),
                                    "|" + std::string(60, 'a') + std::string(18, 'b') + "|", divider(), divider(),
                                    blank()}));
    EXPECT_EQ(divider(), "|" + std::string(78, '-') + "|");
}

TEST(CoreFormatter, HexDumpLayout)
{
    const uint8_t l_five[] = {0x41, 0x42, 0x43, 0x0A, 0x3C};
    TextCapture l_cap;
    l_cap.parser.PrintHexDump(l_five, sizeof(l_five));
    // The line holds the offset, the hex in groups of four bytes padded to full width, then the
    // character column, where 0x0A and 0x3C print as dots.
    EXPECT_EQ(l_cap.lines(), (Lines{"|   00000000     4142430A  3C" + std::string(31, ' ') + "ABC.." +
                                    std::string(14, ' ') + "|"}));

    uint8_t l_bytes[33];
    for (int i = 0; i < 33; ++i)
        l_bytes[i] = static_cast<uint8_t>(0x20 + i);
    TextCapture l_full;
    // 17 bytes give a full 16-byte line and a one-byte line; each call starts its offsets at zero,
    // and a length of zero prints nothing.
    l_full.parser.PrintHexDump(l_bytes, 17);
    l_full.parser.PrintHexDump(l_bytes + 16, 17);
    l_full.parser.PrintHexDump(l_bytes, 0);
    // The character column prints '&', '<' and '>' as dots as well as control bytes.
    EXPECT_EQ(l_full.lines(),
              (Lines{"|   00000000     20212223  24252627  28292A2B  2C2D2E2F      !\"#$%.'()*+,-./   |",
                     "|   00000010     30" + std::string(41, ' ') + "0" + std::string(18, ' ') + "|",
                     "|   00000000     30313233  34353637  38393A3B  3C3D3E3F     0123456789:;.=.?   |",
                     "|   00000010     40" + std::string(41, ' ') + "@" + std::string(18, ' ') + "|"}));
}

TEST(CoreFormatter, HexWordsTakeTwoLines)
{
    const uint32_t l_words[8] = {1, 2, 3, 4, 5, 6, 7, 0xABCDEF01};
    TextCapture l_cap;
    // Four words per line; the labels number them 2 to 9.
    l_cap.parser.PrintHexWords(l_words);
    EXPECT_EQ(l_cap.lines(), (Lines{line("Hex Words 2 - 5", "00000001 00000002 00000003 00000004"),
                                    line("Hex Words 6 - 9", "00000005 00000006 00000007 ABCDEF01")}));
}

TEST(CoreFormatter, NumberFormatsGetTheArgumentTheyExpect)
{
    struct Case
    {
        const char* fmt;
        uint32_t    value;
        const char* expected;
    };
    // %d and %i read the 32-bit value as signed, so 0x80000000 gives -2147483648; with l or ll it
    // is zero-extended and stays positive; %hhu keeps the low byte, 0x1FF giving 255; %f converts
    // it, 3 giving 3.000000.
    const Case l_cases[] = {
        {"0x%08X", 0x1234, "0x00001234"},
        {"%d", 0x80000000u, "-2147483648"},
        {"%i", 0xFFFFFFFFu, "-1"},
        {"%u", 0x80000000u, "2147483648"},
        {"%.16lX", 0xFFFFFFFFu, "00000000FFFFFFFF"},
        {"%.8lX", 0x12, "00000012"},
        {"%#016lX", 0xABC, "0X00000000000ABC"},
        {"%lld", 0xFFFFFFFFu, "4294967295"},
        {"%ld", 0x80000000u, "2147483648"},
        {"%04X", 0x12, "0012"},
        {"%hhu", 0x1FF, "255"},
        {"%c", 'A', "A"},
        {"Value %d units, 100%%", 7, "Value 7 units, 100%"},
        {"no conversion", 7, "no conversion"},
        {"%f", 3, "3.000000"},
        // Shapes that would take a pointer or a second argument are shown as
        // they stand.
        {"%s", 0x1234, "%s"},
        {"%n", 0, "%n"},
        {"%*d", 5, "%*d"},
        {"%d %d", 5, "%d %d"},
        {"%", 5, "%"},
    };
    for (const Case& c : l_cases)
        EXPECT_EQ(valueOf([&](VoskParser& p) { p.PrintNumber("L", c.fmt, c.value); }), c.expected) << c.fmt;

    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintNumberUint64("L", "0x%016llX", 1); }), "0x0000000000000001");
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintNumberUint64("L", "%llu", 0xFFFFFFFFFFFFFFFFull); }),
              "18446744073709551615");
    // With no length modifier, only the low 32 bits of a 64-bit value are used: 0x100000002 under
    // %X gives 2.
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintNumberUint64("L", "%X", 0x100000002ull); }), "2");
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintFloatNumber("L", "%f", 1.5f); }), "1.500000");
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintFloatNumber("L", "%.1e", -250.0f); }), "-2.5e+02");
    // A float under %d is truncated toward zero, 2.7 giving 2; 1e30, beyond the integer range,
    // gives 0.
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintFloatNumber("L", "%d", 2.7f); }), "2");
    EXPECT_EQ(valueOf([](VoskParser& p) { p.PrintFloatNumber("L", "%d", 1e30f); }), "0");
}

TEST(CoreFormatter, FormattedNumbersAreCutAtSeventySevenCharacters)
{
    // 99 x's plus the digit make 100 characters; only 77 are kept, split 50 and 27 across two
    // lines, and the digit never shows.
    std::string l_fmt = std::string(99, 'x') + "%d";
    TextCapture l_cap;
    l_cap.parser.PrintNumber("L", l_fmt.c_str(), 5);
    EXPECT_EQ(l_cap.lines(), (Lines{line("L", std::string(50, 'x')), line("", std::string(27, 'x'))}));
    TextCapture l_u64;
    l_u64.parser.PrintNumberUint64("L", l_fmt.c_str(), 5);
    EXPECT_EQ(l_u64.lines(), l_cap.lines());
}

TEST(CoreFormatter, ValuePrinters)
{
    BCD_time8_t l_ts;
    // Each byte holds two BCD digits; they print as month/day/year then hours:minutes:seconds, and
    // the eighth byte is not shown.
    const uint8_t l_tsBytes[] = {0x20, 0x18, 0x05, 0x17, 0x13, 0x45, 0x09, 0x33};
    memcpy(&l_ts, l_tsBytes, sizeof(l_ts));
    TextCapture l_cap;
    VoskParser& p = l_cap.parser;
    p.PrintTimeStamp("Created at", l_ts);
    p.PrintBool("B", true);
    p.PrintBool("B", false);
    // The mask is tested against the value: bit 0x01 is clear in 0x10 (Disabled) and set in 0x11
    // (Enabled).
    p.PrintFlag("F", 0x10, 0x01);
    p.PrintFlag("F", 0x11, 0x01);
    p.PrintUnknown("U", 31, 8);
    // Reference codes are right-aligned in eight columns and cut at 32: "AB" gets six leading
    // blanks, and 40 r's keep 32.
    p.PrintAsciiString("AB");
    p.PrintAsciiString(std::string(40, 'r').c_str());
    p.PrintMachineType("TYPEMODL");
    p.PrintSerialNumber("SERIALNUMBER");
    // When the top bytes name a known type, the result is that name plus the low 16 bits as four
    // lowercase hex digits; 0x12345678 matches no type and prints whole in hex.
    p.PrintMruId(0x00010005);
    p.PrintMruId(0x01040A0B);
    p.PrintMruId(0x12345678);
    // Neither form of PrintSectionEnd adds a line; the expected list ends with the MRU lines.
    p.PrintSectionEnd(false);
    p.PrintSectionEnd(true);
    EXPECT_EQ(l_cap.lines(), (Lines{
                                 line("Created at", "05/17/2018 13:45:09"),
                                 line("B", "True"),
                                 line("B", "False"),
                                 line("F", "Disabled"),
                                 line("F", "Enabled"),
                                 line("U", "Unknown - 0x0000001F"),
                                 line("Reference Code", "      AB"),
                                 line("Reference Code", std::string(32, 'r')),
                                 line("Machine Type Model", "TYPEMODL"),
                                 line("Serial Number", "SERIALNUMBER"),
                                 line("MFG Replacement Unit Id", "PROC_CHIP-0005"),
                                 line("MFG Replacement Unit Id", "CARD_VRM-0a0b"),
                                 line("MFG Replacement Unit Id", "0x12345678"),
                             }));
}

TEST(CoreFormatter, FloatFromNetworkOrder)
{
    const uint8_t l_wire[4] = {0x3F, 0xC0, 0x00, 0x00}; // 1.5 in big-endian
    float l_f;
    memcpy(&l_f, l_wire, sizeof(l_f));
    // On a little-endian host the bytes read 1.5 only after swapping, so this checks that
    // HandleFloatNumber converts from network order.
    EXPECT_EQ(VoskParser::HandleFloatNumber(l_f), 1.5f);
}

TEST(CoreFormatter, TablePrinters)
{
    TextCapture l_cap;
    VoskParser& p = l_cap.parser;
    p.PrintSeverity(0x00);
    p.PrintSeverity(0x76);
    p.PrintEventType(5);
    // A code missing from its table prints "Unknown -" and the code in hex: event type 5 and
    // priority 0 here.
    p.PrintEventType(0x00);
    p.PrintFailingSubSystem(0x57);
    p.PrintFailingSubSystem(0x8C);
    p.PrintCalloutPriority(6);
    p.PrintCalloutPriority(0);
    // Flag words are bitmasks: each set bit found in the table gets its own line, the first under
    // the label and the rest with an empty label; a zero word prints "None declared".
    p.PrintActions(0xA000);
    p.PrintActions(0);
    p.PrintTermState(0);
    p.PrintTermState(0x83000000);
    p.PrintClockState(0x0100);
    EXPECT_EQ(l_cap.lines(), (Lines{
                                 line("Event Severity", "Informational Event"),
                                 line("Event Severity", "Symptom Diag Err"),
                                 line("Event Type", "Unknown - 0x00000005"),
                                 line("Event Type", "Not Applicable"),
                                 line("Subsystem", "CEC Hardware: CEC Chip Interface"),
                                 line("Subsystem", "Digital Power Supply Subsystem"),
                                 line("Priority", "Mandatory, replace all with this type as a unit"),
                                 line("Priority", "Unknown - 0x00000000"),
                                 line("Action Flags", "Report Externally"),
                                 line("", "Service Action Required"),
                                 line("Action Flags", "None declared"),
                                 line("Error Status Flags", "None declared"),
                                 line("Error Status Flags", "Hardware CheckStop"),
                                 line("", "One or more resources deconfigured"),
                                 line("", "One or more resources persistently deconfigured"),
                                 line("Clock State", "Mainstore clocks started"),
                             }));
}

TEST(CoreFormatter, TableItemWithoutLabelRow)
{
    // Code 1 appears twice; only the first match prints.
    const vosk::HashItem<> l_table[] = {{1, "one"}, {2, "two"}, {1, "uno"}};
    TextCapture l_cap;
    l_cap.parser.PrintTableItem<uint32_t, const char*>(1, "Num", l_table, 3);
    l_cap.parser.PrintTableItem<uint32_t, const char*>(3, "Num", l_table, 3);
    // With a null label a missing code prints nothing at all, and a found code prints its text
    // with an empty label.
    l_cap.parser.PrintTableItem<uint32_t, const char*>(3, nullptr, l_table, 3);
    l_cap.parser.PrintTableItem<uint32_t, const char*>(2, nullptr, l_table, 3);
    EXPECT_EQ(l_cap.lines(), (Lines{line("Num", "one"), line("Num", "Unknown - 0x00000003"), line("", "two")}));
}

TEST(CoreFormatter, ActionStatus)
{
    TextCapture l_cap;
    // The state code picks the first line from the state table; each true flag adds its own
    // acknowledgement line, the first flag's before the second's; with code 0 and both flags
    // false, one blank value is printed.
    l_cap.parser.PrintActionStatus(true, 0x43, true);
    l_cap.parser.PrintActionStatus(false, 0x00, false);
    l_cap.parser.PrintActionStatus(false, 0x46, true);
    EXPECT_EQ(l_cap.lines(), (Lines{line("Action Status", "Committed"), line("", "Pello-Acknowledged"),
                                    line("", "Brel-Acknowledged"), line("Action Status", " "),
                                    line("Action Status", "Not Reported to Opr Sys"), line("", "Brel-Acknowledged")}));
    EXPECT_STREQ(l_cap.parser.LookUpState(0x43), "Committed");
    EXPECT_EQ(l_cap.parser.LookUpState(0x41), nullptr);
    EXPECT_EQ(l_cap.parser.LookUpState(0x00), nullptr) << "the label row is never searched";
    EXPECT_STREQ(l_cap.parser.LookUpSeverity(0x00), "Informational Event");
    EXPECT_STREQ(l_cap.parser.LookUpSeverity(0x61), "Diagostic error, resource w/incorrect results");
    // A severity code missing from the table gives null.
    EXPECT_EQ(l_cap.parser.LookUpSeverity(0x99), nullptr);
}

TEST(CoreFormatter, ProcedureNumbersPrintTheirDescriptions)
{
    struct Case
    {
        const char* name;
        size_t      descriptions;
    };
    // Names in the map print one description line; an unknown name, a change of case or an empty
    // name prints only the name.
    const Case l_cases[] = {{"ZorvSP01", 1}, {"ZorvSP90", 1}, {"PWR1900", 1}, {"PWR2402", 1},
                            {"ZorvSP11", 0}, {"zorvsp01", 0}, {"", 0}};
    for (const Case& c : l_cases)
    {
        TextCapture l_cap;
        l_cap.parser.PrintProcNumber(c.name);
        Lines l_lines = l_cap.lines();
        ASSERT_EQ(l_lines.size(), 1 + c.descriptions) << c.name;
        EXPECT_EQ(l_lines[0], line("Procedure Number", c.name));
        for (size_t i = 1; i < l_lines.size(); ++i)
            EXPECT_EQ(l_lines[i].substr(0, 29), line("Description", "x").substr(0, 29));
    }
    // The map has 65 entries, each with a non-empty name and a description of at most 499
    // characters.
    EXPECT_EQ(voskProcMapSz, 65);
    for (int i = 0; i < voskProcMapSz; ++i)
    {
        EXPECT_GT(strlen(voskProcMap[i].ProcName), 0u);
        EXPECT_GT(strlen(voskProcMap[i].Description), 0u);
        EXPECT_LE(strlen(voskProcMap[i].Description), 499u);
    }
}

TEST(CoreFormatter, EveryLineIsEightyColumns)
{
    TextCapture l_cap;
    VoskParser& p = l_cap.parser;
    uint8_t l_bytes[100];
    for (int i = 0; i < 100; ++i)
        l_bytes[i] = static_cast<uint8_t>(i * 7);
    // A 200-character heading, a 100-byte dump, over-long label and value, a null label and every
    // action flag: every resulting line must still be 80 columns between bars.
    p.Begin("%s", std::string(200, 'x').c_str());
    p.PrintHexDump(l_bytes, 100);
    p.PrintString(std::string(90, 'l').c_str(), std::string(333, 'v').c_str());
    p.PrintNumber(nullptr, "%u", 1);
    p.PrintActions(0xFFFF);
    p.End();
    for (const std::string& l : l_cap.lines())
    {
        EXPECT_EQ(l.size(), 80u) << l;
        EXPECT_EQ(l.front(), '|');
        EXPECT_EQ(l.back(), '|');
    }
}

} // namespace

TEST(FormatValue, IntegerConversionsMatchPrintf)
{
    // Integer formats are formatted without printf; every shape of them must
    // give printf's text, for 32-bit and long arguments alike.
    const char* const l_formats32[] = {"%d",     "%i",   "%u",     "%x",      "%X",      "0x%08X", "%08X",
                                       "%8d",    "%-8d", "%-08u",  "%.4X",    "%8.4X",   "%08.4X", "%.0u",
                                       "%3.0d",  "%02d", "[%5u]",  "0x%.2X h", "%-3x|",  "%010d",  "%.12d",
                                       "%0-6X;", "%1d",  "v %d %%"};
    const char* const l_formats64[] = {"%lu", "%llX", "0x%016llX", "%ld", "%lld", "%-20lu|", "%.3llx", "%020lld",
                                       "%jd", "%zu"};
    const uint64_t l_values[] = {0, 1, 9, 10, 255, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000ULL,
                                 0x7FFFFFFFFFFFFFFFULL, 0x8000000000000000ULL, 0xFFFFFFFFFFFFFFFFULL, 1234567};
    char l_expected[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    for (const char* f : l_formats32)
        for (uint64_t v : l_values)
        {
            // snprintf on the same format and argument gives the expected text; each value is
            // first truncated to 32 bits, so 0x100000000 prints as 0.
            snprintf(l_expected, sizeof(l_expected), f, static_cast<uint32_t>(v));
            EXPECT_EQ(vosk::FormatValue(f, static_cast<uint32_t>(v)), l_expected) << f << " " << v;
        }
    for (const char* f : l_formats64)
        for (uint64_t v : l_values)
        {
            // The 64-bit formats get the full value, so the signed ones show 0x8000000000000000
            // and above as negative.
            snprintf(l_expected, sizeof(l_expected), f, static_cast<unsigned long long>(v));
            EXPECT_EQ(vosk::FormatValue(f, v), l_expected) << f << " " << v;
        }
#pragma GCC diagnostic pop
}
