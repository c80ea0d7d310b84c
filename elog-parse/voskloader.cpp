/*
 * Loads one whole input, a named file or standard input, into the in-memory stream iv_image, then
 * hands out the logs found in it one at a time. readInput or setInput fills iv_image and rewinds
 * it. Each call to next scans from the stream's current offset for a "P","H" pair, unflattens a
 * VoskEntry there, and leaves the offset where that read stopped, so repeated calls walk the input
 * in order. Scanning ends for good at the end of the input or at the first log that fails to
 * unflatten; status then reports the outcome, and voskLoadLogs runs the whole sequence.
 */
#include <voskloader.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <utilfile.h>
#include <voskentry.h>

// Scratch buffer of 0x4000 bytes through which readInput copies the input into iv_image.
uint8_t g_buffer[0x4000];

VoskLoader::VoskLoader() : iv_lastOffset(0), iv_loaded(0), iv_status(VOSK_STATUS_SUCCESS), iv_done(false), iv_fatal(false) {}

VoskLoader::~VoskLoader() {}

bool VoskLoader::readInput(const char* i_filename)
{
    // A null name and the literal name "stdin" both select standard input, which is used as it is
    // and never opened.
    bool l_stdin = !i_filename || strcmp(i_filename, "stdin") == 0;
    std::string l_name = l_stdin ? "standard input" : i_filename;
    std::unique_ptr<UtilFile> l_owner(l_stdin ? new UtilFile(stdin) : new UtilFile(i_filename));
    UtilFile& l_file = *l_owner;
    if (!l_stdin)
    {
        l_file.Open("r");
        if (!l_file.isOpen())
        {
            // When Open records no errno, ENOENT supplies the message text.
            iv_error = l_name + ": " + strerror(l_file.lastErrno() ? l_file.lastErrno() : ENOENT);
            return false;
        }
    }

    while (!l_file.eof())
    {
        uint32_t l_got = l_file.read(g_buffer, sizeof(g_buffer));
        // A short write means iv_image could not grow, either because allocation failed or because
        // it reached UtilMem::MAX_SIZE; both cases are marked fatal.
        if (l_got && iv_image.write(g_buffer, l_got) != l_got)
        {
            if (iv_image.allocFailed())
                iv_error = l_name + ": not enough memory to hold the input";
            else
                iv_error = l_name + ": input larger than " + std::to_string(UtilMem::MAX_SIZE) + " bytes";
            iv_fatal = true;
            return false;
        }
        // A read that failed, also after delivering some bytes, ends the
        // input: a further read may well report a plain end instead.
        if (l_file.lastErrno() || (l_got == 0 && !l_file.eof()))
        {
            iv_error = l_name + ": " + strerror(l_file.lastErrno() ? l_file.lastErrno() : EIO);
            iv_image.seek(0, UtilStream::START);
            return false;
        }
    }
    iv_image.seek(0, UtilStream::START);
    return true;
}

void VoskLoader::setInput(const void* i_data, uint32_t i_len)
{
    // Bytes beyond UtilMem::MAX_SIZE are dropped rather than refused.
    if (i_len > UtilMem::MAX_SIZE)
        i_len = UtilMem::MAX_SIZE;
    iv_image.write(i_data, i_len);
    iv_image.seek(0, UtilStream::START);
}

VoskEntry* VoskLoader::next()
{
    if (iv_done)
        return nullptr;
    const uint8_t* l_data = iv_image.buffer();
    uint32_t l_size = iv_image.size();
    uint32_t l_pos = iv_image.offset();

    // Find the next "P","H" that has at least one byte after it: a pair whose
    // "H" is the last byte of the input starts no log.
    while (l_size >= 3 && l_pos + 2 < l_size)
    {
        // The search stops two bytes short of the end, so any 'P' found has a slot for the 'H' and
        // one byte after it. For example, with size 10 and pos 0, only bytes 0 to 7 are searched.
        const void* l_p = memchr(l_data + l_pos, 'P', l_size - 2 - l_pos);
        if (!l_p)
            break;
        l_pos = static_cast<uint32_t>(static_cast<const uint8_t*>(l_p) - l_data);
        if (l_data[l_pos + 1] == 'H')
        {
            iv_image.seek(static_cast<int>(l_pos), UtilStream::START);
            VoskEntry* l_entry = new VoskEntry();
            voskstatus_t l_rc;
            try
            {
                // If unflatten throws, the entry is freed and the exception passes to the caller
                // unchanged.
                l_rc = l_entry->unflatten(iv_image, true);
            }
            catch (...)
            {
                delete l_entry;
                throw;
            }
            if (l_rc != VOSK_STATUS_SUCCESS)
            {
                // A refused log ends the loading.
                delete l_entry;
                iv_status = l_rc;
                iv_done = true;
                return nullptr;
            }
            iv_lastOffset = l_pos;
            ++iv_loaded;
            // The scan goes on from wherever the log's reading stopped.
            if (iv_image.offset() <= l_pos)
                iv_image.seek(static_cast<int>(l_pos) + 1, UtilStream::START);
            return l_entry;
        }
        ++l_pos;
    }
    // With no pair left, the offset is parked at the end, so later reads of the stream find
    // nothing.
    iv_image.seek(static_cast<int>(l_size), UtilStream::START);
    iv_done = true;
    return nullptr;
}

voskstatus_t VoskLoader::status() const
{
    // An empty input reports VOSK_STATUS_SHORT_SIZE whatever next recorded.
    if (iv_image.size() == 0)
        return VOSK_STATUS_SHORT_SIZE;
    // A corrupt log that follows at least one good log still counts as success; a corrupt first
    // log does not.
    if (iv_status == VOSK_STATUS_CORRUPT && iv_loaded > 0)
        return VOSK_STATUS_SUCCESS;
    return iv_status;
}

voskstatus_t voskLoadLogs(const arguments& i_args, ToolElogs_t& o_logs)
{
    VoskLoader l_loader;
    l_loader.readInput(i_args.iv_filename);
    // Each entry is owned by o_logs from here on.
    while (VoskEntry* l_entry = l_loader.next())
        o_logs.push_back(l_entry);
    return l_loader.status();
}
