#ifndef VOSKUDFIELDS_H
#define VOSKUDFIELDS_H
// Helpers of the record parsers: names of values, fixed field layouts printed
// from a table, and the hex dump of what a record leaves unread.
//
// How a record parser is written (every plug-in follows this):
// - Read the data through a UtilBufReader over exactly the bytes given; a
//   read past the end gives zero and sets failed(), so no byte beyond the
//   data is ever touched whatever a count or length in the data says.
// - Name values from constant tables: vosk::HashItem<> rows (equal key) or
//   vosk::HashFlagItem<> rows (a bit in common) wrapped in a VoskUdNames,
//   which also says what a value without a row shows. Look names up with
//   voskudName() or print them with voskudPrintName(); other keyed rows
//   (record kinds, access types) are vosk::HashItem<K, Row> found with
//   vosk::TableLookup. No switch statement maps values to texts.
// - Describe a fixed layout as a VoskUdField table (width, label, format,
//   kind, names, minimum version) printed by voskudPrintFields, or by
//   voskudPrintFieldsAt for fields at fixed offsets; write a loop by hand
//   only for what a table cannot say (repeats, chains, computed lengths).
// - Print only through the formatter: text and XML then come from the same
//   code.
//
// Records carry no length of their own. A record shorter than its layout
// prints the whole fields that fit and then a hex dump of the rest of the
// data; no byte beyond the data is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utilbufreader.h>
#include <voskusrparser.h>
#include <voskutility.h>

namespace ERRORLOG
{

/// Names of the values of a field: item rows (equal key) or flag rows (a bit
/// in common), searched in order, and what a value that no row names shows:
/// the text `other`, or, where `unknownFormat` is set, the value itself
/// through that format.
struct VoskUdNames
{
    const vosk::HashItem<>*     items;
    const vosk::HashFlagItem<>* flags;
    int                         count;
    const char*                 other;
    const char*                 unknownFormat = nullptr;
};

/// Names from a table of item rows.
template <int N>
constexpr VoskUdNames voskudNames(const vosk::HashItem<> (&i_rows)[N], const char* i_other = nullptr,
                                  const char* i_unknownFormat = nullptr)
{
    return {i_rows, nullptr, N, i_other, i_unknownFormat};
}

/// Names from a table of flag rows.
template <int N>
constexpr VoskUdNames voskudNames(const vosk::HashFlagItem<> (&i_rows)[N], const char* i_other = nullptr)
{
    return {nullptr, i_rows, N, i_other};
}

/// The name of a value: its row's text, else the names' `other` text (which
/// may be null).
inline const char* voskudName(const VoskUdNames& i_names, uint32_t i_value)
{
    if (i_names.items)
    {
        const vosk::HashItem<>* l_row = vosk::TableLookup(i_value, i_names.items, i_names.count);
        if (l_row)
            return l_row->iv_Val;
    }
    if (i_names.flags)
    {
        const vosk::HashFlagItem<>* l_row = vosk::TableLookup(i_value, i_names.flags, i_names.count);
        if (l_row)
            return l_row->iv_Val;
    }
    return i_names.other;
}

/// Prints the name of a value under the label; a value without a row prints
/// through the names' unknown format when they have one.
inline void voskudPrintName(VoskUsrParser& i_parser, const char* i_label, uint32_t i_value,
                            const VoskUdNames& i_names)
{
    const char* l_name = voskudName(i_names, i_value);
    if (!l_name && i_names.unknownFormat)
        i_parser.PrintNumber(i_label, i_names.unknownFormat, i_value);
    else
        i_parser.PrintString(i_label, l_name);
}

/// How a field is shown.
enum class VoskUdKind : uint8_t
{
    Number,      ///< 1 to 4 bytes through PrintNumber, 5 to 8 through PrintNumberUint64
    Low32,       ///< up to 8 bytes, of which PrintNumber shows the lower 32 bits
    Name,        ///< the name of the value (voskudPrintName); with a format, the
                 ///< value so formatted and then the name in parentheses
    NameHeading, ///< PrintHeading(name of the value)
    NameLabel,   ///< PrintNumber(name of the value, format, value)
    Text,        ///< width 0: text up to its NUL or the end of the data (at
                 ///< least one byte); else a fixed field that ends early at a NUL
    Dump,        ///< width bytes as a hex dump, after the label as a heading
    Heading,     ///< PrintHeading(label); takes no data
    Skip,        ///< width reserved bytes, consumed and not shown
};

/// One field of a fixed record layout: width in bytes, label and printf
/// format; what the kind needs besides; and the lowest section version whose
/// layout holds the field.
struct VoskUdField
{
    uint8_t            width;
    const char*        label;
    const char*        format;
    VoskUdKind         kind = VoskUdKind::Number;
    const VoskUdNames* names = nullptr;
    voskver_t          minVersion = 0;
};

/// A field at a fixed offset of the data.
struct VoskUdFieldAt
{
    uint32_t    offset;
    VoskUdField field;
};

/// Prints the bytes the reader has not consumed as a hex dump, and consumes them.
inline void voskudDumpRest(VoskUsrParser& i_parser, UtilBufReader& io_reader)
{
    if (io_reader.remaining() > 0)
        i_parser.PrintHexDump(io_reader.cur(), io_reader.remaining());
    io_reader.skipToEnd();
}

/// A record whose length does not fit its layout: the length found, the
/// length expected, then the whole data as a hex dump.
inline void voskudPrintBadLength(VoskUsrParser& i_parser, const char* i_lengthLabel, uint32_t i_expected,
                                 UtilBufReader& io_reader)
{
    i_parser.PrintNumber(i_lengthLabel, "0x%X", io_reader.size());
    i_parser.PrintNumber("Expected length", "0x%X", i_expected);
    voskudDumpRest(i_parser, io_reader);
}

/// Prints one field and consumes its bytes; its value, when it is a number,
/// goes to o_value. False (nothing consumed, nothing printed) when the field
/// does not fit.
inline bool voskudPrintField(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField& i_field,
                             uint64_t* o_value = nullptr)
{
    switch (i_field.kind)
    {
        case VoskUdKind::Heading:
            i_parser.PrintHeading(i_field.label);
            return true;
        case VoskUdKind::Skip:
            return io_reader.skip(i_field.width);
        case VoskUdKind::Text:
        {
            std::string l_text;
            if (i_field.width == 0)
            {
                if (io_reader.atEnd())
                    return false;
                l_text = io_reader.cstr();
            }
            else if (!io_reader.has(i_field.width) || !io_reader.field(i_field.width, l_text))
                return false;
            i_parser.PrintString(i_field.label, l_text.c_str());
            return true;
        }
        case VoskUdKind::Dump:
        {
            if (!io_reader.has(i_field.width))
                return false;
            const uint8_t* l_bytes = io_reader.bytes(i_field.width);
            if (i_field.label)
                i_parser.PrintHeading(i_field.label);
            i_parser.PrintHexDump(l_bytes, i_field.width);
            return true;
        }
        default:
            break;
    }

    if (i_field.width < 1 || i_field.width > 8 || !io_reader.has(i_field.width))
        return false;
    uint64_t l_value = io_reader.uN(i_field.width);
    if (o_value)
        *o_value = l_value;
    uint32_t l_low = static_cast<uint32_t>(l_value);
    const char* l_name = i_field.names ? voskudName(*i_field.names, l_low) : nullptr;

    switch (i_field.kind)
    {
        case VoskUdKind::Low32:
            i_parser.PrintNumber(i_field.label, i_field.format, l_low);
            break;
        case VoskUdKind::Name:
            if (i_field.format)
            {
                std::string l_text = vosk::FormatValue(i_field.format, l_low);
                l_text.append(" (").append(l_name ? l_name : "").append(")");
                i_parser.PrintString(i_field.label, l_text.c_str());
            }
            else if (i_field.names)
                voskudPrintName(i_parser, i_field.label, l_low, *i_field.names);
            else
                i_parser.PrintString(i_field.label, nullptr);
            break;
        case VoskUdKind::NameHeading:
            i_parser.PrintHeading(l_name);
            break;
        case VoskUdKind::NameLabel:
            i_parser.PrintNumber(l_name, i_field.format, l_low);
            break;
        default:
            if (i_field.width <= 4)
                i_parser.PrintNumber(i_field.label, i_field.format, l_low);
            else
                i_parser.PrintNumberUint64(i_field.label, i_field.format, l_value);
            break;
    }
    return true;
}

/// Prints the fields in order, leaving out those whose minimum version is
/// above i_version. At the first field that does not fit, the rest of the
/// data is printed as a hex dump and false is returned.
inline bool voskudPrintFields(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField* i_fields,
                              size_t i_count, voskver_t i_version = UINT8_MAX)
{
    for (size_t i = 0; i < i_count; ++i)
    {
        if (i_fields[i].minVersion > i_version)
            continue;
        if (!voskudPrintField(i_parser, io_reader, i_fields[i]))
        {
            voskudDumpRest(i_parser, io_reader);
            return false;
        }
    }
    return true;
}

template <size_t N>
bool voskudPrintFields(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField (&i_fields)[N],
                       voskver_t i_version = UINT8_MAX)
{
    return voskudPrintFields(i_parser, io_reader, i_fields, N, i_version);
}

/// Prints the fields at their offsets in table order, each only when it lies
/// wholly within the i_len bytes at i_data; the others are left out. With
/// i_dumpMissing, the data from the lowest offset of a field left out to the
/// end is then printed as a hex dump. True when no field was left out.
inline bool voskudPrintFieldsAt(VoskUsrParser& i_parser, const void* i_data, uint32_t i_len,
                                const VoskUdFieldAt* i_fields, size_t i_count, bool i_dumpMissing)
{
    const uint8_t* l_base = static_cast<const uint8_t*>(i_data);
    uint32_t l_len = l_base ? i_len : 0;
    uint32_t l_missing = l_len;
    bool l_all = true;
    for (size_t i = 0; i < i_count; ++i)
    {
        uint32_t l_offset = i_fields[i].offset;
        bool l_printed = false;
        if (l_offset <= l_len)
        {
            UtilBufReader l_field(l_len ? l_base + l_offset : l_base, l_len - l_offset);
            l_printed = voskudPrintField(i_parser, l_field, i_fields[i].field);
        }
        if (!l_printed)
        {
            l_all = false;
            if (l_offset < l_missing)
                l_missing = l_offset;
        }
    }
    if (i_dumpMissing && l_missing < l_len)
        i_parser.PrintHexDump(l_base + l_missing, l_len - l_missing);
    return l_all;
}

template <size_t N>
bool voskudPrintFieldsAt(VoskUsrParser& i_parser, const void* i_data, uint32_t i_len,
                         const VoskUdFieldAt (&i_fields)[N], bool i_dumpMissing)
{
    return voskudPrintFieldsAt(i_parser, i_data, i_len, i_fields, N, i_dumpMissing);
}

} // namespace ERRORLOG

#endif
