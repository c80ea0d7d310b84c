// Hand-off of trace buffers to the external trace tool. A stand-in script
// named zorv-trace, first on PATH, records its arguments and the files it got.

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include "logbuilder.h"
#include "testutil.h"

using namespace testlog;
using namespace testutil;

namespace
{

const char STAND_IN[] = "#!/bin/sh\n"
                        "echo \"zorv-trace $*\"\n"
                        "shift 2\n"
                        "for f in \"$@\"; do\n"
                        "  echo \"file $f mode $(stat -c %a \"$f\") content $(cat \"$f\")\"\n"
                        "done\n"
                        "exit 3\n";

// A working directory with the stand-in tool in its bin/ and, when asked, the
// two string files.
struct TraceDir : StandInDir
{
    explicit TraceDir(bool i_wrenn = true, bool i_kstl = true) : StandInDir("zorv-trace", STAND_IN)
    {
        if (i_wrenn)
            writeFile(dir.file("wrennStringFile"), std::string("sp strings"));
        if (i_kstl)
            writeFile(dir.file("kstlStringFile"), std::string("qv strings"));
    }
};

// The lines that are not part of the boxed report.
std::vector<std::string> messages(const RunResult& i_r)
{
    std::vector<std::string> l_out;
    for (const std::string& l : i_r.lines())
        if (l.empty() || l[0] != '|')
            l_out.push_back(l);
    return l_out;
}

// Temporary trace files of the entry ID that exist now.
std::vector<std::string> leftovers(uint32_t i_eid)
{
    char l_pattern[64];
    snprintf(l_pattern, sizeof(l_pattern), "/tmp/%x-*.trace.*", i_eid);
    return matchingPaths(l_pattern);
}

// Replaces the temporary names in the lines by "<index>" and checks their form.
std::vector<std::string> withoutTempNames(std::vector<std::string> i_lines, uint32_t i_eid)
{
    char l_hex[16];
    snprintf(l_hex, sizeof(l_hex), "%x", i_eid);
    const std::regex l_name(std::string("/tmp/") + l_hex + "-[0-9]+\\.trace\\.([0-9]+)\\.[A-Za-z0-9]{6}");
    for (std::string& l : i_lines)
        l = std::regex_replace(l, l_name, "<$1>");
    return i_lines;
}

Bytes traceLog(uint32_t i_eid)
{
    return LogBuilder()
        .eid(i_eid)
        .ud(0x3100, 21, 1, Buf().str("QV-ONE"))
        .ud(0x3100, 12, 1, Buf().str("SP-ONE"))
        .ud(0x3100, 13, 1, Buf().str("NOT-A-TRACE"))
        .ud(0x2700, 12, 1, Buf().str("OTHER-COMP"))
        .ud(0x3100, 12, 1, Buf().str("SP-TWO"))
        .ud(0x3100, 21, 1, Buf().str("ABCD"))
        .build();
}

bool reportHas(const RunResult& i_r, const std::string& i_text)
{
    for (const std::string& l : i_r.lines())
        if (!l.empty() && l[0] == '|' && l.find(i_text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(TraceHandOff, ServiceProcessorTracesFirstThenHostFirmware)
{
    const uint32_t l_eid = 0x7ACE0001;
    TraceDir l_dir;
    RunResult r = l_dir.run({"-d"}, traceLog(l_eid));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> l_expected = {
        "Calling Print Log",
        "Calling zorv-trace -s wrennStringFile <2> <5> ...",
        "zorv-trace -s wrennStringFile <2> <5>",
        "file <2> mode 600 content SP-ONE",
        "file <5> mode 600 content SP-TWO",
        "Calling zorv-trace -s kstlStringFile <1> ...",
        "zorv-trace -s kstlStringFile <1>",
        "file <1> mode 600 content QV-ONE",
    };
    EXPECT_EQ(withoutTempNames(messages(r), l_eid), l_expected);
    // The whole report comes before the tool's output.
    std::vector<std::string> l_lines = r.lines();
    ASSERT_FALSE(l_lines.empty());
    EXPECT_EQ(l_lines[1][0], '|');
    auto l_firstRun = std::find_if(l_lines.begin() + 1, l_lines.end(), [](const std::string& l) { return l[0] != '|'; });
    EXPECT_TRUE(std::all_of(l_firstRun, l_lines.end(), [](const std::string& l) { return l[0] != '|'; }));
    // Trace sections stay out of the report; the others are dumped.
    EXPECT_FALSE(reportHas(r, "SP-ONE"));
    EXPECT_FALSE(reportHas(r, "QV-ONE"));
    EXPECT_TRUE(reportHas(r, "NOT-A-TRACE"));
    EXPECT_TRUE(reportHas(r, "OTHER-COMP"));
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(leftovers(l_eid).empty());
}

TEST(TraceHandOff, MissingStringFileSkipsEveryTrace)
{
    struct Case
    {
        bool        wrenn;
        bool        kstl;
        const char* missing;
    };
    const Case l_cases[] = {{false, false, "wrennStringFile"}, {true, false, "kstlStringFile"},
                            {false, true, "wrennStringFile"}};
    const uint32_t l_eid = 0x7ACE0002;
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.missing);
        TraceDir l_dir(c.wrenn, c.kstl);
        // The warning follows every text report, also of a log without traces.
        RunResult r = l_dir.run({"-d"}, concat({traceLog(l_eid), LogBuilder().eid(l_eid + 1).build()}));
        EXPECT_EQ(r.status, 0);
        std::string l_warning = std::string("W> voskPrintLog: ") + c.missing + " was not found, skipping trace";
        EXPECT_EQ(messages(r), (std::vector<std::string>{"Calling Print Log", l_warning, "Calling Print Log", l_warning}));
        EXPECT_TRUE(leftovers(l_eid).empty());
    }
}

TEST(TraceHandOff, StringFileOptions)
{
    const uint32_t l_eid = 0x7ACE0003;
    struct Case
    {
        std::vector<std::string> args;
        bool                     wrenn, kstl;
        std::vector<std::string> runs;
    };
    TempDir l_strings;
    const std::string l_both = l_strings.file("both strings");
    const std::string l_sp = l_strings.file("sp");
    writeFile(l_both, std::string("x"));
    writeFile(l_sp, std::string("x"));
    const Case l_cases[] = {
        {{"-t", l_both}, false, false, {"zorv-trace -s " + l_both + " <2> <5>", "zorv-trace -s " + l_both + " <1>"}},
        {{"-s", l_sp}, false, true, {"zorv-trace -s " + l_sp + " <2> <5>", "zorv-trace -s kstlStringFile <1>"}},
        {{"-s", l_sp, "-t", l_both}, false, false,
         {"zorv-trace -s " + l_sp + " <2> <5>", "zorv-trace -s " + l_both + " <1>"}},
        {{"-t", l_strings.file("missing")}, true, true,
         {"W> voskPrintLog: " + l_strings.file("missing") + " was not found, skipping trace"}},
    };
    for (const Case& c : l_cases)
    {
        SCOPED_TRACE(c.args[1]);
        TraceDir l_dir(c.wrenn, c.kstl);
        std::vector<std::string> l_args = {"-d"};
        l_args.insert(l_args.end(), c.args.begin(), c.args.end());
        RunResult r = l_dir.run(l_args, traceLog(l_eid));
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> l_runs;
        for (const std::string& l : withoutTempNames(messages(r), l_eid))
            if (l.compare(0, 11, "zorv-trace ") == 0 || l.compare(0, 3, "W> ") == 0)
                l_runs.push_back(l);
        EXPECT_EQ(l_runs, c.runs);
        EXPECT_TRUE(leftovers(l_eid).empty());
    }
}

TEST(TraceHandOff, OptionsAndModesThatChangeTheHandOff)
{
    const uint32_t l_eid = 0x7ACE0004;
    TraceDir l_dir;

    // -S: the report alone.
    RunResult r = l_dir.run({"-d", "-S"}, traceLog(l_eid));
    EXPECT_EQ(messages(r), (std::vector<std::string>{"Calling Print Log"}));
    EXPECT_TRUE(reportHas(r, "NOT-A-TRACE"));

    // --long: the trace sections are in the report too, and are handed off.
    r = l_dir.run({"-d", "--long"}, traceLog(l_eid));
    EXPECT_TRUE(reportHas(r, "SP-ONE"));
    EXPECT_TRUE(reportHas(r, "QV-ONE"));
    EXPECT_EQ(withoutTempNames(messages(r), l_eid)[2], "zorv-trace -s wrennStringFile <2> <5>");

    // A trace body of four bytes holds no trace: no file, no run.
    r = l_dir.run({"-d"}, LogBuilder().eid(l_eid).ud(0x3100, 12, 1, Buf().u32(0x12345678)).build());
    EXPECT_EQ(messages(r), (std::vector<std::string>{"Calling Print Log"}));

    // XML and raw output never hand off traces.
    TempDir l_out;
    r = l_dir.run({"-d", "-X", "-o", l_out.path()}, traceLog(l_eid));
    EXPECT_EQ(r.out, "");
    r = l_dir.run({"-d", "-x"}, traceLog(l_eid));
    EXPECT_EQ(messages(r), std::vector<std::string>());

    // A tool that cannot be started changes nothing for the run.
    TempDir l_noTool;
    writeFile(l_noTool.file("wrennStringFile"), std::string("x"));
    writeFile(l_noTool.file("kstlStringFile"), std::string("x"));
    r = testutil::run({"-d"}, concat({traceLog(l_eid), traceLog(l_eid + 1)}), l_noTool.path(), l_noTool.path());
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> l_calls = {"Calling Print Log", "Calling zorv-trace -s wrennStringFile <2> <5> ...",
                                              "Calling zorv-trace -s kstlStringFile <1> ..."};
    std::vector<std::string> l_expected = l_calls;
    l_expected.insert(l_expected.end(), l_calls.begin(), l_calls.end());
    EXPECT_EQ(withoutTempNames(withoutTempNames(messages(r), l_eid), l_eid + 1), l_expected);
    EXPECT_TRUE(leftovers(l_eid).empty());
    EXPECT_TRUE(leftovers(l_eid + 1).empty());
}

TEST(TraceHandOff, FailedWriteLeavesTheTraceOut)
{
    // A file-size limit makes the write of the large trace fail; the small one
    // is still handed off. The report itself stays below the limit.
    const uint32_t l_eid = 0x7ACE0005;
    TraceDir l_dir;
    Bytes l_log = LogBuilder()
                      .eid(l_eid)
                      .ud(0x3100, 12, 1, Buf().fill(40000, 'S'))
                      .ud(0x3100, 21, 1, Buf().str("QV-ONE"))
                      .build();
    writeFile(l_dir.dir.file("log.bin"), l_log);

    RunResult r;
    {
        FileSizeLimit l_limit(32768);
        ASSERT_TRUE(l_limit.ok());
        r = l_dir.run({"-d", "--file=" + l_dir.dir.file("log.bin")});
    }

    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(withoutTempNames(TextCapture::splitLines(r.err), l_eid), (std::vector<std::string>{"Error writing <1>"}));
    EXPECT_EQ(withoutTempNames(messages(r), l_eid),
              (std::vector<std::string>{"Calling Print Log", "Calling zorv-trace -s kstlStringFile <2> ...",
                                        "zorv-trace -s kstlStringFile <2>", "file <2> mode 600 content QV-ONE"}));
    EXPECT_TRUE(leftovers(l_eid).empty());
}

TEST(TraceHandOff, InterruptionRemovesTheTraceFiles)
{
    // The stand-in tool signals the tool while its temporary files exist: the
    // host-firmware and service-processor trace files of the front end, or the
    // embedded controller's trace file. The tool removes them and ends as the
    // signal would.
    const Bytes l_controllerTrace = Buf().fill(22, 0x11).u16(0x0020).fill(8, 0x22);
    const Bytes l_logs[] = {traceLog(0x7ACE0006),
                            LogBuilder().creator('E').ud(0x2A00, 2, 1, l_controllerTrace).build()};
    for (int l_sig : {SIGINT, SIGTERM, SIGPIPE, SIGHUP})
    {
        for (const Bytes& l_log : l_logs)
        {
            TraceDir l_dir;
            writeFile(l_dir.dir.file("mirvStringFile"), std::string("controller strings"));
            writeFile(l_dir.dir.file("bin/zorv-trace"),
                      "#!/bin/sh\nls \"$3\" >/dev/null && echo $PPID > ppid && kill -" + std::to_string(l_sig) +
                          " $PPID\n");
            void (*l_oldSignal)(int) = signal(l_sig, SIG_DFL);
            RunResult r = l_dir.run({"-d"}, l_log);
            signal(l_sig, l_oldSignal);
            EXPECT_EQ(r.status, 128 + l_sig) << l_sig;
            std::string l_pid = readFile(l_dir.dir.file("ppid"));
            ASSERT_FALSE(l_pid.empty());
            l_pid.pop_back();
            EXPECT_TRUE(matchingPaths("/tmp/*-" + l_pid + ".*").empty()) << l_sig;
        }
    }
}

TEST(TraceHandOff, FormatterGetsTheFileSizeSignalAsTheToolGotIt)
{
    // The tool does not let SIGXFSZ end it, but the trace formatter, for either
    // kind of trace buffer, starts with that signal at its default; only when
    // the tool itself was started with it ignored does the formatter keep it
    // ignored.
    const std::string l_standIn = "#!/bin/sh\n"
                                  "mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
                                  "if [ $(( 0x$mask >> " +
                                  std::to_string(SIGXFSZ - 1) +
                                  " & 1 )) = 1 ]; then echo 'SIGXFSZ ignored'; else echo 'SIGXFSZ default'; fi\n";
    const Bytes l_controllerTrace = Buf().fill(22, 0x11).u16(0x0020).fill(8, 0x22);
    const Bytes l_logs[] = {traceLog(0x7ACE0007),
                            LogBuilder().creator('E').ud(0x2A00, 2, 1, l_controllerTrace).build()};
    for (bool l_ignored : {false, true})
    {
        for (const Bytes& l_log : l_logs)
        {
            TraceDir l_dir;
            writeFile(l_dir.dir.file("mirvStringFile"), std::string("controller strings"));
            writeFile(l_dir.dir.file("bin/zorv-trace"), l_standIn);
            RunResult r = l_dir.run({"-d"}, l_log, [&] { signal(SIGXFSZ, l_ignored ? SIG_IGN : SIG_DFL); });
            ASSERT_EQ(r.status, 0);
            std::vector<std::string> l_seen;
            for (const std::string& l : r.lines())
                if (l.find("SIGXFSZ") != std::string::npos)
                    l_seen.push_back(l);
            EXPECT_FALSE(l_seen.empty());
            EXPECT_EQ(l_seen, std::vector<std::string>(l_seen.size(), l_ignored ? "SIGXFSZ ignored" : "SIGXFSZ default"))
                << l_ignored;
        }
    }
}
