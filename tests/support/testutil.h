#ifndef TESTUTIL_H
#define TESTUTIL_H
// Helpers shared by the tests: formatters that print into memory, running the
// real tool on a log, and building the expected boxed lines.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>
#include <voskusrparser.h>
#include <voskxmlparser.h>
#include "logbuilder.h"

namespace testutil
{

/// An in-memory C stream.
class MemFile
{
  public:
    MemFile();
    ~MemFile();
    FILE* fp() const { return iv_fp; }
    /// Everything written so far.
    std::string str();

  private:
    FILE*  iv_fp;
    char*  iv_buf;
    size_t iv_len;
};

/// A text formatter that prints into memory.
struct TextCapture
{
    MemFile       file;
    VoskUsrParser parser{file.fp(), nullptr};
    std::string str() { return file.str(); }
    std::vector<std::string> lines() { return splitLines(file.str()); }
    static std::vector<std::string> splitLines(const std::string& i_text);
};

/// An XML formatter that prints into memory.
struct XmlCapture
{
    MemFile       file;
    VoskXmlParser parser{file.fp(), nullptr};
    std::string str() { return file.str(); }
    std::vector<std::string> lines() { return TextCapture::splitLines(file.str()); }
};

struct RunResult
{
    int         status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines() const { return TextCapture::splitLines(out); }
};

/// Runs the tool with the arguments, the bytes on standard input, in the given
/// working directory (empty: the current one) and with the given PATH prefix.
RunResult run(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin = {},
              const std::string& i_cwd = "", const std::string& i_pathPrefix = "");
/// The same in the current directory, calling i_meanwhile with the tool's
/// process ID while it runs.
RunResult runMeanwhile(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin,
                       const std::function<void(pid_t)>& i_meanwhile);
/// The same, calling i_inChild in the tool's own process just before the tool
/// starts (to change how it finds a signal, say).
RunResult runPrepared(const std::function<void()>& i_inChild, const std::vector<std::string>& i_args,
                      const testlog::Bytes& i_stdin = {}, const std::string& i_cwd = "",
                      const std::string& i_pathPrefix = "");
/// The same as another user, with that primary group and those supplementary
/// groups; only root can do this.
RunResult runAs(uid_t i_uid, gid_t i_gid, const std::vector<gid_t>& i_groups, const std::vector<std::string>& i_args,
                const testlog::Bytes& i_stdin = {});
/// The same with the tool built with the test plug-ins.
RunResult runWithTestPlugins(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin = {});
/// Path of the tool's executable, for tests that start it themselves.
const char* toolPath();

/// A label line of the text report.
std::string line(const std::string& i_label, const std::string& i_value);
/// A centred heading line.
std::string heading(const std::string& i_text);
std::string divider();
std::string blank();

/// The section titles of a report, in order: the lines between two dividers.
std::vector<std::string> titles(const std::vector<std::string>& i_lines);
/// The lines of a report from the first line equal to i_first; empty when absent.
std::vector<std::string> from(const std::vector<std::string>& i_lines, const std::string& i_first);
/// The lines between the heading i_title (exclusive, with its closing divider)
/// and the next divider.
std::vector<std::string> sectionBody(const std::vector<std::string>& i_lines, const std::string& i_title,
                                     int i_occurrence = 0);

/// A fresh temporary directory, removed with the object.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return iv_path; }
    std::string file(const std::string& i_name) const { return iv_path + "/" + i_name; }

  private:
    std::string iv_path;
};

void writeFile(const std::string& i_path, const testlog::Bytes& i_bytes);
void writeFile(const std::string& i_path, const std::string& i_text);
std::string readFile(const std::string& i_path);

/// A working directory whose bin/ holds an executable script standing in for
/// an external tool; runs start in the directory with bin/ first on PATH.
struct StandInDir
{
    StandInDir(const std::string& i_tool, const std::string& i_script);
    RunResult run(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin = {},
                  const std::function<void()>& i_inChild = nullptr) const;
    TempDir dir;
};

/// The paths that match the shell pattern now, sorted.
std::vector<std::string> matchingPaths(const std::string& i_pattern);

/// Lowers the file size limit of this process, and so of the tool it starts,
/// to the given number of bytes, for as long as it lives. This process
/// ignores SIGXFSZ meanwhile; the tool starts with it at its default.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t i_bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    /// Whether the limit is in force.
    bool ok() const { return iv_set; }

  private:
    struct rlimit iv_old {};
    bool          iv_got = false;
    bool          iv_set = false;
    void (*iv_oldSignal)(int) = nullptr;
};

/// Runs xmllint on the file: empty when the file is well-formed, else its complaint.
std::string xmllint(const std::string& i_path);

/// A run of the tool with -d -X that wrote its XML files into a fresh directory.
struct XmlRun : RunResult
{
    /// The XML file of the entry 0x50000001 (the log builder's default); empty when the run wrote none.
    std::string xml;
};
XmlRun runXml(const testlog::Bytes& i_log);

} // namespace testutil

#endif
