/*
 * Runs the built tool in child processes and captures what it prints, and gives tests in-memory C
 * streams, temporary files and directories, and the expected lines of the boxed text report.
 * runExe is the one path for every run: it puts standard input in a temporary file, forks,
 * redirects the child's three streams to temporary files, runs optional hooks, executes the tool,
 * waits, and reads back output and status. run, runMeanwhile, runPrepared, runAs,
 * runWithTestPlugins, StandInDir::run and runXml differ only in the executable, directory, PATH
 * and hooks they pass. The report helpers rebuild the 80-column lines the tool draws, and titles,
 * from and sectionBody cut a captured report apart by them.
 */
#include "testutil.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <grp.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil
{

MemFile::MemFile() : iv_fp(nullptr), iv_buf(nullptr), iv_len(0)
{
    // open_memstream updates iv_buf and iv_len only on flush or close, so str() flushes before
    // reading them.
    iv_fp = open_memstream(&iv_buf, &iv_len);
}

MemFile::~MemFile()
{
    // The stream is closed before its buffer is freed, since closing still writes to it.
    if (iv_fp)
        fclose(iv_fp);
    free(iv_buf);
}

std::string MemFile::str()
{
    fflush(iv_fp);
    // Before any flush the buffer may be null, which gives an empty string.
    return std::string(iv_buf ? iv_buf : "", iv_len);
}

std::vector<std::string> TextCapture::splitLines(const std::string& i_text)
{
    std::vector<std::string> l_lines;
    size_t l_start = 0;
    // A final newline ends the last line without adding an empty one: "a\n\nb\n" gives "a", "",
    // "b", and empty text gives no lines.
    while (l_start < i_text.size())
    {
        size_t l_nl = i_text.find('\n', l_start);
        if (l_nl == std::string::npos)
        {
            l_lines.push_back(i_text.substr(l_start));
            break;
        }
        l_lines.push_back(i_text.substr(l_start, l_nl - l_start));
        l_start = l_nl + 1;
    }
    return l_lines;
}

namespace
{

std::string readAll(int fd)
{
    std::string l_out;
    char l_buf[65536];
    ssize_t n;
    while ((n = ::read(fd, l_buf, sizeof(l_buf))) > 0)
        l_out.append(l_buf, static_cast<size_t>(n));
    return l_out;
}

RunResult runExe(const char* i_exe, const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin,
                 const std::string& i_cwd, const std::string& i_pathPrefix,
                 const std::function<void(pid_t)>& i_meanwhile = nullptr,
                 const std::function<void()>& i_inChild = nullptr)
{
    RunResult l_res;
    char l_inName[] = "/tmp/vosk-test-in-XXXXXX";
    char l_outName[] = "/tmp/vosk-test-out-XXXXXX";
    char l_errName[] = "/tmp/vosk-test-err-XXXXXX";
    // Output is read only after the child exits, so with files rather than pipes the child never
    // blocks on a full pipe.
    int l_in = mkstemp(l_inName);
    int l_out = mkstemp(l_outName);
    int l_err = mkstemp(l_errName);
    // On a failed write the result comes back with status -1 and the tool is not started.
    if (!i_stdin.empty() && ::write(l_in, i_stdin.data(), i_stdin.size()) != static_cast<ssize_t>(i_stdin.size()))
        return l_res;
    // The child shares this file offset, so rewinding here makes it read the input from the start.
    lseek(l_in, 0, SEEK_SET);

    pid_t l_pid = fork();
    if (l_pid == 0)
    {
        dup2(l_in, 0);
        dup2(l_out, 1);
        dup2(l_err, 2);
        // The tool meets a file-size limit as it would from a shell.
        signal(SIGXFSZ, SIG_DFL);
        // i_inChild runs before chdir, the PATH change and exec; runAs drops privileges here.
        if (i_inChild)
            i_inChild();
        // Exit codes 126 (chdir failed) and 127 (exec failed) mark set-up failures in the child.
        if (!i_cwd.empty() && chdir(i_cwd.c_str()) != 0)
            _exit(126);
        if (!i_pathPrefix.empty())
        {
            const char* l_path = getenv("PATH");
            // The prefix comes first so its programs shadow those of the same name.
            std::string l_new = i_pathPrefix + ":" + (l_path ? l_path : "/usr/bin:/bin");
            setenv("PATH", l_new.c_str(), 1);
        }
        std::vector<char*> l_argv;
        l_argv.push_back(const_cast<char*>(i_exe));
        for (const std::string& a : i_args)
            l_argv.push_back(const_cast<char*>(a.c_str()));
        l_argv.push_back(nullptr);
        execv(i_exe, l_argv.data());
        _exit(127);
    }
    // Runs in the parent while the child may still be alive, before the wait reaps it.
    if (i_meanwhile)
        i_meanwhile(l_pid);
    int l_status = 0;
    waitpid(l_pid, &l_status, 0);
    // A death by signal maps to 128 plus its number, as a shell reports it: SIGKILL (9) gives 137.
    l_res.status = WIFEXITED(l_status) ? WEXITSTATUS(l_status) : 128 + WTERMSIG(l_status);
    // The child's writes moved the shared offsets to the end, so both are rewound before reading.
    lseek(l_out, 0, SEEK_SET);
    lseek(l_err, 0, SEEK_SET);
    l_res.out = readAll(l_out);
    l_res.err = readAll(l_err);
    close(l_in);
    close(l_out);
    close(l_err);
    unlink(l_inName);
    unlink(l_outName);
    unlink(l_errName);
    return l_res;
}

std::string pad(const std::string& s, size_t w)
{
    std::string r = s.substr(0, w);
    r.resize(w, ' ');
    return r;
}

} // namespace

RunResult run(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin, const std::string& i_cwd,
              const std::string& i_pathPrefix)
{
    return runExe(VOSK_EXE, i_args, i_stdin, i_cwd, i_pathPrefix);
}

RunResult runMeanwhile(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin,
                       const std::function<void(pid_t)>& i_meanwhile)
{
    return runExe(VOSK_EXE, i_args, i_stdin, "", "", i_meanwhile);
}

RunResult runPrepared(const std::function<void()>& i_inChild, const std::vector<std::string>& i_args,
                      const testlog::Bytes& i_stdin, const std::string& i_cwd, const std::string& i_pathPrefix)
{
    return runExe(VOSK_EXE, i_args, i_stdin, i_cwd, i_pathPrefix, nullptr, i_inChild);
}

RunResult runAs(uid_t i_uid, gid_t i_gid, const std::vector<gid_t>& i_groups, const std::vector<std::string>& i_args,
                const testlog::Bytes& i_stdin)
{
    // The build tree may lie where the user cannot reach it, so the user runs
    // a copy of the tool in a directory everyone can read.
    static TempDir s_dir;
    // Runs once per test process; later calls reuse the copy, whose directory stays until the
    // process exits.
    static const std::string s_exe = [] {
        std::string l_exe = s_dir.file("vosk");
        std::filesystem::copy_file(VOSK_EXE, l_exe);
        chmod(s_dir.path().c_str(), 0755);
        chmod(l_exe.c_str(), 0755);
        return l_exe;
    }();
    return runExe(s_exe.c_str(), i_args, i_stdin, "", "", nullptr, [&] {
        // Groups must change while still root, since after setuid they no longer can; any failure
        // exits with 125 before the tool starts.
        if (setgroups(i_groups.size(), i_groups.data()) != 0 || setgid(i_gid) != 0 || setuid(i_uid) != 0)
            _exit(125);
    });
}

RunResult runWithTestPlugins(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin)
{
    return runExe(VOSK_TEST_EXE, i_args, i_stdin, "", "");
}

const char* toolPath()
{
    return VOSK_EXE;
}

std::string line(const std::string& i_label, const std::string& i_value)
{
    // 2 + 25 + 2 + 50 + 1 = 80 columns; longer labels and values are cut.
    return "| " + pad(i_label, 25) + ": " + pad(i_value.empty() ? " " : i_value, 50) + "|";
}

std::string heading(const std::string& i_text)
{
    size_t n = i_text.size() > 78 ? 78 : i_text.size();
    // Odd leftover space goes to the right: "abc" gets 37 spaces before and 38 after; text over 78
    // characters is cut.
    size_t lead = (78 - n) / 2;
    return "|" + std::string(lead, ' ') + i_text.substr(0, n) + std::string(78 - n - lead, ' ') + "|";
}

std::string divider()
{
    return "|" + std::string(78, '-') + "|";
}

std::string blank()
{
    return "|" + std::string(78, ' ') + "|";
}

std::vector<std::string> titles(const std::vector<std::string>& i_lines)
{
    std::vector<std::string> l_titles;
    // Starts at 1 and stops one short of the end so that both neighbours exist; a title is any
    // non-divider line framed by two dividers.
    for (size_t i = 1; i + 1 < i_lines.size(); ++i)
    {
        if (i_lines[i - 1] != divider() || i_lines[i + 1] != divider() || i_lines[i] == divider())
            continue;
        // Drops the left border, keeps up to 78 columns and trims spaces; an all-space line
        // becomes empty.
        std::string l_t = i_lines[i].substr(1, 78);
        l_t.erase(0, l_t.find_first_not_of(' '));
        l_t.erase(l_t.find_last_not_of(' ') + 1);
        l_titles.push_back(l_t);
    }
    return l_titles;
}

std::vector<std::string> from(const std::vector<std::string>& i_lines, const std::string& i_first)
{
    for (size_t i = 0; i < i_lines.size(); ++i)
        if (i_lines[i] == i_first)
            return std::vector<std::string>(i_lines.begin() + static_cast<long>(i), i_lines.end());
    return {};
}

std::vector<std::string> sectionBody(const std::vector<std::string>& i_lines, const std::string& i_title,
                                     int i_occurrence)
{
    std::string l_h = heading(i_title);
    for (size_t i = 0; i < i_lines.size(); ++i)
    {
        // The post-decrement skips i_occurrence matching headings first: 0 takes the first, 1 the
        // second.
        if (i_lines[i] != l_h || i_occurrence-- > 0)
            continue;
        std::vector<std::string> l_body;
        // i + 2 skips the divider after the heading; the body ends at the next divider or at the
        // end of the lines.
        for (size_t j = i + 2; j < i_lines.size() && i_lines[j] != divider(); ++j)
            l_body.push_back(i_lines[j]);
        return l_body;
    }
    return {};
}

TempDir::TempDir()
{
    char l_tmpl[] = "/tmp/vosk-test-dir-XXXXXX";
    iv_path = mkdtemp(l_tmpl);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(iv_path, ec);
}

void writeFile(const std::string& i_path, const testlog::Bytes& i_bytes)
{
    std::ofstream f(i_path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(i_bytes.data()), static_cast<std::streamsize>(i_bytes.size()));
}

void writeFile(const std::string& i_path, const std::string& i_text)
{
    std::ofstream f(i_path, std::ios::binary);
    f << i_text;
}

std::string readFile(const std::string& i_path)
{
    std::ifstream f(i_path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

StandInDir::StandInDir(const std::string& i_tool, const std::string& i_script)
{
    // The script is made executable so that the tool can run it when it finds it on PATH.
    mkdir(dir.file("bin").c_str(), 0755);
    writeFile(dir.file("bin/" + i_tool), i_script);
    chmod(dir.file("bin/" + i_tool).c_str(), 0755);
}

RunResult StandInDir::run(const std::vector<std::string>& i_args, const testlog::Bytes& i_stdin,
                          const std::function<void()>& i_inChild) const
{
    return runPrepared(i_inChild, i_args, i_stdin, dir.path(), dir.file("bin"));
}

std::vector<std::string> matchingPaths(const std::string& i_pattern)
{
    glob_t l_g;
    std::vector<std::string> l_out;
    // glob sorts its results by default; no match or an error gives an empty list.
    if (glob(i_pattern.c_str(), 0, nullptr, &l_g) == 0)
        for (size_t i = 0; i < l_g.gl_pathc; ++i)
            l_out.push_back(l_g.gl_pathv[i]);
    globfree(&l_g);
    return l_out;
}

FileSizeLimit::FileSizeLimit(rlim_t i_bytes)
{
    iv_got = getrlimit(RLIMIT_FSIZE, &iv_old) == 0;
    if (!iv_got)
        return;
    // While SIGXFSZ is ignored, writes beyond the limit fail with an error instead of killing this
    // process; runExe resets the child to the default.
    iv_oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit l_small = iv_old;
    // Only the soft limit is lowered, so the kept hard limit still allows the old value to be
    // restored.
    l_small.rlim_cur = i_bytes;
    iv_set = setrlimit(RLIMIT_FSIZE, &l_small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // Restores only when the old limit was read: first the limit, then the signal.
    if (!iv_got)
        return;
    setrlimit(RLIMIT_FSIZE, &iv_old);
    signal(SIGXFSZ, iv_oldSignal);
}

std::string xmllint(const std::string& i_path)
{
    // Standard error joins the output so complaints are captured; --noout prints nothing for a
    // well-formed file.
    std::string l_cmd = "/usr/bin/xmllint --noout '" + i_path + "' 2>&1";
    FILE* l_p = popen(l_cmd.c_str(), "r");
    if (!l_p)
        return "cannot run xmllint";
    std::string l_out;
    char l_buf[512];
    size_t n;
    while ((n = fread(l_buf, 1, sizeof(l_buf), l_p)) > 0)
        l_out.append(l_buf, n);
    int l_rc = pclose(l_p);
    // A failure without output still gets text, so an empty result means only success.
    if (l_rc != 0 && l_out.empty())
        l_out = "xmllint failed";
    return l_out;
}

XmlRun runXml(const testlog::Bytes& i_log)
{
    TempDir l_dir;
    XmlRun l_run;
    // Assigns only the RunResult part, leaving xml to be filled from the file.
    static_cast<RunResult&>(l_run) = run({"-d", "-X", "-o", l_dir.path()}, i_log);
    // The file is read before l_dir, and with it the file, is removed at return.
    l_run.xml = readFile(l_dir.file("50000001.xml"));
    return l_run;
}

} // namespace testutil
