#ifndef NUVFTEXT_H
#define NUVFTEXT_H
// Bounded texts of the diagnostics printers: a line's label and value are built
// in fixed buffers and cut when longer.

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace NUVF
{
namespace KESTLE
{

/// Appends the formatted text to the terminated text in io_buf, cut to the
/// buffer's size.
template <size_t N>
__attribute__((format(printf, 2, 3))) void appendText(char (&io_buf)[N], const char* i_format, ...)
{
    size_t l_len = strnlen(io_buf, N - 1);
    io_buf[l_len] = '\0';
    va_list l_args;
    va_start(l_args, i_format);
    vsnprintf(io_buf + l_len, N - l_len, i_format, l_args);
    va_end(l_args);
}

} // namespace KESTLE
} // namespace NUVF

#endif
