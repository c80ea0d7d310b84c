// Text report of one log and the hand-off of its trace buffers to the
// external trace formatter.

#include "vosk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utilfile.h>
#include <voskentry.h>

extern char** environ;

std::vector<std::string> g_TempFiles;
std::vector<std::string> g_TempFilesQV;

namespace
{

constexpr comp_id_t TRACE_COMP_ID = 0x3100;
constexpr vosksubsec_t TRACE_SST_SP = 12; // service-processor traces
constexpr vosksubsec_t TRACE_SST_QV = 21; // host-firmware traces
const char TRACE_TOOL[] = "zorv-trace";

bool writeAll(int i_fd, const uint8_t* i_data, size_t i_len)
{
    while (i_len > 0)
    {
        ssize_t l_n = ::write(i_fd, i_data, i_len);
        if (l_n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        i_data += l_n;
        i_len -= static_cast<size_t>(l_n);
    }
    return true;
}

// Writes one trace buffer to a new temporary file that only this user can
// read; the name is returned, or an empty name when no file is kept.
std::string writeTraceFile(uint32_t i_eid, voskidx_t i_idx, const uint8_t* i_data, uint32_t i_len)
{
    char l_name[96];
    snprintf(l_name, sizeof(l_name), "/tmp/%x-%d.trace.%u.XXXXXX", i_eid, static_cast<int>(getpid()),
             static_cast<unsigned>(i_idx));
    int l_fd = mkstemp(l_name);
    if (l_fd < 0)
    {
        fprintf(stderr, "Error writing %s\n", l_name);
        return std::string();
    }
    // A body of exactly four bytes holds no trace.
    if (i_len == 4)
    {
        close(l_fd);
        remove(l_name);
        return std::string();
    }
    bool l_ok = writeAll(l_fd, i_data, i_len);
    if (close(l_fd) != 0)
        l_ok = false;
    if (!l_ok)
    {
        fprintf(stderr, "Error writing %s\n", l_name);
        remove(l_name);
        return std::string();
    }
    return l_name;
}

// Runs the trace tool on one kind of trace and waits for it; its output
// follows the report on the same standard output.
void runTraceTool(const std::string& i_stringFile, const std::vector<std::string>& i_files)
{
    printf("Calling %s -s %s ", TRACE_TOOL, i_stringFile.c_str());
    for (const std::string& l_f : i_files)
        printf("%s ", l_f.c_str());
    printf("...\n");
    fflush(stdout);

    std::vector<char*> l_argv;
    l_argv.push_back(const_cast<char*>(TRACE_TOOL));
    l_argv.push_back(const_cast<char*>("-s"));
    l_argv.push_back(const_cast<char*>(i_stringFile.c_str()));
    for (const std::string& l_f : i_files)
        l_argv.push_back(const_cast<char*>(l_f.c_str()));
    l_argv.push_back(nullptr);

    pid_t l_pid;
    if (posix_spawnp(&l_pid, TRACE_TOOL, nullptr, nullptr, l_argv.data(), environ) != 0)
        return;
    int l_status;
    while (waitpid(l_pid, &l_status, 0) < 0 && errno == EINTR)
    {
    }
}

} // namespace

void voskPrintLog(VoskEntry& i_log, const arguments& i_args)
{
    i_log.print(g_Parser, i_args.iv_ltrace);
    if (i_args.iv_skipTrace)
        return;

    std::string l_spStrings = i_args.iv_zorvtrace ? i_args.iv_zorvtrace
                                                  : (i_args.iv_trace ? i_args.iv_trace : "wrennStringFile");
    std::string l_qvStrings = i_args.iv_trace ? i_args.iv_trace : "kstlStringFile";
    for (const std::string* l_file : {&l_spStrings, &l_qvStrings})
    {
        if (!UtilFile::exists(l_file->c_str()))
        {
            printf("W> voskPrintLog: %s was not found, skipping trace\n", l_file->c_str());
            return;
        }
    }

    voskslen_t l_len;
    comp_id_t l_cid;
    vosksubsec_t l_sst;
    voskver_t l_ver;
    voskidx_t l_count = i_log.usrDtlCount();
    for (voskidx_t l_idx = 1; l_idx <= l_count && l_idx != 0; ++l_idx)
    {
        const uint8_t* l_data = i_log.getUsrDtls(l_len, l_cid, l_sst, l_ver, l_idx);
        if (l_cid != TRACE_COMP_ID || (l_sst != TRACE_SST_SP && l_sst != TRACE_SST_QV))
            continue;
        std::string l_name = writeTraceFile(i_log.eid(), l_idx, l_data, l_len);
        if (!l_name.empty())
            (l_sst == TRACE_SST_SP ? g_TempFiles : g_TempFilesQV).push_back(l_name);
    }

    if (!g_TempFiles.empty())
        runTraceTool(l_spStrings, g_TempFiles);
    if (!g_TempFilesQV.empty())
        runTraceTool(l_qvStrings, g_TempFilesQV);

    for (const std::string& l_f : g_TempFiles)
        remove(l_f.c_str());
    for (const std::string& l_f : g_TempFilesQV)
        remove(l_f.c_str());
    g_TempFiles.clear();
    g_TempFilesQV.clear();
}
