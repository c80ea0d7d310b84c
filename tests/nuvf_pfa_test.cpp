// The failure-analysis record.

#include <gtest/gtest.h>

#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfpfa.h>
#include "nuvfmemtest.h"
#include "udparsetest.h"

using namespace NUVF::KESTLE;
using nuvftest::Lines;
using testlog::Buf;
using testlog::Bytes;
using testutil::blank;
using testutil::line;

namespace
{

// One MRU entry as bytes() writes it, 7 bytes long: a 32-bit callout, then single type, priority
// and GARD bytes.
struct Mru
{
    uint32_t callout;
    uint8_t  type, priority, gard;
};

// One 8-byte signature entry: the chip word, then the signature word.
struct Sig
{
    uint32_t chip, signature;
};

// A record: dump content and HUID, action word, flag word, count word,
// attention word, then the lists with the counts given (default: their sizes).
struct PfaRecord
{
    uint32_t         actions = 0x00A02042; // actions 0x00A0, severity 0x20, counter 0x42
    uint32_t         flags = 0;
    uint32_t         counts = 0x00030020;  // 3 of 32
    uint32_t         attn = 0x01030000;    // SYSTEM_CS, RECOVERABLE, GARD 0
    std::vector<Mru> mrus;
    std::vector<Sig> sigs;
    // A count of -1 writes the list's real size. Any other value is written as given, so tests can
    // state counts that disagree with the entries present.
    int64_t          mruCount = -1;
    int64_t          sigCount = -1;

    // Lays out four leading words (the last two print as DUMP Content and DUMP HUID), the four
    // header words, then each count followed by its entries, with no padding between entries.
    Bytes bytes() const
    {
        Buf l_b;
        l_b.u32(0x11111111).u32(0x22222222).u32(0xFFFFFFFE).u32(0x00050001);
        l_b.u32(actions).u32(flags).u32(counts).u32(attn);
        l_b.u32(mruCount < 0 ? uint32_t(mrus.size()) : uint32_t(mruCount));
        for (const Mru& m : mrus)
            l_b.u32(m.callout).u8(m.type).u8(m.priority).u8(m.gard);
        l_b.u32(sigCount < 0 ? uint32_t(sigs.size()) : uint32_t(sigCount));
        for (const Sig& s : sigs)
            l_b.u32(s.chip).u32(s.signature);
        return l_b;
    }
};

const char* const FLAG_LABELS[] = {
    "  DUMP",    "  UERE",      "  SUE",        "  AT_THRESHOLD", "  DEGRADED",
    "  SERVICE_CALL", "  TRACKIT", "  TERMINATE", "  LOGIT",        "  Unit CS",
    "  Using Sync'd Saved Sdc", "  Last Core Termination", "  Deferred Deconfig", "  Secondary Error",
};

// Builds the "SDC Flags" heading and one True/False line per label, so i_set needs at least 14
// entries.
Lines flagLines(const std::vector<bool>& i_set)
{
    Lines l_lines = {line("SDC Flags", "")};
    for (size_t i = 0; i < 14; ++i)
        l_lines.push_back(line(FLAG_LABELS[i], i_set[i] ? "True" : "False"));
    return l_lines;
}

// The fixed lines of the default record, up to the GARD type.
Lines fixedLines(const std::vector<bool>& i_flags = std::vector<bool>(14, false))
{
    // Every record prints these 25 lines: blank, counter, and 15 flag lines at indices 2 to 16.
    // Primary ATTN is at 17, Secondary at 18, Error Count at 19 and so on, up to GARD type at 24.
    // The tests index into them and skip them with after(…, 25).
    Lines l_lines = {blank(), line("Service Action Counter", "0x42")};
    for (const std::string& l : flagLines(i_flags))
        l_lines.push_back(l);
    for (const std::string& l :
         {line("Primary ATTN Type", "SYSTEM_CS (0x01)"), line("Secondary ATTN Type", "RECOVERABLE (0x03)"),
          line("Error Count", "3 of 32"), line("DUMP Content", "0xfffffffe"), line("DUMP HUID", "0x00050001"),
          line("VOSK Actions", "0x00a0"), line("VOSK Severity", "PREDICTIVE (0x20) "),
          line("NUV GARD Error Type", "NoGard (0x0) ")})
        l_lines.push_back(l);
    return l_lines;
}

std::string sigDesc(uint32_t i_chip, uint32_t i_sig)
{
    char l_desc[256];
    // The expected text is whatever getSigDesc returns, so the list tests check where the
    // description lands, not its wording.
    getSigDesc(i_chip, i_sig, sizeof(l_desc), l_desc);
    return l_desc;
}

Lines after(const Lines& i_lines, size_t i_count)
{
    // Drops the first i_count lines; a list shorter than that yields no lines rather than an
    // iterator past the end.
    return i_lines.size() < i_count ? Lines() : Lines(i_lines.begin() + i_count, i_lines.end());
}

TEST(NuvfPfa, FixedFieldsAndEmptyLists)
{
    PfaRecord l_rec;
    nuvftest::Printed l_p = nuvftest::text(parsePfaData, l_rec.bytes());
    EXPECT_FALSE(l_p.result);
    // Both counts are zero here, and a zero count prints no list heading at all.
    EXPECT_EQ(fixedLines(), l_p.lines);
}

TEST(NuvfPfa, FlagsAndValueTexts)
{
    PfaRecord l_rec;
    l_rec.flags = 0x00600000; // bits 22 and 21 only: no flag
    EXPECT_EQ(fixedLines(), nuvftest::text(parsePfaData, l_rec.bytes()).lines);

    // DUMP, SUE and LOGIT (labels 0, 2, 8) are bits 31, 29 and 23. Unit CS and Secondary Error
    // (labels 9, 13) are bits 20 and 16, just below the two empty bits.
    l_rec.flags = 0xA0910000; // DUMP, SUE, LOGIT, Unit CS, Secondary Error
    std::vector<bool> l_set(14, false);
    l_set[0] = l_set[2] = l_set[8] = l_set[9] = l_set[13] = true;
    EXPECT_EQ(fixedLines(l_set), nuvftest::text(parsePfaData, l_rec.bytes()).lines);

    // The actions word holds actions in its high half, severity in bits 8–15 and the counter in
    // the low byte. The attn word holds the primary type in its top byte, the secondary next and
    // the GARD type third. A code with no name prints an empty name before its hex, as severity
    // 0x22 gives " (0x22) ".
    const struct
    {
        uint32_t    actions, attn;
        const char* pri;
        const char* sec;
        const char* severity;
        const char* gard;
    } l_cases[] = {
        {0x00A02042, 0x0005E300, " (0x00)", "HOST_ATTN (0x05)", "PREDICTIVE (0x20) ", "Fatal (0xE3) "},
        {0x00A02242, 0x0402E600, "SPECIAL (0x04)", "UNIT_CS (0x02)", " (0x22) ", "Predictive (0xE6) "},
        {0x00A04042, 0x06FF0100, " (0x06)", " (0xFF)", "UNRECOVERABLE (0x40) ", " (0x1) "},
        {0x00A01042, 0x01030000, "SYSTEM_CS (0x01)", "RECOVERABLE (0x03)", "RECOVERED (0x10) ", "NoGard (0x0) "},
        {0x00A00042, 0x01030000, "SYSTEM_CS (0x01)", "RECOVERABLE (0x03)", "INFORMATIONAL (0x0) ",
         "NoGard (0x0) "},
    };
    for (const auto& c : l_cases)
    {
        l_rec.flags = 0;
        l_rec.actions = c.actions;
        l_rec.attn = c.attn;
        Lines l_lines = nuvftest::text(parsePfaData, l_rec.bytes()).lines;
        // The fixed block stays 25 lines whatever the values.
        ASSERT_EQ(25u, l_lines.size());
        EXPECT_EQ(line("Primary ATTN Type", c.pri), l_lines[17]);
        EXPECT_EQ(line("Secondary ATTN Type", c.sec), l_lines[18]);
        EXPECT_EQ(line("VOSK Severity", c.severity), l_lines[23]);
        EXPECT_EQ(line("NUV GARD Error Type", c.gard), l_lines[24]);
    }
}

TEST(NuvfPfa, MruAndSignatureLists)
{
    PfaRecord l_rec;
    // Priorities 6, 2, 1 and 0 print HIGH, MED_C, LOW and NONE, and 7 has no name. Type 1 prints
    // the callout as a HUID, type 2 (MemoryMru) adds a decoded line below, and types 0 and 9 print
    // only "(Unknown/Invalid)", with neither callout nor GARD type.
    l_rec.mrus = {
        {0x00050000, 1, 6, 0xE6},
        {0xA78C0800, 2, 2, 0x00},
        {0x12345678, 0, 1, 0xE3},
        {0x00070001, 5, 7, 0x55},
        {0x00070002, 9, 0, 0},
    };
    l_rec.sigs = {{0x00050000, 0xDD240000}, {0x00050001, 0xABCDDD04}};
    nuvftest::Printed l_p = nuvftest::text(parsePfaData, l_rec.bytes());
    EXPECT_FALSE(l_p.result);
    Lines l_expected = {
        line("NUV MRU List", "5"),
        line(" #1 HIGH", "0x00050000 (HUID) Predictive"),
        line(" #2 MED_C", "0xa78c0800 (MemoryMru) NoGard"),
        line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N "),
        line(" #3 LOW", "(Unknown/Invalid)"),
        line(" #4 Unknown Priority", "0x00070001 (PCICLK) "),
        line(" #5 NONE", "(Unknown/Invalid)"),
        line("Multi-Signature List", "2"),
        line("  0x00050000 0xdd240000", sigDesc(0x00050000, 0xDD240000)),
        line("  0x00050001 0xabcddd04", sigDesc(0x00050001, 0xABCDDD04)),
    };
    // Five entries give six lines because the MemoryMru entry takes two; GARD 0x55 has no name,
    // leaving only a trailing space.
    EXPECT_EQ(l_expected, after(l_p.lines, 25));
}

TEST(NuvfPfa, NoDataPrintsOneBlankLine)
{
    // Empty input prints a single blank line and none of the fixed fields.
    nuvftest::Printed l_p = nuvftest::text(parsePfaData, {});
    EXPECT_FALSE(l_p.result);
    EXPECT_EQ(Lines({blank()}), l_p.lines);
}

// Counts above the record's limit of 8 keep the first 8 entries; the bytes of
// the others are passed over, so the signature list is still found. Counts
// beyond the data list only the entries wholly inside it.
TEST(NuvfPfa, ListCountsKeepAtMostEightEntriesInsideTheData)
{
    PfaRecord l_rec;
    for (uint32_t i = 0; i < 10; ++i)
        l_rec.mrus.push_back({0x00050000 + i, 1, 6, 0});
    for (uint32_t i = 0; i < 9; ++i)
        l_rec.sigs.push_back({0x00050000, 0xDD000000 + i});
    Lines l_lines = after(nuvftest::text(parsePfaData, l_rec.bytes()).lines, 25);
    // Each list prints its heading plus 8 entries. The headings still show the written counts 10
    // and 9, and the entries stop at the eighth (callout 0x00050007, signature 0xDD000007). The
    // signature list appears at all only because the ninth and tenth MRU entries are skipped by
    // size.
    ASSERT_EQ(1u + 8 + 1 + 8, l_lines.size());
    EXPECT_EQ(line("NUV MRU List", "10"), l_lines[0]);
    EXPECT_EQ(line(" #8 HIGH", "0x00050007 (HUID) NoGard"), l_lines[8]);
    EXPECT_EQ(line("Multi-Signature List", "9"), l_lines[9]);
    EXPECT_EQ(line("  0x00050000 0xdd000007", sigDesc(0x00050000, 0xDD000007)), l_lines[17]);

    // Count 0xFFFFFFFF prints as -1. After the two real entries, 12 bytes remain (signature count
    // plus one entry), room for one more whole 7-byte entry; the last 5 bytes print nothing, not
    // even a signature heading. A signature count of 3 with one entry prints the heading 3 and
    // that one entry. Cutting 8 + 4 + 1 bytes removes the signature entry, its count and the last
    // byte of MRU #2, so #2 and its decoded line vanish.
    const struct
    {
        const char* what;
        int64_t     mruCount;
        int64_t     sigCount;
        size_t      cut;   // bytes removed from the end
        Lines       lines; // after the fixed lines
    } l_cases[] = {
        {"MRU count far beyond the data", 0xFFFFFFFF, -1, 0,
         {line("NUV MRU List", "-1"), line(" #1 HIGH", "0x00050000 (HUID) NoGard"),
          line(" #2 MED_C", "0xa78c0800 (MemoryMru) NoGard"),
          line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N "),
          // The signature count and entry, read as a third MRU entry.
          line(" #3 MED", "(Unknown/Invalid)")}},
        {"signature count beyond the data", -1, 3, 0,
         {line("NUV MRU List", "2"), line(" #1 HIGH", "0x00050000 (HUID) NoGard"),
          line(" #2 MED_C", "0xa78c0800 (MemoryMru) NoGard"),
          line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N "), line("Multi-Signature List", "3"), line("  0x00050000 0xdd240000", sigDesc(0x00050000, 0xDD240000))}},
        {"last MRU entry cut short", -1, -1, 8 + 4 + 1,
         {line("NUV MRU List", "2"), line(" #1 HIGH", "0x00050000 (HUID) NoGard")}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(c.what);
        PfaRecord l_short;
        l_short.mrus = {{0x00050000, 1, 6, 0}, {0xA78C0800, 2, 2, 0}};
        l_short.sigs = {{0x00050000, 0xDD240000}};
        l_short.mruCount = c.mruCount;
        l_short.sigCount = c.sigCount;
        Bytes l_bytes = l_short.bytes();
        // Cutting from the end keeps the counts bytes() wrote while their entries go missing.
        l_bytes.resize(l_bytes.size() - c.cut);
        EXPECT_EQ(c.lines, after(nuvftest::text(parsePfaData, l_bytes).lines, 25));
    }
}

// A record cut short reads the missing fields as zero, never as stale data.
TEST(NuvfPfa, ShortRecordReadsMissingFieldsAsZero)
{
    PfaRecord l_rec;
    Bytes l_bytes = l_rec.bytes();
    // 22 bytes are the 16 leading bytes, the whole action word and half the flag word. Actions
    // still print 0x00a0, while the absent count and attention words read as zero.
    l_bytes.resize(22); // the flag word cut after two bytes
    Lines l_lines = nuvftest::text(parsePfaData, l_bytes).lines;
    ASSERT_EQ(25u, l_lines.size());
    EXPECT_EQ(line("  DUMP", "False"), l_lines[3]);
    EXPECT_EQ(line("Primary ATTN Type", " (0x00)"), l_lines[17]);
    EXPECT_EQ(line("Error Count", "0 of 0"), l_lines[19]);
    EXPECT_EQ(line("VOSK Actions", "0x00a0"), l_lines[22]);

    // 3 bytes leave not even the first word whole, yet all 25 lines still print, each value zero.
    l_bytes.resize(3);
    l_lines = nuvftest::text(parsePfaData, l_bytes).lines;
    ASSERT_EQ(25u, l_lines.size());
    EXPECT_EQ(line("Service Action Counter", "0x00"), l_lines[1]);
    EXPECT_EQ(line("DUMP Content", "0x00000000"), l_lines[20]);
}

} // namespace

namespace
{

TEST(NuvfPfaLog, SubsectionFiftyOnePrintsDecodedThenDumped)
{
    PfaRecord l_rec;
    // Only bit 31 is set, which is the DUMP flag.
    l_rec.flags = 0x80000000;
    l_rec.mrus = {{0x00050000, 1, 6, 0xE6}, {0xA78C0800, 2, 2, 0xFF}};
    l_rec.sigs = {{0x00050000, 0x1234DD24}, {0x00050000, 0xABCDDD04}};
    Bytes l_body = l_rec.bytes();
    // Wraps the record as user-data subsection 51 of a log and runs the tool on it.
    Bytes l_log = testlog::LogBuilder().creator('B').ud(0xE500, 51, 1, l_body).build();
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    ASSERT_EQ(0, r.status) << r.err;
    std::vector<bool> l_flags(14, false);
    l_flags[0] = true;
    Lines l_expected = fixedLines(l_flags);
    // GARD 0xFF on the MemoryMru entry has no name, so that line ends after "(MemoryMru) ". The
    // signature texts are fixed strings here, so their decoded wording is checked too, and the
    // decoded part ends with a blank line.
    for (const std::string& l :
         {line("NUV MRU List", "2"), line(" #1 HIGH", "0x00050000 (HUID) Predictive"),
          line(" #2 MED_C", "0xa78c0800 (MemoryMru) "), line("  mba(n1p19c1) Rank:m4s0", "Sym:8 Pins:2 S:N E:N "),
          line("Multi-Signature List", "2"), line("  0x00050000 0x1234dd24", "pu(n0p0) NUV Model is not built"),
          line("  0x00050000 0xabcddd04", "pu(n0p0) Undefined error code"), blank()})
        l_expected.push_back(l);
    EXPECT_EQ(nuvftest::thenDumped(l_expected, l_body), udtest::udBody(r.lines())) << r.out;

    testutil::XmlRun x = testutil::runXml(l_log);
    ASSERT_EQ(0, x.status) << x.err;
    const std::string& l_xml = x.xml;
    // XML property names are the printed labels with spaces and '#' dropped and the first letter
    // lowercased, so "NUV MRU List" becomes nUVMRUList and " #1 HIGH" becomes 1HIGH. The flag
    // carries a booleanValue and the MRU count a numericValue.
    for (const char* l_property : {"<Property name=\"DUMP\" booleanValue=\"True\"/>",
                                   "<Property name=\"1HIGH\" stringValue=\"0x00050000 (HUID) Predictive\"/>",
                                   "<Property name=\"nUVMRUList\" numericValue=\"2\"/>",
                                   "<Property name=\"0x000500000x1234dd24\" "
                                   "stringValue=\"pu(n0p0) NUV Model is not built\"/>"})
        EXPECT_NE(l_xml.find(l_property), std::string::npos) << l_property << "\n" << l_xml;
}

} // namespace
