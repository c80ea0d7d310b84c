/*
 * Base of the byte streams: it keeps the end-of-file flag and an owned pending error entry, and
 * decodes values read through the derived class as big-endian integers. Missing bytes from a short
 * read become zeros, so a truncated value has zeros at its low-order end: reading only 0x12 0x34
 * of a uint32_t gives 0x12340000.
 */
#include <utilstream.h>

#include <cstring>
#include <voskentry.h>

UtilStream::UtilStream() : iv_eof(false), iv_lastError(nullptr) {}

UtilStream::~UtilStream()
{
    delete iv_lastError;
}

// Ownership of the entry passes to the caller, and the eof flag is cleared as well.
voskHndl_t UtilStream::getLastError()
{
    voskHndl_t l_e = iv_lastError;
    iv_lastError = nullptr;
    iv_eof = false;
    return l_e;
}

// Deletes the held entry unless it is the same one, then takes ownership of the new one.
void UtilStream::setLastError(voskHndl_t i_entry)
{
    if (iv_lastError != i_entry)
        delete iv_lastError;
    iv_lastError = i_entry;
}

// The error entry is owned, so it is not copied: both the old entry and eof are reset.
UtilStream& UtilStream::operator=(const UtilStream& i_right)
{
    if (this != &i_right)
    {
        delete iv_lastError;
        iv_lastError = nullptr;
        iv_eof = false;
    }
    return *this;
}

UtilStream& UtilStream::readRaw(void* o_value, uint32_t i_size)
{
    uint8_t* l_p = static_cast<uint8_t*>(o_value);
    uint32_t l_got = read(l_p, i_size);
    if (l_got < i_size)
        memset(l_p + l_got, 0, i_size - l_got);
    return *this;
}

UtilStream& UtilStream::operator>>(uint8_t& o_value)
{
    return readRaw(&o_value, 1);
}

UtilStream& UtilStream::operator>>(bool& o_value)
{
    uint8_t l_b;
    readRaw(&l_b, 1);
    o_value = l_b != 0;
    return *this;
}

UtilStream& UtilStream::operator>>(uint16_t& o_value)
{
    uint8_t l_b[2];
    readRaw(l_b, 2);
    // Big-endian: bytes 0x12, 0x34 give 0x1234.
    o_value = static_cast<uint16_t>((l_b[0] << 8) | l_b[1]);
    return *this;
}

UtilStream& UtilStream::operator>>(uint32_t& o_value)
{
    uint8_t l_b[4];
    readRaw(l_b, 4);
    o_value = (uint32_t(l_b[0]) << 24) | (uint32_t(l_b[1]) << 16) | (uint32_t(l_b[2]) << 8) | l_b[3];
    return *this;
}

UtilStream& UtilStream::operator>>(int32_t& o_value)
{
    uint32_t l_v;
    *this >> l_v;
    o_value = static_cast<int32_t>(l_v);
    return *this;
}
