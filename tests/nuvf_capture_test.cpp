// Capture data of the diagnostics plug-in (user data of component 0xE500,
// subsection type 1): the decompressor, the walk over chips and registers,
// damaged records, and the processor blocks inside capture data.

#include <gtest/gtest.h>

#include <nuvf/nuvfcompress.h>
#include <nuvf/nuvfdecoders.h>
#include "udparsetest.h"

using NUVF::KESTLE::NuvfCompressBuffer;
using testlog::Buf;
using testlog::Bytes;
using testlog::LogBuilder;
using testutil::blank;
using testutil::heading;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

const std::string STARS(45, '*');

// Decompresses into a buffer of exactly i_capacity bytes (so that a write or
// read past it is caught) and returns what was produced.
Bytes uncompress(const Bytes& i_in, size_t i_capacity = NUVF::KESTLE::CaptureDataSize)
{
    std::vector<uint8_t> l_in(i_in);
    std::vector<uint8_t> l_out(i_capacity, 0xEE);
    size_t l_size = i_capacity;
    NuvfCompressBuffer::uncompressBuffer(l_in.empty() ? nullptr : l_in.data(), l_in.size(),
                                         l_out.empty() ? nullptr : l_out.data(), l_size);
    EXPECT_LE(l_size, i_capacity);
    l_out.resize(std::min(l_size, i_capacity));
    return l_out;
}

// The bytes as a compressed stream of literals only.
Bytes literals(const Bytes& i_bytes)
{
    Bytes l_out;
    for (size_t i = 0; i < i_bytes.size(); ++i)
    {
        if (i % 8 == 0)
            l_out.push_back(0x00);
        l_out.push_back(i_bytes[i]);
    }
    return l_out;
}

// A capture record: the size word, then the chip blocks.
Bytes capture(const Buf& i_chips)
{
    return Buf().u32(static_cast<uint32_t>(i_chips.size())).bytes(i_chips.data());
}

testutil::RunResult runCapture(const Bytes& i_body, uint8_t i_ver)
{
    testutil::RunResult r = testutil::run({"-d", "-S"}, LogBuilder().creator('B').ud(0xE500, 1, i_ver, i_body).build());
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
}

// The lines of a capture record between the opening heading and the closing one.
Lines walkLines(const Bytes& i_body, uint8_t i_ver = 1)
{
    Lines l_body = udtest::udBody(runCapture(i_body, i_ver).lines());
    Lines l_head = {blank(), heading("NUV Capture Data"), blank()};
    if (l_body.size() < 5 || !std::equal(l_head.begin(), l_head.end(), l_body.begin()))
        return {"<no capture heading>"};
    auto l_end = std::find(l_body.begin(), l_body.end(),
                           heading(i_ver >= 2 ? "Uncompressed Capture Buffer" : "Capture Buffer"));
    if (l_end == l_body.end() || *(l_end - 1) != blank())
        return {"<no closing heading>"};
    return Lines(l_body.begin() + 3, l_end - 1);
}

// A processor block decoder's lines and result.
template <bool (*Decoder)(void*, uint32_t, VoskUsrParser&)>
Lines blockLines(const Bytes& i_block, bool* o_result)
{
    testutil::TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_block);
    *o_result = Decoder(l_copy.empty() ? nullptr : l_copy.data(), static_cast<uint32_t>(l_copy.size()), l_cap.parser);
    return l_cap.lines();
}

} // namespace

TEST(NuvfDecompress, ExampleAndItemKinds)
{
    EXPECT_EQ(uncompress({0x08, 0x61, 0x62, 0x63, 0x64, 0x00, 0x00}),
              (Bytes{0x61, 0x62, 0x63, 0x64, 0x61, 0x62, 0x63}));
    // Eight literals, then a flag byte with nothing after it.
    EXPECT_EQ(uncompress({0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00}), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // A token cut short by the end of the input ends decoding.
    EXPECT_EQ(uncompress({0x80, 0x00}), Bytes{});
    EXPECT_EQ(uncompress({0x40, 0x55, 0x00}), Bytes{0x55});
    // A run longer than what it starts from repeats the earlier bytes; the
    // longest run is 66 bytes.
    EXPECT_EQ(uncompress({0x40, 0x7A, 0x00, 0x02}), (Bytes{0x7A, 0x7A, 0x7A, 0x7A, 0x7A, 0x7A}));
    EXPECT_EQ(uncompress({0x40, 0x7A, 0x00, 0x3F}), Bytes(67, 0x7A));
    // A run from bytes not produced yet reads zeros.
    EXPECT_EQ(uncompress({0x40, 0x01, 0x00, 0x40}), (Bytes{0x01, 0, 0, 0}));
    EXPECT_EQ(uncompress({}), Bytes{});
}

TEST(NuvfDecompress, NeverLeavesItsBuffers)
{
    // A run from far beyond a small output buffer reads zeros and is cut at
    // the capacity.
    EXPECT_EQ(uncompress({0x20, 0xAA, 0xBB, 0xFF, 0xFF}, 4), (Bytes{0xAA, 0xBB, 0x00, 0x00}));
    EXPECT_EQ(uncompress({0x80, 0xFA, 0x3F}, 8), Bytes(8, 0));
    // Literals beyond the capacity are dropped.
    EXPECT_EQ(uncompress({0x00, 1, 2, 3, 4, 5, 6, 7, 8}, 3), (Bytes{1, 2, 3}));
    // No buffer: nothing produced.
    size_t l_size = 16;
    uint8_t l_out[16];
    NuvfCompressBuffer::uncompressBuffer(nullptr, 4, l_out, l_size);
    EXPECT_EQ(l_size, 0u);
    l_size = 16;
    uint8_t l_in[] = {0x00, 0x01};
    NuvfCompressBuffer::uncompressBuffer(l_in, sizeof(l_in), nullptr, l_size);
    EXPECT_EQ(l_size, 0u);
    // Every run of ones ends and stays within 2048 bytes.
    Bytes l_tokens;
    for (int i = 0; i < 200; ++i)
        l_tokens.insert(l_tokens.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(uncompress(l_tokens).size(), 2048u);
}

TEST(NuvfDecompress, OffsetsCountFromTheOldestByteOfTheWindow)
{
    Bytes l_plain;
    for (int i = 0; i < 1104; ++i)
        l_plain.push_back(static_cast<uint8_t>(i));
    Bytes l_in = literals(l_plain);
    // After 1104 bytes the window holds the last 1023: offset 0 names byte 81.
    l_in.insert(l_in.end(), {0x80, 0x00, 0x00});
    Bytes l_out = uncompress(l_in);
    ASSERT_EQ(l_out.size(), 1107u);
    EXPECT_EQ(Bytes(l_out.begin(), l_out.begin() + 1104), l_plain);
    EXPECT_EQ(Bytes(l_out.begin() + 1104, l_out.end()), (Bytes{81, 82, 83}));
    // Before 1024 bytes, offsets count from the start of the output; a run
    // reaching into its own output repeats it.
    EXPECT_EQ(uncompress({0x04, 9, 8, 7, 6, 5, 0x00, 0x81}), (Bytes{9, 8, 7, 6, 5, 7, 6, 5, 7}));
}

TEST(NuvfCapture, ChipsAndRegisters)
{
    Buf l_chips;
    l_chips.u32(0x00210001).u32(6);
    l_chips.u16(0xF3D6).u16(8).bytes({0x80, 0, 0, 0, 0, 0, 0, 0x01}); // CXAFIR of a CAPP unit
    l_chips.u16(0x506A).u16(2).bytes({0xAB, 0xCD});
    l_chips.u16(0x506A).u16(4).bytes({1, 2, 3, 4});
    l_chips.u16(0x506A).u16(5).bytes({1, 2, 3, 4, 5});
    l_chips.u16(0x1234).u16(1).bytes({0x7F}); // not a register of the unit
    l_chips.u16(0x506A).u16(0);
    l_chips.u32(0x00050000).u32(2);
    l_chips.u16(0xF3D6).u16(9).bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}); // same id, other unit
    l_chips.u16(0xFAD7).u16(4).bytes({0xDE, 0xAD, 0xBE, 0xEF});
    l_chips.u32(0x00210000).u32(0);
    l_chips.u32(0xFFFFFFFF);
    l_chips.u32(0x00070000).u32(0); // after the end marker: not walked
    Bytes l_body = capture(l_chips);

    Lines l_want = udtest::join({
        {line("capp(n0p0c1) (0x00210001)", STARS),
         line(" CXAFIR", "(0x0000000002010800) 0x80000000 0x00000001"),
         line(" CAPP_ERRSTAT_CTRL_REG", "(0x000000000201080E) 0xabcd0000 0x00000000"),
         line(" CAPP_ERRSTAT_CTRL_REG", "(0x000000000201080E) 0x01020304 0x00000000"),
         line(" CAPP_ERRSTAT_CTRL_REG", "(0x000000000201080E) 0x01020304 0x05000000"),
         line(" ", "(0x0000000000000000) 0x7f000000 0x00000000"),
         line(" CAPP_ERRSTAT_CTRL_REG", "No Data Found"),
         line("pu(n0p0) (0x00050000)", STARS),
         line(" ", "")},
        udtest::dumpLines({1, 2, 3, 4, 5, 6, 7, 8, 9}),
        {line(" GLOBAL_CS_FIR", "(0x00000000500F001C) 0xdeadbeef 0x00000000"),
         line("capp(n0p0c0) (0x00210000)", STARS)},
    });
    EXPECT_EQ(walkLines(l_body, 1), l_want);

    // Version 1: the core's dump of the section follows the closing heading.
    Lines l_v1 = udtest::udBody(runCapture(l_body, 1).lines());
    Lines l_tail = udtest::join({{blank(), heading("Capture Buffer"), blank()}, udtest::dumpLines(l_body), {blank()}});
    ASSERT_GE(l_v1.size(), l_tail.size());
    EXPECT_EQ(Lines(l_v1.end() - l_tail.size(), l_v1.end()), l_tail);

    // Version 2: the same walk over the decompressed bytes, which the plug-in
    // dumps itself; no dump of the compressed bytes follows.
    Bytes l_packed = literals(l_body);
    EXPECT_EQ(walkLines(l_packed, 2), l_want);
    Lines l_v2 = udtest::udBody(runCapture(l_packed, 2).lines());
    Lines l_tail2 = udtest::join(
        {{blank(), heading("Uncompressed Capture Buffer"), blank()}, udtest::dumpLines(l_body), {blank()}});
    ASSERT_GE(l_v2.size(), l_tail2.size());
    EXPECT_EQ(Lines(l_v2.end() - l_tail2.size(), l_v2.end()), l_tail2);
}

TEST(NuvfCapture, DamagedRecordsEndTheWalkAtTheDataEnd)
{
    const Lines l_cxa = {line("capp(n0p0c1) (0x00210001)", STARS)};
    const struct
    {
        const char* what;
        Bytes       body;
        Lines       lines;
    } l_cases[] = {
        {"record shorter than the size word", {0x00, 0x00}, {}},
        {"no chip", Buf().u32(0), {}},
        {"end marker first", capture(Buf().u32(0xFFFFFFFF).u32(0x00210001).u32(0)), {}},
        {"chip id without a count", capture(Buf().u32(0x00210001)), {}},
        {"chip count larger than the data", capture(Buf().u32(0x00210001).u32(0xFFFFFFFF).u16(0x506A).u16(1).u8(7)),
         {l_cxa[0], line(" CAPP_ERRSTAT_CTRL_REG", "(0x000000000201080E) 0x07000000 0x00000000")}},
        {"register cut short: missing bytes are zeros",
         capture(Buf().u32(0x00210001).u32(2).u16(0xF3D6).u16(8).bytes({0x11, 0x22, 0x33})),
         {l_cxa[0], line(" CXAFIR", "(0x0000000002010800) 0x11223300 0x00000000")}},
        {"register header cut short", capture(Buf().u32(0x00210001).u32(2).u16(0xF3D6)), l_cxa},
        {"size word larger than the data",
         Buf().u32(0x7FFFFFFF).u32(0x00210001).u32(1).u16(0x506A).u16(0), 
         {l_cxa[0], line(" CAPP_ERRSTAT_CTRL_REG", "No Data Found")}},
        {"size word smaller than the data: the rest is not walked",
         Buf().u32(8).u32(0x00210001).u32(1).u16(0x506A).u16(0), l_cxa},
        {"block id of zero bytes", capture(Buf().u32(0x00050000).u32(1).u16(0x7B49).u16(0)),
         {line("pu(n0p0) (0x00050000)", STARS), line(" ", "No Data Found")}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walkLines(c.body, 1), c.lines);
        EXPECT_EQ(walkLines(literals(c.body), 2), c.lines);
    }
}

TEST(NuvfCapture, RecordsLongerThanTheirDataShowTheBytesPresent)
{
    // Registers of more than 8 bytes and blocks whose stated length runs past
    // the capture bytes are shown with the bytes present (registers of up to
    // 8 bytes print their value with the missing bytes as zeros, as above).
    const std::string l_capp = line("capp(n0p0c1) (0x00210001)", STARS);
    const std::string l_mba = line("mba(n0p0c1) (0x000d0001)", STARS);
    const std::string l_pu = line("pu(n0p0) (0x00050000)", STARS);
    const Bytes l_ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const struct
    {
        const char* what;
        Bytes       body;
        Lines       lines;
    } l_cases[] = {
        {"register claiming 64 KB", capture(Buf().u32(0x00210001).u32(1).u16(0xF3D6).u16(0xFFFF).bytes(l_ten)),
         udtest::join({{l_capp, line(" CXAFIR", "")}, udtest::dumpLines(l_ten)})},
        {"register of 9 bytes with none present", capture(Buf().u32(0x00210001).u32(1).u16(0xF3D6).u16(9)),
         {l_capp, line(" CXAFIR", "")}},
        {"memory block claiming 64 KB",
         capture(Buf().u32(0x000D0001).u32(1).u16(0xC8A5).u16(0xFFFF).bytes({3, 5, 7, 1, 9})),
         {l_mba, line(" IUE COUNTS", "2"), line("Rank ", "Count"), line("---- ", "-----"), line("3    ", "5"),
          line("7    ", "1")}},
        {"memory block with none of its bytes", capture(Buf().u32(0x000D0001).u32(1).u16(0x7116).u16(7)),
         {l_mba, line(" MEM_UE_TABLE", "0"), line("   Count Type", "Rank Bank Row     Column"),
          line("   ----- -------------", "---- ---- ------- ------")}},
        {"processor block with 11 of its 12 bytes",
         capture(Buf().u32(0x00050000).u32(1).u16(0x7B49).u16(12).fill(11, 0x42)),
         udtest::join({{l_pu, line("TOD Error Data", "")}, udtest::dumpLines(Bytes(11, 0x42))})},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walkLines(c.body, 1), c.lines);
        EXPECT_EQ(walkLines(literals(c.body), 2), c.lines);
    }

    // A section of 96 bytes whose counts block claims 64 KB reports no more
    // than one whose block holds all it claims, in text and in XML.
    Bytes l_counts(72, 0x01);
    Bytes l_claims = capture(Buf().u32(0x000D0001).u32(1).u16(0xC8A5).u16(0xFFFF).bytes(l_counts));
    Bytes l_holds = capture(Buf().u32(0x000D0001).u32(1).u16(0xC8A5).u16(72).bytes(l_counts));
    Bytes l_log = LogBuilder().creator('B').ud(0xE500, 1, 1, l_claims).build();
    Bytes l_honest = LogBuilder().creator('B').ud(0xE500, 1, 1, l_holds).build();
    ASSERT_EQ(l_claims.size() + 8, 96u);
    EXPECT_EQ(walkLines(l_claims), walkLines(l_holds));
    testutil::RunResult l_text = runCapture(l_claims, 1);
    EXPECT_LE(l_text.out.size(), runCapture(l_holds, 1).out.size());
    EXPECT_LT(l_text.out.size(), 16384u);
    testutil::XmlRun l_xml = testutil::runXml(l_log);
    ASSERT_EQ(l_xml.status, 0) << l_xml.err;
    EXPECT_LE(l_xml.xml.size(), testutil::runXml(l_honest).xml.size());
    EXPECT_LT(l_xml.xml.size(), 16384u);
}

TEST(NuvfCapture, DeclinedBlocksPrintNothingMore)
{
    // A block's decoder speaks for the record even when it declines the
    // block: the record is never printed again as a register.
    const std::string l_mba = line("mba(n0p0c1) (0x000d0001)", STARS);
    Buf l_chips;
    l_chips.u32(0x000D0001).u32(3);
    l_chips.u16(0x1716).u16(7).fill(7, 0x12);       // MEM_CE_TABLE without its metadata
    l_chips.u16(0x752E).u16(2).bytes({0x12, 0x0C}); // TDCTLR_STATE_DATA_START too short for its header
    l_chips.u16(0xF3D6).u16(1).u8(0x33);            // a register after them
    Bytes l_body = capture(l_chips);
    Lines l_want = udtest::join({{l_mba, line(" TDCTLR_STATE_DATA_START", "")},
                                 udtest::dumpLines({0x12, 0x0C}),
                                 {line(" ", "(0x0000000000000000) 0x33000000 0x00000000")}});
    EXPECT_EQ(walkLines(l_body, 1), l_want);
    EXPECT_EQ(walkLines(literals(l_body), 2), l_want);

    testutil::XmlRun x = testutil::runXml(LogBuilder().creator('B').ud(0xE500, 1, 1, l_body).build());
    ASSERT_EQ(x.status, 0) << x.err;
    EXPECT_NE(x.xml.find("0x33000000 0x00000000"), std::string::npos) << x.xml;
    EXPECT_EQ(x.xml.find("0x120c0000"), std::string::npos) << x.xml;
    EXPECT_EQ(x.xml.find("0x12121212"), std::string::npos) << x.xml;
}

TEST(NuvfCapture, CompressedRecordIsCutAtTheBufferSize)
{
    // 3000 bytes of one register's data: the decompressed record stops at
    // 2048 bytes, and the register is shown with the bytes within them.
    Buf l_chips;
    l_chips.u32(0x00210001).u32(1).u16(0xF3D6).u16(3000).fill(3000, 0x5A);
    Bytes l_body = capture(l_chips);
    testutil::RunResult r = runCapture(literals(l_body), 2);
    Lines l_lines = udtest::udBody(r.lines());
    Bytes l_data(2048 - 16, 0x5A);
    Lines l_want = udtest::join({{line("capp(n0p0c1) (0x00210001)", STARS), line(" CXAFIR", "")},
                                 udtest::dumpLines(l_data)});
    EXPECT_EQ(walkLines(literals(l_body), 2), l_want);
    Bytes l_first(l_body.begin(), l_body.begin() + 2048);
    Lines l_tail = udtest::join(
        {{blank(), heading("Uncompressed Capture Buffer"), blank()}, udtest::dumpLines(l_first), {blank()}});
    ASSERT_GE(l_lines.size(), l_tail.size());
    EXPECT_EQ(Lines(l_lines.end() - l_tail.size(), l_lines.end()), l_tail);
}

TEST(NuvfCapture, ProcessorBlocksAreDecodedInPlace)
{
    Buf l_chips;
    l_chips.u32(0x00050000).u32(2);
    l_chips.u16(0x7B49).u16(12).bytes({0x9A, 0x80, 0x00, 0x00, 0, 0, 0, 1, 0, 0, 0, 2});
    l_chips.u16(0xFAD7).u16(1).bytes({0x01});
    l_chips.u32(0x00060001).u32(1);
    l_chips.u16(0xC6D1).u16(7).bytes({1, 2, 3, 4, 5, 6, 7}); // L2_LD_COLRPR_FFDC, short
    Lines l_lines = walkLines(capture(l_chips), 1);
    ASSERT_GE(l_lines.size(), 4u);
    EXPECT_EQ(l_lines[1], line("TOD Error Data", ""));
    EXPECT_EQ(l_lines[2], line("Master Path Switch by HW", "True"));
    Lines l_rest(l_lines.begin() + 13, l_lines.end());
    EXPECT_EQ(l_rest, udtest::join({{line(" GLOBAL_CS_FIR", "(0x00000000500F001C) 0x01000000 0x00000000"),
                                     line("ex(n0p0c1) (0x00060001)", STARS),
                                     line("L2_LD_COLRPR_FFDC", std::string(45, '-'))},
                                    udtest::dumpLines({1, 2, 3, 4, 5, 6, 7})}));
}

TEST(NuvfProcessorBlocks, TodErrorSummary)
{
    bool l_ok = false;
    Lines l_lines = blockLines<NUVF::KESTLE::parseTodFfdcData>({0x9A, 0x80, 0x00, 0x00, 0, 0, 0, 1, 0, 0, 0, 2}, &l_ok);
    EXPECT_TRUE(l_ok);
    EXPECT_EQ(l_lines, (Lines{line("TOD Error Data", ""), line("Master Path Switch by HW", "True"),
                              line("Host Detected TOD Error", "False"), line("Host Switched Topology", "False"),
                              line("Topology Reset Requested", "True"), line("Active Topology", "Primary Config"),
                              line("Active MDMT", "0x00000001"), line("Backup MDMT", "0x00000002"),
                              line("Active Topology Summary", "Internal Path Error"),
                              line("Active Topology M Path", "Path 0"),
                              line("Backup Topology Summary", "Unknown TOD Error"),
                              line("Backup Topology M Path", "Path 0")}));

    // Summaries 5 to 7 wrap to the texts of 0 to 2; the paths and the topology
    // flag; a longer block decodes its first 12 bytes.
    const struct
    {
        Bytes       word0;
        const char* active;
        const char* activePath;
        const char* backup;
        const char* backupPath;
        const char* topology;
    } l_cases[] = {
        {{0x07, 0xA0, 0x00, 0x00}, "Internal Path Error", "Path 0", "No Error", "Path 0", "Secondary Config"},
        {{0x05, 0xDE, 0x00, 0x00}, "No Error", "Path 1", "Master Path Error", "Path 1", "Secondary Config"},
        {{0x0B, 0x68, 0x00, 0x00}, "Slave Path Network Error", "Path 1", "Slave Path Network Error", "Path 0",
         "Primary Config"},
    };
    for (const auto& c : l_cases)
    {
        Bytes l_block = c.word0;
        l_block.insert(l_block.end(), {0xCA, 0xFE, 0xF0, 0x0D, 0, 0, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF});
        Lines l_got = blockLines<NUVF::KESTLE::parseTodFfdcData>(l_block, &l_ok);
        EXPECT_TRUE(l_ok);
        ASSERT_EQ(l_got.size(), 12u);
        EXPECT_EQ(l_got[5], line("Active Topology", c.topology));
        EXPECT_EQ(l_got[6], line("Active MDMT", "0xcafef00d"));
        EXPECT_EQ(l_got[8], line("Active Topology Summary", c.active));
        EXPECT_EQ(l_got[9], line("Active Topology M Path", c.activePath));
        EXPECT_EQ(l_got[10], line("Backup Topology Summary", c.backup));
        EXPECT_EQ(l_got[11], line("Backup Topology M Path", c.backupPath));
    }

    Bytes l_short(11, 0x42);
    EXPECT_EQ(blockLines<NUVF::KESTLE::parseTodFfdcData>(l_short, &l_ok),
              udtest::join({{line("TOD Error Data", "")}, udtest::dumpLines(l_short)}));
    EXPECT_FALSE(l_ok);
    EXPECT_EQ(blockLines<NUVF::KESTLE::parseTodFfdcData>({}, &l_ok), (Lines{line("TOD Error Data", "")}));
    EXPECT_FALSE(l_ok);
}

TEST(NuvfProcessorBlocks, CacheLineDeleteRecords)
{
    const std::string l_dashes(45, '-');
    bool l_ok = false;
    EXPECT_EQ(blockLines<NUVF::KESTLE::parseL2LdCrFfdc>({0x12, 0x34, 0x00, 0x00, 0xE0, 0x01, 0xFF, 0xC0}, &l_ok),
              (Lines{line("L2_LD_COLRPR_FFDC", l_dashes), line("   L2 LD Counts", "1"),
                     line("   L2 LD Max Allowed", "2"), line("   L2 CR Max Allowed", "3"),
                     line("   L2 CR Present", "4"), line("   L2 Error Member", "7"), line("   L2 Error DW", "0"),
                     line("   L2 Error Macro", "0"), line("   L2 Error Bank", "0"),
                     line("   L2 Error OW Select", "0"), line("   L2 Error Bit Line", "0"),
                     line("   L2 Error Is Top SA", "False"), line("   L2 Error Is Left SA", "True"),
                     line("   L2 Error Address", "1023")}));
    EXPECT_TRUE(l_ok);
    // The fields between: macro, bank, word select, bit line and top flag.
    Lines l_mid = blockLines<NUVF::KESTLE::parseL2LdCrFfdc>({0, 0, 0, 0, 0x1F, 0xFE, 0x00, 0x3F}, &l_ok);
    ASSERT_EQ(l_mid.size(), 14u);
    EXPECT_EQ(Lines(l_mid.begin() + 5, l_mid.end()),
              (Lines{line("   L2 Error Member", "0"), line("   L2 Error DW", "7"), line("   L2 Error Macro", "3"),
                     line("   L2 Error Bank", "1"), line("   L2 Error OW Select", "1"),
                     line("   L2 Error Bit Line", "15"), line("   L2 Error Is Top SA", "True"),
                     line("   L2 Error Is Left SA", "False"), line("   L2 Error Address", "0")}));

    EXPECT_EQ(blockLines<NUVF::KESTLE::parseL3LdCrFfdc>({0x00, 0x00, 0xFF, 0xE0, 0x00, 0x00, 0x40, 0x01}, &l_ok),
              (Lines{line("L3_LD_COLRPR_FFDC", l_dashes), line("   L3 LD Counts", "0"),
                     line("   L3 LD Max Allowed", "0"), line("   L3 CR Max Allowed", "0"),
                     line("   L3 CR Present", "0"), line("   L3 Error Member", "0"), line("   L3 Error DW", "0"),
                     line("   L3 Error Bank", "7"), line("   L3 Error Data Out", "255"),
                     line("   L3 Error Hashed Address", "1"), line("   L3 Error Cache Address", "1")}));
    EXPECT_TRUE(l_ok);
    Lines l_l3 = blockLines<NUVF::KESTLE::parseL3LdCrFfdc>({0xAB, 0xCD, 0x00, 0x1F, 0xFF, 0xFF, 0xFF, 0xFF}, &l_ok);
    ASSERT_EQ(l_l3.size(), 11u);
    EXPECT_EQ(Lines(l_l3.begin() + 1, l_l3.end()),
              (Lines{line("   L3 LD Counts", "10"), line("   L3 LD Max Allowed", "11"),
                     line("   L3 CR Max Allowed", "12"), line("   L3 CR Present", "13"),
                     line("   L3 Error Member", "7"), line("   L3 Error DW", "7"), line("   L3 Error Bank", "0"),
                     line("   L3 Error Data Out", "0"), line("   L3 Error Hashed Address", "4095"),
                     line("   L3 Error Cache Address", "16383")}));

    Bytes l_seven = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(blockLines<NUVF::KESTLE::parseL3LdCrFfdc>(l_seven, &l_ok),
              udtest::join({{line("L3_LD_COLRPR_FFDC", l_dashes)}, udtest::dumpLines(l_seven)}));
    EXPECT_FALSE(l_ok);
    EXPECT_EQ(blockLines<NUVF::KESTLE::parseL2LdCrFfdc>({}, &l_ok), (Lines{line("L2_LD_COLRPR_FFDC", l_dashes)}));
    EXPECT_FALSE(l_ok);
}

TEST(NuvfCapture, XmlReport)
{
    Buf l_chips;
    l_chips.u32(0x00210001).u32(1).u16(0xF3D6).u16(8).bytes({0x80, 0, 0, 0, 0, 0, 0, 0x01});
    testutil::TempDir l_dir;
    testutil::RunResult r = testutil::run({"-d", "-X", "-o", l_dir.path()},
                                          LogBuilder().creator('B').ud(0xE500, 1, 2, literals(capture(l_chips))).build());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string l_xml = testutil::readFile(l_dir.file("50000001.xml"));
    EXPECT_NE(l_xml.find("<Property name=\"CXAFIR\" stringValue=\"(0x0000000002010800) 0x80000000 0x00000001\"/>"),
              std::string::npos)
        << l_xml;
    EXPECT_NE(l_xml.find("stringValue=\"" + STARS + "\""), std::string::npos) << l_xml;
}
