#ifndef VOSKLOADER_H
#define VOSKLOADER_H
// Loading: the whole input is read into memory once, then scanned for the
// two bytes "PH" that open each log.

#include <string>
#include <utilmem.h>
#include <voskargs.h>

class VoskEntry;

class VoskLoader
{
  public:
    VoskLoader();
    ~VoskLoader();
    VoskLoader(const VoskLoader&) = delete;
    VoskLoader& operator=(const VoskLoader&) = delete;

    /// Reads the whole input: the named file, or standard input for the exact
    /// name "stdin". False when the input could not be opened or read, or does
    /// not fit in memory; error() then says why. The bytes read before a read
    /// error stay available.
    bool readInput(const char* i_filename);
    /// Takes the input from memory instead.
    void setInput(const void* i_data, uint32_t i_len);
    const std::string& error() const { return iv_error; }
    /// True when the input could not be held at all (too large, no memory):
    /// nothing of it is to be shown.
    bool fatal() const { return iv_fatal; }

    /// The next log of the input (owned by the caller), or null when the input
    /// holds no further log or the next one was refused.
    VoskEntry* next();
    /// Offset in the input of the log that next() returned last.
    uint32_t lastOffset() const { return iv_lastOffset; }
    /// The input image.
    const uint8_t* data() const { return iv_image.buffer(); }
    uint32_t size() const { return iv_image.size(); }

    /// The loader's status: 0 (also for an input without logs), 67 when the
    /// first log found was refused, 122 for an empty input.
    voskstatus_t status() const;

  private:
    UtilMem      iv_image;
    std::string  iv_error;
    uint32_t     iv_lastOffset;
    uint32_t     iv_loaded;
    voskstatus_t iv_status;
    bool         iv_done;
    bool         iv_fatal;
};

/// Loads every log of the input into the list, in input order.
voskstatus_t voskLoadLogs(const arguments& i_args, ToolElogs_t& o_logs);

/// The chunk buffer into which the input is read.
extern uint8_t g_buffer[0x4000];

#endif
