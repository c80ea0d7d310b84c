// Describers of host-firmware reference codes: the lines a reference code's
// row prints in text and XML, the keys that print nothing, the rows of every
// component, and the generator of the row tables.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <srcisrc.h>
#include <utilmem.h>
#include <voskplugincenter.h>
#include <voskusrparser.h>
#include "logbuilder.h"
#include "testutil.h"

using testlog::Bytes;
using testlog::LogBuilder;
using testlog::SrcBuilder;
using testutil::line;
using testutil::readFile;
using testutil::RunResult;
using testutil::sectionBody;
using testutil::TempDir;
using testutil::writeFile;

namespace
{

// Output lines in order, compared whole, so a missing, extra or reordered line fails the check.
typedef std::vector<std::string> Lines;
// Label and text pairs are kept in a vector rather than a map because order matters and one label
// may occur twice, as in the seven userdata1 lines of row BC8A1A25.
typedef std::vector<std::pair<std::string, std::string>> Pairs;

// sectionBody looks for these titles in the text output to find the body of a primary or secondary
// reference-code section.
const char* const PS_TITLE = "Primary System Reference Code";
const char* const SS_TITLE = "Secondary System Reference Code";

// The body of a reference-code section with the given reference code whose
// word 3 carries the module ID in bits 8 to 15.
Bytes srcBody(const std::string& i_refCode, uint8_t i_moduleId)
{
    // The module ID is shifted left by 8 so it lands in bits 8 to 15 of word 3; for 0x82, word 3
    // becomes 0x00008200. The rows test below rewrites byte 14 of this built body in place as
    // those same bits, so the layout here and that index must change together. Word 2 always gets
    // the same value.
    return SrcBuilder().word(2, 0x000000E0).word(3, static_cast<uint32_t>(i_moduleId) << 8).refCode(i_refCode).build();
}

// A log of the creator holding one "PS" section of the component.
Bytes psLog(char i_creator, uint16_t i_comp, const std::string& i_refCode, uint8_t i_moduleId)
{
    // The component goes into the section header and picks the describer. The tests below show
    // that a component whose describer does not own the reference code prints no describer lines,
    // and neither does creator 'E'.
    return LogBuilder().creator(i_creator).section("PS", 1, 0, i_comp, srcBody(i_refCode, i_moduleId)).build();
}

// The boxed lines of label and text pairs, a text of more than 50
// characters continuing on lines with an empty label.
Lines boxed(const Pairs& i_pairs)
{
    // Each text is cut into pieces of 50 characters, and only the first piece carries the label.
    Lines l_out;
    // The test l_at == 0 keeps one line for an empty text. A text of 120 characters yields pieces
    // at 0, 50 and 100, so three lines: the label with characters 0 to 49, then two lines with an
    // empty label.
    for (const auto& p : i_pairs)
        for (size_t l_at = 0; l_at == 0 || l_at < p.second.size(); l_at += 50)
            l_out.push_back(line(l_at == 0 ? p.first : "", p.second.substr(l_at, 50)));
    return l_out;
}

// The last lines of a section body, as many as expected.
Lines tail(const Lines& i_body, size_t i_count)
{
    // With fewer lines than asked, the whole body comes back. The comparison then fails and shows
    // everything, instead of building a range that starts before begin().
    if (i_body.size() < i_count)
        return i_body;
    // The count is cast to a signed type for the iterator arithmetic; the range keeps the body's
    // order.
    return Lines(i_body.end() - static_cast<long>(i_count), i_body.end());
}

// Tells whether any line starts with the boxed prefix of one of the three fixed labels; rfind with
// position 0 matches only at the start. The trailing blank in each prefix keeps a longer label
// such as "devdescX" from matching. Only the fixed labels are checked, because the registry test
// below requires a describer that prints anything to print these three first.
bool hasDescriberLine(const Lines& i_lines)
{
    for (const std::string& l : i_lines)
        if (l.rfind("| devdesc ", 0) == 0 || l.rfind("| moduleid ", 0) == 0 || l.rfind("| reasoncode ", 0) == 0)
            return true;
    return false;
}

// Expected lines for reference code BC8A1901 with module ID 0x02 in component 0x1900, used by both
// the worked example and the several-sections test.
const Pairs WORKED_EXAMPLE = {
    {"devdesc", "ScanDD::scanPerformOp> Invalid ringlength"},
    {"moduleid", "SCAN::MOD_SCANDD_DOPIBSCAN"},
    {"reasoncode", "SCAN::RC_INVALID_LENGTH"},
    {"userdata1", "SCAN Ring Address"},
    {"userdata2", "SCAN ring length"},
};

} // namespace

TEST(QvfwSrcParse, WorkedExamplePrintsItsFiveLinesInTextAndXml)
{
    // Creator 'B', component 0x1900 and module ID 0x02 form the key whose row WORKED_EXAMPLE
    // holds.
    Bytes l_log = psLog('B', 0x1900, "BC8A1901", 0x02);
    RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    // Six lines from the end: a blank line separating the describer block, then the five pairs,
    // which shows that the block ends the section body. None of these texts exceeds 50 characters,
    // so each pair takes one line.
    Lines l_body = sectionBody(r.lines(), PS_TITLE);
    EXPECT_EQ(tail(l_body, 6), (Lines{testutil::blank(), line("devdesc", WORKED_EXAMPLE[0].second),
                                      line("moduleid", WORKED_EXAMPLE[1].second),
                                      line("reasoncode", WORKED_EXAMPLE[2].second),
                                      line("userdata1", WORKED_EXAMPLE[3].second),
                                      line("userdata2", WORKED_EXAMPLE[4].second)}))
        << r.out;

    TempDir l_dir;
    // The same log is written as XML into a fresh directory, then read back from the file the tool
    // names for this log.
    RunResult x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(x.status, 0) << x.err;
    std::string l_xml = readFile(l_dir.file("50000001.xml"));
    // The ">" of the description is escaped as "&gt;". The five properties must appear
    // consecutively and in this order.
    const std::string l_expected =
        "<Property name=\"devdesc\" stringValue=\"ScanDD::scanPerformOp&gt; Invalid ringlength\"/>\n"
        "<Property name=\"moduleid\" stringValue=\"SCAN::MOD_SCANDD_DOPIBSCAN\"/>\n"
        "<Property name=\"reasoncode\" stringValue=\"SCAN::RC_INVALID_LENGTH\"/>\n"
        "<Property name=\"userdata1\" stringValue=\"SCAN Ring Address\"/>\n"
        "<Property name=\"userdata2\" stringValue=\"SCAN ring length\"/>\n";
    size_t l_at = l_xml.find(l_expected);
    // This is an ASSERT, so the compare below never starts from npos.
    ASSERT_NE(l_at, std::string::npos) << l_xml;
    // The describer's lines close the section.
    EXPECT_EQ(l_xml.compare(l_at + l_expected.size(), 2, "</"), 0) << l_xml;
}

TEST(QvfwSrcParse, RowsOfSeveralComponentsPrintExactlyTheirLines)
{
    // One row to look up. Component, reference code and module ID form the key, and lines holds
    // the pairs it must print, in order.
    struct Case
    {
        uint16_t    comp;
        const char* refCode;
        uint8_t     moduleId;
        Pairs       lines;
    };
    // Each case's comment names the shape of text or label it checks. Texts are compared exactly,
    // including inner runs of blanks and trailing commas.
    const Case l_cases[] = {
        // A label with the bit range 32 to 64.
        {0x0700, "BC8A070A", 0x0A,
         {{"devdesc", "ATTR_I2C_BUS_SPEED_ARRAY not found"}, {"moduleid", "I2C_PROCESS_ACTIVE_MASTERS"},
          {"reasoncode", "I2C_ATTRIBUTE_NOT_FOUND"}, {"userdata1", "Target for the attribute"},
          {"userdata2[0:31]", "Operation"}, {"userdata2[32:64]", "Type"}}},
        // Two blanks inside a description.
        {0x0700, "B1000707", 0x0C,
         {{"devdesc", "Master Sentinel chip was used as a target for an I2C operation.  This is not permitted."},
          {"moduleid", "I2C_PAGE_SWITCH_OP"}, {"reasoncode", "I2C_MASTER_SENTINEL_TARGET"},
          {"userdata1", "Data of I2C MASTER SENTINEL TARGET"}, {"userdata2", "Data of I2C MASTER SENTINEL TARGET"}}},
        // A bar inside a text.
        {0x0800, "A1000801", 0x01,
         {{"devdesc", "Could not load/unload module."}, {"moduleid", "VFS_MODULE_ID"},
          {"reasoncode", "VFS_LOAD_FAILED"}, {"userdata1", "returncode from msg_sendrecv()"},
          {"userdata2", "VfsMessages type [LOAD | UNLOAD]"}}},
        // Names and texts ending in commas.
        {0x1A00, "BC8A1A3F", 0x22,
         {{"devdesc", "sendQUELLSystemConfig timer thread failed"}, {"moduleid", "RUNTIME::MOD_SEND_QUELL_SYSCONFIG,"},
          {"reasoncode", "RUNTIME::RC_HOST_TIMER_THREAD_FAIL,,"}, {"userdata1", "l_tidretrc,"},
          {"userdata2", "l_childsts,"}}},
        // Seven lines under one label.
        {0x1A00, "BC8A1A25", 0x19,
         {{"devdesc", "An I2C device in the MRW has no match in the PCRD."},
          {"moduleid", "RUNTIME::MOD_POPULATE_TPMINFOBYNODE"}, {"reasoncode", "RUNTIME::RC_EXTRA_I2C_DEVICE_IN_MRW"},
          {"userdata1", "[0:7] I2C engine"}, {"userdata1", "[8:15] I2C masterPort"},
          {"userdata1", "[16:23] I2C slave deviceType"}, {"userdata1", "[24:31] I2C slave address"},
          {"userdata1", "[32:39] I2C slave port"}, {"userdata1", "[40:47] I2C device purpose"},
          {"userdata1", "[48:63] Bus speed in KHz"}, {"userdata2", "master chip HUID"}}},
        // No user-data line.
        {0x2600, "BC8A2601", 0x04,
         {{"devdesc", "Unable to set state of master MIRV"}, {"moduleid", "DROSK_MOD_MIRVMGR_SET_STATE"},
          {"reasoncode", "DROSK_RC_INTERNAL_ERROR"}}},
        // Module ID 0x00 and a text in angle brackets.
        {0x1B00, "BC8A1B01", 0x00,
         {{"devdesc", "Kernel has asserted"}, {"moduleid", "KERNEL::MOD_KERNEL_INVALID"},
          {"reasoncode", "KERNEL::RC_ASSERT"}, {"userdata1", "Failing address"}, {"userdata2", "<unused>"}}},
        // A module ID above 0x7F, and the texts a row leaves to the rule.
        {0x0B00, "BC8A0B02", 0x82,
         {{"devdesc", "BAD EYECATCH"}, {"moduleid", "TARG_MOD_ATTRRP_RT"}, {"reasoncode", "TARG_RC_BAD_EYECATCH"},
          {"userdata1", "Data of BAD EYECATCH"}, {"userdata2", "Data of BAD EYECATCH"}}},
        // Labels with doubled colons.
        {0x1E00, "AC001E0D", 0x0C,
         {{"devdesc", "Error parsing secure header"}, {"moduleid", "SECUREBOOT::MOD_SECURE_CONT_VALIDATE"},
          {"reasoncode", "SECUREBOOT::RC_CONT_HDR_INVALID"}, {"userdata1[0::31]", "Magic Number"},
          {"userdata1[32::63]", "ROM version"}, {"userdata2[0:15]", "Algorithm version"},
          {"userdata2[16:31]", "Hash algorithm"}, {"userdata2[32:47]", "Signature algorithm"},
          {"userdata2[48:63]", "SW key count"}}},
        // One label twice with different texts.
        {0x2400, "BC8A2409", 0x07,
         {{"devdesc", "readLPC> Unexpected target"}, {"moduleid", "LPC::MOD_READLPC"},
          {"reasoncode", "LPC::RC_BAD_TARGET"}, {"userdata1[00:31]", "Requested target"},
          {"userdata1[00:31]", "Current alt target"}, {"userdata2", "Read address"}}},
        // A module name ending in a colon; a description printed under several keys.
        {0x9000, "BC8A9006", 0x20,
         {{"devdesc", "Input Target Pointer is NULL"}, {"moduleid", "VELM::MOD_PCRD_SET_PROC_INF:"},
          {"reasoncode", "VELM::RC_EMPTY_TARGET_LIST"}}},
        // Labels fixed by the rows, texts by the rule.
        {0x1C00, "BC8A1C05", 0x04,
         {{"devdesc", "IBBRIXO SUE IN ERR PATH"}, {"moduleid", "IBBRIXO_DO_IBBRIXO"}, {"reasoncode", "IBBRIXO_SUE_IN_ERR_PATH"},
          {"userdata1[0:31]", "Data of IBBRIXO SUE IN ERR PATH"}, {"userdata1[32:64]", "Data of IBBRIXO SUE IN ERR PATH"},
          {"userdata2", "Data of IBBRIXO SUE IN ERR PATH"}}},
        // A run of 28 blanks, wrapped across two lines.
        {0x0600, "BC8A0608", 0xE0,
         {{"devdesc", "astMbox::doMessage> LPC Error communicating                            with the mailbox"},
          {"moduleid", "FARSK::MOD_ASTMBOXDD_DO_MESSAGE"}, {"reasoncode", "FARSK::RC_LPC_ERROR"}}},
        // Texts the rows of a group share although their reason names differ
        // name the reasons of both rows.
        {0x0C00, "BC8A0C0C", 0x03,
         {{"devdesc", "checkMinimumHardware found no functional membufs"}, {"moduleid", "MOD_CHECK_MIN_HW"},
          {"reasoncode", "RC_SYSAVAIL_NO_MCAS_FUNC"},
          {"userdata1", "Data of SYSAVAIL NO MEMBUFS FUNC or SYSAVAIL NO MCAS FUNC"},
          {"userdata2", "Data of SYSAVAIL NO MEMBUFS FUNC or SYSAVAIL NO MCAS FUNC"}}},
    };
    for (const Case& c : l_cases)
    {
        // Failures name the reference code of the case.
        SCOPED_TRACE(c.refCode);
        RunResult r = testutil::run({"-d", "-S"}, psLog('B', c.comp, c.refCode, c.moduleId));
        ASSERT_EQ(r.status, 0) << r.err;
        // Expected lines go through boxed so that texts longer than 50 characters wrap the way the
        // tool wraps them.
        Lines l_expected = boxed(c.lines);
        Lines l_body = sectionBody(r.lines(), PS_TITLE);
        // One line more than expected is taken so the blank separator is checked too; the lambda
        // puts that blank in front. The no-user-data row BC8A2601 has three pairs, so the last
        // four body lines are compared.
        EXPECT_EQ(tail(l_body, l_expected.size() + 1), [&] {
            Lines l = {testutil::blank()};
            l.insert(l.end(), l_expected.begin(), l_expected.end());
            return l;
        }()) << r.out;
    }
}

TEST(QvfwSrcParse, LongTextsContinueOnLinesWithAnEmptyLabel)
{
    // Row BC8A1A38 of component 0x1A00 with module ID 0x24 holds the three long user-data texts.
    RunResult r = testutil::run({"-d", "-S"}, psLog('B', 0x1A00, "BC8A1A38", 0x24));
    ASSERT_EQ(r.status, 0) << r.err;
    Lines l_body = sectionBody(r.lines(), PS_TITLE);
    // The three texts with "||" separators, each followed by 34 blanks.
    const std::string l_gap(34, ' ');
    // The first text is 39 + 34 + 29 + 34 + 26 = 162 characters, cut at 0, 50, 100 and 150 into
    // four lines. The other two are 136 and 133 characters, three lines each, so ten lines in all.
    const Pairs l_long = {
        {"userdata1[32:63]", "Firmware Request type (WUVEL Update) ||" + l_gap + "sequence number (ZORV MSG) ||" + l_gap +
                                 "i2cMaster & lock operation"},
        {"userdata2[0:31]", "BRIXO address (WUVEL Update) ||" + l_gap + "MBOX message type (ZORV MSG) ||" + l_gap +
                                "chipID"},
        {"userdata2[32:63]", "BRIXO data (WUVEL Update) ||" + l_gap + "Message Type (ZORV MSG) ||" + l_gap +
                                 "QUELL state"},
    };
    // Only the last ten lines are compared; the row's fixed pairs before them are not checked
    // here.
    Lines l_tail = tail(l_body, 10);
    // The ASSERT comes first so the indexed checks below stay within the vector.
    ASSERT_EQ(l_tail.size(), 10u);
    EXPECT_EQ(l_tail, boxed(l_long)) << r.out;
    // 4, 3 and 3 lines, only the first of each with its label.
    EXPECT_EQ(l_tail[0].substr(0, 18), "| userdata1[32:63]");
    EXPECT_EQ(l_tail[4].substr(0, 17), "| userdata2[0:31]");
    // The fourth piece of the first text holds characters 150 to 161, the 12 characters "ck
    // operation", because the cut falls inside a word.
    EXPECT_EQ(l_tail[7].substr(0, 18), "| userdata2[32:63]");
    // Cut every 50 characters, words or not.
    EXPECT_EQ(l_tail[3], line("", "ck operation"));
}

TEST(QvfwSrcParse, KeysWithoutARowAndOtherLogsPrintNothing)
{
    // what states how each key or log differs from one that has a row.
    struct Case
    {
        const char* what;
        char        creator;
        uint16_t    comp;
        const char* refCode;
        uint8_t     moduleId;
    };
    // The first case differs from the worked example only in its module ID, and the second only in
    // the first byte of the reference code. The last two use creator 'E' with keys that do print
    // for creator 'B'.
    const Case l_cases[] = {
        {"another module ID of a known reason code", 'B', 0x1900, "BC8A1901", 0x03},
        {"a type byte that carries no reason code", 'B', 0x1900, "BB8A1901", 0x02},
        {"a reason code between rows", 'B', 0x3300, "BC8A330C", 0x07},
        {"a reason code of another component", 'B', 0x2800, "BC8A2701", 0x01},
        {"a key of another describer", 'B', 0x0300, "BC8A1401", 0x01},
        {"a component without describer", 'B', 0x1500, "BC8A1501", 0x01},
        {"a log of the service processor", 'E', 0x1900, "BC8A1901", 0x02},
        {"a log of the service processor, its own component", 'E', 0x2600, "BC8A2601", 0x04},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        // Each log holds one PS section built like the worked example's.
        RunResult r = testutil::run({"-d", "-S"}, psLog(c.creator, c.comp, c.refCode, c.moduleId));
        ASSERT_EQ(r.status, 0) << r.err;
        Lines l_body = sectionBody(r.lines(), PS_TITLE);
        // An empty body would let the check below pass without testing anything, so the section
        // must be found first.
        ASSERT_FALSE(l_body.empty()) << r.out;
        EXPECT_FALSE(hasDescriberLine(l_body)) << r.out;
    }
}

TEST(QvfwSrcParse, EveryReferenceCodeSectionRunsTheDescriber)
{
    // One PS and three SS sections in one log. The second SS section reuses reason BC8A1903 with
    // module ID 0x05, which has no row.
    Bytes l_log = LogBuilder()
                      .creator('B')
                      .section("PS", 1, 0, 0x1900, srcBody("BC8A1901", 0x02))
                      .section("SS", 1, 0, 0x1900, srcBody("BC8A1903", 0x02))
                      .section("SS", 1, 0, 0x1900, srcBody("BC8A1903", 0x05))
                      .section("SS", 1, 0, 0x2500, srcBody("BC8A2502", 0x05))
                      .build();
    RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    Lines l_lines = r.lines();
    // Five lines from the end, without the blank, since the worked example already checked the PS
    // block with its separator.
    EXPECT_EQ(tail(sectionBody(l_lines, PS_TITLE), 5), boxed(WORKED_EXAMPLE));
    // The last argument picks the nth section of that title, counted from 0.
    EXPECT_EQ(tail(sectionBody(l_lines, SS_TITLE, 0), 5),
              boxed({{"devdesc", "INVALID OPERATION"}, {"moduleid", "SCAN::MOD_SCANDD_DOPIBSCAN"},
                     {"reasoncode", "SCAN::RC_INVALID_OPERATION"}, {"userdata1", "Data of INVALID OPERATION"},
                     {"userdata2", "Data of INVALID OPERATION"}}));
    // A miss prints nothing in its own section, yet the section after it is still described.
    Lines l_miss = sectionBody(l_lines, SS_TITLE, 1);
    ASSERT_FALSE(l_miss.empty());
    EXPECT_FALSE(hasDescriberLine(l_miss)) << r.out;
    // Component 0x2500 gives a row of seven lines whose three userdata1 labels cover bits 0 to 63
    // between them.
    EXPECT_EQ(tail(sectionBody(l_lines, SS_TITLE, 2), 7),
              boxed({{"devdesc", "ipmi_msg() failed"}, {"moduleid", "IPMI::MOD_IPMIRT"},
                     {"reasoncode", "IPMI::RC_INVALID_SENDRECV"}, {"userdata1[0:31]", "rc from ipmi_msg()"},
                     {"userdata1[32:46]", "netfn of failing msg"}, {"userdata1[47:63]", "cmd of failing msg"},
                     {"userdata2", "length of failing msg"}}));
}

TEST(QvfwSrcParse, XmlPropertiesKeepOnlyTheLettersAndDigitsOfALabel)
{
    // properties is the exact block of consecutive XML lines expected somewhere in the file.
    struct Case
    {
        uint16_t    comp;
        const char* refCode;
        uint8_t     moduleId;
        std::string properties;
    };
    // A property name keeps only the letters and digits of its label, so "userdata1[00:31]" loses
    // its brackets and colon and becomes "userdata10031". Distinct labels can therefore give one
    // name, and a repeated label gives repeated properties rather than merged ones.
    const Case l_cases[] = {
        // A repeated label gives two properties of one name.
        {0x2400, "BC8A2409", 0x07,
         "<Property name=\"userdata10031\" stringValue=\"Requested target\"/>\n"
         "<Property name=\"userdata10031\" stringValue=\"Current alt target\"/>\n"
         "<Property name=\"userdata2\" stringValue=\"Read address\"/>\n"},
        // Dash and colon ranges give the same names; texts are escaped.
        {0x2600, "BC8A2622", 0x76,
         "<Property name=\"userdata1015\" stringValue=\"MIRV instance\"/>\n"
         "<Property name=\"userdata1631\" stringValue=\"response state\"/>\n"
         "<Property name=\"userdata2015\" stringValue=\"expected role\"/>\n"
         "<Property name=\"userdata21631\" stringValue=\"response status byte\"/>\n"},
        {0x1B00, "BC8A1B01", 0x00, "<Property name=\"userdata2\" stringValue=\"&lt;unused&gt;\"/>\n"},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.refCode);
        // Each case gets a fresh directory, so each read sees only this case's XML file.
        TempDir l_dir;
        RunResult x = testutil::run({"-d", "-X", "-o", l_dir.path()}, psLog('B', c.comp, c.refCode, c.moduleId));
        ASSERT_EQ(x.status, 0) << x.err;
        std::string l_xml = readFile(l_dir.file("50000001.xml"));
        // find on the whole block requires the properties to be adjacent and in this order.
        EXPECT_NE(l_xml.find(c.properties), std::string::npos) << l_xml;
    }
}

// ---- The rows of every component, through the registry ---------------------

namespace
{

// Counts what a describer prints.
class LineCounter : public VoskUsrParser
{
  public:
    explicit LineCounter(FILE* i_file) : VoskUsrParser(i_file, nullptr) {}
    // Counts every call and marks a fault in four cases: the label or text is null, the text is
    // empty, one of the first three labels is not devdesc, moduleid and reasoncode in that order,
    // or a later label reuses one of those three. A row printing devdesc, moduleid, reasoncode,
    // userdata1 and userdata2 ends with a count of 5 and no faults.
    void PrintString(const char* i_label, const char* i_text) override
    {
        // The null checks come first, so the string comparisons below never see a null pointer.
        if (!i_label || !i_text || !*i_text)
            ++iv_faults;
        else if (iv_count < 3 ? std::string(i_label) != FIXED[iv_count] : isReserved(i_label))
            ++iv_faults;
        // A faulty call still counts, so the count stays equal to the number of lines printed.
        ++iv_count;
    }
    // The registry test reads these directly; the count minus 3 gives the number of user-data
    // lines.
    int  iv_count = 0;
    int  iv_faults = 0;

  private:
    // Kept in print order, because the position of each of the first three calls is compared with
    // this array.
    static constexpr const char* FIXED[3] = {"devdesc", "moduleid", "reasoncode"};
    static bool isReserved(const std::string& i_label)
    {
        return i_label == FIXED[0] || i_label == FIXED[1] || i_label == FIXED[2];
    }
};

// Expected figures for one component. rows is the number of reason code and module ID keys that
// hit a row; minLines and maxLines are the fewest and most user-data lines among those rows.
struct Member
{
    uint16_t comp;
    int      rows;
    int      minLines;
    int      maxLines;
};

// Components, their number of rows and the least and most user-data lines of a row.
const Member MEMBERS[] = {
    {0x0100, 5, 0, 2},   {0x0200, 3, 2, 3},   {0x0300, 33, 0, 7},  {0x0400, 4, 2, 2},   {0x0500, 17, 0, 10},
    {0x0600, 63, 0, 6},  {0x0700, 20, 2, 7},  {0x0800, 11, 2, 2},  {0x0900, 25, 0, 5},  {0x0A00, 20, 1, 10},
    {0x0B00, 35, 1, 4},  {0x0C00, 26, 0, 4},  {0x0D00, 5, 2, 3},   {0x0E00, 9, 2, 3},   {0x0F00, 13, 1, 2},
    {0x1000, 31, 0, 4},  {0x1100, 24, 1, 2},  {0x1200, 9, 2, 2},   {0x1300, 2, 0, 0},   {0x1400, 3, 2, 2},
    {0x1600, 35, 1, 3},  {0x1700, 47, 0, 6},  {0x1800, 3, 2, 2},   {0x1900, 5, 2, 2},   {0x1A00, 51, 1, 8},
    {0x1B00, 3, 2, 2},   {0x1C00, 6, 3, 3},   {0x1D00, 43, 1, 4},  {0x1E00, 18, 0, 6},  {0x1F00, 1, 2, 2},
    {0x2200, 25, 2, 6},  {0x2300, 4, 2, 2},   {0x2400, 10, 2, 3},  {0x2500, 24, 1, 4},  {0x2600, 30, 0, 4},
    {0x2700, 18, 1, 4},  {0x2800, 41, 0, 9},  {0x3300, 56, 1, 5},  {0x3400, 10, 4, 5},  {0x9000, 61, 0, 4},
};

} // namespace

TEST(QvfwSrcParseRows, EveryComponentHoldsItsRowsAndLines)
{
    // The registry is reached through its singleton, and each call names the component whose
    // describer it runs.
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    // All counters write to the same in-memory file.
    testutil::MemFile l_file;
    int l_rowTotal = 0, l_lineTotal = 0;
    std::map<int, int> l_rowsByLines;
    for (const Member& m : MEMBERS)
    {
        SCOPED_TRACE(testing::Message() << std::hex << m.comp);
        // l_min starts at 99 and l_max at -1 so the first hit sets both. A component with no hit
        // keeps these values and fails the checks below.
        int l_rows = 0, l_min = 99, l_max = -1;
        // The reason's low byte runs over all 256 values under the component's high byte, 0x1900
        // to 0x19FF for component 0x1900, so reasons of other components are never tried.
        for (uint32_t l_reason = m.comp; l_reason <= m.comp + 0xFFu; ++l_reason)
        {
            char l_refCode[16];
            // The reason fills the last four hex digits, so 0x1901 gives "BC8A1901"; the mask
            // keeps the value to four digits.
            snprintf(l_refCode, sizeof(l_refCode), "BC8A%04X", static_cast<unsigned>(l_reason & 0xFFFF));
            Bytes l_body = srcBody(l_refCode, 0);
            // With 256 module IDs per reason, each component gets 65,536 calls, and the 40
            // components get 2,621,440.
            for (uint32_t l_mod = 0; l_mod <= 0xFF; ++l_mod)
            {
                // Patching this one byte changes only the module ID, so the body is built once per
                // reason.
                l_body[14] = static_cast<uint8_t>(l_mod); // bits 8 to 15 of word 3
                // A fresh buffer and SrciSrc are unflattened for each module ID, so no state from
                // the previous key carries over.
                UtilMem l_mem(l_body.data(), static_cast<uint32_t>(l_body.size()));
                SrciSrc l_src;
                l_src.unflatten(l_mem);
                // A fresh counter per call keeps counts from adding up across keys.
                LineCounter l_counter(l_file.fp());
                // The return value tells whether the describer had a row for this key.
                bool l_hit = l_center->CallSrcPlugin(m.comp, l_counter, l_src, VOSK_CID_KESTLE);
                EXPECT_EQ(l_counter.iv_faults, 0) << std::hex << l_reason << "/" << l_mod;
                if (!l_hit)
                {
                    // A miss must print nothing, not even the fixed lines.
                    EXPECT_EQ(l_counter.iv_count, 0);
                    continue;
                }
                // Taking off the three fixed lines leaves the row's user-data lines.
                int l_lines = l_counter.iv_count - 3;
                ++l_rows;
                l_min = std::min(l_min, l_lines);
                l_max = std::max(l_max, l_lines);
                // The histogram covers all components together.
                ++l_rowsByLines[l_lines];
                l_lineTotal += l_lines;
            }
        }
        EXPECT_EQ(l_rows, m.rows);
        EXPECT_EQ(l_min, m.minLines);
        EXPECT_EQ(l_max, m.maxLines);
        l_rowTotal += l_rows;
    }
    // The histogram sums to these totals: 70 + 90 + 439 + 105 + 101 + 20 + 7 + 10 + 1 + 1 + 5 =
    // 849 rows, and the weighted sum 90 + 878 + 315 + 404 + 100 + 42 + 70 + 8 + 9 + 50 = 1966
    // lines. The rows of MEMBERS also sum to 849.
    EXPECT_EQ(l_rowTotal, 849);
    EXPECT_EQ(l_lineTotal, 1966);
    EXPECT_EQ(l_rowsByLines, (std::map<int, int>{{0, 70}, {1, 90}, {2, 439}, {3, 105}, {4, 101}, {5, 20}, {6, 7},
                                                 {7, 10}, {8, 1}, {9, 1}, {10, 5}}));
}

// ---- The generator ----------------------------------------------------------

namespace
{

// VOSK_SOURCE_DIR comes from the build. The rows directory holds the generator's inputs, and the
// plugin directory holds the committed generated sources.
const std::string ROWS_DIR = std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/qvfwsrc/rows";
const std::string PLUGIN_DIR = std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/qvfwsrc";

/// The names of the generated describer sources in the directory, sorted.
std::vector<std::string> describerFiles(const std::string& i_dir)
{
    std::vector<std::string> l_out;
    for (const std::string& p : testutil::matchingPaths(i_dir + "/qvfwSrcParse*.cpp"))
        l_out.push_back(p.substr(i_dir.size() + 1));
    return l_out;
}

int generate(const std::string& i_rows, const std::string& i_out)
{
    // Both paths are wrapped in single quotes for the shell, and the generator's error output is
    // discarded, so a failing run shows only through the status.
    std::string l_cmd = "python3 '" + std::string(VOSK_SOURCE_DIR) + "/tools/qvfwsrcgen.py' '" + i_rows + "' '" +
                        i_out + "' 2>/dev/null";
    // std::system returns 0 when the command ran and exited with 0; the tests treat any other
    // value as a rejection.
    return std::system(l_cmd.c_str());
}

} // namespace

TEST(QvfwSrcParseGenerator, CommittedSourcesAreCurrent)
{
    TempDir l_dir;
    // The generator runs on the committed rows into a fresh directory, leaving the source tree
    // untouched.
    ASSERT_EQ(generate(ROWS_DIR, l_dir.path()), 0);
    std::vector<std::string> l_generated = describerFiles(l_dir.path());
    EXPECT_EQ(l_generated.size(), 40u);
    // The names must match first, and then the loop requires each file's contents to be identical.
    EXPECT_EQ(l_generated, describerFiles(PLUGIN_DIR));
    for (const std::string& n : l_generated)
        EXPECT_EQ(readFile(l_dir.file(n)), readFile(PLUGIN_DIR + "/" + n))
            << "rerun tools/qvfwsrcgen.py and commit " << n;
}

TEST(QvfwSrcParseGenerator, FillsTheTextsARowLeavesOut)
{
    // Rows 0x4201, 0x4203 and 0x4205 form one group through "like" (0x4205
    // through 0x4203): the texts they leave out name the words of every reason
    // name of the group, the same words once.
    const std::string l_rows = "component 0x4200\n"
                               "labels 3 \"userdata1[0:15]\" \"userdata1[16:31]\" \"userdata2\"\n"
                               "row 0x4201 0x01 \"M::MOD_A\" \"M::RC_BAD_THING,\" 2\n"
                               "row 0x4202 0x00 \"MOD_B\" \"QX_NOT_READY\" 3\n"
                               "  line - \"given text\"\n  line \"userdata1[32:63]\" -\n  line - -\n"
                               "row 0x4203 0x05 \"MOD_C\" \"RC_OTHER\" 2\n  like 0x4201 0x01\n"
                               "  line \"userData1\" -\n  line - \"own\"\n"
                               "row 0x4204 0x05 \"MOD_D\" \"RC\" 1\n  devdesc \"kept\"\n"
                               "row 0x4205 0x01 \"MOD_E\" \"RC_BAD_THING\" 2\n  like 0x4203 0x05\n"
                               "row 0x4206 0x01 \"MOD_F\" \"RC_TWICE\" 3\n"
                               "  line \"userdata1\" -\n  line \"userdata1\" -\n  line \"userdata2\" -\n";
    // Each row line gives reason code, module ID, module name, reason name and the count of
    // user-data lines. The expected table entries below carry the module and reason names through
    // unchanged, trailing comma included.
    TempDir l_dir;
    // The rows file's name sets the output name: qvfwSrcParse42.txt gives qvfwSrcParse42.cpp.
    // Input and output share the temporary directory.
    writeFile(l_dir.file("qvfwSrcParse42.txt"), l_rows);
    ASSERT_EQ(generate(l_dir.path(), l_dir.path()), 0);
    std::string l_cpp = readFile(l_dir.file("qvfwSrcParse42.cpp"));
    // Arrays and table entries are keyed by reason code followed by module ID, so row 0x4201 with
    // module ID 0x01 becomes 0x420101 and g_lines420101. The descriptions are built from the
    // reason names without namespace, leading RC_ or trailing comma, with underscores as blanks,
    // joined with "or" across the group and with the shared words "BAD THING" kept once.
    const char* const l_expected[] = {
        "const SrcParseLine g_lines420101[] = {\n"
        "    {\"userdata1\", \"Data of BAD THING or OTHER\"},\n"
        "    {\"userdata2\", \"Data of BAD THING or OTHER\"},\n};\n",
        "const SrcParseLine g_lines420200[] = {\n"
        "    {\"userdata1[0:15]\", \"given text\"},\n"
        "    {\"userdata1[32:63]\", \"Data of QX NOT READY\"},\n"
        "    {\"userdata2\", \"Data of QX NOT READY\"},\n};\n",
        "const SrcParseLine g_lines420305[] = {\n"
        "    {\"userData1\", \"Data of BAD THING or OTHER\"},\n"
        "    {\"userdata2\", \"own\"},\n};\n",
        "    {0x420101,\n     {\"BAD THING or OTHER\",\n      \"M::MOD_A\",\n      \"M::RC_BAD_THING,\",\n"
        "      g_lines420101, 2}},\n",
        "    {0x420200,\n     {\"QX NOT READY\",\n",
        "    {0x420305,\n     {\"BAD THING or OTHER\",\n",
        "    {0x420405,\n     {\"kept\",\n      \"MOD_D\",\n      \"RC\",\n      g_lines420405, 1}},\n",
        "    {\"userdata1\", \"Data of RC\"},\n",
        "vosk::SrcPlugin g_SrcPlugin(0x4200, SrcDataParse, VOSK_CID_KESTLE);\n",
        // A row whose lines equal an earlier row's points at that row's array.
        "    {0x420501,\n     {\"BAD THING or OTHER\",\n      \"MOD_E\",\n      \"RC_BAD_THING\",\n"
        "      g_lines420305, 2}},\n",
        // The lines of a label printed twice are told apart by number.
        "const SrcParseLine g_lines420601[] = {\n"
        "    {\"userdata1\", \"Data of TWICE (1)\"},\n"
        "    {\"userdata1\", \"Data of TWICE (2)\"},\n"
        "    {\"userdata2\", \"Data of TWICE\"},\n};\n",
    };
    // Each fragment need only occur somewhere in the output. In row 0x4202, a "-" label takes the
    // label at the same position in the labels line, so its first and third lines get
    // userdata1[0:15] and userdata2, and a "-" text gets the filled text. Row 0x4204's devdesc
    // line keeps "kept" as its description.
    for (const char* e : l_expected)
        EXPECT_NE(l_cpp.find(e), std::string::npos) << e << "\n---\n" << l_cpp;
    // Row 0x4205 reuses the array of row 0x4203, so no array is emitted under its own key.
    EXPECT_EQ(l_cpp.find("g_lines420501"), std::string::npos) << l_cpp;
}

TEST(QvfwSrcParseGenerator, RejectsFaultyRows)
{
    // The common start of a row line ends in a blank, so each case appends its line count.
    const std::string l_row = "row 0x4201 0x01 \"MOD_A\" \"RC_A\" ";
    struct Case
    {
        const char* what;
        std::string rows;
        bool        ok;
    };
    // Only the first case is well formed; each other case breaks the rule its what names. One
    // declares 11 lines, while the largest count among the committed rows is 10.
    const Case l_cases[] = {
        {"sound rows", "component 0x4200\n" + l_row + "1\n  devdesc \"d\"\n  line \"userdata1\" \"t\"\n", true},
        {"duplicate key", "component 0x4200\n" + l_row + "0\n" + l_row + "0\n", false},
        {"reason code of another component", "component 0x4200\nrow 0x4301 0x01 \"M\" \"R\" 0\n", false},
        {"eleven user-data lines", "component 0x4200\n" + l_row + "11\n", false},
        {"more lines than declared", "component 0x4200\n" + l_row + "1\n  line - -\n  line - -\n", false},
        {"fewer lines than declared", "component 0x4200\n" + l_row + "2\n  line - -\n", false},
        {"empty description", "component 0x4200\n" + l_row + "0\n  devdesc \"\"\n", false},
        {"empty module name", "component 0x4200\nrow 0x4201 0x01 \"\" \"RC_A\" 0\n", false},
        {"empty label", "component 0x4200\n" + l_row + "1\n  line \"\" \"t\"\n", false},
        {"empty user-data text", "component 0x4200\n" + l_row + "1\n  line \"userdata1\" \"\"\n", false},
        {"label devdesc", "component 0x4200\n" + l_row + "1\n  line \"devdesc\" \"t\"\n", false},
        {"label moduleid", "component 0x4200\n" + l_row + "1\n  line \"moduleid\" \"t\"\n", false},
        {"label reasoncode", "component 0x4200\n" + l_row + "1\n  line \"reasoncode\" -\n", false},
        {"reserved label for generated lines", "component 0x4200\nlabels 1 \"reasoncode\"\n" + l_row + "1\n", false},
        {"component of another file", "component 0x4300\nrow 0x4301 0x01 \"M\" \"R\" 0\n", false},
        {"rows out of key order", "component 0x4200\nrow 0x4202 0x01 \"M\" \"R\" 0\n" + l_row + "0\n", false},
        {"bad module ID", "component 0x4200\nrow 0x4201 0x1 \"M\" \"R\" 0\n", false},
        {"unterminated text", "component 0x4200\nrow 0x4201 0x01 \"M \"R\" 0\n", false},
        {"like of no earlier row", "component 0x4200\n" + l_row + "0\n  like 0x4202 0x01\n", false},
        {"generated labels of seven lines", "component 0x4200\n" + l_row + "7\n", false},
        {"unknown line", "component 0x4200\n" + l_row + "0\n  text \"t\"\n", false},
        {"line outside a row", "component 0x4200\nline \"userdata1\" \"t\"\n", false},
        {"no rows", "component 0x4200\n", false},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        TempDir l_dir;
        // Each case gets a fresh directory, so output left by an earlier case cannot be taken for
        // this one's.
        writeFile(l_dir.file("qvfwSrcParse42.txt"), c.rows);
        std::string l_out = l_dir.file("qvfwSrcParse42.cpp");
        // The run must succeed exactly for the sound rows.
        EXPECT_EQ(generate(l_dir.path(), l_dir.path()) == 0, c.ok);
        struct stat l_st;
        // The output file must exist exactly when the run succeeds, so a rejected rows file leaves
        // no partial source behind.
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}
