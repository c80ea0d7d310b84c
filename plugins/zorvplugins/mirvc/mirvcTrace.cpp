// Hand-off of the controller's trace buffers to the external trace tool: the
// buffer goes to a new temporary file, the tool formats it with the
// controller's string file, and its output is copied to the formatter's
// stream among the report's lines.

#include "mirvcDataParse.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utilbufreader.h>
#include <utilfile.h>
#include <utiltempfiles.h>
#include <vector>
#include <voskusrparser.h>

#ifndef VOSK_MIRV_STRINGFILE_DEFAULT
#error "VOSK_MIRV_STRINGFILE_DEFAULT: the built-in path of the controller's string file is set by the build"
#endif

namespace MIRVC
{

namespace
{

const char TRACE_TOOL[] = "zorv-trace";

/// Bytes of the tool's output copied at a time.
constexpr size_t BUFFERSIZE = 1024;

/// The trace length recorded in the buffer's header: 16 bits at offset 22.
constexpr uint32_t TRACE_LENGTH_OFFSET = 22;

/// Where the controller's string file is looked for, in order.
const char* const g_stringFiles[] = {
    "mirvStringFile",          "/maint/test/mirvStringFile", "/maint/mirvStringFile", "/nfs/test/mirvStringFile",
    "/nfs/mirvStringFile",     VOSK_MIRV_STRINGFILE_DEFAULT,
};

// The temporary file of one trace: created new and owner-only, removed when
// the object ends, whatever path the hand-off takes, and on an interruption.
class TraceFile
{
  public:
    explicit TraceFile(uint16_t i_checkSum)
    {
        char l_name[64];
        snprintf(l_name, sizeof(l_name), "/tmp/%x-%d.XXXXXX.trace", static_cast<unsigned>(i_checkSum),
                 static_cast<int>(getpid()));
        iv_fd = UtilTempFiles::create(l_name, 6);
        iv_name = l_name;
        iv_created = iv_fd >= 0;
    }
    ~TraceFile()
    {
        if (iv_fd >= 0)
            close(iv_fd);
        if (iv_created)
            UtilTempFiles::remove(iv_name);
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    const std::string& name() const { return iv_name; }

    /// Writes all the bytes and closes the file; false when it could not be
    /// created or any write or the close failed.
    bool write(const uint8_t* i_data, size_t i_len)
    {
        if (iv_fd < 0)
            return false;
        bool l_ok = UtilFile::writeAll(iv_fd, i_data, i_len);
        if (close(iv_fd) != 0)
            l_ok = false;
        iv_fd = -1;
        return l_ok;
    }

  private:
    std::string iv_name;
    int         iv_fd = -1;
    bool        iv_created = false;
};

const char* findStringFile()
{
    for (const char* l_path : g_stringFiles)
        if (UtilFile::exists(l_path))
            return l_path;
    return nullptr;
}

// Runs the tool without a shell, its standard output into a pipe; the pid
// and the reading end, or false with errno set.
bool startTool(const std::vector<std::string>& i_args, pid_t& o_pid, int& o_fd)
{
    int l_pipe[2];
    if (pipe2(l_pipe, O_CLOEXEC) != 0)
        return false;
    std::vector<char*> l_argv;
    for (const std::string& l_arg : i_args)
        l_argv.push_back(const_cast<char*>(l_arg.c_str()));
    l_argv.push_back(nullptr);

    pid_t l_pid = fork();
    if (l_pid == 0)
    {
        // The child: standard output into the pipe, then the tool; when it
        // cannot run, status 127 without flushing what it inherited.
        if (dup2(l_pipe[1], STDOUT_FILENO) >= 0)
            execvp(TRACE_TOOL, l_argv.data());
        _exit(127);
    }
    int l_errno = errno;
    close(l_pipe[1]);
    if (l_pid < 0)
    {
        close(l_pipe[0]);
        errno = l_errno;
        return false;
    }
    o_pid = l_pid;
    o_fd = l_pipe[0];
    return true;
}

ssize_t readChunk(int i_fd, uint8_t* o_buf)
{
    ssize_t l_n;
    do
        l_n = read(i_fd, o_buf, BUFFERSIZE);
    while (l_n < 0 && errno == EINTR);
    return l_n;
}

int waitTool(pid_t i_pid)
{
    int l_status = 0;
    while (waitpid(i_pid, &l_status, 0) < 0 && errno == EINTR)
    {
    }
    return l_status;
}

} // namespace

bool PrintTraceData(VoskUsrParser& i_parser, uint16_t i_checkSum, const void* i_buffer, uint32_t i_len,
                    bool i_updateLength)
{
    // The tool gets a copy: a corrected length never reaches the log's bytes.
    UtilBufReader l_reader(i_buffer, i_len);
    const uint8_t* l_bytes = l_reader.bytes(i_len);
    std::vector<uint8_t> l_copy(l_bytes, l_bytes ? l_bytes + i_len : l_bytes);

    // A buffer too short for the length field keeps its bytes as they are.
    UtilBufReader l_lengthField(l_copy.data(), static_cast<uint32_t>(l_copy.size()));
    l_lengthField.skip(TRACE_LENGTH_OFFSET);
    uint32_t l_recorded = l_lengthField.u16();
    if (i_updateLength && !l_lengthField.failed() && l_recorded != i_len)
    {
        fprintf(stderr, "Updating trace length from 0x%x to 0x%x\n", l_recorded, i_len);
        l_copy[TRACE_LENGTH_OFFSET] = static_cast<uint8_t>(i_len >> 8);
        l_copy[TRACE_LENGTH_OFFSET + 1] = static_cast<uint8_t>(i_len);
    }

    TraceFile l_file(i_checkSum);
    if (!l_file.write(l_copy.data(), l_copy.size()))
    {
        fprintf(stderr, "E> Error writing %saborting attempt to parse trace\n", l_file.name().c_str());
        return false;
    }

    const char* l_stringFile = findStringFile();
    if (!l_stringFile)
    {
        fprintf(stderr, "No stringFile found ... aborting attempt to parse trace\n");
        return false;
    }
    i_parser.PrintString("StringFile", l_stringFile);

    const std::vector<std::string> l_args = {TRACE_TOOL, "-s", l_stringFile, l_file.name()};
    std::string l_cmdline;
    for (const std::string& l_arg : l_args)
        l_cmdline += (l_cmdline.empty() ? "" : " ") + l_arg;

    FILE* l_out = i_parser.Stream();
    pid_t l_pid;
    int l_fd;
    if (!startTool(l_args, l_pid, l_fd))
    {
        // No child exit status exists here: -1 stands for it.
        fprintf(l_out, "E> popen() failed cmdline='%s', status=%i\n", l_cmdline.c_str(), -1);
        return false;
    }

    uint8_t l_buf[BUFFERSIZE];
    ssize_t l_n = readChunk(l_fd, l_buf);
    bool l_result = l_n > 0;
    while (l_n > 0)
    {
        fwrite(l_buf, 1, static_cast<size_t>(l_n), l_out);
        l_n = readChunk(l_fd, l_buf);
    }
    close(l_fd);
    int l_status = waitTool(l_pid);
    if (!l_result)
        fprintf(l_out, "E> pclose() failed cmdline='%s', status=%i\n", l_cmdline.c_str(), (l_status >> 8) & 0xFF);
    return l_result;
}

} // namespace MIRVC
