// Section header, private and user headers, the section factory, the
// machine-type and user-data sections, and the allocation base.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <utilmem.h>
#include <voskED.h>
#include <voskentry.h>
#include <vosksctn.h>
#include <vosksysmtms.h>
#include <voskud.h>
#include "testutil.h"

using testlog::Buf;
using testlog::LogBuilder;
using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;
using testutil::sectionBody;
using testutil::TextCapture;
using Lines = std::vector<std::string>;

namespace
{

// Runs the tool with "-d -S" on the log. The status is checked with EXPECT, not ASSERT, so the
// lines are returned even when the run failed and the callers' comparisons still run.
Lines report(const testlog::Bytes& i_log)
{
    testutil::RunResult l_r = testutil::run({"-d", "-S"}, i_log);
    EXPECT_EQ(l_r.status, 0) << l_r.err;
    return l_r.lines();
}

// Returns the last i_n lines, or every line when there are fewer. A short output then fails the
// comparison instead of reading outside the vector.
Lines tail(const Lines& i_lines, size_t i_n)
{
    return i_n > i_lines.size() ? i_lines : Lines(i_lines.end() - static_cast<long>(i_n), i_lines.end());
}

TEST(CoreSections, PrivateAndUserHeader)
{
    testlog::Bytes l_log = LogBuilder()
                               .creator('B')
                               .eid(0x1234)
                               .plid(0x0ABC)
                               .phComp(0x0100)
                               .cssver("ABCDEFGH")
                               .created(testlog::bcdTime(0x2019, 0x12, 0x31, 0x23, 0x59, 0x58, 0x99))
                               .uhComp(0x3100)
                               .subsystem(0x57)
                               .severity(0x10)
                               .eventType(0x08)
                               .returnCode(0xB1234567)
                               .actions(0x8000)
                               .actionStatus(0x01AB3C00)
                               .build();
    // Every field not set above keeps the builder's default.
    Lines l_out = report(l_log);
    ASSERT_GE(l_out.size(), 4u);
    EXPECT_EQ(l_out[0], "Calling Print Log");
    // The heading shows the entry id as eight hex digits: 0x1234 becomes 0x00001234.
    EXPECT_EQ(Lines(l_out.begin() + 1, l_out.begin() + 4),
              (Lines{divider(), heading("Platform Event Log - 0x00001234"), divider()}));
    // The BCD creation time prints as month/day/year hours:minutes:seconds, and its final byte is
    // not shown. A log with only the two headers reports a total size of 72.
    EXPECT_EQ(sectionBody(l_out, "Private Header"),
              (Lines{line("Section Version", "1"), line("Sub-section type", "0"), line("Created by", "vosk"),
                     line("Created at", "12/31/2019 23:59:58"), line("Committed at", "05/17/2018 10:31:00"),
                     line("Creator Subsystem", "Kestle"), line("CSSVER", "ABCDEFGH"),
                     line("Platform Log Id", "0x00000ABC"), line("Entry Id", "0x00001234"),
                     line("Total Log Size", "72")}));
    // The action-status word gives a blank "Action Status" line followed by one acknowledgement
    // line.
    EXPECT_EQ(sectionBody(l_out, "User Header"),
              (Lines{line("Section Version", "1"), line("Sub-section type", "0"), line("Log Committed by", "vosk"),
                     line("Subsystem", "CEC Hardware: CEC Chip Interface"), line("Event Severity", "Recovered Error"),
                     line("Event Type", "Dump Notification"), line("Return Code", "0xB1234567"),
                     line("Action Flags", "Service Action Required"), line("Action Status", " "),
                     line("", "Pello-Acknowledged")}));
    // A divider closes the log.
    EXPECT_EQ(l_out.back(), divider());
}

// Each case sets only the action-status word. Across the cases, the "Action Status" line appears
// only when the top byte is nonzero: 0x00FFFFFF has no such line, 0x01000000 has one.
TEST(CoreSections, ActionStatusOnlyWhenItsTopByteIsSet)
{
    struct Case
    {
        uint32_t reserved1;
        Lines    tail;
    };
    const Case l_cases[] = {
        {0x00FFFFFF, {line("Action Flags", "None declared")}},
        {0x01000000, {line("Action Flags", "None declared"), line("Action Status", " ")}},
        {0x80004300, {line("Action Flags", "None declared"), line("Action Status", "Committed")}},
        {0x010043FF, {line("Action Flags", "None declared"), line("Action Status", "Committed"),
                      line("", "Brel-Acknowledged")}},
        {0xFFFF5201,
         {line("Action Status", "Ready"), line("", "Pello-Acknowledged"), line("", "Brel-Acknowledged")}},
    };
    for (const Case& c : l_cases)
    {
        Lines l_uh = sectionBody(report(LogBuilder().actionStatus(c.reserved1).build()), "User Header");
        // The tail length follows each case's list. So the last case, with three status lines,
        // checks only those and not the flags line above them.
        EXPECT_EQ(tail(l_uh, c.tail.size()), c.tail) << std::hex << c.reserved1;
    }
}

TEST(CoreSections, CssverEndsAtItsFirstZeroByte)
{
    // CSSVER is the seventh line of the private header body, hence index 6. An empty value prints
    // as a single space.
    EXPECT_EQ(sectionBody(report(LogBuilder().cssver("AB").build()), "Private Header")[6], line("CSSVER", "AB"));
    EXPECT_EQ(sectionBody(report(LogBuilder().cssver("").build()), "Private Header")[6], line("CSSVER", " "));
}

TEST(CoreSections, HeaderLinesAndInheritedComponent)
{
    // Version and subsection type print in decimal; a section of component 0
    // shows the private header's component, the user header keeps its own.
    testlog::Bytes l_log = LogBuilder()
                               .creator('E')
                               .phComp(0x2700)
                               .uhComp(0)
                               .ud(0x2A00, 0x15, 1, {})
                               .ud(0x0000, 0, 200, {})
                               .build();
    Lines l_out = report(l_log);
    // The user header with component 0 prints "0x0000" rather than taking the private header's
    // 0x2700.
    EXPECT_EQ(sectionBody(l_out, "User Header")[2], line("Log Committed by", "0x0000"));
    Lines l_first = sectionBody(l_out, "User Defined Data", 0);
    Lines l_second = sectionBody(l_out, "User Defined Data", 1);
    // Subsection 0x15 prints as 21. Component 0x2A00 names "mirvc", and an empty body leaves two
    // blank lines.
    EXPECT_EQ(l_first, (Lines{line("Section Version", "1"), line("Sub-section type", "21"),
                              line("Created by", "mirvc"), blank(), blank()}));
    // The inherited component chooses the plug-in: an empty power trace.
    EXPECT_EQ(l_second, (Lines{line("Section Version", "200"), line("Sub-section type", "0"),
                               line("Created by", "powr"), line("", " "),
                               line(" hh:mm:ss rrrruupppppppp", "description"),
                               line(" -----------------------", std::string(42, '-'))}));
}

// The section holds an 8-byte type/model field and a 12-byte serial field. Each is shown up to its
// first zero byte, so the digits after the zero in the second case's serial are not printed.
TEST(CoreSections, MachineTypeSection)
{
    struct Case
    {
        std::string mtm;
        std::string serial;
        std::string shownMtm;
        std::string shownSerial;
    };
    const Case l_cases[] = {
        {"TYPEMODL", "SERIALNUMBER", "TYPEMODL", "SERIALNUMBER"},
        {std::string("AB\0\0\0\0\0\0", 8), std::string("12\0" "456789012", 12), "AB", "12"},
    };
    for (const Case& c : l_cases)
    {
        testlog::Bytes l_log =
            LogBuilder().section("MT", 1, 0, 0x2700, Buf().fixed(c.mtm, 8).fixed(c.serial, 12)).build();
        Lines l_out = report(l_log);
        EXPECT_EQ(sectionBody(l_out, "Machine Type/Model & Serial Number"),
                  (Lines{line("Section Version", "1"), line("Sub-section type", "0"), line("Created by", "powr"),
                         line("Machine Type Model", c.shownMtm), line("Serial Number", c.shownSerial)}));
        // 72 for the headers plus this section's 8-byte header and 20-byte body gives 100.
        EXPECT_EQ(sectionBody(l_out, "Private Header").back(), line("Total Log Size", "100"));
    }
    // A record cut short by the end of the input shows what is there.
    testlog::Bytes l_cut = LogBuilder().section("MT", 1, 0, 0x2700, Buf().str("TYPEMODLSER")).build();
    Lines l_body = sectionBody(report(l_cut), "Machine Type/Model & Serial Number");
    EXPECT_EQ(tail(l_body, 2), (Lines{line("Machine Type Model", "TYPEMODL"), line("Serial Number", "SER")}));
}

TEST(CoreSections, UserDataBodyFollowsTheHeaderLength)
{
    // Length 5: an empty body, and the next section is read right after the
    // 8-byte header; length 8: an empty body.
    testlog::Bytes l_log = LogBuilder()
                               .sectionWithLength("UD", 5, 1, 1, 0x2700, {})
                               .sectionWithLength("UD", 8, 1, 2, 0x2700, {})
                               .ud(0x2700, 3, 1, {0x41, 0x42})
                               .build();
    Lines l_out = report(l_log);
    // The first two sections both print "Created by" and then two blank lines for their empty
    // bodies.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tail(sectionBody(l_out, "User Defined Data", i), 3),
                  (Lines{line("Created by", "powr"), blank(), blank()}));
    EXPECT_EQ(tail(sectionBody(l_out, "User Defined Data", 2), 3),
              (Lines{blank(), "|   00000000     4142" + std::string(39, ' ') + "AB" + std::string(17, ' ') + "|",
                     blank()}));
    // 72 + 8 + 8 + 10: the section claiming length 5 still counts as its 8-byte header, and the
    // last one is 8 + 2 bytes.
    EXPECT_EQ(sectionBody(l_out, "Private Header").back(), line("Total Log Size", "98"));

    // A body longer than the data that remain keeps the bytes present and is
    // never padded out to its length: a claim of 0xFFFF bytes dumps two.
    for (uint16_t l_length : {8 + 6, 0xFFFF})
    {
        testlog::Bytes l_short = LogBuilder().sectionWithLength("UD", l_length, 1, 1, 0x2700, {0x41, 0x42}).build();
        Lines l_body = sectionBody(report(l_short), "User Defined Data");
        EXPECT_EQ(tail(l_body, 3), (Lines{blank(), "|   00000000     4142" + std::string(39, ' ') + "AB" +
                                                     std::string(17, ' ') + "|",
                                          blank()}))
            << l_length;
    }
}

TEST(CoreSections, FactoryBuildsUserDataForIdsItDoesNotKnow)
{
    // "PH" and "UH" appear here as ordinary later sections after the log's own headers, beside two
    // ids the tool does not know.
    testlog::Bytes l_log = LogBuilder()
                               .section("DH", 1, 1, 0x2700, {0x01})
                               .section("PH", 1, 1, 0x2700, {0x02})
                               .section("UH", 1, 1, 0x2700, {0x03})
                               .section("LP", 1, 1, 0x2700, {0x04})
                               .build();
    Lines l_out = report(l_log);
    // One dump row for a single byte.
    auto l_dump = [](const std::string& i_hex) {
        return Lines{blank(), "|   00000000     " + i_hex + std::string(41, ' ') + "." + std::string(18, ' ') + "|",
                     blank()};
    };
    Lines l_dh = sectionBody(l_out, "Unknown - 0x4448");
    EXPECT_EQ(l_dh, (Lines{line("Section Version", "1"), line("Sub-section type", "1"), line("Created by", "powr"),
                           l_dump("01")[0], l_dump("01")[1], l_dump("01")[2]}));
    // The second "Private Header" heading is this later section. It is printed as user data:
    // "Created by" and then the dump.
    EXPECT_EQ(tail(sectionBody(l_out, "Private Header", 1), 4),
              (Lines{line("Created by", "powr"), blank(), l_dump("02")[1], blank()}));
    // The later user-header id keeps the "Log Committed by" label of its heading but dumps its
    // body.
    EXPECT_EQ(tail(sectionBody(l_out, "User Header", 1), 4),
              (Lines{line("Log Committed by", "powr"), blank(), l_dump("03")[1], blank()}));
    EXPECT_EQ(tail(sectionBody(l_out, "Unknown - 0x4C50"), 2), (Lines{l_dump("04")[1], blank()}));
}

TEST(CoreSections, SectionsThatEndTheLog)
{
    // The log keeps what was read before the refused section; the scan for the
    // next log goes on right after that section's 8-byte header, here inside
    // its body.
    for (const char* l_id : {"CH", "ED", "MI", "SW"})
    {
        // A complete log with entry id 0x22 is carried as the body of the refusing section, so the
        // scan finds it.
        testlog::Bytes l_inner = LogBuilder().eid(0x22).build();
        testlog::Bytes l_outer = LogBuilder()
                                     .eid(0x11)
                                     .ud(0x2700, 1, 1, {0x05})
                                     .section(l_id, 1, 0, 0x2700, l_inner)
                                     .ud(0x2700, 2, 1, {0x06})
                                     .build();
        Lines l_out = report(l_outer);
        // The inner log is reported as a log of its own.
        EXPECT_FALSE(testutil::from(l_out, heading("Platform Event Log - 0x00000022")).empty()) << l_id;
        // Only the lines before the inner log's heading belong to the outer log.
        Lines l_first(l_out.begin(),
                      std::find(l_out.begin(), l_out.end(), heading("Platform Event Log - 0x00000022")));
        // Only the section read before the refusal is printed; the one after it is lost with the
        // rest of the outer log.
        EXPECT_EQ(std::count(l_first.begin(), l_first.end(), heading("User Defined Data")), 1) << l_id;
        // 72 plus the first user-data section (8 + 1) gives 81, so neither the refusing section
        // nor anything after it is counted.
        EXPECT_EQ(sectionBody(l_first, "Private Header").back(), line("Total Log Size", "81")) << l_id;
    }
}

// ---- Classes used directly ------------------------------------------------

TEST(CoreSections, UnknownSectionFactoryAndExtendedUserData)
{
    VoskEntry l_parent;
    Buf l_data;
    // Seven bytes: one creator byte, three filler bytes, and a three-byte body.
    l_data.u8('B').fill(3, 0xEE).bytes({0x10, 0x20, 0x30});
    struct Case
    {
        uint16_t sid;
        bool     made;
        uint32_t flatSize;
    };
    // Seven ids for which CreateUnknown gives null, and three for which it builds a section whose
    // flat size equals the header length of 15.
    const Case l_cases[] = {
        {VOSK_SID_DUMP_LOCATOR, false, 0},   {VOSK_SID_ENV_INFO, false, 0}, {VOSK_SID_EPOW, false, 0},
        {VOSK_SID_PELLO_ID, false, 0},       {VOSK_SID_IO_EVENT, false, 0}, {VOSK_SID_PARTITION, false, 0},
        {VOSK_SID_LOGICAL_RESOURCE, false, 0}, {VOSK_SID_EXT_USER_DEFINED, true, 15},
        {VOSK_SID_CALL_HOME, true, 15},      {VOSK_SID_USER_DEFINED, true, 15},
    };
    for (const Case& c : l_cases)
    {
        // A fresh stream for each case, so every read starts at offset 0.
        UtilMem l_m(const_cast<uint8_t*>(l_data.data().data()), static_cast<uint32_t>(l_data.size()));
        VoskSctnHdr l_hdr(c.sid, 15, 1, 0, 0x2700);
        // The caller owns the returned section; unique_ptr deletes it.
        std::unique_ptr<VoskSctn> l_s(VoskSctn::CreateUnknown(l_parent, l_m, l_hdr));
        EXPECT_EQ(l_s != nullptr, c.made) << std::hex << c.sid;
        if (l_s)
        {
            EXPECT_EQ(l_s->flatSize(), c.flatSize);
        }
    }

    UtilMem l_m(const_cast<uint8_t*>(l_data.data().data()), static_cast<uint32_t>(l_data.size()));
    VoskSctnHdr l_hdr(VOSK_SID_EXT_USER_DEFINED, 15, 1, 0, 0x2700);
    std::unique_ptr<VoskSctn> l_ed(VoskSctn::CreateUnknown(l_parent, l_m, l_hdr));
    ASSERT_NE(dynamic_cast<VoskED*>(l_ed.get()), nullptr);
    TextCapture l_cap;
    l_ed->print(l_cap.parser);
    // The extended section takes the first four bytes as its own fields: creator 'B' shows as
    // "Kestle". Only the last three bytes are dumped.
    EXPECT_EQ(l_cap.lines(), (Lines{divider(), heading("Extended User Defined Data"), divider(),
                                    line("Section Version", "1"), line("Sub-section type", "0"),
                                    line("Created by", "2700"), line("Creator Subsystem", "Kestle"), blank(),
                                    "|   00000000     102030" + std::string(37, ' ') + ". 0" +
                                        std::string(16, ' ') + "|",
                                    blank()}));
    // The flat size of 12 is the 8-byte header plus the 4 fields. The 3-byte body is not copied.
    std::unique_ptr<VoskSctn> l_edCopy(l_ed->clone(l_parent));
    EXPECT_EQ(l_edCopy->flatSize(), 12u) << "a copy has no body";
}

TEST(CoreSections, ClonesAndEmptySections)
{
    VoskEntry l_parent;
    uint8_t l_bytes[20];
    memcpy(l_bytes, "TYPEMODLSERIALNUMBER", 20);
    UtilMem l_m(l_bytes, 20);
    VoskSctnHdr l_hdr(VOSK_SID_MACHINE_TYPE, 28, 1, 0, 0x2700);
    VoskSysMtms l_mt(l_m, l_hdr, l_parent);
    // The clone prints the same text and keeps the flat size of 28.
    std::unique_ptr<VoskSctn> l_copy(l_mt.clone(l_parent));
    TextCapture l_a, l_b;
    l_mt.print(l_a.parser);
    l_copy->print(l_b.parser);
    EXPECT_EQ(l_a.str(), l_b.str());
    EXPECT_EQ(l_copy->flatSize(), 28u);
    // Trim is expected to refuse on the copy.
    EXPECT_FALSE(l_copy->Trim(4));

    // A default user-data section has only its 8-byte header and no data.
    VoskUD l_empty(l_parent);
    EXPECT_EQ(l_empty.get_sid(), VOSK_SID_USER_DEFINED);
    EXPECT_EQ(l_empty.flatSize(), 8u);
    EXPECT_EQ(l_empty.data(), nullptr);

    // Constructing the machine-type section read the stream, so it is rewound before the user-data
    // section reads it again.
    l_m.seek(0, UtilStream::START);
    VoskSctnHdr l_udHdr(VOSK_SID_USER_DEFINED, 28, 1, 0, 0x2700);
    VoskUD l_ud(l_m, l_udHdr, l_parent);
    // The body is the header length minus its 8 bytes: 28 - 8 = 20, copied from the stream.
    EXPECT_EQ(l_ud.dataSize(), 20u);
    EXPECT_EQ(memcmp(l_ud.data(), l_bytes, 20), 0);
    std::unique_ptr<VoskSctn> l_udCopy(l_ud.clone(l_parent));
    // As with the extended section, a clone keeps the header but not the body.
    EXPECT_EQ(l_udCopy->flatSize(), 8u);
    EXPECT_EQ(static_cast<VoskUD*>(l_udCopy.get())->data(), nullptr);
}

TEST(CoreSections, AllocationBaseUsesTheCHeap)
{
    VoskEntry l_parent;
    char* l_p = static_cast<char*>(l_parent.alloc(4));
    ASSERT_NE(l_p, nullptr);
    memcpy(l_p, "abcd", 4);
    // The grown block keeps its first four bytes.
    l_p = static_cast<char*>(l_parent.realloc(l_p, 4096));
    ASSERT_NE(l_p, nullptr);
    EXPECT_EQ(memcmp(l_p, "abcd", 4), 0);
    l_parent.free(l_p);
    // free must accept a null pointer.
    l_parent.free(nullptr);
    VoskEntry* l_none = nullptr;
    // Deleting a null pointer does nothing, by the language rules.
    delete l_none;
    // A child allocated through its parent is freed by delete.
    VoskUD* l_child = new (l_parent) VoskUD(l_parent);
    delete l_child;
}

} // namespace
