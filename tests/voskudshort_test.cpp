// Host-firmware records cut short: each prints the whole fields that lie
// within the data, then a hex dump of the bytes that are left, and reads
// nothing beyond the data (the parsers get a buffer of exactly the cut size).

#include <gtest/gtest.h>

#include <initsvcudistep.h>
#include <mboxUdParser.h>
#include <voskudP_brixo.h>
#include <voskudP_i2c.h>
#include <voskudP_secure.h>
#include <voskudP_tulv.h>
#include <voskudP_velm.h>
#include <voskudP_vpd.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;

namespace
{

typedef std::vector<std::string> Lines;
// Matches the udtest::textLines<Parser> instantiations taken by address in the case table: the
// record bytes and its version in, the printed lines out.
typedef Lines (*ParseFn)(const Bytes&, voskver_t);

// n bytes counting up from i_first.
Bytes ramp(size_t n, uint8_t i_first = 0)
{
    // Each byte differs from its neighbours, so a dump shows exactly which offsets were left over.
    // Values wrap past 255.
    Bytes l_b(n);
    for (size_t i = 0; i < n; ++i)
        l_b[i] = static_cast<uint8_t>(i_first + i);
    return l_b;
}

// The expected output is derived from the parser's own output for the whole record, so the case
// table holds only offsets and line ranges.
struct ShortCase
{
    const char* name;
    ParseFn     parse;
    voskver_t   version;
    Bytes       record;   // the whole record
    size_t      cut;      // the length handed to the parser
    size_t      firstLine; // the lines of the whole record's output kept
    size_t      lineCount;
    size_t      dumpFrom; // the dump covers record[dumpFrom, cut)
};

TEST(HostRecordShort, WholeFieldsThenADumpOfTheRest)
{
    Bytes l_istep = Buf{0x00, 0x0A, 0x00, 0x03}.str("a").u8(0);
    // 13 + 2 + 8 + 4 = 27 bytes. A cut at 18 dumps bytes 13–17. A cut at 25 has dumpFrom equal to
    // cut, so it adds no dump.
    Bytes l_presence = Buf(ramp(13)).u16(4).u64(1).bytes({1, 2, 3, 4});
    // 12 + 4 + 24 = 40 bytes. The cuts at 14 and 36 dump two and four bytes.
    Bytes l_mbox = Buf(ramp(12)).u32(0x80000000).bytes(ramp(24, 0x40));
    // 4 + 8 + 4 + 4 + 4 + 128 = 152 bytes. The cuts at 3, 8, 22, 50 and 100 land inside successive
    // fields.
    Bytes l_verify = Buf().str("OCC").u8(0).u64(0x40).u32(2).u32(1).u32(2).bytes(ramp(128));

    const ShortCase l_cases[] = {
        {"eeprom v1", &udtest::textLines<EEPROM::UdParserEepromParms>, 1, ramp(79), 60, 0, 11, 55},
        {"eeprom v2", &udtest::textLines<EEPROM::UdParserEepromParms>, 2, ramp(87), 80, 0, 14, 79},
        {"eeprom empty", &udtest::textLines<EEPROM::UdParserEepromParms>, 1, ramp(79), 0, 0, 1, 0},
        {"i2c", &udtest::textLines<I2C::UdParserI2CParms>, 1, ramp(61), 44, 0, 13, 43},
        {"naca frame", &udtest::textLines<RUNTIME::UdParserNaca>, 1, ramp(24), 10, 0, 4, 8},
        {"spira frame", &udtest::textLines<RUNTIME::UdParserSpira>, 1, ramp(24), 0, 0, 2, 0},
        {"tuple frame", &udtest::textLines<RUNTIME::UdParserTuple>, 1, ramp(48), 15, 0, 5, 12},
        {"istep step only", &udtest::textLines<INITSERVICE::InitSvcUserDetailsParserIstep>, 1, l_istep, 3, 1, 1, 2},
        {"istep no name", &udtest::textLines<INITSERVICE::InitSvcUserDetailsParserIstep>, 1, l_istep, 4, 1, 2, 4},
        {"presence fixed part", &udtest::textLines<TULV::UdParserPresence>, 1, l_presence, 18, 0, 7, 13},
        {"presence ports", &udtest::textLines<TULV::UdParserPresence>, 1, l_presence, 25, 0, 10, 25},
        {"tulv operation", &udtest::textLines<TULV::UdParserOperation>, 1, ramp(13), 10, 1, 1, 4},
        {"mbox flag", &udtest::textLines<MBOX::UserDetailsParserMboxMsg>, 1, l_mbox, 14, 0, 3, 12},
        {"mbox pointer", &udtest::textLines<MBOX::UserDetailsParserMboxMsg>, 1, l_mbox, 36, 0, 6, 32},
        {"pib", &udtest::textLines<BRIXO::UdParserPib>, 1, Bytes{2}, 0, 0, 1, 0},
        {"system hash", &udtest::textLines<SECUREBOOT::UdParserSystemHwKeyHash>, 1, ramp(64), 40, 0, 1, 0},
        {"target huid", &udtest::textLines<SECUREBOOT::UdParserTargetHwKeyHash>, 1, ramp(69), 3, 0, 1, 0},
        {"target hash", &udtest::textLines<SECUREBOOT::UdParserTargetHwKeyHash>, 1, ramp(69), 30, 0, 3, 5},
        {"settings", &udtest::textLines<SECUREBOOT::UdParserSecuritySettings>, 1, ramp(3), 2, 0, 3, 2},
        {"verify text", &udtest::textLines<SECUREBOOT::UdParserVerifyInfo>, 1, l_verify, 3, 0, 2, 3},
        {"verify size", &udtest::textLines<SECUREBOOT::UdParserVerifyInfo>, 1, l_verify, 8, 0, 2, 4},
        {"verify ids", &udtest::textLines<SECUREBOOT::UdParserVerifyInfo>, 1, l_verify, 22, 0, 6, 20},
        {"verify measured", &udtest::textLines<SECUREBOOT::UdParserVerifyInfo>, 1, l_verify, 50, 0, 7, 24},
        {"verify expected", &udtest::textLines<SECUREBOOT::UdParserVerifyInfo>, 1, l_verify, 100, 0, 12, 88},
        {"vpd access", &udtest::textLines<VPD::UdParserVpdParms>, 1, ramp(29), 20, 0, 4, 13},
        {"vpd config", &udtest::textLines<VPD::UdParserConfigParms>, 1, ramp(60), 50, 0, 7, 44},
    };
    for (const ShortCase& c : l_cases)
    {
        // Guards the table itself: a cut beyond the record would build an iterator past its end.
        ASSERT_LE(c.cut, c.record.size()) << c.name;
        auto l_at = [&c](size_t i) { return c.record.begin() + static_cast<long>(i); };
        Lines l_full = c.parse(c.record, c.version);
        // Without this, a wrong line range in the table would slice past l_full's end.
        ASSERT_LE(c.firstLine + c.lineCount, l_full.size()) << c.name;
        Lines l_expected(l_full.begin() + static_cast<long>(c.firstLine),
                         l_full.begin() + static_cast<long>(c.firstLine + c.lineCount));
        // When dumpFrom equals cut, no bytes are left, and only the kept lines are expected.
        if (c.dumpFrom < c.cut)
            l_expected = udtest::join({l_expected, udtest::dumpLines(Bytes(l_at(c.dumpFrom), l_at(c.cut)))});
        // The parser gets a new vector of exactly cut bytes, so its end is the end of the data.
        EXPECT_EQ(l_expected, c.parse(Bytes(c.record.begin(), l_at(c.cut)), c.version)) << c.name;
    }
}

} // namespace
