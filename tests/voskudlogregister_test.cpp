// Logged registers of the error-log component.

#include <gtest/gtest.h>

#include <voskudlogregister.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// Matches the parser's argument format: "0x" followed by 16 zero-padded uppercase hex digits, 19
// characters with the NUL, which fits in 24. The cast is there because uint64_t is not always
// unsigned long long, the type %llX requires.
std::string arg(uint64_t i_value)
{
    char l_text[24];
    snprintf(l_text, sizeof(l_text), "0x%016llX", static_cast<unsigned long long>(i_value));
    return l_text;
}

// Each target is a u32 id, where 0xFFFFFFFF prints the sentinel, then a u8 count and that many
// entries. An entry starts with a u8 access type. Types shown as "not logged" and unknown types
// carry nothing more. Logged types carry their u64 arguments, a u8 size and that many data bytes,
// which are dumped after the size line. Targets repeat until the data ends. In the second case the
// three bytes after count 0 are too few for another id and print nothing.
TEST(UdLogRegister, Records)
{
    // These bytes are the data of the TULV entry, dumped right after its "size: 0x4 bytes" line.
    Bytes l_tulvData = {0xDE, 0xAD, 0xBE, 0xEF};
    // In the fourth case, count 4 covers types 1 and 10 (no further bytes), type 4 (address
    // 0x1234, size 4, four data bytes) and type 22. In the I2C case the three arguments and a size
    // of 0 are followed directly by the LPC type byte. LPC prints a fixed Ranges legend before its
    // range and address.
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"target without registers",
         {0x00, 0x00, 0x00, 0x2A, 0x00},
         {line("LogRegister", "Target: HUID = 0x0000002A")}},
        {"master processor, trailing bytes ignored",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x02, 0x03},
         {line("LogRegister", "Target: MASTER_PROCESSOR_CHIP_TARGET_SENTINEL")}},
        {"count 0, then the next target",
         {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00},
         {line("LogRegister", "Target: HUID = 0x00000001"), line("LogRegister", "Target: HUID = 0x00000002")}},
        {"not logged, unknown and logged types",
         Buf().u32(0x00050000).u8(4).u8(1).u8(10).u8(4).u64(0x1234).u8(4).bytes(l_tulvData).u8(22),
         udtest::join(
             {{line("LogRegister", "Target: HUID = 0x00050000"), line("AccessType", "DeviceFW::FARSK - not logged"),
               line("AccessType", "UNKNOWN 0xA- not logged"), line("AccessType", "DeviceFW::TULV"),
               line("  TULV address", arg(0x1234)), line("  Register data", "size: 0x4 bytes")},
              udtest::dumpLines(l_tulvData),
              {line("AccessType", "DeviceFW::IBBRIXO - not logged")}})},
        {"I2C with no data, then LPC",
         Buf().u32(7).u8(2)
             .u8(20).u64(1).u64(2).u64(0xFFFFFFFFFFFFFFFFull).u8(0)
             .u8(11).u64(3).u64(0x80000000).u8(1).u8(0x5A),
         udtest::join(
             {{line("LogRegister", "Target: HUID = 0x00000007"), line("AccessType", "DeviceFW::I2C"),
               line("  I2C port", arg(1)), line("  I2C master engine", arg(2)),
               line("  Device address", arg(0xFFFFFFFFFFFFFFFFull)), line("  Register data", "size: 0x0 bytes"),
               line("AccessType", "DeviceFW::LPC"), line("Ranges", "0=IO,1=MEM,2=FW,3=REG,4=ABS"),
               line("  Range", arg(3)), line("  Addr", arg(0x80000000)), line("  Register data", "size: 0x1 bytes")},
              udtest::dumpLines({0x5A})})},
        {"arguments of the other logged types",
         Buf().u32(8).u8(5)
             .u8(0).u64(10).u8(0)
             .u8(5).u64(11).u8(0)
             .u8(6).u64(12).u64(13).u8(0)
             .u8(9).u64(14).u64(15).u8(0)
             .u8(19).u64(16).u8(0),
         {line("LogRegister", "Target: HUID = 0x00000008"), line("AccessType", "DeviceFW::BRIXO"),
          line("  Brixo address", arg(10)), line("  Register data", "size: 0x0 bytes"),
          line("AccessType", "DeviceFW::SPD"), line("  SPD keyword enumaration", arg(11)),
          line("  Register data", "size: 0x0 bytes"), line("AccessType", "DeviceFW::MVPD"),
          line("  MVPD record", arg(12)), line("  MVPD keyword", arg(13)), line("  Register data", "size: 0x0 bytes"),
          line("AccessType", "DeviceFW::EEPROM"), line("  I2C slave device address", arg(14)),
          line("  EEPROM chip number", arg(15)), line("  Register data", "size: 0x0 bytes"),
          line("AccessType", "DeviceFW::XBRIXO"), line("  XBrixo address", arg(16)),
          line("  Register data", "size: 0x0 bytes")}},
    };
    // Each case is parsed as a separate record.
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserLogRegister>(c.data)) << c.name;
}

// A target record cut short prints its whole fields, then the bytes left.
TEST(UdLogRegister, TruncatedRecords)
{
    // Every truncated case uses target id 3, so each output begins with this line.
    std::string l_target = "Target: HUID = 0x00000003";
    // The parser stops where the data ends. A count above the entries present prints only those
    // entries with no dump. An argument cut short prints the whole arguments, then dumps the rest.
    // A missing size byte prints no "Register data" line and dumps nothing. Data shorter than its
    // size prints the size line, then dumps the bytes present (3 of 0xFF here).
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"no count", Buf().u32(3), {line("LogRegister", l_target)}},
        {"count above the entries",
         Buf().u32(3).u8(3).u8(1).u8(2),
         {line("LogRegister", l_target), line("AccessType", "DeviceFW::FARSK - not logged"),
          line("AccessType", "DeviceFW::MAILBOX - not logged")}},
        {"cut in an argument", Buf().u32(3).u8(1).u8(6).u64(0x55).bytes({0x00, 0x01, 0x02}),
         udtest::join(
             {{line("LogRegister", l_target), line("AccessType", "DeviceFW::MVPD"), line("  MVPD record", arg(0x55))},
              udtest::dumpLines({0x00, 0x01, 0x02})})},
        {"no size byte",
         Buf().u32(3).u8(1).u8(21).u64(0x56),
         {line("LogRegister", l_target), line("AccessType", "DeviceFW::TULVBRIXO"),
          line("  TULVBRIXO address", arg(0x56))}},
        {"captured data cut", Buf().u32(3).u8(1).u8(4).u64(0x57).u8(0xFF).bytes({0x11, 0x22, 0x33}),
         udtest::join({{line("LogRegister", l_target), line("AccessType", "DeviceFW::TULV"),
                        line("  TULV address", arg(0x57)), line("  Register data", "size: 0xFF bytes")},
                       udtest::dumpLines({0x11, 0x22, 0x33})})},
    };
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserLogRegister>(c.data)) << c.name;
}

TEST(UdLogRegister, Xml)
{
    // The first-character lowercasing hits the leading space of indented labels, so they keep
    // their capital ("  TULV address" becomes "TULVaddress"). The two data bytes produce no
    // Property line.
    Lines l_expected = {
        "<Property name=\"logRegister\" numericValue=\"Target: HUID = 0x00000003\"/>",
        "<Property name=\"accessType\" stringValue=\"DeviceFW::TULV\"/>",
        "<Property name=\"TULVaddress\" stringValue=\"0x0000000000000057\"/>",
        "<Property name=\"Registerdata\" numericValue=\"size: 0x2 bytes\"/>",
    };
    EXPECT_EQ(l_expected, udtest::xmlLines<ERRORLOG::VoskUserDetailsParserLogRegister>(
                              Buf().u32(3).u8(1).u8(4).u64(0x57).u8(2).bytes({0x11, 0x22})));
}

} // namespace
