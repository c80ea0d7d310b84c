// The display operation: each log of the input as an XML file, a raw dump or
// a text report, and the hand-off of its trace buffers to the external trace
// formatter.

#include "vosk.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utilfile.h>
#include <utiltempfiles.h>
#include <voskentry.h>
#include <voskloader.h>
#include <voskxmlparser.h>

extern char** environ;

VoskUsrParser g_Parser(stdout, nullptr);
std::vector<std::string> g_TempFiles;
std::vector<std::string> g_TempFilesQV;

namespace
{

constexpr comp_id_t TRACE_COMP_ID = 0x3100;
constexpr vosksubsec_t TRACE_SST_SP = 12; // service-processor traces
constexpr vosksubsec_t TRACE_SST_QV = 21; // host-firmware traces
const char TRACE_TOOL[] = "zorv-trace";
// Buffer of the stream an XML file is written through, one file at a time:
// the document is never held whole in memory.
char s_xmlBuffer[1 << 16];

// Mode of a new XML file: 0666 less the umask, as a file opened under its
// final name would get. Reading the umask means setting it, so that is done
// once, at start.
const mode_t s_xmlFileMode = [] {
    mode_t l_mask = umask(0);
    umask(l_mask);
    return static_cast<mode_t>(0666 & ~l_mask);
}();

// Writes one trace buffer to a new temporary file that only this user can
// read and names it in the list; nothing is kept when the file cannot be
// created or written.
void writeTraceFile(uint32_t i_eid, voskidx_t i_idx, const uint8_t* i_data, uint32_t i_len,
                    std::vector<std::string>& io_list)
{
    char l_name[96];
    snprintf(l_name, sizeof(l_name), "/tmp/%x-%d.trace.%u.XXXXXX", i_eid, static_cast<int>(getpid()),
             static_cast<unsigned>(i_idx));
    int l_fd = UtilTempFiles::create(l_name);
    if (l_fd < 0)
    {
        fprintf(stderr, "Error writing %s\n", l_name);
        return;
    }
    // A body of exactly four bytes holds no trace.
    bool l_keep = i_len != 4;
    bool l_ok = !l_keep || UtilFile::writeAll(l_fd, i_data, i_len);
    if (close(l_fd) != 0)
        l_ok = false;
    if (!l_ok)
        fprintf(stderr, "Error writing %s\n", l_name);
    if (l_ok && l_keep)
        io_list.push_back(l_name);
    else
        UtilTempFiles::remove(l_name);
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

// Writes the log's XML document to the stream.
void printXml(VoskEntry& i_log, FILE* i_stream)
{
    VoskXmlParser l_parser(i_stream, nullptr);
    l_parser.StartXMLfile();
    i_log.print(l_parser, false);
    l_parser.EndXMLfile();
}

// Opens the new file an XML document is written to before it takes the name
// i_path: a file without a name where the file system allows, else a
// temporary file beside it that only this user can read until it is whole,
// whose name o_temp receives. Null when neither can be made.
FILE* newXmlFile(const std::string& i_dir, const std::string& i_path, std::string& o_temp)
{
    int l_fd = UtilTempFiles::createUnnamed(i_dir);
    if (l_fd < 0)
    {
        o_temp = i_path + ".XXXXXX";
        l_fd = UtilTempFiles::create(o_temp.data());
        if (l_fd < 0)
            return nullptr;
    }
    FILE* l_file = fdopen(l_fd, "w");
    if (!l_file)
    {
        close(l_fd);
        if (!o_temp.empty())
            UtilTempFiles::remove(o_temp);
        return nullptr;
    }
    setvbuf(l_file, s_xmlBuffer, _IOFBF, sizeof(s_xmlBuffer));
    return l_file;
}

// Gives the new file open on i_fd the access control list of the file at
// i_path, or none when that file has none: a list the new file inherited from
// the directory's default list is taken off.
bool takeAccessList(int i_fd, const std::string& i_path)
{
    static const char ACL_ACCESS[] = "system.posix_acl_access";
    static char s_acl[65536]; // the largest value an extended attribute may have
    ssize_t l_len = lgetxattr(i_path.c_str(), ACL_ACCESS, s_acl, sizeof(s_acl));
    if (l_len >= 0)
        return fsetxattr(i_fd, ACL_ACCESS, s_acl, static_cast<size_t>(l_len), 0) == 0;
    if (errno != ENODATA && errno != ENOTSUP)
        return false;
    // Asking first spares the file system a removal of nothing.
    return fgetxattr(i_fd, ACL_ACCESS, nullptr, 0) < 0 || fremovexattr(i_fd, ACL_ACCESS) == 0;
}

// Makes the new file open on i_fd stand in for the regular file i_old at the
// name i_path, as writing into that file would have kept it: the same
// permission bits, access control list, owner and group. False when this user
// could not open that file for writing, or cannot give the new file its owner,
// group or permissions.
bool takeOver(int i_fd, const std::string& i_path, const struct stat& i_old)
{
    // The kernel's own check for an open for writing, by the effective user
    // and groups.
    if (faccessat(AT_FDCWD, i_path.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    struct stat l_new;
    if (fstat(i_fd, &l_new) != 0)
        return false;
    if ((l_new.st_uid != i_old.st_uid || l_new.st_gid != i_old.st_gid) &&
        fchown(i_fd, i_old.st_uid, i_old.st_gid) != 0)
        return false;
    mode_t l_mode = i_old.st_mode & 0777;
    if ((l_new.st_mode & 07777) != l_mode && fchmod(i_fd, l_mode) != 0)
        return false;
    return takeAccessList(i_fd, i_path);
}

} // namespace

void voskWriteTraceFiles(VoskEntry& i_log)
{
    voskidx_t l_count = i_log.usrDtlCount();
    for (voskidx_t l_idx = 1; l_idx <= l_count && l_idx != 0; ++l_idx)
    {
        voskslen_t l_len = 0;
        comp_id_t l_cid = 0;
        vosksubsec_t l_sst = 0;
        voskver_t l_ver = 0;
        const uint8_t* l_data = i_log.getUsrDtls(l_len, l_cid, l_sst, l_ver, l_idx);
        if (l_cid != TRACE_COMP_ID || (l_sst != TRACE_SST_SP && l_sst != TRACE_SST_QV))
            continue;
        writeTraceFile(i_log.eid(), l_idx, l_data, l_len, l_sst == TRACE_SST_SP ? g_TempFiles : g_TempFilesQV);
    }
}

void voskRemoveTraceFiles()
{
    for (const std::vector<std::string>* l_list : {&g_TempFiles, &g_TempFilesQV})
        for (const std::string& l_f : *l_list)
            UtilTempFiles::remove(l_f);
    g_TempFiles.clear();
    g_TempFilesQV.clear();
}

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

    voskWriteTraceFiles(i_log);
    if (!g_TempFiles.empty())
        runTraceTool(l_spStrings, g_TempFiles);
    if (!g_TempFilesQV.empty())
        runTraceTool(l_qvStrings, g_TempFilesQV);
    voskRemoveTraceFiles();
}

std::string voskXmlDocument(VoskEntry& i_log)
{
    char* l_buf = nullptr;
    size_t l_len = 0;
    FILE* l_mem = open_memstream(&l_buf, &l_len);
    if (!l_mem)
        throw std::bad_alloc();
    printXml(i_log, l_mem);
    bool l_ok = !ferror(l_mem);
    fclose(l_mem);
    std::unique_ptr<char, decltype(&free)> l_owned(l_buf, free);
    if (!l_ok)
        throw std::bad_alloc();
    return std::string(l_buf, l_len);
}

bool voskWriteXml(VoskEntry& i_log, const arguments& i_args)
{
    char l_id[16];
    snprintf(l_id, sizeof(l_id), "%X", i_log.eid());
    std::string l_path = std::string(i_args.iv_outdir) + "/" + "./" + l_id + ".xml";
    const char OPEN_ERROR[] = "Error in opening the file";
    const char WRITE_ERROR[] = "Error in writing the file";

    // The document goes to a new file that takes the name only when whole: a
    // failure leaves an earlier file as it was, and a hard link at the name is
    // replaced rather than written through. The new file has no name while it
    // is written, so nothing outlives the tool, where the file system allows;
    // else it is a temporary file beside the final one.
    std::string l_temp;
    FILE* l_file = newXmlFile(i_args.iv_outdir, l_path, l_temp);
    if (!l_file)
    {
        printf("%s %s\n", OPEN_ERROR, l_path.c_str());
        return false;
    }
    int l_fd = fileno(l_file);
    try
    {
        printXml(i_log, l_file);
    }
    catch (...)
    {
        fclose(l_file);
        if (!l_temp.empty())
            UtilTempFiles::remove(l_temp);
        throw;
    }

    // A free name is given to the unnamed file at once (closing it first would
    // end it). A taken name is replaced by renaming onto it, but only when it
    // is a regular file that this user could write, and the new file then
    // keeps its permission bits, owner and group: a symbolic link, FIFO,
    // directory or device there, or a file the user may not write, is left
    // alone.
    const char* l_error = nullptr;
    bool l_linked = false;
    struct stat l_st;
    if (fflush(l_file) != 0 || ferror(l_file))
        l_error = WRITE_ERROR;
    else if (l_temp.empty() && UtilTempFiles::link(l_fd, l_path))
        l_linked = true;
    else if (l_temp.empty() && errno != EEXIST)
        l_error = WRITE_ERROR;
    else if (lstat(l_path.c_str(), &l_st) == 0)
    {
        if (!S_ISREG(l_st.st_mode) || !takeOver(l_fd, l_path, l_st))
            l_error = OPEN_ERROR;
    }
    else if (!l_temp.empty() && fchmod(l_fd, s_xmlFileMode) != 0)
        l_error = WRITE_ERROR;
    if (!l_error && !l_linked && l_temp.empty() && !UtilTempFiles::linkTemporary(l_fd, l_path, l_temp))
        l_error = WRITE_ERROR;
    if (fclose(l_file) != 0 && !l_error)
    {
        // The name given to a file whose last bytes failed is taken back.
        if (l_linked)
            unlink(l_path.c_str());
        l_error = WRITE_ERROR;
    }
    if (!l_error && !l_linked && !UtilTempFiles::rename(l_temp, l_path))
        l_error = WRITE_ERROR;
    if (!l_error)
        return true;
    if (!l_temp.empty())
        UtilTempFiles::remove(l_temp);
    printf("%s %s\n", l_error, l_path.c_str());
    return false;
}

void voskPrintRaw(VoskUsrParser& i_parser, VoskEntry& i_log, const VoskLoader& i_loader)
{
    uint32_t l_offset = i_loader.lastOffset();
    uint32_t l_len = i_log.flattenedSize();
    if (l_len > i_loader.size() - l_offset)
        l_len = i_loader.size() - l_offset;
    i_parser.PrintHexDump(i_loader.data() + l_offset, l_len);
}

toolstatus_t voskDisplayLog(VoskEntry& i_log, const VoskLoader& i_loader, const arguments& i_args)
{
    if (i_args.iv_xml)
        return voskWriteXml(i_log, i_args) ? VOSK_TOOL_SUCCESS : VOSK_TOOL_DISPLAY_FILEENTRY;
    if (i_args.iv_ptype == RAW)
        voskPrintRaw(g_Parser, i_log, i_loader);
    else
    {
        fputs("Calling Print Log\n", stdout);
        voskPrintLog(i_log, i_args);
    }
    return VOSK_TOOL_SUCCESS;
}

toolstatus_t voskDisplayEntryFromFile(const arguments& i_args)
{
    toolstatus_t l_status = VOSK_TOOL_SUCCESS;
    VoskLoader l_loader;
    if (!l_loader.readInput(i_args.iv_filename))
    {
        fprintf(stderr, "vosk: %s\n", l_loader.error().c_str());
        l_status = VOSK_TOOL_IO_ERROR;
        if (l_loader.fatal())
            return l_status;
    }

    // Each log is shown as soon as it is read and then deleted, so that only
    // the input and one log are held at a time.
    while (VoskEntry* l_next = l_loader.next())
    {
        std::unique_ptr<VoskEntry> l_log(l_next);
        toolstatus_t l_shown = voskDisplayLog(*l_log, l_loader, i_args);
        if (l_shown != VOSK_TOOL_SUCCESS)
            l_status = l_shown;
    }
    return l_status;
}
