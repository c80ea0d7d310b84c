// Reference codes ("PS", "SS"), their placement in the report, the extended
// user header "EH" and the reference-code plug-in dispatch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <srcicallout.h>
#include <srcisrc.h>
#include <utilmem.h>
#include <voskentry.h>
#include <voskextduh.h>
#include <vosksctn.h>
#include "logbuilder.h"
#include "testutil.h"

using namespace testlog;
using namespace testutil;

using testutil::titles;

namespace
{

// Reads an SRC body (everything after the section header) from the bytes.
struct ReadSrc
{
    // Copies the bytes into data, points the memory stream at that copy and unflattens one SRC
    // body from it. Members are initialised in declaration order, so data has to come before
    // stream.
    explicit ReadSrc(const Bytes& i_body) : data(i_body), stream(data.data(), static_cast<uint32_t>(data.size()))
    {
        src.unflatten(stream);
    }
    // The stream offset after unflatten is the number of body bytes the SRC read, callout section
    // included.
    uint32_t consumed() { return stream.offset(); }

    // Owns its own copy of the bytes because stream wraps data.data(). Moving this member below
    // stream would hand the stream an empty buffer.
    Bytes   data;
    UtilMem stream;
    SrciSrc src;
};

// Matches whole lines only. A line that merely starts with i_line does not count.
bool contains(const std::vector<std::string>& i_lines, const std::string& i_line)
{
    return std::find(i_lines.begin(), i_lines.end(), i_line) != i_lines.end();
}

} // namespace

// ---- The SRC model --------------------------------------------------------------

TEST(SrcModel, ReferenceCodeParsing)
{
    // One parsing case: the eight reference-code characters and the type, reason code and progress
    // code expected from them.
    struct Case
    {
        const char* refCode;
        uint8_t     type;
        uint16_t    reason;
        uint16_t    progress;
    };
    // B1, BC, A1 and AC codes take the last four hex digits as the reason code ("B181A3C4" gives
    // type 0xB1, reason 0xA3C4). C1, CC, D1 and DC codes take them as the progress code. Lower
    // case is accepted. A dash, leading spaces, a "0x" prefix or a non-hex letter gives type 0. E1
    // keeps its type but has neither code.
    const Case l_cases[] = {
        {"B181A3C4", 0xB1, 0xA3C4, 0},      {"BC8A1234", 0xBC, 0x1234, 0}, {"bc8a1234", 0xBC, 0x1234, 0},
        {"A1000042", 0xA1, 0x0042, 0},      {"AC00FFFF", 0xAC, 0xFFFF, 0}, {"C1001234", 0xC1, 0, 0x1234},
        {"CC00ABCD", 0xCC, 0, 0xABCD},      {"D1000001", 0xD1, 0, 0x0001}, {"DC000002", 0xDC, 0, 0x0002},
        {"B1-12345", 0x00, 0, 0},           {"E1001234", 0xE1, 0, 0},      {"        ", 0x00, 0, 0},
        {"  B18100", 0x00, 0, 0},           {"0xB18100", 0x00, 0, 0},      {"GB181A3C", 0x00, 0, 0},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.refCode);
        // Characters after the eighth never take part, whatever the log holds there.
        ReadSrc r(SrcBuilder().refCode(std::string(c.refCode) + "FFFFFFFFFFFFFFFFFFFFFFFF").build());
        EXPECT_EQ(r.src.type(), c.type);
        EXPECT_EQ(r.src.reasonCode(), c.reason);
        EXPECT_EQ(r.src.ProgressCode(), c.progress);
        // The ASCII string is always 32 characters: the eight code characters followed by 24
        // spaces. The FF filler past the eighth character never appears.
        EXPECT_EQ(std::string(r.src.getAsciiString()), std::string(c.refCode) + std::string(24, ' '));
    }
}

// Each field accessor reads a fixed slice of one hex word. Every other word is left zero so a
// stray bit would show up.
TEST(SrcModel, WordAccessors)
{
    ReadSrc w3(SrcBuilder().word(3, 0x12345678).build());
    // In word 3 = 0x12345678, the module id is the second-lowest byte (0x56) and the system type
    // is the top half (0x1234). The format lives in word 2, so it reads 0 here.
    EXPECT_EQ(w3.src.moduleId(), 0x56);
    EXPECT_EQ(w3.src.SystemType(), 0x1234);
    EXPECT_EQ(w3.src.format(), 0x00);

    ReadSrc w2(SrcBuilder().word(2, 0x12345678).build());
    // The format is the low byte of word 2, and the module id is no longer set.
    EXPECT_EQ(w2.src.format(), 0x78);
    EXPECT_EQ(w2.src.moduleId(), 0x00);
    // The six state fields are the nibbles of word 2 from the top down. For 0x12345678 that gives
    // partition dump 1, IPL state 2, partition IPL type 3, SP dump 4, platform IPL mode 5 and
    // platform dump 6.
    EXPECT_EQ(w2.src.PartitionDumpStatus(), 1);
    EXPECT_EQ(w2.src.SysIplState(), 2);
    EXPECT_EQ(w2.src.ParitionIplType(), 3);
    EXPECT_EQ(w2.src.SpDumpStatus(), 4);
    EXPECT_EQ(w2.src.PlatformIplMode(), 5);
    EXPECT_EQ(w2.src.PlatformDumpStatus(), 6);

    ReadSrc w5(SrcBuilder().word(4, 0xC1001234).word(5, 0xFFFFFFFF).build());
    // Word 4 comes back whole as the last progress code.
    EXPECT_EQ(w5.src.LastProgressCode(), 0xC1001234u);
    // With word 5 all ones, the termination state is 0xB8C00000, so only those bits of word 5
    // belong to it. The clock states and the error count (its low byte) read all ones.
    EXPECT_EQ(w5.src.readTermState(), 0xB8C00000u);
    EXPECT_EQ(w5.src.ClockStates(), 0xFFFFFFFFu);
    EXPECT_EQ(w5.src.ErrorCount(), 0xFF);
    EXPECT_TRUE(w5.src.Deconfigured() && w5.src.Garded() && w5.src.getResetReload() && w5.src.getZorvTerminate() &&
                w5.src.GetAckBit() && w5.src.getPossibleRsrlBit());

    // Flags byte 0x96 sets the four flag accessors. Bit 0x20 of word 3 sets ZorvB alone, leaving
    // ZorvA clear.
    ReadSrc flags(SrcBuilder().flags(0x96).word(3, 0x20).build());
    EXPECT_TRUE(flags.src.VirtualSrc() && flags.src.TavoSELogBit() && flags.src.HypDump() && flags.src.SpcnFault());
    EXPECT_TRUE(flags.src.ZorvB());
    EXPECT_FALSE(flags.src.ZorvA());

    uint32_t l_n = 0;
    ReadSrc all(SrcBuilder().word(2, 2).word(9, 9).build());
    // The returned array always spans words 2 through 9, so index 0 is word 2 and index 7 is word
    // 9, whatever the valid count.
    const uint32_t* w = all.src.getHexData(l_n);
    EXPECT_EQ(w[0], 2u);
    EXPECT_EQ(w[7], 9u);
}

// The count byte and the callout flag together decide whether the callout section after the fixed
// 72-byte body is read.
TEST(SrcModel, WordCountDecidesTheCalloutSection)
{
    // A section with a single callout, so a read section shows up as a larger consumed size.
    const Bytes l_co = calloutSection({callout('H', "P1", {})});
    struct Case
    {
        uint8_t  countByte;
        uint8_t  flags;
        uint32_t validWords;
        bool     hasSection;
        uint32_t consumed;
    };
    // A count byte of 1 to 9 gives count minus one valid words. The section is read only when flag
    // 0x01 is set, even with zero valid words. Counts of 0 and above 9 report 8 words and never
    // read the section, whatever the flag says.
    const Case l_cases[] = {
        {9, 0x01, 8, true, 72 + static_cast<uint32_t>(l_co.size())},
        {1, 0x01, 0, true, 72 + static_cast<uint32_t>(l_co.size())},
        {5, 0x00, 4, false, 72},
        // Invalid counts: the callout section stays unread in the stream.
        {0, 0x01, 8, false, 72},
        {10, 0x01, 8, false, 72},
        {0xFF, 0x01, 8, false, 72},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(int(c.countByte));
        Bytes l_body = SrcBuilder().wordCount(c.countByte).callouts(l_co).flags(c.flags).build();
        ReadSrc r(l_body);
        // Seeded with 99 so that every case proves getHexData overwrites the count.
        uint32_t l_n = 99;
        r.src.getHexData(l_n);
        EXPECT_EQ(l_n, c.validWords);
        EXPECT_EQ(r.src.wordCountByte(), c.countByte);
        EXPECT_EQ(r.src.callouts() != nullptr, c.hasSection);
        EXPECT_EQ(r.consumed(), c.consumed);
        // The size the SRC reports for flattening must match what it actually consumed.
        EXPECT_EQ(r.src.flattenedSize(), c.consumed);
    }

    // A callout section that holds no callouts exists but adds nothing to the size.
    ReadSrc empty(SrcBuilder().callouts(Buf().u8(0xC0).u8(0).u16(1)).build());
    ASSERT_NE(empty.src.callouts(), nullptr);
    // The count comes from the section's own header, which says zero callouts.
    EXPECT_EQ(empty.src.callouts()->CalloutCount(), 0);
    EXPECT_EQ(empty.src.flattenedSize(), 72u);
}

// Every prefix of a full body is unflattened, and nothing is expected to fail. The missing bytes
// simply read as zero.
TEST(SrcModel, TruncatedBodyReadsZeros)
{
    Bytes l_full = SrcBuilder().word(2, 0x11111111).word(9, 0x99999999).refCode("B181A3C4").build();
    // Runs from the empty body up to the complete 72 bytes, including both ends.
    for (size_t n = 0; n <= l_full.size(); ++n)
    {
        ReadSrc r(Bytes(l_full.begin(), l_full.begin() + static_cast<long>(n)));
        uint32_t l_count = 0;
        const uint32_t* w = r.src.getHexData(l_count);
        // A word cut by the end keeps the bytes that arrived, from its top.
        auto l_part = [n](uint32_t i_word, size_t i_at) {
            // Word 2 starts at body offset 8 and word 9 at offset 36. For example, with n = 10,
            // two bytes of word 2 have arrived, the mask is 0xFFFF0000, and the word reads
            // 0x11110000.
            size_t l_have = n <= i_at ? 0 : std::min<size_t>(n - i_at, 4);
            return l_have == 0 ? 0u : static_cast<uint32_t>(i_word & (0xFFFFFFFFull << (32 - 8 * l_have)));
        };
        EXPECT_EQ(w[0], l_part(0x11111111, 8));
        EXPECT_EQ(w[7], l_part(0x99999999, 36));
        // The reference code starts at offset 40, and the reason code needs characters four to
        // seven. So it appears only once n reaches 48.
        EXPECT_EQ(r.src.reasonCode(), n >= 48 ? 0xA3C4 : 0);
        // Reading stops at the end of the given bytes, so the offset never passes n.
        EXPECT_EQ(r.consumed(), n);
    }
}

TEST(SrcModel, RecordInMemoryIsReadWithinItsSize)
{
    Bytes l_body = SrcBuilder().flags(0x01).refCode("B1234567").build();
    srciSrcData_t l_rec;
    // The flattened body with no callouts is exactly the size of the in-memory record, so a plain
    // copy fills it.
    ASSERT_EQ(l_body.size(), sizeof(l_rec));
    memcpy(&l_rec, l_body.data(), sizeof(l_rec));
    srcistatus_t l_status = SRCI_STATUS_FAILURE;
    SrciSrc l_src(&l_rec, l_status);
    EXPECT_EQ(l_status, SRCI_STATUS_SUCCESS);
    EXPECT_EQ(l_src.reasonCode(), 0x4567);

    // A total size above 1024 is refused.
    reinterpret_cast<uint8_t*>(&l_rec)[6] = 0x04;
    // Bytes 6 and 7 are a big-endian 16-bit size. 0x04 then 0x01 makes 0x0401, which is 1025: one
    // past the limit, and reported as corrupt.
    reinterpret_cast<uint8_t*>(&l_rec)[7] = 0x01;
    SrciSrc l_big(&l_rec, l_status);
    EXPECT_EQ(l_status, SRCI_STATUS_CORRUPT);
}

// ---- The reference-code block of the report --------------------------------------

TEST(SrcSection, ServiceProcessorFormatBlock)
{
    // Format 0xF0 in word 2 selects the service-processor layout. Every other word holds a
    // distinct pattern so each printed field can be traced back to its source.
    Bytes l_src = SrcBuilder()
                      .version(0x02)
                      .flags(0x96)
                      .wordCount(5)
                      .word(2, 0x876543F0)
                      .word(3, 0x2B4E5A30)
                      .word(4, 0xC1001234)
                      .word(5, 0x82A08405)
                      .word(6, 0x11111111)
                      .word(7, 0x22222222)
                      .word(8, 0x33333333)
                      .word(9, 0x44444444)
                      .refCode("B181A3C4")
                      .build();
    // Component 0x2700 decides both the "Created by" text and the component-specific lines at the
    // end of the block.
    RunResult r = run({"-d", "-S"}, LogBuilder().section("PS", 1, 0, 0x2700, l_src).build());
    ASSERT_EQ(r.status, 0);
    // Traced values: word 2 gives format F0 and nibbles 8 to 3 for the state fields. Word 3 gives
    // CCIN 0x2B4E, module 0x5A and bits 0x30 for side A. Word 5 gives error count 0x05. The count
    // byte 5 is printed as-is, while all eight hex words are printed regardless. Rack and Unit
    // split word 2 into its upper 24 bits and its low byte.
    const std::vector<std::string> l_expected = {
        line("Section Version", "1"),
        line("Sub-section type", "0"),
        line("Created by", "powr"),
        line("SRC Format", "0xF0"),
        line("SRC Version", "0x02"),
        line("Virtual Progress SRC", "True"),
        line("Tavo Service Event Bit", "True"),
        line("Hypervisor Dump Initiated", "True"),
        line("Power Control Net Fault", "True"),
        line("Source Service Processor", "A"),
        line("System Backplane CCIN", "0x2B4E"),
        line("Last Progress Code", "0xC1001234"),
        line("System IPL State", "0x07"),
        line("SP Dump Status", "0x05"),
        line("Platform IPL Mode", "0x04"),
        line("Platform Dump Status", "0x03"),
        line("Partition IPL Type", "0x06"),
        line("Partition Dump Status", "0x08"),
        line("Deconfigured", "True"),
        line("Garded", "False"),
        line("Error Status Flags", "Hardware CheckStop"),
        line("Clock State", "I/O Bridge Clock Domain Started"),
        line("", "Processor clocks started"),
        line("Error SRC Count", "0x05"),
        line("ResetReload", "True"),
        line("Termination", "False"),
        line("Possible RR", "False"),
        blank(),
        line("Valid Word Count", "0x05"),
        line("Module Id", "0x5A"),
        line("Reference Code", "B181A3C4"),
        line("Hex Words 2 - 5", "876543F0 2B4E5A30 C1001234 82A08405"),
        line("Hex Words 6 - 9", "11111111 22222222 33333333 44444444"),
        blank(),
        // The power component's own lines of its reference code.
        line("Ref Code", "B181A3C4"),
        line("Rack", "876543"),
        line("Unit", "F0"),
    };
    // Only the lines under the block's title are compared, in order.
    EXPECT_EQ(sectionBody(r.lines(), "Primary System Reference Code"), l_expected);
}

TEST(SrcSection, OtherFormatsPrintFewerFields)
{
    // Builds one PS block from the given words 2 and 5. It drops the first three lines, which are
    // section version, sub-section type and creator.
    auto body = [&](uint32_t i_w2, uint32_t i_w5) {
        // Word 3 sets the side bits and word 4 a progress code. Neither is printed outside the
        // 0xF0 format.
        Bytes l_src = SrcBuilder().word(2, i_w2).word(3, 0xFFFFFF30).word(4, 1).word(5, i_w5).refCode("BC8A1234").build();
        RunResult r = run({"-d", "-S"}, LogBuilder().section("PS", 1, 0, 0x2700, l_src).build());
        std::vector<std::string> l_body = sectionBody(r.lines(), "Primary System Reference Code");
        return std::vector<std::string>(l_body.begin() + 3, l_body.end());
    };
    // Every format ends with the count line (count byte 9 printed as 0x09) and the reference code.
    const std::vector<std::string> l_tail = {
        blank(),
        line("Valid Word Count", "0x09"),
        line("Reference Code", "BC8A1234"),
    };
    // Flags byte zero, so all four flag lines read False.
    const std::vector<std::string> l_flags = {
        line("SRC Version", "0x02"),         line("Virtual Progress SRC", "False"),
        line("Tavo Service Event Bit", "False"), line("Hypervisor Dump Initiated", "False"),
        line("Power Control Net Fault", "False"),
    };

    // Host-firmware format: deconfiguration, garding and the inverted acknowledgement.
    std::vector<std::string> l_e0 = {line("SRC Format", "0xE0")};
    l_e0.insert(l_e0.end(), l_flags.begin(), l_flags.end());
    l_e0.push_back(line("Deconfigured", "True"));
    l_e0.push_back(line("Garded", "True"));
    l_e0.push_back(line("Acknowledged", "False"));
    l_e0.insert(l_e0.end(), l_tail.begin(), l_tail.end());
    // In word 5 = 0x03200000, bits 25 and 24 set Deconfigured and Garded, and bit 21 prints
    // Acknowledged as False.
    std::vector<std::string> l_got = body(0x000000E0, 0x03200000);
    // Only the leading lines are compared. The hex-word lines that follow are not part of the
    // expectation.
    EXPECT_EQ(std::vector<std::string>(l_got.begin(), l_got.begin() + static_cast<long>(l_e0.size())), l_e0);
    // With bit 21 clear, the inverted acknowledgement line reads True.
    EXPECT_TRUE(contains(body(0x000000E0, 0), line("Acknowledged", "True")));

    // Any other format: only the fields every SRC has.
    std::vector<std::string> l_00 = {line("SRC Format", "0x00")};
    l_00.insert(l_00.end(), l_flags.begin(), l_flags.end());
    l_00.insert(l_00.end(), l_tail.begin(), l_tail.end());
    // Every other bit of words 2 and 5 is set, yet format 0x00 prints none of the format-specific
    // lines.
    l_got = body(0xFFFFFF00, 0xFFFFFFFF);
    EXPECT_EQ(std::vector<std::string>(l_got.begin(), l_got.begin() + static_cast<long>(l_00.size())), l_00);
}

TEST(SrcSection, ServiceProcessorSideAndProgressCode)
{
    struct Case
    {
        uint32_t    word3;
        uint32_t    word4;
        const char* side;
        bool        progressLine;
    };
    // Bit 0x10 of word 3 means side A even when 0x20 is also set, and 0x20 alone means B. With
    // neither bit, the side is Unknown. The progress line appears only for a non-zero word 4.
    const Case l_cases[] = {
        {0x00000030, 0, "A", false},
        {0x00000010, 5, "A", true},
        {0x00000020, 0, "B", false},
        {0x000000CF, 0, "Unknown", false},
    };
    for (const Case& c : l_cases)
    {
        Bytes l_src = SrcBuilder().word(2, 0xF0).word(3, c.word3).word(4, c.word4).build();
        std::vector<std::string> l_lines = run({"-d", "-S"}, LogBuilder().section("PS", 1, 0, 0x2700, l_src).build()).lines();
        EXPECT_TRUE(contains(l_lines, line("Source Service Processor", c.side))) << c.word3;
        EXPECT_EQ(contains(l_lines, line("Last Progress Code", "0x00000005")), c.progressLine);
        // A zero word 4 never prints a progress line.
        EXPECT_EQ(contains(l_lines, line("Last Progress Code", "0x00000000")), false);
    }

    // Bits 25 and 24 of word 5 lie outside the termination-state mask.
    Bytes l_src = SrcBuilder().word(2, 0xF0).word(5, 0x03000000).build();
    std::vector<std::string> l_lines = run({"-d", "-S"}, LogBuilder().section("PS", 1, 0, 0x2700, l_src).build()).lines();
    EXPECT_TRUE(contains(l_lines, line("Deconfigured", "True")));
    EXPECT_TRUE(contains(l_lines, line("Garded", "True")));
    // Those two bits do not count as error status, so the flags line falls back to "None
    // declared".
    EXPECT_TRUE(contains(l_lines, line("Error Status Flags", "None declared")));
}

TEST(SrcSection, PrimaryAndExtendedHeaderFollowTheUserHeader)
{
    // The sections are placed out of the printed order on purpose: PS and EH come after an SS, an
    // MT and a user-data section.
    Bytes l_log = LogBuilder()
                      .ud(0x2700, 1, 1, Buf().str("first"))
                      .section("SS", 1, 0, 0x2700, SrcBuilder().refCode("B1000001").build())
                      .section("MT", 1, 0, 0x2700, Buf().fixed("TYPEMODL", 8).fixed("SERIALNUMBER", 12))
                      .section("EH", 1, 0, 0x2700, ehBody(0, {}))
                      .section("SS", 1, 0, 0x2700, SrcBuilder().refCode("B1000002").build())
                      .section("PS", 1, 0, 0x2700, SrcBuilder().refCode("B1000000").build())
                      .ud(0x2700, 1, 1, Buf().str("last"))
                      .build();
    RunResult r = run({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0);
    // PS and then EH are printed straight after the user header. All other sections keep the order
    // they have in the log.
    const std::vector<std::string> l_expected = {
        "Platform Event Log - 0x50000001",   "Private Header",
        "User Header",                        "Primary System Reference Code",
        "Extended User Header",               "User Defined Data",
        "Secondary System Reference Code",    "Machine Type/Model & Serial Number",
        "Secondary System Reference Code",    "User Defined Data",
    };
    EXPECT_EQ(titles(r.lines()), l_expected);

    std::vector<std::string> l_codes;
    for (const std::string& l : r.lines())
        if (l.compare(0, 16, "| Reference Code") == 0)
            l_codes.push_back(l);
    // The primary code comes first even though it is the last SRC in the log.
    EXPECT_EQ(l_codes, (std::vector<std::string>{line("Reference Code", "B1000000"), line("Reference Code", "B1000001"),
                                                 line("Reference Code", "B1000002")}));
}

TEST(SrcSection, SecondPrimaryOrExtendedHeaderRefusesTheLog)
{
    for (const char* l_id : {"PS", "EH"})
    {
        SCOPED_TRACE(l_id);
        // The body used for both copies of the duplicated section.
        Bytes l_second = std::string(l_id) == "PS" ? SrcBuilder().build() : ehBody(0, {});
        // Three logs in one input: a valid one, one carrying the same section twice, and a valid
        // one after it.
        Bytes l_input = concat({
            LogBuilder().eid(0x1001).section("PS", 1, 0, 0x2700, SrcBuilder().build()).build(),
            LogBuilder().eid(0x1002).section(l_id, 1, 0, 0x2700, l_second).section(l_id, 1, 0, 0x2700, l_second).build(),
            LogBuilder().eid(0x1003).build(),
        });
        RunResult r = run({"-d", "-S"}, l_input);
        // Refusing a log does not change the exit status.
        EXPECT_EQ(r.status, 0);
        std::string l_out = r.out;
        EXPECT_NE(l_out.find("Platform Event Log - 0x00001001"), std::string::npos);
        EXPECT_EQ(l_out.find("Platform Event Log - 0x00001002"), std::string::npos);
        // The log after the refused one is not printed either, so processing of the input ends at
        // the refusal.
        EXPECT_EQ(l_out.find("Platform Event Log - 0x00001003"), std::string::npos);
    }
}

TEST(SrcSection, PluginIsCalledAfterTheCallouts)
{
    // Word 3 carries module 0x42. The count byte 4 means three valid words, yet word 9 still
    // reaches the plug-in.
    Bytes l_src = SrcBuilder()
                      .word(3, 0x00004200)
                      .word(9, 0xCAFEF00D)
                      .wordCount(4)
                      .refCode("B181A3C4")
                      .callouts(calloutSection({callout('H', "U1-P1", {})}))
                      .build();
    // Creator 'T' with component 0x7E00 picks the test plug-in. The third SRC uses component
    // 0x7E01.
    Bytes l_log = LogBuilder()
                      .creator('T')
                      .section("PS", 1, 0, 0x7E00, l_src)
                      .section("SS", 1, 0, 0x7E00, SrcBuilder().refCode("C1001234").build())
                      .section("SS", 1, 0, 0x7E01, SrcBuilder().build())
                      .build();
    RunResult r = runWithTestPlugins({"-d", "-S"}, l_log);
    ASSERT_EQ(r.status, 0);
    // The plug-in's lines follow the callout's location code and a blank line, and they end with a
    // divider. Test Word Count is the count byte minus one. The ASCII string is the full 32
    // characters.
    const std::vector<std::string> l_primary = {
        line("Location Code", "U1-P1"),
        blank(),
        line("Test Reason Code", "0xA3C4"),
        line("Test Module Id", "0x42"),
        line("Test Word Count", "3"),
        line("Test Word 9", "0xCAFEF00D"),
        line("Test Ascii", "B181A3C4" + std::string(24, ' ')),
        divider(),
    };
    // Starts the comparison at the first line equal to the callout's location code.
    std::vector<std::string> l_lines = from(r.lines(), line("Location Code", "U1-P1"));
    ASSERT_GE(l_lines.size(), l_primary.size());
    EXPECT_EQ(std::vector<std::string>(l_lines.begin(), l_lines.begin() + static_cast<long>(l_primary.size())),
              l_primary);

    // The secondary code of the same component reaches the plug-in; another component does not.
    std::vector<std::string> l_second = sectionBody(r.lines(), "Secondary System Reference Code", 0);
    // The default secondary body has a progress code, so the reason code is 0x0000, and its eight
    // valid words come from the default count.
    EXPECT_TRUE(contains(l_second, line("Test Reason Code", "0x0000")));
    EXPECT_TRUE(contains(l_second, line("Test Word Count", "8")));
    std::vector<std::string> l_third = sectionBody(r.lines(), "Secondary System Reference Code", 1);
    ASSERT_FALSE(l_third.empty());
    // Test Reason Code 0x0000 is absent from the SRC of component 0x7E01, so the plug-in was not
    // called for it.
    EXPECT_FALSE(contains(l_third, line("Test Reason Code", "0x0000")));

    // A log of another creator finds no plug-in for the same component.
    Bytes l_other = LogBuilder().creator('E').section("PS", 1, 0, 0x7E00, l_src).build();
    // The plug-in is selected by the creator as well as the component, so creator 'E' prints none
    // of its lines.
    EXPECT_EQ(runWithTestPlugins({"-d", "-S"}, l_other).out.find("Test Reason Code"), std::string::npos);

    // In XML the plug-in's lines land in the element of the callout section.
    TempDir l_dir;
    // The XML file is named after the log's id in hex, so id 0x77 becomes "77.xml".
    RunResult x = runWithTestPlugins({"-d", "-X", "-o", l_dir.path()}, LogBuilder().creator('T').eid(0x77).section("PS", 1, 0, 0x7E00, l_src).build());
    ASSERT_EQ(x.status, 0);
    std::vector<std::string> l_xml = from(TextCapture::splitLines(readFile(l_dir.file("./77.xml"))),
                                          "<Property name=\"testReasonCode\" numericValue=\"0xA3C4\"/>");
    // The plug-in's five properties start at index 0. Index 5 closes the callout section and index
    // 6 the primary block.
    ASSERT_GE(l_xml.size(), 7u);
    EXPECT_EQ(l_xml[5], "</CalloutSection>");
    EXPECT_EQ(l_xml[6], "</PrimarySystemReferenceCode>");
}

// ---- Extended user header --------------------------------------------------------

TEST(ExtendedUserHeader, SymptomIdLengthAndWhereTheNextSectionStarts)
{
    struct Case
    {
        uint8_t     len;
        std::string sym;
        uint32_t    flatSize;
        uint32_t    consumed;
        std::string printed;
    };
    // Eighty characters is the longest symptom id that is still read.
    const std::string l_80(80, 'S');
    // The first 76 bytes are the section header plus the fixed part. flatSize adds the declared
    // length even when it is too long (81 gives 157, 255 gives 331), but then only the 76 fixed
    // bytes are consumed and nothing is printed.
    const Case l_cases[] = {
        {0, "", 76, 76, ""},
        {3, "ABC", 79, 79, "ABC"},
        {80, l_80, 156, 156, l_80},
        // Too long: not read, not consumed.
        {81, std::string(81, 'X'), 157, 76, ""},
        {255, "", 331, 76, ""},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(int(c.len));
        // A complete EH section, header included, so Create has to dispatch on the id.
        Bytes l_sec = Buf().u16(sid("EH")).u16(8).u8(1).u8(0).u16(0x2700).bytes(ehBody(c.len, Buf().str(c.sym))).data();
        UtilMem l_stream(l_sec.data(), static_cast<uint32_t>(l_sec.size()));
        VoskEntry l_owner;
        // The section type is chosen from the id read off the stream.
        std::unique_ptr<VoskSctn> l_s(VoskSctn::Create(l_owner, l_stream));
        ASSERT_NE(dynamic_cast<VoskExtdUH*>(l_s.get()), nullptr);
        EXPECT_EQ(l_s->flatSize(), c.flatSize);
        EXPECT_EQ(l_stream.offset(), c.consumed);

        // Through the tool: the machine-type section right after the consumed bytes is read.
        Bytes l_mt = Buf().u16(sid("MT")).u16(28).u8(1).u8(0).u16(0x2700).fixed("TYPEMODL", 8).fixed("SERIALNUMBER", 12);
        // Keeps only the symptom bytes that are actually consumed. For lengths above 80, the MT
        // section then starts right after byte 76.
        Bytes l_body = ehBody(c.len, Buf().str(c.sym.substr(0, c.consumed - 76)));
        // The MT section is appended as raw bytes after the EH. Finding it proves where the EH
        // reading stopped.
        Bytes l_log = LogBuilder().sectionCount(4).section("EH", 1, 0, 0x2700, l_body).trailer(l_mt).build();
        std::vector<std::string> l_lines = run({"-d", "-S"}, l_log).lines();
        std::vector<std::string> l_eh = sectionBody(l_lines, "Extended User Header");
        // The declared length is always printed, even when the id itself is not.
        std::vector<std::string> l_tail = {line("Symptom Id Len", std::to_string(c.len)),
                                           line("Symptom Id", c.printed.substr(0, 50))};
        // The symptom id wraps every 50 characters. Eighty characters print as 50 on the first
        // line and 30 on a continuation line.
        if (c.printed.size() > 50)
            l_tail.push_back(line("", c.printed.substr(50)));
        // Eight fixed-field lines come before the symptom lines.
        ASSERT_EQ(l_eh.size(), 8 + l_tail.size());
        EXPECT_EQ(std::vector<std::string>(l_eh.begin() + 8, l_eh.end()), l_tail);
        EXPECT_TRUE(contains(l_lines, line("Machine Type Model", "TYPEMODL")));
    }
}

TEST(ExtendedUserHeader, Fields)
{
    // A released version that fills its 16 bytes; a subsystem version ending in NULs.
    Bytes l_body = ehBody(16, Buf().str("B181A3C4_01AB234"), "FW950.10_ABCDEFG", "1.0");
    // Section versions 1 and 2 print the same fields.
    for (uint8_t l_ver : {1, 2})
    {
        RunResult r = run({"-d", "-S"}, LogBuilder().section("EH", l_ver, 0, 0x2700, l_body).build());
        // Sixteen bytes fill the released-version field without any NUL, and the whole string is
        // still printed. The NULs after "1.0" are not printed.
        const std::vector<std::string> l_expected = {
            line("Section Version", std::to_string(l_ver)),
            line("Sub-section type", "0"),
            line("Created by", "powr"),
            line("Reporting Machine Type", "9080-HEX"),
            line("Reporting Serial Number", "13ABCDE"),
            line("FW Released Ver", "FW950.10_ABCDEFG"),
            line("FW SubSys Version", "1.0"),
            line("Common Ref Time", "05/17/2018 10:30:00"),
            line("Symptom Id Len", "16"),
            line("Symptom Id", "B181A3C4_01AB234"),
        };
        EXPECT_EQ(sectionBody(r.lines(), "Extended User Header"), l_expected);
    }

    // Cut short (offsets counted from the start of the section): what is
    // missing prints as zeros and empty texts.
    Bytes l_full = LogBuilder().sectionCount(3).section("EH", 1, 0, 0x2700, l_body).build();
    // Cuts fall before the subsystem version (12 and 38) and just before the last fixed byte (75).
    for (size_t l_cut : {72u + 12u, 72u + 38u, 72u + 75u})
    {
        std::vector<std::string> l_eh =
            sectionBody(run({"-d", "-S"}, Bytes(l_full.begin(), l_full.begin() + static_cast<long>(l_cut))).lines(),
                        "Extended User Header");
        // Every field line is still printed, however short the section is.
        ASSERT_EQ(l_eh.size(), 10u);
        // The symptom length is the fixed part's last byte at section offset 75, so each of these
        // cuts leaves it zero.
        EXPECT_EQ(l_eh[8], line("Symptom Id Len", "0"));
        EXPECT_EQ(l_eh[9], line("Symptom Id", ""));
        // The subsystem version prints only when the cut is at or beyond section offset 44.
        EXPECT_EQ(l_eh[6], line("FW SubSys Version", l_cut < 72 + 44 ? "" : "1.0"));
    }
}
