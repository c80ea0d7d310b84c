// The secure-boot and VPD records.

#include <gtest/gtest.h>

#include <qvfwUdIds.h>
#include <voskudP_secure.h>
#include <voskudP_vpd.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::blank;
using testutil::heading;
using testutil::line;

namespace
{

typedef std::vector<std::string> Lines;

Bytes hash(uint8_t i_first)
{
    // 64 ascending bytes starting at i_first, wrapping modulo 256, so each hash below is distinct
    // and easy to tell apart in a dump.
    Bytes l_hash(64);
    for (size_t i = 0; i < l_hash.size(); ++i)
        l_hash[i] = static_cast<uint8_t>(i_first + i);
    return l_hash;
}

TEST(HostRecordSecure, KeyHashesDumpSixtyFourBytes)
{
    // 16 bytes of 0xEE after the 64-byte hash must not appear in the output: only the first 64
    // bytes are dumped.
    Bytes l_record = Buf(hash(0)).fill(16, 0xEE);
    EXPECT_EQ(udtest::join({{heading("System HW Key Hash")}, udtest::dumpLines(hash(0))}),
              udtest::textLines<SECUREBOOT::UdParserSystemHwKeyHash>(l_record));

    // Side byte 0 is primary and 1 is backup; any other value, here 7, gets the "Unknown Quell"
    // label.
    const struct
    {
        uint8_t     side;
        std::string label;
    } l_cases[] = {{0, "QUELL_PRIMARY"}, {1, "QUELL_BACKUP"}, {7, "Unknown Quell"}};
    for (const auto& c : l_cases)
    {
        // Two hex digits plus the terminating NUL.
        char l_side[4];
        snprintf(l_side, sizeof(l_side), "%.2X", c.side);
        // The side byte is printed under a label that names the side, with its value as two hex
        // digits.
        EXPECT_EQ(udtest::join({{heading("Target HW Key Hash"), line("Target HUID", "00050000"), line(c.label, l_side)},
                                udtest::dumpLines(hash(0x80))}),
                  udtest::textLines<SECUREBOOT::UdParserTargetHwKeyHash>(
                      Buf().u32(0x00050000).u8(c.side).bytes(hash(0x80))));
    }
}

TEST(HostRecordSecure, SecuritySettingsOnlyFromVersionOne)
{
    Bytes l_record = Buf{0x01, 0x00, 0x01};
    // At version 1 each of the three bytes is printed as its own field with a 0x prefix.
    EXPECT_EQ((Lines{heading("Security Settings"), line("Secure Access Bit", "0x01"),
                     line("Security Override", "0x00"), line("Allow Attribute Overrides", "0x01")}),
              udtest::textLines<SECUREBOOT::UdParserSecuritySettings>(l_record, 1));
    // At version 0 the same bytes give only the heading.
    EXPECT_EQ(Lines{heading("Security Settings")},
              udtest::textLines<SECUREBOOT::UdParserSecuritySettings>(l_record, 0));
}

Bytes verifyInfo(uint32_t i_numIds, uint32_t i_presentIds)
{
    Buf l_b;
    // Component ID text followed by its own NUL byte, the 64-bit payload size and the 32-bit ID
    // count.
    l_b.str("OCC").u8(0).u64(0x0000000100000000ULL).u32(i_numIds);
    // The number of IDs actually written can differ from the count claimed in the header, so
    // truncation can be tested.
    for (uint32_t i = 0; i < i_presentIds; ++i)
        l_b.u32(0x100 + i);
    // Measured hash then expected hash, 64 bytes each.
    return l_b.bytes(hash(0)).bytes(hash(0x40));
}

// i_numIds is the text the parser is expected to print for the count, which is not always the
// count's unsigned value.
Lines verifyLines(const char* i_numIds, uint32_t i_printedIds, bool i_hashes)
{
    Lines l_lines = {heading("Secure Verify Info"), line("Component ID", "OCC"),
                     line("Protected Payload Size", "0x0000000100000000"), line("Number of IDs", i_numIds),
                     heading("ID(s)")};
    for (uint32_t i = 0; i < i_printedIds; ++i)
    {
        // "0x" plus eight hex digits plus NUL needs 11 bytes.
        char l_id[12];
        snprintf(l_id, sizeof(l_id), "0x%08X", 0x100 + i);
        l_lines.push_back(line("ID", l_id));
    }
    // The hash sections are expected only when the ID list ended normally.
    if (i_hashes)
        l_lines = udtest::join({l_lines, {heading("Measured Hash")}, udtest::dumpLines(hash(0)),
                                {heading("Expected Hash")}, udtest::dumpLines(hash(0x40))});
    return l_lines;
}

TEST(HostRecordSecure, VerifyInfoShowsUpToFiftyIdsAndThenTheHashes)
{
    using Parser = SECUREBOOT::UdParserVerifyInfo;
    // Counts of 0, 2 and 50 list every ID and then both hashes.
    EXPECT_EQ(verifyLines("0", 0, true), udtest::textLines<Parser>(verifyInfo(0, 0)));
    EXPECT_EQ(verifyLines("2", 2, true), udtest::textLines<Parser>(verifyInfo(2, 2)));
    EXPECT_EQ(verifyLines("50", 50, true), udtest::textLines<Parser>(verifyInfo(50, 50)));
    // More than 50 IDs: the 51st ends the record, without the hashes.
    EXPECT_EQ(verifyLines("51", 51, false), udtest::textLines<Parser>(verifyInfo(51, 51)));
    // A count of 0xFFFFFFFF is printed as -1; of the 60 IDs present only 51 are printed before the
    // record ends.
    EXPECT_EQ(verifyLines("-1", 51, false), udtest::textLines<Parser>(verifyInfo(0xFFFFFFFF, 60)));
    // Version 0 gives only the heading.
    EXPECT_EQ(Lines{heading("Secure Verify Info")}, udtest::textLines<Parser>(verifyInfo(2, 2), 0));
}

TEST(HostRecordSecure, VerifyInfoXmlNestsTheHeadings)
{
    Lines l_xml = udtest::xmlLines<SECUREBOOT::UdParserVerifyInfo>(verifyInfo(1, 1));
    // Exact expected line list: "Number of IDs" becomes numberofIDs and "ID" becomes iD under the
    // same naming rule, and "ID(s)" becomes the element IDs.
    Lines l_expected = {
        "<SecureVerifyInfo>",
        "<Property name=\"componentID\" stringValue=\"OCC\"/>",
        "<Property name=\"protectedPayloadSize\" numericValue=\"0x0000000100000000\"/>",
        "<Property name=\"numberofIDs\" numericValue=\"1\"/>",
        "<IDs>",
        "<Property name=\"iD\" numericValue=\"0x00000100\"/>",
        "<MeasuredHash>",
        "<ExpectedHash>",
    };
    EXPECT_EQ(l_expected, l_xml);
}

TEST(HostRecordVpd, AccessAndConfigurationRecords)
{
    const struct
    {
        uint8_t     op;
        const char* heading;
    } l_cases[] = {{1, "VPD Read"}, {0, "VPD Write"}, {5, "Unknown VPD Operation"}};
    // Operation byte 1 means read and 0 means write; any other value gives the unknown heading.
    for (const auto& c : l_cases)
        EXPECT_EQ((Lines{heading("VPD Parameters"), heading(c.heading), line("Target", "00050000"),
                         line("Length of I/O Buffer", "0000000000000010"), line("Record", "1234567800000002"),
                         line("Keyword", "0000000000000003")}),
                  udtest::textLines<VPD::UdParserVpdParms>(
                      Buf().u8(c.op).u32(0x00050000).u64(0x10).u64(0x1234567800000002ULL).u64(3)));

    Buf l_config;
    l_config.u32(0x00050001);
    // Field i holds i in both 32-bit halves (e.g. 3 becomes 0000000300000003), so a field printed
    // in the wrong place shows at once.
    for (uint64_t i = 1; i <= 7; ++i)
        l_config.u64(i << 32 | i);
    EXPECT_EQ((Lines{heading("VPD Config Parameters"), line("Target", "00050001"),
                     line("Record", "0000000100000001"), line("Keyword", "0000000200000002"),
                     line("Location", "0000000300000003"), line("Read Farsk Config", "0000000400000004"),
                     line("Read HW Config", "0000000500000005"), line("Write Farsk Config", "0000000600000006"),
                     line("Write HW Config", "0000000700000007")}),
              udtest::textLines<VPD::UdParserConfigParms>(l_config));
}

TEST(HostRecordSecure, EndToEndSecureAndVpd)
{
    Bytes l_system = hash(0);
    Bytes l_target = Buf().u32(0x00050000).u8(1).bytes(hash(0x80));
    Bytes l_settings = Buf{0x01, 0x00, 0x01};
    Bytes l_verify = verifyInfo(1, 1);
    Bytes l_access = Buf().u8(1).u32(0x00050000).u64(0x10).u64(2).u64(3);
    // 56 bytes of 0x11 fill the seven 64-bit fields after the target.
    Bytes l_config = Buf().u32(0x00050001).fill(56, 0x11);
    auto l_run = testutil::run({"-d", "-S"}, testlog::LogBuilder()
                                                 .creator('B')
                                                 .ud(qvfw::SECURE_COMP_ID, SECURE_UDT_SYSTEM_HW_KEY_HASH, 1, l_system)
                                                 .ud(qvfw::SECURE_COMP_ID, SECURE_UDT_TARGET_HW_KEY_HASH, 1, l_target)
                                                 .ud(qvfw::SECURE_COMP_ID, SECURE_UDT_SECURITY_SETTINGS, 0, l_settings)
                                                 .ud(qvfw::SECURE_COMP_ID, SECURE_UDT_VERIFY_INFO, 1, l_verify)
                                                 .ud(qvfw::VPD_COMP_ID, VPD_UDT_PARAMETERS, 1, l_access)
                                                 .ud(qvfw::VPD_COMP_ID, VPD_UDT_CONFIG_PARMS, 1, l_config)
                                                 .build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    Lines l_report = l_run.lines();
    // Bodies are indexed in the order the sections were added to the log.
    EXPECT_EQ(udtest::textLines<SECUREBOOT::UdParserSystemHwKeyHash>(l_system), udtest::udBody(l_report, 0));
    EXPECT_EQ(udtest::textLines<SECUREBOOT::UdParserTargetHwKeyHash>(l_target), udtest::udBody(l_report, 1));
    EXPECT_EQ(Lines{heading("Security Settings")}, udtest::udBody(l_report, 2));
    EXPECT_EQ(verifyLines("1", 1, true), udtest::udBody(l_report, 3));
    EXPECT_EQ(udtest::textLines<VPD::UdParserVpdParms>(l_access), udtest::udBody(l_report, 4));
    EXPECT_EQ(udtest::textLines<VPD::UdParserConfigParms>(l_config), udtest::udBody(l_report, 5));
}

} // namespace
