// The power component's event trace: the scan for entries, the entry lines,
// the pattern table with its error test and descriptions, continuations, the
// description suffixes, and the generator of the pattern table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <powr/powrLogParse.h>
#include "logbuilder.h"
#include "testutil.h"

using testlog::Buf;
using testlog::Bytes;
using testlog::LogBuilder;
using testutil::line;
using testutil::TextCapture;
using Lines = std::vector<std::string>;

namespace
{

// Component of the power trace sections built by powrLog.
const uint16_t POWR_COMP = 0x2700;

// The three lines the decoder prints before any entry; they are printed even for empty data.
Lines header()
{
    return {line("", " "), line(" hh:mm:ss rrrruupppppppp", "description"),
            line(" -----------------------", std::string(42, '-'))};
}

// A trace entry; the timestamp copy equals the timestamp unless given.
Bytes entry(uint16_t i_time, uint16_t i_rack, uint8_t i_unit, uint32_t i_code)
{
    // 12 bytes: time, 0xFE marker, rack, unit, time copy, code. The label digits are rack (4),
    // unit (2) and code (8), so rack 1, unit 2, code 0 give "00010200000000".
    return Buf().u16(i_time).u8(0xFE).u16(i_rack).u8(i_unit).u16(i_time).u32(i_code);
}
Bytes entryCopy(uint16_t i_time, uint16_t i_copy, uint32_t i_code)
{
    // Rack 1 and unit 2 are fixed; only the copy differs from the time, for the mismatch test.
    return Buf().u16(i_time).u8(0xFE).u16(1).u8(2).u16(i_copy).u32(i_code);
}

// The entry lines the decoder prints for the data (after its header), with no
// continuation pending. The data is copied into a buffer of its exact size.
Lines traceLines(const Bytes& i_data)
{
    // Clears any dump or reference-code continuation left by earlier decoding, which would
    // otherwise blank or change these descriptions.
    powr::reset_continuation();
    TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    // Empty data is passed as a null pointer with length 0.
    EXPECT_TRUE(powr::parse_spcn_trace_data(l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                                            static_cast<uint32_t>(l_copy.size()), 1));
    Lines l_lines = l_cap.lines();
    // A missing header is reported and the raw lines are returned, so the case's own comparison
    // also fails.
    if (l_lines.size() < 3 || Lines(l_lines.begin(), l_lines.begin() + 3) != header())
    {
        ADD_FAILURE() << "no trace header";
        return l_lines;
    }
    return Lines(l_lines.begin() + 3, l_lines.end());
}

// The label of an entry line as the text formatter shows it (25 columns).
std::string label(const std::string& i_time, const std::string& i_digits, char i_mark = ' ')
{
    // "  0:00:10" (9) + " " + 14 digits = 24 columns, so the mark is column 25. With the 10-column
    // "  --------" the mark is column 26 and is cut off.
    return (i_time + " " + i_digits + i_mark).substr(0, 25);
}

// Descriptions of a run of codes, described in order from a clean state.
Lines describe(const std::vector<const char*>& i_codes)
{
    // Codes are described in one run after a reset, so continuations carry from one code to the
    // next within the list but not between calls.
    powr::reset_continuation();
    Lines l_out;
    for (const char* c : i_codes)
        l_out.push_back(powr::get_pte_comment(c));
    return l_out;
}

std::string comment(const char* i_code)
{
    return describe({i_code}).front();
}

// One user-data section of the power component per trace, all in one log with creator 'E' and the
// given id.
Bytes powrLog(uint32_t i_eid, std::initializer_list<Bytes> i_traces)
{
    LogBuilder l_b;
    l_b.creator('E').eid(i_eid);
    for (const Bytes& t : i_traces)
        l_b.ud(POWR_COMP, 0, 1, t);
    return l_b.build();
}

// The entry lines of every trace section of a text report, in order.
Lines reportEntries(const Lines& i_report)
{
    Lines l_out;
    // Section i of the body; the loop ends at the first missing one.
    for (int i = 0;; ++i)
    {
        Lines l_body = testutil::sectionBody(i_report, "User Defined Data", i);
        if (l_body.empty())
            break;
        // The first six lines of each body come before the entries and are dropped.
        if (l_body.size() >= 6)
            l_out.insert(l_out.end(), l_body.begin() + 6, l_body.end());
    }
    return l_out;
}

} // namespace

// ---- Plug-in and scan ---------------------------------------------------------

TEST(PowrTrace, SubsectionTypeChoosesTheDecoder)
{
    // Only subtype 0 goes to the trace decoder. Subtypes 1, 2, 3, 5 and 4 return false and print
    // nothing, even with a well-formed entry.
    const struct
    {
        uint8_t sst;
        Bytes   data;
        bool    result;
        Lines   lines;
    } l_cases[] = {
        {0, {}, true, header()},
        {0, {0x11}, true, header()},
        {1, entry(1, 1, 1, 0), false, {}},
        {2, entry(1, 1, 1, 0), false, {}},
        {3, entry(1, 1, 1, 0), false, {}},
        {5, entry(1, 1, 1, 0), false, {}},
        {4, {}, false, {}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(int(c.sst));
        TextCapture l_cap;
        std::vector<uint8_t> l_copy(c.data);
        EXPECT_EQ(c.result, LogDataParse(l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                                         static_cast<uint32_t>(l_copy.size()), 1, c.sst));
        EXPECT_EQ(c.lines, l_cap.lines());
    }
    TextCapture l_null;
    // A null pointer with a non-zero length still gives just the header for subtype 0.
    EXPECT_TRUE(LogDataParse(l_null.parser, nullptr, 12, 1, 0));
    EXPECT_EQ(header(), l_null.lines());
    EXPECT_FALSE(LogDataParse(l_null.parser, nullptr, 12, 1, 4));
}

TEST(PowrTrace, EntryLines)
{
    const std::string UNDEF = "Undefined";
    const struct
    {
        const char* what;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"ten seconds", {0x00, 0x0A, 0xFE, 0x00, 0x01, 0x02, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00},
         {line(label("  0:00:10", "00010200000000"), UNDEF)}},
        {"no time: the mark falls beyond the label's 25 columns", entry(0xFFFF, 1, 2, 0xFFFF0000),
         {line("  -------- 000102ffff0000", "HEX DUMP follows (length=0x0000)")}},
        {"hours, minutes, seconds", entry(3725, 1, 2, 0), {line(label("  1:02:05", "00010200000000"), UNDEF)}},
        {"largest time", entry(65534, 1, 2, 0), {line(label(" 18:12:14", "00010200000000"), UNDEF)}},
        {"error mark and lower-case digits", entry(59, 0xABCD, 0xEF, 0xFFFF0000),
         {line(label("  0:00:59", "abcdefffff0000", '*'), "HEX DUMP follows (length=0x0000)")}},
        {"no error mark", entry(59, 0xABCD, 0xEF, 0x1807FE01),
         {line(label("  0:00:59", "abcdef1807fe01"), "BPC SRC follows - cage_id=0xFE log_id=0x01")}},
        {"eleven bytes with a marker", Buf{0x00, 0x01, 0xFE}.fill(8, 0), {}},
        {"one stray byte first", Buf{0x77}.bytes(entry(1, 1, 2, 0)), {line(label("  0:00:01", "00010200000000"), UNDEF)}},
        {"a marker byte inside an entry is no marker",
         Buf(entry(1, 1, 2, 0x00FE00FE)).bytes(entry(2, 3, 4, 0xFEFEFEFE)),
         {line(label("  0:00:01", "00010200fe00fe"), UNDEF), line(label("  0:00:02", "000304fefefefe"), UNDEF)}},
        {"stray bytes between entries, one of them 0xFE",
         Buf(entry(1, 1, 2, 0)).bytes({0x00, 0xFE, 0x33}).bytes(entry(2, 1, 2, 0)).bytes(entry(3, 1, 2, 0)),
         {line(label("  0:00:01", "00010200000000"), UNDEF), line(label("  0:00:02", "00010200000000"), UNDEF),
          line(label("  0:00:03", "00010200000000"), UNDEF)}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.lines, traceLines(c.data));
    }

    // A last entry cut short by the end of the data prints nothing.
    Bytes l_short = entry(2, 1, 2, 0);
    // 11 of the 12 bytes: the cut entry prints nothing and the first entry still prints.
    l_short.resize(11);
    Bytes l_cut = Buf(entry(1, 1, 2, 0)).bytes(l_short);
    EXPECT_EQ((Lines{line(label("  0:00:01", "00010200000000"), UNDEF)}), traceLines(l_cut));
}

TEST(PowrTrace, LongTracesAreScannedToTheirLastByte)
{
    // The hex text is sized from the data: an entry beyond the first 16383
    // bytes, up to the largest section body, is found and printed.
    for (size_t l_size : {size_t(16383), size_t(16384), size_t(16400), size_t(65527)})
    {
        SCOPED_TRACE(l_size);
        Bytes l_data(l_size, 0x00);
        Bytes l_first = entry(1, 0x0101, 0x01, 0xFFFF0000);
        Bytes l_last = entry(2, 0x0202, 0x02, 0xFFFF0000);
        std::copy(l_first.begin(), l_first.end(), l_data.begin());
        // The second entry fills the last 12 bytes, and the zero bytes between hold no marker, so
        // exactly two lines come out.
        std::copy(l_last.begin(), l_last.end(), l_data.end() - 12);
        Lines l_lines = traceLines(l_data);
        ASSERT_EQ(2u, l_lines.size());
        EXPECT_EQ(line(label("  0:00:02", "020202ffff0000", '*'), "HEX DUMP follows (length=0x0000)"), l_lines[1]);
    }
}

TEST(PowrTrace, TimestampMismatchGoesToStandardOutputInTextAndXml)
{
    // 0x000A vs 0x000B and 0x0102 vs 0x0302 differ from their copies; the third entry agrees with
    // its copy.
    Bytes l_log = powrLog(0x1001, {Buf(entryCopy(0x000A, 0x000B, 0)).bytes(entryCopy(0x0102, 0x0302, 0))
                                       .bytes(entry(5, 1, 2, 0)).data()});
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(0, r.status) << r.err;
    Lines l_lines = testutil::from(r.lines(), header()[2]);
    ASSERT_GE(l_lines.size(), 6u);
    // The mismatch line follows its entry and shows the high bytes of time and copy: 0x0102 vs
    // 0x0302 gives "01 vs 03". 0x000A vs 0x000B gives "00 vs 00" though the low bytes differ.
    // 0x0102 = 258 s = 0:04:18.
    EXPECT_EQ((Lines{line(label("  0:00:10", "00010200000000"), "Undefined"), "/\\__timestamp mismatch__/\\ (00 vs 00)",
                     line(label("  0:04:18", "00010200000000"), "Undefined"), "/\\__timestamp mismatch__/\\ (01 vs 03)",
                     line(label("  0:00:05", "00010200000000"), "Undefined")}),
              Lines(l_lines.begin() + 1, l_lines.begin() + 6));

    testutil::TempDir l_dir;
    testutil::RunResult x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(0, x.status) << x.err;
    // In XML mode the mismatch lines go to standard output and not into the file.
    EXPECT_EQ("/\\__timestamp mismatch__/\\ (00 vs 00)\n/\\__timestamp mismatch__/\\ (01 vs 03)\n", x.out);
    std::string l_xml = testutil::readFile(l_dir.file("1001.xml"));
    EXPECT_NE(std::string::npos, l_xml.find("stringValue=\"description\"/>")) << l_xml;
    EXPECT_EQ(std::string::npos, l_xml.find("mismatch"));
}

// ---- Pattern table, error test and descriptions ------------------------------

TEST(PowrTrace, ErrorTestAndDescriptionFromThePatternTable)
{
    const struct
    {
        const char* code;
        bool        error;
        const char* description;
    } l_cases[] = {
        {"00000000", false, "Undefined"},
        {"27000000", false, "Undefined"},
        // The first match is the colour-only row 182*00**; the description
        // comes from the first matching row with a format.
        {"182A0099", false, "BPC: Unknown command rsp (bpc_cmd_status=0x00, cmd=0x99)"},
        {"182a0099", false, "BPC: Unknown command rsp (bpc_cmd_status=0x00, cmd=0x99)"},
        // The colour-only row 182***** (warning) stands before the error row.
        {"18231299", false, "BPC: Unknown command rsp (bpc_cmd_status=0x12, cmd=0x99)"},
        {"182000EF", false, "BPC: Retrieve power error quarn log rsp (bpc_cmd_status=0x00, cmd=0xEF)"},
        {"18200010", false, "BPC: Deactivate Pwr Therm Fru rsp (bpc_cmd_status=0x00, cmd 0x10)"},
        {"18201081", false, "BPC: Unknown command rsp (bpc_cmd_status=0x10, cmd=0x81)"},
        {"18EC0000", true, "BPC: Eth Comm failed - (conn=0, bpc_comm_status=0x00)"},
        {"1807AB12", false, "BPC SRC follows - cage_id=0xAB log_id=0x12"},
        {"1803F612", true, "BPC: Comm failed (POLL, bpc_cmd_status=0xF6, fail_count|port=0x12) (ACK Timeout)"},
        {"1805E903", true, "BPC UART: Comm failure (bpc_cmd_status=0xE9, port=0x03) (Bad CRC)"},
        {"19123456", false,
         "BPC POLL byte 3 status change - cage=0x12, bpc_cage_flags=0x34, type|port=0x56  "
         "(34Standby_Power_On,Power_On,Initialization_Status)"},
        {"02410C01", false, "IPL type lo       0C01 (Quarn initiated Failover to TERM)"},
        {"FFFF0010", true, "HEX DUMP follows (length=0x0010)"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.code);
        // The error flag comes from the colour of the first matching row. For 18231299 that is
        // 182***** (warning), since 182*00** needs "00" where the code has "12"; the text comes
        // from the 182***** error row further down.
        EXPECT_EQ(c.error, powr::is_error_pte(c.code));
        EXPECT_EQ(c.description, comment(c.code));
    }
}

TEST(PowrTrace, ContinuationsDescribeTheEntriesThatCarryData)
{
    // Some codes make the next entries data rather than codes: a dump of N bytes takes ceil(N / 8)
    // entries, capped at 64 bytes (0x10 and 0x0C both take two). A BPC reference code or a
    // retrieve-log response takes one entry.
    const struct
    {
        const char*              what;
        std::vector<const char*> codes;
        Lines                    descriptions;
    } l_cases[] = {
        {"dump of 0x10 bytes: two entries", {"FFFF0010", "18EC0000", "00000000", "00000000"},
         {"HEX DUMP follows (length=0x0010)", "", "", "Undefined"}},
        {"dump of 0x0C bytes: two entries", {"FFFF000C", "00000000", "00000000", "00000000"},
         {"HEX DUMP follows (length=0x000C)", "", "", "Undefined"}},
        {"dump of 0xFF bytes: cut to 64, eight entries",
         {"FFFF00FF", "18EC0001", "18EC0002", "18EC0003", "18EC0004", "18EC0005", "18EC0006", "18EC0007", "18EC0008",
          "00000000"},
         {"HEX DUMP follows (length=0x00FF)", "", "", "", "", "", "", "", "", "Undefined"}},
        {"dump of no bytes: none", {"FFFF0000", "00000000"}, {"HEX DUMP follows (length=0x0000)", "Undefined"}},
        {"BPC reference code, critical", {"18070102", "01001234", "01001234"},
         {"BPC SRC follows - cage_id=0x01 log_id=0x02", "BPC SRC (priority=0x01 Critical, SRC=0x1234)",
          "Undefined"}},
        {"BPC reference code, other priority", {"18070102", "05001234"},
         {"BPC SRC follows - cage_id=0x01 log_id=0x02", "BPC SRC (priority=0x05, SRC=0x1234)"}},
        {"BPC reference code being committed", {"182000EF", "02000000", "18EC0003"},
         {"BPC: Retrieve power error quarn log rsp (bpc_cmd_status=0x00, cmd=0xEF)",
          "BPC SRC being committed (priority=0x02 Non-Critical)",
          "BPC: Eth Comm failed - (conn=0, bpc_comm_status=0x03) (NETC VerifyPassword Failure)"}},
        {"0x21 also commits", {"182100EF", "00000000"},
         {"BPC: Retrieve power error quarn log rsp (bpc_cmd_status=0x00, cmd=0xEF)",
          "BPC SRC being committed (priority=0x00 Critical)"}},
        {"an entry in continuation starts none", {"18070000", "FFFF0040", "00000000"},
         {"BPC SRC follows - cage_id=0x00 log_id=0x00", "BPC SRC (priority=0xFF, SRC=0x0040)", "Undefined"}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.descriptions, describe(c.codes));
    }

    // An entry in continuation keeps its error mark.
    Lines l_lines = traceLines(Buf(entry(1, 1, 2, 0xFFFF0008)).bytes(entry(2, 1, 2, 0x18EC0000)).data());
    // The second entry is dump data and gets an empty description, but its '*' still follows its
    // own code.
    EXPECT_EQ((Lines{line(label("  0:00:01", "000102ffff0008", '*'), "HEX DUMP follows (length=0x0008)"),
                     line(label("  0:00:02", "00010218ec0000", '*'), "")}),
              l_lines);
}

TEST(PowrTrace, ContinuationCarriesToTheNextTraceOfTheLogButNotToTheNextLog)
{
    // A 16-byte dump: the next two entries are its data and the third is described again.
    Bytes l_dump = entry(1, 1, 2, 0xFFFF0010);
    Bytes l_next = Buf(entry(2, 1, 2, 0)).bytes(entry(3, 1, 2, 0)).bytes(entry(4, 1, 2, 0));
    const std::string EMPTY = "";
    Lines l_carried = {line(label("  0:00:01", "000102ffff0010", '*'), "HEX DUMP follows (length=0x0010)"),
                       line(label("  0:00:02", "00010200000000"), EMPTY),
                       line(label("  0:00:03", "00010200000000"), EMPTY),
                       line(label("  0:00:04", "00010200000000"), "Undefined")};
    Lines l_fresh = {line(label("  0:00:02", "00010200000000"), "Undefined"),
                     line(label("  0:00:03", "00010200000000"), "Undefined"),
                     line(label("  0:00:04", "00010200000000"), "Undefined")};

    // Two trace sections of one log.
    testutil::RunResult r = testutil::run({"-d", "-S"}, powrLog(1, {l_dump, l_next}));
    // Two sections of one log: the dump begun in the first section blanks the first two entries of
    // the second.
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(l_carried, reportEntries(r.lines()));

    // The same trace sections in two logs, and a third log whose trace starts
    // a dump the input never finishes.
    Bytes l_input = testlog::concat({powrLog(1, {l_dump}), powrLog(2, {l_next}), powrLog(3, {l_dump}), powrLog(4, {l_next})});
    testutil::RunResult s = testutil::run({"-d", "-S"}, l_input);
    ASSERT_EQ(0, s.status);
    Lines l_expected = {l_carried[0]};
    l_expected.insert(l_expected.end(), l_fresh.begin(), l_fresh.end());
    l_expected.push_back(l_carried[0]);
    l_expected.insert(l_expected.end(), l_fresh.begin(), l_fresh.end());
    EXPECT_EQ(l_expected, reportEntries(s.lines()));

    // In XML too, each log's file starts afresh.
    testutil::TempDir l_dir;
    ASSERT_EQ(0, testutil::run({"-d", "-X", "-o", l_dir.path()}, l_input).status);
    std::string l_second = testutil::readFile(l_dir.file("2.xml"));
    // Log 2's file must hold three "Undefined" descriptions, one per entry, so no carried dump
    // blanked any of them.
    EXPECT_EQ(3u, [&] {
        size_t n = 0;
        for (size_t p = l_second.find("stringValue=\"Undefined\""); p != std::string::npos;
             p = l_second.find("stringValue=\"Undefined\"", p + 1))
            ++n;
        return n;
    }()) << l_second;
}

// ---- Suffixes -------------------------------------------------------------------

TEST(PowrTrace, SuffixRules)
{
    // The expected texts are the row's format output plus the suffix chosen from the code bytes.
    const std::string ETH = "BPC: Eth Comm failed - (conn=0, bpc_comm_status=";
    const std::string POLL = "BPC POLL status change (bpc_poll_flags=";
    const std::string CAGE = "BPC POLL byte 3 status change - cage=0x00, bpc_cage_flags=";
    const struct
    {
        const char* code;
        std::string description;
    } l_cases[] = {
        {"18EC0085", ETH + "0x85) (BPC Status: 0x05)"},
        {"18EC0080", ETH + "0x80) (BPC Status: 0x00)"},
        {"18EC0000", ETH + "0x00)"},
        {"18EC007F", ETH + "0x7F)"},
        {"18EC000B", ETH + "0x0B)"},
        {"18EC0003", ETH + "0x03) (NETC VerifyPassword Failure)"},
        {"18EC000A", ETH + "0x0A) (NETC VerifyPassword Timeout)"},
        {"18214F10", "BPC: Deactivate Pwr Therm Fru rsp (bpc_cmd_status=0x4F, cmd 0x10) - JTAG Error"},
        {"1820FE77", "BPC: Unknown command rsp (bpc_cmd_status=0xFE, cmd=0x77) - SPCN Never Sent Command"},
        {"18200010", "BPC: Deactivate Pwr Therm Fru rsp (bpc_cmd_status=0x00, cmd 0x10)"},
        {"18224F10", "BPC: Deactivate Pwr Therm Fru rsp (bpc_cmd_status=0x4F, cmd 0x10)"},
        {"18304000", POLL + "0x40, port=0)  ()"},
        {"1830A100", POLL + "0xA1, port=0)  (AC_Preset,BPC_Standby,Block_Power_On)"},
        {"1830FF00", POLL + "0xFF, port=0)  (AC_Preset,BPC_Standby,Service_Complete,Other_BPC_Offline,"
                            "BPC_MBox_Broken,1st_Poll_Since_Reset,Block_Power_On)"},
        {"18300003", POLL + "0x00, port=3)"},
        {"19009000", CAGE + "0x90, type|port=0x00  (90Block_Cage_Power_On,Power_On)"},
        {"19000200", CAGE + "0x02, type|port=0x00  (02)"},
        {"19000000", CAGE + "0x00, type|port=0x00"},
        {"1900FF00", CAGE + "0xFF, type|port=0x00  (ffBlock_Cage_Power_On,Visible,Standby_Power_On,Power_On,"
                            "Critical_Fault,Initialization_Status,Power_On_When_Not_Intended)"},
        {"1803FF00", "BPC: Comm failed (POLL, bpc_cmd_status=0xFF, fail_count|port=0x00) (Processing)"},
        {"18031200", "BPC: Comm failed (POLL, bpc_cmd_status=0x12, fail_count|port=0x00)"},
        {"1805FE00", "BPC UART: Comm failure (bpc_cmd_status=0xFE, port=0x00) (UART Read Fail)"},
        {"1805F100", "BPC UART: Comm failure (bpc_cmd_status=0xF1, port=0x00)"},
        {"02420100", "IPL type hi 0x0100     "},
        {"02423000", "IPL type hi 0x3000     (Control_Store_Preserved,Main_Store_Preserved)"},
        {"0242F200", "IPL type hi 0xF200     (Control_Store_Preserved,Main_Store_Preserved,Code_Update)"},
        {"02420000", "IPL type hi 0x0000"},
        {"02410B11", "IPL type lo       0B11 (Quarn initiated Failover to TERM)"},
        {"02410C01", "IPL type lo       0C01 (Quarn initiated Failover to TERM)"},
        {"02410001", "IPL type lo       0001 (Panel initiated power on)"},
        {"02410A18", "IPL type lo       0A18 (SPCN initiated power off (power fault))"},
        {"02410B07", "IPL type lo       0B07"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.description, comment(c.code));
    }
}

TEST(PowrTrace, SuffixesWithoutAPatternRow)
{
    // The IPL rules apply to "Undefined" when no row describes the code; the
    // others apply only after a row's text.
    const struct
    {
        uint8_t     data[4];
        std::string text;
        bool        rowFound;
        std::string expected;
    } l_cases[] = {
        {{0x02, 0x41, 0x0A, 0x01}, "Undefined", false, "Undefined (Panel initiated power off)"},
        {{0x02, 0x42, 0x40, 0x00}, "Undefined", false, "Undefined     (Code_Update)"},
        {{0x18, 0xEC, 0x00, 0x85}, "Undefined", false, "Undefined"},
        {{0x18, 0x30, 0xA1, 0x00}, "Undefined", false, "Undefined"},
        {{0x19, 0x00, 0x90, 0x00}, "Undefined", false, "Undefined"},
        {{0x18, 0x03, 0xF1, 0x00}, "Undefined", false, "Undefined"},
        // The command status needs "status=" in the text so far.
        {{0x18, 0x21, 0x4F, 0x10}, "a row without the word", true, "a row without the word"},
        {{0x18, 0x21, 0x4F, 0x10}, "status=", true, "status= - JTAG Error"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.expected);
        std::string l_text = c.text;
        // rowFound false means no pattern row described the code, so the text is still
        // "Undefined".
        powr::apply_suffixes(l_text, c.data, c.rowFound);
        EXPECT_EQ(c.expected, l_text);
    }
}

TEST(PowrTrace, SuffixesAppendAndStopAtTheBound)
{
    // The BPC status form reads the description while extending it: it must
    // keep the text it extends, whatever its length, and stop at 254.
    const uint8_t l_status[4] = {0x18, 0xEC, 0x00, 0x85};
    const uint8_t l_poll[4] = {0x18, 0x30, 0xFF, 0x00};
    for (size_t l_len : {size_t(0), size_t(100), size_t(230), size_t(240), size_t(254)})
    {
        SCOPED_TRACE(l_len);
        std::string l_base(l_len, 'x');
        std::string l_text = l_base;
        powr::apply_suffixes(l_text, l_status, true);
        // Lengths 230, 240 and 254 push the result past COMMENT_MAX, where it must be cut rather
        // than overflow or drop the base text.
        EXPECT_EQ((l_base + " (BPC Status: 0x05)").substr(0, powr::COMMENT_MAX), l_text);

        // Builds the expected poll suffix independently; "  " is the two blanks that come before
        // the parentheses.
        std::string l_flags = "  ";
        powr::format_poll_flags(0xFF, l_flags);
        l_text = l_base;
        powr::apply_suffixes(l_text, l_poll, true);
        EXPECT_EQ((l_base + l_flags).substr(0, powr::COMMENT_MAX), l_text);
    }
    // Flag texts append to what the string holds.
    std::string l_flags = "keep";
    // Cage 0x02 appends "(02)", and poll 0x00 and cage 0x00 append nothing, so the earlier text
    // survives.
    powr::format_cage_flags(0x02, l_flags);
    powr::format_poll_flags(0x00, l_flags);
    powr::format_cage_flags(0x00, l_flags);
    EXPECT_EQ("keep(02)", l_flags);
}

TEST(PowrTrace, RowFormatsTakeTheLastBytes)
{
    // One conversion takes 0x0D, two take 0x0C and 0x0D, three take 0x0B-0x0D, counted from the
    // end.
    const uint8_t l_data[4] = {0x0A, 0x0B, 0x0C, 0x0D};
    const struct
    {
        const char* format;
        const char* text;
    } l_cases[] = {
        {"no conversion", "no conversion"},
        {"one %02X", "one 0D"},
        {"two %02x %d", "two 0c 13"},
        {"three %2X|%x|%c", "three  B|c|\r"},
        // A doubled percent sign counts: three values, the first goes to %02X.
        {"percent %% %02X", "percent % 0B"},
        {"four %X %X %X %X", "four %X %X %X %X"},
        // Nothing but the byte conversions is ever formatted.
        {"text %s", "text %s"},
        {"count %n", "count %n"},
        {"wide %08ld", "wide %08ld"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.text, powr::format_pte(c.format, l_data));
    }
}

TEST(PowrTrace, EveryPatternRowIsSound)
{
    // Keys of hexadecimal digits and '*', formats that take only byte values
    // (%X %x %d %c with an optional 0 flag and width, at most three percent
    // signs), and the end row right after the last row.
    std::set<std::pair<std::string, bool>> l_seen;
    for (uint32_t i = 0; i < powr::G_pte_entry_count; ++i)
    {
        const powr::pte_entry_struct& r = powr::static_pte_entry_table[i];
        SCOPED_TRACE(r.key);
        // The key must end in a NUL inside its array; strnlen never reads past the array.
        size_t l_keyLen = strnlen(r.key, sizeof(r.key));
        ASSERT_LT(l_keyLen, sizeof(r.key));
        EXPECT_GE(l_keyLen, 2u);
        EXPECT_EQ(strspn(r.key, "0123456789ABCDEF*"), l_keyLen);
        // Colours are ordered with C_FLAG last.
        EXPECT_LE(r.color, powr::C_FLAG);
        ASSERT_LT(strnlen(r.format, sizeof(r.format)), sizeof(r.format));
        ASSERT_LT(strnlen(r.file, sizeof(r.file)), sizeof(r.file));
        ASSERT_LT(strnlen(r.function, sizeof(r.function)), sizeof(r.function));
        int l_percents = 0;
        for (const char* p = r.format; *p; ++p)
        {
            if (*p != '%')
                continue;
            ++l_percents;
            if (p[1] == '%')
            {
                // A doubled percent sign counts twice toward the limit of three, matching the
                // generator's rejection of "%X %X %%".
                ++l_percents;
                ++p;
                continue;
            }
            const char* q = p + 1;
            if (*q == '0')
                ++q;
            // With q - p < 4 at most three characters come between '%' and the conversion: "%02X"
            // passes, while "%123X" stops at '3' and fails.
            while (q - p < 4 && *q >= '0' && *q <= '9')
                ++q;
            EXPECT_TRUE(*q && strchr("Xxdc", *q)) << r.format;
        }
        EXPECT_LE(l_percents, 3) << r.format;
        // A second row of the same key and kind could never be found.
        EXPECT_TRUE(l_seen.insert({r.key, r.format[0] != 0}).second);
    }
    // The sentinel row lies at index G_pte_entry_count, one past the counted rows.
    const powr::pte_entry_struct& l_end = powr::static_pte_entry_table[powr::G_pte_entry_count];
    EXPECT_STREQ("", l_end.key);
    EXPECT_EQ(powr::C_ERROR, l_end.color);
    EXPECT_STREQ("The End", l_end.format);
}

TEST(PowrTrace, RowsThatDecideTheBehaviour)
{
    // The rows the decoder's rules rely on, with their colours and formats;
    // colour-only rows stand before the rows they narrow.
    const struct
    {
        const char*  key;
        powr::e_color color;
        const char*  format;
    } l_rows[] = {
        {"182***EF", powr::C_NORMAL,
         "BPC: Retrieve power error quarn log rsp (bpc_cmd_status=0x%02X, cmd=0x%02X)"},
        {"182***10", powr::C_NORMAL, "BPC: Deactivate Pwr Therm Fru rsp (bpc_cmd_status=0x%02X, cmd 0x%02X)"},
        {"182*0081", powr::C_BOLD, ""},
        {"182*0082", powr::C_BOLD, ""},
        {"182***90", powr::C_BLUE, ""},
        {"182*00**", powr::C_NORMAL, ""},
        {"182*****", powr::C_WARNING, ""},
        {"182*****", powr::C_ERROR, "BPC: Unknown command rsp (bpc_cmd_status=0x%02X, cmd=0x%02X)"},
        {"1807", powr::C_WARNING, "BPC SRC follows - cage_id=0x%02X log_id=0x%02X"},
        {"18EC", powr::C_ERROR, "BPC: Eth Comm failed - (conn=%d, bpc_comm_status=0x%02X)"},
        {"1830", powr::C_BLUE, "BPC POLL status change (bpc_poll_flags=0x%02X, port=%d)"},
        {"1803", powr::C_ERROR, "BPC: Comm failed (POLL, bpc_cmd_status=0x%02X, fail_count|port=0x%02X)"},
        {"1805", powr::C_ERROR, "BPC UART: Comm failure (bpc_cmd_status=0x%02X, port=0x%02X)"},
        {"19", powr::C_BLUE,
         "BPC POLL byte 3 status change - cage=0x%02X, bpc_cage_flags=0x%02X, type|port=0x%02X"},
        {"0241", powr::C_BOLD, "IPL type lo       %02X%02X"},
        {"0242", powr::C_BOLD, "IPL type hi 0x%02X%02X"},
        {"FFFF", powr::C_ERROR, "HEX DUMP follows (length=0x%02X%02X)"},
    };
    // The table must hold exactly these rows, so an added or reordered row changes which row
    // matches first.
    ASSERT_EQ(std::size(l_rows), powr::G_pte_entry_count);
    for (size_t i = 0; i < std::size(l_rows); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(l_rows[i].key, powr::static_pte_entry_table[i].key);
        EXPECT_EQ(l_rows[i].color, powr::static_pte_entry_table[i].color);
        EXPECT_STREQ(l_rows[i].format, powr::static_pte_entry_table[i].format);
    }
}

// ---- Generator of the pattern table ---------------------------------------------

namespace
{
std::string generator()
{
    // Ends in a blank so the quoted paths can be appended directly.
    return std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/powrptegen.py' ";
}
} // namespace

TEST(PowrPatternGenerator, CommittedTableIsCurrent)
{
    testutil::TempDir l_dir;
    // Regenerates the table source from the committed list into a temporary file.
    std::string l_cmd = generator() + "'" + VOSK_SOURCE_DIR + "/plugins/zorvplugins/powr/powrPteTable.txt' '" +
                        l_dir.file("table.cpp") + "'";
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    // A byte-for-byte match is required.
    EXPECT_EQ(testutil::readFile(l_dir.file("table.cpp")),
              testutil::readFile(std::string(VOSK_SOURCE_DIR) + "/plugins/zorvplugins/powr/powrPteTable.cpp"))
        << "rerun tools/powrptegen.py and commit powrPteTable.cpp";
}

TEST(PowrPatternGenerator, RejectsFaultyLists)
{
    const struct
    {
        const char* what;
        const char* list;
        bool        ok;
    } l_cases[] = {
        {"sound list", "# c\n18** ERROR \"a %02X b %d\" file.c fn\n18** NORMAL \"\" - -\n19 BLUE \"%% %c\" - -\n", true},
        {"quote and backslash", "18 NORMAL \"say \\\"x\\\" \\\\\" - -\n", true},
        {"lower-case key", "18ec ERROR \"x\" - -\n", false},
        {"key of one character", "1 ERROR \"x\" - -\n", false},
        {"key of nine characters", "123456789 ERROR \"x\" - -\n", false},
        {"key with another letter", "18G0 ERROR \"x\" - -\n", false},
        {"unknown colour", "18 PURPLE \"x\" - -\n", false},
        {"string conversion", "18 ERROR \"%s\" - -\n", false},
        {"writing conversion", "18 ERROR \"%n\" - -\n", false},
        {"width from the arguments", "18 ERROR \"%*d\" - -\n", false},
        {"length modifier", "18 ERROR \"%ld\" - -\n", false},
        {"floating conversion", "18 ERROR \"%f\" - -\n", false},
        {"precision", "18 ERROR \"%.2X\" - -\n", false},
        {"lone percent at the end", "18 ERROR \"100%\" - -\n", false},
        {"four percent signs", "18 ERROR \"%X %X %X %X\" - -\n", false},
        {"two conversions and a doubled percent", "18 ERROR \"%X %X %%\" - -\n", false},
        {"format too long", nullptr, false},
        {"unterminated format", "18 ERROR \"x - -\n", false},
        {"format without quotes", "18 ERROR x - -\n", false},
        {"missing function", "18 ERROR \"x\" -\n", false},
        {"a row that could never match", "18 ERROR \"x\" - -\n18 NORMAL \"y\" - -\n", false},
        {"a colour-only row that could never match", "18 ERROR \"\" - -\n18 NORMAL \"\" - -\n", false},
    };
    testutil::TempDir l_dir;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        // A null list stands for a format of 150 characters, too long for a row.
        std::string l_list = c.list ? c.list : "18 ERROR \"" + std::string(150, 'x') + "\" - -\n";
        testutil::writeFile(l_dir.file("list.txt"), l_list);
        std::string l_out = l_dir.file("out.cpp");
        // Removed first so the stat below sees only this run's output.
        std::remove(l_out.c_str());
        std::string l_cmd = generator() + "'" + l_dir.file("list.txt") + "' '" + l_out + "' 2>/dev/null";
        struct stat l_st;
        // Both must agree with ok: a rejected list gives a non-zero exit status and no output
        // file.
        EXPECT_EQ(std::system(l_cmd.c_str()) == 0, c.ok);
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}
