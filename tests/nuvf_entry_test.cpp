// The hardware-diagnostics plug-in (component 0xE500): name hash, register and
// signature tables and their generator, unit naming, signature descriptions,
// reference codes and the dispatch of user data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfhash.h>
#include <nuvf/nuvftables.h>
#include <voskplugincenter.h>
#include <voskplugins.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testlog::LogBuilder;
using testlog::SrcBuilder;
using testutil::blank;
using testutil::heading;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// Twelve unit names, one per data file. Each name forms "j9_<unit>.prf" as generator input and
// "j9_<unit>.prf.err.cpp" and "j9_<unit>.prf.reg.cpp" as generated tables. The generator tests
// copy every one of them, so the generator always sees a complete data set.
const char* const g_units[] = {"vindra", "ex", "ec", "mcs", "xbus", "capp", "eq", "mca", "mcbist", "obus", "pec", "phb"};

// Directory of the committed data files and generated tables; VOSK_SOURCE_DIR is set when this
// test is compiled.
std::string nuvfDir()
{
    return std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/nuvf";
}

// Runs the table generator over a directory; its standard error goes to o_err.
int runGenerator(const std::string& i_dataDir, const std::string& i_outDir, std::string* o_err = nullptr)
{
    // The temporary directory holds only the captured standard error. It is read before l_tmp goes
    // out of scope at the end of the function.
    testutil::TempDir l_tmp;
    // Each path is wrapped in single quotes for the shell, and "2>" sends the generator's
    // diagnostics to the temporary file instead of the test output.
    std::string l_cmd = "python3 '" + std::string(VOSK_SOURCE_DIR) + "/tools/nuvftablegen.py' '" + i_dataDir + "' '" +
                        i_outDir + "' 2>'" + l_tmp.file("err") + "'";
    // The tests compare this status only against zero, so only "succeeded" and "did not succeed"
    // matter, not the platform's exact encoding.
    int l_rc = std::system(l_cmd.c_str());
    if (o_err)
        *o_err = testutil::readFile(l_tmp.file("err"));
    return l_rc;
}

std::string sigText(uint32_t i_type, uint32_t i_sig)
{
    const NUVF::KESTLE::ErrorSigTable& l_table = NUVF::KESTLE::GetErrorSigTable();
    auto l_unit = l_table.find(i_type);
    if (l_unit == l_table.end())
        return "<no unit>";
    auto l_row = l_unit->second.find(i_sig);
    return l_row == l_unit->second.end() ? "<none>" : l_row->second;
}

// Returns a pointer into the register table's own map entry, so callers read name and addr in
// place. Null means the unit type is absent or that unit has no such id.
const NUVF::KESTLE::RegIdStruct* reg(uint32_t i_type, uint32_t i_id)
{
    const NUVF::KESTLE::RegisterIdTable& l_table = NUVF::KESTLE::GetRegisterIdTable();
    auto l_unit = l_table.find(i_type);
    if (l_unit == l_table.end())
        return nullptr;
    auto l_row = l_unit->second.find(i_id);
    return l_row == l_unit->second.end() ? nullptr : &l_row->second;
}

// The type starts as TYPE_NA, so o_type receives that value if getTargetInfo leaves it unchanged.
// The string is built from l_name up to its terminator, which getTargetInfo must write within
// CHIP_NAME_SIZE bytes.
std::string targetName(uint32_t i_huid, TARGETING::TYPE* o_type = nullptr)
{
    TARGETING::TYPE l_type = TARGETING::TYPE_NA;
    char l_name[NUVF::KESTLE::CHIP_NAME_SIZE];
    NUVF::KESTLE::getTargetInfo(i_huid, l_type, l_name, sizeof(l_name));
    if (o_type)
        *o_type = l_type;
    return l_name;
}

std::string sigDesc(uint32_t i_huid, uint32_t i_sig, uint32_t i_len = NUVF::KESTLE::MAX_DESC_LEN)
{
    // The buffer is i_len bytes plus 8 guard bytes, all '#'. With i_len 30, bytes 30 to 37 must
    // still read '#' after the call.
    std::vector<char> l_buf(i_len + 8, '#');
    // Only i_len is passed, so any byte written at or beyond i_len lands in the guard and fails
    // the check on the next line.
    NUVF::KESTLE::getSigDesc(i_huid, i_sig, i_len, l_buf.data());
    EXPECT_EQ(std::string(l_buf.data() + i_len, 8), "########") << "wrote past the buffer";
    // The result is read up to the first NUL, so a description cut to fit comes back as its
    // truncated prefix.
    return std::string(l_buf.data());
}

// The lines PrintString prints, continuation lines included.
Lines stringLines(const char* i_label, const char* i_value)
{
    // The capture collects what the parser prints. The expected class lines therefore wrap and
    // continue exactly as PrintString lays them out, however long the class text is.
    testutil::TextCapture l_cap;
    l_cap.parser.PrintString(i_label, i_value);
    return l_cap.lines();
}

// The report of a log from the host firmware holding a reference code of the
// diagnostics component.
Lines srcReport(const Bytes& i_src)
{
    // Creator 'B' and component 0xE500 on a "PS" section are what route the SRC words to this
    // plug-in. A nonzero status is reported but does not stop the slicing below.
    testutil::RunResult r = testutil::run({"-d", "-S"}, LogBuilder().creator('B').section("PS", 1, 0, 0xE500, i_src).build());
    EXPECT_EQ(r.status, 0) << r.err;
    Lines l_lines = r.lines();
    // rfind with position 0 is a prefix test. If no line starts with "| ModuleId ", l_first is
    // end, the divider search also returns end, and the report comes back empty.
    auto l_first = std::find_if(l_lines.begin(), l_lines.end(),
                                [](const std::string& s) { return s.rfind("| ModuleId ", 0) == 0; });
    // The slice stops at the first divider after the ModuleId line, which keeps the section's
    // later output and other sections out of the comparison.
    auto l_end = std::find(l_first, l_lines.end(), testutil::divider());
    return Lines(l_first, l_end);
}

} // namespace

// Known hashes. The empty string gives 0 here, and a null pointer gives 0 at the end of the test,
// so both inputs hash alike.
TEST(NuvfHash, CheckValues)
{
    const struct
    {
        const char* name;
        uint32_t    hash;
    } l_cases[] = {
        {"", 0x0000},          {"a", 0x6100},          {"ab", 0xC2C4},           {"abc", 0x25C4},
        {"CXAFIR", 0x63D6},    {"MEM_UE_TABLE", 0x7116}, {"TOD_ERROR_DATA", 0x7B49}, {"MEM_CE_TABLE", 0x1716},
        {"IUE_COUNTS", 0xC8A5}, {"MEM_RCE_TABLE", 0x6443}, {"DRAM_REPAIRS_DATA", 0x1D95},
        {"DRAM_REPAIRS_VPD", 0xFAAB}, {"BAD_DQ_BITMAP", 0x031C}, {"TDCTLR_STATE_DATA_START", 0x752E},
        {"TDCTLR_STATE_DATA_END", 0xA570}, {"L2_LD_COLRPR_FFDC", 0xC6D1}, {"L3_LD_COLRPR_FFDC", 0xC6DA},
    };
    // The name is streamed into each failure message so a failing entry can be identified.
    for (const auto& c : l_cases)
        EXPECT_EQ(NUVF::Util::hashString(c.name), c.hash) << c.name;
    // Bytes from 0x80 count as 128 to 255: 0xFF00 + (0xFF00 + 0xFF00) with no sign extension.
    EXPECT_EQ(NUVF::Util::hashString("\xFF"), 0xFF00u);
    // Two 0x80 bytes are expected to give 0x8080 * 2 = 0x10100 cut to 16 bits, which is 0x0100.
    // This pins the 16-bit wrap.
    EXPECT_EQ(NUVF::Util::hashString("\x80\x80"), (0x8080u * 2) & 0xFFFF);
    EXPECT_EQ(NUVF::Util::hashString(nullptr), 0u);
}

// Row counts per unit type. The totals repeat the column sums (signatures 2497, registers 587), so
// a change to one unit fails both its own row and the total.
TEST(NuvfTables, RowCountsPerUnitType)
{
    const struct
    {
        uint32_t type;
        size_t   sigs;
        size_t   regs;
    } l_units[] = {
        {0x5, 1409, 334}, {0x6, 138, 27}, {0x7, 108, 40},  {0xB, 27, 11},  {0xE, 121, 14},  {0x21, 53, 9},
        {0x23, 51, 9},    {0x24, 134, 36}, {0x25, 96, 59}, {0x28, 175, 25}, {0x2D, 81, 10}, {0x2E, 104, 13},
    };
    const NUVF::KESTLE::ErrorSigTable& l_sigs = NUVF::KESTLE::GetErrorSigTable();
    const NUVF::KESTLE::RegisterIdTable& l_regs = NUVF::KESTLE::GetRegisterIdTable();
    // Asserting exactly 12 units, with 12 listed types each found below, rules out an extra unit
    // that the per-type loop would not see.
    ASSERT_EQ(l_sigs.size(), 12u);
    ASSERT_EQ(l_regs.size(), 12u);
    size_t l_sigTotal = 0;
    size_t l_regTotal = 0;
    for (const auto& u : l_units)
    {
        // ASSERT rather than EXPECT, because at() below throws when the type is missing.
        ASSERT_TRUE(l_sigs.count(u.type)) << std::hex << u.type;
        ASSERT_TRUE(l_regs.count(u.type)) << std::hex << u.type;
        EXPECT_EQ(l_sigs.at(u.type).size(), u.sigs) << std::hex << u.type;
        EXPECT_EQ(l_regs.at(u.type).size(), u.regs) << std::hex << u.type;
        l_sigTotal += l_sigs.at(u.type).size();
        l_regTotal += l_regs.at(u.type).size();
    }
    EXPECT_EQ(l_sigTotal, 2497u);
    EXPECT_EQ(l_regTotal, 587u);
}

// Register ids share a 16-bit key space with capture-block ids. Each id must be its name's hash
// XOR 0x9000, and none may equal a block name's plain hash. Example: CXAFIR hashes to 0x63D6, and
// 0x63D6 ^ 0x9000 is 0xF3D6, the id used literally below.
TEST(NuvfTables, RegisterIdsFollowFromNamesAndMissNoBlockId)
{
    const char* const l_blocks[] = {"MEM_UE_TABLE", "MEM_CE_TABLE", "IUE_COUNTS", "MEM_RCE_TABLE",
                                    "DRAM_REPAIRS_DATA", "DRAM_REPAIRS_VPD", "BAD_DQ_BITMAP",
                                    "TDCTLR_STATE_DATA_START", "TDCTLR_STATE_DATA_END", "TOD_ERROR_DATA",
                                    "L2_LD_COLRPR_FFDC", "L3_LD_COLRPR_FFDC"};
    // Walks every row of every unit, so a single row built any other way fails.
    for (const auto& l_unit : NUVF::KESTLE::GetRegisterIdTable())
        for (const auto& l_row : l_unit.second)
        {
            EXPECT_EQ(l_row.first, NUVF::Util::hashString(l_row.second.name.c_str()) ^ 0x9000) << l_row.second.name;
            for (const char* b : l_blocks)
                EXPECT_NE(l_row.first, NUVF::Util::hashString(b)) << l_row.second.name;
        }
}

// Some ids are literal constants (0xF3D6, 0x506A and others), which checks the hash independently
// of hashString. The rest are computed from the name. Addresses follow the quartet rule: CXAFIR at
// 0x2010800 gives _MASK 0x2010803, _ACT0 0x2010806 and _ACT1 0x2010807.
TEST(NuvfTables, TellingRegisterRows)
{
    const struct
    {
        uint32_t    type;
        const char* name;
        uint32_t    id;
        uint64_t    addr;
    } l_rows[] = {
        {0x21, "CXAFIR", 0xF3D6, 0x2010800},
        {0x21, "CXAFIR_MASK", NUVF::Util::hashString("CXAFIR_MASK") ^ 0x9000, 0x2010803},
        {0x21, "CXAFIR_ACT0", NUVF::Util::hashString("CXAFIR_ACT0") ^ 0x9000, 0x2010806},
        {0x21, "CXAFIR_ACT1", NUVF::Util::hashString("CXAFIR_ACT1") ^ 0x9000, 0x2010807},
        {0x21, "CAPP_ERRSTAT_CTRL_REG", 0x506A, 0x201080E},
        {0x5, "GLOBAL_CS_FIR", 0xFAD7, 0x500F001C},
        {0x5, "TOD_ERRORREGISTER", 0xE410, 0x40030},
        {0x7, "COREFIR", 0x729D, 0x20010A40},
        {0x24, "MCAECCFIR", 0xBFBE, 0x7010A00},
        {0x25, "MCB0_MBNCER", 0xA72A, 0x701236A},
        {0xE, "VPD_FAILED_LANES_0TO63", 0x4BC5, 0xFFFF0001},
        {0xE, "ALL_FAILED_LANES_64TO127", NUVF::Util::hashString("ALL_FAILED_LANES_64TO127") ^ 0x9000, 0xFFFF0004},
        // Chiplet sets and the chiplet's own LFIR quartet.
        {0x5, "N1_CHIPLET_CS_FIR", NUVF::Util::hashString("N1_CHIPLET_CS_FIR") ^ 0x9000, 0x03040000},
        {0x5, "N1_CHIPLET_HA_FIR", NUVF::Util::hashString("N1_CHIPLET_HA_FIR") ^ 0x9000, 0x03040009},
        {0x5, "N1_CHIPLET_HA_FIR_MASK", NUVF::Util::hashString("N1_CHIPLET_HA_FIR_MASK") ^ 0x9000, 0x0304001A},
        {0x5, "XB_CHIPLET_UCS_FIR_MASK", NUVF::Util::hashString("XB_CHIPLET_UCS_FIR_MASK") ^ 0x9000, 0x06040019},
        {0x5, "N1_LFIR_ACT1", NUVF::Util::hashString("N1_LFIR_ACT1") ^ 0x9000, 0x03040011},
        {0x7, "EC_CHIPLET_UCS_FIR", NUVF::Util::hashString("EC_CHIPLET_UCS_FIR") ^ 0x9000, 0x20040018},
        {0x23, "EQ_LFIR_MASK", NUVF::Util::hashString("EQ_LFIR_MASK") ^ 0x9000, 0x1004000D},
        // No known address: 0, as for a register the table lacks.
        {0x21, "SNOOP_ERR_RPT", NUVF::Util::hashString("SNOOP_ERR_RPT") ^ 0x9000, 0},
        {0x5, "MIRVFIR", NUVF::Util::hashString("MIRVFIR") ^ 0x9000, 0},
        {0x5, "GLOBAL_RE_FIR", NUVF::Util::hashString("GLOBAL_RE_FIR") ^ 0x9000, 0},
        {0x5, "TOD_ERRORMASK", NUVF::Util::hashString("TOD_ERRORMASK") ^ 0x9000, 0},
        {0x5, "TP_LFIR_AND", NUVF::Util::hashString("TP_LFIR_AND") ^ 0x9000, 0},
        {0x25, "MCB1_MBNCER", NUVF::Util::hashString("MCB1_MBNCER") ^ 0x9000, 0},
        {0x2D, "PCI_LFIR", NUVF::Util::hashString("PCI_LFIR") ^ 0x9000, 0},
        {0xE, "PBELL_LINK0_ERRSTAT", NUVF::Util::hashString("PBELL_LINK0_ERRSTAT") ^ 0x9000, 0},
    };
    for (const auto& r : l_rows)
    {
        // ASSERT stops this iteration on a missing row before it is dereferenced.
        const NUVF::KESTLE::RegIdStruct* l_reg = reg(r.type, r.id);
        ASSERT_NE(l_reg, nullptr) << r.name;
        EXPECT_EQ(l_reg->name, r.name);
        EXPECT_EQ(l_reg->addr, r.addr) << r.name;
    }
    // A name that ends in an underscore is a name of its own.
    EXPECT_NE(reg(0x5, NUVF::Util::hashString("NPU_S2_DAT_CERR_ECC_") ^ 0x9000), nullptr);
    EXPECT_NE(reg(0x5, NUVF::Util::hashString("INT_VC_INFO_ERR_G1") ^ 0x9000), nullptr);
}

TEST(NuvfTables, QuartetMembersFollowTheFirstRegister)
{
    // A quartet X, X_MASK, X_ACT0, X_ACT1 lies at X, +3, +6, +7, or has no
    // known address (0) for all four.
    const struct
    {
        const char* suffix;
        uint64_t    offset;
    } l_members[] = {{"_MASK", 3}, {"_ACT0", 6}, {"_ACT1", 7}};
    size_t l_quartets = 0;
    // A row counts as a quartet's first register only when all three suffixed names exist in the
    // same unit. If its address is 0, all three members must be 0 too.
    for (const auto& l_unit : NUVF::KESTLE::GetRegisterIdTable())
        for (const auto& l_row : l_unit.second)
        {
            const NUVF::KESTLE::RegIdStruct* l_regs[3];
            for (int k = 0; k < 3; ++k)
                l_regs[k] = reg(l_unit.first,
                                NUVF::Util::hashString((l_row.second.name + l_members[k].suffix).c_str()) ^ 0x9000);
            if (!l_regs[0] || !l_regs[1] || !l_regs[2])
                continue;
            ++l_quartets;
            uint64_t l_base = l_row.second.addr;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(l_regs[k]->addr, l_base ? l_base + l_members[k].offset : 0)
                    << std::hex << l_unit.first << " " << l_regs[k]->name;
        }
    // The count pins how many quartets exist, so a quartet losing a member, which the loop would
    // silently skip, still fails the test.
    EXPECT_EQ(l_quartets, 55u);
}

TEST(NuvfTables, CaptureReportPrintsTheTableAddress)
{
    // One register of each kind, through the command line: given in full, a
    // member of a chiplet set, of a chiplet's LFIR quartet, of a quartet with a
    // given first register, a lane map, and registers of no known address.
    auto l_id = [](const char* i_name) { return static_cast<uint16_t>(NUVF::Util::hashString(i_name) ^ 0x9000); };
    const struct
    {
        uint32_t    huid;
        const char* chip;
        const char* name;
        const char* address;
    } l_rows[] = {
        {0x00210000, "capp(n0p0c0) (0x00210000)", "CAPP_ERRSTAT_CTRL_REG", "0x000000000201080E"},
        {0x00210000, "capp(n0p0c0) (0x00210000)", "CXAFIR_ACT1", "0x0000000002010807"},
        {0x00210000, "capp(n0p0c0) (0x00210000)", "SNOOP_ERR_RPT", "0x0000000000000000"},
        {0x00050000, "pu(n0p0) (0x00050000)", "N1_CHIPLET_HA_FIR_MASK", "0x000000000304001A"},
        {0x00050000, "pu(n0p0) (0x00050000)", "N0_LFIR_ACT0", "0x0000000002040010"},
        {0x00050000, "pu(n0p0) (0x00050000)", "MIRVFIR_MASK", "0x0000000000000000"},
        {0x000E0000, "xb(n0p0c0) (0x000e0000)", "ALL_FAILED_LANES_64TO127", "0x00000000FFFF0004"},
        {0x00060000, "ex(n0p0c0) (0x00060000)", "L2FIR", "0x0000000000000000"},
    };
    Buf l_chips;
    Lines l_want;
    for (const auto& r : l_rows)
    {
        // One entry per register: the HUID, a word of 1, the register id, a length of 4 and the
        // four data bytes 0x12345678. Entries with the same HUID each still produce their own chip
        // heading in the expected lines.
        l_chips.u32(r.huid).u32(1).u16(l_id(r.name)).u16(4).bytes({0x12, 0x34, 0x56, 0x78});
        l_want.push_back(line(r.chip, std::string(45, '*')));
        l_want.push_back(line(std::string(" ") + r.name, std::string("(") + r.address + ") 0x12345678 0x00000000"));
    }
    // The body is the entries' total byte count as a 32-bit word, followed by the entries. The
    // user-data section uses component 0xE500, subsection type 1, version 1.
    Bytes l_body = Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips.data());
    testutil::RunResult r = testutil::run({"-d", "-S"}, LogBuilder().creator('B').ud(0xE500, 1, 1, l_body).build());
    EXPECT_EQ(r.status, 0) << r.err;
    Lines l_lines = r.lines();
    // Locates the first expected chip heading and then compares the whole block. The ASSERT
    // ensures enough lines remain so the range does not run past the end.
    auto l_at = std::find(l_lines.begin(), l_lines.end(), l_want[0]);
    ASSERT_GE(l_lines.end() - l_at, static_cast<std::ptrdiff_t>(l_want.size())) << r.out;
    EXPECT_EQ(Lines(l_at, l_at + l_want.size()), l_want);
}

TEST(NuvfTables, LookupIsByUnitType)
{
    // Id 0xF3D6 (CXAFIR) is found only under the capp unit type 0x21. The same id under 0x5 or
    // TYPE_MEMBUF finds nothing.
    EXPECT_NE(reg(0x21, 0xF3D6), nullptr);
    EXPECT_EQ(reg(0x5, 0xF3D6), nullptr);
    EXPECT_EQ(reg(TARGETING::TYPE_MEMBUF, 0xF3D6), nullptr);
    // The same signature under two unit types gives two texts.
    EXPECT_EQ(sigText(0x24, 0xFFFF0000), "() VCM: Starting phase 1");
    EXPECT_EQ(sigText(0x5, 0xFFFF0000), "() ERepair Internal error");
    EXPECT_EQ(sigText(0x21, 0xFFFF0000), "<none>");
}

// Each row gives an inclusive range of signatures that share one text. The low half is the bit
// number: 0xD9D9001C to 0xD9D90028 covers bits 28 to 40, so 13 signatures all read "[28:40]".
// 0xAC6F0026 to 0xAC6F002B covers six signatures, bits 38 to 43.
TEST(NuvfTables, TellingSignatureRows)
{
    const struct
    {
        uint32_t    type;
        uint32_t    first;
        uint32_t    last;
        const char* text;
    } l_rows[] = {
        {0x21, 0xBD1C0000, 0xBD1C0000, "(CXAFIR[0]) CXA Informational PE"},
        {0x21, 0x98F00000, 0x98F00000, "(N/A) N/A"},
        {0x23, 0xD9D9001C, 0xD9D90028, "(EQ_LFIR[28:40]) spare"},
        {0x5, 0xAC6F0018, 0xAC6F0018, "(TOD_ERRORREGISTER[24]) REG_0X11_0X12_0X13_0X14_0X15_0X16_DATA_PARITY_ERROR"},
        {0x5, 0xAC6F0026, 0xAC6F002B, "(TOD_ERRORREGISTER[38|39|40|41|42|43]) RX_TTYPE_1"},
        {0x25, 0x59930040, 0x59930040, "(MCBISTFIR[10,12]) MCBIST Command Complete"},
        {0x24, 0x18A00040, 0x18A00040, "(MCAECCFIR[8:9]) Mainline read NCE and TCE"},
        {0x7, 0xDD3F0000, 0xDD3F0000, "(COREFIR[0]) IFU SRAM Recoverable error"},
        {0x6, 0x0FFF0001, 0x0FFF0001, "(L2FIR[0]) L2 Cache Read CE, Line Delete Failed"},
        {0x25, 0xEEEE0000, 0xEEEE0000, "() ERROR: command complete analysis failed"},
    };
    for (const auto& r : l_rows)
        for (uint32_t s = r.first; s <= r.last; ++s)
            EXPECT_EQ(sigText(r.type, s), r.text) << std::hex << s;
    // The neighbours of a rule keep their own rows.
    EXPECT_EQ(sigText(0x23, 0xD9D9001B), "(EQ_LFIR[27]) EQ_LFIR bit 27");
    EXPECT_EQ(sigText(0x23, 0xD9D90029), "(EQ_LFIR[41]) EQ_LFIR bit 41");
    EXPECT_EQ(sigText(0x5, 0xAC6F0025), "(TOD_ERRORREGISTER[37]) TOD_ERRORREGISTER bit 37");
    // In unit 0x6, 0x0FFF0001 and 0x0FFF0006 have rows, while 0x0FFF0002 between them has none.
    EXPECT_EQ(sigText(0x6, 0x0FFF0006), "(L3FIR[4]) L3FIR bit 4");
    EXPECT_EQ(sigText(0x6, 0x0FFF0002), "<none>");
    // The longest description still fits a signature description buffer.
    EXPECT_LT(std::string("pu(n15p65535) ").size() + sigText(0x5, 0xAC6F0018).size(), NUVF::KESTLE::MAX_DESC_LEN);
}

TEST(NuvfTables, EventRowsInFull)
{
    const struct
    {
        uint32_t    sig;
        const char* text;
    } l_procAndXbus[] = {
        {0xFFFF0000, "ERepair Internal error"}, {0xFFFF0001, "ERepair FW threshold exceeded"},
        {0x00ED0000, "PLL error"},              {0x00ED0001, "MF Ref Clk failover"},
        {0x00ED0002, "Sys Ref Clk failover"},
    };
    // Units 0x5 and 0xE must carry the same five event rows with identical texts.
    for (uint32_t l_type : {0x5u, 0xEu})
        for (const auto& e : l_procAndXbus)
            EXPECT_EQ(sigText(l_type, e.sig), std::string("() ") + e.text) << std::hex << l_type << " " << e.sig;

    const struct
    {
        uint32_t    sig;
        const char* text;
    } l_mca[] = {
        {0xFFFF0000, "VCM: Starting phase 1"},  {0xFFFF0001, "VCM: Starting phase 2"},
        {0xFFFF0002, "DSD: Starting phase 1"},  {0xFFFF0003, "DSD: Starting phase 2"},
        {0xFFFF0004, "TPS: Starting phase 1"},  {0xFFFF0005, "TPS: Starting phase 2"},
        {0xFFFF0006, "TPS: Phase 2 completed"}, {0xFFFF0010, "Maintenance UE"},
        {0xFFFF0011, "Maintenance IUE"},        {0xFFFF0012, "Maintenance MPE"},
        {0xFFFF0013, "Maintenance HARD CTE"},   {0xFFFF0014, "Maintenance SOFT CTE"},
        {0xFFFF0015, "Maintenance INTER CTE"},  {0xFFFF0016, "Maintenance RETRY CTE"},
        {0xFFFF0020, "VCM: verified"},          {0xFFFF0021, "VCM: false alarm"},
        {0xFFFF0022, "VCM: false alarm threshold"}, {0xFFFF002F, "all DRAM repairs used"},
        {0xFFFF0040, "RDR: Internal failure"},  {0xFFFF0041, "RDR: Invalid config"},
        {0xFFFF0042, "RDR: DRAM repairs disabled and VPD found"}, {0xFFFF0043, "RDR: All repairs used"},
        {0xFFFF0044, "RDR: Repairs needed but unavailable"}, {0xFFFF0051, "MNFG IPL hard CE"},
        {0xFFFF0052, "MNFG IPL DRAM CTE"},      {0xFFFF0053, "MNFG IPL rank CTE"},
        {0xFFFF0054, "MNFG IPL DIMM CTE"},      {0xFFFF0061, "TPS: false alarm"},
        {0xFFFF0062, "TPS: false alarm threshold"}, {0xFFFF0063, "TPS: symbol mark placed"},
        {0xFFFF0064, "TPS: chip mark placed"},  {0xFFFF0070, "MNFG per DRAM CTE"},
        {0xFFFF0071, "MNFG per rank CTE"},      {0xFFFF0072, "MNFG per DIMM CTE"},
        {0xFFFF0073, "MNFG CE table full"},     {0xFFFF0074, "MNFG CE table entry CTE"},
        {0xAAAA0065, "TPS: placing symbol mark risks UE"}, {0xAAAA0066, "TPS: placing chip mark risks UE"},
        {0xAAAA0067, "TPS: potential UE"},      {0xAAAA0068, "TPS: DRAM repairs disabled"},
    };
    for (const auto& e : l_mca)
        EXPECT_EQ(sigText(0x24, e.sig), std::string("() ") + e.text) << std::hex << e.sig;
    size_t l_events = 0;
    // Event rows are the only ones whose text starts with "() ". Counting them under 0x24 and
    // comparing with the listed entries catches an extra event row that the loop above would not
    // check.
    for (const auto& l_row : NUVF::KESTLE::GetErrorSigTable().at(0x24))
        l_events += l_row.second.rfind("() ", 0) == 0;
    EXPECT_EQ(l_events, vosk::TableSize(l_mca));
}

// The signature's low half is the bit number shown in brackets: 0x2D680017 is bit 23 and
// 0xC77E0037 is bit 55. Rows reading "(N/A) N/A" have no register.
TEST(NuvfTables, OneRowPerSignatureGroup)
{
    // One row of every group, first and last low half, by unit.
    const struct
    {
        uint32_t    type;
        uint32_t    sig;
        const char* text;
    } l_rows[] = {
        {0x5, 0x2D680017, "(ENHCAFIR[23]) ENHCAFIR bit 23"},
        {0x5, 0xC77E0001, "(GLOBAL_FIR[1]) GLOBAL_FIR bit 1"},
        {0x5, 0xC77E0037, "(GLOBAL_FIR[55]) GLOBAL_FIR bit 55"},
        {0x5, 0xC4EB0005, "(GLOBAL_HA_FIR[5]) GLOBAL_HA_FIR bit 5"},
        {0x5, 0x530E000C, "(GLOBAL_UCS_FIR[12]) GLOBAL_UCS_FIR bit 12"},
        {0x5, 0x9F05003F, "(INTCQFIR[63]) INTCQFIR bit 63"},
        {0x5, 0x24BF000B, "(MCDFIR_0[11]) MCDFIR_0 bit 11"},
        {0x5, 0xC4D30000, "(MCDFIR_1[0]) MCDFIR_1 bit 0"},
        {0x5, 0x5B220006, "(N0_CHIPLET_FIR[6]) N0_CHIPLET_FIR bit 6"},
        {0x5, 0x7D160003, "(N0_CHIPLET_UCS_FIR[3]) N0_CHIPLET_UCS_FIR bit 3"},
        {0x5, 0x1FE30029, "(N0_LFIR[41]) N0_LFIR bit 41"},
        {0x5, 0xBA500008, "(N1_CHIPLET_FIR[8]) N1_CHIPLET_FIR bit 8"},
        {0x5, 0x29F90002, "(N1_CHIPLET_HA_FIR[2]) N1_CHIPLET_HA_FIR bit 2"},
        {0x5, 0x733E0005, "(N1_CHIPLET_UCS_FIR[5]) N1_CHIPLET_UCS_FIR bit 5"},
        {0x5, 0x84D60000, "(N1_LFIR[0]) N1_LFIR bit 0"},
        {0x5, 0x1B7D000B, "(N2_CHIPLET_FIR[11]) N2_CHIPLET_FIR bit 11"},
        {0x5, 0x73660001, "(N2_CHIPLET_UCS_FIR[1]) N2_CHIPLET_UCS_FIR bit 1"},
        {0x5, 0xCC060029, "(N2_LFIR[41]) N2_LFIR bit 41"},
        {0x5, 0xFF8A0017, "(N3_CHIPLET_FIR[23]) N3_CHIPLET_FIR bit 23"},
        {0x5, 0x15F90001, "(N3_CHIPLET_HA_FIR[1]) N3_CHIPLET_HA_FIR bit 1"},
        {0x5, 0x73EE000A, "(N3_CHIPLET_UCS_FIR[10]) N3_CHIPLET_UCS_FIR bit 10"},
        {0x5, 0xF47A0000, "(N3_LFIR[0]) N3_LFIR bit 0"},
        {0x5, 0xF48E0015, "(NMMUCQFIR[21]) NMMUCQFIR bit 21"},
        {0x5, 0x46B7002F, "(NMMUFIR[47]) NMMUFIR bit 47"},
        {0x5, 0x3E2C003F, "(NPU0FIR[63]) NPU0FIR bit 63"},
        {0x5, 0xB2A00000, "(NPU1FIR[0]) NPU1FIR bit 0"},
        {0x5, 0xF7E5003F, "(NPU2FIR[63]) NPU2FIR bit 63"},
        {0x5, 0x10B4002B, "(NXCQFIR[43]) NXCQFIR bit 43"},
        {0x5, 0x43BB0031, "(NXDMAENGFIR[49]) NXDMAENGFIR bit 49"},
        {0x5, 0x7D53003F, "(MIRVFIR[63]) MIRVFIR bit 63"},
        {0x5, 0x44C5002D, "(PBAFIR[45]) PBAFIR bit 45"},
        {0x5, 0x19DA000B, "(PBAMFIR[11]) PBAMFIR bit 11"},
        {0x5, 0xFE680011, "(PBCENTFIR[17]) PBCENTFIR bit 17"},
        {0x5, 0xD7E40021, "(PBEASTFIR[33]) PBEASTFIR bit 33"},
        {0x5, 0x85B2003F, "(PBIOEFIR[63]) PBIOEFIR bit 63"},
        {0x5, 0x720C003F, "(PBIOOFIR[63]) PBIOOFIR bit 63"},
        {0x5, 0x00DA000D, "(PBZUVOFIR[13]) PBZUVOFIR bit 13"},
        {0x5, 0xA4350021, "(PBWESTFIR[33]) PBWESTFIR bit 33"},
        {0x5, 0x04FE0006, "(PCI0_CHIPLET_FIR[6]) PCI0_CHIPLET_FIR bit 6"},
        {0x5, 0x258C0008, "(PCI1_CHIPLET_FIR[8]) PCI1_CHIPLET_FIR bit 8"},
        {0x5, 0x449E000A, "(PCI2_CHIPLET_FIR[10]) PCI2_CHIPLET_FIR bit 10"},
        {0x5, 0x04B80006, "(PSIFIR[6]) PSIFIR bit 6"},
        {0x5, 0x5F77001C, "(PSIHBFIR[28]) PSIHBFIR bit 28"},
        {0x5, 0xAC6F003F, "(TOD_ERRORREGISTER[63]) TOD_ERRORREGISTER bit 63"},
        {0x5, 0x5FEE0004, "(TP_CHIPLET_FIR[4]) TP_CHIPLET_FIR bit 4"},
        {0x5, 0xFE200029, "(TP_LFIR[41]) TP_LFIR bit 41"},
        {0x5, 0x86AA0035, "(VASFIR[53]) VASFIR bit 53"},
        {0x5, 0x63AB000C, "(XBZUVOFIR[12]) XBZUVOFIR bit 12"},
        {0x5, 0x0617000B, "(XB_CHIPLET_FIR[11]) XB_CHIPLET_FIR bit 11"},
        {0x5, 0x04E50008, "(XB_CHIPLET_UCS_FIR[8]) XB_CHIPLET_UCS_FIR bit 8"},
        {0x5, 0x18FC0029, "(XB_LFIR[41]) XB_LFIR bit 41"},
        {0x6, 0x1B110015, "(VUORFIR[21]) VUORFIR bit 21"},
        {0x6, 0xC6D10029, "(L2FIR[41]) L2FIR bit 41"},
        {0x6, 0xF08D0022, "(L3FIR[34]) L3FIR bit 34"},
        {0x6, 0xABFC001E, "(NCUFIR[30]) NCUFIR bit 30"},
        {0x6, 0x7EF00003, "(N/A) N/A"},
        {0x7, 0xDD3F003F, "(COREFIR[63]) COREFIR bit 63"},
        {0x7, 0x33E70029, "(EC_LFIR[41]) EC_LFIR bit 41"},
        {0x7, 0x2D010001, "(N/A) N/A"},
        {0xB, 0xC4F70019, "(MCFIR[25]) MCFIR bit 25"},
        {0xB, 0xBC4A0000, "(N/A) N/A"},
        {0xE, 0xCF16003F, "(IOELFIR[63]) IOELFIR bit 63"},
        {0xE, 0x1B600031, "(IOXBFIR[49]) IOXBFIR bit 49"},
        {0xE, 0x76030001, "(N/A) N/A"},
        {0x21, 0xBD1C0033, "(CXAFIR[51]) CXAFIR bit 51"},
        {0x23, 0x493E000C, "(EQ_CHIPLET_FIR[12]) EQ_CHIPLET_FIR bit 12"},
        {0x24, 0xBE660036, "(DDRPHYFIR[54]) DDRPHYFIR bit 54"},
        {0x24, 0xBFF20011, "(MCACALFIR[17]) MCACALFIR bit 17"},
        {0x24, 0x18A0003F, "(MCAECCFIR[63]) MCAECCFIR bit 63"},
        {0x24, 0xF4F70002, "(N/A) N/A"},
        {0x25, 0x59930013, "(MCBISTFIR[19]) MCBISTFIR bit 19"},
        {0x25, 0x79170010, "(MC_CHIPLET_FIR[16]) MC_CHIPLET_FIR bit 16"},
        {0x25, 0xF5CC0009, "(MC_CHIPLET_HA_FIR[9]) MC_CHIPLET_HA_FIR bit 9"},
        {0x25, 0x4C6E0001, "(MC_CHIPLET_UCS_FIR[1]) MC_CHIPLET_UCS_FIR bit 1"},
        {0x25, 0xC5280029, "(MC_LFIR[41]) MC_LFIR bit 41"},
        {0x28, 0xC6570031, "(IOOBFIR[49]) IOOBFIR bit 49"},
        {0x28, 0xC51E003F, "(IOOLFIR[63]) IOOLFIR bit 63"},
        {0x28, 0x4249000C, "(OBZUVOFIR[12]) OBZUVOFIR bit 12"},
        {0x28, 0x3C390006, "(OB_CHIPLET_FIR[6]) OB_CHIPLET_FIR bit 6"},
        {0x28, 0xFCE60003, "(OB_CHIPLET_UCS_FIR[3]) OB_CHIPLET_UCS_FIR bit 3"},
        {0x28, 0x52760029, "(OB_LFIR[41]) OB_LFIR bit 41"},
        {0x2D, 0xFACC0024, "(IOPCIFIR[36]) IOPCIFIR bit 36"},
        {0x2D, 0xC5C00029, "(PCI_LFIR[41]) PCI_LFIR bit 41"},
        {0x2D, 0x252B0001, "(N/A) N/A"},
        {0x2E, 0x93EB003F, "(ETUFIR[63]) ETUFIR bit 63"},
        {0x2E, 0xDEF50006, "(PCIFIR[6]) PCIFIR bit 6"},
        {0x2E, 0x14CF001D, "(PHBNFIR[29]) PHBNFIR bit 29"},
        {0x2E, 0x2C440002, "(N/A) N/A"},
    };
    for (const auto& r : l_rows)
        EXPECT_EQ(sigText(r.type, r.sig), r.text) << std::hex << r.type << " " << r.sig;
    // Gaps of a group hold no row.
    EXPECT_EQ(sigText(0x5, 0xC77E000A), "<none>");
    EXPECT_EQ(sigText(0x24, 0xBE660035), "<none>");
    EXPECT_EQ(sigText(0x25, 0x59930014), "<none>");
}

TEST(NuvfTableGenerator, CommittedTablesAreCurrent)
{
    testutil::TempDir l_out;
    std::string l_err;
    // The generator writes fresh tables into a temporary directory, then each unit's two outputs
    // (24 files) must match the committed files byte for byte.
    ASSERT_EQ(runGenerator(nuvfDir(), l_out.path(), &l_err), 0) << l_err;
    for (const char* u : g_units)
        for (const char* kind : {".prf.err.cpp", ".prf.reg.cpp"})
        {
            std::string l_name = std::string("j9_") + u + kind;
            EXPECT_EQ(testutil::readFile(l_out.file(l_name)), testutil::readFile(nuvfDir() + "/" + l_name))
                << "rerun tools/nuvftablegen.py and commit " << l_name;
        }
}

// Each case edits only the capp file. Case counts come from the tables above: capp (0x21) has 9
// registers and 53 signatures, so one extra "reg" line reports 10 and one removed "na" line
// reports 52. The quartet case expects 0x2010800 + 3 = 0x2010803.
TEST(NuvfTableGenerator, RejectsFaultyData)
{
    // Each case edits the CAPP unit's file of a copy of the data: replaces a
    // line or (with an empty "from") appends one.
    const struct
    {
        const char* what;
        const char* from;
        const char* to;
        const char* message;
    } l_cases[] = {
        {"register listed twice", "reg SNOOP_ERR_RPT\n", "reg APC_CERR\n", "listed twice"},
        {"two names of one id", "reg SNOOP_ERR_RPT\n", "reg AERXZ\n", "already belongs to"},
        {"id of a capture block", "reg SNOOP_ERR_RPT\n", "reg JAYCZ\n", "capture block id of TOD_ERROR_DATA"},
        {"one register too many", "", "reg EXTRA_REG\n", "10 register rows, expected 9"},
        {"one signature row too few", "na 0x98F0 0\n", "", "52 signature rows, expected 53"},
        {"signature listed twice", "na 0x98F0 0\n", "na 0xBD1C 0\n", "listed twice"},
        {"malformed range", "group CXAFIR 0xBD1C 0-51\n", "group CXAFIR 0xBD1C 0-5x\n", "bad range"},
        {"group wider than 16 bits", "na 0x98F0 0\n", "na 0x198F0 0\n", "wider than 16 bits"},
        {"description of a missing row", "", "brief 0xBD1C0040 no such row\n", "no signature"},
        {"unknown directive", "", "register X\n", "unknown line"},
        {"address of an unknown chiplet", "reg APC_CERR\n", "reg APC_CERR XX+0x1\n", "no chiplet"},
        {"address stated as 0", "reg APC_CERR\n", "reg APC_CERR 0x0\n", "stands for an unknown address"},
        {"quartet member off the rule", "", "address CXAFIR_MASK 0x2010804\n",
         "CXAFIR_MASK at 0x2010804 breaks the quartet rule: CXAFIR + 3 is 0x2010803"},
        {"quartet member without the first register's address", "quartet CXAFIR 0x2010800\n",
         "quartet CXAFIR\naddress CXAFIR_ACT0 0x2010806\n", "CXAFIR_ACT0 has an address, but the first"},
    };
    testutil::TempDir l_data;
    testutil::TempDir l_out;
    // l_data is shared by all cases, but every iteration rewrites all twelve files from the
    // committed copies, so one case's edit never carries into the next.
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        for (const char* u : g_units)
        {
            std::string l_name = std::string("j9_") + u + ".prf";
            std::string l_text = testutil::readFile(nuvfDir() + "/" + l_name);
            if (std::string(u) == "capp")
            {
                // An empty "from" string means append instead of replace.
                if (*c.from)
                {
                    size_t l_at = l_text.find(c.from);
                    // Stops the case if the anchor text is absent, since otherwise the edit would
                    // not be applied and the generator's result would test nothing.
                    ASSERT_NE(l_at, std::string::npos);
                    l_text.replace(l_at, strlen(c.from), c.to);
                }
                else
                    l_text += c.to;
            }
            testutil::writeFile(l_data.file(l_name), l_text);
        }
        std::string l_err;
        // Each case must fail with a nonzero status, name its fault and the capp file, and leave
        // the first unit's table file reading as empty text.
        EXPECT_NE(runGenerator(l_data.path(), l_out.path(), &l_err), 0);
        EXPECT_NE(l_err.find(c.message), std::string::npos) << l_err;
        EXPECT_NE(l_err.find("j9_capp.prf"), std::string::npos) << l_err;
        EXPECT_EQ(testutil::readFile(l_out.file("j9_vindra.prf.err.cpp")), "") << "no output on a fault";
    }
}

// The address line for CXAFIR comes after the one for CXAFIR_ACT0. The run must still succeed,
// even though an ACT0 address without the first register's address is rejected in the previous
// test. It must also reproduce the committed reg table exactly.
TEST(NuvfTableGenerator, AddressOfAQuartetMayBeAddedLater)
{
    // An address line for a quartet's first register places the whole
    // quartet; stating a member's address as the rule gives it changes nothing.
    testutil::TempDir l_data;
    testutil::TempDir l_out;
    for (const char* u : g_units)
    {
        std::string l_name = std::string("j9_") + u + ".prf";
        std::string l_text = testutil::readFile(nuvfDir() + "/" + l_name);
        if (std::string(u) == "capp")
        {
            // Replacing the addressed quartet line with the bare "quartet CXAFIR" form removes the
            // base address, so only the appended lines can supply it.
            const std::string l_from = "quartet CXAFIR 0x2010800\n";
            size_t l_at = l_text.find(l_from);
            ASSERT_NE(l_at, std::string::npos);
            l_text.replace(l_at, l_from.size(), "quartet CXAFIR\n");
            // 0x2010806 is 0x2010800 + 6, the address the rule already gives ACT0.
            l_text += "address CXAFIR_ACT0 0x2010806\naddress CXAFIR 0x2010800\n";
        }
        testutil::writeFile(l_data.file(l_name), l_text);
    }
    std::string l_err;
    ASSERT_EQ(runGenerator(l_data.path(), l_out.path(), &l_err), 0) << l_err;
    EXPECT_EQ(testutil::readFile(l_out.file("j9_capp.prf.reg.cpp")), testutil::readFile(nuvfDir() + "/j9_capp.prf.reg.cpp"));
}

TEST(NuvfTargets, NamesByTargetType)
{
    const struct
    {
        uint32_t    huid;
        const char* name;
    } l_cases[] = {
        {0x00050001, "pu(n0p1)"},     {0x01070005, "ec(n1p0c5)"},    {0x00060017, "ex(n0p1c11)"},
        {0x0024000B, "mca(n0p1c3)"},  {0xF0050001, "pu(n0p1)"},      {0x00040003, "mb(n0p3)"},
        {0x020B0006, "mcs(n2p1c2)"},  {0x000D0005, "mba(n0p2c1)"},   {0x000E0004, "xb(n0p1c1)"},
        {0x00210003, "capp(n0p1c1)"}, {0x00230007, "eq(n0p1c1)"},    {0x00250003, "mcb(n0p1c1)"},
        {0x00260005, "mi(n0p1c1)"},   {0x00270009, "dmi(n0p1c1)"},   {0x00280005, "ob(n0p1c1)"},
        {0x002D0004, "pec(n0p1c1)"},  {0x002E0007, "phb(n0p1c1)"},   {0x00440003, "mc(n0p1c1)"},
        {0x0F05FFFF, "pu(n15p65535)"}, {0x00120001, "????"},
    };
    for (const auto& c : l_cases)
    {
        TARGETING::TYPE l_type = TARGETING::TYPE_NA;
        EXPECT_EQ(targetName(c.huid, &l_type), c.name) << std::hex << c.huid;
        EXPECT_EQ(static_cast<uint32_t>(l_type), (c.huid >> 16) & 0xFF) << std::hex << c.huid;
    }
    // A short buffer is filled and terminated, never overrun.
    char l_small[6] = {'#', '#', '#', '#', '#', '#'};
    TARGETING::TYPE l_type = TARGETING::TYPE_NA;
    NUVF::KESTLE::getTargetInfo(0x00050001, l_type, l_small, 5);
    EXPECT_STREQ(l_small, "pu(n");
    EXPECT_EQ(l_small[5], '#');
}

TEST(NuvfSignatures, DescriptionsAndDefaultCodes)
{
    // A unit without that row falls back to the default error codes by the
    // signature's low half; a table row wins over them.
    EXPECT_EQ(sigDesc(0x00050000, 0x1234DD24), "pu(n0p0) NUV Model is not built");
    EXPECT_EQ(sigDesc(0x00050000, 0x0000DD04), "pu(n0p0) Undefined error code");
    EXPECT_EQ(sigDesc(0x00210001, 0xBD1C0000), "capp(n0p0c1) (CXAFIR[0]) CXA Informational PE");
    EXPECT_EQ(sigDesc(0x00120000, 0xBD1C0000), "???? Undefined error code");
    EXPECT_EQ(sigDesc(0x00050000, 0xFFFFFFFF), "pu(n0p0) Undefined error code");

    const struct
    {
        uint32_t    code;
        const char* text;
    } l_defaults[] = {
        {0xDD00, "Assert failed in NUV"},
        {0xDD01, "Invalid attention type passed to NUV"},
        {0xDD02, "No active error bits found"},
        {0xDD03, "Chip connection lookup failure"},
        {0xDD05, "Internal NUV code"},
        {0xDD09, "Fail to access attention data from registry"},
        {0xDD11, "SRC Access failure"},
        {0xDD12, "BRANNOK Access failure"},
        {0xDD20, "Config error - no domains in system"},
        {0xDD21, "No active attentions found"},
        {0xDD23, "Unknown chip raised attention"},
        {0xDD24, "NUV Model is not built"},
        {0xDD27, "NuvRbsCallback failure"},
        {0xDD28, "NuvStartScrub failure"},
        {0xDD29, "NuvResoreRbs failure"},
        {0xDD81, "Multiple bits on in Error Register"},
        {0xDD90, "Scan comm access from Error Register failed"},
        {0xDD91, "Scan comm access from Error Register failed due to Power Fault"},
        {0xDDFF, "Special return code indicating Not to reset or mask FIR bits"},
    };
    // 0x00040000 is an mb target, which no table unit covers, so every code comes from the
    // defaults. The high half 0xABCD does not change the result.
    for (const auto& d : l_defaults)
        EXPECT_EQ(sigDesc(0x00040000, 0xABCD0000 | d.code), std::string("mb(n0p0) ") + d.text) << std::hex << d.code;

    // A description longer than its buffer is cut and terminated.
    EXPECT_EQ(sigDesc(0x00050000, 0xAC6F0018, 30), "pu(n0p0) (TOD_ERRORREGISTER[2");
    // A size of 1 has room only for the terminator.
    EXPECT_EQ(sigDesc(0x00050000, 0xAC6F0018, 1), "");
}

TEST(NuvfReferenceCode, ClassesAndSignatureLines)
{
    const std::string l_hw = "NUV Detected Hardware Indication";
    // The class follows the reason code. E504 through E560 each have a class, E57F and 0x0000 are
    // unknown, and E580 to FFFF are firmware faults. The C181E504 row reads reason 0x0000,
    // although its last digits are E504.
    const struct
    {
        const char* refCode;
        uint16_t    reason;
        const char* type;
        const char* cls;
    } l_cases[] = {
        {"B181E504", 0xE504, "NUV Detected Hardware Indication", "Hardware Error Detected"},
        {"BC81E540", 0xE540, "NUV Detected Hardware Indication",
         "Hardware Error Detected, small probability of software cause"},
        {"B181E550", 0xE550, "NUV Detected Hardware Indication",
         "Software likely caused a hardware error condition, smaller possibility of a hardware cause."},
        {"A181E560", 0xE560, "NUV Detected Hardware Indication", "Software caused hardware error condition detected"},
        {"B181E57F", 0xE57F, "NUV Detected Hardware Indication", "Unknown error classification"},
        {"B1810000", 0x0000, "NUV Detected Hardware Indication", "Unknown error classification"},
        {"C181E504", 0x0000, "NUV Detected Hardware Indication", "Unknown error classification"},
        {"B181E580", 0xE580, "NUV Internal Firmware Software Fault", "Error condition within NUV code"},
        {"B181E5FF", 0xE5FF, "NUV Internal Firmware Software Fault", "Error condition within NUV code"},
        {"B181FFFF", 0xFFFF, "NUV Internal Firmware Software Fault", "Error condition within NUV code"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.refCode);
        // Word 3 0x00002A00 gives ModuleId 0x2A and word 7 gives Code Location 0x12345. Words 6
        // and 8 make up the signature, which is looked up as in sigDesc.
        Bytes l_src = SrcBuilder()
                          .refCode(c.refCode)
                          .word(3, 0x00002A00)
                          .word(6, 0x00210001)
                          .word(7, 0x00012345)
                          .word(8, 0xBD1C0000)
                          .build();
        char l_reason[8];
        snprintf(l_reason, sizeof(l_reason), "0x%04X", c.reason);
        Lines l_expected = udtest::join({{line("ModuleId", "0x2A"), line("Reason Code", l_reason),
                                          line("Code Location", "0x12345"), blank(), line("NUV SRC Type", c.type)},
                                         stringLines("NUV SRC Class", c.cls), {blank()}});
        // Signature and description lines appear only for the hardware-indication type.
        // Firmware-fault codes end after the class.
        if (c.type == l_hw)
        {
            l_expected.push_back(line("NUV Signature", "0x00210001 0xBD1C0000"));
            l_expected.push_back(line("Signature Description", "capp(n0p0c1) (CXAFIR[0]) CXA Informational PE"));
        }
        EXPECT_EQ(srcReport(l_src), l_expected);
    }
}

// With a count of n words, the three elements come from words n-3 to n-1. Count 6 reads words 3, 4
// and 5: location 0x3333, signature 0x00050A00 0x00050000. Count 5 reads words 2, 3 and 4:
// location 0x50A00 and code 0x3333 with a zero HUID. Word 9 never appears in the report.
TEST(NuvfReferenceCode, WordsComeFromTheEndOfTheCountedWords)
{
    // With six words stated, elements 1 to 3 (words 3 to 5) are read; words
    // the count does not cover read as zeros. A count byte of 0 or above 9
    // means the full eight words.
    const struct
    {
        uint8_t     wordCount;
        const char* location;
        const char* signature;
        const char* description;
    } l_cases[] = {
        {9, "0x7777", "0x00210001 0xBD1C0000", "capp(n0p0c1) (CXAFIR[0]) CXA Informational PE"},
        {6, "0x3333", "0x00050A00 0x00050000", "pu(n0p2560) Undefined error code"},
        {5, "0x50A00", "0x00000000 0x00003333", "???? Undefined error code"},
        {4, "0x0000", "0x00000000 0x00050A00", "???? Undefined error code"},
        {2, "0x0000", "0x00000000 0x00000000", "???? Undefined error code"},
        {1, "0x0000", "0x00000000 0x00000000", "???? Undefined error code"},
        {0, "0x7777", "0x00210001 0xBD1C0000", "capp(n0p0c1) (CXAFIR[0]) CXA Informational PE"},
        {200, "0x7777", "0x00210001 0xBD1C0000", "capp(n0p0c1) (CXAFIR[0]) CXA Informational PE"},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(static_cast<int>(c.wordCount));
        Bytes l_src = SrcBuilder()
                          .refCode("B181E504")
                          .wordCount(c.wordCount)
                          .word(3, 0x00050A00)
                          .word(4, 0x00003333)
                          .word(5, 0x00050000)
                          .word(6, 0x00210001)
                          .word(7, 0x00007777)
                          .word(8, 0xBD1C0000)
                          .word(9, 0xEEEEEEEE)
                          .build();
        Lines l_lines = srcReport(l_src);
        // Nine lines: ModuleId, Reason Code, Code Location, blank, type, class, blank, signature,
        // description. So indexes 2, 7 and 8 are checked.
        ASSERT_EQ(l_lines.size(), 9u);
        EXPECT_EQ(l_lines[2], line("Code Location", c.location));
        EXPECT_EQ(l_lines[7], line("NUV Signature", c.signature));
        EXPECT_EQ(l_lines[8], line("Signature Description", c.description));
    }
}

TEST(NuvfDispatch, UnknownSubsectionTypes)
{
    Bytes l_body = {0x01, 0x02, 0x03, 0x04, 0x05};
    // Subsection types with no decoder, including 0 and 255. Type 1, the register capture, is left
    // out.
    for (uint8_t l_sst : {2, 10, 52, 0, 255})
    {
        SCOPED_TRACE(static_cast<int>(l_sst));
        testutil::RunResult r =
            testutil::run({"-d", "-S"}, LogBuilder().creator('B').ud(0xE500, l_sst, 3, l_body).build());
        ASSERT_EQ(r.status, 0) << r.err;
        char l_type[16];
        // The data type is printed as eight hex digits. Type 52 becomes 0x00000034.
        snprintf(l_type, sizeof(l_type), "0x%08X", l_sst);
        Lines l_dump = udtest::dumpLines(l_body);
        // The expected body is a heading, version and type, followed by the body dumped twice with
        // a blank line after each dump.
        Lines l_expected = udtest::join({{heading("Unknown data type"), line("Data Version", "0x00000003"),
                                          line("Data Type", l_type)},
                                         l_dump, {blank()}, l_dump, {blank()}});
        EXPECT_EQ(udtest::udBody(r.lines()), l_expected) << r.out;
    }
    // Only host-firmware logs reach the plug-in.
    testutil::RunResult e = testutil::run({"-d", "-S"}, LogBuilder().creator('E').ud(0xE500, 2, 3, l_body).build());
    // The same body under creator 'E' must produce no unknown-type block.
    EXPECT_EQ(e.out.find("Unknown data type"), std::string::npos);
}

TEST(NuvfDispatch, XmlReport)
{
    testutil::TempDir l_dir;
    Bytes l_log = LogBuilder()
                      .creator('B')
                      .section("PS", 1, 0, 0xE500,
                               SrcBuilder().refCode("B181E504").word(6, 0x00210001).word(8, 0xBD1C0000).build())
                      .ud(0xE500, 52, 1, Bytes{0xAA})
                      .build();
    testutil::RunResult r = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    // The report must hold the SRC's class, signature and description, and the unknown
    // subsection's type 52 as numericValue 0x00000034.
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    for (const char* l_want : {"<Property name=\"nUVSRCClass\" stringValue=\"Hardware Error Detected\"/>",
                               "<Property name=\"nUVSignature\" stringValue=\"0x00210001 0xBD1C0000\"/>",
                               "<Property name=\"signatureDescription\" "
                               "stringValue=\"capp(n0p0c1) (CXAFIR[0]) CXA Informational PE\"/>",
                               "<Property name=\"dataType\" numericValue=\"0x00000034\"/>"})
        EXPECT_NE(l_xml.find(l_want), std::string::npos) << l_want << "\n" << l_xml;
}

TEST(NuvfDispatch, PluginsAreRegistered)
{
    int l_data = 0;
    int l_src = 0;
    for (vosk::Plugin* p : vosk::PluginCenter::Instance()->Plugins())
    {
        // Only plug-ins registered for component 0xE500 and creator VOSK_CID_KESTLE are counted.
        if (p->compId() != 0xE500 || p->creator() != VOSK_CID_KESTLE)
            continue;
        // A plug-in that is both a data plug-in and an SRC plug-in adds to both counts. The test
        // requires exactly one of each.
        l_data += dynamic_cast<vosk::DataPlugin*>(p) != nullptr;
        l_src += dynamic_cast<vosk::SrcPlugin*>(p) != nullptr;
    }
    EXPECT_EQ(l_data, 1);
    EXPECT_EQ(l_src, 1);
}
