// The runtime data-structure records: NACA, SPIRA and tuple.

#include <gtest/gtest.h>

#include <qvfwUdIds.h>
#include <voskudP_velm.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::blank;
using testutil::heading;
using testutil::line;

namespace
{

typedef std::vector<std::string> Lines;

// The address frame followed by the structure bytes.
Bytes record(const Bytes& i_structure)
{
    // Four 32-bit address words (physical high and low, virtual high and low) precede the
    // structure; the printed byte size counts them, so it is 16 plus the structure length.
    return Buf().u32(0x00000001).u32(0x02000000).u32(0x80000000).u32(0x00001000).bytes(i_structure);
}

Lines frameLines(const char* i_heading, uint32_t i_size)
{
    // Eight hex digits plus NUL fit in this buffer.
    char l_size[16];
    snprintf(l_size, sizeof(l_size), "%.8X", i_size);
    // The blank line follows the heading, before the address fields.
    return {heading(i_heading),
            blank(),
            line("Phys Addr Hi", "00000001"),
            line("Phys Addr Lo", "02000000"),
            line("Virt Addr Hi", "80000000"),
            line("Virt Addr Lo", "00001000"),
            line("Byte Size", l_size)};
}

Lines dumped(const Bytes& i_structure)
{
    // A structure that has a dump is followed by one blank line.
    return udtest::join({udtest::dumpLines(i_structure), {blank()}});
}

TEST(HostRecordRuntime, NacaPrintsEachFieldThatLiesWithinTheStructure)
{
    // Field offsets: SPIRA-H at 0, legacy SPIRA at 0x30, legacy SPIRA size (32-bit) at 0xA0, and a
    // single byte at 0x1B7, so the full structure is 0x1B8 bytes.
    Bytes l_full = Buf().u64(0x0102030405060708ULL).fill(0x28, 0).u64(0xFFFFFFFF00000001ULL).fill(0x68, 0)
                       .u32(0x100).fill(0x1B7 - 0xA4, 0).u8(0x5A);
    ASSERT_EQ(0x1B8u, l_full.size());
    Lines l_spiraH = {line("SPIRA-H", "0102030405060708")};

    // An empty structure gives only the frame lines, with no dump and no fields.
    EXPECT_EQ(frameLines("NACA", 16), udtest::textLines<RUNTIME::UdParserNaca>(record({})));

    // Eight bytes are enough for SPIRA-H alone.
    Bytes l_eight(l_full.begin(), l_full.begin() + 8);
    EXPECT_EQ(udtest::join({frameLines("NACA", 24), dumped(l_eight), l_spiraH}),
              udtest::textLines<RUNTIME::UdParserNaca>(record(l_eight)));

    // One byte short of the last field leaves out only that field.
    Bytes l_short(l_full.begin(), l_full.end() - 1);
    // These three fields fit within the first 0x1B7 bytes.
    Lines l_three = {line("SPIRA-H", "0102030405060708"), line("Legacy Spira", "FFFFFFFF00000001"),
                     line("Legacy SPIRA size", "00000100")};
    EXPECT_EQ(udtest::join({frameLines("NACA", 16 + 0x1B7), dumped(l_short), l_three}),
              udtest::textLines<RUNTIME::UdParserNaca>(record(l_short)));

    // The byte at 0x1B7 is printed under the "Legacy Spira" label as a 16-digit value.
    EXPECT_EQ(udtest::join({frameLines("NACA", 16 + 0x1B8), dumped(l_full), l_three,
                            {line("Legacy Spira", "000000000000005A")}}),
              udtest::textLines<RUNTIME::UdParserNaca>(record(l_full)));
}

// A SPIRA structure of i_len bytes announcing i_tuples tuples, with tuples
// whose fields are numbered from i.
Bytes spira(size_t i_len, uint32_t i_tuples)
{
    Buf l_b;
    // Header offsets: eyecatcher at 2..7, version at 10..13, tuple count at 0x34..0x37; the tuples
    // begin at 0x40.
    l_b.bytes({0x00, 0x01}).str("SPIRAS").u16(0).u32(0x00000042).fill(0x34 - 14, 0).u32(i_tuples).fill(8, 0);
    // Tuples of 32 bytes (address, two 16-bit counts, two 32-bit sizes, 12 filler bytes) are
    // appended until i_len is reached; the last one may overshoot.
    for (uint32_t i = 0; l_b.size() < i_len; ++i)
        l_b.u64(0x1000000000ULL + i).u16(i).u16(i + 1).u32(0x100 * i).u32(0x80 * i).fill(12, 0xEE);
    Bytes l_bytes = l_b;
    // Trims the overshoot, and for a short i_len trims the header itself, so each length gives a
    // structure cut at exactly that byte.
    l_bytes.resize(i_len);
    return l_bytes;
}

Lines tupleLines(uint32_t i)
{
    // Buffers sized for 16, 4 and 8 hex digits plus NUL.
    char l_addr[20], l_c1[8], l_c2[8], l_s1[12], l_s2[12];
    snprintf(l_addr, sizeof(l_addr), "%.16llX", 0x1000000000ULL + i);
    snprintf(l_c1, sizeof(l_c1), "%.4X", i);
    snprintf(l_c2, sizeof(l_c2), "%.4X", i + 1);
    snprintf(l_s1, sizeof(l_s1), "%.8X", 0x100 * i);
    snprintf(l_s2, sizeof(l_s2), "%.8X", 0x80 * i);
    return {line("Address", l_addr), line("Allocated Count", l_c1), line("Actual Count", l_c2),
            line("Allocated Size", l_s1), line("Actual Size", l_s2)};
}

TEST(HostRecordRuntime, SpiraFieldsAndTuples)
{
    const struct
    {
        size_t len;
        uint32_t tuples;
        Lines fields;
    } l_cases[] = {
        {0, 0, {}},
        {7, 0, {}},
        {13, 0, {line("Eyecatcher", "SPIRAS")}},
        {14, 0, {line("Eyecatcher", "SPIRAS"), line("Version", "00000042")}},
        {0x38, 0, {line("Eyecatcher", "SPIRAS"), line("Version", "00000042"), line("Num Tuples", "00000000")}},
        // The third tuple's printed bytes are not all present.
        {0x40 + 2 * 32 + 19, 3,
         udtest::join({{line("Eyecatcher", "SPIRAS"), line("Version", "00000042"), line("Num Tuples", "00000003"),
                        line("  Tuple#", "0")},
                       tupleLines(0),
                       {line("  Tuple#", "1")},
                       tupleLines(1),
                       {line("  Tuple#", "2")}})},
        {0x40 + 20, 1,
         udtest::join({{line("Eyecatcher", "SPIRAS"), line("Version", "00000042"), line("Num Tuples", "00000001"),
                        line("  Tuple#", "0")},
                       tupleLines(0)})},
        // A count far beyond the data ends at the first missing tuple.
        {0x40 + 32, 0xFFFFFFFF,
         udtest::join({{line("Eyecatcher", "SPIRAS"), line("Version", "00000042"), line("Num Tuples", "FFFFFFFF"),
                        line("  Tuple#", "0")},
                       tupleLines(0),
                       {line("  Tuple#", "1")}})},
    };
    for (const auto& c : l_cases)
    {
        Bytes l_struct = spira(c.len, c.tuples);
        Lines l_expected = frameLines("SPIRA", static_cast<uint32_t>(16 + c.len));
        // With no structure bytes, only the frame lines are expected.
        if (c.len > 0)
            l_expected = udtest::join({l_expected, dumped(l_struct), c.fields});
        EXPECT_EQ(l_expected, udtest::textLines<RUNTIME::UdParserSpira>(record(l_struct))) << c.len;
    }

    // A NUL among the six eyecatcher bytes ends the text.
    Bytes l_struct = Buf().bytes({0, 0}).str("SP").u8(0).str("IRA").fill(4, 0);
    Lines l_lines = udtest::textLines<RUNTIME::UdParserSpira>(record(l_struct));
    EXPECT_EQ(line("Eyecatcher", "SP"), l_lines.back());
}

TEST(HostRecordRuntime, TupleRecordNeedsTwentyFourBytesForTheDumpAndThirtyTwoForTheFields)
{
    Bytes l_tuple = Buf().u64(0xAABBCCDD00112233ULL).u16(2).u16(1).u32(0x40).u32(0x20).fill(12, 0);
    Lines l_fields = {line("Address", "AABBCCDD00112233"), line("Allocated Count", "0002"),
                      line("Actual Count", "0001"), line("Allocated Size", "00000040"),
                      line("Actual Size", "00000020")};
    // Dump and fields are expected from 24 and 32 bytes respectively, so even 20 bytes, which hold
    // every printed field, show only the frame.
    for (size_t l_len : {0, 20, 23, 24, 31, 32})
    {
        Bytes l_struct(l_tuple.begin(), l_tuple.begin() + l_len);
        Lines l_expected = frameLines("Tuple", static_cast<uint32_t>(16 + l_len));
        if (l_len >= 24)
            l_expected = udtest::join({l_expected, dumped(l_struct)});
        if (l_len >= 32)
            l_expected = udtest::join({l_expected, l_fields});
        EXPECT_EQ(l_expected, udtest::textLines<RUNTIME::UdParserTuple>(record(l_struct))) << l_len;
    }
}

TEST(HostRecordRuntime, EndToEnd)
{
    Bytes l_naca = record(Buf().u64(0x0102030405060708ULL));
    Bytes l_spira = record(spira(0x60, 1));
    Bytes l_other = Buf{1, 2, 3};
    auto l_run = testutil::run({"-d", "-S"}, testlog::LogBuilder()
                                                 .creator('B')
                                                 .ud(qvfw::RUNTIME_COMP_ID, RUNTIME_UDT_NACA, 1, l_naca)
                                                 .ud(qvfw::RUNTIME_COMP_ID, RUNTIME_UDT_SPIRA, 1, l_spira)
                                                 .ud(qvfw::RUNTIME_COMP_ID, 4, 1, l_other)
                                                 .build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    EXPECT_EQ(udtest::textLines<RUNTIME::UdParserNaca>(l_naca), udtest::udBody(l_run.lines(), 0));
    EXPECT_EQ(udtest::textLines<RUNTIME::UdParserSpira>(l_spira), udtest::udBody(l_run.lines(), 1));
    // Subtype 4 is expected as a plain hex dump framed by blank lines.
    EXPECT_EQ(udtest::join({{blank()}, udtest::dumpLines(l_other), {blank()}}), udtest::udBody(l_run.lines(), 2));
}

} // namespace
