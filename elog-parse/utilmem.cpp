/*
 * Implements a UtilStream over a block of memory in three modes: a growing buffer that owns its
 * bytes, a fixed owned block, or a caller's buffer that is neither grown nor freed. iv_offset is
 * the shared read and write position, iv_size the bytes in use and iv_capacity the bytes
 * allocated. Reads stop at iv_size, while writes to an auto-grow buffer enlarge it by doubling. A
 * pending error in the base class stops read, write and seek until reset or getLastError clears
 * it. The buffer can also be filled from a UtilFile or printed as a hex dump.
 */
#include <utilmem.h>

#include <cstdlib>
#include <cstring>
#include <utilfile.h>
#include <voskentry.h>
#include <voskusrparser.h>

UtilMem::UtilMem()
    : iv_memStart(nullptr), iv_offset(0), iv_size(0), iv_autoGrow(true), iv_autoCleanup(true), iv_capacity(0),
      iv_allocFailed(false)
{
}

// At least one byte is allocated, so a zero size still yields a pointer. reset zero-fills the
// block, and a failed malloc is recorded in iv_allocFailed.
UtilMem::UtilMem(uint32_t i_size)
    : iv_memStart(static_cast<uint8_t*>(malloc(i_size ? i_size : 1))), iv_offset(0), iv_size(i_size),
      iv_autoGrow(false), iv_autoCleanup(true), iv_capacity(i_size), iv_allocFailed(iv_memStart == nullptr)
{
    reset(0);
}

// A null buffer gives size 0. With autoCleanup false the destructor leaves the buffer to the
// caller.
UtilMem::UtilMem(void* i_buffer, uint32_t i_size)
    : iv_memStart(static_cast<uint8_t*>(i_buffer)), iv_offset(0), iv_size(i_buffer ? i_size : 0), iv_autoGrow(false),
      iv_autoCleanup(false), iv_capacity(iv_size), iv_allocFailed(false)
{
}

UtilMem::~UtilMem()
{
    if (iv_autoCleanup)
        free(iv_memStart);
}

// A request past iv_size copies what is left and sets eof. With size 10 and offset 8, reading 5
// copies 2, and later reads return 0 until a seek clears eof.
uint32_t UtilMem::read(void* o_buffer, uint32_t i_size)
{
    if (!iv_memStart || iv_eof || i_size == 0 || iv_lastError)
        return 0;
    uint32_t l_left = iv_size - iv_offset;
    uint32_t l_count = i_size;
    if (i_size > l_left)
    {
        l_count = l_left;
        iv_eof = true;
    }
    memcpy(o_buffer, iv_memStart + iv_offset, l_count);
    iv_offset += l_count;
    return l_count;
}

// An auto-grow buffer doubles from 4096, or grows to the needed size if that is larger, capped at
// MAX_SIZE. For example, capacity 4096, offset 4000 and 200 bytes need 4200, giving capacity 8192
// and size 4200. A fixed buffer copies only what fits and sets eof, after which writes return 0. A
// failed realloc keeps the old buffer and sets iv_allocFailed.
uint32_t UtilMem::write(const void* i_buffer, uint32_t i_size)
{
    if (i_size == 0 || iv_lastError)
        return 0;
    if (!iv_autoGrow && (!iv_memStart || iv_eof))
        return 0;

    uint32_t l_count = i_size;
    if (i_size > iv_size - iv_offset)
    {
        iv_eof = true;
        if (iv_autoGrow)
        {
            // Never past the largest size a seek position can reach.
            if (i_size > MAX_SIZE - iv_offset)
                return 0;
            uint32_t l_need = iv_offset + i_size;
            if (l_need > iv_capacity)
            {
                // The product is computed in 64 bits so doubling a capacity near 2^32 cannot wrap
                // before the MAX_SIZE cap.
                uint64_t l_cap = iv_capacity ? uint64_t(iv_capacity) * 2 : 4096;
                if (l_cap < l_need)
                    l_cap = l_need;
                if (l_cap > MAX_SIZE)
                    l_cap = MAX_SIZE;
                uint8_t* l_new = static_cast<uint8_t*>(realloc(iv_memStart, static_cast<size_t>(l_cap)));
                if (!l_new)
                {
                    iv_allocFailed = true;
                    return 0;
                }
                iv_memStart = l_new;
                iv_capacity = static_cast<uint32_t>(l_cap);
            }
            iv_size = l_need;
        }
        else
        {
            l_count = iv_size - iv_offset;
        }
    }
    if (l_count)
        memcpy(iv_memStart + iv_offset, i_buffer, l_count);
    iv_offset += l_count;
    return l_count;
}

// The target is clamped to 0 below the start or on an empty buffer. Past iv_size it goes to the
// last byte: with size 10, seek(20, START) gives 9, while seek(10, START) stays at 10. Every seek
// that runs clears eof.
uint32_t UtilMem::seek(int i_pos, whence i_whence)
{
    if (iv_lastError)
        return iv_offset;
    int64_t l_origin = 0;
    if (i_whence == CURRENT)
        l_origin = iv_offset;
    else if (i_whence == END)
        l_origin = iv_size;
    int64_t l_target = l_origin + i_pos;
    if (l_target < 0 || iv_size == 0)
        l_target = 0;
    else if (l_target > int64_t(iv_size))
        l_target = iv_size - 1;
    iv_offset = static_cast<uint32_t>(l_target);
    iv_eof = false;
    return iv_offset;
}

// Fills the used size with i_c, rewinds, and deletes any pending error; getLastError also clears
// eof.
void UtilMem::reset(int i_c)
{
    if (iv_memStart)
        memset(iv_memStart, i_c, iv_size);
    iv_offset = 0;
    delete getLastError();
}

// An owning source is copied deeply, so both objects can free their own bytes. A non-owning
// source's pointer is shared. The base assignment drops this object's pending error, and a failed
// malloc leaves an empty stream.
UtilMem& UtilMem::operator=(const UtilMem& i_right)
{
    if (this == &i_right)
        return *this;
    UtilStream::operator=(i_right);
    if (iv_autoCleanup)
        free(iv_memStart);
    iv_memStart = nullptr;
    iv_offset = i_right.iv_offset;
    iv_size = i_right.iv_size;
    iv_autoGrow = i_right.iv_autoGrow;
    iv_autoCleanup = i_right.iv_autoCleanup;
    iv_allocFailed = false;
    if (i_right.iv_autoCleanup)
    {
        // A source whose own allocation failed has no bytes to copy.
        if (iv_size && i_right.iv_memStart)
        {
            iv_memStart = static_cast<uint8_t*>(malloc(iv_size));
            if (iv_memStart)
                memcpy(iv_memStart, i_right.iv_memStart, iv_size);
            else
            {
                // Without memory the copy is an empty stream.
                iv_allocFailed = true;
                iv_size = 0;
                iv_offset = 0;
            }
        }
        else
            iv_allocFailed = i_right.iv_allocFailed;
        // Capacity equals the exact copied size, so the next growing write reallocates.
        iv_capacity = iv_memStart ? iv_size : 0;
    }
    else
    {
        iv_memStart = i_right.iv_memStart;
        iv_capacity = iv_size;
    }
    return *this;
}

// Fills the existing buffer from the file's current position without resizing it or moving
// iv_offset. A short read zero-fills the tail: with a 16-byte buffer and 10 bytes read, the last 6
// are zero.
UtilMem& UtilMem::operator=(UtilFile& i_file)
{
    if (iv_memStart && iv_size)
    {
        uint32_t l_got = i_file.read(iv_memStart, iv_size);
        if (l_got < iv_size)
            memset(iv_memStart + l_got, 0, iv_size - l_got);
    }
    return *this;
}

void UtilMem::print(FILE* i_stream) const
{
    if (!iv_memStart)
        return;
    VoskUsrParser l_parser(i_stream, nullptr);
    l_parser.PrintHexDump(iv_memStart, iv_size);
}
