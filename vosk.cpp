// Quarn Error Logger: the command line.

#include "vosk.h"

#include <argp.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

// Parses the command line with argp into an arguments record, then runs the display or the version
// operation and turns memory and output failures into the exit status. The parse_opt function
// fills the record as argp reports each key, and main zeroes the record before parsing, so options
// that are never given stay zero or null. After parsing, main sets up SIGXFSZ handling and output
// buffering, dispatches the operation, and checks the final flush of standard output.
const char* argp_program_version = "Quarn Error Logger 1.99";
const char* argp_program_bug_address = "the Quarn Error Logger maintainers";

namespace
{

// These values lie outside the character range, so argp gives these options no short letter and
// they are reachable only by their long names.
enum
{
    KEY_FILE = 0xF003,
    KEY_LONG = 0xF004,
    KEY_FULL = 0xF005,
};

const char s_doc[] = "Quarn Error Logger - command line access and control\n";

// The notes printed at the end of the help.
const char s_notes[] =
    "Notes:\n  - Text inputs are not case sensitive\n  - Identifiers may be entered in decimal or hex ( hex requires "
    "0x prefix )\nExamples:\n  vosk -d < some_binary_error_log.file     Display an error from a file.\n  cat "
    "vosk.bin | vosk -d --                Display an error from stdin\n  vosk -d --file=some_binary_error_log     "
    "Display an error from a file.\n\n  NOTE: User must specify a --repository directory option when attempting \n  "
    "a different operation other than the examples listed above.\n";

const struct argp_option s_options[] = {
    {nullptr, 0, nullptr, 0, "Operations", 0},
    {"display", 'd', "EntryId", OPTION_ARG_OPTIONAL, "Display the entry", 0},
    {"long", KEY_LONG, nullptr, 0, "Option to display the Error log along with hexdump of tracebuffer", 0},
    {nullptr, 0, nullptr, 0, "General options", 0},
    {"repository", 'R', "directory", 0,
     "Alternate location of the repository. The result must be a path filename. NOTE: When including this option, "
     "all commands are performed on the repository files found in the path specified.  Files found in path WILL NOT "
     "be modified, thus options that normally make changes to VOSK file system files are NOT supported.",
     0},
    {nullptr, 0, nullptr, 0, "Repository List options", 0},
    {nullptr, 0, nullptr, 0, "Error Log Parse/Display options", 0},
    {"file", KEY_FILE, "filename", 0,
     "Ignores the repository and attempts to build a log based on the data read from this file. It then     "
     "proceeds to display it.                            ",
     0},
    {"full", KEY_FULL, nullptr, 0, "Full parse of the entry (default)", 0},
    {"raw", 'x', nullptr, 0, "Hex dump of the entry", 0},
    {"xml", 'X', nullptr, 0, "XML output of the entry", 0},
    {"outdir", 'o', "directory", 0, "output directory of the entry", 0},
    {"version", 'v', nullptr, 0, "Display detailed version of the tool", 0},
    {"qvtrace", 't', "kstlStringFile", 0, "Kestle wrennStringFile", 0},
    {"zorvtrace", 's', "wrennStringFile", 0, "Zorv wrennStringFile", 0},
    {"skipTrace", 'S', nullptr, 0, "Skip decoding traces", 0},
    {nullptr, 0, nullptr, OPTION_DOC, s_notes, 0},
    {nullptr, 0, nullptr, 0, nullptr, 0},
};

// Only the first nonzero id is kept, so a later id is ignored. Base 0 in strtoul accepts decimal
// or a 0x prefix, so --display=0x1F gives 31. An id of 0 leaves the field at 0, so a later id can
// still set it.
void setEntryId(arguments& io_args, const char* i_text)
{
    if (i_text && io_args.iv_eid == 0)
        io_args.iv_eid = static_cast<uint32_t>(strtoul(i_text, nullptr, 0));
}

error_t parse_opt(int i_key, char* i_arg, struct argp_state* i_state)
{
    arguments& l_args = *static_cast<arguments*>(i_state->input);
    switch (i_key)
    {
        // ARGP_KEY_INIT comes before any option, so --file and -o overwrite these defaults.
        case ARGP_KEY_INIT:
            l_args.iv_filename = "stdin";
            l_args.iv_outdir = ".";
            break;
        case 'd':
            l_args.iv_operation = DISPLAY;
            setEntryId(l_args, i_arg);
            break;
        case KEY_LONG:
            l_args.iv_ltrace = true;
            break;
        case 'R':
            l_args.iv_repository = i_arg;
            break;
        case KEY_FILE:
            l_args.iv_filename = i_arg;
            break;
        case KEY_FULL:
            break;
        case 'x':
            l_args.iv_ptype = RAW;
            break;
        case 'X':
            l_args.iv_xml = true;
            break;
        case 'o':
            l_args.iv_outdir = i_arg;
            break;
        case 'v':
            l_args.iv_operation = VERSION;
            break;
        case 't':
            l_args.iv_trace = i_arg;
            break;
        case 's':
            l_args.iv_zorvtrace = i_arg;
            break;
        case 'S':
            l_args.iv_skipTrace = true;
            break;
        // arg_num counts the positional arguments already seen, so a third positional argument is
        // an error. A positional argument becomes the entry id only once -d has set the operation.
        case ARGP_KEY_ARG:
            if (i_state->arg_num >= 2)
                argp_error(i_state, "Invalid arguments");
            else if (l_args.iv_operation == DISPLAY)
                setEntryId(l_args, i_arg);
            break;
        // ARGP_KEY_SUCCESS comes after every argument is parsed. argp_error prints the message and
        // ends the tool, so a command line with no operation never reaches the dispatch in main.
        case ARGP_KEY_SUCCESS:
            if (l_args.iv_operation == NONE)
                argp_error(i_state, "Missing operation");
            break;
        case ARGP_KEY_END:
            break;
        // Keys not handled here go back to argp, which treats them as its own, such as the help
        // options.
        default:
            return ARGP_ERR_UNKNOWN;
    }
    return 0;
}

const struct argp s_argp = {s_options, parse_opt, nullptr, s_doc, nullptr, nullptr, nullptr};

// A signal handler that does nothing: the signal's only effect is that the
// call which raised it fails.
void ignoreSignal(int) {}

} // namespace

void voskDisplayVersion()
{
    printf("Version : %d.%d\n", 2, 0);
    printf("Release Date : %s\n", "May 17 2018");
    printf("Kestle plugins based on : %s\n", "May 17 2018");
}

int main(int argc, char** argv)
{
    arguments l_args;
    // parse_opt tests fields it may never have set, such as iv_eid against 0 and iv_operation
    // against NONE, so the record must start zeroed.
    memset(&l_args, 0, sizeof(l_args));
    argp_parse(&s_argp, argc, argv, 0, nullptr, &l_args);

    // Under a file-size limit a write past it fails and is reported where it
    // happens, instead of ending the tool with files half written. The signal
    // is caught rather than ignored, so that the trace formatter the tool
    // starts gets it at its default again; a tool started with it ignored
    // keeps it ignored, and so does the formatter.
    struct sigaction l_fileSize;
    if (sigaction(SIGXFSZ, nullptr, &l_fileSize) == 0 && l_fileSize.sa_handler != SIG_IGN)
    {
        memset(&l_fileSize, 0, sizeof(l_fileSize));
        l_fileSize.sa_handler = ignoreSignal;
        // SA_RESTART makes other interrupted slow calls resume rather than fail with EINTR, while
        // the write past the limit still fails on its own.
        l_fileSize.sa_flags = SA_RESTART;
        sigemptyset(&l_fileSize.sa_mask);
        sigaction(SIGXFSZ, &l_fileSize, nullptr);
    }

    // A report to a file or a pipe is written in large blocks.
    static char s_outBuf[1 << 17];
    // When output goes to a terminal it keeps its default buffering, so interactive output still
    // appears as it is printed.
    if (!isatty(STDOUT_FILENO))
        setvbuf(stdout, s_outBuf, _IOFBF, sizeof(s_outBuf));

    int l_status = VOSK_TOOL_SUCCESS;
    try
    {
        // iv_filename always has a value here, because ARGP_KEY_INIT defaults it to "stdin".
        if (l_args.iv_operation == DISPLAY && l_args.iv_filename)
            l_status = voskDisplayEntryFromFile(l_args);
        else if (l_args.iv_operation == VERSION)
            voskDisplayVersion();
    }
    catch (const std::bad_alloc&)
    {
        // Output already produced is flushed first, so the partial report is written out before
        // the memory message appears.
        fflush(stdout);
        fprintf(stderr, "vosk: not enough memory to show the input\n");
        return VOSK_TOOL_IO_ERROR;
    }

    // errno names the cause only when the final flush is what failed.
    errno = 0;
    bool l_flushed = fflush(stdout) == 0;
    if (!l_flushed || ferror(stdout))
    {
        if (!l_flushed && errno)
            fprintf(stderr, "vosk: error writing standard output: %s\n", strerror(errno));
        else
            fprintf(stderr, "vosk: error writing standard output\n");
        // A failure status returned by the display operation is kept, and only a success is
        // replaced by the output error.
        if (l_status == VOSK_TOOL_SUCCESS)
            l_status = VOSK_TOOL_IO_ERROR;
    }
    return l_status;
}
