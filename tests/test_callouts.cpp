// Callout sections, callouts and their substructures: reading within the data,
// the priority order and the printed lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <srcicallout.h>
#include <srcisrc.h>
#include <srcisubst.h>
#include <utilmem.h>
#include <voskentry.h>
#include <voskhashtables.h>
#include "logbuilder.h"
#include "testutil.h"
#include "xmlcheck.h"

using namespace testlog;
using namespace testutil;

namespace
{

// Reads a callout section from the bytes.
struct ReadCallouts
{
    explicit ReadCallouts(const Bytes& i_bytes)
        : data(i_bytes), stream(data.data(), static_cast<uint32_t>(data.size())), sctn(owner)
    {
        sctn.unflatten(stream);
    }
    std::vector<std::string> lines()
    {
        TextCapture l_cap;
        sctn.print(l_cap.parser);
        return l_cap.lines();
    }
    uint32_t consumed() const { return stream.offset(); }

    Bytes           data;
    UtilMem         stream;
    SrciSrc         owner;
    SrciCalloutSctn sctn;
};

// The values of the lines with the label, in order.
std::vector<std::string> values(const std::vector<std::string>& i_lines, const std::string& i_label)
{
    std::vector<std::string> l_out;
    std::string l_head = line(i_label, "").substr(0, 29);
    for (const std::string& l : i_lines)
    {
        if (l.compare(0, 29, l_head) != 0)
            continue;
        std::string v = l.substr(29, 50);
        v.erase(v.find_last_not_of(' ') + 1);
        l_out.push_back(v);
    }
    return l_out;
}

const char* procDescription(const char* i_name)
{
    for (int i = 0; i < voskProcMapSz; ++i)
        if (strcmp(voskProcMap[i].ProcName, i_name) == 0)
            return voskProcMap[i].Description;
    return nullptr;
}

const std::string HIGH = "Mandatory, replace all with this type as a unit";
const std::string LOW = "Lowest priority replacement";

// The lines a section of one callout prints after its own header lines.
std::vector<std::string> oneCallout(const Bytes& i_substructures, const std::string& i_loc = "")
{
    ReadCallouts r(calloutSection({callout('H', i_loc, i_substructures)}));
    std::vector<std::string> l = r.lines();
    return l.size() > 5 ? std::vector<std::string>(l.begin() + 5, l.end()) : l;
}

// The lines of the report's callout section up to its closing divider, and
// the heading that follows it (empty when none does).
std::vector<std::string> calloutSectionLines(const RunResult& i_run, std::string& o_next)
{
    std::vector<std::string> l_lines = from(i_run.lines(), heading("Callout Section"));
    auto l_end = std::find(l_lines.begin(), l_lines.end(), divider());
    o_next = l_end != l_lines.end() && l_end + 1 != l_lines.end() ? *(l_end + 1) : "";
    return std::vector<std::string>(l_lines.begin(), l_end);
}

} // namespace

TEST(Callouts, SectionLayout)
{
    ReadCallouts r(calloutSection({callout('M', "U78AB-P1", fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345")),
                                   callout('H', "", {})},
                                  0x01));
    const std::vector<std::string> l_expected = {
        heading("Callout Section"),
        blank(),
        line("Additional Sections", "Enabled"),
        line("Callout Count", "2"),
        blank(),
        heading("Normal Hardware FRU"),
        line("Priority", HIGH),
        blank(),
        heading("Normal Hardware FRU"),
        line("Priority", "Medium Priority"),
        line("Location Code", "U78AB-P1"),
        line("Part Number", "01AB234"),
        line("CCIN", "2B4E"),
        line("Serial Number", "YL10ABC12345"),
    };
    EXPECT_EQ(r.lines(), l_expected);
    EXPECT_EQ(r.sctn.flatSize(), r.consumed());
    EXPECT_EQ(ReadCallouts(calloutSection({callout('H', "", {})}, 0x00)).lines()[2],
              line("Additional Sections", "Disabled"));
}

TEST(Callouts, PriorityOrderIsStableWithinAClass)
{
    struct Case
    {
        std::string priorities;
        std::string order; // indexes in printed order
    };
    const Case l_cases[] = {
        {"LBH", "210"},     {"MACB", "0123"},   {"CHMLA", "10243"},
        {"XhL", "012"},     {"LHLHMB", "134502"},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.priorities);
        std::vector<Bytes> l_cos;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            l_cos.push_back(callout(c.priorities[i], std::string("C").append(std::to_string(i)), {}));
        std::vector<std::string> l_expected;
        for (char i : c.order)
            l_expected.push_back(std::string("C") + i);
        EXPECT_EQ(values(ReadCallouts(calloutSection(l_cos)).lines(), "Location Code"), l_expected);
    }

    // Lower-case and unknown letters print the lowest priority.
    std::vector<std::string> l_prios =
        values(ReadCallouts(calloutSection({callout('h', "", {}), callout('X', "", {})})).lines(), "Priority");
    EXPECT_EQ(l_prios, (std::vector<std::string>{LOW, LOW}));

    // A long list keeps the reading order inside each class.
    const std::string l_letters = "HMABCLxHCLBAMH";
    std::vector<Bytes> l_cos;
    std::vector<std::pair<int, int>> l_keys;
    for (int i = 0; i < 70; ++i)
    {
        char p = l_letters[static_cast<size_t>(i * 5 % 14)];
        l_cos.push_back(callout(p, std::string("C").append(std::to_string(i)), {}));
        l_keys.push_back({p == 'H' ? 0 : (strchr("MABC", p) ? 1 : 2), i});
    }
    std::stable_sort(l_keys.begin(), l_keys.end(), [](auto a, auto b) { return a.first < b.first; });
    std::vector<std::string> l_expected;
    for (auto& k : l_keys)
        l_expected.push_back(std::string("C").append(std::to_string(k.second)));
    EXPECT_EQ(values(ReadCallouts(calloutSection(l_cos)).lines(), "Location Code"), l_expected);
}

TEST(Callouts, FruIdentity)
{
    struct Case
    {
        uint8_t                  flags;
        std::string              number;
        std::string              heading;
        std::vector<std::string> lines;
        uint32_t                 flatSize;
    };
    const std::string l_pwr = procDescription("PWR1900");
    const Case l_cases[] = {
        {0x1C, "ABCDEFGH", "Normal Hardware FRU", {line("Part Number", "ABCDEFG"), line("CCIN", "52A1")}, 16},
        {0x42, "PWR1900", "Maintenance Procedure Required",
         {line("Procedure Number", "PWR1900"), line("Description", l_pwr)}, 12},
        {0x42, "NOSUCH1", "Maintenance Procedure Required", {line("Procedure Number", "NOSUCH1")}, 12},
        {0x42, "", "Maintenance Procedure Required", {line("Procedure Number", "")}, 12},
        {0x0A, "01AB234", "Normal Hardware FRU", {line("Part Number", "01AB234"), line("Procedure Number", "01AB234")},
         12},
        {0x01, "", "Normal Hardware FRU", {line("Serial Number", "YL10ABC12345")}, 16},
        {0x00, "", "Normal Hardware FRU", {}, 4},
        {0x32, "ZorvSP01", "Configuration error, configuration procedure required",
         {line("Procedure Number", "ZorvSP0")}, 12},
        {0x58, "01AB234", "0x50 - Unknown type", {line("Part Number", "01AB234")}, 12},
        {0xE4, "", "Symbolic FRU with trusted location code", {line("CCIN", "52A1")}, 8},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(int(c.flags));
        ReadCallouts r(calloutSection({callout('H', "", fruIdentity(c.flags, c.number, "52A1", "YL10ABC12345"))}));
        std::vector<std::string> l_expected = {heading(c.heading), line("Priority", HIGH)};
        l_expected.insert(l_expected.end(), c.lines.begin(), c.lines.end());
        std::vector<std::string> l_got = r.lines();
        ASSERT_GE(l_got.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(l_got.begin() + 5, l_got.end()), l_expected);
        EXPECT_EQ(r.sctn.flatSize(), 4 + 4 + c.flatSize);
        EXPECT_EQ(r.consumed(), 4 + 4 + c.flatSize);
    }

    // The size comes from the flags, not from the header's length byte.
    Bytes l_lying = substructure("ID", 0xFF, 0x1D, Buf().fixed("01AB234", 8).fixed("2B4E", 4).fixed("SERIAL", 12));
    EXPECT_EQ(oneCallout(l_lying).size(), 5u);

    // A second identity replaces the first.
    std::vector<std::string> l_two =
        oneCallout(concat({fruIdentity(0x18, "FIRST01", "", ""), fruIdentity(0x48, "SECOND1", "", "")}));
    EXPECT_EQ(l_two[0], heading("Maintenance Procedure Required"));
    EXPECT_EQ(values(l_two, "Part Number"), (std::vector<std::string>{"SECOND1"}));

    // Data that end inside a field keep the rest of the default text.
    Bytes l_cut = concat({Buf().u8(0xC0).u8(0).u16(10), callout('H', "", fruIdentity(0x1D, "01AB234", "2B4E", "S"))});
    l_cut.resize(4 + 4 + 4 + 3);
    std::vector<std::string> l_cutLines = ReadCallouts(l_cut).lines();
    EXPECT_EQ(values(l_cutLines, "Part Number"), (std::vector<std::string>{"01AALID"}));
    EXPECT_EQ(values(l_cutLines, "CCIN"), (std::vector<std::string>{"XXXX"}));
    EXPECT_EQ(values(l_cutLines, "Serial Number"), (std::vector<std::string>{"INVALID"}));
}

TEST(Callouts, ProcedureDescriptions)
{
    TextCapture l_cap;
    l_cap.parser.PrintProcNumber("ZorvSP01");
    l_cap.parser.PrintProcNumber("");
    const std::vector<std::string> l_expected = {
        line("Procedure Number", "ZorvSP01"),
        line("Description", std::string(procDescription("ZorvSP01")).substr(0, 50)),
    };
    std::vector<std::string> l_got = l_cap.lines();
    ASSERT_GE(l_got.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(l_got.begin(), l_got.begin() + 2), l_expected);
    EXPECT_EQ(l_got.back(), line("Procedure Number", ""));
    EXPECT_EQ(std::count_if(l_got.begin(), l_got.end(),
                            [](const std::string& l) { return l.compare(0, 13, "| Description") == 0; }),
              1);
}

TEST(Callouts, ControlEnclosureAndMruList)
{
    // Printed in the order identity, enclosure, MRUs, whatever their order in the log.
    Bytes l_subs = concat({pce("9080-HEX", "13ABCDE", "ABCDEFGH", 8), mruList({{'H', 1}, {'L', 2}, {'M', 3}}, 0x10),
                           fruIdentity(0x18, "01AB234", "", "")});
    ReadCallouts r(calloutSection({callout('H', "P1", l_subs)}));
    std::vector<std::string> l_lines = r.lines();
    const std::vector<std::string> l_expected = {
        heading("Normal Hardware FRU"),
        line("Priority", HIGH),
        line("Location Code", "P1"),
        line("Part Number", "01AB234"),
        line("Control Enclosure Name", "ABCDEFG"),
        line("Machine Type Model", "9080-HEX"),
        line("Serial Number", "13ABCDE"),
    };
    EXPECT_EQ(std::vector<std::string>(l_lines.begin() + 5, l_lines.end()), l_expected);
    EXPECT_EQ(r.consumed(), 4 + 4 + 4 + 32 + 32 + 12u);
    EXPECT_EQ(r.sctn.flatSize(), r.consumed());

    // The name takes the length beyond 24 bytes, its last byte forced to NUL.
    {
        Bytes l_pe = pce("9080-HEX", "13ABCDE", "ABCDEFGH", 6);
        UtilMem l_stream(l_pe.data(), static_cast<uint32_t>(l_pe.size()));
        SrciSubSt::Header l_hdr;
        l_hdr.unflatten(l_stream);
        SrciSrc l_owner;
        SrciPce l_pce(l_stream, l_hdr, l_owner);
        EXPECT_STREQ(l_pce.Name(), "ABCDE");
        EXPECT_EQ(l_pce.flatSize(), 30u);
        EXPECT_EQ(l_stream.offset(), 30u);
    }

    // No name when the length leaves none; the enclosure always takes 24 bytes.
    for (uint8_t l_len : {24, 10, 0})
    {
        SCOPED_TRACE(int(l_len));
        Bytes l_pe = substructure("PE", l_len, 0, Buf().fixed("TYPEMODL", 8).fixed("SERIALNUMBER", 12));
        ReadCallouts p(calloutSection({callout('H', "", l_pe)}));
        std::vector<std::string> l = p.lines();
        EXPECT_EQ(std::vector<std::string>(l.begin() + 7, l.end()),
                  (std::vector<std::string>{line("Machine Type Model", "TYPEMODL"), line("Serial Number", "SERIALNUMBER")}));
        EXPECT_EQ(p.consumed(), 4 + 4 + 24u);
    }

    // MRU lists print nothing; their size comes from the count in the flags.
    struct Case
    {
        Bytes    bytes;
        int      count;
        uint32_t flatSize;
    };
    const Case l_cases[] = {
        {mruList({{'H', 0x100}, {'L', 0x200}, {'M', 0x300}}, 0x10), 3, 32},
        {substructure("MR", 8, 0xF0, Buf().u32(0)), 0, 8},
        {mruList({{'C', 1}, {'C', 2}, {'C', 3}, {'C', 4}, {'C', 5}, {'C', 6}, {'C', 7}, {'C', 8}, {'C', 9}, {'C', 10},
                  {'C', 11}, {'C', 12}, {'C', 13}, {'C', 14}, {'C', 15}}),
         15, 128},
    };
    for (const Case& c : l_cases)
    {
        UtilMem l_stream(const_cast<uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
        SrciSubSt::Header l_hdr;
        l_hdr.unflatten(l_stream);
        SrciSrc l_owner;
        SrciMruSst l_mrus(l_stream, l_hdr, l_owner);
        EXPECT_EQ(l_mrus.Count(), c.count);
        EXPECT_EQ(l_mrus.flatSize(), c.flatSize);
        EXPECT_EQ(l_stream.offset(), c.flatSize);
        TextCapture l_cap;
        l_mrus.print(l_cap.parser);
        EXPECT_EQ(l_cap.str(), "");
    }
    Bytes l_one = mruList({{'H', 0x100}, {'x', 0x200}});
    UtilMem l_stream(l_one.data(), static_cast<uint32_t>(l_one.size()));
    SrciSubSt::Header l_hdr;
    l_hdr.unflatten(l_stream);
    SrciSrc l_owner;
    SrciMruSst l_mrus(l_stream, l_hdr, l_owner);
    ASSERT_EQ(l_mrus.Count(), 2);
    EXPECT_EQ(l_mrus.Mru(0)->Priority(), SRCI_PRIORITY_HIGH);
    EXPECT_EQ(l_mrus.Mru(0)->MruId(), 0x100u);
    EXPECT_EQ(l_mrus.Mru(1)->Priority(), SRCI_PRIORITY_LOW);
    EXPECT_EQ(l_mrus.Mru(1)->MruId(), 0x200u);
}

TEST(Callouts, LyingLengthsStayInsideTheData)
{
    struct Case
    {
        const char* name;
        Bytes       bytes;
        int         count;
        uint32_t    consumed;
    };
    const Bytes l_fru = fruIdentity(0x18, "01AB234", "", "");
    const Case l_cases[] = {
        // The section ends where the callouts first reach its length.
        {"short section", concat({Buf().u8(0xC0).u8(0).u16(3), callout('H', "ABCDEFGH", {}), callout('L', "X", {})}),
         1, 16},
        {"word count 0", concat({Buf().u8(0xC0).u8(0).u16(0), callout('H', "", {})}), 0, 4},
        {"word count 1", concat({Buf().u8(0xC0).u8(0).u16(1), callout('H', "", {})}), 0, 4},
        {"not a callout section", concat({Buf().u8(0xC1).u8(0).u16(3), callout('H', "", {})}), 0, 4},
        // No callout is made of bytes past the end of the data.
        {"data end early", concat({Buf().u8(0xC0).u8(0).u16(20), callout('H', "ABCDEFGH", {})}), 1, 16},
        {"largest word count", Buf().u8(0xC0).u8(0).u16(0xFFFF), 0, 4},
        // A bad length or format reads no substructures: their bytes become callouts.
        {"callout length 2", concat({Buf().u8(0xC0).u8(0).u16(7).u8(2).u8(0x20).u8('H').u8(4).str("P1").u16(0), l_fru}),
         2, 24},
        {"format 3", concat({Buf().u8(0xC0).u8(0).u16(7).u8(20).u8(0x30).u8('H').u8(4).str("P1").u16(0), l_fru}), 2, 24},
        // An unknown substructure ends the callout; the next callout starts after its header.
        {"unknown substructure",
         concat({Buf().u8(0xC0).u8(0).u16(8).u8(24).u8(0x20).u8('H').u8(0), substructure("XX", 8, 0, Buf().u32(0)),
                 l_fru}),
         3, 28},
        {"location code past the end", Buf().u8(0xC0).u8(0).u16(65).u8(255).u8(0x20).u8('H').u8(255).str("U78"), 1, 11},
        {"substructures past the end",
         concat({Buf().u8(0xC0).u8(0).u16(2).u8(250).u8(0x20).u8('H').u8(0), fruIdentity(0x00, "", "", "")}), 1, 12},
        {"enclosure name past the end",
         concat({Buf().u8(0xC0).u8(0).u16(2).u8(255).u8(0x20).u8('H').u8(0),
                 substructure("PE", 255, 0, Buf().fixed("TYPEMODL", 8).fixed("SERIAL", 12).str("NAME"))}),
         1, 36},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.name);
        ReadCallouts r(c.bytes);
        EXPECT_EQ(r.sctn.CalloutCount(), c.count);
        EXPECT_EQ(r.consumed(), c.consumed);
        EXPECT_EQ(values(r.lines(), "Priority").size(), static_cast<size_t>(c.count));
    }

    // A location code that fills its length prints exactly those characters.
    Bytes l_loc = Buf().u8(0xC0).u8(0).u16(5).u8(16).u8(0x20).u8('H').u8(12).str("U78AB.001.P1").u8('Z');
    EXPECT_EQ(values(ReadCallouts(l_loc).lines(), "Location Code"), (std::vector<std::string>{"U78AB.001.P1"}));
    Bytes l_pe = concat({Buf().u8(0xC0).u8(0).u16(2).u8(255).u8(0x20).u8('H').u8(0),
                         substructure("PE", 255, 0, Buf().fixed("TYPEMODL", 8).fixed("SERIAL", 12).str("NAME"))});
    EXPECT_EQ(values(ReadCallouts(l_pe).lines(), "Control Enclosure Name"), (std::vector<std::string>{"NAME"}));
}

TEST(Callouts, ThroughTheTool)
{
    Bytes l_callouts = calloutSection({
        callout('L', "U1-P3", fruIdentity(0x42, "PWR1900", "", "")),
        callout('A', "U1-P1", concat({fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345"),
                                      pce("9080-HEX", "13ABCDE", "ENCL", 8)})),
        callout('H', "", fruIdentity(0x58, "02CD567", "", "")),
        callout('B', "U1-P2", mruList({{'H', 0x00010001}})),
    });
    Bytes l_src = SrcBuilder().word(2, 0xE0).refCode("BC8A1234").callouts(l_callouts).build();
    Bytes l_log =
        LogBuilder().creator('B').section("PS", 1, 0, 0x2700, l_src).ud(0x2700, 1, 1, Buf().str("after")).build();
    RunResult r = run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> l_expected = {
        heading("Callout Section"),
        blank(),
        line("Additional Sections", "Disabled"),
        line("Callout Count", "4"),
        blank(),
        heading("0x50 - Unknown type"),
        line("Priority", HIGH),
        line("Part Number", "02CD567"),
        blank(),
        heading("Normal Hardware FRU"),
        line("Priority", "Medium Priority A, replace these as a group"),
        line("Location Code", "U1-P1"),
        line("Part Number", "01AB234"),
        line("CCIN", "2B4E"),
        line("Serial Number", "YL10ABC12345"),
        line("Control Enclosure Name", "ENCL"),
        line("Machine Type Model", "9080-HEX"),
        line("Serial Number", "13ABCDE"),
        blank(),
        heading("Normal Hardware FRU"),
        line("Priority", "Medium Priority B, replace these as a group"),
        line("Location Code", "U1-P2"),
        blank(),
        heading("Maintenance Procedure Required"),
        line("Priority", LOW),
        line("Location Code", "U1-P3"),
        line("Procedure Number", "PWR1900"),
        line("Description", std::string(procDescription("PWR1900")).substr(0, 50)),
        blank(),
        divider(),
    };
    std::vector<std::string> l_lines = from(r.lines(), heading("Callout Section"));
    ASSERT_GE(l_lines.size(), l_expected.size());
    EXPECT_EQ(std::vector<std::string>(l_lines.begin(), l_lines.begin() + static_cast<long>(l_expected.size())),
              l_expected);
    // The section's size counts the callouts, and the next section is read after them.
    EXPECT_EQ(heading("User Defined Data"), l_lines[l_expected.size()]);
    EXPECT_NE(r.out.find(line("Total Log Size", std::to_string(l_log.size()))), std::string::npos);
}

TEST(Callouts, DamagedLogsNeverReadOutsideTheData)
{
    // A log with every kind of callout substructure, damaged byte by byte and
    // cut at every length, is read and printed as text and XML. The sanitizers
    // report any read outside the data.
    Bytes l_callouts = calloutSection({
        callout('M', "U1-P1", concat({fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345"),
                                      pce("9080-HEX", "13ABCDE", "ENCL", 8), mruList({{'H', 1}, {'L', 2}})})),
        callout('H', "U1-P2", fruIdentity(0x42, "PWR1900", "", "")),
    });
    Bytes l_src = SrcBuilder().word(2, 0xF0).word(5, 0xFFFFFFFF).callouts(l_callouts).build();
    Bytes l_eh = Buf().fill(67, 'E').u8(12).str("SYMPTOM-ID-1");
    Bytes l_log = LogBuilder()
                      .creator('T')
                      .section("PS", 1, 0, 0x7E00, l_src)
                      .section("EH", 1, 0, 0x7E00, l_eh)
                      .section("SS", 1, 0, 0x7E00, l_src)
                      .build();
    const size_t l_start = 72;
    // Every report line stays an 80-column line of the box and every XML
    // document stays well-formed.
    auto parseAndPrint = [](const Bytes& i_bytes) {
        UtilMem l_stream(const_cast<uint8_t*>(i_bytes.data()), static_cast<uint32_t>(i_bytes.size()));
        VoskEntry l_log;
        if (l_log.unflatten(l_stream, true) != VOSK_STATUS_SUCCESS)
            return;
        (void)l_log.flattenedSize();
        TextCapture l_text;
        l_log.print(l_text.parser, true);
        for (const std::string& l : l_text.lines())
            ASSERT_TRUE(l.empty() || (l.size() == 80 && l.front() == '|' && l.back() == '|')) << l;
        XmlCapture l_xml;
        l_xml.parser.StartXMLfile();
        l_log.print(l_xml.parser, false);
        l_xml.parser.EndXMLfile();
        ASSERT_FALSE(l_xml.str().empty());
        ASSERT_EQ(xmlShapeError(l_xml.str()), "");
    };
    for (size_t n = l_start; n <= l_log.size(); ++n)
        parseAndPrint(Bytes(l_log.begin(), l_log.begin() + static_cast<long>(n)));
    for (size_t i = l_start; i < l_log.size(); ++i)
    {
        for (uint8_t v : {0x00, 0xFF})
        {
            Bytes l_bad = l_log;
            l_bad[i] = v;
            parseAndPrint(l_bad);
        }
    }
}

TEST(Callouts, RepeatedSubstructureEndsTheSectionWhereItsCalloutsEnd)
{
    // The second callout holds two FRU identities; the later one is kept. The
    // section still ends after its eight callouts, and the next section is
    // read where it begins.
    std::vector<Bytes> l_list;
    for (int i = 0; i < 8; ++i)
    {
        Bytes l_ids = fruIdentity(0x1D, "PN" + std::to_string(i), "", "");
        if (i == 1)
            l_ids = concat({fruIdentity(0x1D, "FIRSTPN", "", ""), l_ids});
        l_list.push_back(callout('H', "U1-P" + std::to_string(i), l_ids));
    }
    Bytes l_src = SrcBuilder().word(2, 0xE0).refCode("BC8A1234").callouts(calloutSection(l_list)).build();
    Bytes l_log = LogBuilder().section("PS", 1, 0, 0x2700, l_src).ud(0x2700, 1, 1, Buf().str("after")).build();
    RunResult r = run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0);
    std::string l_next;
    std::vector<std::string> l_section = calloutSectionLines(r, l_next);
    EXPECT_EQ(values(l_section, "Callout Count"), (std::vector<std::string>{"8"}));
    EXPECT_EQ(values(l_section, "Priority"), std::vector<std::string>(8, HIGH));
    EXPECT_EQ(values(l_section, "Part Number"),
              (std::vector<std::string>{"PN0", "PN1", "PN2", "PN3", "PN4", "PN5", "PN6", "PN7"}));
    EXPECT_EQ(l_next, heading("User Defined Data"));
}

TEST(Callouts, WordCountPastItsSectionMakesNoCallouts)
{
    // Four logs in a row, each with a reference-code section of 84 bytes whose
    // callout section header (the last 4 bytes) claims 0xFF01 words. No callout
    // is read from the following logs or from beyond the input: every log is
    // found and printed as it is with an empty callout section.
    auto l_logs = [](uint16_t i_words) {
        Bytes l_src = SrcBuilder().word(2, 0xE0).callouts(Buf().u8(0xC0).u8(0).u16(i_words)).build();
        std::vector<Bytes> l_parts;
        for (uint32_t i = 0; i < 4; ++i)
            l_parts.push_back(LogBuilder().eid(0x50000001 + i).section("PS", 1, 0, 0x2700, l_src).build());
        return concat({l_parts[0], l_parts[1], l_parts[2], l_parts[3]});
    };
    Bytes l_damaged = l_logs(0xFF01);
    ASSERT_EQ(l_damaged.size(), 4 * 156u);
    RunResult r = run({"-d", "-S"}, l_damaged);
    ASSERT_EQ(r.status, 0);
    RunResult l_empty = run({"-d", "-S"}, l_logs(1));
    ASSERT_EQ(l_empty.status, 0);
    EXPECT_EQ(r.out, l_empty.out);
    std::vector<std::string> l_lines = r.lines();
    for (const char* l_eid : {"0x50000001", "0x50000002", "0x50000003", "0x50000004"})
        EXPECT_EQ(std::count(l_lines.begin(), l_lines.end(), heading(std::string("Platform Event Log - ") + l_eid)), 1)
            << l_eid;
    EXPECT_EQ(r.out.find("Callout Section"), std::string::npos);
}

TEST(Callouts, CalloutCutByItsSectionEnd)
{
    // The section's length ends inside the second callout: that callout keeps
    // the bytes before the end, and the next section is read where the
    // reference-code section ends.
    Bytes l_callouts = calloutSection({callout('L', "U1-P1", {}), callout('H', "U78AB.001.P1", {})});
    Bytes l_src = SrcBuilder().word(2, 0xE0).callouts(l_callouts).build();
    l_src.resize(72 + 4 + 12 + 8);
    Bytes l_log = LogBuilder().section("PS", 1, 0, 0x2700, l_src).ud(0x2700, 1, 1, Buf().str("after")).build();
    RunResult r = run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0);
    std::string l_next;
    std::vector<std::string> l_section = calloutSectionLines(r, l_next);
    EXPECT_EQ(values(l_section, "Callout Count"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(values(l_section, "Location Code"), (std::vector<std::string>{"U78A", "U1-P1"}));
    EXPECT_EQ(l_next, heading("User Defined Data"));
    EXPECT_NE(r.out.find("after"), std::string::npos);
}

TEST(Callouts, HeaderPastItsSectionMakesNoCalloutSection)
{
    // The flags announce a callout section, but its 4-byte header would lie in
    // the next section, or past the end of the data. Nothing is read for it:
    // the input prints exactly as with flags that announce none, the next
    // section and the next log included.
    auto l_logs = [](uint8_t i_flags, bool i_pastData) {
        Bytes l_src = SrcBuilder().word(2, 0xE0).flags(i_flags).build();
        Bytes l_first = LogBuilder().section("PS", 1, 0, 0x2700, l_src).ud(0x2700, 1, 1, Buf().str("after")).build();
        Bytes l_last = LogBuilder().eid(0x50000002).section("PS", 1, 0, 0x2700, l_src).build();
        if (i_pastData)
            l_last[72 + 3] = 84; // the section claims 4 bytes more than the input holds
        return std::pair{l_first, l_last};
    };
    for (bool l_pastData : {false, true})
    {
        auto [l_first, l_last] = l_logs(0x01, l_pastData);
        auto [l_firstNone, l_lastNone] = l_logs(0x00, l_pastData);
        RunResult r = run({"-d", "-S"}, concat({l_first, l_last}));
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.out, run({"-d", "-S"}, concat({l_firstNone, l_lastNone})).out) << l_pastData;
        std::vector<std::string> l_lines = r.lines();
        for (const char* l_title : {"User Defined Data", "Platform Event Log - 0x50000002"})
            EXPECT_EQ(std::count(l_lines.begin(), l_lines.end(), heading(l_title)), 1) << l_title;
        // Each log's raw dump is its own bytes.
        EXPECT_EQ(run({"-d", "-x"}, concat({l_first, l_last})).out,
                  run({"-d", "-x"}, l_first).out + run({"-d", "-x"}, l_last).out)
            << l_pastData;
    }
}

TEST(Callouts, CutCalloutCountsOnlyTheBytesItWasReadFrom)
{
    // The callout declares a location code of 200 bytes, but the reference-code
    // section ends 4 bytes into it. The log's size is that of its sections as
    // the input holds them (164 bytes), and its raw dump ends where the next
    // log begins.
    Bytes l_callouts = Buf().u8(0xC0).u8(0).u16(52).u8(204).u8(0x20).u8('H').u8(200).str("U1-P").data();
    Bytes l_cut = LogBuilder().section("PS", 1, 0, 0x2700, SrcBuilder().word(2, 0xE0).callouts(l_callouts).build()).build();
    ASSERT_EQ(l_cut.size(), 164u);
    Bytes l_next = LogBuilder().eid(0x50000002).ud(0x2700, 1, 1, Buf().str("next")).build();

    RunResult r = run({"-d", "-S"}, concat({l_cut, l_next}));
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> l_lines = r.lines();
    EXPECT_EQ(values(l_lines, "Total Log Size"), (std::vector<std::string>{"164", std::to_string(l_next.size())}));
    std::string l_following;
    EXPECT_EQ(values(calloutSectionLines(r, l_following), "Location Code"), (std::vector<std::string>{"U1-P"}));

    RunResult l_raw = run({"-d", "-x"}, concat({l_cut, l_next}));
    EXPECT_EQ(l_raw.out, run({"-d", "-x"}, l_cut).out + run({"-d", "-x"}, l_next).out);
}
