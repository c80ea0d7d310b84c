#include <nuvf/nuvfcompress.h>

#include <cstring>

void NUVF::KESTLE::NuvfCompressBuffer::uncompressBuffer(const uint8_t* i_buf, size_t i_size, uint8_t* o_buf,
                                                        size_t& o_size)
{
    if (!i_buf || !o_buf)
    {
        o_size = 0;
        return;
    }
    const size_t l_capacity = o_size;
    memset(o_buf, 0, l_capacity);

    size_t l_in = 0;
    size_t l_windowStart = 0;
    size_t l_windowSize = 0;
    size_t l_out = 0;
    uint8_t l_flags = 0;
    unsigned l_bit = 8; // a flag byte is due

    while (l_in < i_size && l_out < l_capacity)
    {
        if (l_bit == 8)
        {
            l_flags = i_buf[l_in++];
            l_bit = 0;
            continue;
        }
        if (l_flags & (0x80 >> l_bit))
        {
            if (i_size - l_in < CompressedToken::minSize())
                break;
            CompressedToken l_token;
            l_token.read(i_buf + l_in);
            l_in += l_token.size();
            size_t l_src = 0;
            size_t l_len = 0;
            l_token.uncompress(l_windowStart, l_src, l_len);
            size_t l_copy = l_len < l_capacity - l_out ? l_len : l_capacity - l_out;
            // One byte at a time in ascending order, so that a run overlapping
            // its own output repeats the earlier bytes; a source byte outside
            // the buffer reads as 0 (bytes not produced yet are still 0).
            for (size_t k = 0; k < l_copy; ++k)
            {
                size_t l_from = l_src + k;
                o_buf[l_out + k] = l_from < l_capacity ? o_buf[l_from] : 0;
            }
            l_out += l_copy;
            l_windowSize += l_len;
        }
        else
        {
            o_buf[l_out++] = i_buf[l_in++];
            ++l_windowSize;
        }
        ++l_bit;
        if (l_windowSize >= WINDOW_SIZE)
        {
            l_windowStart += l_windowSize - (WINDOW_SIZE - 1);
            l_windowSize = WINDOW_SIZE - 1;
        }
    }
    o_size = l_out;
}
