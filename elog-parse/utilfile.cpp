/*
 * Wraps a C stdio stream behind the UtilStream read, write and seek calls, for a named file opened
 * later, a stream handed in, or no file at all. Open turns the stored name into an unbuffered
 * stream and keeps the errno of a failed fopen in iv_errno. The stream methods answer 0, and eof
 * answers true, while iv_fp is null. Reads loop until the count is met, end of file or a real
 * error, and a successful seek clears the end-of-file state so later reads go on. exists and
 * writeAll work on a path or a descriptor without an open stream.
 */
#include <utilfile.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

UtilFile::UtilFile() : iv_filePathName(UTIL_FILE_INVALID_NM), iv_fp(nullptr), iv_errno(0) {}

// The stream is taken as given and the name stays the invalid marker, so exists() tests that
// marker, not the stream.
UtilFile::UtilFile(FILE* i_stream) : iv_filePathName(UTIL_FILE_INVALID_NM), iv_fp(i_stream), iv_errno(0) {}

// A null path stores UTIL_FILE_INVALID_NM, so later c_str() calls always have a string to pass.
UtilFile::UtilFile(const char* i_filePathName)
    : iv_filePathName(i_filePathName ? i_filePathName : UTIL_FILE_INVALID_NM), iv_fp(nullptr), iv_errno(0)
{
}

UtilFile::~UtilFile()
{
    if (!iv_filePathName.empty())
        Close();
}

void UtilFile::FileName(const char* i_name)
{
    iv_filePathName = i_name ? i_name : UTIL_FILE_INVALID_NM;
}

// The second argument is ignored and a null mode means "r". A mode with neither 'r' nor '+' gains
// '+', so "w" opens as "w+" and "a" as "a+", and the stream can also be read. Buffering is
// switched off so each write goes to the system without stdio holding it.
void UtilFile::Open(const char* i_mode, bool)
{
    std::string l_mode = i_mode ? i_mode : "r";
    if (l_mode.find('+') == std::string::npos && l_mode.find('r') == std::string::npos)
        l_mode += '+';
    errno = 0;
    iv_fp = fopen(iv_filePathName.c_str(), l_mode.c_str());
    if (iv_fp)
        setvbuf(iv_fp, nullptr, _IONBF, 0);
    else
        iv_errno = errno;
}

void UtilFile::Close()
{
    if (iv_fp)
    {
        errno = 0;
        fclose(iv_fp);
        iv_fp = nullptr;
    }
    // Clearing the flag lets the object read again after it is reopened.
    iv_eof = false;
}

uint32_t UtilFile::read(void* o_buffer, uint32_t i_size)
{
    return _read(o_buffer, i_size, false);
}

// With i_fromStart the read begins at offset 0 and the old position is restored afterwards. A
// short fread is retried only after EINTR; any other error stores errno, or EIO when errno is 0,
// in iv_errno. The bytes read so far are returned even on error: asking 100, getting 40 and then
// an error returns 40.
uint32_t UtilFile::_read(void* o_buffer, uint32_t i_size, bool i_fromStart)
{
    if (iv_eof || !iv_fp)
        return 0;
    long l_saved = 0;
    if (i_fromStart)
    {
        l_saved = ftell(iv_fp);
        rewind(iv_fp);
    }
    uint8_t* l_p = static_cast<uint8_t*>(o_buffer);
    uint32_t l_total = 0;
    while (l_total < i_size)
    {
        errno = 0;
        size_t l_got = fread(l_p + l_total, 1, i_size - l_total, iv_fp);
        l_total += static_cast<uint32_t>(l_got);
        iv_eof = feof(iv_fp) != 0;
        if (l_total == i_size || iv_eof)
            break;
        if (ferror(iv_fp) && errno == EINTR)
        {
            clearerr(iv_fp);
            continue;
        }
        if (ferror(iv_fp))
            iv_errno = errno ? errno : EIO;
        break;
    }
    if (i_fromStart)
        fseek(iv_fp, l_saved, SEEK_SET);
    return l_total;
}

uint32_t UtilFile::write(const void* i_buffer, uint32_t i_size)
{
    if (!iv_fp)
        return 0;
    return static_cast<uint32_t>(fwrite(i_buffer, 1, i_size, iv_fp));
}

// Returns the new offset from ftell, or 0 on failure, which cannot be told apart from a successful
// seek to offset 0.
uint32_t UtilFile::seek(int i_pos, whence i_whence)
{
    if (!iv_fp)
        return 0;
    int l_origin = SEEK_SET;
    if (i_whence == CURRENT)
        l_origin = SEEK_CUR;
    else if (i_whence == END)
        l_origin = SEEK_END;
    errno = 0;
    if (fseek(iv_fp, i_pos, l_origin) == 0)
    {
        iv_eof = false;
        clearerr(iv_fp);
        return static_cast<uint32_t>(ftell(iv_fp));
    }
    iv_eof = feof(iv_fp) != 0;
    return 0;
}

// Measures by seeking to the end and back to the saved position.
uint32_t UtilFile::size()
{
    if (!iv_fp)
        return 0;
    errno = 0;
    uint32_t l_here = seek(0, CURRENT);
    uint32_t l_size = seek(0, END);
    seek(static_cast<int>(l_here), START);
    return l_size;
}

bool UtilFile::eof()
{
    if (!iv_fp)
        return true;
    iv_eof = feof(iv_fp) != 0;
    return iv_eof;
}

uint32_t UtilFile::fpos()
{
    return iv_fp ? static_cast<uint32_t>(ftell(iv_fp)) : 0;
}

bool UtilFile::exists() const
{
    return exists(iv_filePathName.c_str());
}

// errno is reset so a failed stat leaves no error behind for code that checks errno later; a null
// path gives false.
bool UtilFile::exists(const char* i_path)
{
    struct stat l_st;
    bool l_ok = i_path && stat(i_path, &l_st) == 0;
    errno = 0;
    return l_ok;
}

// Loops over partial writes and retries on EINTR; a zero-byte or failed write gives false, and a
// zero length gives true at once.
bool UtilFile::writeAll(int i_fd, const void* i_data, size_t i_len)
{
    const uint8_t* l_data = static_cast<const uint8_t*>(i_data);
    while (i_len > 0)
    {
        ssize_t l_n = ::write(i_fd, l_data, i_len);
        if (l_n < 0 && errno == EINTR)
            continue;
        if (l_n <= 0)
            return false;
        l_data += l_n;
        i_len -= static_cast<size_t>(l_n);
    }
    return true;
}
