// The istep, Tulv, mailbox, PIB error and cache-mismatch records.

#include <gtest/gtest.h>

#include <initsvcudistep.h>
#include <mboxUdParser.h>
#include <qvfwUdIds.h>
#include <voskudP_brixo.h>
#include <voskudP_cache.h>
#include <voskudP_tulv.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::blank;
using testutil::heading;
using testutil::line;

namespace
{

typedef std::vector<std::string> Lines;

// The istep record holds a 16-bit step, then a 16-bit sub-step, then the name. The parser prints
// the name first, then both numbers in decimal, so 0x000A becomes "10". Bytes after the name's
// NUL, here "junk", are ignored.
TEST(HostRecordIstep, NameFirstThenStepAndSubStep)
{
    Lines l_expected = {line("IStep name", "host_discover_targets"), line("Step", "10"), line("Sub-step", "3")};
    EXPECT_EQ(l_expected, udtest::textLines<INITSERVICE::InitSvcUserDetailsParserIstep>(
                              Buf{0x00, 0x0A, 0x00, 0x03}.str("host_discover_targets").u8(0).str("junk")));
    // Without a NUL the name ends at the end of the data.
    EXPECT_EQ(l_expected, udtest::textLines<INITSERVICE::InitSvcUserDetailsParserIstep>(
                              Buf{0x00, 0x0A, 0x00, 0x03}.str("host_discover_targets")));
}

// Builds a presence record: slave and master targets (32 bits each), type, port and cascade bytes,
// 16-bit flags, 16-bit slave count, a 64-bit index, then one byte per port. These fixed values are
// the ones l_head in the presence test expects.
Bytes presence(uint16_t i_slaveSize, uint64_t i_index, const Bytes& i_ports)
{
    return Buf().u32(0x00050000).u32(0x00050001).u8(2).u8(1).u8(0).u16(0x8001).u16(i_slaveSize).u64(i_index)
        .bytes(i_ports);
}

// Each port byte prints as a "Master<n>" line, and the port whose number equals the index is
// wrapped in asterisks.
TEST(HostRecordTulv, PresenceMarksTheIndexedPort)
{
    Lines l_head = {heading("Tulv Presence"), line("Slave", "00050000"), line("Master", "00050001"),
                    line("Type", "02"), line("Port", "01"), line("Cascade", "00"), line("Flags", "8001"),
                    heading("Detected Slaves")};
    // Count 3 and index 1 mark the second of the three ports, " *Master1*", and leave the others
    // plain.
    EXPECT_EQ(udtest::join({l_head, {line(" Master0", "01"), line(" *Master1*", "00"), line(" Master2", "FF")}}),
              udtest::textLines<TULV::UdParserPresence>(presence(3, 1, {0x01, 0x00, 0xFF})));
    // An index not below the count marks no port.
    EXPECT_EQ(udtest::join({l_head, {line(" Master0", "01"), line(" Master1", "00")}}),
              udtest::textLines<TULV::UdParserPresence>(presence(2, 2, {0x01, 0x00})));
    // The upper half of the index takes part in the comparison.
    EXPECT_EQ(udtest::join({l_head, {line(" Master0", "01")}}),
              udtest::textLines<TULV::UdParserPresence>(presence(1, 0x100000000ULL, {0x01})));

    // Port numbers of three digits and more keep their whole label.
    Bytes l_ports(200, 0x07);
    // With 200 ports and index 123, each port gives exactly one line after the heading, and only
    // the 124th port line is marked.
    Lines l_lines = udtest::textLines<TULV::UdParserPresence>(presence(200, 123, l_ports));
    ASSERT_EQ(l_head.size() + 200, l_lines.size());
    EXPECT_EQ(line(" *Master123*", "07"), l_lines[l_head.size() + 123]);
    EXPECT_EQ(line(" Master199", "07"), l_lines.back());
}

// The operation record is a 32-bit target, a 64-bit address and an operation byte. Only the lower
// 32 bits of the address are printed: 0x123456780000200A shows as "0000200A". Byte 1 reads, 0
// writes, and any other value gives the unknown heading.
TEST(HostRecordTulv, OperationHeadingAndLowerHalfOfTheAddress)
{
    const struct
    {
        uint8_t     op;
        const char* heading;
    } l_cases[] = {{1, "Tulv Read"}, {0, "Tulv Write"}, {2, "Unknown Tulv Operation"}};
    for (const auto& c : l_cases)
        EXPECT_EQ((Lines{heading(c.heading), line("Op Target", "00050003"), line("Address", "0000200A")}),
                  udtest::textLines<TULV::UdParserOperation>(
                      Buf().u32(0x00050003).u64(0x123456780000200AULL).u8(c.op)));
}

// Builds a mailbox record with fixed message id 0x12, queue 0xFFFF0002 and type 0xAB, then the
// caller's flag word, data words 1 and 0x8000000000000001, the extra-data pointer and any bytes
// after it.
Bytes mboxMessage(uint32_t i_flag, uint64_t i_extra, const Bytes& i_extraData)
{
    return Buf().u32(0x12).u32(0xFFFF0002).u32(0xAB).u32(i_flag).u64(1).u64(0x8000000000000001ULL).u64(i_extra)
        .bytes(i_extraData);
}

// Expected text lines for a mailbox record. The sync line has an empty label, and its text must
// match the parser's wording letter for letter.
Lines mboxLines(const char* i_sync, const char* i_extra)
{
    return {line("MBOX message id", "0x00000012"),
            line("MBOX queue id", "0xffff0002"),
            line("MBOX message type", "0x000000ab"),
            line("", i_sync),
            line("MBOX data[0]", "0x0000000000000001"),
            line("MBOX data[1]", "0x8000000000000001"),
            line("MBOX Extra data pointer", i_extra)};
}

// The top bit of the flag word picks the text. 0x80000000 and 0xFFFFFFFF print the synchronous
// line, while 0x7FFFFFFF and 0 print the asynchronous one.
TEST(HostRecordMbox, FlagTextAndExtraData)
{
    const char* l_sync = "MBOX mesage is synchronous";
    const char* l_async = "MBOX message is asynchronous";
    EXPECT_EQ(mboxLines(l_sync, "0x0000000000000000"),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0x80000000, 0, {})));
    EXPECT_EQ(mboxLines(l_async, "0x0000000000000000"),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0x7FFFFFFF, 0, {})));

    // A pointer with no bytes after it prints no dump; extra data without a
    // pointer is not shown.
    EXPECT_EQ(mboxLines(l_async, "0x0000000100000000"),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0, 0x100000000ULL, {})));
    // Trailing bytes are not dumped while the pointer is zero.
    EXPECT_EQ(mboxLines(l_async, "0x0000000000000000"),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0, 0, {0x55})));

    // A non-zero pointer together with trailing bytes adds an unlabelled "MBOX extra data:" line
    // and a hex dump of those bytes.
    EXPECT_EQ(udtest::join({mboxLines(l_async, "0x0000000100000000"), {line("", "MBOX extra data:")},
                            udtest::dumpLines({0x55})}),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0, 0x100000000ULL, {0x55})));
    // The dump covers all 40 trailing bytes, and the pointer prints as its own value, 0x40.
    Bytes l_extra(40, 0x41);
    EXPECT_EQ(udtest::join({mboxLines(l_sync, "0x0000000000000040"), {line("", "MBOX extra data:")},
                            udtest::dumpLines(l_extra)}),
              udtest::textLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0xFFFFFFFF, 0x40, l_extra)));
}

// In XML the two lines with empty labels (the sync text and the extra-data heading) give no
// property, and no dump appears even though two bytes follow a non-zero pointer. Each property
// name is its label with spaces and brackets dropped and the first letter lowercased.
TEST(HostRecordMbox, XmlDropsTheLinesWithoutLabel)
{
    Lines l_xml = udtest::xmlLines<MBOX::UserDetailsParserMboxMsg>(mboxMessage(0x80000000, 1, {0x55, 0x66}));
    Lines l_expected = {
        "<Property name=\"mBOXmessageid\" numericValue=\"0x00000012\"/>",
        "<Property name=\"mBOXqueueid\" numericValue=\"0xffff0002\"/>",
        "<Property name=\"mBOXmessagetype\" numericValue=\"0x000000ab\"/>",
        "<Property name=\"mBOXdata0\" numericValue=\"0x0000000000000001\"/>",
        "<Property name=\"mBOXdata1\" numericValue=\"0x8000000000000001\"/>",
        "<Property name=\"mBOXExtradatapointer\" numericValue=\"0x0000000000000001\"/>",
    };
    EXPECT_EQ(l_expected, l_xml);
}

// Only the first byte is the error code, and the second byte 0xAA is ignored. Codes 0, 2 and 7
// have names, and every other tested code, up to 255, prints as "Unknown".
TEST(HostRecordBrixo, PibErrorNumberAndName)
{
    const struct
    {
        uint8_t     code;
        const char* text;
    } l_cases[] = {
        {0, "0 (None)"},         {2, "2 (Chiplet Offline)"}, {7, "7 (Timeout)"},
        {8, "8 (Unknown)"},      {9, "9 (Unknown)"},         {128, "128 (Unknown)"},
        {255, "255 (Unknown)"},
    };
    for (const auto& c : l_cases)
        EXPECT_EQ((Lines{heading("Brixo PIB ERR"), line("Pib Err", c.text)}),
                  udtest::textLines<BRIXO::UdParserPib>(Buf{c.code, 0xAA}));
}

// The cache record holds six 64-bit values. Only whole values are printed, never more than six, so
// the seventh value 0x99 in the full data is never shown.
TEST(HostRecordBrixo, CacheMismatchShowsWholeValuesOnly)
{
    using Parser = SECUREBOOT::GRIVOK_SECURITY::UdParserGrivokCacheMismatch;
    Bytes l_full = Buf().u64(0x0000000007010800ULL).u64(0xFF).u64(0xFE).u64(0xF0).u64(0xF0).u64(0xE0).u64(0x99);
    Lines l_values = {line("Register address", "0x0000000007010800"),
                      line("Unmasked expected value", "0x00000000000000FF"),
                      line("Unmasked actual value", "0x00000000000000FE"),
                      line("Mask", "0x00000000000000F0"),
                      line("Masked expected value", "0x00000000000000F0"),
                      line("Masked actual value", "0x00000000000000E0")};
    // Data lengths cover empty data, a length short of one value, a partial third value, exactly
    // six values, and seven values.
    for (size_t l_len : {0, 7, 20, 48, 56})
    {
        Lines l_expected = {heading("Brixo cache FFDC")};
        // The number of lines is l_len / 8, capped at 6. For example, 20 bytes give 2 lines, 7
        // bytes give none, and 56 bytes give 6.
        l_expected.insert(l_expected.end(), l_values.begin(), l_values.begin() + std::min<size_t>(6, l_len / 8));
        EXPECT_EQ(l_expected, udtest::textLines<Parser>(Bytes(l_full.begin(), l_full.begin() + l_len), 1)) << l_len;
    }
    // Version 0 prints only the unknown-version heading, even with full data.
    EXPECT_EQ(Lines{heading("Brixo cache FFDC: Unknown version")}, udtest::textLines<Parser>(l_full, 0));
}

// Builds one log with a section for each record kind and checks each section body in the tool's
// report against the parser's direct output. udBody takes sections in the order they were added.
TEST(HostRecordTulv, EndToEndIstepTulvMboxAndBrixo)
{
    Bytes l_istep = Buf{0x00, 0x0A, 0x00, 0x03}.str("host_gard").u8(0);
    Bytes l_presence = presence(2, 0, {0x01, 0x02});
    Bytes l_operation = Buf().u32(0x00050003).u64(0x1000).u8(1);
    Bytes l_mbox = mboxMessage(0, 1, {0x55});
    // A single byte is enough: the PIB parser reads only the first byte.
    Bytes l_pib = Buf{0x02};
    // Two values only, so the cache section shows just the register address and the unmasked
    // expected value.
    Bytes l_cache = Buf().u64(0x0000000007010800ULL).u64(0xFF);
    Bytes l_msgData = Buf{0x01, 0x02};
    auto l_run = testutil::run({"-d", "-S"}, testlog::LogBuilder()
                                                 .creator('B')
                                                 .ud(qvfw::INITSVC_COMP_ID, INIT_SVC_UDT_ISTEP, 1, l_istep)
                                                 .ud(qvfw::TULV_COMP_ID, TULV_UDT_PRESENCE, 1, l_presence)
                                                 .ud(qvfw::TULV_COMP_ID, TULV_UDT_OPERATION, 1, l_operation)
                                                 .ud(qvfw::MBOX_COMP_ID, MBOX_UDT_MBOXMSG_DATA, 1, l_mbox)
                                                 .ud(qvfw::MBOX_COMP_ID, MBOX_UDT_MSG_DATA, 1, l_msgData)
                                                 .ud(qvfw::BRIXO_COMP_ID, BRIXO_UDT_PIB, 1, l_pib)
                                                 .ud(qvfw::BRIXO_COMP_ID, BRIXO_UDT_GRIVOK_CACHE_MISMATCH, 1, l_cache)
                                                 .build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    Lines l_report = l_run.lines();
    EXPECT_EQ(udtest::textLines<INITSERVICE::InitSvcUserDetailsParserIstep>(l_istep), udtest::udBody(l_report, 0));
    EXPECT_EQ(udtest::textLines<TULV::UdParserPresence>(l_presence), udtest::udBody(l_report, 1));
    EXPECT_EQ(udtest::textLines<TULV::UdParserOperation>(l_operation), udtest::udBody(l_report, 2));
    EXPECT_EQ(udtest::textLines<MBOX::UserDetailsParserMboxMsg>(l_mbox), udtest::udBody(l_report, 3));
    // The plain mailbox data section is shown as a blank line, a hex dump of its two bytes and
    // another blank line.
    EXPECT_EQ(udtest::join({{blank()}, udtest::dumpLines(l_msgData), {blank()}}), udtest::udBody(l_report, 4));
    EXPECT_EQ(udtest::textLines<BRIXO::UdParserPib>(l_pib), udtest::udBody(l_report, 5));
    EXPECT_EQ((Lines{heading("Brixo cache FFDC"), line("Register address", "0x0000000007010800"),
                     line("Unmasked expected value", "0x00000000000000FF")}),
              udtest::udBody(l_report, 6));
}

} // namespace
