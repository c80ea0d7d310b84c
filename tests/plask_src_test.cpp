// The reference-code describers of the service processor's thermal management
// (component 0x2600, creator 'E'): the lines a known reference code adds to its
// section, the choice by user data word 4, the table as a whole, and its
// generator.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <voskplugincenter.h>
#include "logbuilder.h"
#include "testutil.h"
#include "zorvsrctest.h"

using testlog::Bytes;
using testlog::LogBuilder;
using testlog::SrcBuilder;
using testutil::line;

namespace
{

// Plain string lines, compared whole against the text report.
typedef std::vector<std::string> Lines;
// A sequence of (label, text) pairs in print order; tests compare whole sequences, so order, count
// and trailing blanks all matter.
typedef zorvtest::SrcLines Described;

// Component id passed both to the describer and to the log sections built below.
const uint16_t PLASK = 0x2600;
// Row list that rowsOfTheList parses and that the generator tests feed to the script; GENERATED is
// the committed output that a fresh run must match byte for byte.
const std::string ROWS = std::string(VOSK_SOURCE_DIR) + "/plugins/zorvplugins/plask/plaskSrcRows.txt";
const std::string GENERATED = std::string(VOSK_SOURCE_DIR) + "/plugins/zorvplugins/plask/plaskSrcParserList.inc";
const std::string GENERATOR = std::string(VOSK_SOURCE_DIR) + "/tools/plasksrcgen.py";

/// The reference code B1xxxxxx of the key, module ID in hex word 3, and user
/// data word 4 (hex word 9) as given; i_words is the word count on the wire.
Bytes srcOf(uint32_t i_key, uint32_t i_word4 = 0, uint8_t i_words = 9, const char* i_type = "B1")
{
    // The code is the two-character type plus six hex digits of the key's low 16 bits, so key
    // 0x872629 with type "B1" gives "B1002629"; 16 bytes leave room for the terminating NUL.
    char l_code[16];
    snprintf(l_code, sizeof(l_code), "%s%06X", i_type, i_key & 0xFFFF);
    // The key's top byte (the module) goes into bits 8-15 of word 3: 0x872629 gives (0x87) << 8 =
    // 0x8700; words 6-8 hold fill patterns that no expected line depends on.
    return SrcBuilder()
        .wordCount(i_words)
        .word(3, (i_key >> 16) << 8)
        .word(6, 0x66666666)
        .word(7, 0x77777777)
        .word(8, 0x88888888)
        .word(9, i_word4)
        .refCode(l_code)
        .build();
}

/// What the plug-in prints for the reference code, as (label, text) pairs
/// (the texts keep their trailing blanks), and whether it knew the code.
Described describe(const Bytes& i_src, bool* o_known = nullptr)
{
    // Every description here is asked for as a service-processor log of component PLASK; o_known
    // may be null when the caller does not check it.
    return zorvtest::describeSrc(PLASK, i_src, VOSK_CID_SP, o_known);
}

// The five leading lines that most rows share, with the common refcode and subsystem texts; rows
// with other values spell their lines out in full.
Described fiveLines(const char* i_devdesc, const char* i_module, const char* i_reason)
{
    return {{"devdesc", i_devdesc},
            {"moduleid", i_module},
            {"reasoncode", i_reason},
            {"refcode", "LIC_REFCODE "},
            {"subsys", "EPUB_FIRMWARE_SP "}};
}

// Takes the first list by value so the caller's list is left as it was; the result is i_lines
// followed by i_more.
Described plus(Described i_lines, const Described& i_more)
{
    i_lines.insert(i_lines.end(), i_more.begin(), i_more.end());
    return i_lines;
}

// Row 0x872629 has no choice by word 4, so its nine lines must not change with word 4, with the
// word count, or with which of the accepted code types is used.
TEST(PlaskSrc, AllNineLinesWhateverTheWordsHold)
{
    Described l_expected = plus(
        fiveLines("FFO frequency is not valid", "PLASK_MODID_BRANNOK_CALC_FREQ", "PLASK_RC_PARAMETER_OUT_OF_RANGE"),
        {{"userdata1", "ffo_freq "}, {"userdata2", "min_freq "}, {"userdata3", "turbo_freq "},
         {"userdata4", "nominal_freq "}});
    // Zero, one and all bits set cover the low, small and top ends of word 4.
    for (uint32_t l_word : {0u, 1u, 0xFFFFFFFFu})
        EXPECT_EQ(l_expected, describe(srcOf(0x872629, l_word)));
    // With five words, hex word 9 (user data word 4) is not on the wire at all, yet the same nine
    // lines come out.
    EXPECT_EQ(l_expected, describe(srcOf(0x872629, 0, 5)));

    bool l_known = true;
    // Reason 0x2629 exists under module 0x87, so this checks that the lookup uses the whole key,
    // module and reason, and that an unknown key reports known as false.
    EXPECT_EQ(Described(), describe(srcOf(0x882629), &l_known)) << "module 0x88 has no row";
    EXPECT_FALSE(l_known);
    // These code types get no lines even though the key is known.
    for (const char* l_type : {"C1", "D1", "B2", "00"})
        EXPECT_EQ(Described(), describe(srcOf(0x872629, 0, 9, l_type))) << l_type;
    // These types are described like "B1", so the test fixes exactly which first two characters
    // are accepted.
    for (const char* l_type : {"A1", "AC", "BC"})
        EXPECT_EQ(l_expected, describe(srcOf(0x872629, 0, 9, l_type))) << l_type;
}

// Rows without a choice: for each, four quite different word-4 values must all give the same
// lines.
TEST(PlaskSrc, RowsGivenInFull)
{
    const struct
    {
        uint32_t  key;
        Described lines;
    } l_cases[] = {
        {0x872628, plus(fiveLines("Unable to get nominal frequency", "PLASK_MODID_BRANNOK_CALC_FREQ",
                                  "PLASK_RC_PRESENT_STATE_PROHIBITS"),
                        {{"userdata4", "0 "}})},
        {0x05260F, fiveLines("Command not supported in current system mode", "PLASK_MODID_ACTIVATE_PCAP",
                             "PLASK_RC_NO_SUPPORT")},
        {0x80264F,
         {{"devdesc", "Missing power supply values from def file"},
          {"moduleid", "PLASK_MODID_GET_PWR_AVAILABLE_PER_NODE"},
          {"reasoncode", "PLASK_RC_MISSING_DATA"},
          {"subsys", "EPUB_FIRMWARE_SP "},
          {"userdata1", "rc "}}},
        {0x722616,
         {{"devdesc", "MIRVs will be held in reset"},
          {"moduleid", "PLASK_MODID_RESET_MIRV"},
          {"reasoncode", "PLASK_RC_MIRV_CRIT_FAILURE"},
          {"refcode", "ZORV_DEFAULT_REFCODE "},
          {"subsys", "EPUB_CEC_HDW_SUBSYS "},
          {"userdata1", "failing node "},
          {"userdata2", "power fault status "},
          {"userdata3", "return code forcing safe mode "},
          {"userdata4", "HUID of failing MIRV "}}},
        {0xAF261F,
         {{"devdesc", "SVPD call failed attempting to find rids for specified FRU"},
          {"moduleid", "PLASK_MODID_CALC_POWERCAP"},
          {"reasoncode", "PLASK_RC_VPD_FAIL"},
          {"refcode", "LIC_REFCODE "},
          {"subsys", "EPUB_CEC_HDW_VPD_INTF "},
          {"userdata1", "FRU "},
          {"userdata2", "parent rid "},
          {"userdata3", "max rids "},
          {"userdata4", "0 "}}},
    };
    // Word 0xE5 is included because it is the value one choosing row tests; a non-choosing row
    // must ignore it.
    for (const auto& c : l_cases)
        for (uint32_t l_word : {0u, 1u, 2u, 0xE5u})
            EXPECT_EQ(c.lines, describe(srcOf(c.key, l_word))) << std::hex << c.key << " " << l_word;
}

TEST(PlaskSrc, ChoosingPrintersGivenInFull)
{
    // Builds the lines of row 0x8A2601; only the description and userdata2-4 vary by variant.
    auto huid = [](const char* i_desc, const char* i_ud2, const char* i_ud3, const char* i_ud4) {
        return plus(fiveLines(i_desc, "PLASK_MODID_GET_HUID", "PLASK_RC_INTERNAL_ERROR"),
                    {{"userdata1", "MIRV HUID "}, {"userdata2", i_ud2}, {"userdata3", i_ud3}, {"userdata4", i_ud4}});
    };
    // Row 0x882601: the read and write variants add userdata1 and userdata2, while the NULL-target
    // variant has neither; userdata4 always closes the list.
    auto attr = [](const char* i_desc, bool i_words, const char* i_ud4) {
        Described l_lines = fiveLines(i_desc, "PLASK_MODID_BRANNOK_ACCESS_ATTR", "PLASK_RC_INTERNAL_ERROR");
        if (i_words)
            l_lines = plus(l_lines, {{"userdata1", "Attribute "}, {"userdata2", "Value "}});
        return plus(l_lines, {{"userdata4", i_ud4}});
    };
    // Row 0x0A260F, whose variants differ in which user data lines they print at all.
    auto mode = [](const char* i_desc, const Described& i_more) {
        return plus(fiveLines(i_desc, "PLASK_SET_CUST_REQUESTED_MODE", "PLASK_RC_NO_SUPPORT"), i_more);
    };
    // Row 0x842635: all variants share userdata1 and userdata2, and only the tail differs.
    auto timeout = [](const Described& i_more) {
        return plus(plus(fiveLines("Timeout waiting for MIRV response", "PLASK_MODID_BRANNOK_SEND_MIRV_CMD",
                                   "PLASK_RC_TIMEOUT"),
                         {{"userdata1", "command "}, {"userdata2", "read timeout "}}),
                    i_more);
    };
    // Row 0x232601: userdata3 is never printed, and userdata4 varies.
    auto requests = [](const char* i_desc, const char* i_ud4) {
        return plus(fiveLines(i_desc, "PLASK_PROCESS_REQUESTS", "PLASK_RC_INTERNAL_ERROR"),
                    {{"userdata1", "PLASK_BAD_MSG_TYPE (return code) "},
                     {"userdata2", "function field from the message "},
                     {"userdata4", i_ud4}});
    };
    // Row 0x772624, whose descriptions keep a trailing blank and whose userdata4 texts have none.
    auto kivo = [](const char* i_desc, const Described& i_more) {
        return plus(fiveLines(i_desc, "PLASK_MODID_KIVO_INIT", "PLASK_RC_MIRV_UNAVAILABLE"), i_more);
    };
    const struct
    {
        uint32_t  key;
        uint32_t  word4;
        uint8_t   words;
        Described lines;
    } l_cases[] = {
        {0x8A2601, 0, 9, huid("MIRV parent target not found", "size ", "0 ", "0 ")},
        {0x8A2601, 3, 9, huid("Proc Chip child core HUIDs not found.", "Processor HUID ", "size ", "3 ")},
        {0x8A2601, 2, 9, huid("HUID not found for APSS or DPSS", "Processor HUID ", "Node HUID ", "2 ")},
        {0x8A2601, 7, 9, huid("NODE target not found", "Processor HUID ", "size ", "1 ")},
        {0x8A2601, 2, 8, huid("MIRV parent target not found", "size ", "0 ", "0 ")},
        {0x882601, 1, 9, attr("Unable to read specified attribute", true, "1 ")},
        {0x882601, 3, 9, attr("Unable to write specified attribute", true, "3 ")},
        {0x882601, 2, 9, attr("NULL getTopLevelTarget found", false, "2 ")},
        {0x882601, 0, 9, attr("NULL getTopLevelTarget found", false, "0 ")},
        {0x0A260F, 2, 9, mode("Setting power mode not supported on backup ZORV", {{"userdata4", "2 "}})},
        {0x0A260F, 1, 9,
         mode("Dynamic Power Save-Favor Energy is not supported on multi-node systems",
              {{"userdata1", "mode "}, {"userdata2", "system type "}, {"userdata4", "1 "}})},
        {0x0A260F, 5, 9, mode("Request not supported on KVM systems", {{"userdata1", "mode "}, {"userdata2", "ffo freq "}})},
        {0x842635, 1, 9, timeout({{"userdata4", "1 "}})},
        {0x842635, 0, 9, timeout({{"userdata3", "MIRV instance "}, {"userdata4", "HUID "}})},
        {0x232601, 0xE5, 9, requests("The Ambrel daemon received a message with an invalid function field", "0xE5 ")},
        {0x232601, 0x1E5, 9, requests("The daemon received a message with an invalid function field", "0 ")},
        {0x772624, 0, 9, kivo("No master MIRV in the KivoNode ", {{"userdata1", "node "}, {"userdata4", "0"}})},
        {0x772624, 0, 3, kivo("No master MIRV in the KivoNode ", {{"userdata1", "node "}, {"userdata4", "0"}})},
        {0x772624, 1, 9, kivo("There are no functional MIRVs availiable ", {{"userdata4", "1"}})},
    };
    // The hex/dec switches make a failure name the key, the word and the word count.
    for (const auto& c : l_cases)
        EXPECT_EQ(c.lines, describe(srcOf(c.key, static_cast<uint32_t>(c.word4), c.words)))
            << std::hex << c.key << " " << c.word4 << " words " << std::dec << int(c.words);
}

// ---- The table as a whole -------------------------------------------------------

struct Row
{
    // Module ID in bits 16-23, reason code in the low 16 bits, read from the row line as hex.
    uint32_t              key;
    // The printer name as written after the key, for example
    // Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR.
    std::string           name;
    // Word-4 values from the row's choose line; empty for a row without one.
    std::vector<uint32_t> tested;
};

// Reads only the lines whose first word is "row" or "choose"; reasons, differ and label lines are
// skipped. If the file cannot be opened, getline fails at once and the empty result trips the
// total check.
std::vector<Row> rowsOfTheList()
{
    std::vector<Row> l_rows;
    std::ifstream l_in(ROWS);
    std::string l_line;
    while (std::getline(l_in, l_line))
    {
        std::istringstream l_words(l_line);
        std::string l_first;
        // Stream extraction skips leading blanks, so indented lines such as " choose 1,2 otherwise
        // -" are matched too.
        l_words >> l_first;
        if (l_first == "row")
        {
            Row l_row;
            std::string l_key;
            l_words >> l_key >> l_row.name;
            // std::stoul throws on a key that is not hex, which ends the test with an exception.
            l_row.key = static_cast<uint32_t>(std::stoul(l_key, nullptr, 16));
            l_rows.push_back(l_row);
        }
        else if (l_first == "choose" && !l_rows.empty())
        {
            std::string l_values;
            // Only the first token after "choose" is read, so "otherwise ..." is ignored; base 0
            // takes 0x-prefixed values as hex and plain digits as decimal.
            l_words >> l_values;
            std::istringstream l_list(l_values);
            std::string l_value;
            while (std::getline(l_list, l_value, ','))
                l_rows.back().tested.push_back(static_cast<uint32_t>(std::stoul(l_value, nullptr, 0)));
        }
    }
    return l_rows;
}

// Walks every row of the list through the real describer, so the list, the generated table and the
// plug-in must agree.
TEST(PlaskSrcTable, TotalsAndTheShapeOfEveryLine)
{
    std::vector<Row> l_rows = rowsOfTheList();
    // Exact count: a row dropped or added in the list fails here first.
    ASSERT_EQ(157u, l_rows.size());
    // The only labels allowed, in the only order allowed; the loop below checks each variant
    // against it.
    const std::vector<std::string> l_order = {"devdesc", "moduleid", "reasoncode", "refcode", "subsys",
                                              "userdata1", "userdata2", "userdata3", "userdata4"};
    std::map<std::string, int> l_refcodes, l_subsystems;
    std::set<uint32_t> l_modules;
    std::set<std::string> l_reasons;
    int l_choosing = 0;
    for (const Row& r : l_rows)
    {
        SCOPED_TRACE(r.name);
        // Module ID = key >> 16, for example 0x872629 gives 0x87; the set counts distinct modules.
        l_modules.insert(r.key >> 16);
        l_choosing += !r.tested.empty();
        // The tested values, and two that no row tests.
        std::vector<uint32_t> l_values = r.tested;
        // 0xFFFFFFFF is pushed last, so the v + 1 == size test below picks exactly one run per row
        // for the totals.
        l_values.push_back(0xDEAD);
        l_values.push_back(0xFFFFFFFF);
        std::set<Described> l_variants;
        for (size_t v = 0; v < l_values.size(); ++v)
        {
            bool l_known = false;
            Described l_lines = describe(srcOf(r.key, l_values[v]), &l_known);
            EXPECT_TRUE(l_known);
            l_variants.insert(l_lines);
            // Five fixed lines plus at most four user data lines; 0x80264F shows that the refcode
            // line may be missing.
            ASSERT_GE(l_lines.size(), 5u);
            ASSERT_LE(l_lines.size(), 9u);
            // Each label at most once, in the fixed order.
            size_t l_at = 0;
            std::map<std::string, std::string> l_byLabel;
            for (const auto& l_line : l_lines)
            {
                // l_at only moves forward, so a label that repeats, comes too early or is not in
                // l_order leaves l_at at the end and fails.
                while (l_at < l_order.size() && l_order[l_at] != l_line.first)
                    ++l_at;
                ASSERT_LT(l_at, l_order.size()) << l_line.first << " out of order";
                ++l_at;
                l_byLabel[l_line.first] = l_line.second;
            }
            // The module and reason lines spell the printer's name.
            EXPECT_EQ(r.name, "Parse_" + l_byLabel["moduleid"] + "_" + l_byLabel["reasoncode"]);
            // find returning 0 means the text starts with the prefix.
            EXPECT_EQ(0u, l_byLabel["reasoncode"].find("PLASK_RC_"));
            l_reasons.insert(l_byLabel["reasoncode"]);
            EXPECT_FALSE(l_byLabel["devdesc"].empty());
            // A tested value shows in decimal with a trailing blank (3 gives "3 "); the two
            // excluded rows print "0xE5 " and "0" or "1" instead, as shown in the test above.
            if (v < r.tested.size() && r.key != 0x232601 && r.key != 0x772624)
            {
                EXPECT_EQ(std::to_string(l_values[v]) + " ", l_byLabel["userdata4"]);
            }
            if (v + 1 == l_values.size())
            {
                // Rows with no refcode line are counted under "(none)".
                l_refcodes[l_byLabel.count("refcode") ? l_byLabel["refcode"] : "(none)"]++;
                l_subsystems[l_byLabel["subsys"]]++;
            }
        }
        // A choosing row has one variant per tested value and one for the others.
        EXPECT_EQ(r.tested.size() + 1, l_variants.size());
    }
    EXPECT_EQ(34, l_choosing);
    EXPECT_EQ(94u, l_modules.size());
    EXPECT_EQ(45u, l_reasons.size());
    // 155 + 1 + 1 = 157, one count per row.
    EXPECT_EQ((std::map<std::string, int>{{"LIC_REFCODE ", 155}, {"ZORV_DEFAULT_REFCODE ", 1}, {"(none)", 1}}),
              l_refcodes);
    // 152 + 4 + 1 = 157: every row has a subsystem line.
    EXPECT_EQ((std::map<std::string, int>{
                  {"EPUB_FIRMWARE_SP ", 152}, {"EPUB_CEC_HDW_VPD_INTF ", 4}, {"EPUB_CEC_HDW_SUBSYS ", 1}}),
              l_subsystems);
}

// Runs the whole program: the lines must follow the reference code in the text report, must not
// appear for a host-firmware log, and must appear as properties in XML.
TEST(PlaskSrcTable, ReportInTextAndXmlAndOnlyForTheServiceProcessor)
{
    // 0x80264F is a five-line row, so the line after them must not be user data.
    Bytes l_src = srcOf(0x80264F);
    Lines l_expected = {line("devdesc", "Missing power supply values from def file"),
                        line("moduleid", "PLASK_MODID_GET_PWR_AVAILABLE_PER_NODE"),
                        line("reasoncode", "PLASK_RC_MISSING_DATA"), line("subsys", "EPUB_FIRMWARE_SP "),
                        line("userdata1", "rc ")};

    testutil::RunResult l_run = testutil::run({"-d", "-S"}, LogBuilder().section("PS", 1, 0, PLASK, l_src).build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    // The report lines from the expected devdesc line on.
    Lines l_after = testutil::from(l_run.lines(), l_expected[0]);
    // At least six lines, so that l_after[5] below exists.
    ASSERT_GE(l_after.size(), l_expected.size() + 1);
    EXPECT_EQ(l_expected, Lines(l_after.begin(), l_after.begin() + 5));
    EXPECT_EQ(std::string::npos, l_after[5].find("userdata")) << "five lines, no more";

    // In a secondary reference code of a host-firmware log, nothing is added.
    testutil::RunResult l_host =
        testutil::run({"-d", "-S"}, LogBuilder().creator('B').section("SS", 1, 0, PLASK, l_src).build());
    ASSERT_EQ(0, l_host.status) << l_host.err;
    EXPECT_TRUE(testutil::from(l_host.lines(), l_expected[0]).empty());

    testutil::TempDir l_dir;
    testutil::RunResult l_xml = testutil::run({"-d", "-S", "-X", "-o", l_dir.path()},
                                              LogBuilder().section("SS", 1, 0, PLASK, srcOf(0x872629)).build());
    ASSERT_EQ(0, l_xml.status) << l_xml.err;
    std::string l_file = testutil::readFile(l_dir.file("50000001.xml"));
    // The nine properties in print order with their trailing blanks kept, so the XML path uses the
    // same pairs as the text path.
    const std::string l_lines = "<Property name=\"devdesc\" stringValue=\"FFO frequency is not valid\"/>\n"
                                "<Property name=\"moduleid\" stringValue=\"PLASK_MODID_BRANNOK_CALC_FREQ\"/>\n"
                                "<Property name=\"reasoncode\" stringValue=\"PLASK_RC_PARAMETER_OUT_OF_RANGE\"/>\n"
                                "<Property name=\"refcode\" stringValue=\"LIC_REFCODE \"/>\n"
                                "<Property name=\"subsys\" stringValue=\"EPUB_FIRMWARE_SP \"/>\n"
                                "<Property name=\"userdata1\" stringValue=\"ffo_freq \"/>\n"
                                "<Property name=\"userdata2\" stringValue=\"min_freq \"/>\n"
                                "<Property name=\"userdata3\" stringValue=\"turbo_freq \"/>\n"
                                "<Property name=\"userdata4\" stringValue=\"nominal_freq \"/>\n";
    EXPECT_NE(std::string::npos, l_file.find(l_lines)) << l_file;
}

// ---- The generator --------------------------------------------------------------

TEST(PlaskSrcGenerator, CommittedTableIsCurrent)
{
    // The script regenerates the table from ROWS into a temporary file.
    testutil::TempDir l_dir;
    std::string l_cmd = "python3 '" + GENERATOR + "' '" + ROWS + "' '" + l_dir.file("table.inc") + "'";
    // std::system returns 0 only when the script exits with status 0.
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    EXPECT_EQ(testutil::readFile(l_dir.file("table.inc")), testutil::readFile(GENERATED))
        << "rerun tools/plasksrcgen.py and commit plaskSrcParserList.inc";
}

// Each case must make the script fail and also leave no output file, so a rejected list cannot
// leave a partial table behind.
TEST(PlaskSrcGenerator, RejectsFaultyLists)
{
    // Two reasons shared by every case; each row's reason must be one of these and match the key's
    // low 16 bits.
    const std::string l_reasons = "reasons\n PLASK_RC_INTERNAL_ERROR 0x2601\n PLASK_RC_NO_SUPPORT 0x260F\n";
    struct Case
    {
        const char* what;
        std::string list;
        bool        ok;
    };
    // Only "sound list" passes. Each other case breaks one rule: keys, reason/key agreement,
    // one-to-one module and ID, module 0, component, choose/differ agreement, labels, or a missing
    // row.
    const Case l_cases[] = {
        {"sound list",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     "row 0x01260F Parse_PLASK_MODID_A_PLASK_RC_NO_SUPPORT\n"
                     " choose 1,2 otherwise -\n differ devdesc userdata4@1,2\n",
         true},
        {"duplicate key",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     "row 0x012601 Parse_PLASK_MODID_B_PLASK_RC_INTERNAL_ERROR\n",
         false},
        {"reason code other than the key's",
         l_reasons + "row 0x01260F Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n", false},
        {"unknown reason", l_reasons + "row 0x012602 Parse_PLASK_MODID_A_PLASK_RC_OTHER\n", false},
        {"one module, two IDs",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     "row 0x02260F Parse_PLASK_MODID_A_PLASK_RC_NO_SUPPORT\n",
         false},
        {"two modules, one ID",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     "row 0x01260F Parse_PLASK_MODID_B_PLASK_RC_NO_SUPPORT\n",
         false},
        {"module ID 0", l_reasons + "row 0x002601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n", false},
        {"another component", l_reasons + "row 0x012701 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n", false},
        {"choose without differ",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n choose 1 otherwise -\n", false},
        {"differ line that does not differ",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     " choose 1 otherwise \"1 \"\n differ refcode\n",
         false},
        {"a line that differs but is not listed",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     " choose 1 otherwise -\n differ userdata4@1\n devdesc@1 \"one\"\n",
         false},
        {"holders other than listed",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n"
                     " choose 1 otherwise -\n differ devdesc userdata4@1 userdata1@1\n userdata1 \"x \"\n",
         false},
        {"text for a variant the row lacks",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n devdesc@3 \"x\"\n", false},
        {"unknown label", l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n userdata5 \"x \"\n",
         false},
        {"label given twice",
         l_reasons + "row 0x012601 Parse_PLASK_MODID_A_PLASK_RC_INTERNAL_ERROR\n devdesc \"x\"\n devdesc \"y\"\n", false},
        {"line outside a row", l_reasons + " devdesc \"x\"\n", false},
        {"printer name without a reason", l_reasons + "row 0x012601 Parse_PLASK_MODID_A\n", false},
        {"no rows", l_reasons, false},
    };
    testutil::TempDir l_dir;
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        testutil::writeFile(l_dir.file("rows.txt"), c.list);
        std::string l_out = l_dir.file("out.inc");
        // Removed first so that the stat below reflects this run only.
        std::remove(l_out.c_str());
        // Standard error is discarded; only the exit status and the output file are checked.
        std::string l_cmd = "python3 '" + GENERATOR + "' '" + l_dir.file("rows.txt") + "' '" + l_out + "' 2>/dev/null";
        int l_rc = std::system(l_cmd.c_str());
        struct stat l_st;
        EXPECT_EQ(l_rc == 0, c.ok);
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}

} // namespace
