// The EEPROM and I2C parameter records.

#include <gtest/gtest.h>

#include <qvfwUdIds.h>
#include <voskudP_i2c.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::heading;
using testutil::line;

namespace
{

typedef std::vector<std::string> Lines;

// An EEPROM record; the chip count is present when i_chipCount is set.
Bytes eepromRecord(uint8_t i_op, bool i_chipCount)
{
    Buf l_b;
    // Layout written here: operation byte, op type value, a 32-bit HUID, then six 64-bit fields
    // (length, chip, offset, port, engine, device address), so offsets 0..53 are fixed.
    l_b.u8(i_op).u8(0x12).u32(0x00010203).u64(5).u64(0x1122334455667788ULL).u64(0).u64(1).u64(2).u64(0xA0);
    // Address size byte at 54, then write page size at 55 and device size at 63; device size 64 is
    // printed in hex as 40.
    l_b.u8(2).u64(0x40).u64(64);
    // The optional chip count sits at offset 71, which shifts the write cycle time from 71 to 79
    // (record length 79 without it, 87 with it).
    if (i_chipCount)
        l_b.u64(3);
    l_b.u64(0xFFFFFFFF00000005ULL);
    return l_b;
}

Lines eepromFields()
{
    // The eleven field lines shared by every version, in record order; the expected text output
    // starts with the two headings and ends with the write cycle time, plus chip count when the
    // version allows it.
    return {line("Op Type Value", "12"),          line("Target HUID", "00010203"),
            line("Length I/O Buff", "0000000000000005"), line("Chip", "1122334455667788"),
            line("Offset", "0000000000000000"),   line("Port", "0000000000000001"),
            line("Engine", "0000000000000002"),   line("Device Address", "00000000000000A0"),
            line("Address Size", "02"),           line("Write Page Size", "0000000000000040"),
            line("Device Size (in KB)", "0000000000000040")};
}

TEST(HostRecordEeprom, SectionVersionAboveOneAddsTheChipCount)
{
    Lines l_head = {heading("EEPROM Parameters"), heading("EEPROM Read")};
    Lines l_v1 = udtest::join({l_head, eepromFields(), {line("Write Cycle Time", "FFFFFFFF00000005")}});
    Lines l_v2 = udtest::join({l_head, eepromFields(),
                               {line("Chip Count", "0000000000000003"), line("Write Cycle Time", "FFFFFFFF00000005")}});
    // Versions 0 and 1 are expected without the chip count, and versions 2 and 255 with it, so any
    // version of 2 or more reads it.
    EXPECT_EQ(l_v1, udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(0, false), 0));
    EXPECT_EQ(l_v1, udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(0, false), 1));
    EXPECT_EQ(l_v2, udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(0, true), 2));
    EXPECT_EQ(l_v2, udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(0, true), 255));

    // A version-1 section takes the write cycle time from offset 71.
    Lines l_v2AsV1 = udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(0, true), 1);
    // Parsing a record that holds the chip count as version 1 keeps the line count, since the chip
    // count line is still omitted.
    ASSERT_EQ(l_v1.size(), l_v2AsV1.size());
    // The last line then reads offset 71, which holds the chip count 3, as the write cycle time.
    EXPECT_EQ(line("Write Cycle Time", "0000000000000003"), l_v2AsV1.back());
}

TEST(HostRecordEeprom, OperationByteChoosesTheSecondHeading)
{
    // Operation byte 0 means read and 1 means write; any other value, including 2 and 0xFF, gives
    // the "Unknown" heading in both parsers.
    const struct
    {
        uint8_t     op;
        const char* eeprom;
        const char* i2c;
    } l_cases[] = {
        {0, "EEPROM Read", "I2C Read"},
        {1, "EEPROM Write", "I2C Write"},
        {2, "Unknown EEPROM Operation", "Unknown I2C Operation"},
        {0xFF, "Unknown EEPROM Operation", "Unknown I2C Operation"},
    };
    for (const auto& c : l_cases)
    {
        Lines l_eeprom = udtest::textLines<EEPROM::UdParserEepromParms>(eepromRecord(c.op, false), 1);
        // 14 lines: two headings, the eleven shared fields and the write cycle time.
        ASSERT_EQ(14u, l_eeprom.size());
        EXPECT_EQ(heading(c.eeprom), l_eeprom[1]);
        // The op type byte is printed unchanged whatever the operation byte is.
        EXPECT_EQ(line("Op Type Value", "12"), l_eeprom[2]);

        // Operation byte, op type 0x34 and 59 zero bytes make the 61-byte I2C record length.
        Bytes l_rec = Buf().u8(c.op).u8(0x34).fill(59, 0);
        Lines l_i2c = udtest::textLines<I2C::UdParserI2CParms>(l_rec);
        // 16 lines: two headings and fourteen fields.
        ASSERT_EQ(16u, l_i2c.size());
        EXPECT_EQ(heading(c.i2c), l_i2c[1]);
        EXPECT_EQ(line("Op Type Value", "34"), l_i2c[2]);
    }
}

Bytes i2cRecord()
{
    // Field order: operation, op type, HUID, length, access type, port byte, engine byte, device
    // address, three flag bytes, bus speed (400 prints as 190 hex), two raw divisor bytes printed
    // as "0100", polling interval and timeout count; 1+1+4+8+8+1+1+8+3+8+2+8+8 = 61 bytes.
    return Buf()
        .u8(1).u8(0xAB).u32(0x00050001).u64(8).u64(0x0000000100000002ULL).u8(3).u8(1).u64(0xA2)
        .u8(1).u8(0).u8(1).u64(400).bytes({0x01, 0x00}).u64(0x10).u64(0x1000);
}

TEST(HostRecordI2c, PrintsFourteenFieldsWhateverTheVersion)
{
    Lines l_expected = {
        heading("I2C Parameters"),
        heading("I2C Write"),
        line("Op Type Value", "AB"),
        line("Target HUID", "00050001"),
        line("Length I/O Buff", "0000000000000008"),
        line("Access Type", "0000000100000002"),
        line("Port", "03"),
        line("Engine", "01"),
        line("Device Address", "00000000000000A2"),
        line("Flag: skip_mode_setup", "01"),
        line("Flag: with_stop", "00"),
        line("Flag: read_not_write", "01"),
        line("Bus Speed (kbits/sec)", "0000000000000190"),
        line("Bit Rate Divisor", "0100"),
        line("Polling Interval (ns)", "0000000000000010"),
        line("Timeout Count", "0000000000001000"),
    };
    ASSERT_EQ(61u, i2cRecord().size());
    // The I2C parser is expected to ignore the section version entirely, from 0 to 200.
    for (voskver_t l_ver : {0, 1, 2, 200})
        EXPECT_EQ(l_expected, udtest::textLines<I2C::UdParserI2CParms>(i2cRecord(), l_ver)) << int(l_ver);
}

TEST(HostRecordI2c, EndToEndBothComponentsAndXml)
{
    // One log with an EEPROM section at version 2 (write, chip count present) and an I2C section
    // at version 1.
    Bytes l_log = testlog::LogBuilder()
                      .creator('B')
                      .ud(qvfw::EEPROM_COMP_ID, EEPROM_UDT_PARAMETERS, 2, eepromRecord(1, true))
                      .ud(qvfw::I2C_COMP_ID, I2C_UDT_PARAMETERS, 1, i2cRecord())
                      .build();
    auto l_run = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(0, l_run.status) << l_run.err;
    // The EEPROM section comes first in the log, so its body is index 0.
    Lines l_eeprom = udtest::udBody(l_run.lines(), 0);
    // 15 lines: the 14 of a version-1 record plus the chip count.
    ASSERT_EQ(15u, l_eeprom.size()) << l_run.out;
    EXPECT_EQ(heading("EEPROM Write"), l_eeprom[1]);
    // Index 13 is right after the two headings and eleven fields, before the write cycle time.
    EXPECT_EQ(line("Chip Count", "0000000000000003"), l_eeprom[13]);
    // The I2C body must match a direct parse at the default version.
    EXPECT_EQ(udtest::textLines<I2C::UdParserI2CParms>(i2cRecord()), udtest::udBody(l_run.lines(), 1));

    // In XML the two headings open nested elements and the values are
    // numeric properties.
    testutil::TempDir l_dir;
    auto l_xml = testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log);
    ASSERT_EQ(0, l_xml.status) << l_xml.err;
    std::string l_doc = testutil::readFile(l_dir.file("50000001.xml"));
    // Labels become element and property names with spaces removed and the first letter
    // lowercased, e.g. "Op Type Value" becomes opTypeValue.
    EXPECT_NE(std::string::npos, l_doc.find("<EEPROMParameters>\n<EEPROMWrite>\n"
                                            "<Property name=\"opTypeValue\" numericValue=\"12\"/>\n"))
        << l_doc;
    // The chip count and write cycle time are the last properties, and both elements close in
    // reverse order of opening.
    EXPECT_NE(std::string::npos,
              l_doc.find("<Property name=\"chipCount\" numericValue=\"0000000000000003\"/>\n"
                         "<Property name=\"writeCycleTime\" numericValue=\"FFFFFFFF00000005\"/>\n"
                         "</EEPROMWrite>\n</EEPROMParameters>\n"))
        << l_doc;
    EXPECT_NE(std::string::npos, l_doc.find("<I2CParameters>\n<I2CWrite>\n")) << l_doc;
}

} // namespace
