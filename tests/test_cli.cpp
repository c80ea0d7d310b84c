// Command line and display loop: operations, usage errors, XML files, raw
// dumps and output failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "testutil.h"

using testlog::Buf;
using testlog::Bytes;
using testlog::concat;
using testlog::LogBuilder;
using testutil::heading;
using testutil::RunResult;
using Lines = std::vector<std::string>;

namespace
{

// Each usage error ends standard error with this line, right after its own message.
const char* const USAGE_HINT = "Try `vosk --help' or `vosk --usage' for more information.\n";
const std::string VERSION_LINES = "Version : 2.0\nRelease Date : May 17 2018\nKestle plugins based on : May 17 2018\n";

// Builds one small log with a single user-data section; the entry ID is what headings and XML file
// names are checked against.
Bytes someLog(uint32_t i_eid = 0x1234, uint32_t i_plid = 1)
{
    return LogBuilder().eid(i_eid).plid(i_plid).ud(0x2700, 1, 1, {0x11, 0x22}).build();
}

// Counts exact whole-line matches, so a heading printed twice is caught, where a substring search
// would not catch it.
size_t count(const Lines& i_lines, const std::string& i_line)
{
    return static_cast<size_t>(std::count(i_lines.begin(), i_lines.end(), i_line));
}

TEST(CoreCli, UsageErrorsEndTheRunBeforeAnythingIsRead)
{
    // For option-parser errors the program path comes before message, so only the tail of standard
    // error is compared.
    struct Case
    {
        std::vector<std::string> args;
        std::string              message;
    };
    const Case l_cases[] = {
        {{}, "vosk: Missing operation\n"},
        {{"-S", "--long"}, "vosk: Missing operation\n"},
        {{"-d", "1", "2", "3"}, "vosk: Invalid arguments\n"},
        // The option parser names the program by its path here.
        {{"-d", "--bogus"}, ": unrecognized option '--bogus'\n"},
        {{"-d", "-q"}, ": invalid option -- 'q'\n"},
        {{"-d", "-o"}, ": option requires an argument -- 'o'\n"},
        {{"-d", "--file"}, ": option '--file' requires an argument\n"},
    };
    for (const Case& c : l_cases)
    {
        RunResult l_r = testutil::run(c.args, someLog());
        EXPECT_EQ(l_r.status, 64) << c.message;
        EXPECT_EQ(l_r.out, "") << c.message;
        const std::string l_tail = c.message + USAGE_HINT;
        // Exactly two newlines: the message and the hint, with no log output before them.
        EXPECT_EQ(std::count(l_r.err.begin(), l_r.err.end(), '\n'), 2) << l_r.err;
        // Guards the substr below: if the error text were shorter than the tail, the subtraction
        // would wrap and substr would throw.
        ASSERT_GE(l_r.err.size(), l_tail.size());
        EXPECT_EQ(l_r.err.substr(l_r.err.size() - l_tail.size()), l_tail);
    }
}

TEST(CoreCli, VersionOperations)
{
    // "-d -v" still prints the version, so an earlier operation does not block a later one.
    for (const std::vector<std::string>& l_args : {std::vector<std::string>{"-v"}, {"--version"}, {"-d", "-v"}})
    {
        RunResult l_r = testutil::run(l_args, someLog());
        EXPECT_EQ(l_r.status, 0);
        EXPECT_EQ(l_r.out, VERSION_LINES);
    }
    // Together with "-d -v" above, this shows that the operation given last decides, whichever it
    // is.
    RunResult l_last = testutil::run({"-v", "-d", "-S"}, someLog());
    EXPECT_EQ(l_last.lines().at(0), "Calling Print Log") << "the operation given last wins";
    RunResult l_v = testutil::run({"-V"});
    EXPECT_EQ(l_v.status, 0);
    EXPECT_EQ(l_v.out, "Quarn Error Logger 1.99\n");
}

TEST(CoreCli, HelpAndUsage)
{
    RunResult l_help = testutil::run({"--help"});
    EXPECT_EQ(l_help.status, 0);
    Lines l_lines = l_help.lines();
    // Only the first two lines and two sample lines are pinned, so other help wording can change
    // without breaking this test.
    ASSERT_GE(l_lines.size(), 2u);
    EXPECT_EQ(l_lines[0], "Usage: vosk [OPTION...]");
    EXPECT_EQ(l_lines[1], "Quarn Error Logger - command line access and control");
    EXPECT_NE(l_help.out.find("  -S, --skipTrace            Skip decoding traces\n"), std::string::npos);
    EXPECT_NE(l_help.out.find("   vosk -d --file=some_binary_error_log     Display an error from a file.\n"),
              std::string::npos);
    RunResult l_usage = testutil::run({"--usage"});
    EXPECT_EQ(l_usage.status, 0);
    EXPECT_NE(l_usage.out.find("[--display[=EntryId]]"), std::string::npos);
}

TEST(CoreCli, OptionsThatSelectNothing)
{
    // The entry ID (from -d or the first positional argument), --full and the
    // repository select nothing: every log of the input is shown the same way.
    Bytes l_input = concat({someLog(0x10), someLog(0x20)});
    // Reference output: each of the two logs appears under exactly one heading.
    RunResult l_plain = testutil::run({"-d", "-S"}, l_input);
    ASSERT_EQ(l_plain.status, 0);
    EXPECT_EQ(count(l_plain.lines(), heading("Platform Event Log - 0x00000010")), 1u);
    EXPECT_EQ(count(l_plain.lines(), heading("Platform Event Log - 0x00000020")), 1u);
    // Each variant adds an entry ID (glued, as --display=, or positional with an extra argument),
    // --full, a repository that does not exist, or stdin named as the file; every variant must
    // print the plain run's output byte for byte.
    const std::vector<std::string> l_variants[] = {
        {"-d0x20", "-S"}, {"--display=16", "-S", "--full"}, {"-d", "-S", "0x20", "7"},
        {"-d", "-S", "-R", "/nonexistent"}, {"-d", "-S", "--file=stdin"},
    };
    for (const auto& l_args : l_variants)
    {
        RunResult l_r = testutil::run(l_args, l_input);
        EXPECT_EQ(l_r.status, 0) << l_args[0];
        EXPECT_EQ(l_r.out, l_plain.out) << l_args[0];
    }
}

TEST(CoreCli, RawModeDumpsEachLogsOwnBytes)
{
    Bytes l_a = someLog(0xA);
    Bytes l_b = LogBuilder().eid(0xB).creator('B').ud(0x0100, 9, 1, Bytes(40, 0x3E)).build();
    // The last log claims more sections than the input holds: its dump stops
    // at the end of the input.
    Bytes l_cut = LogBuilder().eid(0xC).sectionCount(5).ud(0x2700, 1, 1, {1, 2, 3}).build();
    // Text before and between logs must appear in no dump; each dump covers exactly one log's
    // bytes, the cut one up to the end of input.
    Bytes l_input = concat({Buf().str("lead").data(), l_a, Buf().str("gap").data(), l_b, l_cut});
    // The expected text comes from the formatter's own hex dump of each log, so this checks which
    // bytes are dumped, not the dump layout.
    testutil::TextCapture l_expect;
    for (const Bytes& l_log : {l_a, l_b, l_cut})
        l_expect.parser.PrintHexDump(l_log.data(), static_cast<uint32_t>(l_log.size()));
    RunResult l_r = testutil::run({"-d", "-x", "-S"}, l_input);
    EXPECT_EQ(l_r.status, 0);
    EXPECT_EQ(l_r.out, l_expect.str());
    // The first offset is zero even though "lead" precedes the log, so offsets count from the
    // log's start.
    EXPECT_EQ(l_r.lines().at(0).substr(0, 27), "|   00000000     50480030  ");
}

TEST(CoreCli, XmlFilesAreNamedAfterTheEntryId)
{
    testutil::TempDir l_dir;
    // The directory used by the -o run below must exist before that run.
    mkdir(l_dir.file("out").c_str(), 0755);
    // Raw mode gives way to XML; two logs with one ID leave the later one.
    Bytes l_input = concat({someLog(0x1234, 0xAAAA), someLog(0xABCDEF01), someLog(0x1234, 0xBBBB)});
    // The working directory is the temp dir, so without -o the files land there; -x is passed too,
    // yet nothing goes to standard output.
    RunResult l_r = testutil::run({"-d", "-x", "-X"}, l_input, l_dir.path());
    EXPECT_EQ(l_r.status, 0);
    EXPECT_EQ(l_r.out + l_r.err, "");
    // The name is the entry ID in upper-case hex without "0x" or leading zeros: 0x1234 gives
    // 1234.xml, 0x1F gives 1F.xml.
    std::string l_xml = testutil::readFile(l_dir.file("1234.xml"));
    EXPECT_EQ(l_xml.rfind("<PEL>\n", 0), 0u);
    EXPECT_EQ(l_xml.find("0x0000AAAA"), std::string::npos);
    EXPECT_NE(l_xml.find("0x0000BBBB"), std::string::npos);
    EXPECT_NE(testutil::readFile(l_dir.file("ABCDEF01.xml")).find("</PEL>"), std::string::npos);

    RunResult l_o = testutil::run({"-d", "-X", "-o", l_dir.file("out")}, someLog(0x1F));
    EXPECT_EQ(l_o.status, 0);
    // With -o the path is the directory, then "/./", then the file name.
    EXPECT_NE(testutil::readFile(l_dir.file("out") + "/./1F.xml").find("<PEL>"), std::string::npos);
}

TEST(CoreCli, XmlFileThatCannotBeOpened)
{
    testutil::TempDir l_dir;
    std::string l_out = l_dir.file("nonexistent");
    // The output directory is never created, so each log's file fails to open; the run still
    // reaches the second log and ends with status 2.
    RunResult l_r = testutil::run({"-d", "-X", "--outdir=" + l_out}, concat({someLog(0x1), someLog(0x2)}));
    EXPECT_EQ(l_r.status, 2);
    EXPECT_EQ(l_r.out, "Error in opening the file " + l_out + "/./1.xml\nError in opening the file " + l_out +
                           "/./2.xml\n");
}

TEST(CoreCli, ServiceProcessorStringFileOption)
{
    // -s names the service-processor string file alone: with it present, the
    // host-firmware one is the first missing.
    testutil::TempDir l_dir;
    // The file holds one byte; the test relies only on the tool finding it.
    testutil::writeFile(l_dir.file("spStrings"), std::string("x"));
    RunResult l_with = testutil::run({"-d", "-s", l_dir.file("spStrings")}, someLog(), l_dir.path());
    EXPECT_EQ(l_with.status, 0);
    EXPECT_EQ(l_with.lines().back(), "W> voskPrintLog: kstlStringFile was not found, skipping trace");
    // Without -s the service-processor string file is the first one missing, so the warning names
    // that one instead.
    RunResult l_without = testutil::run({"-d"}, someLog(), l_dir.path());
    EXPECT_EQ(l_without.lines().back(), "W> voskPrintLog: wrennStringFile was not found, skipping trace");
}

// Runs the tool with standard output on the given file.
int runToFile(const std::vector<std::string>& i_args, const std::string& i_stdinPath, const char* i_outPath,
              std::string& o_err)
{
    // mkstemp fills in the XXXXXX and opens the file; its descriptor becomes the child's standard
    // error.
    char l_errName[] = "/tmp/vosk-test-err-XXXXXX";
    int l_err = mkstemp(l_errName);
    pid_t l_pid = fork();
    if (l_pid == 0)
    {
        // 126 marks a child that could not redirect its streams, so the caller sees a status it
        // never expects.
        if (!freopen(i_stdinPath.c_str(), "r", stdin) || !freopen(i_outPath, "w", stdout))
            _exit(126);
        dup2(l_err, 2);
        // argv[0] is the tool path; the c_str pointers stay valid because i_args outlives execv,
        // and the list ends with the null pointer that execv requires.
        std::vector<char*> l_argv{const_cast<char*>(testutil::toolPath())};
        for (const std::string& a : i_args)
            l_argv.push_back(const_cast<char*>(a.c_str()));
        l_argv.push_back(nullptr);
        execv(testutil::toolPath(), l_argv.data());
        // Reached only if execv fails.
        _exit(127);
    }
    int l_status = 0;
    waitpid(l_pid, &l_status, 0);
    close(l_err);
    o_err = testutil::readFile(l_errName);
    unlink(l_errName);
    // A child killed by a signal gives -1, which never equals an expected exit code.
    return WIFEXITED(l_status) ? WEXITSTATUS(l_status) : -1;
}

TEST(CoreCli, FailedWriteToStandardOutput)
{
    testutil::TempDir l_dir;
    testutil::writeFile(l_dir.file("in"), concat({someLog(1), someLog(2)}));
    std::string l_err;
    // Text display, hex display and version output must each notice the failed write.
    const std::vector<std::string> l_runs[] = {{"-d", "-S"}, {"-d", "-x"}, {"-v"}};
    for (const auto& l_args : l_runs)
    {
        // Writes to /dev/full fail with ENOSPC, and each run must then exit with status 1; the
        // label is the second argument, or the only one for -v.
        EXPECT_EQ(runToFile(l_args, l_dir.file("in"), "/dev/full", l_err), 1) << l_args[1 % l_args.size()];
        EXPECT_EQ(l_err, "vosk: error writing standard output: No space left on device\n");
    }
    // The same run to a file that takes the output succeeds.
    EXPECT_EQ(runToFile({"-d", "-S"}, l_dir.file("in"), l_dir.file("out").c_str(), l_err), 0);
    EXPECT_EQ(l_err, "");
}

} // namespace
