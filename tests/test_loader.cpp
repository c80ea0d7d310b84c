// Loading: finding the logs of the input, refused logs, the log entry's
// reading and report order, and its user-data accessor.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utilmem.h>
#include <voskentry.h>
#include <voskloader.h>
#include "testutil.h"

using testlog::Buf;
using testlog::Bytes;
using testlog::concat;
using testlog::LogBuilder;
using testutil::blank;
using testutil::divider;
using testutil::heading;
using testutil::line;
using Lines = std::vector<std::string>;

using testutil::titles;

namespace
{

// The entry IDs of the logs shown, in order.
std::vector<uint32_t> shownLogs(const testutil::RunResult& i_r)
{
    std::vector<uint32_t> l_ids;
    for (const std::string& t : titles(i_r.lines()))
        if (t.rfind("Platform Event Log - 0x", 0) == 0)
            l_ids.push_back(static_cast<uint32_t>(std::stoul(t.substr(23), nullptr, 16)));
    return l_ids;
}

Bytes logWithId(uint32_t i_eid)
{
    // A small log whose entry ID is the only thing that varies between calls.
    return LogBuilder().eid(i_eid).ud(0x2700, 1, 1, {0x50, 0x48}).build();
}

Bytes srcBody()
{
    return testlog::SrcBuilder().build();
}

TEST(CoreLoader, LogsAreFoundWhereverTheyStand)
{
    const Bytes l_a = logWithId(0xA);
    const Bytes l_b = logWithId(0xB);
    // Junk that contains 'P' and 'H' but never a 'P' directly followed by 'H'.
    const Bytes l_junk = Buf().str("xxP-HPP\x01").data();
    struct Case
    {
        const char*           name;
        Bytes                 input;
        std::vector<uint32_t> shown;
    };
    // Logs are found by scanning for 'P' followed by 'H': "PH" as the last two bytes shows
    // nothing, "PH" plus one byte shows a log with entry ID 0, and a stray 'P' before a log does
    // not hide that log.
    const Case l_cases[] = {
        {"empty input", {}, {}},
        {"no PH", Buf().str("no log in here, just P and H apart").data(), {}},
        {"PH as the last two bytes", Buf().str("junkPH").data(), {}},
        {"lone P at the end", concat({l_a, Buf().str("P").data()}), {0xA}},
        {"junk before, between and after", concat({l_junk, l_a, l_junk, l_b, l_junk}), {0xA, 0xB}},
        {"back to back", concat({l_a, l_b, l_a}), {0xA, 0xB, 0xA}},
        {"P, P, H", concat({Buf().str("P").data(), l_a}), {0xA}},
        {"PH followed by one byte", Buf().str("PHx").data(), {0}},
    };
    for (const Case& c : l_cases)
    {
        testutil::RunResult l_r = testutil::run({"-d", "-S"}, c.input);
        EXPECT_EQ(l_r.status, 0) << c.name;
        EXPECT_EQ(l_r.err, "") << c.name;
        EXPECT_EQ(shownLogs(l_r), c.shown) << c.name;
        // When no log is found, the tool prints nothing, not even an empty frame.
        if (c.shown.empty())
        {
            EXPECT_EQ(l_r.out, "") << c.name;
        }
    }
}

TEST(CoreLoader, RepeatedPrimaryReferenceCodeOrExtendedHeaderRefusesTheLog)
{
    const Bytes l_eh(68, 0);
    const Bytes l_twoPS =
        LogBuilder().eid(0xBAD).section("PS", 1, 0, 0x2700, srcBody()).section("PS", 1, 0, 0x2700, srcBody()).build();
    const Bytes l_twoEH = LogBuilder()
                              .eid(0xBAD)
                              .section("EH", 1, 0, 0x2700, l_eh)
                              .ud(0x2700, 1, 1, {})
                              .section("EH", 1, 0, 0x2700, l_eh)
                              .build();
    // Either repeated section refuses its log; logs before it are shown and loading stops there,
    // so the log after it never appears.
    for (const Bytes& l_bad : {l_twoPS, l_twoEH})
    {
        testutil::RunResult l_r = testutil::run({"-d", "-S"}, concat({logWithId(1), l_bad, logWithId(2)}));
        EXPECT_EQ(l_r.status, 0);
        EXPECT_EQ(shownLogs(l_r), (std::vector<uint32_t>{1})) << "no later log is loaded";
        // A refused first log means no output at all, yet status 0.
        testutil::RunResult l_first = testutil::run({"-d", "-S"}, concat({l_bad, logWithId(2)}));
        EXPECT_EQ(l_first.status, 0);
        EXPECT_EQ(l_first.out, "");
    }
}

TEST(CoreLoader, StatusOfTheLoadingPass)
{
    testutil::TempDir l_dir;
    const Bytes l_twoPS =
        LogBuilder().section("PS", 1, 0, 0x2700, srcBody()).section("PS", 1, 0, 0x2700, srcBody()).build();
    struct Case
    {
        Bytes        input;
        voskstatus_t status;
        size_t       logs;
    };
    // Empty input gives SHORT_SIZE; input with no log succeeds with none; a refused first log
    // gives CORRUPT; a refused log after a good one keeps the good one and succeeds.
    const Case l_cases[] = {
        {{}, VOSK_STATUS_SHORT_SIZE, 0},
        {Buf().str("nothing").data(), VOSK_STATUS_SUCCESS, 0},
        {l_twoPS, VOSK_STATUS_CORRUPT, 0},
        {concat({logWithId(1), l_twoPS}), VOSK_STATUS_SUCCESS, 1},
        {concat({logWithId(1), logWithId(2)}), VOSK_STATUS_SUCCESS, 2},
    };
    for (const Case& c : l_cases)
    {
        testutil::writeFile(l_dir.file("in"), c.input);
        // Only the file name is set; every other member is value-initialised.
        arguments l_args{};
        std::string l_name = l_dir.file("in");
        l_args.iv_filename = l_name.c_str();
        ToolElogs_t l_logs;
        EXPECT_EQ(voskLoadLogs(l_args, l_logs), c.status);
        EXPECT_EQ(l_logs.size(), c.logs);
        // The loaded entries belong to the caller, which deletes them.
        for (VoskEntry* e : l_logs)
            delete e;
    }
    arguments l_missing{};
    std::string l_name = l_dir.file("missing");
    l_missing.iv_filename = l_name.c_str();
    ToolElogs_t l_none;
    // A file that does not exist gives SHORT_SIZE, the same status as empty input.
    EXPECT_EQ(voskLoadLogs(l_missing, l_none), VOSK_STATUS_SHORT_SIZE);
    EXPECT_TRUE(l_none.empty());
}

TEST(CoreLoader, SectionCountBeyondTheDataMakesNoSections)
{
    // The data ends after the user header, or inside the header of a third
    // section: only the sections the data holds are shown, however many the
    // count claims.
    Bytes l_headers = LogBuilder().phComp(0x3100).sectionCount(255).build();
    testutil::RunResult l_r = testutil::run({"-d", "-S"}, l_headers);
    Lines l_out = l_r.lines();
    EXPECT_EQ(titles(l_out), (Lines{"Platform Event Log - 0x50000001", "Private Header", "User Header"}));
    // The size line shows 72, the bytes actually present, not anything derived from the claimed
    // count.
    EXPECT_EQ(testutil::sectionBody(l_out, "Private Header").back(), line("Total Log Size", "72"));
    // The small output shows that no empty sections were invented for the count of 255.
    EXPECT_LT(l_r.out.size(), 3000u);

    // Three bytes of a section header after the headers: the section is still shown by its title.
    Bytes l_cut = concat({l_headers, {'U', 'D', 0x00}});
    l_out = testutil::run({"-d", "-S"}, l_cut).lines();
    EXPECT_EQ(titles(l_out), (Lines{"Platform Event Log - 0x50000001", "Private Header", "User Header",
                                    "User Defined Data"}));

    // Counts of 0, 1 and 2 read nothing after the user header.
    for (uint8_t l_count : {0, 1, 2})
    {
        Bytes l_log = LogBuilder().sectionCount(l_count).ud(0x2700, 1, 1, {}).build();
        EXPECT_EQ(titles(testutil::run({"-d", "-S"}, l_log).lines()),
                  (Lines{"Platform Event Log - 0x50000001", "Private Header", "User Header"}));
    }
}

TEST(CoreLoader, ReportOrderAndTraceSections)
{
    const Bytes l_eh(68, 0);
    Bytes l_log = LogBuilder()
                      .ud(0x2700, 1, 1, {})
                      .ud(0x3100, 12, 1, {1, 2, 3, 4, 5})
                      .section("MT", 1, 0, 0x2700, Bytes(20, 'M'))
                      .section("EH", 1, 0, 0x2700, l_eh)
                      .ud(0x3100, 13, 1, {})
                      .section("SS", 1, 21, 0x3100, srcBody())
                      .section("PS", 1, 0, 0x2700, srcBody())
                      .ud(0x3100, 21, 1, {})
                      .section("DH", 1, 12, 0x3100, {})
                      .build();
    // The primary reference code and the extended header follow the user header wherever they
    // stand in the data; without --long, two user-data sections, the secondary reference code and
    // the DH section are left out.
    const Lines l_short = {"Platform Event Log - 0x50000001",
                           "Private Header",
                           "User Header",
                           "Primary System Reference Code",
                           "Extended User Header",
                           "User Defined Data",
                           "Machine Type/Model & Serial Number",
                           "User Defined Data"};
    testutil::RunResult l_r = testutil::run({"-d", "-S"}, l_log);
    EXPECT_EQ(titles(l_r.lines()), l_short);
    const Lines l_long = {"Platform Event Log - 0x50000001",
                          "Private Header",
                          "User Header",
                          "Primary System Reference Code",
                          "Extended User Header",
                          "User Defined Data",
                          "User Defined Data",
                          "Machine Type/Model & Serial Number",
                          "User Defined Data",
                          "Secondary System Reference Code",
                          "User Defined Data",
                          "Unknown - 0x4448"};
    // With --long every section is shown in data order; DH has no title of its own and prints as
    // Unknown with its ID.
    EXPECT_EQ(titles(testutil::run({"-d", "-S", "--long"}, l_log).lines()), l_long);
    // The size counts every section, shown or not.
    EXPECT_EQ(testutil::sectionBody(l_r.lines(), "Private Header").back(),
              line("Total Log Size", std::to_string(l_log.size())));
}

TEST(CoreLoader, UserDataAccessor)
{
    // phComp sets the private header's component; the second user-data section is given component
    // 0.
    Bytes l_bytes = LogBuilder()
                        .ud(0x0100, 1, 2, {0xA1})
                        .section("MT", 1, 0, 0x2700, Bytes(20, 'M'))
                        .ud(0x0000, 3, 4, {0xB1, 0xB2})
                        .section("DH", 1, 0, 0x2700, {})
                        .ud(0x3100, 21, 6, {0xC1, 0xC2, 0xC3})
                        .phComp(0x0E00)
                        .build();
    UtilMem l_m(l_bytes.data(), static_cast<uint32_t>(l_bytes.size()));
    VoskEntry l_entry;
    ASSERT_EQ(l_entry.unflatten(l_m, true), VOSK_STATUS_SUCCESS);
    EXPECT_EQ(l_entry.usrDtlCount(), 3);
    EXPECT_EQ(l_entry.flattenedSize(), l_bytes.size());
    EXPECT_EQ(l_entry.eid(), 0x50000001u);
    EXPECT_EQ(l_entry.plid(), 0x90000001u);
    EXPECT_EQ(l_entry.creatorSubSys(), 'E');

    struct Case
    {
        voskidx_t    idx;
        voskslen_t   len;
        comp_id_t    cid;
        vosksubsec_t sst;
        voskver_t    ver;
        uint8_t      first;
    };
    // Indices count user-data sections from 1 and skip all other sections, and index 0 gives the
    // last one; the section built with component 0 reports 0x0E00, the private header's component.
    const Case l_cases[] = {{1, 1, 0x0100, 1, 2, 0xA1}, {2, 2, 0x0E00, 3, 4, 0xB1}, {3, 3, 0x3100, 21, 6, 0xC1},
                            {0, 3, 0x3100, 21, 6, 0xC1}};
    for (const Case& c : l_cases)
    {
        voskslen_t l_len = 0;
        comp_id_t l_cid = 0;
        vosksubsec_t l_sst = 0;
        voskver_t l_ver = 0;
        const uint8_t* l_data = l_entry.getUsrDtls(l_len, l_cid, l_sst, l_ver, c.idx);
        ASSERT_NE(l_data, nullptr) << c.idx;
        EXPECT_EQ(l_len, c.len);
        EXPECT_EQ(l_cid, c.cid);
        EXPECT_EQ(l_sst, c.sst);
        EXPECT_EQ(l_ver, c.ver);
        EXPECT_EQ(l_data[0], c.first);
    }
    voskslen_t l_len = 77;
    comp_id_t l_cid = 77;
    vosksubsec_t l_sst = 77;
    voskver_t l_ver = 77;
    // Index 4 is past the last user-data section, so the result is null.
    EXPECT_EQ(l_entry.getUsrDtls(l_len, l_cid, l_sst, l_ver, 4), nullptr);
    EXPECT_EQ(l_len + l_cid + l_sst + l_ver, 4 * 77) << "outputs untouched";

    VoskEntry l_empty;
    // Only the first 72 bytes, the two headers, are read: with no user data, even index 0 gives
    // null.
    UtilMem l_m2(l_bytes.data(), 72);
    l_empty.unflatten(l_m2, true);
    EXPECT_EQ(l_empty.getUsrDtls(l_len, l_cid, l_sst, l_ver, 0), nullptr);
}

TEST(CoreLoader, ReadingAgainReplacesTheSections)
{
    Bytes l_first = LogBuilder().eid(1).ud(0x2700, 1, 1, {1}).ud(0x2700, 1, 1, {2}).build();
    Bytes l_second = LogBuilder().eid(2).creator('B').ud(0x0100, 1, 1, {3, 4}).build();
    Bytes l_both = concat({l_first, l_second});
    UtilMem l_m(l_both.data(), static_cast<uint32_t>(l_both.size()));
    VoskEntry l_entry;
    ASSERT_EQ(l_entry.unflatten(l_m, true), VOSK_STATUS_SUCCESS);
    EXPECT_EQ(l_entry.usrDtlCount(), 2);
    // The second read continues where the first left l_m and takes the next log; the entry then
    // holds only that log's sections, count and size.
    ASSERT_EQ(l_entry.unflatten(l_m, true), VOSK_STATUS_SUCCESS);
    EXPECT_EQ(l_entry.eid(), 2u);
    EXPECT_EQ(l_entry.creatorSubSys(), 'B');
    EXPECT_EQ(l_entry.usrDtlCount(), 1);
    EXPECT_EQ(l_entry.flattenedSize(), l_second.size());
}

TEST(CoreLoader, InputThatCannotBeOpenedOrRead)
{
    testutil::TempDir l_dir;
    std::string l_missing = l_dir.file("missing.bin");
    // A missing file gives status 1, the path and the system error on standard error, and nothing
    // on standard output.
    testutil::RunResult l_r = testutil::run({"-d", "--file=" + l_missing}, logWithId(1));
    EXPECT_EQ(l_r.status, 1);
    EXPECT_EQ(l_r.out, "");
    EXPECT_EQ(l_r.err, "vosk: " + l_missing + ": No such file or directory\n");

    // The path is a directory, given as a separate argument after --file.
    l_r = testutil::run({"-d", "--file", l_dir.path()});
    EXPECT_EQ(l_r.status, 1);
    EXPECT_EQ(l_r.out, "");
    EXPECT_EQ(l_r.err, "vosk: " + l_dir.path() + ": Is a directory\n");

    // An empty file is no error.
    testutil::writeFile(l_dir.file("empty"), Bytes{});
    l_r = testutil::run({"-d", "--file=" + l_dir.file("empty")});
    EXPECT_EQ(l_r.status, 0);
    EXPECT_EQ(l_r.out + l_r.err, "");
}

TEST(CoreLoader, ReadErrorKeepsTheLogsReadBeforeIt)
{
    // Standard input is a socket whose peer goes away with data left unread:
    // the bytes sent before arrive, then the read fails.
    int l_sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, l_sv), 0);
    Bytes l_logs = concat({logWithId(1), logWithId(2)});
    // Both logs are in the socket before the peer closes.
    ASSERT_EQ(write(l_sv[1], l_logs.data(), l_logs.size()), static_cast<ssize_t>(l_logs.size()));
    // This byte is still unread at l_sv[1] when that end is closed; per the comment above, this is
    // what makes the tool's later read fail.
    ASSERT_EQ(write(l_sv[0], "x", 1), 1);
    close(l_sv[1]);
    char l_outName[] = "/tmp/vosk-test-out-XXXXXX";
    char l_errName[] = "/tmp/vosk-test-err-XXXXXX";
    int l_out = mkstemp(l_outName);
    int l_err = mkstemp(l_errName);
    pid_t l_pid = fork();
    if (l_pid == 0)
    {
        // The child's standard input, output and error become the socket and the two temp files.
        dup2(l_sv[0], 0);
        dup2(l_out, 1);
        dup2(l_err, 2);
        execl(testutil::toolPath(), testutil::toolPath(), "-d", "-S", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its copy, leaving the child's as the only open descriptor on that end.
    close(l_sv[0]);
    int l_status = 0;
    waitpid(l_pid, &l_status, 0);
    close(l_out);
    close(l_err);
    testutil::RunResult l_r;
    l_r.status = WIFEXITED(l_status) ? WEXITSTATUS(l_status) : -1;
    l_r.out = testutil::readFile(l_outName);
    l_r.err = testutil::readFile(l_errName);
    unlink(l_outName);
    unlink(l_errName);
    // Both logs read before the failure are still shown, but the run exits with 1 and the error
    // names standard input.
    EXPECT_EQ(l_r.status, 1);
    EXPECT_EQ(shownLogs(l_r), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(l_r.err, "vosk: standard input: Connection reset by peer\n");
}

} // namespace
