// The hardware-procedure component: return codes with the generated table,
// failure data handed to its decoder, the error of a failed step, the
// dispatch by subsection type and the generator of the table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gorm2PlatUdParserHwp.h>
#include <hwpistepud.h>
#include <qvfwPlatHwpErrParser.h>
#include <qvfwUdIds.h>
#include <voskplugincenter.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using Lines = std::vector<std::string>;
using Gorm2::HwpReturnCode;

namespace
{

// Component id under which every parser call and every user-data section below is made.
const uint16_t TOLK = qvfw::TOLK_COMP_ID;

// Runs the return-code parser in text mode and returns the lines it prints. The version defaults
// to 1, but the decoder cases pass 0, 1, 2 and 255 and expect the same lines for each, so the
// parser must not depend on it.
Lines rcLines(const Bytes& i_data, voskver_t i_version = 1)
{
    return udtest::textLines<Gorm2::QvfwPlatUserDetailsParserHwpRcValue>(i_data, i_version);
}

// Builds the expected lines for a code found in the table: the name, then the description in
// 50-character pieces, with only the first piece labelled. The loop's i == 0 term keeps one
// description line even for an empty description. A 120-character description gives three lines:
// characters 0–49, 50–99 and 100–119.
Lines rcFound(const std::string& i_name, const std::string& i_description)
{
    Lines l_lines = {line("HwpReturnCode", i_name)};
    // A description longer than a value column goes on in pieces of 50.
    for (size_t i = 0; i == 0 || i < i_description.size(); i += 50)
        l_lines.push_back(line(i == 0 ? "HWP Error description" : "", i_description.substr(i, 50)));
    return l_lines;
}

// Expected lines for a code missing from the table: the value exactly as the caller spells it
// (lower-case hex without leading zeros), then a dump of the whole data, not just the code word.
Lines rcUnknown(const std::string& i_value, const Bytes& i_data)
{
    return udtest::join({{line("Unrecognized Error ID", i_value)}, udtest::dumpLines(i_data)});
}

// Shell command prefix that runs the table generator. The script path is single-quoted, and
// callers append a quoted input list and output path.
std::string generator()
{
    return std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/qvfwhwprcgen.py' ";
}

} // namespace

// Each code must resolve to exactly this name and description. A leading blank in a name and a
// trailing blank in a description are compared as well, so neither may be trimmed by the generator
// or the lookup.
TEST(TolkReturnCodeTable, RowsGiven)
{
    struct Row
    {
        uint32_t    code;
        const char* name;
        const char* description;
    };
    // Codes of the last four rows worked out apart from the generator.
    const Row l_rows[] = {
        {0xC06BE1, "RC_MSS_FATAL_PARITY_PHYTOP", "Indicates a non-recoverable parity error in PHYTOP logic"},
        {0xFCD190, "RC_IO_FILTER_PLL_LOCK_ERR", "IO Filter PLL not locked"},
        {0xBCFBC2, "RC_CORE_ATTENTION", "Special Attention is detected in core"},
        {0xB669D1, "RC_PIB_ERROR_2", "Return code used for testing collectFfdc - returns two pieces of ffdc data"},
        {0x6E44F7, "RC_MSS_EFF_GROUPING_M_REGION_MAP_ERROR", "j9_mss_eff_grouping did not find an available region "},
        {0x904CA0, "RC_GVK_MSS_PORT_INPUT_ERROR", "TBD"},
        {0x770EC8, "RC_EXTRACT_QUELL_RC_ALIGN_INTR",
         "Alignment interrupt Action:Retrigger IPL or HRESET [RESTART_QUELL]"},
        {0x829522, " RC_J9_ADU_STATUS_REG_ERR_ADDR_ERR",
         "Procedure: j9_adu_coherent_utils The ALTD_STATUS_REGISTER contains unexpected status with an indication "
         "of a combined response address error"},
        // Rows without a description of their own: the name after its "RC_".
        {0x794305, " RC_J9_ADU_STATUS_REG_ERR_NO_ADDR_ERR", "J9_ADU_STATUS_REG_ERR_NO_ADDR_ERR"},
        {0x6BE01A, "RC_CORE_CLK_START_TIMEOUT", "CORE_CLK_START_TIMEOUT"},
        {0x0AA861, "RC_EXTRACT_QUELL_RC_FI2C_TIMEOUT", "EXTRACT_QUELL_RC_FI2C_TIMEOUT"},
        {0x0095A3, "RC_GVK_MSS_EFF_CONFIG_TERMINATION_INVALID_KG4_FREQ_1600Mbps_MBA1",
         "GVK_MSS_EFF_CONFIG_TERMINATION_INVALID_KG4_FREQ_1600Mbps_MBA1"},
    };
    for (const Row& r : l_rows)
    {
        SCOPED_TRACE(r.name);
        // ASSERT_NE rather than EXPECT_NE, because the next lines dereference the row.
        const HwpReturnCode* l_row = Gorm2::qvfwFindHwpRc(r.code);
        ASSERT_NE(l_row, nullptr);
        EXPECT_STREQ(l_row->name, r.name);
        EXPECT_STREQ(l_row->description, r.description);
    }
}

// Checks the whole table rather than a sample. It checks the row count and the family counts. It
// checks that codes are strictly ascending, and so never repeated, and fit in 24 bits. It checks
// that names are unique and hold 12 to 64 characters, and that descriptions hold 3 to 478. Each
// row must also be the very row its own code looks up.
TEST(TolkReturnCodeTable, TotalsAndForm)
{
    // Asserted first, so that the family counts below are never reported against a table of
    // another size.
    ASSERT_EQ(Gorm2::g_hwpReturnCodeCount, 1107u);
    const struct
    {
        const char* prefix;
        int         count;
    } l_families[] = {
        {"RC_GVK_", 300}, {"RC_MSS_", 205}, {"RC_J9_", 184}, {"RC_XIPC_", 32}, {"RC_EXTRACT_QUELL_RC_", 30},
    };
    // Indexed in parallel with l_families; both must keep five entries, as the loops below count
    // to 5.
    int l_counts[5] = {};
    int l_blankLed = 0;
    std::set<std::string> l_names;
    for (size_t i = 0; i < Gorm2::g_hwpReturnCodeCount; ++i)
    {
        const HwpReturnCode& r = Gorm2::g_hwpReturnCodes[i];
        SCOPED_TRACE(r.name);
        // Row 0 has nothing before it. Each later code must exceed the one before, which also
        // rules out two rows sharing a code.
        if (i > 0)
        {
            EXPECT_LT(Gorm2::g_hwpReturnCodes[i - 1].code, r.code);
        }
        EXPECT_LE(r.code, 0xFFFFFFu);
        // Pointer equality: the lookup must hand back this row, not another row with the same
        // code.
        EXPECT_EQ(Gorm2::qvfwFindHwpRc(r.code), &r);
        std::string l_name = r.name;
        // set::insert returns false in .second when the name is already present, which catches
        // duplicate names.
        EXPECT_TRUE(l_names.insert(l_name).second);
        EXPECT_GE(l_name.size(), 12u);
        EXPECT_LE(l_name.size(), 64u);
        size_t l_len = std::string(r.description).size();
        EXPECT_GE(l_len, 3u);
        EXPECT_LE(l_len, 478u);
        // The blank is dropped only from the local copy, so the RC_ prefix and family checks apply
        // to the rest of the name. Exactly two rows carry one.
        if (l_name[0] == ' ')
        {
            ++l_blankLed;
            l_name.erase(0, 1);
        }
        EXPECT_EQ(l_name.compare(0, 3, "RC_"), 0);
        // A name is counted in every family whose prefix it starts with. The five prefixes shown
        // never overlap.
        for (int f = 0; f < 5; ++f)
            if (l_name.compare(0, strlen(l_families[f].prefix), l_families[f].prefix) == 0)
                ++l_counts[f];
    }
    EXPECT_EQ(l_blankLed, 2);
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(l_counts[f], l_families[f].count) << l_families[f].prefix;

    // Codes outside the table, a word with a top byte beyond 24 bits among them.
    for (uint32_t l_code : {0x0u, 0x01C06BE1u, 0xFFFFFFFFu, 0xC06BE2u, 0x1000000u})
        EXPECT_EQ(Gorm2::qvfwFindHwpRc(l_code), nullptr) << std::hex << l_code;
}

// The first four bytes are read as a big-endian word. Bytes 01 C0 6B E1 give 0x01C06BE1, which is
// above 24 bits and missing from the table, so it prints as 0x1c06be1 followed by a dump of all
// four bytes.
TEST(TolkReturnCodeDecoder, Lines)
{
    // A table code alone in one word; the second case appends eight more bytes, which must not
    // show.
    const Bytes l_phytop = Buf().u32(0x00C06BE1);
    const std::string l_phytopText = "Indicates a non-recoverable parity error in PHYTOP logic";
    const struct
    {
        const char* what;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"known code", l_phytop, rcFound("RC_MSS_FATAL_PARITY_PHYTOP", l_phytopText)},
        {"bytes after a known code not shown", Buf(l_phytop).u64(0x0102030405060708ULL),
         rcFound("RC_MSS_FATAL_PARITY_PHYTOP", l_phytopText)},
        {"top byte not zero", Buf{0x01, 0xC0, 0x6B, 0xE1}, rcUnknown("0x1c06be1", Buf{0x01, 0xC0, 0x6B, 0xE1})},
        {"zero", Buf().u32(0), rcUnknown("0x0", Buf().u32(0))},
        {"unknown code, whole data dumped", Buf().u32(0xABCDEF).u16(0x5A5A),
         rcUnknown("0xabcdef", Buf().u32(0xABCDEF).u16(0x5A5A))},
        {"name with a leading blank", Buf().u32(0x794305),
         rcFound(" RC_J9_ADU_STATUS_REG_ERR_NO_ADDR_ERR", "J9_ADU_STATUS_REG_ERR_NO_ADDR_ERR")},
        {"description ending in a blank", Buf().u32(0x6E44F7),
         rcFound("RC_MSS_EFF_GROUPING_M_REGION_MAP_ERROR", "j9_mss_eff_grouping did not find an available region ")},
        // Data without a whole code word holds no code: only the bytes present.
        {"no data", {}, {}},
        {"one byte", Buf{0xC0}, udtest::dumpLines(Buf{0xC0})},
        {"three bytes of a known code", Buf{0xC0, 0x6B, 0xE1}, udtest::dumpLines(Buf{0xC0, 0x6B, 0xE1})},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        // Each case must give identical lines at every version listed.
        for (voskver_t l_ver : {0, 1, 2, 255})
            EXPECT_EQ(rcLines(c.data, l_ver), c.lines) << int(l_ver);
    }
}

// XML property names follow from the text labels with blanks removed and the first letter
// lower-cased: "HWP Error description" becomes hWPErrordescription. A found code gives string
// values, and the trailing blank of the description survives.
TEST(TolkReturnCodeDecoder, Xml)
{
    Lines l_found = udtest::xmlLines<Gorm2::QvfwPlatUserDetailsParserHwpRcValue>(Buf().u32(0x6E44F7));
    EXPECT_EQ(l_found, (Lines{
                           "<Property name=\"hwpReturnCode\" stringValue=\"RC_MSS_EFF_GROUPING_M_REGION_MAP_ERROR\"/>",
                           "<Property name=\"hWPErrordescription\" stringValue=\"j9_mss_eff_grouping did not find "
                           "an available region \"/>",
                       }));
    // The dump of an unknown code adds nothing to XML.
    Lines l_unknown = udtest::xmlLines<Gorm2::QvfwPlatUserDetailsParserHwpRcValue>(Buf().u32(0x01C06BE1).u32(7));
    // The unknown code comes out as a numeric value, and the eight data bytes give no property at
    // all.
    EXPECT_EQ(l_unknown, (Lines{"<Property name=\"unrecognizedErrorID\" numericValue=\"0x1c06be1\"/>"}));
}

// Two big-endian words: the error log id, then the reason code. Both print in hex without padding
// and with upper-case digits, unlike the lower-case unknown return code. With fewer than eight
// bytes, each whole word present is printed and the bytes left over are dumped; three bytes hold
// no whole word, so all three are dumped.
TEST(TolkIstepError, Lines)
{
    const struct
    {
        const char* what;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"both words", Buf().u32(0x12).u32(0xBC81), {line("See error log ID:", "0x12"), line("Reasoncode:", "0xBC81")}},
        {"zero words", Buf().u32(0).u32(0), {line("See error log ID:", "0x0"), line("Reasoncode:", "0x0")}},
        {"upper-case digits", Buf().u32(0x9000ABCD).u32(0xFFFFFFFF),
         {line("See error log ID:", "0x9000ABCD"), line("Reasoncode:", "0xFFFFFFFF")}},
        {"bytes after the two words not shown", Buf().u32(0x12).u32(0xBC81).u32(0xDEADBEEF),
         {line("See error log ID:", "0x12"), line("Reasoncode:", "0xBC81")}},
        // Short data: the whole words present, then the rest as bytes.
        {"reason code cut", Buf().u32(0x12).u16(0xBC81),
         udtest::join({{line("See error log ID:", "0x12")}, udtest::dumpLines(Buf().u16(0xBC81))})},
        {"error log ID cut", Buf{0x00, 0x12, 0x34}, udtest::dumpLines(Buf{0x00, 0x12, 0x34})},
        {"no data", {}, {}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        for (voskver_t l_ver : {0, 1, 2, 255})
            EXPECT_EQ(udtest::textLines<ISTEP_ERROR::HwpUserDetailsParserIstep>(c.data, l_ver), c.lines)
                << int(l_ver);
    }
}

// Below four bytes, both the FFDC parser and the return-code parser print only a dump of the bytes
// present.
TEST(TolkShortData, ShorterThanTheCodeOrIdShowsTheBytesPresent)
{
    for (const Bytes& l_data : {Bytes{}, Bytes{0xAB}, Bytes{0x01, 0x02}, Bytes{0x00, 0x00, 0x07}})
    {
        SCOPED_TRACE(l_data.size());
        EXPECT_EQ(udtest::textLines<Gorm2::QvfwPlatUserDetailsParserHwpFfdc>(l_data), udtest::dumpLines(l_data));
        EXPECT_EQ(rcLines(l_data), udtest::dumpLines(l_data));
    }

    // Through the tool: the bytes once, and no fallback dump of the core; in
    // XML nothing at all.
    for (uint8_t l_sst : {TOLK_UDT_HWP_RCVALUE, TOLK_UDT_HWP_FFDC})
    {
        SCOPED_TRACE(int(l_sst));
        // Creator 'B', whose logs reach this component's parsers, as EndToEnd also shows.
        Bytes l_log = testlog::LogBuilder().creator('B').ud(TOLK, l_sst, 1, Buf{0x01, 0x02}).build();
        testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
        ASSERT_EQ(r.status, 0) << r.err;
        // The section body must be exactly one dump. Since the parser itself dumps and accepts the
        // section, a second dump by the core would show up here.
        EXPECT_EQ(udtest::udBody(r.lines()), udtest::dumpLines(Buf{0x01, 0x02})) << r.out;

        testutil::TempDir l_dir;
        testutil::RunResult x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
        ASSERT_EQ(x.status, 0) << x.err;
        // Short data must yield no unrecognized-id property in the XML file the tool writes for
        // this log.
        EXPECT_EQ(testutil::readFile(l_dir.file("50000001.xml")).find("<Property name=\"unrecognized"),
                  std::string::npos);
    }
}

// Tries every subsection type from 0 to 255 at four versions, 1024 calls in all. Only types 1 to 3
// must be accepted, and output must appear exactly when a call is accepted. An unaccepted type
// prints nothing, which leaves the section to the core.
TEST(TolkPlugin, ParserBySubsectionTypeWhateverTheVersion)
{
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    uint8_t l_data[8] = {0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0xBC, 0x81};
    for (int l_sst = 0; l_sst <= 255; ++l_sst)
        for (voskver_t l_ver : {0, 1, 9, 255})
        {
            testutil::TextCapture l_cap;
            // The three subsection types the component parses; the version plays no part in the
            // choice.
            bool l_known = l_sst >= 1 && l_sst <= 3;
            EXPECT_EQ(l_center->CallDataPlugin(TOLK, l_cap.parser, l_data, sizeof(l_data), l_ver,
                                               static_cast<vosksubsec_t>(l_sst), VOSK_CID_KESTLE),
                      l_known)
                << l_sst << " " << int(l_ver);
            EXPECT_EQ(l_cap.str().empty(), !l_known) << l_sst;
        }
    // Logs of another creator reach no parser of the component.
    testutil::TextCapture l_other;
    // Subsection 3 is parsed for VOSK_CID_KESTLE, but under VOSK_CID_SP the call must return false
    // and print nothing.
    EXPECT_FALSE(l_center->CallDataPlugin(TOLK, l_other.parser, l_data, sizeof(l_data), 1, 3, VOSK_CID_SP));
    EXPECT_EQ(l_other.str(), "");
}

// Four sections, read back by index through udBody. Section 0 is a known code plus an extra word,
// so only the name and description show. Section 1, at version 7, has a nonzero top byte and comes
// out unknown with its dump. Section 2 is a step error. Section 3 has type 4, so no parser takes
// it and the core's dump appears between blank lines.
TEST(TolkPlugin, EndToEnd)
{
    const Bytes l_istep = Buf().u32(0x12).u32(0xBC81);
    const Bytes l_unknownType = Buf().u32(0x00C06BE1);
    Bytes l_log = testlog::LogBuilder()
                      .creator('B')
                      .ud(TOLK, TOLK_UDT_HWP_RCVALUE, 1, Buf().u32(0x00BCFBC2).u32(0xFFFFFFFF))
                      .ud(TOLK, TOLK_UDT_HWP_RCVALUE, 7, Buf().u32(0x01C06BE1))
                      .ud(TOLK, TOLK_UDT_HWP_ISTEP_ERROR, 2, l_istep)
                      .ud(TOLK, 4, 1, l_unknownType)
                      .build();
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    Lines l_report = r.lines();
    EXPECT_EQ(udtest::udBody(l_report, 0), rcFound("RC_CORE_ATTENTION", "Special Attention is detected in core"));
    EXPECT_EQ(udtest::udBody(l_report, 1), rcUnknown("0x1c06be1", Buf{0x01, 0xC0, 0x6B, 0xE1}));
    EXPECT_EQ(udtest::udBody(l_report, 2), (Lines{line("See error log ID:", "0x12"), line("Reasoncode:", "0xBC81")}));
    EXPECT_EQ(udtest::udBody(l_report, 3),
              udtest::join({{testutil::blank()}, udtest::dumpLines(l_unknownType), {testutil::blank()}}));

    // The same step error in a log of the service processor is only dumped.
    Bytes l_spLog = testlog::LogBuilder().creator('E').ud(TOLK, TOLK_UDT_HWP_ISTEP_ERROR, 1, l_istep).build();
    // The 'E' log carries the same step-error bytes that the 'B' log parses, so only the creator
    // decides the outcome.
    testutil::RunResult s = testutil::run({"-d", "-S"}, l_spLog);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(udtest::udBody(s.lines()),
              udtest::join({{testutil::blank()}, udtest::dumpLines(l_istep), {testutil::blank()}}));

    testutil::TempDir l_dir;
    testutil::RunResult x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(x.status, 0) << x.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    // Each property is searched for with its trailing newline, so it must sit whole on its own
    // line.
    for (const char* l_want : {
             "<Property name=\"hwpReturnCode\" stringValue=\"RC_CORE_ATTENTION\"/>\n",
             "<Property name=\"hWPErrordescription\" stringValue=\"Special Attention is detected in core\"/>\n",
             "<Property name=\"unrecognizedErrorID\" numericValue=\"0x1c06be1\"/>\n",
             "<Property name=\"seeerrorlogID\" numericValue=\"0x12\"/>\n",
             "<Property name=\"reasoncode\" numericValue=\"0xBC81\"/>\n",
         })
        EXPECT_NE(l_xml.find(l_want), std::string::npos) << l_want << l_xml;
}

// Regenerates the header from the committed list into a temporary directory and compares it byte
// for byte with the committed header. Any edit to the list without a rerun of the generator shows
// up here.
TEST(TolkReturnCodeGenerator, CommittedTableIsCurrent)
{
    testutil::TempDir l_dir;
    std::string l_cmd = generator() + "'" + VOSK_SOURCE_DIR + "/plugins/qvplugins/qvfwPlatHwpErrCodes.txt' '" +
                        l_dir.file("table.h") + "'";
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    EXPECT_EQ(testutil::readFile(l_dir.file("table.h")),
              testutil::readFile(std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/qvfwPlatHwpErrParser.h"))
        << "rerun tools/qvfwhwprcgen.py and commit qvfwPlatHwpErrParser.h";
}

// Name limits match the table checks. "RC_TEST_ERR" has 11 characters, below 12, and the long name
// has 66, above 64. The description "ab" has 2 characters, below 3. One leading blank and a
// missing description are allowed, as the sound list shows.
TEST(TolkReturnCodeGenerator, RejectsFaultyLists)
{
    const struct
    {
        const char* what;
        const char* list;
        bool        ok;
    } l_cases[] = {
        {"sound list", "# comment\n\nRC_CORE_ATTENTION\tSpecial\n RC_TEST_ERROR_A\nRC_PIB_ERROR_2\n", true},
        {"duplicate name", "RC_CORE_ATTENTION\nRC_PIB_ERROR_2\nRC_CORE_ATTENTION\tx y z\n", false},
        // Two names whose digests share their first three bytes.
        {"two names of one code", "RC_TEST_002506\nRC_TEST_003789\n", false},
        {"name without RC_", "CORE_ATTENTION_X\n", false},
        {"two leading blanks", "  RC_CORE_ATTENTION\n", false},
        {"trailing blank after a name", "RC_CORE_ATTENTION \n", false},
        {"name too short", "RC_TEST_ERR\n", false},
        {"name too long", "RC_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGH\n", false},
        {"description too short", "RC_CORE_ATTENTION\tab\n", false},
        {"two tabs", "RC_CORE_ATTENTION\tab c\td\n", false},
        {"control character in a description", "RC_CORE_ATTENTION\tab\rcd\n", false},
        {"last line without its end", "RC_CORE_ATTENTION", false},
        {"no names", "# nothing\n", false},
    };
    // All cases share one input and one output path inside a single temporary directory.
    testutil::TempDir l_dir;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        testutil::writeFile(l_dir.file("codes.txt"), std::string(c.list));
        std::string l_out = l_dir.file("out.h");
        // The previous case's output is deleted first, so a rejected list cannot pass the
        // existence check on a leftover file.
        std::remove(l_out.c_str());
        // The generator's error text is discarded; only its exit status and the output file are
        // checked.
        std::string l_cmd = generator() + "'" + l_dir.file("codes.txt") + "' '" + l_out + "' 2>/dev/null";
        int l_rc = std::system(l_cmd.c_str());
        struct stat l_st;
        EXPECT_EQ(l_rc == 0, c.ok);
        // A rejected list must leave no output file behind, and an accepted list must write one.
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}
