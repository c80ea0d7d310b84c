// The embedded controller's trace buffers handed to the external trace tool:
// a stand-in zorv-trace first on PATH reports its arguments and the file it
// got, and a string file in the working directory.

#include <gtest/gtest.h>

#include <regex>
#include <sys/stat.h>
#include <utilfile.h>
#include "mirvctest.h"

using namespace mirvctest;
using testutil::heading;
using testutil::line;
using testutil::RunResult;

namespace
{

// Reports its arguments, the mode, size and bytes of the trace file, and
// keeps the file's name and a copy of it in the working directory.
const char STAND_IN[] = "#!/bin/sh\n"
                        "echo \"argc $# args $1 $2 $3\"\n"
                        "echo \"mode $(stat -c %a \"$3\") size $(stat -c %s \"$3\")\"\n"
                        "echo \"bytes $(od -An -tx1 -v \"$3\" | tr -d ' \\n')\"\n"
                        "echo \"$3\" > trace-name\n"
                        "cp \"$3\" trace-copy\n";

struct TraceDir : testutil::StandInDir
{
    // Passing false leaves out mirvStringFile so the not-found path can be reached. Passing a
    // script replaces STAND_IN with a tool that fails, stays silent or prints fixed output.
    explicit TraceDir(bool i_stringFile = true, const std::string& i_tool = STAND_IN)
        : StandInDir("zorv-trace", i_tool)
    {
        if (i_stringFile)
            testutil::writeFile(dir.file("mirvStringFile"), std::string("strings"));
    }
    RunResult run(const Bytes& i_log) const
    {
        testutil::writeFile(dir.file("log.bin"), i_log);
        // -d with -S runs the log in the working directory set up by StandInDir::run, so the tool
        // is handed the relative name mirvStringFile.
        return StandInDir::run({"-d", "-S", "--file=" + dir.file("log.bin")});
    }
    std::string traceName() const
    {
        std::string l = testutil::readFile(dir.file("trace-name"));
        // echo ends trace-name with a newline, which is dropped here. For example,
        // "/tmp/1234-7.aB3xYz.trace\n" becomes the bare path. A file that stayed empty, because
        // the tool never ran or never wrote it, gives an empty string.
        return l.empty() ? l : l.substr(0, l.size() - 1);
    }
};

// A trace buffer of 32 bytes whose header records the length 0x01A0.
Bytes traceBuffer()
{
    // 22 bytes of 0x11, the length field at offsets 22 and 23, then 8 bytes of 0x22, for a total
    // of 22 + 2 + 8 = 32.
    return Buf().fill(22, 0x11).u16(0x01A0).fill(8, 0x22);
}

std::string hexOf(const Bytes& i_bytes)
{
    std::string l_out;
    char l_b[4];
    for (uint8_t b : i_bytes)
    {
        snprintf(l_b, sizeof(l_b), "%02x", b);
        l_out += l_b;
    }
    return l_out;
}

Bytes sectionLog(const Bytes& i_trace)
{
    // The trace buffer is the whole section body here. In entryLog it is a user-detail entry
    // inside an error-log entry.
    return testlog::LogBuilder().creator('E').ud(COMP, 2, 1, i_trace).build();
}

// An error-log entry whose chain holds one trace entry; the entry's checksum
// names the temporary file.
Bytes entryLog(uint16_t i_checkSum, const Bytes& i_trace)
{
    Bytes l_entry = entryWith(udEntry(1, i_trace));
    // entryWith writes checksum 0xBEEF into bytes 0 and 1. It is overwritten big-endian, so 0xA1B1
    // gives the file prefix "/tmp/a1b1-".
    l_entry[0] = static_cast<uint8_t>(i_checkSum >> 8);
    l_entry[1] = static_cast<uint8_t>(i_checkSum);
    return testlog::LogBuilder().creator('E').ud(COMP, 0, 1, l_entry).build();
}

// Temporary trace files of the identifier that exist now.
std::vector<std::string> leftovers(uint16_t i_id)
{
    char l_pattern[64];
    // %x is lowercase and unpadded, so 0xA1B2 gives "/tmp/a1b2-*.trace".
    snprintf(l_pattern, sizeof(l_pattern), "/tmp/%x-*.trace", i_id);
    return testutil::matchingPaths(l_pattern);
}

// The lines from the one equal to i_first up to the end of the section.
Lines fromLine(const RunResult& i_r, const std::string& i_first)
{
    Lines l_all = testutil::from(i_r.lines(), i_first);
    // With no divider after i_first, the lines run to the end of the output.
    auto l_end = std::find(l_all.begin(), l_all.end(), testutil::divider());
    return Lines(l_all.begin(), l_end);
}

// A string file found in one of the fixed places would hide "not found".
bool stringFileElsewhere()
{
    // These are the places outside the working directory where a string file could be found. If
    // any of them exists, NoStringFile cannot observe the failure, so it skips.
    for (const char* l_path : {"/maint/test/mirvStringFile", "/maint/mirvStringFile", "/nfs/test/mirvStringFile",
                               "/nfs/mirvStringFile", VOSK_MIRV_STRINGFILE_DEFAULT})
        if (UtilFile::exists(l_path))
            return true;
    return false;
}

// The name is the identifier in hex, a decimal number, six alphanumerics and ".trace".
const std::regex TEMP_NAME("/tmp/([0-9a-f]+)-[0-9]+\\.[A-Za-z0-9]{6}\\.trace");

} // namespace

TEST(MirvcTrace, SectionGoesToTheToolWithTheLengthCorrectedInTheCopy)
{
    TraceDir l_dir;
    const Bytes l_trace = traceBuffer();
    RunResult r = l_dir.run(sectionLog(l_trace));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string l_name = l_dir.traceName();
    ASSERT_TRUE(std::regex_match(l_name, TEMP_NAME)) << l_name;
    // The section's temporary name takes the prefix 1234. Entry traces take their checksum
    // instead.
    EXPECT_EQ(l_name.substr(0, 10), "/tmp/1234-");

    Bytes l_corrected = l_trace;
    // Only the copy changes. The length field becomes 0x0020, the buffer's real size, while the
    // log keeps 0x01A0.
    l_corrected[22] = 0x00;
    l_corrected[23] = 0x20;
    EXPECT_EQ(fromLine(r, line("MIRV Trace Size", "32")),
              (Lines{line("MIRV Trace Size", "32"), line("StringFile", "mirvStringFile"),
                     "argc 3 args -s mirvStringFile " + l_name, "mode 600 size 32", "bytes " + hexOf(l_corrected)}));
    EXPECT_EQ(r.err, "Updating trace length from 0x1a0 to 0x20\n");
    // The temporary file is removed once the tool has run.
    EXPECT_FALSE(UtilFile::exists(l_name.c_str()));
}

TEST(MirvcTrace, FailedHandOffDumpsTheLogsOwnBytes)
{
    // The tool writes nothing: the section's dump shows the length the log
    // holds, while the tool got the corrected copy.
    TraceDir l_dir(true, "#!/bin/sh\ncp \"$3\" trace-copy\necho \"$3\" > trace-name\nexit 3\n");
    const Bytes l_trace = traceBuffer();
    RunResult r = l_dir.run(sectionLog(l_trace));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string l_name = l_dir.traceName();
    // A non-zero exit is reported as a pclose failure. The section is then dumped between blank
    // lines from the log's own bytes, still holding 0x01A0.
    Lines l_expected = {line("MIRV Trace Size", "32"), line("StringFile", "mirvStringFile"),
                        "E> pclose() failed cmdline='zorv-trace -s mirvStringFile " + l_name + "', status=3",
                        testutil::blank()};
    Lines l_dump = udtest::dumpLines(l_trace);
    l_expected.insert(l_expected.end(), l_dump.begin(), l_dump.end());
    l_expected.push_back(testutil::blank());
    EXPECT_EQ(fromLine(r, line("MIRV Trace Size", "32")), l_expected);
    // The tool still received the corrected copy, so the length is corrected before the hand-off
    // whether or not the tool succeeds.
    Bytes l_copy = Buf().str(testutil::readFile(l_dir.dir.file("trace-copy")));
    ASSERT_EQ(l_copy.size(), 32u);
    EXPECT_EQ(l_copy[22], 0x00);
    EXPECT_EQ(l_copy[23], 0x20);
    EXPECT_FALSE(UtilFile::exists(l_name.c_str()));
}

TEST(MirvcTrace, LengthCorrection)
{
    struct Case
    {
        const char* what;
        Bytes       trace;
        std::string err;
    };
    Bytes l_equal = traceBuffer();
    l_equal[22] = 0;
    l_equal[23] = 32;
    // Offsets 22 and 23 hold the length, so a correction needs at least 24 bytes. With 23 bytes or
    // 1 byte the copy is left as it is. At exactly 24 bytes, 0xFFFF becomes 0x18.
    const Case l_cases[] = {
        {"recorded length already right", l_equal, ""},
        {"shorter than the length field", Buf().fill(23, 0x44), ""},
        {"just long enough", Buf().fill(22, 0).u16(0xFFFF), "Updating trace length from 0xffff to 0x18\n"},
        {"one byte", Bytes{0x01}, ""},
    };
    for (const Case& c : l_cases)
    {
        // A fresh directory for each case keeps one case's trace-copy from passing for another's.
        TraceDir l_dir;
        RunResult r = l_dir.run(sectionLog(c.trace));
        EXPECT_EQ(r.err, c.err) << c.what;
        Bytes l_expected = c.trace;
        if (!c.err.empty())
        {
            l_expected[22] = 0;
            // Writing only the low byte suffices because the one correcting case is 24 bytes long,
            // so the high byte is 0.
            l_expected[23] = static_cast<uint8_t>(c.trace.size());
        }
        EXPECT_EQ(testutil::readFile(l_dir.dir.file("trace-copy")), std::string(l_expected.begin(), l_expected.end()))
            << c.what;
    }
    // Trace entries of an error-log entry keep their recorded length.
    TraceDir l_dir;
    RunResult r = l_dir.run(entryLog(0xA1B1, traceBuffer()));
    // Entry traces are handed over with their recorded 0x01A0 and no message.
    EXPECT_EQ(r.err, "");
    const Bytes l_trace = traceBuffer();
    EXPECT_EQ(testutil::readFile(l_dir.dir.file("trace-copy")), std::string(l_trace.begin(), l_trace.end()));
    EXPECT_EQ(l_dir.traceName().substr(0, 10), "/tmp/a1b1-");
}

TEST(MirvcTrace, EntryTraceIsFormattedInPlaceOrDumped)
{
    TraceDir l_dir;
    RunResult r = l_dir.run(entryLog(0xA1B2, traceBuffer()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string l_name = l_dir.traceName();
    // An entry trace prints its type and Size lines, the StringFile line and then the tool's
    // output in place.
    EXPECT_EQ(fromLine(r, line("User Detail Type", "Trace Data")),
              (Lines{line("User Detail Type", "Trace Data"), line("Size", "32"), line("StringFile", "mirvStringFile"),
                     "argc 3 args -s mirvStringFile " + l_name, "mode 600 size 32", "bytes " + hexOf(traceBuffer())}));

    // Exit status 0 with no output still counts as a failure. The report's status=0 shows the
    // output, not the status, decided it.
    TraceDir l_silent(true, "#!/bin/sh\nexit 0\n");
    RunResult s = l_silent.run(entryLog(0xA1B2, traceBuffer()));
    Lines l_lines = fromLine(s, line("User Detail Type", "Trace Data"));
    ASSERT_GE(l_lines.size(), 6u);
    EXPECT_TRUE(std::regex_match(l_lines[3], std::regex("E> pclose\\(\\) failed cmdline='zorv-trace -s mirvStringFile "
                                                         "/tmp/a1b2-[0-9]+\\.[A-Za-z0-9]{6}\\.trace', status=0")))
        << l_lines[3];
    EXPECT_EQ(l_lines[4], line("Unparsed MIRV trace data", ""));
    EXPECT_EQ(Lines(l_lines.begin() + 5, l_lines.end()), udtest::dumpLines(traceBuffer()));
    // No temporary file of this identifier is left behind after the failure.
    EXPECT_TRUE(leftovers(0xA1B2).empty());
}

TEST(MirvcTrace, NoStringFile)
{
    if (stringFileElsewhere())
        GTEST_SKIP() << "a controller string file exists outside the working directory";
    // No StringFile line is printed and the tool never runs, so trace-name stays empty.
    TraceDir l_dir(false);
    RunResult r = l_dir.run(entryLog(0xA1B3, traceBuffer()));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "No stringFile found ... aborting attempt to parse trace\n");
    Lines l_lines = fromLine(r, line("User Detail Type", "Trace Data"));
    EXPECT_EQ(l_lines, udtest::join({{line("User Detail Type", "Trace Data"), line("Size", "32"),
                                      line("Unparsed MIRV trace data", "")},
                                     udtest::dumpLines(traceBuffer())}));
    EXPECT_FALSE(testutil::readFile(l_dir.dir.file("trace-name")).size());
    EXPECT_TRUE(leftovers(0xA1B3).empty());
}

TEST(MirvcTrace, ToolThatCannotRun)
{
    // Not executable: the search finds no tool it may run.
    TraceDir l_dir;
    // Dropping the execute bit leaves no tool the search may run. The shell reports that as status
    // 127.
    chmod(l_dir.dir.file("bin/zorv-trace").c_str(), 0644);
    // This check uses the test process's own PATH. Any other zorv-trace there would be the one
    // run.
    if (system("command -v zorv-trace >/dev/null 2>&1") == 0)
        GTEST_SKIP() << "a zorv-trace is installed";
    RunResult r = l_dir.run(entryLog(0xA1B4, traceBuffer()));
    ASSERT_EQ(r.status, 0);
    Lines l_lines = fromLine(r, line("User Detail Type", "Trace Data"));
    ASSERT_GE(l_lines.size(), 5u);
    // The StringFile line is printed before the attempt to run the tool.
    EXPECT_EQ(l_lines[2], line("StringFile", "mirvStringFile"));
    EXPECT_TRUE(std::regex_match(l_lines[3], std::regex("E> pclose\\(\\) failed cmdline='zorv-trace -s mirvStringFile "
                                                         "/tmp/a1b4-[0-9]+\\.[A-Za-z0-9]{6}\\.trace', status=127")))
        << l_lines[3];
    EXPECT_EQ(l_lines[4], line("Unparsed MIRV trace data", ""));
    EXPECT_TRUE(leftovers(0xA1B4).empty());
}

TEST(MirvcTrace, OutputIsCopiedAsBytes)
{
    // 2500 bytes with format directives, a NUL and bytes of every value.
    std::string l_text = "100% %s%n%x%%\n";
    l_text.push_back('\0');
    // Bytes i % 256 are appended until the text reaches 2500 bytes, so every byte value appears.
    for (int i = 0; l_text.size() < 2500; ++i)
        l_text.push_back(static_cast<char>(i % 256));
    // The tool runs in the working directory, so $PWD/output is the file written below.
    TraceDir l_dir(true, "#!/bin/sh\ncat \"$PWD/output\"\n");
    testutil::writeFile(l_dir.dir.file("output"), l_text);
    RunResult r = l_dir.run(entryLog(0xA1B5, traceBuffer()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string l_before = line("StringFile", "mirvStringFile") + "\n";
    size_t l_at = r.out.find(l_before);
    ASSERT_NE(l_at, std::string::npos);
    // The output must follow the StringFile line byte for byte. Format directives, the NUL and
    // high bytes all pass through unchanged.
    EXPECT_EQ(r.out.substr(l_at + l_before.size(), l_text.size()), l_text);
    // The entry is shown: no dump follows the tool's output.
    EXPECT_EQ(r.out.substr(l_at + l_before.size() + l_text.size(), 81), testutil::divider() + "\n");
    EXPECT_TRUE(leftovers(0xA1B5).empty());
}

TEST(MirvcTrace, FailedWriteIsLikeFailedCreation)
{
    // A file size limit cuts the write of a large trace short.
    TraceDir l_dir;
    // 40000 bytes is more than the 32768-byte limit set below.
    Bytes l_big(40000, 0x5A);
    // log.bin is written before the limit takes effect, so the log itself is complete.
    testutil::writeFile(l_dir.dir.file("log.bin"), entryLog(0xA1B6, l_big));
    RunResult r;
    {
        // The limit holds only inside this block and ends when l_limit is destroyed.
        testutil::FileSizeLimit l_limit(32768);
        ASSERT_TRUE(l_limit.ok());
        // Calling the base run skips TraceDir::run's rewrite of log.bin, which would itself be cut
        // short under the limit.
        r = l_dir.StandInDir::run({"-d", "-S", "--file=" + l_dir.dir.file("log.bin")});
    }

    // The limit also cuts the report short, which the tool reports as well.
    EXPECT_TRUE(std::regex_search(r.err, std::regex("^E> Error writing /tmp/a1b6-[0-9]+\\.[A-Za-z0-9]{6}\\.trace"
                                                    "aborting attempt to parse trace\n")))
        << r.err;
    // The failed write stops the hand-off, so the tool never runs.
    EXPECT_EQ(testutil::readFile(l_dir.dir.file("trace-name")), "");
    EXPECT_NE(r.out.find(line("Unparsed MIRV trace data", "")), std::string::npos);
    EXPECT_TRUE(leftovers(0xA1B6).empty());
}

TEST(MirvcTrace, XmlLeavesTracesToTheirDumpAndHeader)
{
    TraceDir l_dir;
    Bytes l_entry = entryWith(udEntry(1, traceBuffer()));
    testutil::writeFile(l_dir.dir.file("log.bin"),
                        testlog::concat({testlog::LogBuilder().creator('E').eid(0x71).ud(COMP, 2, 1, traceBuffer()).build(),
                                         testlog::LogBuilder().creator('E').eid(0x72).ud(COMP, 0, 1, l_entry).build()}));
    RunResult r = testutil::run({"-d", "-X", "-o", l_dir.dir.path(), "--file=" + l_dir.dir.file("log.bin")}, {},
                                l_dir.dir.path(), l_dir.dir.file("bin"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // With -X neither trace goes to the tool, and nothing is written to stderr.
    EXPECT_EQ(testutil::readFile(l_dir.dir.file("trace-name")), "");
    std::string l_section = testutil::readFile(l_dir.dir.file("71.xml"));
    ASSERT_FALSE(l_section.empty());
    // The section's XML omits the MIRV trace size and string-file lines.
    EXPECT_EQ(l_section.find("MIRVTraceSize"), std::string::npos);
    EXPECT_EQ(l_section.find("StringFile"), std::string::npos);
    std::string l_entryXml = testutil::readFile(l_dir.dir.file("72.xml"));
    // The entry keeps its "Trace Data" type but gets no StringFile line and no Unparsed heading.
    EXPECT_NE(l_entryXml.find("stringValue=\"Trace Data\""), std::string::npos);
    EXPECT_EQ(l_entryXml.find("StringFile"), std::string::npos);
    EXPECT_EQ(l_entryXml.find("Unparsed"), std::string::npos);
}
