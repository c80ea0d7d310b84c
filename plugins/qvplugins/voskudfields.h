#ifndef VOSKUDFIELDS_H
#define VOSKUDFIELDS_H
// Helpers of the record parsers: fixed field layouts printed from a table, and
// the hex dump of what a record leaves unread.
//
// Records carry no length of their own. A record shorter than its layout
// prints the whole fields that fit and then a hex dump of the rest of the
// data; no byte beyond the data is read.

#include <cstddef>
#include <cstdint>
#include <utilbufreader.h>
#include <voskusrparser.h>

namespace ERRORLOG
{

/// One field of a fixed record layout: width in bytes (1 to 8), label and
/// printf format.
struct VoskUdField
{
    uint8_t     width;
    const char* label;
    const char* format;
};

/// Prints the bytes the reader has not consumed as a hex dump, and consumes them.
inline void voskudDumpRest(VoskUsrParser& i_parser, UtilBufReader& io_reader)
{
    if (io_reader.remaining() > 0)
        i_parser.PrintHexDump(io_reader.cur(), io_reader.remaining());
    io_reader.skipToEnd();
}

/// Prints one field: up to 4 bytes through PrintNumber, wider ones through
/// PrintNumberUint64. False (nothing consumed) when it does not fit.
inline bool voskudPrintField(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField& i_field)
{
    if (!io_reader.has(i_field.width))
        return false;
    uint64_t l_value = io_reader.uN(i_field.width);
    if (i_field.width <= 4)
        i_parser.PrintNumber(i_field.label, i_field.format, static_cast<uint32_t>(l_value));
    else
        i_parser.PrintNumberUint64(i_field.label, i_field.format, l_value);
    return true;
}

/// Prints the fields in order. At the first field that does not fit, the rest
/// of the data is printed as a hex dump and false is returned.
inline bool voskudPrintFields(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField* i_fields,
                              size_t i_count)
{
    for (size_t i = 0; i < i_count; ++i)
    {
        if (!voskudPrintField(i_parser, io_reader, i_fields[i]))
        {
            voskudDumpRest(i_parser, io_reader);
            return false;
        }
    }
    return true;
}

template <size_t N>
bool voskudPrintFields(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField (&i_fields)[N])
{
    return voskudPrintFields(i_parser, io_reader, i_fields, N);
}

} // namespace ERRORLOG

#endif
