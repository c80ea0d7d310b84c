// Attribute dumps of the error-log component.

#include <cstdio>
#include <string>
#include <utilbufreader.h>
#include <voskudattribute.h>

namespace ERRORLOG
{

namespace
{

const char* const VOSKUD_ATTR_TITLE = "Target Attributes";
const char* const VOSKUD_ATTR_UNKNOWN = "unknown Attribute";

/// The text of a numeric value: the dimension prefix of an array, then every
/// element in storage order, each followed by a blank.
std::string numericText(const VoskUdAttribute& i_attr, UtilBufReader& io_reader, uint32_t i_elements)
{
    std::string l_text;
    l_text.reserve(64);
    char l_buf[32];
    for (uint8_t d = 0; d < i_attr.dimCount; ++d)
    {
        snprintf(l_buf, sizeof(l_buf), "[%u]", static_cast<unsigned>(i_attr.dims[d]));
        l_text += l_buf;
    }
    if (i_attr.dimCount)
        l_text += ':';

    for (uint32_t i = 0; i < i_elements; ++i)
    {
        uint64_t l_value = io_reader.uN(i_attr.width);
        switch (i_attr.width)
        {
            case 1:
                snprintf(l_buf, sizeof(l_buf), "0x%.2X ", static_cast<unsigned>(l_value));
                break;
            case 2:
                snprintf(l_buf, sizeof(l_buf), "0x%.4X ", static_cast<unsigned>(l_value));
                break;
            case 4:
                snprintf(l_buf, sizeof(l_buf), "0x%.8X ", static_cast<unsigned>(l_value));
                break;
            default:
                snprintf(l_buf, sizeof(l_buf), "0x%.16llX ", static_cast<unsigned long long>(l_value));
                break;
        }
        l_text += l_buf;
    }
    return l_text;
}

uint32_t elementCount(const VoskUdAttribute& i_attr)
{
    uint32_t l_count = 1;
    for (uint8_t d = 0; d < i_attr.dimCount; ++d)
        l_count *= i_attr.dims[d];
    return l_count;
}

} // namespace

const VoskUdAttribute* voskudFindAttribute(uint32_t i_id)
{
    return vosk::SortedLookup(i_id, g_voskudAttributes, g_voskudAttributeCount, &VoskUdAttribute::id);
}

uint32_t voskudAttributeValueSize(const VoskUdAttribute& i_attr)
{
    switch (i_attr.layout)
    {
        case VOSKUD_ATTR_NUMERIC:
            return elementCount(i_attr) * i_attr.width;
        case VOSKUD_ATTR_ENUM:
            return 4;
        default:
            return 0;
    }
}

void VoskUserDetailsParserAttribute::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                           const uint32_t i_buflen) const
{
    i_parser.PrintString(VOSKUD_ATTR_TITLE, nullptr);

    UtilBufReader l_reader(i_pBuffer, i_buflen);
    while (l_reader.has(4))
    {
        const VoskUdAttribute* l_attr = voskudFindAttribute(l_reader.u32());
        if (!l_attr)
        {
            // No size is known: what follows is read as the next record's ID.
            i_parser.PrintString(VOSKUD_ATTR_UNKNOWN, "");
            continue;
        }

        uint32_t l_size = voskudAttributeValueSize(*l_attr);
        if (!l_reader.has(l_size))
        {
            // A value cut short by the end of the data ends the dump unprinted.
            l_reader.skipToEnd();
            break;
        }

        if (l_attr->layout == VOSKUD_ATTR_NUMERIC)
        {
            std::string l_text = numericText(*l_attr, l_reader, elementCount(*l_attr));
            i_parser.PrintString(l_attr->name, l_text.c_str());
        }
        else if (l_attr->layout == VOSKUD_ATTR_ENUM)
        {
            // Only the first byte selects the name; the other three are not examined.
            uint8_t l_selector = l_reader.u8();
            l_reader.skip(3);
            i_parser.PrintString(l_attr->name, l_selector < 4 ? l_attr->enumNames[l_selector] : "");
        }
    }
}

} // namespace ERRORLOG
