/*
 * Reads and holds a reference-code record: a fixed 72-byte block of version, flags, word count,
 * length, hex words and a 32-character ASCII field, optionally followed by a callout section. A
 * record can be built empty, from a list of words, from a raw buffer or by copy. unflatten fills
 * it from a stream and keeps the callout section, which getCoSctn creates on first use, only when
 * flag bit 0x01 is set. The ASCII field keeps its first eight characters, whose hex value yields a
 * reason or progress code.
 */
#include <srcisrc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <srcicallout.h>
#include <utilmem.h>

SrciAsciiString::SrciAsciiString()
{
    memset(iv_string, ' ', 32);
    iv_string[32] = 0;
}

void SrciAsciiString::unflatten(UtilStream& i_stream)
{
    memset(iv_string, 0, sizeof(iv_string));
    i_stream.read(iv_string, 32);
    // Only the reference code itself is kept; the rest of the field is blank.
    memset(iv_string + 8, ' ', 24);
    iv_string[32] = 0;
}

uint32_t SrciAsciiString::parse() const
{
    // strtoul stops at the first non-hex character, so "B181A3C4" followed by blanks gives
    // 0xB181A3C4, and a field with no hex digits gives 0.
    return static_cast<uint32_t>(strtoul(iv_string, nullptr, 16));
}

namespace
{
bool isErrorType(uint8_t i_type)
{
    return i_type == SRCI_INTERVENTION_REQ || i_type == SRCI_MACH_CHECK || i_type == QVT_INTERVENTION_REQ ||
           i_type == QVT_MACH_CHECK;
}
bool isStatusType(uint8_t i_type)
{
    return i_type == SRCI_IPL_STATUS || i_type == SRCI_GENERAL_STATUS || i_type == QVT_IPL_STATUS ||
           i_type == QVT_GENERAL_STATUS;
}
} // namespace

uint16_t SrciAsciiString::ReasonCode() const
{
    uint32_t l_v = parse();
    // The top byte selects the kind: for 0xB181A3C4 it is 0xB1, and 0xA3C4 is returned only if
    // 0xB1 is one of the four error types, else 0.
    return isErrorType(static_cast<uint8_t>(l_v >> 24)) ? static_cast<uint16_t>(l_v) : 0;
}

uint16_t SrciAsciiString::ProgressCode() const
{
    uint32_t l_v = parse();
    return isStatusType(static_cast<uint8_t>(l_v >> 24)) ? static_cast<uint16_t>(l_v) : 0;
}

void SrciAsciiString::setString(uint32_t i_value)
{
    char l_buf[9];
    snprintf(l_buf, sizeof(l_buf), "%08X", i_value);
    // Copying all nine bytes puts the terminator right after the eight digits, so the string ends
    // there and the blanks after it drop out.
    memcpy(iv_string, l_buf, 9);
}

SrciSrc::SrciSrc()
    : VoskBase(), iv_version(SRCI_QUARN_VER_INVAL), iv_flags(0), iv_reserved0(0), iv_wordCount(8), iv_reserved1(0),
      iv_srcLength(72), iv_hexWords(), iv_callouts(nullptr)
{
}

SrciSrc::SrciSrc(VoskBase& i_parent)
    : VoskBase(i_parent), iv_version(SRCI_QUARN_VER_INVAL), iv_flags(0), iv_reserved0(0), iv_wordCount(8),
      iv_reserved1(0), iv_srcLength(72), iv_hexWords(), iv_callouts(nullptr)
{
}

SrciSrc::SrciSrc(uint32_t i_attr, const uint32_t* i_hexWords, uint32_t i_numWords)
    : VoskBase(), iv_version(SRCI_QUARN_VERSION1), iv_flags(static_cast<uint8_t>(i_attr & SRCI_ATTR_MASK)),
      iv_reserved0(0), iv_wordCount(0), iv_reserved1(0), iv_srcLength(72), iv_hexWords(), iv_callouts(nullptr)
{
    if (i_numWords != 0 && i_hexWords)
    {
        iv_asciiString.setString(i_hexWords[0]);
        // The first word becomes the reference code and up to eight more fill the hex words: 5
        // words give a count of 4, and 12 words are cut to 8.
        uint32_t l_n = i_numWords - 1 < 8 ? i_numWords - 1 : 8;
        for (uint32_t i = 0; i < l_n; ++i)
            iv_hexWords[i] = i_hexWords[i + 1];
        iv_wordCount = static_cast<uint8_t>(l_n);
    }
}

SrciSrc::SrciSrc(const srciSrcData_t* i_buffer, srcistatus_t& o_status)
    : VoskBase(), iv_version(SRCI_QUARN_VER_INVAL), iv_flags(0), iv_reserved0(0), iv_wordCount(8), iv_reserved1(0),
      iv_srcLength(72), iv_hexWords(), iv_callouts(nullptr)
{
    o_status = SRCI_STATUS_CORRUPT;
    if (!i_buffer)
        return;
    // The total size is read as two big-endian bytes whatever the host order; a record claiming
    // more than 1024 bytes stays corrupt.
    const uint8_t* l_size = reinterpret_cast<const uint8_t*>(&i_buffer->iv_totalSize);
    uint32_t l_total = (uint32_t(l_size[0]) << 8) | l_size[1];
    if (l_total <= 1024)
    {
        // The body is read from the record alone: the stream never reaches
        // beyond its 72 bytes, whatever the total size says.
        UtilMem l_stream(const_cast<srciSrcData_t*>(i_buffer), sizeof(srciSrcData_t));
        o_status = unflatten(l_stream);
    }
}

SrciSrc::SrciSrc(const SrciSrc& i_right, VoskBase& i_parent) : VoskBase(i_parent), iv_callouts(nullptr)
{
    // iv_callouts is nulled in the initializer because copyFrom deletes it before copying.
    copyFrom(i_right);
}

SrciSrc& SrciSrc::operator=(const SrciSrc& i_right)
{
    // Without this check, copyFrom would delete the callout section it is about to copy from.
    if (this != &i_right)
        copyFrom(i_right);
    return *this;
}

void SrciSrc::copyFrom(const SrciSrc& i_right)
{
    iv_version = i_right.iv_version;
    iv_flags = i_right.iv_flags;
    iv_reserved0 = i_right.iv_reserved0;
    iv_wordCount = i_right.iv_wordCount;
    iv_reserved1 = i_right.iv_reserved1;
    iv_srcLength = i_right.iv_srcLength;
    memcpy(iv_hexWords, i_right.iv_hexWords, sizeof(iv_hexWords));
    iv_asciiString = i_right.iv_asciiString;
    delete iv_callouts;
    iv_callouts = i_right.iv_callouts ? new (*this) SrciCalloutSctn(*i_right.iv_callouts, *this) : nullptr;
}

SrciSrc::~SrciSrc()
{
    delete iv_callouts;
}

srcistatus_t SrciSrc::unflatten(UtilStream& i_stream, uint32_t i_size)
{
    uint8_t l_count = 0;
    i_stream >> iv_version >> iv_flags >> iv_reserved0 >> l_count >> iv_reserved1 >> iv_srcLength;
    for (uint32_t& w : iv_hexWords)
        i_stream >> w;
    iv_asciiString.unflatten(i_stream);
    // The stored count is one less than the byte: 9 gives 8, while 0 wraps to 255, which the check
    // below rejects.
    iv_wordCount = static_cast<uint8_t>(l_count - 1);

    if (iv_wordCount > 8)
    {
        // An invalid word count: the callout section is neither read nor consumed.
        return SRCI_STATUS_SUCCESS;
    }
    // The callout section is there only when its header lies within the
    // enclosing section and the data: else nothing is read for it, and what
    // follows is read from where it would have begun.
    uint32_t l_room = i_size > sizeof(srciSrcData_t) ? i_size - uint32_t(sizeof(srciSrcData_t)) : 0;
    // When the flag is clear or the section header does not fit, the section is dropped below. A
    // section with a wrong id or a word count of 4 or less is kept with no callouts.
    if ((iv_flags & 0x01) && getCoSctn()->unflatten(i_stream, l_room))
        return SRCI_STATUS_SUCCESS;
    delete iv_callouts;
    iv_callouts = nullptr;
    return SRCI_STATUS_SUCCESS;
}

uint32_t SrciSrc::flattenedSize() const
{
    uint32_t l_size = 72;
    // An empty callout section adds nothing, even when its header was read.
    if (iv_callouts && iv_callouts->CalloutCount() > 0)
        l_size += iv_callouts->flatSize();
    return l_size;
}

SrciCalloutSctn* SrciSrc::getCoSctn()
{
    if (!iv_callouts)
        iv_callouts = new (*this) SrciCalloutSctn(*this);
    return iv_callouts;
}
