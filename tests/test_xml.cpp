// The XML formatter and the XML files of the display operation.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <voskxmlparser.h>
#include "logbuilder.h"
#include "testutil.h"

using namespace testlog;
using namespace testutil;

namespace
{

// Runs the given calls on a fresh XmlCapture's parser and returns what it wrote, split into lines.
// A fresh capture per call keeps elements left open by one case out of the next.
std::vector<std::string> xmlOf(const std::function<void(VoskXmlParser&)>& i_calls)
{
    XmlCapture l_cap;
    i_calls(l_cap.parser);
    return l_cap.lines();
}

// Lists every entry of the directory by name, whether file, link, FIFO or subdirectory. Sorting
// makes comparisons independent of the order the file system returns them in.
std::vector<std::string> filesIn(const std::string& i_dir)
{
    std::vector<std::string> l_names;
    for (const auto& e : std::filesystem::directory_iterator(i_dir))
        l_names.push_back(e.path().filename().string());
    std::sort(l_names.begin(), l_names.end());
    return l_names;
}

// Builds the expected self-closing Property element, e.g. prop("value", "numericValue", "5") gives
// <Property name="value" numericValue="5"/>.
std::string prop(const std::string& i_name, const std::string& i_attr, const std::string& i_value)
{
    return "<Property name=\"" + i_name + "\" " + i_attr + "=\"" + i_value + "\"/>";
}

} // namespace

TEST(XmlFormatter, ValueLines)
{
    const BCD_time8_t l_ts = {0, 0x05, 0x17, 0x13, 0x45, 0x09, 0x33};
    BCD_time8_t l_time = l_ts;
    // The year's bytes are written in memory order as 0x20 then 0x18. The expected time text reads
    // them as 2018, with the month, day, hour, minute and second bytes 05, 17, 13, 45 and 09.
    reinterpret_cast<uint8_t*>(&l_time.year)[0] = 0x20;
    reinterpret_cast<uint8_t*>(&l_time.year)[1] = 0x18;
    // PrintHexWords numbers its eight words from 2 to 9, each shown as eight upper-case hex
    // digits.
    const uint32_t l_words[8] = {1, 2, 3, 4, 5, 6, 7, 0xCAFEF00D};
    struct Case
    {
        const char*                        name;
        std::function<void(VoskXmlParser&)> calls;
        std::vector<std::string>           lines;
    };
    // Each case's name goes to SCOPED_TRACE, so a failure shows which calls produced the wrong
    // lines.
    const Case l_cases[] = {
        {"string", [](VoskXmlParser& p) { p.PrintString("Event Severity", "Recovered Error"); },
         {prop("eventSeverity", "stringValue", "Recovered Error")}},
        {"entities", [](VoskXmlParser& p) { p.PrintString("Label", "a<b&c\"d\"e'f>g"); },
         {prop("label", "stringValue", "a&lt;b&amp;c&quot;d&quot;e&apos;f&gt;g")}},
        {"empty and null", [](VoskXmlParser& p) {
             // An empty value prints "UNDEFINED", while a null label or a null value prints
             // nothing, so these three calls give one line.
             p.PrintString("Label", "");
             p.PrintString(nullptr, "x");
             p.PrintString("Label", nullptr);
         },
         {prop("label", "stringValue", "UNDEFINED")}},
        {"numbers", [](VoskXmlParser& p) {
             // A null label still prints, with an empty name. The format's own text is escaped
             // like any value, and an empty format gives an empty value.
             p.PrintNumber(nullptr, "%d", 5);
             p.PrintNumber("Value", "<%u>&", 7);
             p.PrintNumber("Empty", "", 7);
             // 0x80000000 passed through "%d" is printed as the signed int -2147483648.
             p.PrintNumber("Signed", "%d", 0x80000000);
             // "%.16lX" pads the 32-bit value to 16 hex digits.
             p.PrintNumber("Wide", "%.16lX", 0xFFFFFFFF);
             p.PrintNumberUint64("Big", "0x%016llX", 1);
             p.PrintFloatNumber("Float", "%f", 1.5f);
         },
         {prop("", "numericValue", "5"), prop("value", "numericValue", "&lt;7&gt;&amp;"),
          prop("empty", "numericValue", ""), prop("signed", "numericValue", "-2147483648"),
          prop("wide", "numericValue", "00000000FFFFFFFF"), prop("big", "numericValue", "0x0000000000000001"),
          prop("float", "numericValue", "1.500000")}},
        {"long number text is not cut", [](VoskXmlParser& p) { p.PrintNumber("N", (std::string(100, 'x') + "%d").c_str(), 1); },
         {prop("n", "numericValue", std::string(100, 'x') + "1")}},
        {"unknown, bool, flag", [](VoskXmlParser& p) {
             // PrintUnknown prints 31 as 0x0000001F; the third argument does not show in the line.
             p.PrintUnknown("Label", 31, 2);
             p.PrintBool("Flag", true);
             p.PrintBool("Flag", false);
             // A flag is Enabled when value and mask share a bit: 0x11 & 0x01 is 1, while 0x10 &
             // 0x01 is 0.
             p.PrintFlag("Additional Sections", 0x11, 0x01);
             p.PrintFlag("Additional Sections", 0x10, 0x01);
         },
         {prop("label", "hexValue", "0x0000001F"), prop("flag", "booleanValue", "True"),
          prop("flag", "booleanValue", "False"), "<Flag name=\"additionalSections\" value=\"Enabled\"/>",
          "<Flag name=\"additionalSections\" value=\"Disabled\"/>"}},
        {"time", [l_time](VoskXmlParser& p) { p.PrintTimeStamp("Created at", l_time); },
         {prop("createdat", "timeValue", "2018-05-17T13:45:09.000-00:00")}},
        {"actions", [](VoskXmlParser& p) {
             // A zero action word prints "None declared". 0xA000 prints one line per named flag it
             // holds, two here.
             p.PrintActions(0);
             p.PrintActions(0xA000);
         },
         {prop("actionFlags", "value", "None declared"), prop("actionFlags", "value", "Report Externally"),
          prop("actionFlags", "value", "Service Action Required")}},
        {"action status", [](VoskXmlParser& p) {
             // State 0x43 prints "Committed". The second call prints no state line for 0x41 but
             // two acknowledgement lines.
             p.PrintActionStatus(true, 0x43, false);
             p.PrintActionStatus(false, 0x41, true);
         },
         {prop("actionStatus", "stringValue", "Committed"), prop("actionStatus", "stringValue", "Pello-Acknowledged"),
          prop("actionStatus", "stringValue", "Brel-Acknowledged")}},
        {"reference code", [](VoskXmlParser& p) {
             // Spaces and tabs are dropped, both trailing and inside: " B1 \t81 " gives "B181".
             p.PrintAsciiString("B181A3C4                        ");
             p.PrintAsciiString(" B1 \t81 ");
         },
         {prop("referenceCode", "stringValue", "B181A3C4"), prop("referenceCode", "stringValue", "B181")}},
        {"hex words", [&l_words](VoskXmlParser& p) { p.PrintHexWords(l_words); },
         {"<HexWord word=\"2\" value=\"00000001\"/> ", "<HexWord word=\"3\" value=\"00000002\"/> ",
          "<HexWord word=\"4\" value=\"00000003\"/> ", "<HexWord word=\"5\" value=\"00000004\"/> ",
          "<HexWord word=\"6\" value=\"00000005\"/> ", "<HexWord word=\"7\" value=\"00000006\"/> ",
          "<HexWord word=\"8\" value=\"00000007\"/> ", "<HexWord word=\"9\" value=\"CAFEF00D\"/> "}},
        // Every set flag of the reference code's lists, each under the list's name.
        {"flag lists", [](VoskXmlParser& p) {
             // Each named flag that is set gives its own line. 0xB8C00000 yields four termination
             // lines, 0x00008700 sets four bits and yields four clock lines, and 0 yields "None
             // declared".
             p.PrintTermState(0xB8C00000);
             p.PrintClockState(0x00008700);
             p.PrintClockState(0);
         },
         {prop("errorStatusFlags", "stringValue", "Hardware CheckStop"),
          prop("errorStatusFlags", "stringValue", "Firmware Termination"),
          prop("errorStatusFlags", "stringValue", "Boot termination in manufacturing mode"),
          prop("errorStatusFlags", "stringValue", "Boot Termination due to insufficient resources"),
          prop("clockState", "stringValue", "I/O Bridge Clock Domain Started"),
          prop("clockState", "stringValue", "Processor clocks started"),
          prop("clockState", "stringValue", "I/O Clocks started"),
          prop("clockState", "stringValue", "Mainstore clocks started"),
          prop("clockState", "stringValue", "None declared")}},
        {"tables", [](VoskXmlParser& p) {
             // Subsystem 0x57 has a table name, and priority 7 is printed as a hex value.
             p.PrintFailingSubSystem(0x57);
             p.PrintCalloutPriority(7);
         },
         {prop("subsystem", "stringValue", "CEC Hardware: CEC Chip Interface"),
          prop("priority", "hexValue", "0x00000007")}},
        {"nothing for text-only lines", [](VoskXmlParser& p) {
             // Dividers, blank lines and hex dumps shape only the text report and write nothing
             // here.
             p.PrintDivider();
             p.PrintBlank();
             p.PrintHexDump("abc", 3);
         },
         {}},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(xmlOf(c.calls), c.lines);
    }
}

TEST(XmlFormatter, ElementsNestAndClose)
{
    std::vector<std::string> l_got = xmlOf([](VoskXmlParser& p) {
        p.StartXMLfile();
        p.Begin("%s - 0x%08X", "Platform Event Log", 1);
        p.PrintHeading("Private Header");
        p.PrintHeading("Machine Type/Model & Serial Number");
        p.PrintBlank();
        // PrintSectionEnd(true) closes both open headings, innermost first; the two
        // PrintSectionEnd(false) calls add no line.
        p.PrintSectionEnd(true);
        p.PrintSectionEnd(false);
        p.PrintSectionEnd(false);
        // A heading with no letters or digits opens <ERROR>, and a null heading opens <Unknown>.
        // "0x50 - Unknown type" loses its blanks and hyphen and gains "_" because it starts with a
        // digit.
        p.PrintHeading("---");
        p.PrintHeading(nullptr);
        p.PrintHeading("0x50 - Unknown type");
        // As property names, these labels only lose characters: " #1 HIGH" becomes "1HIGH", and
        // the flag label loses its blanks.
        p.PrintString(" #1 HIGH", "x");
        p.PrintFlag("0x00050000 0x1234dd24", 1, 1);
        // End and EndXMLfile together close every element still open, innermost first, down to
        // </PEL>.
        p.End();
        p.EndXMLfile();
    });
    const std::vector<std::string> l_expected = {
        "<PEL>",
        "<PlatformEvent>",
        "<PrivateHeader>",
        "<MachineTypeModelSerialNumber>",
        "</MachineTypeModelSerialNumber>",
        "</PrivateHeader>",
        "<ERROR>",
        "<Unknown>",
        "<_0x50Unknowntype>",
        prop("1HIGH", "stringValue", "x"),
        "<Flag name=\"0x000500000x1234dd24\" value=\"Enabled\"/>",
        "</_0x50Unknowntype>",
        "</Unknown>",
        "</ERROR>",
        "</PlatformEvent>",
        "</PEL>",
    };
    EXPECT_EQ(l_got, l_expected);
    // Element names that begin with a digit get a leading "_"; property names
    // are attribute values and keep their digit: the document is well-formed.
    TempDir l_dir;
    // Each line gets its newline back before the whole document is written out for xmllint.
    std::string l_doc;
    for (const std::string& l : l_got)
        l_doc += l + "\n";
    writeFile(l_dir.file("doc.xml"), l_doc);
    EXPECT_EQ(xmllint(l_dir.file("doc.xml")), "");
}

TEST(XmlFormatter, NamesAndValues)
{
    XmlCapture l_cap;
    VoskXmlParser& p = l_cap.parser;
    struct Name
    {
        const char* label;
        bool        element;
        const char* name;
    };
    // Property names lower-case only the label's first character, while element names keep it:
    // "CCIN" gives "cCIN". Characters other than ASCII letters and digits are dropped. " Lead
    // Blank" keeps its capital because its first character was the blank, and "\xC3\x9cnicode
    // <Name>" keeps only "nicodeName". A label with nothing left becomes "ERROR", and only element
    // names get "_" before a leading digit.
    const Name l_names[] = {
        {"Event Severity", false, "eventSeverity"},   {"Event Severity", true, "EventSeverity"},
        {"Sub-section type", false, "subsectiontype"}, {" Lead Blank", false, "LeadBlank"},
        {"CCIN", false, "cCIN"},                        {"***", false, "ERROR"},
        {"", false, "ERROR"},                           {"9 Lives", false, "9Lives"},
        {"9 Lives", true, "_9Lives"},                   {"\xC3\x9cnicode <Name>", false, "nicodeName"},
    };
    for (const Name& n : l_names)
        EXPECT_EQ(p.makeCleanXmlLabel(n.label, n.element), n.name) << n.label;
    // A null label gives an empty name rather than "ERROR".
    EXPECT_EQ(p.makeCleanXmlLabel(nullptr, false), "");

    struct Value
    {
        std::string in;
        std::string out;
    };
    const Value l_values[] = {
        {"plain text", "plain text"},
        {"", "UNDEFINED"},
        {"\x01\x08\x0B\x1F", "????"},
        {"tab\there\nline\rend", "tab&#9;here&#10;line&#13;end"},
        {"\x7F", "\x7F"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xFF\xFE", "??"},
        {"\x80x", "?x"},
        {"\xE2\x82", "??"},
        {"\xE2\x82<", "??&lt;"},
        {"\xC0\xAF", "??"},
        {"\xED\xA0\x80", "???"},
        {"\xEF\xBF\xBE", "???"},
        {"\xF4\x90\x80\x80", "????"},
    };
    for (const Value& v : l_values)
        EXPECT_EQ(p.makeValidStringValue(v.in.c_str()), v.out) << v.in;
}

// ---- The files of the display operation -------------------------------------------

namespace
{

// Builds a log with a primary reference-code section holding one hardware callout, an extended
// header, a machine type section, a user-data section and a 0x3100 trace section, all from
// component 0x2700. Severity can be varied so that two logs with one entry ID can be told apart.
Bytes representativeLog(uint32_t i_eid, uint8_t i_severity = 0x40)
{
    Bytes l_src = SrcBuilder()
                      .word(2, 0x000000E0)
                      .refCode("BC8A1234")
                      .callouts(calloutSection({callout('H', "U1-P1", fruIdentity(0x1C, "01AB234", "52A1", ""))}))
                      .build();
    Bytes l_eh = ehBody("ABC");
    return LogBuilder()
        .eid(i_eid)
        .cssver("FW950")
        .severity(i_severity)
        .section("PS", 1, 0, 0x2700, l_src)
        .section("EH", 1, 0, 0x2700, l_eh)
        .section("MT", 1, 0, 0x2700, Buf().fixed("TYPEMODL", 8).fixed("SERIALNUMBER", 12))
        .ud(0x2700, 1, 1, Buf().str("data"))
        .ud(0x3100, 12, 1, Buf().str("SP TRACE"))
        .build();
}

} // namespace

// -X writes one file per log into the -o directory and nothing to standard output, even with
// --long. Each file is named by the entry ID in upper-case hex without leading zeros, so 0x1234
// gives 1234.xml.
TEST(XmlOutput, OneFilePerLogAndNoReport)
{
    TempDir l_dir;
    writeFile(l_dir.file("logs.bin"), concat({representativeLog(0x1234), representativeLog(0xABCDEF01)}));
    RunResult r = run({"-d", "-X", "--long", "-o", l_dir.path(), "--file=" + l_dir.file("logs.bin")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(filesIn(l_dir.path()), (std::vector<std::string>{"1234.xml", "ABCDEF01.xml", "logs.bin"}));
    for (const char* l_name : {"1234.xml", "ABCDEF01.xml"})
        EXPECT_EQ(xmllint(l_dir.file(l_name)), "") << l_name;

    // The document starts with <PEL>, <PlatformEvent> and <PrivateHeader>. The rest is compared
    // from the primary reference-code section on.
    std::vector<std::string> l_lines = TextCapture::splitLines(readFile(l_dir.file("1234.xml")));
    ASSERT_GE(l_lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(l_lines.begin(), l_lines.begin() + 3),
              (std::vector<std::string>{"<PEL>", "<PlatformEvent>", "<PrivateHeader>"}));
    const std::vector<std::string> l_expected = {
        "<PrimarySystemReferenceCode>",
        prop("sectionVersion", "numericValue", "1"),
        prop("subsectiontype", "numericValue", "0"),
        prop("createdby", "stringValue", "powr"),
        prop("sRCFormat", "numericValue", "0xE0"),
        prop("sRCVersion", "numericValue", "0x02"),
        prop("virtualProgressSRC", "booleanValue", "False"),
        prop("tavoServiceEventBit", "booleanValue", "False"),
        prop("hypervisorDumpInitiated", "booleanValue", "False"),
        prop("powerControlNetFault", "booleanValue", "False"),
        prop("deconfigured", "booleanValue", "False"),
        prop("garded", "booleanValue", "False"),
        prop("acknowledged", "booleanValue", "True"),
        prop("validWordCount", "numericValue", "0x09"),
        prop("referenceCode", "stringValue", "BC8A1234"),
        "<HexWord word=\"2\" value=\"000000E0\"/> ",
        "<HexWord word=\"3\" value=\"00000000\"/> ",
        "<HexWord word=\"4\" value=\"00000000\"/> ",
        "<HexWord word=\"5\" value=\"00000000\"/> ",
        "<HexWord word=\"6\" value=\"00000000\"/> ",
        "<HexWord word=\"7\" value=\"00000000\"/> ",
        "<HexWord word=\"8\" value=\"00000000\"/> ",
        "<HexWord word=\"9\" value=\"00000000\"/> ",
        "<CalloutSection>",
        "<Flag name=\"additionalSections\" value=\"Disabled\"/>",
        prop("calloutCount", "numericValue", "1"),
        "<NormalHardwareFRU>",
        prop("priority", "stringValue", "Mandatory, replace all with this type as a unit"),
        prop("locationCode", "stringValue", "U1-P1"),
        prop("partNumber", "stringValue", "01AB234"),
        prop("cCIN", "stringValue", "52A1"),
        "</NormalHardwareFRU>",
        // The power component's own lines of its reference code follow the
        // callouts, inside the element the callouts left open.
        prop("refCode", "stringValue", "BC8A1234"),
        prop("rack", "stringValue", "0000"),
        prop("unit", "stringValue", "E0"),
        prop("userData1", "stringValue", "00000000"),
        prop("userData2", "stringValue", "00000000"),
        prop("userData3", "stringValue", "00000000"),
        prop("userData4", "stringValue", "00000000"),
        "</CalloutSection>",
        "</PrimarySystemReferenceCode>",
        // The extended header's element stays open until the next section ends.
        "<ExtendedUserHeader>",
        prop("sectionVersion", "numericValue", "1"),
        prop("subsectiontype", "numericValue", "0"),
        prop("createdby", "stringValue", "powr"),
        prop("reportingMachineType", "stringValue", "9080-HEX"),
        prop("reportingSerialNumber", "stringValue", "13ABCDE"),
        prop("fWReleasedVer", "stringValue", "FW950.10"),
        prop("fWSubSysVersion", "stringValue", "FW950.10 (VL950)"),
        prop("commonRefTime", "timeValue", "2018-05-17T10:30:00.000-00:00"),
        prop("symptomIdLen", "numericValue", "3"),
        prop("symptomId", "stringValue", "ABC"),
        "<MachineTypeModelSerialNumber>",
        prop("sectionVersion", "numericValue", "1"),
        prop("subsectiontype", "numericValue", "0"),
        prop("createdby", "stringValue", "powr"),
        prop("machineTypeModel", "stringValue", "TYPEMODL"),
        prop("serialNumber", "stringValue", "SERIALNUMBER"),
        "</MachineTypeModelSerialNumber>",
        "</ExtendedUserHeader>",
        "<UserDefinedData>",
        prop("sectionVersion", "numericValue", "1"),
        prop("subsectiontype", "numericValue", "1"),
        prop("createdby", "stringValue", "powr"),
        "</UserDefinedData>",
        // Trace sections are never shown in XML, not even with --long.
        "</PlatformEvent>",
        "</PEL>",
    };
    EXPECT_EQ(from(l_lines, "<PrimarySystemReferenceCode>"), l_expected);
}

TEST(XmlOutput, HostileBytesStayWellFormed)
{
    // Every byte value in texts of the log, broken UTF-8 sequences, the XML
    // special characters, and headings that begin with digits.
    Buf l_low, l_high;
    // l_low holds bytes 1 to 0x7F (127 bytes), and l_high holds 0x80 to 0xFF (128 bytes).
    for (int b = 1; b < 0x80; ++b)
        l_low.u8(static_cast<uint8_t>(b));
    for (int b = 0x80; b < 0x100; ++b)
        l_high.u8(static_cast<uint8_t>(b));
    Bytes l_mixed = Buf().str("<&\"'>").u8(0xE2).u8(0x82).str("<").u8(0xC3).u8(0x01).u8(0xED).u8(0xA0).u8(0x80).str("&amp;");
    // The first two callouts are assembled by hand, and l_low's 127 bytes plus the zero after them
    // make 128, the same count as l_high. The other callouts put control, special and broken UTF-8
    // bytes into location codes, part numbers and PCE fields.
    Bytes l_callouts = calloutSection({
        Buf().u8(static_cast<uint8_t>(4 + 128)).u8(0x20).u8('H').u8(128).bytes(l_low).u8(0).data(),
        Buf().u8(static_cast<uint8_t>(4 + 128)).u8(0x20).u8('M').u8(128).bytes(l_high).data(),
        callout('L', "\x01<loc>", fruIdentity(0x5F, "\xFF<&\"'\x7F\x80", "\x1B\xC3", "\xE2\x82\xAC\xF0\x9F")),
        callout('L', "", concat({fruIdentity(0x98, "1<2", "", ""), pce("\x01\x02", "\xFF", "\xC0\xAF&", 8)})),
    });
    Bytes l_src = SrcBuilder().word(2, 0xF0).word(5, 0xFFFFFFFF).refCode("<&\"'\x01\xFF").callouts(l_callouts).build();
    // The four fixed fields and the scalars after them take 8 + 12 + 16 + 16 + 4 + 8 + 2 + 1 + 1 =
    // 68 bytes, followed by all 128 bytes of l_high.
    Bytes l_eh = Buf()
                     .bytes(Buf().fixed("\x01\x02\x03<>&\"'", 8))
                     .fixed("\xFF\xFE\xFD\xC3", 12)
                     .fixed(std::string(l_mixed.begin(), l_mixed.end()), 16)
                     .fixed("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82", 16)
                     .u32(0)
                     .bytes(Buf().fill(8, 0xFF))
                     .u16(0)
                     .u8(0)
                     .u8(80)
                     .bytes(Buf().bytes(l_high).data())
                     .data();
    // 76 - 8 + 80 is 148. That keeps the 68 fixed bytes plus 80 of l_high's bytes, matching the 80
    // written just before them.
    l_eh.resize(76 - 8 + 80);
    // The section with ID bytes 0x01 0x02 and the DH section add headings the parser has no name
    // for.
    Bytes l_log = LogBuilder()
                      .eid(0x600D)
                      .cssver("\x01<\xFF&")
                      .section("PS", 1, 0, 0x2700, l_src)
                      .section("EH", 1, 0, 0x2700, l_eh)
                      .section("MT", 1, 0, 0x2700, Buf().fixed("\"'<>&\x1F", 8).fixed("\xF4\x90\x80\x80", 12))
                      .section("DH", 1, 0, 0x2700, Buf().bytes(l_high))
                      .section("\x01\x02", 1, 0, 0x2700, Buf().bytes(l_low))
                      .build();
    TempDir l_dir;
    RunResult r = run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(r.status, 0);
    std::string l_file = l_dir.file("600D.xml");
    EXPECT_EQ(xmllint(l_file), "");
    std::vector<std::string> l_lines = TextCapture::splitLines(readFile(l_file));
    auto has = [&](const std::string& l) { return std::find(l_lines.begin(), l_lines.end(), l) != l_lines.end(); };
    // The headings that start with a digit or have no name must come out as these valid element
    // names.
    EXPECT_TRUE(has("<_0x50Unknowntype>"));
    EXPECT_TRUE(has("<ExternalFRU>"));
    // The 0x01 in "\x01<loc>" becomes '?', and the angle brackets are escaped.
    EXPECT_TRUE(has(prop("locationCode", "stringValue", "?&lt;loc&gt;")));
    EXPECT_TRUE(has(prop("reportingMachineType", "stringValue", "???&lt;&gt;&amp;&quot;&apos;")));
    EXPECT_TRUE(has(prop("fWReleasedVer", "stringValue", "&lt;&amp;&quot;&apos;&gt;??&lt;?????&amp;am")));
    EXPECT_TRUE(has(prop("fWSubSysVersion", "stringValue", "\xE2\x82\xAC\xE2\x82\xAC??")));
    // Each of the four bytes "\xF4\x90\x80\x80" becomes '?'.
    EXPECT_TRUE(has(prop("serialNumber", "stringValue", "????")));
    EXPECT_TRUE(has("<Unknown0x4448>"));
}

TEST(XmlOutput, PathsAndFailures)
{
    // The default directory is the working directory; XML wins over the raw dump.
    TempDir l_cwd;
    // The third argument to run is the working directory, which receives the files when -o is
    // absent. With both -x and -X, XML is written and standard output stays empty.
    RunResult r = run({"-d", "-x", "-X"}, concat({representativeLog(0x42, 0x10), representativeLog(0x42, 0x20)}),
                      l_cwd.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(filesIn(l_cwd.path()), (std::vector<std::string>{"42.xml"}));
    // Two logs with one entry ID: the later one is in the file.
    std::string l_xml = readFile(l_cwd.file("42.xml"));
    // The severity 0x20 log is the later one, and the file holds its "Predictive Error". A second
    // <PEL> past the start would mean both documents ended up in one file.
    EXPECT_NE(l_xml.find(prop("eventSeverity", "stringValue", "Predictive Error")), std::string::npos);
    EXPECT_EQ(l_xml.find("<PEL>", 1), std::string::npos);
    EXPECT_EQ(xmllint(l_cwd.file("42.xml")), "");

    // A directory that does not exist: one message per log, exit status 2.
    TempDir l_dir;
    std::string l_missing = l_dir.file("missing");
    // Each log reports its own failure to open. The path joins the directory and the file name
    // with "/./".
    r = run({"-d", "-X", "-o", l_missing}, concat({representativeLog(0x1), representativeLog(0x2)}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "Error in opening the file " + l_missing + "/./1.xml\nError in opening the file " + l_missing +
                         "/./2.xml\n");

    // A file that cannot be written whole (a file-size limit stops the write,
    // which ends the tool unless it ignores SIGXFSZ) is reported, and the
    // earlier file of that name stays as it was; no temporary file is left.
    TempDir l_small;
    writeFile(l_small.file("log.bin"), representativeLog(0x3));
    // The first run writes 3.xml from the severity 0x20 log, so the file that the limited run
    // fails to replace has known content.
    r = run({"-d", "-X", "-o", l_small.path()}, representativeLog(0x3, 0x20));
    ASSERT_EQ(r.status, 0);
    const std::string l_earlier = readFile(l_small.file("3.xml"));
    {
        // The 64-byte limit holds only inside this block. log.bin was written before it and is
        // only read.
        FileSizeLimit l_limit(64);
        ASSERT_TRUE(l_limit.ok());
        r = run({"-d", "-X", "-o", l_small.path(), "--file=" + l_small.file("log.bin")});
    }
    // The failed write exits with status 2 and a message naming the file. The earlier content
    // stays intact, and only the two earlier files remain.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "Error in writing the file " + l_small.path() + "/./3.xml\n");
    EXPECT_EQ(readFile(l_small.file("3.xml")), l_earlier);
    EXPECT_EQ(filesIn(l_small.path()), (std::vector<std::string>{"3.xml", "log.bin"}));
}

TEST(XmlOutput, OnlyRegularFilesAreReplaced)
{
    // A symbolic link, a FIFO (with a reader, so that writing to it would not
    // block) and a directory at a file's name are refused and left as they
    // are; the other logs are still written. A hard link at the name is
    // replaced, not written through, keeping the permission bits of the file
    // it replaces, and a new file has the mode that the umask gives.
    TempDir l_dir;
    writeFile(l_dir.file("target"), std::string("target"));
    writeFile(l_dir.file("linked"), std::string("linked"));
    ASSERT_EQ(symlink(l_dir.file("target").c_str(), l_dir.file("1.xml").c_str()), 0);
    ASSERT_EQ(mkfifo(l_dir.file("2.xml").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(l_dir.file("3.xml").c_str(), 0700), 0);
    ASSERT_EQ(chmod(l_dir.file("linked").c_str(), 0604), 0);
    ASSERT_EQ(link(l_dir.file("linked").c_str(), l_dir.file("4.xml").c_str()), 0);
    // Because a reader holds the FIFO open, opening it for writing would neither block nor fail,
    // so the refusal cannot come from the open itself.
    int l_reader = open(l_dir.file("2.xml").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(l_reader, 0);

    // The umask 027 removes group write and every permission of others, so the new 5.xml is
    // expected at 0640.
    mode_t l_umask = umask(027);
    RunResult r = run({"-d", "-X", "-o", l_dir.path()},
                      concat({representativeLog(0x1), representativeLog(0x2), representativeLog(0x3),
                              representativeLog(0x4), representativeLog(0x5)}));
    umask(l_umask);
    char l_byte;
    // A read of 0 bytes means end of file: nothing was written into the FIFO, and no writer still
    // holds it.
    EXPECT_EQ(read(l_reader, &l_byte, 1), 0);
    close(l_reader);

    EXPECT_EQ(r.status, 2);
    // The three refused names are reported in log order, while 4.xml and 5.xml are still written.
    EXPECT_EQ(r.out, "Error in opening the file " + l_dir.path() + "/./1.xml\nError in opening the file " +
                         l_dir.path() + "/./2.xml\nError in opening the file " + l_dir.path() + "/./3.xml\n");
    EXPECT_EQ(filesIn(l_dir.path()),
              (std::vector<std::string>{"1.xml", "2.xml", "3.xml", "4.xml", "5.xml", "linked", "target"}));
    struct stat l_st;
    ASSERT_EQ(lstat(l_dir.file("1.xml").c_str(), &l_st), 0);
    EXPECT_TRUE(S_ISLNK(l_st.st_mode));
    EXPECT_EQ(readFile(l_dir.file("target")), "target");
    ASSERT_EQ(lstat(l_dir.file("2.xml").c_str(), &l_st), 0);
    EXPECT_TRUE(S_ISFIFO(l_st.st_mode));
    EXPECT_TRUE(filesIn(l_dir.file("3.xml")).empty());
    EXPECT_EQ(readFile(l_dir.file("linked")), "linked");
    // 4.xml keeps the 0604 of the file it was linked to. A link count of 1 shows that it is a new
    // file rather than the shared one, whose content "linked" is unchanged.
    for (auto [l_name, l_mode] : {std::pair{"4.xml", 0604u}, std::pair{"5.xml", 0640u}})
    {
        EXPECT_EQ(xmllint(l_dir.file(l_name)), "") << l_name;
        ASSERT_EQ(lstat(l_dir.file(l_name).c_str(), &l_st), 0);
        EXPECT_EQ(l_st.st_mode & 07777, l_mode) << l_name;
        EXPECT_EQ(l_st.st_nlink, 1u) << l_name;
    }
}

TEST(XmlOutput, ReplacedFileKeepsWhatItsOwnerSet)
{
    // A file at the name is replaced only when its user could have opened it
    // for writing, and then keeps its permission bits, owner and group; else
    // it is refused and left as it was, and the next log is still written.
    // The ordinary user's runs drop to another user ID, which needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const uid_t USER = 4711, OTHER = 4713;
    const gid_t USER_GROUP = 4711, USER_EXTRA_GROUP = 4712, OTHER_GROUP = 4714;
    struct Case
    {
        const char* what;
        bool        asRoot;
        uid_t       owner;
        gid_t       group;
        mode_t      mode;
        bool        replaced;
    };
    // Write permission alone is not enough: another user's 0666 file in the user's group is
    // refused. The user's own file is replaced even when its group is one of the user's other
    // groups, and root replaces another user's file.
    const Case l_cases[] = {
        {"the user's read-only file", false, USER, USER_GROUP, 0444, false},
        {"another user's file", false, OTHER, OTHER_GROUP, 0644, false},
        {"another user's file the user may write", false, OTHER, USER_GROUP, 0666, false},
        {"the user's file in another of the user's groups", false, USER, USER_EXTRA_GROUP, 0600, true},
        {"another user's file, run by root", true, OTHER, OTHER_GROUP, 0600, true},
    };
    for (const Case& c : l_cases)
    {
        TempDir l_dir;
        // The directory belongs to USER with mode 0755, so the run under that user ID can create
        // files in it.
        ASSERT_EQ(chown(l_dir.path().c_str(), USER, USER_GROUP), 0);
        ASSERT_EQ(chmod(l_dir.path().c_str(), 0755), 0);
        const std::string l_file = l_dir.file("1.xml");
        writeFile(l_file, std::string("earlier"));
        ASSERT_EQ(chown(l_file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(l_file.c_str(), c.mode), 0);
        struct stat l_before;
        ASSERT_EQ(stat(l_file.c_str(), &l_before), 0);

        const Bytes l_logs = concat({representativeLog(0x1), representativeLog(0x2)});
        const std::vector<std::string> l_args = {"-d", "-X", "-o", l_dir.path()};
        // runAs runs the tool as USER, with primary group USER_GROUP and supplementary group
        // USER_EXTRA_GROUP.
        RunResult r = c.asRoot ? run(l_args, l_logs) : runAs(USER, USER_GROUP, {USER_EXTRA_GROUP}, l_args, l_logs);

        struct stat l_after;
        ASSERT_EQ(stat(l_file.c_str(), &l_after), 0) << c.what;
        // Mode, owner and group must match what was set, whether the file was replaced or refused.
        EXPECT_EQ(l_after.st_mode & 07777, c.mode) << c.what;
        EXPECT_EQ(l_after.st_uid, c.owner) << c.what;
        EXPECT_EQ(l_after.st_gid, c.group) << c.what;
        if (c.replaced)
        {
            EXPECT_EQ(r.status, 0) << c.what;
            EXPECT_EQ(r.out, "") << c.what;
            EXPECT_EQ(xmllint(l_file), "") << c.what;
        }
        else
        {
            EXPECT_EQ(r.status, 2) << c.what;
            EXPECT_EQ(r.out, "Error in opening the file " + l_dir.path() + "/./1.xml\n") << c.what;
            EXPECT_EQ(readFile(l_file), "earlier") << c.what;
            // An unchanged inode number shows that the refused file was not swapped for another.
            EXPECT_EQ(l_after.st_ino, l_before.st_ino) << c.what;
        }
        // The next log's file is new, the runner's own; nothing else is left.
        EXPECT_EQ(filesIn(l_dir.path()), (std::vector<std::string>{"1.xml", "2.xml"})) << c.what;
        ASSERT_EQ(stat(l_dir.file("2.xml").c_str(), &l_after), 0) << c.what;
        // The new 2.xml belongs to whoever ran the tool: root (0) or USER.
        EXPECT_EQ(l_after.st_uid, c.asRoot ? 0u : USER) << c.what;
        EXPECT_EQ(xmllint(l_dir.file("2.xml")), "") << c.what;
    }
}

TEST(XmlOutput, ReplacedFileKeepsItsAccessList)
{
    // In a directory whose default access control list new files inherit, a
    // replaced file keeps the list it had, and a file that had none gets none.
    // A list as the kernel stores it: version 2, then (tag, permissions, ID)
    // entries, little-endian.
    const auto l_acl = [](std::initializer_list<std::array<uint32_t, 3>> i_entries) {
        std::string l_out;
        // Appends the value's lowest i_bytes bytes, least significant first.
        auto l_put = [&l_out](uint32_t i_value, int i_bytes) {
            for (int i = 0; i < i_bytes; ++i)
                l_out += static_cast<char>(i_value >> (8 * i) & 0xFF);
        };
        // The 4-byte version comes first, and each entry adds 2 + 2 + 4 = 8 bytes, so a list of
        // five entries is 4 + 40 = 44 bytes.
        l_put(2, 4);
        for (auto [l_tag, l_perm, l_id] : i_entries)
        {
            l_put(l_tag, 2);
            l_put(l_perm, 2);
            l_put(l_id, 4);
        }
        return l_out;
    };
    const uint32_t ANY = 0xFFFFFFFF;
    const std::string l_listed = l_acl({{0x01, 6, ANY}, {0x02, 4, 4712}, {0x04, 4, ANY}, {0x10, 4, ANY}, {0x20, 0, ANY}});
    const std::string l_default = l_acl({{0x01, 6, ANY}, {0x02, 6, 4711}, {0x04, 4, ANY}, {0x10, 6, ANY}, {0x20, 0, ANY}});
    const char ACCESS[] = "system.posix_acl_access";
    TempDir l_dir;
    writeFile(l_dir.file("1.xml"), std::string("listed"));
    writeFile(l_dir.file("2.xml"), std::string("unlisted"));
    ASSERT_EQ(chmod(l_dir.file("2.xml").c_str(), 0600), 0);
    // Setting either attribute fails on a file system without POSIX access control lists, and the
    // test is then skipped.
    if (setxattr(l_dir.file("1.xml").c_str(), ACCESS, l_listed.data(), l_listed.size(), 0) != 0 ||
        setxattr(l_dir.path().c_str(), "system.posix_acl_default", l_default.data(), l_default.size(), 0) != 0)
        GTEST_SKIP() << "the file system has no access control lists";

    RunResult r = run({"-d", "-X", "-o", l_dir.path()}, concat({representativeLog(0x1), representativeLog(0x2)}));
    ASSERT_EQ(r.status, 0);
    // 256 bytes hold more than the 44 of the list.
    char l_buf[256];
    ssize_t l_len = getxattr(l_dir.file("1.xml").c_str(), ACCESS, l_buf, sizeof(l_buf));
    ASSERT_GE(l_len, 0);
    // 1.xml must carry exactly the list it had before the run, not the directory's default.
    EXPECT_EQ(std::string(l_buf, static_cast<size_t>(l_len)), l_listed);
    // A failing getxattr means 2.xml has no access list, although a new file in this directory
    // would inherit the default one.
    EXPECT_LT(getxattr(l_dir.file("2.xml").c_str(), ACCESS, l_buf, sizeof(l_buf)), 0);
    struct stat l_st;
    ASSERT_EQ(stat(l_dir.file("2.xml").c_str(), &l_st), 0);
    EXPECT_EQ(l_st.st_mode & 07777, 0600u);
    for (const char* l_name : {"1.xml", "2.xml"})
        EXPECT_EQ(xmllint(l_dir.file(l_name)), "") << l_name;
}

TEST(XmlOutput, InterruptionLeavesNoTemporaryFile)
{
    // A log whose document takes a while to write. The tool is signalled as
    // soon as it touches the output directory; it removes its temporary file
    // and ends as the signal would, and the earlier file stays as it was.
    std::vector<Bytes> l_callouts(15000, callout('H', "", {}));
    Bytes l_src = SrcBuilder().refCode("BC8A1234").callouts(calloutSection(l_callouts)).build();
    LogBuilder l_builder;
    // Thirty-two copies of a section with 15000 callouts make the document large enough that the
    // signal arrives while it is still being written.
    for (int i = 0; i < 32; ++i)
        l_builder.section("SS", 1, 0, 0x2700, l_src);
    const Bytes l_log = l_builder.build();

    for (int l_sig : {SIGINT, SIGTERM, SIGPIPE, SIGHUP})
    {
        TempDir l_dir;
        // This earlier file must survive the interrupted run with its content and name unchanged.
        writeFile(l_dir.file("50000001.xml"), std::string("earlier"));
        // IN_CLOEXEC keeps the watch descriptor out of the tool's process. The watch reports the
        // first file created or modified in the directory.
        int l_watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(l_watch, 0);
        ASSERT_GE(inotify_add_watch(l_watch, l_dir.path().c_str(), IN_CREATE | IN_MODIFY), 0);
        // The signal is set to its default before the run because an ignored signal stays ignored
        // across exec. The old action is restored right after.
        void (*l_oldSignal)(int) = signal(l_sig, SIG_DFL);
        RunResult r = runMeanwhile({"-d", "-X", "-o", l_dir.path()}, l_log, [&](pid_t i_pid) {
            struct pollfd l_poll = {l_watch, POLLIN, 0};
            // poll waits up to 60000 ms, one minute, for the first event, and the signal is sent
            // only if one came.
            if (poll(&l_poll, 1, 60000) == 1)
                kill(i_pid, l_sig);
        });
        signal(l_sig, l_oldSignal);
        close(l_watch);
        // The run reports 128 plus the signal number for a tool ended by that signal.
        EXPECT_EQ(r.status, 128 + l_sig) << l_sig;
        // Only the earlier file is left, with its content, so the temporary file was removed and
        // nothing replaced the earlier one.
        EXPECT_EQ(filesIn(l_dir.path()), (std::vector<std::string>{"50000001.xml"})) << l_sig;
        EXPECT_EQ(readFile(l_dir.file("50000001.xml")), "earlier") << l_sig;
    }
}
