#ifndef UTILSTREAM_H
#define UTILSTREAM_H
// Abstract byte stream with big-endian extraction.
//
// Streams never throw. A read that runs into the end of the data delivers the
// bytes that remain, sets the end flag and leaves the rest of the value zero;
// while the end flag is set every further read delivers nothing, so values
// extracted then are zero.

#include <cstddef>
#include <cstdint>
#include <vosktypes.h>

class UtilStream
{
  public:
    /// Origin of a seek. CURRENT is the zero value.
    enum whence
    {
        CURRENT = 0,
        START   = 1,
        END     = 2,
    };

    UtilStream();
    virtual ~UtilStream();

    virtual uint32_t read(void* o_buffer, uint32_t i_size) = 0;
    virtual uint32_t write(const void* i_buffer, uint32_t i_size) = 0;
    virtual uint32_t seek(int i_pos, whence i_whence) = 0;
    virtual uint32_t size() = 0;

    /// True once an operation ran into the end of the data.
    virtual bool eof() { return iv_eof; }

    voskHndl_t getLastError();
    voskHndl_t peekLastError() const { return iv_lastError; }
    void setLastError(voskHndl_t i_entry);

    UtilStream& operator=(const UtilStream& i_right);
    UtilStream(const UtilStream&) = delete;

    UtilStream& operator>>(uint8_t& o_value);
    UtilStream& operator>>(bool& o_value);
    UtilStream& operator>>(uint16_t& o_value);
    UtilStream& operator>>(uint32_t& o_value);
    UtilStream& operator>>(int32_t& o_value);
    UtilStream& operator>>(BCD_time8_t& o_value) { return readRaw(&o_value, sizeof(o_value)); }
    template <size_t N>
    UtilStream& operator>>(uint8_t (&o_value)[N])
    {
        return readRaw(o_value, N);
    }

  protected:
    /// Copies the next i_size bytes unconverted; missing bytes are zero.
    UtilStream& readRaw(void* o_value, uint32_t i_size);

    bool       iv_eof;
    voskHndl_t iv_lastError;
};

#endif
