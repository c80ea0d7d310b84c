/*
 * Produces byte images of logs for tests. Buf appends big-endian integers, raw bytes and
 * fixed-width text, and most builders here write through it. LogBuilder stores header values and
 * finished section images; build() then writes a 48-byte private header, a 24-byte user header,
 * the sections in the order added, and any trailer. SrcBuilder and the free functions return
 * bodies, callouts and substructures as plain Bytes, which tests nest into one another and pass to
 * section(), ud() or concat(). Lengths and counts are computed from the parts unless a caller
 * states them, so tests can also build inconsistent logs.
 */
#include "logbuilder.h"

namespace testlog
{

Buf& Buf::u8(uint8_t v)
{
    iv_b.push_back(v);
    return *this;
}
Buf& Buf::u16(uint16_t v)
{
    // High byte first: 0x1234 appends 0x12 then 0x34.
    iv_b.push_back(static_cast<uint8_t>(v >> 8));
    iv_b.push_back(static_cast<uint8_t>(v));
    return *this;
}
Buf& Buf::u32(uint32_t v)
{
    // Two halves, high first, so 0x11223344 appends 11 22 33 44; u64 nests the same way.
    u16(static_cast<uint16_t>(v >> 16));
    return u16(static_cast<uint16_t>(v));
}
Buf& Buf::u64(uint64_t v)
{
    u32(static_cast<uint32_t>(v >> 32));
    return u32(static_cast<uint32_t>(v));
}
Buf& Buf::bytes(const Bytes& v)
{
    iv_b.insert(iv_b.end(), v.begin(), v.end());
    return *this;
}
Buf& Buf::bytes(std::initializer_list<uint8_t> v)
{
    iv_b.insert(iv_b.end(), v.begin(), v.end());
    return *this;
}
Buf& Buf::str(const std::string& v)
{
    iv_b.insert(iv_b.end(), v.begin(), v.end());
    return *this;
}
Buf& Buf::fixed(const std::string& v, size_t i_width, uint8_t i_pad)
{
    // Copies up to i_width characters and fills the rest with i_pad, so fixed("AB", 4) gives 'A'
    // 'B' 0 0 and fixed("ABCDEF", 4) gives "ABCD".
    for (size_t i = 0; i < i_width; ++i)
        iv_b.push_back(i < v.size() ? static_cast<uint8_t>(v[i]) : i_pad);
    return *this;
}
Buf& Buf::fill(size_t i_count, uint8_t i_byte)
{
    iv_b.insert(iv_b.end(), i_count, i_byte);
    return *this;
}

Bytes bcdTime(uint16_t year, uint8_t month, uint8_t day, uint8_t hh, uint8_t mm, uint8_t ss, uint8_t hs)
{
    // Each field is written as given, so a year of 0x2018 yields the bytes 0x20 0x18; the stamp is
    // always 8 bytes (one u16 plus six u8).
    return Buf().u16(year).u8(month).u8(day).u8(hh).u8(mm).u8(ss).u8(hs);
}

uint16_t sid(const char* i_two)
{
    // Reads exactly two characters, the first in the high byte: "PH" gives ('P' << 8) | 'H'. The
    // argument must hold at least two.
    return static_cast<uint16_t>((static_cast<uint8_t>(i_two[0]) << 8) | static_cast<uint8_t>(i_two[1]));
}

// Both default stamps are 8 bytes, which setEid's fixed offset relies on.
LogBuilder::LogBuilder()
    : iv_created(bcdTime(0x2018, 0x05, 0x17, 0x10, 0x30, 0x00)), iv_committed(bcdTime(0x2018, 0x05, 0x17, 0x10, 0x31, 0x00))
{
}

LogBuilder& LogBuilder::section(const char* i_id, uint8_t i_ver, uint8_t i_sst, uint16_t i_comp, const Bytes& i_body)
{
    // The 8 counts the section header itself (ID, length, version, subtype, component); the cast
    // wraps once the body exceeds 65527 bytes.
    return sectionWithLength(i_id, static_cast<uint16_t>(8 + i_body.size()), i_ver, i_sst, i_comp, i_body);
}

LogBuilder& LogBuilder::sectionWithLength(const char* i_id, uint16_t i_len, uint8_t i_ver, uint8_t i_sst,
                                          uint16_t i_comp, const Bytes& i_body)
{
    Buf l_s;
    // i_len is written unchecked, so a test can claim a length shorter or longer than the body
    // that follows.
    l_s.u16(sid(i_id)).u16(i_len).u8(i_ver).u8(i_sst).u16(i_comp).bytes(i_body);
    iv_sections.push_back(l_s.data());
    return *this;
}

LogBuilder& LogBuilder::trailer(const Bytes& i_bytes)
{
    iv_trailer.insert(iv_trailer.end(), i_bytes.begin(), i_bytes.end());
    return *this;
}

void setEid(Bytes& io_log, uint32_t i_eid)
{
    // With 8-byte stamps the entry ID follows 8 header bytes, 8 + 8 stamp bytes, 8 bytes from
    // creator to the zero word, 8 of cssver and 4 of PLID: 44.
    const size_t EID_OFFSET = 44;
    // Bytes past the end of a short log are skipped, so a truncated log is changed only as far as
    // it reaches.
    for (size_t i = 0; i < 4 && EID_OFFSET + i < io_log.size(); ++i)
        io_log[EID_OFFSET + i] = static_cast<uint8_t>(i_eid >> (24 - 8 * i));
}

Bytes LogBuilder::build() const
{
    Buf l_b;
    // By default the added sections plus the two headers, so two ud() calls give 4; sectionCount()
    // replaces this even when it is wrong.
    uint8_t l_count = iv_countSet ? iv_count : static_cast<uint8_t>(iv_sections.size() + 2);
    // Private header, 48 bytes.
    l_b.u16(sid("PH")).u16(48).u8(1).u8(0).u16(iv_phComp);
    l_b.bytes(iv_created).bytes(iv_committed);
    l_b.u8(iv_creator).u8(0).u8(1).u8(l_count).u32(0);
    l_b.fixed(iv_cssver, 8);
    l_b.u32(iv_plid).u32(iv_eid);
    // User header, 24 bytes.
    l_b.u16(sid("UH")).u16(24).u8(1).u8(0).u16(iv_uhComp);
    // 8 header bytes + 4 one-byte fields + 4 of return code + 2 zero bytes + 2 of actions + 4 of
    // iv_reserved1 give the 24 stated.
    l_b.u8(iv_ssid).u8(3).u8(iv_sev).u8(iv_etype).u32(iv_rc).u8(0).u8(0).u16(iv_actions).u32(iv_reserved1);
    for (const Bytes& l_s : iv_sections)
        l_b.bytes(l_s);
    l_b.bytes(iv_trailer);
    return l_b.data();
}

Bytes SrcBuilder::build() const
{
    Buf l_b;
    // 72 is 8 header bytes + 8 words of 4 + 32 ASCII bytes; callouts appended later are not
    // included. Eight words always follow, whatever iv_words says.
    l_b.u8(iv_version).u8(iv_flags).u8(0).u8(iv_words).u16(0).u16(72);
    for (uint32_t w : iv_hex)
        l_b.u32(w);
    l_b.fixed(iv_ascii, 32, ' ');
    l_b.bytes(iv_callouts);
    return l_b.data();
}

Bytes callout(char i_priority, const std::string& i_locCode, const Bytes& i_substructures, uint8_t i_flags)
{
    // The location code is padded with NULs to a multiple of four bytes.
    size_t l_locLen = (i_locCode.size() + 3) / 4 * 4;
    Buf l_b;
    // The length covers the 4-byte callout header, the location code rounded up (3 characters take
    // 4, 5 take 8, none take 0) and the substructures; "U78" alone gives 8. It wraps beyond 255.
    l_b.u8(static_cast<uint8_t>(4 + l_locLen + i_substructures.size()));
    l_b.u8(i_flags).u8(static_cast<uint8_t>(i_priority)).u8(static_cast<uint8_t>(l_locLen));
    l_b.fixed(i_locCode, l_locLen).bytes(i_substructures);
    return l_b.data();
}

Bytes calloutSection(const std::vector<Bytes>& i_callouts, uint8_t i_flags)
{
    Buf l_body;
    for (const Bytes& c : i_callouts)
        l_body.bytes(c);
    Buf l_b;
    // Rounds the 4-byte header plus the callouts up to whole words: 10 callout bytes give (14 + 3)
    // / 4 = 4. The bytes themselves are not padded to match.
    l_b.u8(0xC0).u8(i_flags).u16(static_cast<uint16_t>((4 + l_body.size() + 3) / 4)).bytes(l_body.data());
    return l_b.data();
}

Bytes fruIdentity(uint8_t i_flags, const std::string& i_number, const std::string& i_ccin, const std::string& i_serial)
{
    Buf l_body;
    // Fields appear only for their flag bits, in this order; the number is taken when 0x08 or 0x02
    // is set. Flags 0x0D give all three and a length of 4 + 8 + 4 + 12 = 28.
    if (i_flags & 0x0A)
        l_body.fixed(i_number, 8);
    if (i_flags & 0x04)
        l_body.fixed(i_ccin, 4);
    if (i_flags & 0x01)
        l_body.fixed(i_serial, 12);
    Buf l_b;
    l_b.u16(sid("ID")).u8(static_cast<uint8_t>(4 + l_body.size())).u8(i_flags).bytes(l_body.data());
    return l_b.data();
}

Bytes substructure(const char* i_id, uint8_t i_len, uint8_t i_flags, const Bytes& i_body)
{
    // The length is taken as given, not from the body, so callers can state a mismatching one.
    return Buf().u16(sid(i_id)).u8(i_len).u8(i_flags).bytes(i_body).data();
}

Bytes pce(const std::string& i_mtm, const std::string& i_serial, const std::string& i_name, size_t i_nameField)
{
    Buf l_body;
    l_body.fixed(i_mtm, 8).fixed(i_serial, 12).fixed(i_name, i_nameField);
    // 24 is the 4-byte substructure header plus 8 + 12 field bytes; the name field adds
    // i_nameField.
    return substructure("PE", static_cast<uint8_t>(24 + i_nameField), 0, l_body);
}

Bytes mruList(const std::vector<std::pair<char, uint32_t>>& i_mrus, uint8_t i_flagsHigh)
{
    Buf l_body;
    // Four zero bytes lead the list and each entry takes 8, so two entries give 4 + 4 + 16 = 24.
    // The count keeps only its low four bits, so 16 entries read as 0.
    l_body.u32(0);
    for (const auto& m : i_mrus)
        l_body.u8(0).u8(0).u8(0).u8(static_cast<uint8_t>(m.first)).u32(m.second);
    return substructure("MR", static_cast<uint8_t>(4 + l_body.size()),
                        static_cast<uint8_t>((i_flagsHigh & 0xF0) | (i_mrus.size() & 0x0F)), l_body);
}

Bytes ehBody(uint8_t i_symLen, const Bytes& i_sym, const std::string& i_rel, const std::string& i_sub)
{
    // The fixed part is 8 + 12 + 16 + 16 + 4 + 8 + 2 + 1 + 1 = 68 bytes; i_symLen is written apart
    // from i_sym's size so tests can make them disagree.
    return Buf()
        .fixed("9080-HEX", 8)
        .fixed("13ABCDE", 12)
        .fixed(i_rel, 16)
        .fixed(i_sub, 16)
        .u32(0xFFFFFFFF)
        .bytes(bcdTime(0x2018, 0x05, 0x17, 0x10, 0x30, 0x00))
        .u16(0xFFFF)
        .u8(0xFF)
        .u8(i_symLen)
        .bytes(i_sym)
        .data();
}

Bytes ehBody(const std::string& i_symptom)
{
    // The length byte wraps for symptoms longer than 255 characters.
    return ehBody(static_cast<uint8_t>(i_symptom.size()), Buf().str(i_symptom));
}

Bytes concat(std::initializer_list<Bytes> i_parts)
{
    Bytes l_out;
    for (const Bytes& p : i_parts)
        l_out.insert(l_out.end(), p.begin(), p.end());
    return l_out;
}

} // namespace testlog
