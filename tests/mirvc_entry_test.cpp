// The embedded controller's user data (component 0x2A00, logs of the service
// processor): dispatch by subsection type, error-log entries with callouts,
// user-details block and user-detail entries, exception records, and what
// damaged records of each kind show.

#include <gtest/gtest.h>

#include <algorithm>
#include <voskplugincenter.h>
#include "mirvctest.h"

using namespace testlog;
using testutil::blank;
using testutil::heading;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

using namespace mirvctest;

// Builds the expected lines of an entry header for the given hex entry ID. The fixed checksum,
// version and reason-code lines come first, then the caller's severity, extended RC, action and
// callout-count lines, so each test supplies only what varies.
Lines entryHeaderLines(const std::string& i_entryId, const Lines& i_severityActions)
{
    Lines l_out = {blank(),
                   heading("MIRV Error Log - 0x" + i_entryId),
                   blank(),
                   line("Header", ""),
                   line("CheckSum", "0xBEEF"),
                   line("Version", "0x01"),
                   line("Entry Id", "0x" + i_entryId),
                   line("Reason Code", "0x11")};
    l_out.insert(l_out.end(), i_severityActions.begin(), i_severityActions.end());
    return l_out;
}

// Builds the expected user-details block. The caller gives the lines from the component to the
// state, plus the committed and chain-size texts. Module ID 0x0C15, the three user data words and
// the total log size of 300 are fixed. Index 3 is the Module Id line, which
// CodesPrintTheirNamesOrTheValue overwrites for other IDs.
Lines userDetailLines(const Lines& i_compRoleState, const std::string& i_committed, const std::string& i_chainSize)
{
    Lines l_out = {blank(), line("User Detail", ""), line("Version", "0x02"), line("Module Id", "0x0C15")};
    l_out.insert(l_out.end(), i_compRoleState.begin(), i_compRoleState.end());
    Lines l_rest = {line("Committed", i_committed),          line("User Data 1", "0x000000A1"),
                    line("User Data 2", "0x000000B2"),       line("User Data 3", "0x000000C3"),
                    line("Total Log Size", "300"),           line("User Details Size", i_chainSize)};
    l_out.insert(l_out.end(), l_rest.begin(), l_rest.end());
    return l_out;
}

// Expected header lines of one user-detail entry: its type as a name, or as hex when the type has
// none (type 9 gives "0x09"), and its data size in decimal.
Lines entryLines(const std::string& i_type, const std::string& i_size)
{
    return {blank(), line("User Detail Entry", ""), line("Version", "0x01"), line("User Detail Type", i_type),
            line("Size", i_size)};
}

// A whole entry: three callout slots, the second one empty, and a chain of
// a binary, an error-history, an unknown and a trace entry.
Bytes fullEntry()
{
    // The four entries carry 8 data bytes, and the expected User Details Size is 24. That leaves
    // 16 bytes of entry headers, four per entry.
    Bytes l_chain = concat({udEntry(3, {0xCA, 0xFE}), udEntry(4, {0x01, 0x02, 0x03}), udEntry(9, {0x09}),
                            udEntry(1, {0x54, 0x52})});
    // Entry 0x42 has severity 2, action byte 0x89 and a callout count of 3. The middle slot has
    // priority 0, and the expected lines show it skipped, so only two callouts print. The block
    // gets module 0x0C15, role 1, state 3, committed 0 and the chain's byte count.
    return concat({entryHeader(0x42, 2, 0x89, 3), calloutSlot(2, 0x04, 3), calloutSlot(1, 0x10203, 0),
                   calloutSlot(1, 0x10203, 1),
                   userDetails(0x0C15, 1, 3, 0, static_cast<uint16_t>(l_chain.size())), l_chain});
}

// Action byte 0x89 yields three flag names, each after the first on a line with an empty label.
// The trace entry prints an "Unparsed MIRV trace data" line before its dump, while the other
// entries go straight to theirs.
Lines fullEntryLines()
{
    return udtest::join({
        entryHeaderLines("42", {line("Severity", "Unrecoverable"), line("Extended RC", "0x1234"),
                                line("Actions Flags", "Consolidate Errors"), line("", "Manufacturing Error"),
                                line("", "Reset Required"), line("Callout Count", "0x03")}),
        {blank(), line("Callout(s)", ""), line("Type", "MIRV SubComponent ID"), line("Component Id", "Over Temperature"),
         line("Priority", "High"), line("Type", "HOM Unit ID"), line("Value", "0x0000000000010203"),
         line("Priority", "Low")},
        userDetailLines({line("MIRV Logging Component", "TOVIK"), line("FClip History", "0x00000005"),
                         line("TimeStamp", "0x1122334455667788"), line("MIRV Id", "0x07"), line("Role", "Master"),
                         line("State", "Active")},
                        "FALSE", "24"),
        entryLines("Binary Data", "2"),
        udtest::dumpLines({0xCA, 0xFE}),
        entryLines("Error History Data", "3"),
        udtest::dumpLines({0x01, 0x02, 0x03}),
        entryLines("0x09", "1"),
        udtest::dumpLines({0x09}),
        entryLines("Trace Data", "2"),
        {line("Unparsed MIRV trace data", "")},
        udtest::dumpLines({0x54, 0x52}),
    });
}

// The lines of the i_occurrence-th user-data section of a report after its
// three header lines, up to the end of that section.
Lines udSection(const Lines& i_report, int i_occurrence = 0)
{
    auto l_it = i_report.begin();
    // Each pass finds the next heading. Later passes start one past the previous match so that the
    // same heading is not found twice.
    for (int i = 0; i <= i_occurrence; ++i)
    {
        l_it = std::find(i == 0 ? l_it : l_it + 1, i_report.end(), heading("User Defined Data"));
        // A heading that is not found leaves l_it at the end. So this returns empty both when the
        // report has fewer sections than asked and when fewer than five lines follow the heading.
        if (i_report.end() - l_it < 5)
            return {};
    }
    // Skips the heading and the four lines after it, so the result starts at the section's own
    // data.
    l_it += 5;
    // The section ends at the divider before the next section's heading or
    // at the report's last divider.
    auto l_end = std::find(l_it, i_report.end(), heading("User Defined Data"));
    // With no later heading, the search runs backwards from the end for the last divider. base()
    // of that reverse iterator points just past the divider, so l_end - 1 below is the divider
    // itself.
    if (l_end == i_report.end())
        l_end = std::find(std::make_reverse_iterator(l_end), std::make_reverse_iterator(l_it), testutil::divider())
                    .base();
    // Stopping one line before l_end drops the closing divider in both cases.
    return Lines(l_it, l_end - 1);
}

// Runs the tool with the given arguments on the log bytes, using a fresh temporary directory as
// the working directory.
testutil::RunResult runTool(const std::vector<std::string>& i_args, const Bytes& i_log)
{
    testutil::TempDir l_dir; // a working directory without string files
    return testutil::run(i_args, i_log, l_dir.path());
}

// Builds a log whose creator defaults to 'E' and whose header components are COMP. Each pair gives
// one user-data section's subsection type and body, always at version 1. The dispatch cases below
// show that version 1 is the only one at which subsection 0 is decoded.
Bytes mirvLog(const std::vector<std::pair<uint8_t, Bytes>>& i_sections, char i_creator = 'E')
{
    LogBuilder l_b;
    l_b.creator(i_creator).phComp(COMP).uhComp(COMP);
    for (const auto& s : i_sections)
        l_b.ud(COMP, s.first, 1, s.second);
    return l_b.build();
}

} // namespace

TEST(MirvcEntry, ReportShowsHeaderFilledCalloutsUserDetailsAndEveryEntry)
{
    // -d makes the tool print the decoded report, which udSection then cuts down to the first
    // user-data section's body.
    auto r = runTool({"-d"}, mirvLog({{0, fullEntry()}}));
    ASSERT_EQ(r.status, 0) << r.err;
    expectLines(udSection(r.lines()), fullEntryLines());
}

TEST(MirvcEntry, OtherCreatorsAndKindsFallBackToTheDump)
{
    // The same bytes in a log of the host firmware reach no decoder.
    auto r = runTool({"-d"}, mirvLog({{0, fullEntry()}}, 'B'));
    // The section is expected to end with the dump of the whole entry followed by one closing
    // line. The size check keeps the iterator arithmetic below inside the vector.
    Lines l_section = testutil::sectionBody(r.lines(), "User Defined Data");
    Lines l_dump = udtest::dumpLines(fullEntry());
    ASSERT_GE(l_section.size(), l_dump.size() + 2);
    EXPECT_EQ(Lines(l_section.end() - static_cast<long>(l_dump.size()) - 1, l_section.end() - 1), l_dump);

    struct Case
    {
        uint8_t sst;
        uint8_t ver;
        bool    handled;
        Lines   head; // the first lines printed
    };
    // A 16-byte exception record (1+1+1+2+1+2+4+4 bytes) whose length field is 16. The same bytes
    // are offered under each subsection type and version below.
    const Bytes l_exc = Buf().u8(1).u8(2).u8(0xE0).u16(16).u8(0).u16(0x55).u32(1).u32(2);
    // Subsection 0 is decoded only at version 1; versions 2 and 0 print nothing. Type 2 prints its
    // trace-size line yet reports not handled. Types 0xE0, 0xE7 and 0xFF decode as exception
    // records at any version. Types 0xC0, 0x01 and 0x15 print nothing.
    const Case l_cases[] = {
        {0, 2, false, {}},
        {0, 0, false, {}},
        {2, 1, false, {line("MIRV Trace Size", "16")}},
        {0xE0, 1, true, {blank(), heading("MIRV Exception Data")}},
        {0xE7, 9, true, {blank(), heading("MIRV Exception Data")}},
        {0xFF, 0, true, {blank(), heading("MIRV Exception Data")}},
        {0xC0, 1, false, {}},
        {0x01, 1, false, {}},
        {0x15, 1, false, {}},
    };
    for (const Case& c : l_cases)
    {
        Printed p = text(l_exc, c.sst, c.ver);
        EXPECT_EQ(p.handled, c.handled) << int(c.sst);
        ASSERT_GE(p.lines.size(), c.head.size());
        EXPECT_EQ(Lines(p.lines.begin(), p.lines.begin() + static_cast<long>(c.head.size())), c.head) << int(c.sst);
        // An empty head means the decoder must print no line at all, not merely none at the start.
        if (c.head.empty())
        {
            EXPECT_TRUE(p.lines.empty()) << int(c.sst);
        }
    }
    // A trace buffer in XML is left to the core without a line.
    Printed x = decode<testutil::XmlCapture>(l_exc, 2);
    // The XML capture gets no element for a trace buffer, and the section is reported as not
    // handled.
    EXPECT_FALSE(x.handled);
    EXPECT_TRUE(x.lines.empty());
}

// Each case is an entry with no callouts and an empty chain, and every printed line is compared.
// Known codes must print their names and unknown ones their hex value.
TEST(MirvcEntry, CodesPrintTheirNamesOrTheValue)
{
    struct Case
    {
        uint8_t  severity;
        uint8_t  actions;
        uint16_t modId;
        uint8_t  role;
        uint8_t  state;
        uint8_t  committed;
        Lines    headerLines;  // severity, extended RC, actions
        Lines    detailLines;  // component to state
        const char* committedText;
    };
    auto details = [](const std::string& i_comp, const std::string& i_role, const std::string& i_state) {
        return Lines{i_comp, line("FClip History", "0x00000005"), line("TimeStamp", "0x1122334455667788"),
                     line("MIRV Id", "0x07"), line("Role", i_role), line("State", i_state)};
    };
    const std::string TOVIK = line("MIRV Logging Component", "TOVIK");
    // Committed bytes 1 and 0x80 both print True, and 0 prints FALSE. Action byte 0x86 prints only
    // Reset Required, while 0x06 alone prints 0x06. Module 0x0E7F names CMDH, and 0x1F00 prints
    // under "MIRV Component" as a value.
    const Case l_cases[] = {
        {0, 0x01, 0x0C15, 0, 0, 1,
         {line("Severity", "Informational"), line("Extended RC", "0x1234"), line("Actions Flags", "Consolidate Errors")},
         details(TOVIK, "Slave", "No Change"), "True"},
        {1, 0x08, 0x0C15, 2, 6, 0x80,
         {line("Severity", "Predictive"), line("Extended RC", "0x1234"), line("Actions Flags", "Manufacturing Error")},
         details(TOVIK, "Backup Master", "Standby Observation"), "True"},
        {3, 0x86, 0x0C15, 1, 4, 0,
         {line("Severity", "CallHome Data"), line("Extended RC", "0x1234"), line("Actions Flags", "Reset Required")},
         details(TOVIK, "Master", "Safe"), "FALSE"},
        {4, 0x06, 0x1F00, 3, 7, 0,
         {line("Severity", "0x04"), line("Extended RC", "0x1234"), line("Actions Flags", "0x06")},
         details(line("MIRV Component", "0x1F00"), "0x03", "0x07"), "FALSE"},
        {0xAB, 0x00, 0x0E7F, 0xFF, 5, 0,
         {line("Severity", "0xAB"), line("Extended RC", "0x1234"), line("Actions Flags", "0x00")},
         details(line("MIRV Logging Component", "CMDH"), "0xFF", "Reset"), "FALSE"},
    };
    for (const Case& c : l_cases)
    {
        Bytes l_entry = concat({entryHeader(0x05, c.severity, c.actions, 0), userDetails(c.modId, c.role, c.state,
                                                                                         c.committed, 0)});
        // The module ID line shows the whole ID, the component line its high byte.
        Lines l_expected = udtest::join({entryHeaderLines("05", c.headerLines),
                                         {line("Callout Count", "0x00"), blank(), line("Callout(s)", "")}});
        Lines l_block = userDetailLines(c.detailLines, c.committedText, "0");
        char l_mod[8];
        // Four uppercase hex digits, e.g. 0x0E7F, replace the fixed 0x0C15 at index 3 of the
        // block.
        snprintf(l_mod, sizeof(l_mod), "0x%04X", c.modId);
        l_block[3] = line("Module Id", l_mod);
        l_expected = udtest::join({l_expected, l_block});
        Printed p = text(l_entry, 0);
        EXPECT_TRUE(p.handled);
        EXPECT_EQ(p.lines, l_expected) << int(c.severity);
    }
}

TEST(MirvcEntry, CalloutsShowTypeValueAndPriority)
{
    struct Case
    {
        uint8_t  type;
        uint64_t value;
        uint8_t  priority;
        Lines    lines; // empty: the slot is skipped
    };
    // Priorities 3, 2 and 1 print High, Medium and Low; others print in hex. A type-2 value prints
    // a component name when it has one (0x04, 0xFF01, 0x05) and 16 hex digits otherwise. A slot
    // with type 0 or priority 0 prints nothing, so its neighbours follow each other directly.
    const Case l_cases[] = {
        {2, 0x04, 3, {line("Type", "MIRV SubComponent ID"), line("Component Id", "Over Temperature"), line("Priority", "High")}},
        {2, 0xFF01, 2, {line("Type", "MIRV SubComponent ID"), line("Component Id", "Firmware"), line("Priority", "Medium")}},
        {2, 0x05, 1, {line("Type", "MIRV SubComponent ID"), line("Component Id", "OverSubscription"), line("Priority", "Low")}},
        {2, 0x107, 1, {line("Type", "MIRV SubComponent ID"), line("Component Id", "0x0000000000000107"), line("Priority", "Low")}},
        {1, 0x10203, 9, {line("Type", "HOM Unit ID"), line("Value", "0x0000000000010203"), line("Priority", "0x09")}},
        {7, 0x8000000000000001ULL, 1, {line("Type", "0x07"), line("Value", "0x8000000000000001"), line("Priority", "Low")}},
        {0, 0x04, 3, {}},
        {2, 0x04, 0, {}},
    };
    for (const Case& c : l_cases)
    {
        // The slot sits between two filled ones; the block always follows all three.
        Bytes l_entry = concat({entryHeader(0x01, 0, 0, 3), calloutSlot(1, 1, 1), calloutSlot(c.type, c.value, c.priority),
                                calloutSlot(1, 2, 2), userDetails(0x0C15, 0, 0, 0, 0)});
        Printed p = text(l_entry, 0);
        // Only the lines from the Callout(s) heading on are kept. The check below compares a
        // prefix running up to the version line of the user-details block, so the slots must be
        // followed straight by the block.
        Lines l_callouts = testutil::from(p.lines, line("Callout(s)", ""));
        Lines l_expected = udtest::join({{line("Callout(s)", ""), line("Type", "HOM Unit ID"),
                                          line("Value", "0x0000000000000001"), line("Priority", "Low")},
                                         c.lines,
                                         {line("Type", "HOM Unit ID"), line("Value", "0x0000000000000002"),
                                          line("Priority", "Medium"), blank(), line("User Detail", ""),
                                          line("Version", "0x02")}});
        ASSERT_GE(l_callouts.size(), l_expected.size());
        EXPECT_EQ(Lines(l_callouts.begin(), l_callouts.begin() + static_cast<long>(l_expected.size())), l_expected)
            << int(c.type) << " " << int(c.priority);
    }
}

TEST(MirvcEntry, ChainEndsByItsDeclaredSizeAndTheData)
{
    auto entryTail = [](const Printed& p) { return testutil::from(p.lines, line("User Details Size", "")); };
    Bytes l_head = concat({entryHeader(0x01, 0, 0, 0)});
    struct Case
    {
        const char* what;
        uint16_t    chainSize;
        Bytes       chain;
        int         entries; // "User Detail Entry" lines
        Lines       tail;    // the last lines
    };
    // The cases expect an entry to be read only while more than 4 declared bytes remain. Declared
    // 4 or 0 reads none, and declared 8 stops after the 4-byte empty entry. An entry overrunning
    // the declared size prints whole. With 0xFFFF the chain stops where the data ends: data size
    // 0x7FFF prints as 32767 with just the two bytes present dumped, and two stray bytes too short
    // for a header are dumped as they are.
    const Case l_cases[] = {
        {"declared 4: no entry", 4, udEntry(3, {1, 2, 3, 4}), 0, {line("User Details Size", "4")}},
        {"declared 0: no entry", 0, udEntry(3, {1}), 0, {line("User Details Size", "0")}},
        {"a size-0 entry leaves 4", 8, concat({udEntry(3, {}), udEntry(3, {7})}), 1,
         udtest::join({entryLines("Binary Data", "0")})},
        {"an entry past the declared size is shown whole, then the chain ends", 6,
         concat({udEntry(3, {1, 2, 3, 4, 5, 6}), udEntry(3, {7})}), 1,
         udtest::join({entryLines("Binary Data", "6"), udtest::dumpLines({1, 2, 3, 4, 5, 6})})},
        {"zero-size entries up to a huge declared size end with the data", 0xFFFF,
         concat({udEntry(3, {}), udEntry(3, {}), udEntry(3, {})}), 3, entryLines("Binary Data", "0")},
        {"entry data past the section: its header and the bytes that are there", 0xFFFF,
         udEntry(3, {9, 8}, 0x7FFF), 1, udtest::join({entryLines("Binary Data", "32767"), udtest::dumpLines({9, 8})})},
        {"a header cut short: the bytes that are there", 0xFFFF, Bytes{1, 3}, 0, udtest::dumpLines({1, 3})},
    };
    for (const Case& c : l_cases)
    {
        Bytes l_entry = concat({l_head, userDetails(0x0C15, 0, 0, 0, c.chainSize), c.chain});
        Printed p = text(l_entry, 0);
        EXPECT_TRUE(p.handled) << c.what;
        Lines l_tail = entryTail(p);
        EXPECT_EQ(std::count(p.lines.begin(), p.lines.end(), line("User Detail Entry", "")), c.entries) << c.what;
        ASSERT_GE(p.lines.size(), c.tail.size()) << c.what;
        // Only the last lines are compared, so the check holds however many lines come before the
        // chain.
        EXPECT_EQ(Lines(p.lines.end() - static_cast<long>(c.tail.size()), p.lines.end()), c.tail) << c.what;
    }
}

TEST(MirvcEntry, EveryCutOfAnEntryShowsWhatLiesWithinTheData)
{
    const Bytes l_full = fullEntry();
    const Lines l_fullLines = fullEntryLines();
    // Every prefix is tried, from empty up to and including the whole entry.
    for (size_t l_len = 0; l_len <= l_full.size(); ++l_len)
    {
        Bytes l_cut(l_full.begin(), l_full.begin() + static_cast<long>(l_len));
        Printed p = text(l_cut, 0);
        EXPECT_TRUE(allBoxed(p.lines)) << l_len;
        // The entry header is 12 bytes; any shorter prefix is declined outright.
        if (l_len < 12)
        {
            // Without its header the entry is left to the core's dump.
            EXPECT_FALSE(p.handled) << l_len;
            EXPECT_TRUE(p.lines.empty()) << l_len;
            continue;
        }
        EXPECT_TRUE(p.handled) << l_len;
        ASSERT_FALSE(p.lines.empty());
        // The lines printed are those of the whole entry up to where the data
        // ends, then a dump of the bytes of the part that was cut.
        size_t l_same = 0;
        // Counts the leading lines that match the full report. Every line after them must be a
        // dump line starting with "|   ".
        while (l_same < p.lines.size() && l_same < l_fullLines.size() && p.lines[l_same] == l_fullLines[l_same])
            ++l_same;
        Lines l_rest(p.lines.begin() + static_cast<long>(l_same), p.lines.end());
        // The uncut entry must reproduce the full report with nothing left over.
        if (l_len == l_full.size())
        {
            EXPECT_TRUE(l_rest.empty());
        }
        for (const std::string& l : l_rest)
            EXPECT_EQ(l.substr(0, 4), "|   ") << l_len << ": " << l;
    }
    // Cut inside the second callout slot: the first callout, then the bytes
    // from the second slot on.
    Bytes l_cut(l_full.begin(), l_full.begin() + 30);
    Printed p = text(l_cut, 0);
    EXPECT_EQ(testutil::from(p.lines, line("Callout(s)", "")),
              udtest::join({{line("Callout(s)", ""), line("Type", "MIRV SubComponent ID"),
                             line("Component Id", "Over Temperature"), line("Priority", "High")},
                            udtest::dumpLines(Bytes(l_full.begin() + 24, l_full.begin() + 30))}));
    // A callout count far beyond the data.
    Bytes l_many = concat({entryHeader(0x01, 0, 0, 255), calloutSlot(1, 1, 1)});
    Printed m = text(l_many, 0);
    EXPECT_EQ(testutil::from(m.lines, line("Callout(s)", "")),
              (Lines{line("Callout(s)", ""), line("Type", "HOM Unit ID"), line("Value", "0x0000000000000001"),
                     line("Priority", "Low")}));
}

TEST(MirvcException, HeaderFieldsThenTheWholeRecord)
{
    // The length field says 0x0102 (258) though the record is 17 bytes long. Code 0xE6 has no
    // name, so no name line follows it. After the fields, the whole record, header bytes included,
    // is dumped under "Exception Data".
    const Bytes l_rec = Buf().u8(0x21).u8(0x02).u8(0xE6).u16(0x0102).u8(0).u16(0x0055).u32(0xDEADBEEF).u32(0xFFF40000).u8(0x77);
    Printed p = text(l_rec, 0xE4);
    EXPECT_TRUE(p.handled);
    EXPECT_EQ(p.lines, udtest::join({{blank(), heading("MIRV Exception Data"), blank(), line("Sequence", "0x21"),
                                      line("Command", "0x02"), line("Exception Code", "0xE6"), line("Length", "258"),
                                      line("reserved", "0x00"), line("Checkpoint", "0x0055"),
                                      line("KELM Panic Code", "0xDEADBEEF"), line("Panic Address", "0xFFF40000"),
                                      line("Exception Data", "")},
                                     udtest::dumpLines(l_rec)}));

    const std::pair<uint8_t, const char*> l_codes[] = {{0xE0, "Panic"},          {0xE1, "Init Checkpoint"},
                                                       {0xE2, "Watchdog Timeout"}, {0xE3, "OCB Timeout"},
                                                       {0xE4, "MIRV HW Error"},    {0xE5, "Init Failure"}};
    // Codes 0xE0 to 0xE5 each add a name line with an empty label at index 6, which moves Length
    // to index 7. The subsection type stays 0xE0 throughout, so the name follows the record's code
    // byte, not the type.
    for (const auto& c : l_codes)
    {
        Bytes l_code = l_rec;
        l_code[2] = c.first;
        Printed q = text(l_code, 0xE0);
        ASSERT_GE(q.lines.size(), 7u);
        EXPECT_EQ(q.lines[6], line("", c.second));
        EXPECT_EQ(q.lines[7], line("Length", "258"));
    }

    // A short record: the whole fields that are there, then its bytes.
    const Bytes l_short = {0x01, 0x02, 0xE2, 0x00};
    Printed s = text(l_short, 0xFF);
    EXPECT_TRUE(s.handled);
    EXPECT_EQ(s.lines, udtest::join({{blank(), heading("MIRV Exception Data"), blank(), line("Sequence", "0x01"),
                                      line("Command", "0x02"), line("Exception Code", "0xE2"),
                                      line("", "Watchdog Timeout"), line("Exception Data", "")},
                                     udtest::dumpLines(l_short)}));
    // Even an empty record is handled, printing the heading and an empty Exception Data line.
    Printed e = text({}, 0xFF);
    EXPECT_EQ(e.lines, (Lines{blank(), heading("MIRV Exception Data"), blank(), line("Exception Data", "")}));
}

TEST(MirvcEntry, XmlFileHoldsTheEntryAndLeavesTraceEntriesAtTheirHeader)
{
    testutil::TempDir l_out;
    // Two sections: the full entry at subsection 0 and a three-byte exception record at 0xE1.
    auto r = testutil::run({"-d", "-X", "-o", l_out.path()}, mirvLog({{0, fullEntry()}, {0xE1, Bytes{1, 2, 0xE1}}}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string l_xml = testutil::readFile(l_out.file("50000001.xml"));
    ASSERT_FALSE(l_xml.empty());
    for (const char* l_piece :
         {"<MIRVErrorLog0x42>", "name=\"severity\" stringValue=\"Unrecoverable\"",
          "name=\"componentId\" stringValue=\"Over Temperature\"", "name=\"committed\" stringValue=\"FALSE\"",
          "name=\"userDetailType\" stringValue=\"Trace Data\"", "<MIRVExceptionData>",
          "name=\"exceptionCode\" numericValue=\"0xE1\""})
        EXPECT_NE(l_xml.find(l_piece), std::string::npos) << l_piece;
    // The trace entry's element is present (its type name is checked above), but the "Unparsed"
    // text and its dump are not.
    EXPECT_EQ(l_xml.find("Unparsed"), std::string::npos);
    // testutil::xmllint is expected to return empty output for the written file.
    EXPECT_EQ(testutil::xmllint(l_out.file("50000001.xml")), "");
}

TEST(MirvcEntry, DataPluginIsRegisteredForTheServiceProcessor)
{
    // Exactly one data plugin may be registered for COMP, and its creator must be the service
    // processor.
    int l_found = 0;
    for (vosk::Plugin* p : vosk::PluginCenter::Instance()->Plugins())
        if (p->compId() == COMP && dynamic_cast<vosk::DataPlugin*>(p))
        {
            EXPECT_EQ(p->creator(), VOSK_CID_SP);
            ++l_found;
        }
    EXPECT_EQ(l_found, 1);
}
