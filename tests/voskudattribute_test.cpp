// Attribute dumps of the error-log component: the generated table, the
// parser's lines in text and XML, and the generator that makes the table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "logbuilder.h"
#include "testutil.h"
#include <voskudattribute.h>

using namespace testutil;
using testlog::Buf;
using testlog::Bytes;
using ERRORLOG::VoskUdAttribute;

namespace
{

// Attribute IDs used by the parser cases below. Both SILENT IDs are rows with the silent layout in
// the generated table.
const uint32_t PROC_FABRIC_LINK_ACTIVE = 0x000116C3;
const uint32_t PAYLOAD_KIND = 0x0A4D2083;
const uint32_t KEY_TRANSITION_STATE = 0x08135B05;
const uint32_t MSS_VPD_CKE_MAP = 0x0893594E;
const uint32_t MSS_MCS_GROUP_32 = 0x0B1F7C2D;
const uint32_t SILENT_LOW = 0x000F7ABF;
const uint32_t SILENT_HIGH = 0x0FF18A73;

/// Lines of the text formatter for the data, passed in a buffer of exactly
/// its size so that any read beyond it is caught.
std::vector<std::string> textOf(const Bytes& i_data)
{
    // One spare byte keeps the allocation non-empty when the data is empty. Empty data is passed
    // as a null pointer with size zero.
    std::unique_ptr<uint8_t[]> l_exact(new uint8_t[i_data.size() + 1]);
    std::copy(i_data.begin(), i_data.end(), l_exact.get());
    TextCapture l_cap;
    ERRORLOG::VoskUserDetailsParserAttribute().parse(1, l_cap.parser, i_data.empty() ? nullptr : l_exact.get(),
                                                     static_cast<uint32_t>(i_data.size()));
    return l_cap.lines();
}

// The parser always begins with a "Target Attributes" line with an empty value, even for empty
// data, so expected lines are given without it.
std::vector<std::string> expectText(std::vector<std::string> i_lines)
{
    i_lines.insert(i_lines.begin(), line("Target Attributes", ""));
    return i_lines;
}

// Writes the extents as they appear in the table rows, such as "[2][2][4]", or "-" for a single
// value.
std::string dims(const VoskUdAttribute& a)
{
    std::string s;
    for (int i = 0; i < a.dimCount; ++i)
        s += "[" + std::to_string(a.dims[i]) + "]";
    return s.empty() ? "-" : s;
}

} // namespace

// Each row is looked up by ID and must have its name, numeric layout, element width, extents, and
// a value size equal to width times the product of extents. For example, MSS_MCS_GROUP_32 is 4 ×
// 16 × 18 = 1152 bytes.
TEST(VoskUdAttributeTable, RowsGivenByName)
{
    // ID, name, element width, dimensions, value bytes.
    struct Row
    {
        uint32_t    id;
        const char* name;
        int         width;
        const char* dims;
        uint32_t    size;
    };
    const Row l_rows[] = {
        // The smallest and largest IDs and one row of each kind of layout.
        {0x000116C3, "PROC_FABRIC_LINK_ACTIVE", 1, "-", 1},
        {0x0FF4E39A, "SYSTEM_RESCLK_L3_VOLTAGE_THRESHOLD_MV", 2, "-", 2},
        {0x0002156B, "SCRATCH_UINT32_2", 4, "-", 4},
        {0x0020A135, "PAYLOAD_BASE", 8, "-", 8},
        {0x0C0BB633, "PROC_FABRIC_A_LINK_DELAY", 4, "[4]", 16},
        {0x03849826, "PROC_MEM_BASES", 8, "[8]", 64},
        {0x003B0320, "MSS_TOTAL_PWR_INTERCEPT", 2, "[2][2]", 8},
        {0x0E85CA14, "MSS_VPD_DQ_MAP", 1, "[2][72]", 144},
        {0x0B1F7C2D, "MSS_MCS_GROUP_32", 4, "[16][18]", 1152},
        {0x0893594E, "MSS_VPD_CKE_MAP", 1, "[2][2][4]", 16},
        {0x06B5B079, "DUMMY_RW", 1, "[1][3][5]", 15},
        {0x0FF97F93, "EFF_SCHMOO_WR_EYE_MIN_MARGIN", 1, "[2]", 2},
        // The first name of every group, IDs worked out apart from the generator.
        {0x0F322CF5, "ALLOW_ATTR_OVERRIDES_IN_SECURE_MODE", 1, "-", 1},
        {0x04D42DC7, "EFF_BUFFER_LATENCY", 1, "[2]", 2},
        {0x097E0876, "PEC_PCIE_IOP_REVERSAL", 1, "[4]", 4},
        {0x01F2C617, "PROC_FABRIC_X_ADDR_DIS", 1, "[7]", 7},
        {0x02D207B6, "FABRIC_TO_PHYSICAL_NODE_MAP", 1, "[8]", 8},
        {0x0BAC5402, "SERIAL_NUMBER", 1, "[18]", 18},
        {0x02DD2FD0, "GVK_SPD_MODULE_PART_NUMBER", 1, "[20]", 20},
        {0x0A1E433C, "CHTM_TRACE_TYPE", 1, "[24]", 24},
        {0x003F242E, "SCRATCH_INT8_ARRAY_1", 1, "[32]", 32},
        {0x0FAA68AB, "TOD_CPU_DATA", 1, "[44]", 44},
        {0x0DF2640E, "GVK_SPD_BAD_DQ_DATA", 1, "[80]", 80},
        {0x09F09EF3, "EFF_DIMM_DDR4_BC00", 1, "[2][2]", 4},
        {0x09E57914, "MSS_VPD_MT_MC_DRV_IMP_DQ_DQS", 1, "[2][5]", 10},
        {0x00691853, "EEPROM_PAGE_ARRAY", 1, "[4][4]", 16},
        {0x0DE0D04F, "GVK_BAD_DQ_BITMAP", 1, "[4][10]", 40},
        {0x0C624C4F, "EFF_DIMM_SPARE", 1, "[2][2][4]", 16},
        {0x04082AFE, "SCRATCH_INT8_ARRAY_2", 1, "[2][3][4]", 24},
        {0x0CEC2E62, "GVK_MSS_SLEW_RATE_ADR", 1, "[2][4][4]", 32},
        {0x086FEEDE, "EFF_NIBBLE_MAP", 1, "[2][2][18]", 72},
        {0x049F38FE, "PG", 2, "-", 2},
        {0x08196E7D, "EFF_DRAM_TMAW", 2, "[2]", 4},
        {0x01439E9F, "PROC_PCIE_LANE_MASK", 2, "[4]", 8},
        {0x0452A420, "SYSTEM_RESCLK_FREQ_REGIONS", 2, "[8]", 16},
        {0x004C90E8, "SCRATCH_INT16_ARRAY_1", 2, "[16]", 32},
        {0x0168939C, "SYSTEM_RESCLK_VALUE", 2, "[64]", 128},
        {0x0CC1D237, "EFF_DRAM_MAC", 2, "[2][2]", 8},
        {0x0FF73D9C, "ZELT_FREQUENCY_UPLIFT_SELECTED", 2, "[22][13]", 572},
        {0x004DC667, "SCRATCH_INT16_ARRAY_2", 2, "[2][3][2]", 24},
        {0x0C774921, "BOOT_FLAGS", 4, "-", 4},
        {0x0467B4AF, "EFF_DRAM_WRDDR4_VREF_SCHMOO", 4, "[2]", 8},
        {0x059A4FC1, "FREQ_O_MHZ", 4, "[4]", 16},
        {0x0D60CF0A, "PROC_FABRIC_X_LINK_DELAY", 4, "[7]", 28},
        {0x073B59BC, "MASTER_MBOX_SCRATCH", 4, "[8]", 32},
        {0x0C1E40A4, "EFF_DIMM_SIZE", 4, "[2][2]", 16},
        {0x0408451A, "SCRATCH_INT32_ARRAY_2", 4, "[2][3]", 24},
        {0x03167876, "MSS_MVPD_FWMS", 4, "[2][8]", 64},
        {0x0DF90286, "ENABLED_THREADS", 8, "-", 8},
        {0x0522A158, "ECID", 8, "[2]", 16},
        {0x0B9EE432, "PROC_MIRROR_BASES", 8, "[4]", 32},
        {0x04FE6548, "RECONFIG_LOOP_TESTS", 8, "[5]", 40},
        {0x0C6E342B, "VELM_QVRT_SECTION_SIZE", 8, "[9]", 72},
        {0x0F42D558, "PROC_CHTM_BAR_BASE_ADDR", 8, "[24]", 192},
        {0x0D77577C, "EFF_LRDIMM_WORD_X", 8, "[2][2]", 32},
    };
    for (const Row& r : l_rows)
    {
        SCOPED_TRACE(r.name);
        const VoskUdAttribute* a = ERRORLOG::voskudFindAttribute(r.id);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->name, nullptr);
        EXPECT_STREQ(a->name, r.name);
        EXPECT_EQ(a->layout, ERRORLOG::VOSKUD_ATTR_NUMERIC);
        EXPECT_EQ(a->width, r.width);
        EXPECT_EQ(dims(*a), r.dims);
        EXPECT_EQ(ERRORLOG::voskudAttributeValueSize(*a), r.size);
    }
}

// Enumerated rows take four value bytes and carry four names indexed by value. Silent rows have no
// name and a value size of zero. IDs missing from the table, such as 0 and 0xFFFFFFFF, give a null
// pointer.
TEST(VoskUdAttributeTable, EnumeratedAndSilentRows)
{
    const VoskUdAttribute* l_kind = ERRORLOG::voskudFindAttribute(PAYLOAD_KIND);
    ASSERT_NE(l_kind, nullptr);
    EXPECT_STREQ(l_kind->name, "PAYLOAD_KIND");
    EXPECT_EQ(l_kind->layout, ERRORLOG::VOSKUD_ATTR_ENUM);
    EXPECT_EQ(ERRORLOG::voskudAttributeValueSize(*l_kind), 4u);
    const char* l_kindNames[] = {"PAYLOAD_KIND_UNKNOWN", "PAYLOAD_KIND_TARSK", "PAYLOAD_KIND_GLAVIN",
                                 "PAYLOAD_KIND_NONE"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(l_kind->enumNames[i], l_kindNames[i]);

    const VoskUdAttribute* l_key = ERRORLOG::voskudFindAttribute(KEY_TRANSITION_STATE);
    ASSERT_NE(l_key, nullptr);
    EXPECT_STREQ(l_key->name, "KEY_TRANSITION_STATE");
    EXPECT_EQ(l_key->layout, ERRORLOG::VOSKUD_ATTR_ENUM);
    const char* l_keyNames[] = {
        "KEY_TRANSITION_STATE_KEY_TRANSITION_NOT_REQUESTED", "KEY_TRANSITION_STATE_KEY_TRANSITION_STARTED",
        "KEY_TRANSITION_STATE_KEY_TRANSITION_FAILED", "KEY_TRANSITION_STATE_KEY_TRANSITION_SUCCEEDED"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(l_key->enumNames[i], l_keyNames[i]);

    for (uint32_t l_id : {SILENT_LOW, SILENT_HIGH})
    {
        const VoskUdAttribute* a = ERRORLOG::voskudFindAttribute(l_id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->layout, ERRORLOG::VOSKUD_ATTR_SILENT);
        EXPECT_EQ(a->name, nullptr);
        EXPECT_EQ(ERRORLOG::voskudAttributeValueSize(*a), 0u);
    }
    EXPECT_EQ(ERRORLOG::voskudFindAttribute(0), nullptr);
    EXPECT_EQ(ERRORLOG::voskudFindAttribute(0xFFFFFFFF), nullptr);
}

// Walks the whole table. IDs must rise strictly from row to row and fit in 28 bits, since the top
// four bits are zero. Named numeric rows are counted by width, split into single values and
// arrays.
TEST(VoskUdAttributeTable, GroupTotalsAndOrder)
{
    // Named numeric rows by element width: single values and arrays.
    int l_single[9] = {};
    // Both arrays are indexed by width, which is at most 8 in the table, hence nine entries.
    int l_array[9] = {};
    int l_enum = 0, l_silent = 0;
    for (size_t i = 0; i < ERRORLOG::g_voskudAttributeCount; ++i)
    {
        const VoskUdAttribute& a = ERRORLOG::g_voskudAttributes[i];
        if (i > 0)
        {
            EXPECT_LT(ERRORLOG::g_voskudAttributes[i - 1].id, a.id) << "row " << i;
        }
        EXPECT_EQ(a.id >> 28, 0u) << "row " << i;
        if (a.layout == ERRORLOG::VOSKUD_ATTR_NUMERIC)
            ++(a.dimCount ? l_array : l_single)[a.width];
        else if (a.layout == ERRORLOG::VOSKUD_ATTR_ENUM)
            ++l_enum;
        else
            ++l_silent;
    }
    // These totals must match the group sizes in the attribute list the table is generated from.
    EXPECT_EQ(l_single[1], 348);
    EXPECT_EQ(l_single[2], 8);
    EXPECT_EQ(l_single[4], 145);
    EXPECT_EQ(l_single[8], 53);
    EXPECT_EQ(l_array[1], 359);
    EXPECT_EQ(l_array[2], 24);
    EXPECT_EQ(l_array[4], 49);
    EXPECT_EQ(l_array[8], 22);
    EXPECT_EQ(l_enum, 2);
    EXPECT_EQ(l_silent, 2);
}

// Each record is a 4-byte ID followed by a value whose size comes from the table. Parsing stops
// without a line when fewer than four ID bytes remain or the value is cut short.
TEST(VoskUdAttributeParser, Lines)
{
    struct Case
    {
        const char*              what;
        Bytes                    data;
        std::vector<std::string> lines; // after "Target Attributes"
    };
    // A one-byte value prints as two hex digits followed by a space.
    const std::string l_active = line("PROC_FABRIC_LINK_ACTIVE", "0x2A ");
    const Bytes l_activeRec = Buf().u32(PROC_FABRIC_LINK_ACTIVE).u8(0x2A);
    Bytes l_cke = Buf().u32(MSS_VPD_CKE_MAP);
    for (uint8_t i = 0; i < 16; ++i)
        l_cke.push_back(i);
    // "[2][2][4]:" is 10 characters and each element "0xNN " is 5, so the first 50 characters hold
    // eight elements. The other eight go on an unlabelled second line.
    const std::string l_ckeText = "[2][2][4]:0x00 0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B 0x0C "
                                  "0x0D 0x0E 0x0F ";
    // The ID of DUMMY_RW, whose extents [1][3][5] give 15 one-byte elements.
    Bytes l_dummy = Buf().u32(0x06B5B079);
    for (uint8_t i = 0; i < 15; ++i)
        l_dummy.push_back(static_cast<uint8_t>(0x80 + i));

    // An enumerated value is picked by the first of its four bytes alone. 01 00 00 00 gives index
    // 1, while 00 00 00 01 gives index 0. Indices above 3 print empty text. Wider numbers print
    // with two hex digits per byte and no sign extension. An unknown ID prints "unknown Attribute"
    // and parsing resumes after its four bytes. A silent ID uses only its four bytes and prints
    // nothing. Labels are shortened, so two different IDs can share one label.
    const Case l_cases[] = {
        {"empty", {}, {}},
        {"three bytes", {0x00, 0x01, 0x16}, {}},
        {"one byte value", {0x00, 0x01, 0x16, 0xC3, 0x2A}, {l_active}},
        {"1 to 3 leftover bytes ignored", Buf().bytes(l_activeRec).bytes({0x00, 0x01, 0x16}), {l_active}},
        {"enumerator by first byte",
         Buf().u32(PAYLOAD_KIND).bytes({0x01, 0x00, 0x00, 0x00}).bytes(l_activeRec),
         {line("PAYLOAD_KIND", "PAYLOAD_KIND_TARSK"), l_active}},
        {"enumerator not read as a 32-bit number",
         Buf().u32(PAYLOAD_KIND).bytes({0x00, 0x00, 0x00, 0x01}).bytes(l_activeRec),
         {line("PAYLOAD_KIND", "PAYLOAD_KIND_UNKNOWN"), l_active}},
        {"enumerator above 3 prints empty",
         Buf().u32(PAYLOAD_KIND).bytes({0x07, 0x00, 0x00, 0x00}).bytes(l_activeRec),
         {line("PAYLOAD_KIND", ""), l_active}},
        {"second enumerated attribute",
         Buf().u32(KEY_TRANSITION_STATE).bytes({0x03, 0xFF, 0xFF, 0xFF}),
         {line("KEY_TRANSITION_STATE", "KEY_TRANSITION_STATE_KEY_TRANSITION_SUCCEEDED")}},
        {"three-dimensional array over two lines", l_cke,
         {line("MSS_VPD_CKE_MAP", l_ckeText.substr(0, 50)), line("", l_ckeText.substr(50))}},
        {"extent of 1 written too", l_dummy,
         {line("DUMMY_RW", "[1][3][5]:0x80 0x81 0x82 0x83 0x84 0x85 0x86 0x87 "),
          line("", "0x88 0x89 0x8A 0x8B 0x8C 0x8D 0x8E ")}},
        {"widths 2, 4 and 8",
         Buf()
             .u32(0x0FF4E39A).u16(0x00FE)
             .u32(0x0002156B).u32(0x89ABCDEF)
             .u32(0x0020A135).u64(0x0123456789ABCDEFull),
         {line("SYSTEM_RESCLK_L3_VOLTAGE_T", "0x00FE "), line("SCRATCH_UINT32_2", "0x89ABCDEF "),
          line("PAYLOAD_BASE", "0x0123456789ABCDEF ")}},
        {"signed byte not sign-extended", Buf().u32(0x0DF566D7).u8(0x80), {line("SCRATCH_INT8_1", "0x80 ")}},
        {"label column shows 25 characters",
         Buf().u32(0x0EC381E5).bytes({0x07, 0x80}).u32(0x00642DCE).bytes({0x07, 0x80}),
         {line("MSS_VPD_MR_MC_PHASE_ROT_C", "[2]:0x07 0x80 "), line("MSS_VPD_MR_MC_PHASE_ROT_C", "[2]:0x07 0x80 ")}},
        {"array of two-byte elements", Buf().u32(0x003B0320).u16(1).u16(0x8000).u16(0xFFFF).u16(0x0A0B),
         {line("MSS_TOTAL_PWR_INTERCEPT", "[2][2]:0x0001 0x8000 0xFFFF 0x0A0B ")}},
        {"unknown ID, then a record", Buf().u32(0x00000001).bytes(l_activeRec),
         {line("unknown Attribute", ""), l_active}},
        {"silent ID, then a record", Buf().u32(SILENT_LOW).bytes(l_activeRec), {l_active}},
        {"silent ID alone", Buf().u32(SILENT_HIGH), {}},
        {"silent ID after a record", Buf().bytes(l_activeRec).u32(SILENT_HIGH), {l_active}},
        {"value cut by the end of the data", Buf().bytes(l_activeRec).u32(MSS_MCS_GROUP_32).u64(1), {l_active}},
        {"single value cut", Buf().u32(0x0020A135).bytes({1, 2, 3, 4, 5, 6, 7}), {}},
        {"enumerated value cut", Buf().u32(PAYLOAD_KIND).bytes({0x01, 0x00}), {}},
        {"enumerated value with one byte", Buf().u32(PAYLOAD_KIND).u8(0x01), {}},
    };
    // Each case runs through textOf, so any read past the given bytes hits the end of the heap
    // buffer.
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(c.data), expectText(c.lines));
    }
}

// In XML the "Target Attributes" heading gives no property. An enumerated value above 3 and an
// unknown ID both give "UNDEFINED" rather than empty text. Property names drop underscores and
// lowercase the first letter, as in "pROCFABRICLINKACTIVE".
TEST(VoskUdAttributeParser, Xml)
{
    XmlCapture l_cap;
    Bytes l_data = Buf()
                       .u32(PROC_FABRIC_LINK_ACTIVE).u8(0x2A)
                       .u32(PAYLOAD_KIND).bytes({0x02, 0, 0, 0})
                       .u32(PAYLOAD_KIND).bytes({0x09, 0, 0, 0})
                       .u32(0x00000001);
    ERRORLOG::VoskUserDetailsParserAttribute().parse(1, l_cap.parser, l_data.data(),
                                                     static_cast<uint32_t>(l_data.size()));
    EXPECT_EQ(l_cap.lines(), (std::vector<std::string>{
                                 "<Property name=\"pROCFABRICLINKACTIVE\" stringValue=\"0x2A \"/>",
                                 "<Property name=\"pAYLOADKIND\" stringValue=\"PAYLOAD_KIND_GLAVIN\"/>",
                                 "<Property name=\"pAYLOADKIND\" stringValue=\"UNDEFINED\"/>",
                                 "<Property name=\"unknownAttribute\" stringValue=\"UNDEFINED\"/>",
                             }));
}

// Component 0x0100, subtype 4, version 1 is decoded by the attribute parser in both text and XML
// runs, and its raw bytes are never dumped.
TEST(VoskUdAttributeParser, EndToEnd)
{
    Bytes l_body = Buf()
                       .u32(PAYLOAD_KIND).bytes({0x01, 0, 0, 0})
                       .u32(0x0C0BB633).u32(1).u32(2).u32(3).u32(0xFFFFFFFF);
    Bytes l_log = testlog::LogBuilder().creator('B').ud(0x0100, 4, 1, l_body).build();

    RunResult r = run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> l_lines = r.lines();
    // from() keeps the lines from the heading onward, so l_tail[0] is the heading itself.
    std::vector<std::string> l_tail = from(l_lines, line("Target Attributes", ""));
    ASSERT_GE(l_tail.size(), 3u) << r.out;
    EXPECT_EQ(l_tail[1], line("PAYLOAD_KIND", "PAYLOAD_KIND_TARSK"));
    EXPECT_EQ(l_tail[2], line("PROC_FABRIC_A_LINK_DELAY", "[4]:0x00000001 0x00000002 0x00000003 0xFFFFFFFF "));
    EXPECT_EQ(r.out.find("|   00000000     "), std::string::npos) << "no hex dump of the section";

    TempDir l_dir;
    // With -X and -o, the tool writes its XML into the given directory instead of standard output.
    RunResult x = run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(x.status, 0) << x.err;
    std::string l_xml = readFile(l_dir.file("50000001.xml"));
    EXPECT_NE(l_xml.find("<Property name=\"pAYLOADKIND\" stringValue=\"PAYLOAD_KIND_TARSK\"/>\n"), std::string::npos)
        << l_xml;
    EXPECT_NE(l_xml.find("<Property name=\"pROCFABRICALINKDELAY\" "
                         "stringValue=\"[4]:0x00000001 0x00000002 0x00000003 0xFFFFFFFF \"/>\n"),
              std::string::npos)
        << l_xml;
    EXPECT_EQ(l_xml.find("targetAttributes"), std::string::npos);
}

// Reruns the generator on the committed attribute list and compares its output byte for byte with
// the committed table. This needs python3 on the path and the VOSK_SOURCE_DIR macro set at build
// time.
TEST(VoskUdAttributeGenerator, CommittedTableIsCurrent)
{
    TempDir l_dir;
    std::string l_cmd = std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/voskudattrgen.py' '" + VOSK_SOURCE_DIR +
                        "/plugins/qvplugins/voskudattributes.txt' '" + l_dir.file("table.cpp") + "'";
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    EXPECT_EQ(readFile(l_dir.file("table.cpp")),
              readFile(std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/voskudattributetable.cpp"))
        << "rerun tools/voskudattrgen.py and commit voskudattributetable.cpp";
}

// The list format is "group <width> <extents or -> <count>" followed by count names, "enum <name>"
// followed by exactly four names, and "silent <hex ID>". IDs of named rows are derived from the
// names, so a silent ID must not equal any derived ID, must not repeat, and must fit in 28 bits.
// Widths other than 1, 2, 4 and 8 are rejected, as are four extents and names outside a group.
TEST(VoskUdAttributeGenerator, RejectsFaultyLists)
{
    struct Case
    {
        const char* what;
        const char* list;
        bool        ok;
    };
    const Case l_cases[] = {
        {"sound list", "group 1 - 2\nPG\nEC\nenum E\nA\nB\nC\nD\nsilent 0x000F7ABF\n", true},
        {"fewer names than declared", "group 1 - 3\nPG\nEC\n", false},
        {"more names than declared", "group 1 - 1\nPG\nEC\n", false},
        {"duplicate name across groups", "group 1 - 1\nPG\ngroup 2 [2] 1\nPG\n", false},
        {"silent ID equal to a derived one", "enum PAYLOAD_KIND\nA\nB\nC\nD\nsilent 0x0A4D2083\n", false},
        {"duplicate silent ID", "silent 0x000F7ABF\nsilent 0x000F7ABF\n", false},
        {"enumeration of three names", "enum E\nA\nB\nC\n", false},
        {"bad width", "group 3 - 1\nPG\n", false},
        {"four dimensions", "group 1 [1][2][3][4] 1\nPG\n", false},
        {"silent ID above 28 bits", "silent 0x10000000\n", false},
        {"name outside a group", "PG\n", false},
    };
    TempDir l_dir;
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        writeFile(l_dir.file("list.txt"), std::string(c.list));
        std::string l_out = l_dir.file("out.cpp");
        // Removing the old output first ensures the stat check sees only what this run wrote.
        std::remove(l_out.c_str());
        std::string l_cmd = std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/voskudattrgen.py' '" +
                            l_dir.file("list.txt") + "' '" + l_out + "' 2>/dev/null";
        int l_rc = std::system(l_cmd.c_str());
        struct stat l_st;
        // Success means a zero exit status and an output file, while rejection means a non-zero
        // status and no file at all.
        EXPECT_EQ(l_rc == 0, c.ok);
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}
