// Reference codes of the embedded controller (component 0x2A00, logs of the
// service processor): the key from user data word 4, the module ID byte and
// the reason code; the rows' lines; the choosing rows; and the generator of
// the row table.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <voskplugincenter.h>
#include "mirvctest.h"
#include "zorvsrctest.h"

using namespace mirvctest;
using testlog::SrcBuilder;
using testutil::line;

namespace
{

// The hand-edited row file; TABLE is the header the generator makes from it.
const std::string ROWS = std::string(VOSK_SOURCE_DIR) + "/plugins/zorvplugins/mirvc/mirvcsrcrows.txt";
const std::string TABLE = std::string(VOSK_SOURCE_DIR) + "/plugins/zorvplugins/mirvc/mirvcSrcParseTable.h";

// A reference code of type B1 with the reason code 0x2A00 + low byte of the
// key, the module ID byte in bits 8-15 of hex word 3 and the given hex word 9.
Bytes srcBody(uint32_t i_key, uint32_t i_word9, uint8_t i_wordCount = 9, const char* i_type = "B1")
{
    char l_code[16];
    // For example, key 0x0C172AA0 with type B1 gives "B1002AA0": the type, "00", then the key's
    // low 16 bits, which hold 0x2A and the reason byte.
    snprintf(l_code, sizeof(l_code), "%s00%04X", i_type, static_cast<unsigned>(i_key & 0xFFFF));
    // Word 3 gets key bits 16 to 23 in bits 8 to 15 (0x17 becomes 0x00001700). Words 2, 6 and 7
    // get fixed values. A word count of 8 leaves out word 9, which holds user data word 4.
    return SrcBuilder()
        .wordCount(i_wordCount)
        .word(2, 0x000000E0)
        .word(3, ((i_key >> 16) & 0xFF) << 8)
        .word(6, 0x11111111)
        .word(7, 0x22222222)
        .word(9, i_word9)
        .refCode(l_code)
        .build();
}

// The key's reference code with hex word 9 made of the key's top byte and
// the given extended reason code.
Bytes srcFor(uint32_t i_key, uint32_t i_extRc)
{
    // For example, key 0x0C192AA2 with code 0xF8 gives word 9 = 0x0C0000F8. Any code bits above
    // the low 24 are dropped.
    return srcBody(i_key, (i_key & 0xFF000000) | (i_extRc & 0xFFFFFF));
}

// One description line: label and text, the text exactly as printed.
typedef zorvtest::SrcLines::value_type Entry;
typedef zorvtest::SrcLines Entries;

struct Described
{
    bool    handled;
    Entries lines;
};

// The lines the describer prints for the reference code; handled is false
// when it found no row.
Described describe(const Bytes& i_body, voskCreator i_creator = VOSK_CID_SP)
{
    // handled starts false, and describeSrc sets it through the pointer.
    Described l_out{false, {}};
    l_out.lines = zorvtest::describeSrc(COMP, i_body, i_creator, &l_out.handled);
    return l_out;
}

// The keys of the row file, in table order.
std::vector<uint32_t> rowKeys()
{
    // A row file that cannot be opened yields an empty list, which fails TableTotals' count check.
    std::ifstream l_f(ROWS);
    std::vector<uint32_t> l_keys;
    std::string l;
    while (std::getline(l_f, l))
        if (l.rfind("row 0x", 0) == 0)
            l_keys.push_back(static_cast<uint32_t>(std::stoul(l.substr(4, 10), nullptr, 16)));
    return l_keys;
}

// Every extended reason code some choosing row tests, and one none tests.
const uint32_t EXT_RCS[] = {0x00,  0x01,  0x02,  0x03,  0x05,  0x0F,  0x19,  0x21,  0x24,  0x25,  0x26,
                            0x28,  0x29,  0x41,  0x61,  0x70,  0x72,  0x73,  0x74,  0x75,  0xB5,  0xB7,
                            0xD0,  0xE1,  0xF8,  0x123, 0x124, 0x126, 0x127, 0x129, 0xABCDEF};

} // namespace

TEST(MirvcSrc, ReportShowsTheRowsLinesAfterTheSectionsOwn)
{
    // Key 0x0C172AA0 means reason 0xA0, module byte 0x17 and top byte 0x0C. Word 9 repeats 0x0C in
    // its top byte, and its low 24 bits, 0x90, are the extended reason code.
    const Bytes l_src = srcBody(0x0C172AA0, 0x0C000090);
    Bytes l_log = testlog::LogBuilder().creator('E').section("PS", 1, 0, COMP, l_src).build();
    testutil::TempDir l_dir;
    auto r = testutil::run({"-d", "-S"}, l_log, l_dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines l_six = {line("devdesc", "Fmin or Fmax of 0 found for mode"), line("moduleid", "TOVIK_SET_FREQ_RANGE"),
                         line("reasoncode", "INTERNAL_FW_FAILURE"),       line("userdata1", "Mode "),
                         line("userdata2", "0 "), line("userdata4", "ERC_FW_ZERO_FREQ_LIMIT ")};
    Lines l_lines = r.lines();
    // The row's six lines must appear together, starting at the devdesc line, with the divider
    // straight after them.
    Lines l_from = testutil::from(l_lines, l_six[0]);
    ASSERT_GE(l_from.size(), 7u);
    EXPECT_EQ(Lines(l_from.begin(), l_from.begin() + 6), l_six);
    EXPECT_EQ(l_from[6], testutil::divider()); // the section ends after them

    // The same code in XML: properties in the same order.
    auto x = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log, l_dir.path());
    ASSERT_EQ(x.status, 0) << x.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    size_t l_pos = 0;
    for (const char* l_prop :
         {"name=\"devdesc\" stringValue=\"Fmin or Fmax of 0 found for mode\"",
          "name=\"moduleid\" stringValue=\"TOVIK_SET_FREQ_RANGE\"", "name=\"reasoncode\" stringValue=\"INTERNAL_FW_FAILURE\"",
          "name=\"userdata1\" stringValue=\"Mode \"", "name=\"userdata2\" stringValue=\"0 \"",
          "name=\"userdata4\" stringValue=\"ERC_FW_ZERO_FREQ_LIMIT \""})
    {
        // Each property is searched for from where the previous one was found, so finding them all
        // proves their order.
        size_t l_at = l_xml.find(l_prop, l_pos);
        ASSERT_NE(l_at, std::string::npos) << l_prop;
        l_pos = l_at;
    }
}

TEST(MirvcSrc, NoRowNoLines)
{
    struct Case
    {
        const char* what;
        Bytes       body;
        voskCreator creator;
    };
    // Each case changes one thing from the code ReportShowsTheRowsLinesAfterTheSectionsOwn
    // decodes: word 9 left out, word 9's top byte 0x0D against the key's 0x0C, module byte 0x18,
    // type BD, or a host-firmware creator. The last case shows that even the row's variant for
    // code 0 needs word 9 present.
    const Case l_cases[] = {
        {"eight words: no user data word 4", srcBody(0x0C172AA0, 0x0C000090, 8), VOSK_CID_SP},
        {"another module ID high byte", srcBody(0x0C172AA0, 0x0D000090), VOSK_CID_SP},
        {"another module ID byte", srcBody(0x0C182AA0, 0x0C000090), VOSK_CID_SP},
        {"a type without a reason code", srcBody(0x0C172AA0, 0x0C000090, 9, "BD"), VOSK_CID_SP},
        {"a log of the host firmware", srcBody(0x0C172AA0, 0x0C000090), VOSK_CID_KESTLE},
        {"the variant of 0 needs word 9", srcBody(0x04012A00, 0, 8), VOSK_CID_SP},
    };
    for (const Case& c : l_cases)
    {
        Described p = describe(c.body, c.creator);
        EXPECT_FALSE(p.handled) << c.what;
        EXPECT_TRUE(p.lines.empty()) << c.what;
    }
    // The types that carry a reason code.
    for (const char* l_type : {"A1", "B1", "AC", "BC"})
        EXPECT_TRUE(describe(srcBody(0x0C172AA0, 0x0C000090, 9, l_type)).handled) << l_type;
}

TEST(MirvcSrc, RowsGivenInFull)
{
    struct Case
    {
        uint32_t key;
        uint32_t extRc;
        Entries  lines;
    };
    // Rows without variants print the same lines whatever the code, e.g. 0x12345. Key 0x0C192AA2
    // prints different devdesc and user data texts for 0xF8 and 0xF9. For key 0x0E002A03, code 0
    // picks the MIRV_NO_EXTENDED_RC variant, which has its own userdata2 text.
    const Case l_cases[] = {
        {0x0C072A33, 0x12345,
         {Entry("devdesc", "Frequency limited due to oversubscription condition"),
          Entry("moduleid", "TOVIK_SLAVE_CHECK_PERFORMANCE"), Entry("reasoncode", "OVERSUB_LIMIT_ALERT"),
          Entry("userdata1", "Previous OVS State "), Entry("userdata4", "ERC_TOVIK_SLAVE_OVS_STATE ")}},
        {0x0C082A10, 0,
         {Entry("devdesc", "Processor FRU has reached error temperature threshold and is called out in this error log. "),
          Entry("moduleid", "TOVIK_HEALTH_CHECK_PROC_TEMP"), Entry("reasoncode", "PROC_ERROR_TEMP"),
          Entry("userdata1", "0 "), Entry("userdata2", "Fru peak temperature sensor ")}},
        {0x12092AD3, 7,
         {Entry("devdesc", "kolmer clip update not idle"), Entry("moduleid", "KOLMER_SET_CLIP_BLOCKING_MOD"),
          Entry("reasoncode", "KOLMER_FAILURE"), Entry("userdata4", "ERC_KOLMER_CLIP_NOT_IDLE ")}},
        {0x0C192AA2, 0xF8,
         {Entry("devdesc", "Total non-GPU power more than N mode power cap "), Entry("moduleid", "TOVIK_GPU_PCAP_MID"),
          Entry("reasoncode", "GPU_FAILURE"), Entry("userdata1", "N mode Power Cap watts "),
          Entry("userdata2", "Total non-GPU power watts "), Entry("userdata4", "ERC_GPU_N_MODE_PCAP_CALC_FAILURE ")}},
        {0x0C192AA2, 0xF9,
         {Entry("devdesc", "Total non-GPU power more than N+1 mode power cap "), Entry("moduleid", "TOVIK_GPU_PCAP_MID"),
          Entry("reasoncode", "GPU_FAILURE"), Entry("userdata1", "N+1 mode Power Cap watts "),
          Entry("userdata2", "Total non-GPU power watts "),
          Entry("userdata4", "ERC_GPU_N_PLUS_1_MODE_PCAP_CALC_FAILURE ")}},
        {0x0E002A03, 0x02,
         {Entry("devdesc", "Bad config data passed to MIRV"), Entry("moduleid", "DATA_STORE_GENERIC_DATA"),
          Entry("reasoncode", "INVALID_INPUT_DATA"), Entry("userdata1", "Reason input data failed "),
          Entry("userdata2", "Requested role "), Entry("userdata4", "ERC_INVALID_INPUT_DATA ")}},
        {0x0E002A03, 0x00,
         {Entry("devdesc", "Bad config data passed to MIRV"), Entry("moduleid", "DATA_STORE_GENERIC_DATA"),
          Entry("reasoncode", "INVALID_INPUT_DATA"), Entry("userdata1", "Reason input data failed "),
          Entry("userdata2", "current state "), Entry("userdata4", "MIRV_NO_EXTENDED_RC ")}},
    };
    for (const Case& c : l_cases)
    {
        Described p = describe(srcFor(c.key, c.extRc));
        EXPECT_TRUE(p.handled);
        EXPECT_EQ(p.lines, c.lines) << std::hex << c.key << " " << c.extRc;
    }
    // User data words 1 and 2 change nothing.
    Bytes l_other = srcFor(0x0C192AA2, 0xF8);
    Bytes l_same = l_other;
    // Byte 24 is 8 + 4 × (6 − 2): hex word 2 starts at byte 8 and each word takes four bytes.
    l_other[8 + 4 * 4] ^= 0xFF; // hex word 6
    EXPECT_EQ(describe(l_other).lines, describe(l_same).lines);
}

TEST(MirvcSrc, ChoosingRowsSelectByTheLow24BitsOfWord4)
{
    struct Case
    {
        uint32_t    key;
        uint32_t    word9;
        const char* devdesc;  // null: not checked
        const char* userdata4;
    };
    // Only word 9's low 24 bits choose the variant. 0x0E010073 has low bits 0x010073, not 0x73, so
    // it falls to the same variant as the unmatched 0x99. The devdesc text may change with the
    // variant, as the BCE cases show.
    const Case l_cases[] = {
        {0x0E042A17, 0x0E000073, "Failed to copy data by using DMA", "ERC_BCE_REQ_SCHED_INPROG_FAILURE "},
        {0x0E042A17, 0x0E000099, "Failed to copy data by using DMA", "ERC_BCE_REQ_SCHED_READ_FAILURE "},
        {0x0E042A17, 0x0E000070, "KELM BCE related failure", "ERC_BCE_REQ_CREATE_READ_FAILURE "},
        {0x0E042A17, 0x0E000072, "KELM BCE related failure", "ERC_BCE_REQ_CREATE_INPROG_FAILURE "},
        {0x0E042A17, 0x0E000074, "KELM BCE related failure", "ERC_BCE_REQ_CREATE_WRITE_FAILURE "},
        {0x0E042A17, 0x0E000075, "Failed to copy data by using DMA", "ERC_BCE_REQ_SCHED_WRITE_FAILURE "},
        {0x0E042A17, 0x0E010073, "Failed to copy data by using DMA", "ERC_BCE_REQ_SCHED_READ_FAILURE "},
        {0x01052A00, 0x01000129, nullptr, "ERC_STATE_FROM_STB_TO_OBS_FAILURE "},
        {0x01052A00, 0x010000E1, nullptr, "ERC_SMGR_NO_VALID_STATE_TRANSITION_CALL "},
        {0x01052A00, 0x01000126, nullptr, "ERC_STATE_FROM_CHR_TO_OBS_FAILURE "},
        {0x01052A00, 0x01000029, nullptr, "ERC_STATE_FROM_STB_TO_CHR_FAILURE "},
        {0x04012A00, 0x04000000, nullptr, "MIRV_NO_EXTENDED_RC "},
        {0x04012A00, 0x04000001, nullptr, "ERC_RTL_TIME_EXCEEDED "},
        {0x01012A17, 0x01000061, nullptr, "ERC_ORRIN_MAIN_KELM_ERROR "},
        {0x01012A17, 0x01000003, nullptr, "ERC_MMU_MAP_FAILURE "},
        {0x01012A17, 0x01000004, nullptr, "MIRV_NO_EXTENDED_RC "},
        {0x0B012A17, 0x0B0000D0, nullptr, "ERC_HALVO_YOLT_CREATE_FAILURE "},
        {0x08092AC0, 0x08000019, nullptr, "ERC_PSS_COMPOSITE_MODE_FAIL "},
    };
    for (const Case& c : l_cases)
    {
        Described p = describe(srcBody(c.key, c.word9));
        SCOPED_TRACE(testing::Message() << std::hex << c.key << " " << c.word9);
        ASSERT_TRUE(p.handled);
        // At least four lines: devdesc, moduleid, reasoncode, and userdata4 at the end.
        ASSERT_GE(p.lines.size(), 4u);
        if (c.devdesc)
        {
            EXPECT_EQ(p.lines.front(), Entry("devdesc", c.devdesc));
        }
        EXPECT_EQ(p.lines.back(), Entry("userdata4", c.userdata4));
    }
    // The BCE row keeps its other lines in every variant.
    Described p = describe(srcBody(0x0E042A17, 0x0E000073));
    // Only devdesc and userdata4 change between this row's variants; the lines between them stay
    // the same.
    EXPECT_EQ(Entries(p.lines.begin() + 1, p.lines.end() - 1),
              (Entries{Entry("moduleid", "CMDH_GENERIC_CMD_FAILURE"), Entry("reasoncode", "KELM_GENERIC_FAILURE"),
                     Entry("userdata1", "RC for BCE block-copy engine "),
                     Entry("userdata2", "Internal function check-point ")}));
}

TEST(MirvcSrc, TableTotals)
{
    const std::vector<uint32_t> l_keys = rowKeys();
    ASSERT_EQ(l_keys.size(), 174u);
    // Loading the keys into a set proves that no key appears twice in the file.
    EXPECT_EQ(std::set<uint32_t>(l_keys.begin(), l_keys.end()).size(), 174u);
    EXPECT_EQ(l_keys.front(), 0x0C172AA0u);
    EXPECT_EQ(l_keys.back(), 0x11022AD5u);

    std::map<uint32_t, int> l_byComponent;
    int l_choosing = 0, l_ud2Always = 0, l_ud2Sometimes = 0, l_ud2Never = 0;
    std::set<std::string> l_noUd1, l_noUd4, l_zeroUd4;
    for (uint32_t l_key : l_keys)
    {
        SCOPED_TRACE(testing::Message() << std::hex << l_key);
        // Byte 1 of every key must be 0x2A, so each reason code falls in 0x2A00 to 0x2AFF.
        EXPECT_EQ((l_key >> 8) & 0xFF, 0x2Au);
        ++l_byComponent[l_key >> 24];
        // Collects the row's distinct outputs over all codes in EXT_RCS. More than one distinct
        // output makes it a choosing row.
        std::set<Entries> l_outputs;
        int l_withUd2 = 0;
        for (uint32_t l_ext : EXT_RCS)
        {
            Described p = describe(srcFor(l_key, l_ext));
            ASSERT_TRUE(p.handled);
            ASSERT_GE(p.lines.size(), 3u);
            // devdesc, moduleid, reasoncode, then user-data lines in order, each once.
            std::vector<std::string> l_labels;
            for (const Entry& e : p.lines)
                l_labels.push_back(e.first);
            EXPECT_EQ(l_labels[0], "devdesc");
            EXPECT_EQ(l_labels[1], "moduleid");
            EXPECT_EQ(l_labels[2], "reasoncode");
            const std::vector<std::string> l_order = {"userdata1", "userdata2", "userdata4"};
            // l_at only moves forward. A label that is out of order, repeated or unknown runs it
            // past the end, which fails EXPECT_LT.
            size_t l_at = 0;
            for (size_t i = 3; i < l_labels.size(); ++i)
            {
                while (l_at < l_order.size() && l_order[l_at] != l_labels[i])
                    ++l_at;
                EXPECT_LT(l_at, l_order.size()) << l_labels[i];
                ++l_at;
            }
            // The names are the row's printer's, without a trailing blank.
            const std::string l_name = "Parse_" + p.lines[1].second + "_" + p.lines[2].second;
            EXPECT_NE(l_name.back(), ' ');
            bool l_ud1 = std::count(l_labels.begin(), l_labels.end(), "userdata1") == 1;
            bool l_ud2 = std::count(l_labels.begin(), l_labels.end(), "userdata2") == 1;
            bool l_ud4 = std::count(l_labels.begin(), l_labels.end(), "userdata4") == 1;
            if (!l_ud1)
                l_noUd1.insert(l_name);
            if (!l_ud4)
                l_noUd4.insert(l_name);
            else if (p.lines.back().second == "0 ")
                l_zeroUd4.insert(l_name);
            l_withUd2 += l_ud2;
            // Every user-data text ends in exactly one blank.
            for (size_t i = 3; i < p.lines.size(); ++i)
            {
                const std::string& v = p.lines[i].second;
                // For example, "Mode " passes, while "Mode  " and " " fail.
                EXPECT_TRUE(v.size() >= 2 && v.back() == ' ' && v[v.size() - 2] != ' ') << v;
            }
            l_outputs.insert(p.lines);
        }
        l_choosing += l_outputs.size() > 1;
        const int l_n = static_cast<int>(sizeof(EXT_RCS) / sizeof(EXT_RCS[0]));
        (l_withUd2 == l_n ? l_ud2Always : l_withUd2 == 0 ? l_ud2Never : l_ud2Sometimes)++;
    }
    // The three userdata2 counts add up to 174, and so do the per-component counts below.
    EXPECT_EQ(l_choosing, 24);
    EXPECT_EQ(l_ud2Always, 114);
    EXPECT_EQ(l_ud2Sometimes, 3);
    EXPECT_EQ(l_ud2Never, 57);
    EXPECT_EQ(l_byComponent, (std::map<uint32_t, int>{{0x01, 24}, {0x04, 7}, {0x05, 3}, {0x06, 12}, {0x08, 16},
                                                      {0x09, 5},  {0x0A, 15}, {0x0B, 7}, {0x0C, 20}, {0x0D, 7},
                                                      {0x0E, 14}, {0x0F, 3},  {0x10, 7}, {0x11, 6},  {0x12, 14},
                                                      {0x13, 14}}));
    EXPECT_EQ(l_noUd1, (std::set<std::string>{"Parse_KOLMER_SET_CLIP_BLOCKING_MOD_KOLMER_FAILURE",
                                              "Parse_KOLMER_SET_CLIP_BLOCKING_MOD_YOLT_REQUEST_TASK_TIMEOUT"}));
    EXPECT_EQ(l_noUd4, (std::set<std::string>{
                           "Parse_TOVIK_HEALTH_CHECK_PROC_TEMP_PROC_ERROR_TEMP",
                           "Parse_TOVIK_HEALTH_CHECK_VRM_VDD_TEMP_VRM_VDD_ERROR_TEMP",
                           "Parse_TOVIK_MST_CHECK_PCAPS_MATCH_INTERNAL_FAILURE",
                           "Parse_TOVIK_MST_CHECK_UNDER_PCAP_POWER_CAP_FAILURE",
                           "Parse_MAIN_SYSTEM_HALTED_MID_MIRV_YOLT_HALTED",
                           "Parse_MAIN_SYSTEM_HALTED_MID_MIRV_SYSTEM_HALTED",
                           "Parse_DIMM_MID_DIMM_SM_DIMM_INVALID_STATE",
                           "Parse_DIMM_MID_DIMM_SM_KELM_GENERIC_FAILURE",
                           "Parse_I2C_LOCK_UPDATE_OCI_WRITE_FAILURE",
                           "Parse_MEM_MID_MEMORY_INIT_MEMORY_INIT_FAILED",
                           "Parse_PSS_MID_AVSBUS_READ_AVSBUS_ERROR",
                           "Parse_PSS_MID_AVSBUS_READ_AVSBUS_TIMEOUT",
                           "Parse_PSS_MID_AVSBUS_READ_AVSBUS_CRC_ERROR",
                           "Parse_PSS_MID_AVSBUS_READ_VRM_VRFAN_WARNING",
                           "Parse_PSS_MID_AVSBUS_READ_VRM_OVER_CURRENT_WARNING",
                       }));
    EXPECT_EQ(l_zeroUd4, (std::set<std::string>{"Parse_GRVK_RECOVERY_MOD_GRVK_BRIXO_ERROR",
                                                "Parse_GRVK_RECOVERY_MOD_KELM_GENERIC_FAILURE",
                                                "Parse_DATA_GET_RESET_PREP_VOSK_PREP_FOR_RESET"}));
}

TEST(MirvcSrc, TextsLeftOpenFollowTheRowsNames)
{
    // A fixed row: the reason name's words.
    Described p = describe(srcFor(0x0C052A00, 0));
    // Key 0x0C052A00 has reason 0x00, INTERNAL_FAILURE. Its devdesc is that name with blanks for
    // underscores, and its userdata1 reads "Data of" the same words plus a trailing blank.
    EXPECT_EQ(p.lines, (Entries{Entry("devdesc", "INTERNAL FAILURE"), Entry("moduleid", "TOVIK_MST_CHECK_PCAPS_MATCH"),
                              Entry("reasoncode", "INTERNAL_FAILURE"), Entry("userdata1", "Data of INTERNAL FAILURE ")}));
    Described q = describe(srcFor(0x0C072A61, 0));
    EXPECT_EQ(q.lines.back(), Entry("userdata4", "Extended reason code of PCAP THROTTLE POWER LIMIT "));
    // A line that differs between variants: the variant's extended reason code.
    Described v = describe(srcFor(0x0D012A17, 0x21));
    // The variant for 0x21 gives devdesc and userdata1 words different from the row's
    // KELM_GENERIC_FAILURE reason, which the code-0 case below shows.
    EXPECT_EQ(v.lines.front(), Entry("devdesc", "GRIVOK YLMET FLEX CREATE FAILURE"));
    EXPECT_EQ(v.lines[3], Entry("userdata1", "Data of GRIVOK YLMET FLEX CREATE FAILURE "));
    // The variant of "no extended reason code" is described by the row's
    // reason, as a fixed row is; only its userdata4 line names the code.
    Described n = describe(srcFor(0x0D012A17, 0));
    EXPECT_EQ(n.lines, (Entries{Entry("devdesc", "KELM GENERIC FAILURE"), Entry("moduleid", "GRIVOK_INIT_MOD"),
                              Entry("reasoncode", "KELM_GENERIC_FAILURE"),
                              Entry("userdata1", "Data of KELM GENERIC FAILURE "),
                              Entry("userdata2", "Data of KELM GENERIC FAILURE "),
                              Entry("userdata4", "MIRV_NO_EXTENDED_RC ")}));
    // No row describes anything by that code's name, whichever variant prints.
    for (uint32_t l_key : rowKeys())
        for (uint32_t l_ext : {0x00u, 0xABCDEFu})
            for (const Entry& e : describe(srcFor(l_key, l_ext)).lines)
                EXPECT_EQ(e.second.find("NO EXTENDED RC"), std::string::npos)
                    << std::hex << l_key << " " << l_ext << " " << e.first;
}

TEST(MirvcSrc, PluginIsRegisteredForTheServiceProcessor)
{
    int l_found = 0;
    // Exactly one describer plugin may be registered for COMP, and its creator must be the service
    // processor.
    for (vosk::Plugin* p : vosk::PluginCenter::Instance()->Plugins())
        if (p->compId() == COMP && dynamic_cast<vosk::SrcPlugin*>(p))
        {
            EXPECT_EQ(p->creator(), VOSK_CID_SP);
            ++l_found;
        }
    EXPECT_EQ(l_found, 1);
}

// ---- The generator ----------------------------------------------------------

namespace
{

int generate(const std::string& i_rows, const std::string& i_out)
{
    // Runs the generator script through the shell with each path in single quotes and its error
    // output discarded. std::system's status is zero when the script exits with 0.
    std::string l_cmd = "python3 '" + std::string(VOSK_SOURCE_DIR) + "/tools/mirvcsrcgen.py' '" + i_rows + "' '" +
                        i_out + "' 2>/dev/null";
    return std::system(l_cmd.c_str());
}

} // namespace

TEST(MirvcSrcGenerator, CommittedTableIsCurrent)
{
    testutil::TempDir l_dir;
    // Regenerates the table into a temporary file, which must match the committed header byte for
    // byte.
    ASSERT_EQ(generate(ROWS, l_dir.file("table.h")), 0);
    EXPECT_EQ(testutil::readFile(l_dir.file("table.h")), testutil::readFile(TABLE))
        << "rerun tools/mirvcsrcgen.py and commit mirvcSrcParseTable.h";
}

TEST(MirvcSrcGenerator, RejectsFaultyRows)
{
    // Every case starts with two declared reasons, 0x17 and 0xA0. A row must name a declared
    // reason whose code equals its key's low byte.
    const std::string l_head = "reason 0x17 KELM_GENERIC_FAILURE\nreason 0xA0 INTERNAL_FW_FAILURE\n";
    const std::string l_good = "row 0x0C172AA0 TOVIK_SET_FREQ_RANGE INTERNAL_FW_FAILURE\n    devdesc -\n";
    struct Case
    {
        const char* what;
        std::string rows;
    };
    // Each case adds one fault to otherwise valid input. For example, 0xC172A17 has only seven hex
    // digits, 0x00002A17 has a zero module part, and variants need a closing otherwise line.
    const Case l_cases[] = {
        {"a key twice", l_good + "row 0x0C172AA0 TOVIK_SET_FREQ_RANGE INTERNAL_FW_FAILURE\n    devdesc -\n"},
        {"a printer twice", l_good + "row 0x0C182AA0 TOVIK_SET_FREQ_RANGE INTERNAL_FW_FAILURE\n    devdesc -\n"},
        {"a module ID with two names", l_good + "row 0x0C172A17 OTHER KELM_GENERIC_FAILURE\n    devdesc -\n"},
        {"a key without the component", "row 0x0C171717 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n"},
        {"a key whose low byte is another reason", "row 0x0C172A18 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n"},
        {"a key without a module", "row 0x00002A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n"},
        {"an undeclared reason", "row 0x0C172A00 TOVIK_X INTERNAL_FAILURE\n    devdesc -\n"},
        {"no devdesc", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    userdata1 -\n"},
        {"a userdata3 line", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    userdata3 -\n"},
        {"a line twice", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    devdesc \"a\"\n"},
        {"an empty text", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc \"\"\n"},
        {"an unquoted text", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc text\n"},
        {"an unterminated text", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc \"text\n"},
        {"a malformed key", "row 0xC172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n"},
        {"variants without otherwise",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x05 ERC_A\n"},
        {"otherwise alone", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    otherwise ERC_A\n"},
        {"otherwise before a variant",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    otherwise ERC_A\n    variant 0x05 ERC_B\n"},
        {"a value tested twice",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x05 ERC_A\n    variant 0x05 ERC_B\n"
         "    otherwise ERC_C\n"},
        {"the value 0 under another name",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x0 ERC_A\n    otherwise ERC_C\n"},
        {"no extended reason code with a value",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x05 MIRV_NO_EXTENDED_RC\n"
         "    otherwise ERC_C\n"},
        {"a variant's own userdata4",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x05 ERC_A\n"
         "        userdata4 \"x \"\n    otherwise ERC_C\n"},
        {"a row line after the variants",
         "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    variant 0x05 ERC_A\n    otherwise ERC_C\n"
         "    userdata1 -\n"},
        {"a variant without devdesc", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    variant 0x05 ERC_A\n"
                                      "        devdesc -\n    otherwise ERC_C\n"},
        {"an unknown line", "row 0x0C172A17 TOVIK_X KELM_GENERIC_FAILURE\n    devdesc -\n    colour blue\n"},
        {"a reason after a row", l_good + "reason 0x01 GEN_CALLHOME_LOG\n"},
        {"no rows", ""},
    };
    for (const Case& c : l_cases)
    {
        testutil::TempDir l_dir;
        testutil::writeFile(l_dir.file("rows.txt"), l_head + c.rows);
        // A faulty file must make the generator fail and leave no table file behind.
        EXPECT_NE(generate(l_dir.file("rows.txt"), l_dir.file("table.h")), 0) << c.what;
        EXPECT_FALSE(std::ifstream(l_dir.file("table.h")).good()) << c.what;
    }
    testutil::TempDir l_dir;
    testutil::writeFile(l_dir.file("rows.txt"), l_head + l_good);
    // The head plus l_good alone is accepted, so each failure above comes from its case's own
    // lines.
    EXPECT_EQ(generate(l_dir.file("rows.txt"), l_dir.file("table.h")), 0);
}
