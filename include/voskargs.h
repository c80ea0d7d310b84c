#ifndef VOSKARGS_H
#define VOSKARGS_H
// The options record filled from the command line.

#include <cstdint>
#include <vector>
#include <vosktypes.h>

enum ops
{
    NONE    = 0,
    DISPLAY = 1,
    VERSION = 2,
    LASTONE = 3,
};

enum parseType
{
    FULL = 0,
    RAW  = 1,
};

enum toolstatus_t
{
    VOSK_TOOL_SUCCESS          = 0,
    /// An input that cannot be opened or read, or output that cannot be written.
    VOSK_TOOL_IO_ERROR         = 1,
    VOSK_TOOL_DISPLAY_FILEENTRY = 2,
};

struct arguments
{
    ops         iv_operation;
    const char* iv_filename;
    const char* iv_outdir;
    bool        iv_xml;
    parseType   iv_ptype;
    bool        iv_ltrace;
    bool        iv_skipTrace;
    char*       iv_trace;
    /// String file of the service-processor traces alone (-s).
    char*       iv_zorvtrace;
    uint32_t    iv_eid;
    char*       iv_repository;
    int         iv_positional;
};

/// The loaded logs, in input order.
typedef std::vector<voskHndl_t> ToolElogs_t;

#endif
