// The memory blocks of capture data.

#include <gtest/gtest.h>

#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfhash.h>
#include <nuvf/nuvfmemblocks.h>
#include <nuvf/nuvfmemmru.h>
#include <nuvf/nuvfpfa.h>
#include "nuvfmemtest.h"
#include "udparsetest.h"

using namespace NUVF::KESTLE;
using nuvftest::Lines;
using nuvftest::Printed;
using testlog::Buf;
using testlog::Bytes;
using testutil::line;

namespace
{

// Wraps a decoder that also takes a target type in the three-argument nuvftest::Decoder form by
// capturing the type. This lets MCA and MBA variants of one decoder sit in the same case tables as
// the plain decoders.
nuvftest::Decoder withType(bool (*i_fn)(void*, uint32_t, VoskUsrParser&, TARGETING::TYPE), TARGETING::TYPE i_type)
{
    return [i_fn, i_type](void* d, uint32_t n, VoskUsrParser& p) { return i_fn(d, n, p, i_type); };
}

nuvftest::Decoder tdState(const char* i_name)
{
    uint16_t l_id = static_cast<uint16_t>(NUVF::Util::hashString(i_name));
    return [l_id](void* d, uint32_t n, VoskUsrParser& p) { return parseTdCtlrStateData(d, n, p, l_id); };
}

// Concatenates line groups in the given order, so an expected output can be written as title,
// fixed header and rows.
Lines join(std::initializer_list<Lines> i_parts)
{
    Lines l_all;
    for (const Lines& l : i_parts)
        l_all.insert(l_all.end(), l.begin(), l.end());
    return l_all;
}

const Lines UE_HEAD = {line("   Count Type", "Rank Bank Row     Column"),
                       line("   ----- -------------", "---- ---- ------- ------")};

TEST(NuvfMemBlocks, UeTable)
{
    // One seven-byte row. The title line carries the number of whole rows found.
    Printed l_p = nuvftest::text(parseMemUeTable, {0x05, 0x3A, 0x85, 0x01, 0x23, 0xF9, 0x45});
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(join({{line(" MEM_UE_TABLE", "1")}, UE_HEAD,
                    {line("      5  SCRUB_UE     ", "m4s1 0x1f 0x10123  0x145")}}),
              l_p.lines);

    // Two rows and six bytes of a third, which is not shown; types outside 1 to 4.
    Bytes l_two = {0xFF, 0x0F, 0xE3, 0xFF, 0xFF, 0x07, 0xFF, 0x01, 0x5C, 0x00, 0x00, 0x00, 0x00, 0x00,
                   1, 2, 3, 4, 5, 6};
    l_p = nuvftest::text(parseMemUeTable, l_two);
    // Both type values here fall outside 1 to 4 and print UNKNOWN, padded to the same width as the
    // named types so the data column stays aligned.
    EXPECT_EQ(join({{line(" MEM_UE_TABLE", "2")}, UE_HEAD,
                    {line("    255  UNKNOWN      ", "m7s0 0x00 0x3ffff  0x1ff"),
                     line("      1  UNKNOWN      ", "m0s0 0x00 0x00000  0x000")}}),
              l_p.lines);

    const struct
    {
        uint8_t     type;
        const char* text;
    } l_types[] = {{0x1, "SCRUB_MPE    "}, {0x2, "FETCH_MPE    "}, {0x3, "SCRUB_UE     "}, {0x4, "FETCH_UE     "}};
    // The type sits in the high nibble of the second byte (c.type << 4). lines[3] is the first
    // row, after the title and the two header lines.
    for (const auto& c : l_types)
    {
        l_p = nuvftest::text(parseMemUeTable, {0x01, uint8_t(c.type << 4), 0, 0, 0, 0, 0});
        ASSERT_EQ(4u, l_p.lines.size());
        EXPECT_EQ(line(std::string("      1  ") + c.text, "m0s0 0x00 0x00000  0x000"), l_p.lines[3]);
    }

    // Three bytes are less than one row. The decoder still succeeds and prints the title with
    // count 0 and the header alone.
    l_p = nuvftest::text(parseMemUeTable, {1, 2, 3});
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(join({{line(" MEM_UE_TABLE", "0")}, UE_HEAD}), l_p.lines);
}

const Lines CE_HEAD = {line("   A H Count RC", "Rank P Bank Row     Column DRAM Pins S E Site"),
                       line("   - - ----- ----", "---- - ---- ------- ------ ---- ---- - - ------")};

// A CE table of one row on an MBA (metadata 0x80 | mbaPos << 6, card type).
Bytes ceTable(uint8_t i_meta, uint8_t i_card, uint8_t i_flags, uint8_t i_dramByte, uint8_t i_rankByte)
{
    // Eight bytes of metadata (meta byte, card byte, six filler bytes) followed by one nine-byte
    // row. Only the flags, DRAM and rank bytes vary between callers. The fixed bytes print in
    // every case as count 12, pins 0x81 and column 0x156.
    return Buf()
        .u8(i_meta).u8(i_card).fill(6, 0xEE)
        .u8(0x0C).u8(i_flags).u8(i_dramByte).u8(0x81).u8(i_rankByte).u8(0x12).u8(0x34).u8(0x29).u8(0x56);
}

TEST(NuvfMemBlocks, CeTable)
{
    // The header half of each expected row holds the two Y/N flags, the count and the card letter.
    // The data half holds rank, port, bank, row, column, DRAM, pins, the S and E flags and the
    // site, which is empty where no site text exists.
    const struct
    {
        const char* what;
        Bytes       block;
        const char* header;
        const char* data;
    } l_cases[] = {
        // Card A, port A (MBA 0, port select 0), rank 0, 8-bit DRAM 7: symbol 28,
        // DQ 22, DRAM site 2.
        {"8-bit DRAM site", ceTable(0x80, 0, 0x00, 0xC7, 0x05), "   Y Y   12  A  ",
         "m0s1 0 0x05 0x11234  0x156    7 0x81 N N DA07"},
        {"no site at DRAM 18", ceTable(0x80, 0, 0x00, 0x52, 0x05), "   Y N   12  A  ",
         "m0s1 0 0x05 0x11234  0x156   18 0x81 N N "},
        // Card B (4-bit), port D (MBA 1, port select 1), rank 4, nibble 35:
        // symbol 70, DQ 0 ... spared: DQ 72, DRAM site 18.
        {"4-bit spared DRAM", ceTable(0xC0, 1, 0x05, 0x23, 0x90), "   N N   12  B  ",
         "m4s4 1 0x05 0x01234  0x156   35 0x81 Y N DD5SP"},
        {"no table for rank 2", ceTable(0x80, 0, 0x00, 0x07, 0x45), "   N N   12  A  ",
         "m2s1 0 0x05 0x11234  0x156    7 0x81 N N "},
        {"invalid card", ceTable(0x80, 7, 0x01, 0x07, 0x05), "   N N   12    ",
         "m0s1 1 0x05 0x11234  0x156    7 0x81 N N "},
        {"not an MBA", ceTable(0x40, 0, 0x07, 0x07, 0x05), "   N N   12   ",
         "m0s1   0x05 0x11234  0x156    7 0x81 Y Y "},
        // Card A read as 8-bit: DRAM 17, ECC spare turns symbol 68 into 0 (DQ 70), site 8.
        {"ECC spare", ceTable(0x80, 0, 0x02, 0x11, 0x05), "   N N   12  A  ",
         "m0s1 0 0x05 0x11234  0x156   17 0x81 N Y DA09"},
    };
    // SCOPED_TRACE tags any failure with the case name, since all cases share one EXPECT.
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        Printed l_p = nuvftest::text(parseMemCeTable, c.block);
        EXPECT_TRUE(l_p.result);
        EXPECT_EQ(join({{line(" MEM_CE_TABLE", "1")}, CE_HEAD, {line(c.header, c.data)}}), l_p.lines);
    }

    // Metadata alone is a valid table of zero rows.
    Bytes l_meta = Buf().u8(0x80).u8(0).fill(6, 0);
    EXPECT_EQ(join({{line(" MEM_CE_TABLE", "0")}, CE_HEAD}), nuvftest::text(parseMemCeTable, l_meta).lines);
    Bytes l_partial = ceTable(0x80, 0, 0, 0xC7, 0x05);
    // Sixteen bytes are the metadata plus eight of the row's nine bytes. The partial row is
    // dropped and the count stays 0.
    l_partial.resize(16);
    EXPECT_EQ(join({{line(" MEM_CE_TABLE", "0")}, CE_HEAD}), nuvftest::text(parseMemCeTable, l_partial).lines);
    // Seven bytes are shorter than the metadata. The decoder fails and prints nothing, not even
    // its title.
    l_meta.resize(7);
    Printed l_p = nuvftest::text(parseMemCeTable, l_meta);
    EXPECT_FALSE(l_p.result);
    EXPECT_TRUE(l_p.lines.empty());
}

TEST(NuvfMemBlocks, IueCountsAndRetryTable)
{
    // Rank/count byte pairs. Five bytes hold two whole pairs, and the odd trailing byte is
    // ignored.
    Printed l_p = nuvftest::text(parseIueCounts, {0x03, 0x05, 0x07, 0x01, 0x09});
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(Lines({line(" IUE COUNTS", "2"), line("Rank ", "Count"), line("---- ", "-----"), line("3    ", "5"),
                     line("7    ", "1")}),
              l_p.lines);

    // The first byte states the entry count. Each entry takes two bytes.
    l_p = nuvftest::text(parseMemRceTable, {0x01, 0x64, 0x02});
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(Lines({line(" MEM_RCE_TABLE", "1"), line("", "rank = m3s1  count = 2")}), l_p.lines);

    // Without even the count byte the decoder fails and prints nothing.
    l_p = nuvftest::text(parseMemRceTable, {});
    EXPECT_FALSE(l_p.result);
    EXPECT_TRUE(l_p.lines.empty());
}

// A retry table that states more entries than it holds lists those wholly inside it.
TEST(NuvfMemBlocks, RetryTableListsOnlyEntriesInsideTheBlock)
{
    // The title always shows the stated count. In the first case 255 is stated, and the five bytes
    // after it hold two whole entries, so the trailing 0xAA is dropped. In the third case 0 is
    // stated, so the bytes that follow are not listed.
    const struct
    {
        Bytes block;
        Lines lines;
    } l_cases[] = {
        {{0xFF, 0x64, 0x02, 0xE0, 0x09, 0xAA},
         {line(" MEM_RCE_TABLE", "255"), line("", "rank = m3s1  count = 2"), line("", "rank = m7s0  count = 9")}},
        {{0x03}, {line(" MEM_RCE_TABLE", "3")}},
        {{0x00, 0x64, 0x02}, {line(" MEM_RCE_TABLE", "0")}},
    };
    for (const auto& c : l_cases)
        EXPECT_EQ(c.lines, nuvftest::text(parseMemRceTable, c.block).lines);
}

TEST(NuvfMemBlocks, DramRepairs)
{
    // Three ranks, 4-bit DRAMs, spare DRAMs.
    Bytes l_block = {0x3C, 0x01, 0, 5, 72, 10, 71, 0xFF, 1, 0x80, 0, 0, 0, 0, 4, 1, 2, 3, 4, 5};
    Printed l_p = nuvftest::text(parseDramRepairsData, l_block);
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(Lines({line(" DRAM_REPAIRS_DATA", "3"), line("", "Rank: 0 CM:  5 SM: -- Sp0: 10 Sp1: 71 EccSp: --"),
                     line("", "Rank: 1 CM: -- SM:  0 Sp0:  0 Sp1:  0 EccSp:  0"),
                     line("", "Rank: 4 CM:  1 SM:  2 Sp0:  3 Sp1:  4 EccSp:  5")}),
              l_p.lines);

    // 8-bit DRAMs without spares: only the marks.
    l_p = nuvftest::text(parseDramRepairsData, {0x10, 0x00, 2, 7, 8, 9, 10, 11});
    // Without spares each record is three bytes (rank, CM, SM). One rank is stated, so only the
    // first record is listed and 9, 10, 11 are left unread.
    EXPECT_EQ(Lines({line(" DRAM_REPAIRS_DATA", "1"), line("", "Rank: 2 CM:  7 SM:  8")}), l_p.lines);

    char l_text[10];
    const struct
    {
        uint8_t     value;
        const char* text;
    } l_symbols[] = {{0, " 0"}, {5, " 5"}, {71, "71"}, {72, "--"}, {255, "--"}};
    for (const auto& c : l_symbols)
    {
        // The output is a two-character field: 0 to 71 right-aligned, 72 and above "--".
        getDramRepairSymbolStr(c.value, l_text, sizeof(l_text));
        EXPECT_STREQ(c.text, l_text);
    }
}

// A rank count above the records the block holds lists the whole records only;
// a block too short for its header reads the rest of the header as zero.
TEST(NuvfMemBlocks, DramRepairsListOnlyRanksInsideTheBlock)
{
    const struct
    {
        Bytes block;
        Lines lines;
    } l_cases[] = {
        {{0xF0, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {line(" DRAM_REPAIRS_DATA", "15"), line("", "Rank: 1 CM:  2 SM:  3")}},
        {{0x20}, {line(" DRAM_REPAIRS_DATA", "2")}},
        {{}, {}},
    };
    // In the first case the title shows the stated 15 although only one rank is listed. A one-byte
    // block reads the rest of its header as zero and lists nothing. An empty block prints nothing
    // at all.
    for (const auto& c : l_cases)
        EXPECT_EQ(c.lines, nuvftest::text(parseDramRepairsData, c.block).lines);
}

TEST(NuvfMemBlocks, BadDqBitmapAndVpdRepairs)
{
    Bytes l_mca = {0x00, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x00, 0xFF};
    Printed l_p = nuvftest::text(withType(parseBadDqBitmap, TARGETING::TYPE_MCA), l_mca);
    EXPECT_TRUE(l_p.result);
    // An MCA entry is a rank byte and ten bytes printed as one hex run.
    EXPECT_EQ(Lines({line(" BAD_DQ_BITMAP", "R:0  0123456789abcdef00ff")}), l_p.lines);

    // The same bytes from an MBA are shorter than its entry of 21 bytes.
    l_p = nuvftest::text(withType(parseBadDqBitmap, TARGETING::TYPE_MBA), l_mca);
    EXPECT_TRUE(l_p.result);
    // Too short for one entry, the decoder still succeeds: it prints the title with an empty
    // value, then a hex dump of every byte.
    EXPECT_EQ(join({{line(" BAD_DQ_BITMAP", "")}, nuvftest::dump(l_mca)}), l_p.lines);

    Bytes l_mba = Buf().u8(5).fill(10, 0x11).fill(10, 0x22).u8(6);
    // A 21-byte MBA entry is a rank byte and two ten-byte halves printed apart. The trailing byte
    // 6 is not part of any entry.
    l_p = nuvftest::text(withType(parseBadDqBitmap, TARGETING::TYPE_MBA), l_mba);
    EXPECT_EQ(Lines({line(" BAD_DQ_BITMAP", "R:5  11111111111111111111  22222222222222222222")}), l_p.lines);

    // VPD repairs: as many whole entries as the block holds.
    Bytes l_vpd = Buf(l_mca).u8(7).fill(10, 0xA5).u8(1);
    // Twenty-two bytes make two whole 11-byte MCA entries.
    l_p = nuvftest::text(withType(parseDramRepairsVpd, TARGETING::TYPE_MCA), l_vpd);
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(Lines({line(" DRAM_REPAIRS_VPD", "2"), line("", "R:0  0123456789abcdef00ff"),
                     line("", "R:7  a5a5a5a5a5a5a5a5a5a5")}),
              l_p.lines);
    l_p = nuvftest::text(withType(parseDramRepairsVpd, TARGETING::TYPE_MBA), l_vpd);
    // Read as MBA entries of 21 bytes, only one fits. Its second half begins with the second MCA
    // entry's rank byte 07.
    EXPECT_EQ(Lines({line(" DRAM_REPAIRS_VPD", "1"), line("", "R:0  0123456789abcdef00ff  07a5a5a5a5a5a5a5a5a5")}),
              l_p.lines);
}

TEST(NuvfMemBlocks, TdControllerState)
{
    Printed l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_START"), {0x12, 0x0C, 0x40});
    EXPECT_TRUE(l_p.result);
    // A phase without a name prints as blanks of the phase field's width.
    EXPECT_EQ(Lines({line(" TDCTLR_STATE_DATA_START", ""), line("   Version", "IPL"), line("   TD Type", "TPS_EVENT"),
                     line("   TD Phase", "          "), line("   Target Rank", "m1s0")}),
              l_p.lines);

    // Version 2, rank m7s5, phase 2, type 0 (VCM), two queued requests:
    // TPS on m3s6, then type 5 on m1s2.
    // bits: 0010 111 101 0010 0000 0010 | 011 110 0001 | 001 010 0101 | pad
    Bytes l_queue = {0x2F, 0x48, 0x09, 0xE1, 0x29, 0x40};
    l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_END"), l_queue);
    EXPECT_TRUE(l_p.result);
    EXPECT_EQ(Lines({line(" TDCTLR_STATE_DATA_END", ""), line("   Version", "RT "), line("   TD Type", "VCM_EVENT"),
                     line("   TD Phase", "TD_PHASE_2"), line("   Target Rank", "m7  "),
                     line("   TD Request", "TPS_EVENT on m3s6"), line("   TD Request", "          on     ")}),
              l_p.lines);

    // Two bytes: too short for the header; the queue cut short: dumped after the header lines.
    l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_END"), {0x12, 0x0C});
    EXPECT_FALSE(l_p.result);
    EXPECT_EQ(join({{line(" TDCTLR_STATE_DATA_END", "")}, nuvftest::dump({0x12, 0x0C})}), l_p.lines);
    Bytes l_cut(l_queue.begin(), l_queue.begin() + 5);
    // Five bytes keep the whole header but cut the queue.
    l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_END"), l_cut);
    EXPECT_FALSE(l_p.result);
    // The title and four header lines are printed before the dump, and the result is false.
    ASSERT_EQ(5u + nuvftest::dump(l_cut).size(), l_p.lines.size());
    EXPECT_EQ(line("   Target Rank", "m7  "), l_p.lines[4]);

    // Version and type outside their lists.
    l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_START"), {0x30, 0x00, 0xC0});
    EXPECT_EQ(Lines({line(" TDCTLR_STATE_DATA_START", ""), line("   Version", "   "),
                     line("   TD Type", "INVALID_EVENT"), line("   TD Phase", "TD_PHASE_0"),
                     line("   Target Rank", "n/a ")}),
              l_p.lines);
}

TEST(NuvfMemBlocks, NoDataIsNotDecoded)
{
    // Every decoder in this list fails on zero bytes and prints nothing.
    const nuvftest::Decoder l_decoders[] = {
        parseMemUeTable, parseMemCeTable, parseIueCounts, parseMemRceTable, parseDramRepairsData,
        withType(parseDramRepairsVpd, TARGETING::TYPE_MCA), withType(parseBadDqBitmap, TARGETING::TYPE_MBA),
    };
    for (const auto& l_decoder : l_decoders)
    {
        Printed l_p = nuvftest::text(l_decoder, {});
        EXPECT_FALSE(l_p.result);
        EXPECT_TRUE(l_p.lines.empty());
    }
    // The TD decoder is the exception: it prints its title before finding the block empty, and
    // still fails.
    Printed l_p = nuvftest::text(tdState("TDCTLR_STATE_DATA_START"), {});
    EXPECT_FALSE(l_p.result);
    EXPECT_EQ(Lines({line(" TDCTLR_STATE_DATA_START", "")}), l_p.lines);
}

TEST(NuvfMemBlocks, CaptureBlocksAreChosenByTheHashOfTheirNames)
{
    const struct
    {
        const char* name;
        Bytes       block;
        std::string first;
    } l_cases[] = {
        {"MEM_UE_TABLE", {}, line(" MEM_UE_TABLE", "0")},
        {"MEM_CE_TABLE", Bytes(8, 0), line(" MEM_CE_TABLE", "0")},
        {"IUE_COUNTS", {}, line(" IUE COUNTS", "0")},
        {"MEM_RCE_TABLE", {0}, line(" MEM_RCE_TABLE", "0")},
        {"DRAM_REPAIRS_DATA", {0}, line(" DRAM_REPAIRS_DATA", "0")},
        {"DRAM_REPAIRS_VPD", Bytes(11, 0), line(" DRAM_REPAIRS_VPD", "1")},
        {"BAD_DQ_BITMAP", Bytes(11, 0), line(" BAD_DQ_BITMAP", "R:0  00000000000000000000")},
        {"TDCTLR_STATE_DATA_START", Bytes(3, 0), line(" TDCTLR_STATE_DATA_START", "")},
        {"TDCTLR_STATE_DATA_END", Bytes(3, 0), line(" TDCTLR_STATE_DATA_END", "")},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.name);
        // The dispatcher sees the same 16-bit truncation of the name hash that the decoders use.
        uint16_t l_id = static_cast<uint16_t>(NUVF::Util::hashString(c.name));
        testutil::TextCapture l_cap;
        Bytes l_copy = c.block;
        // reserve(1) gives even an empty vector an allocation, so data() is non-null for the empty
        // blocks.
        l_copy.reserve(1);
        EXPECT_TRUE(parseMemCaptureBlock(l_id, l_copy.data(), static_cast<uint32_t>(l_copy.size()), l_cap.parser,
                                         TARGETING::TYPE_MCA));
        Lines l_lines = l_cap.lines();
        ASSERT_FALSE(l_lines.empty());
        EXPECT_EQ(c.first, l_lines[0]);
    }
    // A block that its decoder declines is still a block: nothing is printed
    // for it, and the caller prints nothing in its place.
    testutil::TextCapture l_declined;
    uint8_t l_seven[7] = {};
    EXPECT_TRUE(parseMemCaptureBlock(static_cast<uint16_t>(NUVF::Util::hashString("MEM_CE_TABLE")), l_seven,
                                     sizeof(l_seven), l_declined.parser, TARGETING::TYPE_MCA));
    EXPECT_TRUE(l_declined.lines().empty());

    testutil::TextCapture l_cap;
    uint8_t l_byte = 0;
    // A name this dispatcher does not handle returns false and prints nothing.
    EXPECT_FALSE(parseMemCaptureBlock(static_cast<uint16_t>(NUVF::Util::hashString("TOD_ERROR_DATA")), &l_byte, 1,
                                      l_cap.parser, TARGETING::TYPE_MCA));
    EXPECT_TRUE(l_cap.lines().empty());
}

} // namespace

namespace
{

// A register record of capture data.
Buf& record(Buf& io_b, const char* i_name, const Bytes& i_data)
{
    // A capture record is the 16-bit name hash, a 16-bit data length, then the data.
    return io_b.u16(static_cast<uint16_t>(NUVF::Util::hashString(i_name))).u16(static_cast<uint16_t>(i_data.size()))
        .bytes(i_data);
}

TEST(NuvfMemBlocksLog, CaptureDataPrintsMemoryBlocksDecoded)
{
    Bytes l_bitmap = Buf().u8(1).fill(10, 0x0F).fill(10, 0xF0);
    Bytes l_ce = ceTable(0x80, 0, 0x00, 0xC7, 0x05);
    Bytes l_vpd = Buf().u8(2).fill(10, 0x5A);
    Buf l_chips;
    // Each chip starts with its id and the number of records that follow it.
    l_chips.u32(0x000D0001).u32(3);
    record(l_chips, "BAD_DQ_BITMAP", l_bitmap);
    record(l_chips, "MEM_CE_TABLE", l_ce);
    record(l_chips, "IUE_COUNTS", {0x04, 0x09});
    l_chips.u32(0x00240003).u32(2);
    record(l_chips, "DRAM_REPAIRS_VPD", l_vpd);
    record(l_chips, "TDCTLR_STATE_DATA_START", {0x12, 0x0C});
    // An all-ones word where a chip id would come ends the chip list.
    l_chips.u32(0xFFFFFFFF);
    // The section body is the length of the chip data followed by that data.
    Bytes l_body = Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips);
    Bytes l_log = testlog::LogBuilder().creator('B').ud(0xE500, 1, 1, l_body).build();

    // The bitmap decodes as a 21-byte MBA entry because the decoder is given the type of the chip
    // it belongs to. The VPD record under the mca chip decodes as one 11-byte entry.
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(0, r.status) << r.err;
    const std::string l_stars = "*********************************************";
    Lines l_expected = join({
        {line("mba(n0p0c1) (0x000d0001)", l_stars),
         line(" BAD_DQ_BITMAP", "R:1  0f0f0f0f0f0f0f0f0f0f  f0f0f0f0f0f0f0f0f0f0"), line(" MEM_CE_TABLE", "1")},
        CE_HEAD,
        {line("   Y Y   12  A  ", "m0s1 0 0x05 0x11234  0x156    7 0x81 N N DA07"), line(" IUE COUNTS", "1"),
         line("Rank ", "Count"), line("---- ", "-----"), line("4    ", "9"),
         line("mca(n0p0c3) (0x00240003)", l_stars), line(" DRAM_REPAIRS_VPD", "1"),
         line("", "R:2  5a5a5a5a5a5a5a5a5a5a"), line(" TDCTLR_STATE_DATA_START", "")},
        // Too short for its header: dumped, and nothing more for the record.
        nuvftest::dump({0x12, 0x0C}),
        {testutil::blank(), testutil::heading("Capture Buffer")},
    });
    // Output is compared from the first expected line on, skipping whatever the log prints before
    // the capture data.
    Lines l_lines = testutil::from(r.lines(), l_expected[0]);
    ASSERT_GE(l_lines.size(), l_expected.size()) << r.out;
    EXPECT_EQ(l_expected, Lines(l_lines.begin(), l_lines.begin() + l_expected.size())) << r.out;

    testutil::XmlRun x = testutil::runXml(l_log);
    ASSERT_EQ(0, x.status) << x.err;
    const std::string& l_xml = x.xml;
    // Each property name is the left-hand text of its line with spaces and punctuation removed, so
    // " BAD_DQ_BITMAP" becomes BADDQBITMAP and "   Y Y   12  A  " becomes YY12A.
    for (const char* l_property :
         {"<Property name=\"BADDQBITMAP\" stringValue=\"R:1  0f0f0f0f0f0f0f0f0f0f  f0f0f0f0f0f0f0f0f0f0\"/>",
          "<Property name=\"MEMCETABLE\" numericValue=\"1\"/>",
          "<Property name=\"YY12A\" stringValue=\"m0s1 0 0x05 0x11234  0x156    7 0x81 N N DA07\"/>"})
        EXPECT_NE(l_xml.find(l_property), std::string::npos) << l_property << "\n" << l_xml;
}

} // namespace

namespace
{

// Every decoder, given every prefix of a record and records of random bytes,
// stays within the bytes it is given: each run gets a copy of exactly their
// size, so that the sanitizer build catches a read past them.
TEST(NuvfMemBlocks, DamagedRecordsStayInsideTheirData)
{
    Bytes l_pfa = Buf().fill(32, 0x5A).u32(9).fill(63, 0x02).u32(0xFFFFFFFF).fill(16, 0xA5);
    Bytes l_ext = Buf().u32(0xA7CC8880).u8(0).u8(0xE0).fill(78, 0xFF);
    // resize cuts the record to exactly 80 bytes.
    l_ext.resize(80);
    const struct
    {
        const char*       name;
        nuvftest::Decoder decoder;
        Bytes             record;
    } l_cases[] = {
        {"UE table", parseMemUeTable, Bytes(3 * 7, 0xFF)},
        {"CE table", parseMemCeTable, Buf().u8(0xC0).u8(1).fill(6, 0).fill(27, 0xFF)},
        {"IUE counts", parseIueCounts, Bytes(5, 0xFF)},
        {"retry table", parseMemRceTable, Buf().u8(0xFF).fill(7, 0xFF)},
        {"DRAM repairs", parseDramRepairsData, Buf().u8(0xFC).u8(0).fill(20, 0xFF)},
        {"VPD repairs", withType(parseDramRepairsVpd, TARGETING::TYPE_MBA), Bytes(50, 0xFF)},
        {"bad-DQ bitmap", withType(parseBadDqBitmap, TARGETING::TYPE_MBA), Bytes(25, 0xFF)},
        {"TD state", tdState("TDCTLR_STATE_DATA_END"), Bytes(21, 0xFF)},
        {"failure analysis", parsePfaData, l_pfa},
        {"extended memory unit", parseExtMemMru, l_ext},
    };
    // A fixed seed makes the random records the same on every run.
    uint32_t l_seed = 12345;
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.name);
        // Every length from zero to the whole record, each copied into a vector of exactly that
        // size.
        for (size_t l_len = 0; l_len <= c.record.size(); ++l_len)
            nuvftest::text(c.decoder, Bytes(c.record.begin(), c.record.begin() + l_len));
        for (int l_round = 0; l_round < 200; ++l_round)
        {
            // Lengths cycle through 0 to 96.
            Bytes l_random(l_round % 97);
            for (uint8_t& l_byte : l_random)
            {
                // Linear congruential step. Bits 16 to 23 of the state give each byte, avoiding
                // the short-period low bits.
                l_seed = l_seed * 1103515245 + 12345;
                l_byte = static_cast<uint8_t>(l_seed >> 16);
            }
            nuvftest::text(c.decoder, l_random);
        }
    }
}

} // namespace
