#ifndef UTILMEM_H
#define UTILMEM_H
// Memory stream over one contiguous buffer: growing and owned, fixed-size and
// owned, or wrapped around a caller's buffer that it neither grows nor frees.

#include <cstdint>
#include <cstdio>
#include <utilstream.h>

class UtilFile;

class UtilMem : public UtilStream
{
  public:
    /// Largest number of bytes a stream can hold: seek positions are signed 32-bit.
    static constexpr uint32_t MAX_SIZE = 0x7FFFFFFF;

    UtilMem();
    explicit UtilMem(uint32_t i_size);
    UtilMem(void* i_buffer, uint32_t i_size);
    ~UtilMem() override;

    uint32_t read(void* o_buffer, uint32_t i_size) override;
    uint32_t write(const void* i_buffer, uint32_t i_size) override;
    uint32_t seek(int i_pos, whence i_whence) override;
    uint32_t size() override { return iv_size; }
    uint32_t size() const { return iv_size; }

    void reset(int i_c);
    UtilMem& operator=(const UtilMem& i_right);
    UtilMem& operator=(UtilFile& i_file);
    void print(FILE* i_stream) const;

    /// The bytes of the stream and the current position, for callers that scan
    /// the buffer in place (valid until the next growing write).
    const uint8_t* buffer() const { return iv_memStart; }
    uint32_t offset() const { return iv_offset; }

    /// True when the last growing write could not get its memory.
    bool allocFailed() const { return iv_allocFailed; }

  private:
    uint8_t* iv_memStart;
    uint32_t iv_offset;
    uint32_t iv_size;
    bool     iv_autoGrow;
    bool     iv_autoCleanup;
    // Allocated bytes of an owned growing buffer; grows geometrically so that
    // appending chunk after chunk stays linear, while iv_size stays exact.
    uint32_t iv_capacity;
    bool     iv_allocFailed;
};

#endif
