// Failure data of hardware procedures: the decoder of one record and its
// generated failure-data table.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <qvfwPlatHwpErrParserFFDC.h>
#include <qvfwPlatHwpErrParserFFDCTable.h>
#include "udparsetest.h"

using Gorm2::QvfwHwpFfdcEntry;
using Gorm2::QvfwHwpFfdcKind;
using Gorm2::QvfwHwpFfdcRegKind;
using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using udtest::dumpLines;
using udtest::join;

namespace
{

typedef std::vector<std::string> Lines;

const uint32_t ADU_STATUS_GROUP = 0x0B2E062C;     // REG_FFDC_ADU_STATUS_REGISTER, six BRIXO entries
const uint32_t AVSBUS_POLL_CHIP_TARGET = 0xE21D2E10; // RC_PROCPM_AVSBUS_POLL_TIMEOUT, CHIP_TARGET
// IDs of one address entry and one PIB return-code entry; the access-failure tests show them
// printing "Failed BRIXO address" and "PIB RC:".
const uint32_t FAILED_ADDRESS = 0x3DFEF28C;
const uint32_t PIB_RC = 0x846D009C;

// The record is copied into a buffer of exactly its size, so that a read past
// it is caught by the sanitizers.
Lines textOf(const Bytes& i_record)
{
    testutil::TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_record);
    // An empty record is passed as a null pointer with length 0, not as data() of an empty vector.
    Gorm2::qvfwParseHwpFfdc(l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                            static_cast<uint32_t>(l_copy.size()));
    return l_cap.lines();
}

Lines xmlOf(const Bytes& i_record)
{
    // Same as textOf, but through the XML capture, so the lines are XML properties.
    testutil::XmlCapture l_cap;
    std::vector<uint8_t> l_copy(i_record);
    Gorm2::qvfwParseHwpFfdc(l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                            static_cast<uint32_t>(l_copy.size()));
    return l_cap.lines();
}

/// i_count bytes counting up from i_first.
Bytes counting(size_t i_count, uint8_t i_first = 0)
{
    Bytes l_b;
    for (size_t i = 0; i < i_count; ++i)
        l_b.push_back(static_cast<uint8_t>(i_first + i));
    return l_b;
}

Bytes slice(const Bytes& i_b, size_t i_from, size_t i_count)
{
    // The caller keeps i_from + i_count within i_b; nothing here checks it.
    return Bytes(i_b.begin() + i_from, i_b.begin() + i_from + i_count);
}

Bytes record(uint32_t i_id, const Bytes& i_data)
{
    // A record is the four-byte ID, as Buf::u32 writes it, followed by the data bytes.
    return Buf().u32(i_id).bytes(i_data);
}

/// The entry with the names, found by a walk of the table.
const QvfwHwpFfdcEntry* byName(const char* i_name, const char* i_field = nullptr)
{
    for (uint32_t i = 0; i < Gorm2::g_qvfwHwpFfdcTableSize; ++i)
    {
        const QvfwHwpFfdcEntry& l_e = Gorm2::g_qvfwHwpFfdcTable[i];
        // With no i_field, only entries without a field match, which are the groups and access
        // entries. With one, both names must match. The first match in table order is returned, or
        // null if there is none.
        if (l_e.name && strcmp(l_e.name, i_name) == 0 &&
            (i_field ? l_e.field && strcmp(l_e.field, i_field) == 0 : !l_e.field))
            return &l_e;
    }
    return nullptr;
}

uint32_t regLength(QvfwHwpFfdcRegKind i_kind)
{
    // A BRIXO register value takes 8 bytes and a CFAM value 4.
    return i_kind == QvfwHwpFfdcRegKind::Brixo ? 8 : 4;
}

uint32_t chipBlockLength(const QvfwHwpFfdcEntry& i_group)
{
    // A chip block is a 4-byte chip position followed by each register value in entry order.
    // REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS has three CFAM and two BRIXO entries: 4 + 3*4 + 2*8 =
    // 32.
    uint32_t l_len = 4;
    for (uint16_t i = 0; i < i_group.regCount; ++i)
        l_len += regLength(i_group.regs[i].kind);
    return l_len;
}

/// A register line and the dump of its value.
Lines reg(const char* i_kind, const char* i_name, const Bytes& i_value)
{
    return join({{line(std::string(i_kind) + " Register:", i_name)}, dumpLines(i_value)});
}

/// Bytes that make no whole value: the line that says how many, then their dump.
Lines undecoded(const Bytes& i_bytes)
{
    return join({{line("Undecoded bytes:", std::to_string(i_bytes.size()))}, dumpLines(i_bytes)});
}

/// The lines of whole chip blocks of a group: each chip position, then every
/// register with its value taken from the data in order.
Lines wholeBlocks(const QvfwHwpFfdcEntry& i_group, const Bytes& i_data)
{
    // The data size must be a whole number of blocks; this walk does not check for a partial one.
    Lines l_out;
    size_t l_pos = 0;
    while (l_pos < i_data.size())
    {
        char l_chip[16];
        // The chip position is read big-endian and printed in uppercase hex without leading zeros:
        // bytes 00 00 00 03 give "3", as in the log test.
        snprintf(l_chip, sizeof l_chip, "%X",
                 (i_data[l_pos] << 24) | (i_data[l_pos + 1] << 16) | (i_data[l_pos + 2] << 8) | i_data[l_pos + 3]);
        l_out.push_back(line("Chip Position:", l_chip));
        l_pos += 4;
        for (uint16_t i = 0; i < i_group.regCount; ++i)
        {
            uint32_t l_len = regLength(i_group.regs[i].kind);
            // The label is chosen from the value length: 8 bytes for BRIXO, 4 for CFAM.
            Lines l_reg = reg(l_len == 8 ? "BRIXO" : "CFAM", i_group.regs[i].name, slice(i_data, l_pos, l_len));
            l_out.insert(l_out.end(), l_reg.begin(), l_reg.end());
            l_pos += l_len;
        }
    }
    return l_out;
}

// ---------------------------------------------------------------- field rows

TEST(HwpFfdcDecoder, FieldRowPrintsItsNamesAndDumpsEveryByteAfterTheId)
{
    // This row is looked up by its names because its name starts with a blank; its ID is taken
    // from the table.
    const QvfwHwpFfdcEntry* l_blank = byName(" RC_J9_ADU_STATUS_REG_ERR_ADDR_ERR", "ADDRESS");
    ASSERT_NE(l_blank, nullptr);
    const struct
    {
        uint32_t    id;
        const char* code;
        const char* field;
        size_t      dataBytes;
    } l_cases[] = {
        {AVSBUS_POLL_CHIP_TARGET, "RC_PROCPM_AVSBUS_POLL_TIMEOUT", "CHIP_TARGET", 0},
        {AVSBUS_POLL_CHIP_TARGET, "RC_PROCPM_AVSBUS_POLL_TIMEOUT", "CHIP_TARGET", 3},
        {AVSBUS_POLL_CHIP_TARGET, "RC_PROCPM_AVSBUS_POLL_TIMEOUT", "CHIP_TARGET", 300},
        {0xDEB3C0CA, "RC_PROCPM_AVSBUS_VOLTAGE_TIMEOUT", "CHIP_TARGET", 1},
        {0xBF26C50D, "RC_PIB_ERROR_1", "FFDC_DATA1", 8},
        {0x55F22010, "RC_PIB_ERROR_2", "FFDC_DATA1", 8},
        {0x0F26C9AC, "RC_PIB_ERROR_2", "FFDC_DATA2", 16},
        {0x6DF10000, "RC_MSS_SECURE_BOOT_BAD_VALUE", "ACTUAL_LEVEL", 4},
        {0x3B61A6BB, "RC_MSS_INVALID_NUM_PKG_RANKS", "NUM_PKG_RANKS", 2},
        // A register-like field name is still one dump, not chip blocks.
        {byName("RC_J9_TOD_INIT_ERROR", "TOD_ERROR_REG")->id, "RC_J9_TOD_INIT_ERROR", "TOD_ERROR_REG", 12},
        // The leading blank belongs to the name and is printed with it.
        {l_blank->id, " RC_J9_ADU_STATUS_REG_ERR_ADDR_ERR", "ADDRESS", 8},
    };
    // For every data length, 0 and 300 included, the output is the two name lines followed by one
    // dump of all the data. A field name that looks like a register does not make chip blocks.
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + c.field + " +" + std::to_string(c.dataBytes));
        Bytes l_data = counting(c.dataBytes, 0x30);
        Lines l_want = join({{line("HwpReturnCode", c.code), line("FFDC:", c.field)}, dumpLines(l_data)});
        EXPECT_EQ(textOf(record(c.id, l_data)), l_want);
    }
}

TEST(HwpFfdcDecoder, NameLongerThanTheValueColumnContinuesOnASecondLine)
{
    const char* l_code = "RC_MSS_INVALID_FINE_REFRESH_MODE_WITH_TEMP_REFRESH_MODE_ENABLED";
    const QvfwHwpFfdcEntry* l_row = byName(l_code, "TEMP_REF_MODE");
    ASSERT_NE(l_row, nullptr);
    // The first 50 characters of the return code fill the HwpReturnCode line and the rest goes on
    // a line with an empty label. No data means no dump lines.
    EXPECT_EQ(textOf(record(l_row->id, {})),
              (Lines{line("HwpReturnCode", std::string(l_code, 50)), line("", l_code + 50),
                     line("FFDC:", "TEMP_REF_MODE")}));
}

// ----------------------------------------------------------- register groups

TEST(HwpFfdcDecoder, RegisterGroupPrintsEachChipBlockUnderOneGroupLine)
{
    // Each case first asserts the block length, which pins the table's register list.
    // REG_FFDC_ZCNTL_REGS has one BRIXO entry, so 4 + 8 = 12; QPPM_FFDC_REGISTERS has 61, so 4 +
    // 61*8 = 492. Zero blocks print only the group line.
    const struct
    {
        const char* group;
        uint32_t    blocks;
        uint32_t    blockLength;
    } l_cases[] = {
        {"REG_FFDC_ADU_STATUS_REGISTER", 0, 52},
        {"REG_FFDC_ADU_STATUS_REGISTER", 1, 52},
        {"REG_FFDC_ADU_STATUS_REGISTER", 2, 52},
        {"REG_FFDC_ZCNTL_REGS", 2, 12},
        {"REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS", 1, 32},  // CFAM entries before BRIXO ones
        {"REG_FFDC_TEST_X_PROC_REGISTERS", 1, 24},
        {"REG_FFDC_GVK_STANDBY_REGION", 2, 36},          // CFAM only, one name twice
        {"ROOT_CTRL_REGISTERS_CFAM", 1, 40},
        {"PBA_FFDC_REGISTERS", 1, 324},                  // five names twice
        {"QPPM_FFDC_REGISTERS", 1, 492},
        {"REG_FFDC_DLL_REGS", 1, 932},
        {"MIRV_FFDC_REGISTERS", 2, 1836},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(std::string(c.group) + " x" + std::to_string(c.blocks));
        const QvfwHwpFfdcEntry* l_group = byName(c.group);
        ASSERT_NE(l_group, nullptr);
        ASSERT_EQ(chipBlockLength(*l_group), c.blockLength);
        // The data holds whole blocks only, so wholeBlocks can build the expected lines; for the
        // longer groups the byte count wraps past 0xFF.
        Bytes l_data = counting(c.blocks * c.blockLength, 0x1A);
        Lines l_want = join({{line("Register FFDC:", c.group)}, wholeBlocks(*l_group, l_data)});
        EXPECT_EQ(textOf(record(l_group->id, l_data)), l_want);
    }
}

TEST(HwpFfdcDecoder, RegisterValuesKeepTheirPlacesWhenANameStandsTwice)
{
    const QvfwHwpFfdcEntry* l_qppm = byName("QPPM_FFDC_REGISTERS");
    ASSERT_NE(l_qppm, nullptr);
    Bytes l_data = counting(492);
    Lines l_out = textOf(record(l_qppm->id, l_data));
    // Group line, chip position, then 61 registers of a name line and a one-line dump.
    ASSERT_EQ(l_out.size(), 2u + 61 * 2);
    // l_valueOf(i) is the dump line under the name line of entry i, counted from 1; each 8-byte
    // value dumps on a single line.
    auto l_valueOf = [&](int i_entry) { return l_out[2 + 2 * (i_entry - 1) + 1]; };
    // Entries 42 and 43 both name EQ_OPCG_ALIGN, yet each reads its own bytes: entry 42 starts at
    // 4 + 41*8 = 332 and entry 43 at 340.
    EXPECT_EQ(l_out[2 + 2 * 41], line("BRIXO Register:", "EQ_OPCG_ALIGN"));
    EXPECT_EQ(l_out[2 + 2 * 42], line("BRIXO Register:", "EQ_OPCG_ALIGN"));
    EXPECT_EQ(l_valueOf(42), dumpLines(slice(l_data, 332, 8))[0]);
    EXPECT_EQ(l_valueOf(43), dumpLines(slice(l_data, 340, 8))[0]);
}

TEST(HwpFfdcDecoder, RegisterGroupCutShortPrintsWhatFitsAndDumpsTheSpareBytes)
{
    const QvfwHwpFfdcEntry* l_adu = byName("REG_FFDC_ADU_STATUS_REGISTER");
    const QvfwHwpFfdcEntry* l_clock = byName("REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS");
    const QvfwHwpFfdcEntry* l_standby = byName("REG_FFDC_GVK_STANDBY_REGION");
    ASSERT_TRUE(l_adu && l_clock && l_standby);
    const Bytes d = counting(64, 0x40);
    // The expected chip-position line for the four bytes of d starting at i_at.
    auto chip = [&](size_t i_at) {
        char l_text[16];
        snprintf(l_text, sizeof l_text, "%X", (d[i_at] << 24) | (d[i_at + 1] << 16) | (d[i_at + 2] << 8) | d[i_at + 3]);
        return Lines{line("Chip Position:", l_text)};
    };
    // The expected lines show the walk's rule. A register value that fits is printed. One that
    // does not fit ends the block, and the remaining bytes start a new chip position if there are
    // at least 4, or are dumped as undecoded bytes if fewer. With 11 bytes of the ADU group, the 7
    // bytes after the first chip position are too few for a BRIXO value. Bytes 4 to 7 therefore
    // become a chip position, and the last 3 are undecoded.
    const struct
    {
        const char*             what;
        const QvfwHwpFfdcEntry* group;
        size_t                  dataBytes;
        Lines                   want;
    } l_cases[] = {
        {"a block and a chip position", l_adu, 56,
         join({wholeBlocks(*l_adu, slice(d, 0, 52)), chip(52)})},
        {"one value, then 4 bytes as a chip position", l_adu, 16,
         join({chip(0), reg("BRIXO", "PU_ALTD_STATUS_REG", slice(d, 4, 8)), chip(12)})},
        {"two values and nothing after", l_adu, 20,
         join({chip(0), reg("BRIXO", "PU_ALTD_STATUS_REG", slice(d, 4, 8)),
               reg("BRIXO", "PU_ALTD_CMD_REG", slice(d, 12, 8))})},
        {"7 bytes hold no value; 3 spare bytes", l_adu, 11,
         join({chip(0), chip(4), undecoded(slice(d, 8, 3))})},
        {"1 spare byte", l_adu, 1, undecoded(slice(d, 0, 1))},
        {"a shorter value after one that does not fit", l_clock, 24,
         join({chip(0), reg("CFAM", "CFAM_TULV_GP3", slice(d, 4, 4)), reg("CFAM", "CFAM_TULV_GP4", slice(d, 8, 4)),
               reg("CFAM", "GVK_PERV_GP3", slice(d, 12, 4)),
               reg("BRIXO", "GVK_PCBSLMEM_GP3_REG_PCB", slice(d, 16, 8))})},
        {"4 bytes left for two BRIXO values", l_clock, 20,
         join({chip(0), reg("CFAM", "CFAM_TULV_GP3", slice(d, 4, 4)), reg("CFAM", "CFAM_TULV_GP4", slice(d, 8, 4)),
               reg("CFAM", "GVK_PERV_GP3", slice(d, 12, 4)), chip(16)})},
        {"2 spare bytes after a CFAM value", l_standby, 10,
         join({chip(0), reg("CFAM", "GVK_SET_PIB_RESET_WO", slice(d, 4, 4)), undecoded(slice(d, 8, 2))})},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        // The group line always comes first, even when the data is a single spare byte.
        Lines l_want = join({{line("Register FFDC:", c.group->name)}, c.want});
        EXPECT_EQ(textOf(record(c.group->id, slice(d, 0, c.dataBytes))), l_want);
    }
}

TEST(HwpFfdcDecoder, RegisterGroupWalkEndsForEveryLengthOfEveryGroup)
{
    // Each group with every data length up to 64 bytes, then in steps of 37 to
    // past two whole blocks: the walk ends, reads nothing past the data, and
    // shows every byte once, as a chip position or in a dump.
    for (uint32_t i = 0; i < Gorm2::g_qvfwHwpFfdcTableSize; ++i)
    {
        const QvfwHwpFfdcEntry& l_group = Gorm2::g_qvfwHwpFfdcTable[i];
        if (l_group.kind != QvfwHwpFfdcKind::Group)
            continue;
        uint32_t l_block = chipBlockLength(l_group);
        // Lengths go up by 1 to 64 and then by 37 until past two blocks and one byte. For a
        // 52-byte block the lengths are 0 to 64 and then 101, and 138 passes the limit of 105.
        for (uint32_t l_len = 0; l_len <= 2 * l_block + 1; l_len += (l_len < 64 ? 1 : 37))
        {
            Lines l_out = textOf(record(l_group.id, counting(l_len)));
            size_t l_shown = 0;
            // A line counts as a dump line when it starts with "|   ", is 80 characters long and
            // has five blanks in columns 12 to 16. Its hex digits in columns 17 to 59 are counted,
            // two per byte.
            for (const std::string& l : l_out)
                if (l.compare(0, 4, "|   ") == 0 && l.size() == 80 && l.compare(12, 5, "     ") == 0)
                    for (size_t c = 17; c < 60; ++c)
                        l_shown += isxdigit(static_cast<unsigned char>(l[c])) ? 1 : 0;
            size_t l_chips = 0;
            for (const std::string& l : l_out)
                l_chips += l.compare(0, 17, "| Chip Position: ") == 0;
            // Each byte must be shown exactly once: the dumped bytes plus four per chip position
            // add up to the record's data length.
            ASSERT_EQ(l_shown / 2 + 4 * l_chips, l_len) << l_group.name << " with " << l_len << " bytes";
        }
    }
}

// ------------------------------------------------------------ access failures

TEST(HwpFfdcDecoder, AccessFailurePrintsItsWholeValueAndNothingAfterIt)
{
    // An address reads 8 bytes and a PIB RC 4; bytes after a whole value are neither printed nor
    // dumped. The expected values follow the form of printf's %#016llX and %#08X. The width counts
    // the 0X prefix, so 0x12345678 shows 14 digits after 0X, and zero takes no prefix. An empty
    // PIB RC record prints nothing.
    const struct
    {
        uint32_t    id;
        Bytes       data;
        Lines       want;
    } l_cases[] = {
        {FAILED_ADDRESS, {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}, {line("Failed BRIXO address", "0X00000012345678")}},
        {FAILED_ADDRESS, {0x80, 0, 0, 0x0F, 0, 0x01, 0x23, 0x45}, {line("Failed BRIXO address", "0X8000000F00012345")}},
        {FAILED_ADDRESS, {0, 0, 0, 0, 0, 0, 0, 0}, {line("Failed BRIXO address", "0000000000000000")}},
        {FAILED_ADDRESS, {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A}, {line("Failed BRIXO address", "0X00000012345678")}},
        {PIB_RC, {0, 0, 0, 5}, {line("PIB RC:", "0X000005")}},
        {PIB_RC, {0x12, 0x34, 0x56, 0x78}, {line("PIB RC:", "0X12345678")}},
        {PIB_RC, {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFF, 0xFF, 0xFF}, {line("PIB RC:", "0X12345678")}},
        // A value cut short is not printed; the bytes there are dumped under
        // their own line.
        {FAILED_ADDRESS, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, undecoded({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})},
        {PIB_RC, {0xAB, 0xCD, 0xEF}, undecoded({0xAB, 0xCD, 0xEF})},
        {PIB_RC, {}, {}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " +" << c.data.size());
        EXPECT_EQ(textOf(record(c.id, c.data)), c.want);
    }
}

TEST(HwpFfdcDecoder, EachAccessFailureIdReadsItsOwnKindOfValue)
{
    // Eight address IDs and eight PIB RC IDs, matching the table totals. The same 8 bytes give the
    // whole value for an address but only the first 4 for a PIB RC.
    const struct
    {
        uint32_t id;
        bool     address;
    } l_ids[] = {
        {0x3DFEF28C, true}, {0x846D009C, false}, {0xC65BD06A, true}, {0xFC1299FD, false},
        {0x2FC018EE, true}, {0x8A1A2D91, false}, {0xF7491AE6, true}, {0x15E3C87F, false},
        {0x10435A85, true}, {0x8C638BFF, false}, {0xC8E4AE0C, true}, {0x4187FFC4, false},
        {0x0A5EE475, true}, {0x1B3A533C, false}, {0xACADEFF3, true}, {0x076971CB, false},
    };
    for (const auto& c : l_ids)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        Lines l_want = c.address ? Lines{line("Failed BRIXO address", "0X8102030405060708")}
                                 : Lines{line("PIB RC:", "0X81020304")};
        EXPECT_EQ(textOf(record(c.id, {0x81, 2, 3, 4, 5, 6, 7, 8})), l_want);
    }
}

// ------------------------------------------------------------ unknown and short

TEST(HwpFfdcDecoder, IdOutsideTheTablePrintsAsUnrecognizedWithItsBytes)
{
    // An unknown ID prints in lowercase hex with 0x, "0x0" for zero, followed by a dump of every
    // data byte. Each commented ID is close to a real row's ID and must still be unknown.
    const struct
    {
        uint32_t    id;
        size_t      dataBytes;
        const char* value;
    } l_cases[] = {
        {0x00000000, 0, "0x0"},
        {0x00000000, 20, "0x0"},
        {0xACC9260F, 1, "0xacc9260f"},  // a row's ID read in the other byte order
        {0xD82A6DD3, 0, "0xd82a6dd3"},  // a row's names without the leading blank
        {0xE21D2E11, 4, "0xe21d2e11"},  // a row's ID with one bit changed
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.value);
        Bytes l_data = counting(c.dataBytes, 0x61);
        EXPECT_EQ(textOf(record(c.id, l_data)), join({{line("Unrecognized FFDC", c.value)}, dumpLines(l_data)}));
    }
}

TEST(HwpFfdcDecoder, RecordShorterThanAnIdShowsOnlyTheBytesPresent)
{
    // Fewer than four bytes hold no ID: the text is only a dump of those bytes and the XML is
    // empty.
    for (size_t l_len = 0; l_len < 4; ++l_len)
    {
        SCOPED_TRACE(l_len);
        Bytes l_data = slice({0x0B, 0x2E, 0x06, 0x2C}, 0, l_len);
        EXPECT_EQ(textOf(l_data), dumpLines(l_data));
        EXPECT_EQ(xmlOf(l_data), Lines{});
    }
}

// ------------------------------------------------------------------------ XML

TEST(HwpFfdcDecoder, XmlShowsNamesAndNumbersButNoDumpedBytes)
{
    // str and num build the expected property line for a string value and a numeric value.
    auto str = [](const char* n, const char* v) { return "<Property name=\"" + std::string(n) + "\" stringValue=\"" + v + "\"/>"; };
    auto num = [](const char* n, const char* v) { return "<Property name=\"" + std::string(n) + "\" numericValue=\"" + v + "\"/>"; };
    const QvfwHwpFfdcEntry* l_clock = byName("REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS");
    ASSERT_NE(l_clock, nullptr);
    // In the first clock case, 4 + 28 bytes make one whole block, and its 0xEE register values
    // never appear. The last case, 4 + 4 + 2 bytes, gives the chip position, one CFAM register and
    // a count of 2 undecoded bytes.
    const struct
    {
        Bytes record;
        Lines want;
    } l_cases[] = {
        {record(AVSBUS_POLL_CHIP_TARGET, counting(9)),
         {str("hwpReturnCode", "RC_PROCPM_AVSBUS_POLL_TIMEOUT"), str("fFDC", "CHIP_TARGET")}},
        {record(l_clock->id, Buf().u32(0x1A).fill(28, 0xEE)),
         {str("registerFFDC", "REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS"), num("chipPosition", "1A"),
          str("cFAMRegister", "CFAM_TULV_GP3"), str("cFAMRegister", "CFAM_TULV_GP4"),
          str("cFAMRegister", "GVK_PERV_GP3"), str("bRIXORegister", "GVK_PCBSLMEM_GP3_REG_PCB"),
          str("bRIXORegister", "GVK_PCBSLNEST_GP3_REG_PCB")}},
        {record(FAILED_ADDRESS, {0x80, 0, 0, 0x0F, 0, 0x01, 0x23, 0x45}),
         {num("failedBRIXOaddress", "0X8000000F00012345")}},
        {record(PIB_RC, {0, 0, 0, 5}), {num("pIBRC", "0X000005")}},
        {record(0, counting(20)), {num("unrecognizedFFDC", "0x0")}},
        // Bytes that make no whole value: how many, but not the bytes.
        {record(FAILED_ADDRESS, counting(5)), {num("undecodedbytes", "5")}},
        {record(l_clock->id, Buf().u32(0x1A).u32(7).u16(0xEEEE)),
         {str("registerFFDC", "REG_FFDC_CLOCK_STOP_BAD_STATUS_REGS"), num("chipPosition", "1A"),
          str("cFAMRegister", "CFAM_TULV_GP3"), num("undecodedbytes", "2")}},
    };
    for (const auto& c : l_cases)
        EXPECT_EQ(xmlOf(c.record), c.want);
}

// -------------------------------------------------------- through the tool

// A host-firmware log holding one failure-data section per record.
Bytes ffdcLog(const std::vector<Bytes>& i_records)
{
    // Each record goes into its own user-data section with the same component, subsection type and
    // version, under creator 'B', in list order.
    testlog::LogBuilder l_log;
    l_log.creator('B');
    for (const Bytes& l_record : i_records)
        l_log.ud(0x0900, 2, 1, l_record);
    return l_log.build();
}

TEST(HwpFfdcLog, EachKindOfRecordPrintsInItsSectionWithoutAFallbackDump)
{
    const QvfwHwpFfdcEntry* l_zcntl = byName("REG_FFDC_ZCNTL_REGS");
    ASSERT_NE(l_zcntl, nullptr);
    // Two 12-byte ZCNTL blocks with chip positions 3 and 4, then 2 bytes too short for anything,
    // which are dumped as undecoded.
    Bytes l_regData = Buf().u32(3).u64(0x1122334455667788ULL).u32(4).u64(0x99AABBCCDDEEFF00ULL).u16(0xABCD);
    const struct
    {
        Bytes record;
        Lines want;
    } l_cases[] = {
        {record(AVSBUS_POLL_CHIP_TARGET, {0xDE, 0xAD, 0xBE}),
         join({{line("HwpReturnCode", "RC_PROCPM_AVSBUS_POLL_TIMEOUT"), line("FFDC:", "CHIP_TARGET")},
               dumpLines({0xDE, 0xAD, 0xBE})})},
        {record(l_zcntl->id, l_regData),
         join({{line("Register FFDC:", "REG_FFDC_ZCNTL_REGS"), line("Chip Position:", "3")},
               reg("BRIXO", "MCA_DDRPHY_PC_DLL_ZCAL_CAL_STATUS_P0", slice(l_regData, 4, 8)),
               {line("Chip Position:", "4")},
               reg("BRIXO", "MCA_DDRPHY_PC_DLL_ZCAL_CAL_STATUS_P0", slice(l_regData, 16, 8)),
               undecoded({0xAB, 0xCD})})},
        {record(PIB_RC, {0x12, 0x34}), undecoded({0x12, 0x34})},
        {record(FAILED_ADDRESS, Buf().u64(0x000000FF12345678ULL)), {line("Failed BRIXO address", "0X0000FF12345678")}},
        {record(PIB_RC, Buf().u32(0x1234)), {line("PIB RC:", "0X001234")}},
        {record(0xFFFFFFFF, {1, 2}), join({{line("Unrecognized FFDC", "0xffffffff")}, dumpLines({1, 2})})},
        {Buf{0x0B, 0x2E}, dumpLines({0x0B, 0x2E})},
    };
    std::vector<Bytes> l_records;
    for (const auto& c : l_cases)
        l_records.push_back(c.record);
    testutil::RunResult r = testutil::run({"-d", "-S"}, ffdcLog(l_records));
    ASSERT_EQ(r.status, 0) << r.err;
    Lines l_report = r.lines();
    // Section i holds record i because ffdcLog adds them in order. Each body must be the decoder's
    // lines alone, without the blank, dump, blank fallback.
    for (size_t i = 0; i < std::size(l_cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(udtest::udBody(l_report, static_cast<int>(i)), l_cases[i].want) << r.out;
    }
}

TEST(HwpFfdcLog, XmlFileShowsNamesAndNumbersOnly)
{
    const QvfwHwpFfdcEntry* l_standby = byName("REG_FFDC_GVK_STANDBY_REGION");
    ASSERT_NE(l_standby, nullptr);
    // The standby record is 4 + 32 bytes, one whole 36-byte block of eight CFAM entries, so the
    // file holds exactly eight cFAMRegister properties and none of its 0x5A filler.
    Bytes l_log = ffdcLog({record(0xBF26C50D, counting(8)), record(l_standby->id, Buf().u32(0x2A).fill(32, 0x5A)),
                           record(FAILED_ADDRESS, Buf().u64(0x8000000F00012345ULL)), record(0x00000000, counting(20))});
    testutil::TempDir l_dir;
    testutil::RunResult r = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    for (const char* l_want :
         {"<Property name=\"hwpReturnCode\" stringValue=\"RC_PIB_ERROR_1\"/>\n"
          "<Property name=\"fFDC\" stringValue=\"FFDC_DATA1\"/>\n",
          "<Property name=\"registerFFDC\" stringValue=\"REG_FFDC_GVK_STANDBY_REGION\"/>\n"
          "<Property name=\"chipPosition\" numericValue=\"2A\"/>\n"
          "<Property name=\"cFAMRegister\" stringValue=\"GVK_SET_PIB_RESET_WO\"/>\n",
          "<Property name=\"failedBRIXOaddress\" numericValue=\"0X8000000F00012345\"/>\n",
          "<Property name=\"unrecognizedFFDC\" numericValue=\"0x0\"/>\n"})
        EXPECT_NE(l_xml.find(l_want), std::string::npos) << l_want << "\n" << l_xml;
    size_t l_cfam = 0;
    // Each search starts one past the last match, so every cFAMRegister is counted once.
    for (size_t l_at = l_xml.find("cFAMRegister"); l_at != std::string::npos; l_at = l_xml.find("cFAMRegister", l_at + 1))
        ++l_cfam;
    EXPECT_EQ(l_cfam, 8u);
    EXPECT_EQ(l_xml.find("5A5A"), std::string::npos) << "no register value in XML";
}

// ---------------------------------------------------------------- the table

uint64_t fingerprint()
{
    // FNV-1a over every entry in table order: ID, kind, names, register entries.
    uint64_t l_h = 0xCBF29CE484222325ULL;
    auto l_feed = [&](const std::string& i_s) {
        for (unsigned char c : i_s)
            l_h = (l_h ^ c) * 0x100000001B3ULL;
    };
    for (uint32_t i = 0; i < Gorm2::g_qvfwHwpFfdcTableSize; ++i)
    {
        const QvfwHwpFfdcEntry& l_e = Gorm2::g_qvfwHwpFfdcTable[i];
        char l_id[16];
        // Each entry becomes its ID as eight uppercase hex digits followed by its kind number,
        // then its name and field, each ended by a NUL, then every register's kind and name. The
        // NULs keep "AB" + "C" apart from "A" + "BC". A null name or field is fed as an empty one.
        snprintf(l_id, sizeof l_id, "%08X%u", l_e.id, static_cast<unsigned>(l_e.kind));
        std::string l_s = l_id;
        l_s += l_e.name ? l_e.name : "";
        l_s += '\0';
        l_s += l_e.field ? l_e.field : "";
        l_s += '\0';
        for (uint16_t r = 0; r < l_e.regCount; ++r)
        {
            l_s += std::to_string(static_cast<unsigned>(l_e.regs[r].kind));
            l_s += l_e.regs[r].name;
            l_s += '\0';
        }
        l_s += '\n';
        l_feed(l_s);
    }
    return l_h;
}

TEST(HwpFfdcTable, HoldsTheStatedTotals)
{
    std::map<QvfwHwpFfdcKind, uint32_t> l_kinds;
    std::set<std::string> l_codes, l_fields;
    std::map<std::string, std::pair<std::set<std::string>, uint32_t>> l_prefixes; // codes and rows per prefix
    uint32_t l_brixo = 0, l_cfam = 0, l_mixed = 0, l_cfamOnly = 0, l_repeating = 0;
    for (uint32_t i = 0; i < Gorm2::g_qvfwHwpFfdcTableSize; ++i)
    {
        const QvfwHwpFfdcEntry& l_e = Gorm2::g_qvfwHwpFfdcTable[i];
        ++l_kinds[l_e.kind];
        if (l_e.kind == QvfwHwpFfdcKind::Field)
        {
            l_codes.insert(l_e.name);
            l_fields.insert(l_e.field);
            // A field row adds to at most one prefix count. " RC_J9_" and "RC_J9_" are counted
            // apart because a name with a leading blank does not match "RC_J9_".
            for (const char* l_prefix : {"RC_J9_", " RC_J9_", "RC_GVK_", "RC_MSS_", "RC_MVPD_"})
                if (strncmp(l_e.name, l_prefix, strlen(l_prefix)) == 0)
                {
                    l_prefixes[l_prefix].first.insert(l_e.name);
                    ++l_prefixes[l_prefix].second;
                }
        }
        if (l_e.kind != QvfwHwpFfdcKind::Group)
            continue;
        uint32_t l_b = 0, l_c = 0;
        std::set<std::string> l_names;
        for (uint16_t r = 0; r < l_e.regCount; ++r)
        {
            (l_e.regs[r].kind == QvfwHwpFfdcRegKind::Brixo ? l_b : l_c) += 1;
            l_names.insert(l_e.regs[r].name);
        }
        l_brixo += l_b;
        l_cfam += l_c;
        // A group is mixed when it has both kinds and CFAM-only when it has no BRIXO entry. It is
        // repeating when a name stands in it more than once, so its set of names is smaller than
        // its entry count.
        l_mixed += l_b && l_c;
        l_cfamOnly += !l_b;
        l_repeating += l_names.size() != l_e.regCount;
    }
    // The four kinds add up to the table size: 2956 + 76 + 8 + 8 = 3048.
    EXPECT_EQ(Gorm2::g_qvfwHwpFfdcTableSize, 3048u);
    EXPECT_EQ(l_kinds[QvfwHwpFfdcKind::Field], 2956u);
    EXPECT_EQ(l_kinds[QvfwHwpFfdcKind::Group], 76u);
    EXPECT_EQ(l_kinds[QvfwHwpFfdcKind::Address], 8u);
    EXPECT_EQ(l_kinds[QvfwHwpFfdcKind::PibRc], 8u);
    EXPECT_EQ(l_codes.size(), 934u);
    EXPECT_EQ(l_fields.size(), 1297u);
    EXPECT_EQ(l_brixo, 1176u);
    EXPECT_EQ(l_cfam, 34u);
    EXPECT_EQ(l_mixed, 2u);
    EXPECT_EQ(l_cfamOnly, 6u);
    EXPECT_EQ(l_repeating, 4u);
    // Return codes and rows by name prefix.
    EXPECT_EQ(l_prefixes["RC_J9_"].first.size() + l_prefixes[" RC_J9_"].first.size(), 182u);
    EXPECT_EQ(l_prefixes["RC_J9_"].second + l_prefixes[" RC_J9_"].second, 597u);
    EXPECT_EQ(l_prefixes[" RC_J9_"].second, 6u);
    EXPECT_EQ(l_prefixes["RC_GVK_"].first.size(), 211u);
    EXPECT_EQ(l_prefixes["RC_GVK_"].second, 533u);
    EXPECT_EQ(l_prefixes["RC_MSS_"].first.size(), 187u);
    EXPECT_EQ(l_prefixes["RC_MSS_"].second, 465u);
    EXPECT_EQ(l_prefixes["RC_MVPD_"].first.size(), 8u);
    EXPECT_EQ(l_prefixes["RC_MVPD_"].second, 37u);
}

// Finding each entry at its own address also proves every ID is unique, since two entries sharing
// an ID would both find the same one.
TEST(HwpFfdcTable, KnownIdsNameTheirEntries)
{
    const struct
    {
        uint32_t    id;
        const char* name;
        const char* field;
    } l_ids[] = {
        {0x0B2E062C, "REG_FFDC_ADU_STATUS_REGISTER", nullptr},
        {0x5948E501, "PLL_LOCK_REG", nullptr},
        {0x92868D34, "REG_FFDC_ZCNTL_REGS", nullptr},
        {0xE21D2E10, "RC_PROCPM_AVSBUS_POLL_TIMEOUT", "CHIP_TARGET"},
        {0xDEB3C0CA, "RC_PROCPM_AVSBUS_VOLTAGE_TIMEOUT", "CHIP_TARGET"},
        {0x16B76C0A, "RC_BLOCK_WAKEUP_INTR_OP", "OPERATION"},
        {0x460D09AC, "RC_SPCWKUP_CODE_BAD_OP", "OPERATION"},
        {0xBF26C50D, "RC_PIB_ERROR_1", "FFDC_DATA1"},
        {0x55F22010, "RC_PIB_ERROR_2", "FFDC_DATA1"},
        {0x0F26C9AC, "RC_PIB_ERROR_2", "FFDC_DATA2"},
        {0x3B61A6BB, "RC_MSS_INVALID_NUM_PKG_RANKS", "NUM_PKG_RANKS"},
        {0x61A5F01F, "RC_MSS_INVALID_VPD_MT_VREF_MC_RD", "VALUE"},
        {0xFD623D46, "RC_MSS_INVALID_VPD_MT_MC_DRV_IMP_CLK", "VALUE"},
        {0x6DF10000, "RC_MSS_SECURE_BOOT_BAD_VALUE", "ACTUAL_LEVEL"},
    };
    for (const auto& c : l_ids)
    {
        SCOPED_TRACE(c.name);
        const QvfwHwpFfdcEntry* l_e = Gorm2::qvfwHwpFfdcFind(c.id);
        ASSERT_NE(l_e, nullptr);
        EXPECT_STREQ(l_e->name, c.name);
        // Group entries have no field, so those cases check the kind instead.
        if (c.field)
            EXPECT_STREQ(l_e->field, c.field);
        else
            EXPECT_EQ(l_e->kind, QvfwHwpFfdcKind::Group);
    }
    // Every entry is found under its own ID.
    for (uint32_t i = 0; i < Gorm2::g_qvfwHwpFfdcTableSize; ++i)
        ASSERT_EQ(Gorm2::qvfwHwpFfdcFind(Gorm2::g_qvfwHwpFfdcTable[i].id), &Gorm2::g_qvfwHwpFfdcTable[i]);
}

TEST(HwpFfdcTable, FingerprintOfEveryIdAndName)
{
    // Any changed letter of a name, kind or ID changes this value.
    EXPECT_EQ(fingerprint(), 0x28A730F01A722C41ULL);
}

// ---------------------------------------------------------------- generator

std::string generator()
{
    // The command prefix that runs the generator script from the source tree; the arguments
    // follow, each in single quotes.
    return std::string("python3 '") + VOSK_SOURCE_DIR + "/tools/qvfwhwpffdcgen.py' ";
}

TEST(HwpFfdcGenerator, CommittedTableIsCurrent)
{
    testutil::TempDir l_dir;
    std::string l_lists = std::string(VOSK_SOURCE_DIR) + "/plugins/qvplugins/";
    // The three lists go in the order fields, groups, access, followed by the output path.
    std::string l_cmd = generator() + "'" + l_lists + "qvfwhwpffdcfields.txt' '" + l_lists + "qvfwhwpffdcgroups.txt' '" +
                        l_lists + "qvfwhwpffdcaccess.txt' '" + l_dir.file("table.cpp") + "'";
    ASSERT_EQ(std::system(l_cmd.c_str()), 0) << l_cmd;
    // The comparison is byte for byte, so any change to a list or to the generator needs the
    // committed table regenerated.
    EXPECT_EQ(testutil::readFile(l_dir.file("table.cpp")),
              testutil::readFile(l_lists + "qvfwPlatHwpErrParserFFDCTable.cpp"))
        << "rerun tools/qvfwhwpffdcgen.py and commit qvfwPlatHwpErrParserFFDCTable.cpp";
}

TEST(HwpFfdcGenerator, RejectsFaultyLists)
{
    // A block line gives two counts the generator checks. For fields these are the number of
    // distinct return codes and then of rows; for groups, the number of groups and then of
    // entries. Here RC_A and " RC_B" are 2 codes over 3 rows. A leading blank in a return-code
    // name is accepted, and G2 may name CFAM R1 twice.
    const char* l_fields = "block 2 3 x\nRC_A\tF1\nRC_A\tF2\n RC_B\tF1\n";
    const char* l_groups = "block 2 3 x\ngroup PLL_LOCK_REG\nBRIXO R1\ngroup G2\nCFAM R1\nCFAM R1\n";
    const char* l_access = "address 0x3DFEF28C\npibrc 0x846D009C\n";
    // In the case of a fixed ID equal to a derived one, 0x5948E501 is the ID the table gives
    // PLL_LOCK_REG, and the sound group list holds a group of that name.
    const struct
    {
        const char* what;
        const char* fields;
        const char* groups;
        const char* access;
        bool        ok;
    } l_cases[] = {
        {"sound lists", l_fields, l_groups, l_access, true},
        {"duplicate row", "block 1 2 x\nRC_A\tF1\nRC_A\tF1\n", l_groups, l_access, false},
        {"duplicate group", l_fields, "block 2 2 x\ngroup G\nBRIXO R\ngroup G\nBRIXO R\n", l_access, false},
        {"duplicate fixed ID", l_fields, l_groups, "address 0x3DFEF28C\npibrc 0x3DFEF28C\n", false},
        {"fixed ID equal to a derived one", l_fields, l_groups, "address 0x5948E501\n", false},
        {"empty group", l_fields, "block 2 1 x\ngroup G\ngroup G2\nBRIXO R\n", l_access, false},
        {"empty field name", "block 1 1 x\nRC_A\t\n", l_groups, l_access, false},
        {"empty return-code name", "block 1 1 x\n\tF1\n", l_groups, l_access, false},
        {"trailing blank", "block 1 1 x\nRC_A\tF1 \n", l_groups, l_access, false},
        {"blank inside a field name", "block 1 1 x\nRC_A\t F1\n", l_groups, l_access, false},
        {"wrong row count", "block 1 2 x\nRC_A\tF1\n", l_groups, l_access, false},
        {"wrong code count", "block 2 2 x\nRC_A\tF1\nRC_A\tF2\n", l_groups, l_access, false},
        {"wrong entry count", l_fields, "block 1 2 x\ngroup G\nBRIXO R\n", l_access, false},
        {"row outside a block", "RC_A\tF1\n", l_groups, l_access, false},
        {"entry outside a group", l_fields, "block 0 1 x\nBRIXO R\n", l_access, false},
        {"unknown register kind", l_fields, "block 1 1 x\ngroup G\nWORD R\n", l_access, false},
        {"bad fixed ID", l_fields, l_groups, "address 3DFEF28C\n", false},
    };
    testutil::TempDir l_dir;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        testutil::writeFile(l_dir.file("f.txt"), std::string(c.fields));
        testutil::writeFile(l_dir.file("g.txt"), std::string(c.groups));
        testutil::writeFile(l_dir.file("a.txt"), std::string(c.access));
        std::string l_out = l_dir.file("out.cpp");
        // The output is removed first so that a file left by an earlier case cannot pass the check
        // below.
        std::remove(l_out.c_str());
        std::string l_cmd = generator() + "'" + l_dir.file("f.txt") + "' '" + l_dir.file("g.txt") + "' '" +
                            l_dir.file("a.txt") + "' '" + l_out + "' 2>/dev/null";
        int l_rc = std::system(l_cmd.c_str());
        struct stat l_st;
        // A case passes only if both the exit status and the existence of the output agree with
        // ok, so a rejected list must write no file.
        EXPECT_EQ(l_rc == 0, c.ok);
        EXPECT_EQ(stat(l_out.c_str(), &l_st) == 0, c.ok);
    }
}

} // namespace
