#ifndef LOGBUILDER_H
#define LOGBUILDER_H
// Test helper that assembles binary platform event logs section by section,
// with big-endian fields, so that tests can feed whole logs to the tool.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testlog
{

typedef std::vector<uint8_t> Bytes;

/// Appends big-endian fields and raw bytes.
class Buf
{
  public:
    Buf() = default;
    Buf(std::initializer_list<uint8_t> i_bytes) : iv_b(i_bytes) {}
    Buf(const Bytes& i_bytes) : iv_b(i_bytes) {}

    Buf& u8(uint8_t v);
    Buf& u16(uint16_t v);
    Buf& u32(uint32_t v);
    Buf& u64(uint64_t v);
    Buf& bytes(const Bytes& v);
    Buf& bytes(std::initializer_list<uint8_t> v);
    /// The text's bytes, no terminator.
    Buf& str(const std::string& v);
    /// The text cut or padded with i_pad to exactly i_width bytes.
    Buf& fixed(const std::string& v, size_t i_width, uint8_t i_pad = 0);
    Buf& fill(size_t i_count, uint8_t i_byte);

    const Bytes& data() const { return iv_b; }
    operator const Bytes&() const { return iv_b; }
    size_t size() const { return iv_b.size(); }

  private:
    Bytes iv_b;
};

/// A BCD time stamp as it stands in the log.
Bytes bcdTime(uint16_t year, uint8_t month, uint8_t day, uint8_t hh, uint8_t mm, uint8_t ss, uint8_t hs = 0);

/// Section ID of two letters.
uint16_t sid(const char* i_two);

/// Sets the entry ID of a log built by LogBuilder (bytes 44 to 47).
void setEid(Bytes& io_log, uint32_t i_eid);

/// Builds one log: private header, user header, then the sections added.
class LogBuilder
{
  public:
    LogBuilder();

    // Private header fields.
    LogBuilder& creator(char c) { iv_creator = static_cast<uint8_t>(c); return *this; }
    LogBuilder& eid(uint32_t v) { iv_eid = v; return *this; }
    LogBuilder& plid(uint32_t v) { iv_plid = v; return *this; }
    LogBuilder& phComp(uint16_t v) { iv_phComp = v; return *this; }
    LogBuilder& cssver(const std::string& v) { iv_cssver = v; return *this; }
    LogBuilder& created(const Bytes& t) { iv_created = t; return *this; }
    LogBuilder& committed(const Bytes& t) { iv_committed = t; return *this; }
    /// Overrides the section count (by default: the sections added plus two).
    LogBuilder& sectionCount(uint8_t v) { iv_count = v; iv_countSet = true; return *this; }

    // User header fields.
    LogBuilder& uhComp(uint16_t v) { iv_uhComp = v; return *this; }
    LogBuilder& subsystem(uint8_t v) { iv_ssid = v; return *this; }
    LogBuilder& severity(uint8_t v) { iv_sev = v; return *this; }
    LogBuilder& eventType(uint8_t v) { iv_etype = v; return *this; }
    LogBuilder& returnCode(uint32_t v) { iv_rc = v; return *this; }
    LogBuilder& actions(uint16_t v) { iv_actions = v; return *this; }
    LogBuilder& actionStatus(uint32_t v) { iv_reserved1 = v; return *this; }

    /// A section with a header whose length is 8 plus the body's.
    LogBuilder& section(const char* i_id, uint8_t i_ver, uint8_t i_sst, uint16_t i_comp, const Bytes& i_body);
    /// A section whose header states the given length, whatever the body.
    LogBuilder& sectionWithLength(const char* i_id, uint16_t i_len, uint8_t i_ver, uint8_t i_sst, uint16_t i_comp,
                                  const Bytes& i_body);
    /// A user-data section.
    LogBuilder& ud(uint16_t i_comp, uint8_t i_sst, uint8_t i_ver, const Bytes& i_body)
    {
        return section("UD", i_ver, i_sst, i_comp, i_body);
    }
    /// Raw bytes appended after the last section (not counted as a section).
    LogBuilder& trailer(const Bytes& i_bytes);

    Bytes build() const;

  private:
    uint8_t     iv_creator = 'E';
    uint32_t    iv_eid = 0x50000001;
    uint32_t    iv_plid = 0x90000001;
    uint16_t    iv_phComp = 0x3100;
    std::string iv_cssver = "";
    Bytes       iv_created;
    Bytes       iv_committed;
    uint8_t     iv_count = 0;
    bool        iv_countSet = false;

    uint16_t iv_uhComp = 0x3100;
    uint8_t  iv_ssid = 0x10;
    uint8_t  iv_sev = 0x00;
    uint8_t  iv_etype = 0x01;
    uint32_t iv_rc = 0;
    uint16_t iv_actions = 0;
    uint32_t iv_reserved1 = 0;

    std::vector<Bytes> iv_sections;
    Bytes              iv_trailer;
};

/// The body of a reference-code section ("PS" or "SS"): version, flags, word
/// count, the eight hex words, the reference code, and optional callouts.
class SrcBuilder
{
  public:
    SrcBuilder& version(uint8_t v) { iv_version = v; return *this; }
    SrcBuilder& flags(uint8_t v) { iv_flags = v; return *this; }
    SrcBuilder& wordCount(uint8_t v) { iv_words = v; return *this; }
    /// Word n (2 to 9).
    SrcBuilder& word(int n, uint32_t v) { iv_hex[n - 2] = v; return *this; }
    SrcBuilder& refCode(const std::string& v) { iv_ascii = v; return *this; }
    /// Raw callout-section bytes appended after the ASCII field (sets flags bit 0).
    SrcBuilder& callouts(const Bytes& v) { iv_callouts = v; iv_flags |= 0x01; return *this; }
    Bytes build() const;

  private:
    uint8_t     iv_version = 2;
    uint8_t     iv_flags = 0;
    uint8_t     iv_words = 9;
    uint32_t    iv_hex[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::string iv_ascii = "B1234567";
    Bytes       iv_callouts;
};

/// One callout; the location code is padded with NULs to a multiple of four.
Bytes callout(char i_priority, const std::string& i_locCode, const Bytes& i_substructures, uint8_t i_flags = 0x20);
/// A callout section of the given callouts (word count from their length).
Bytes calloutSection(const std::vector<Bytes>& i_callouts, uint8_t i_flags = 0);
/// A FRU identity substructure.
Bytes fruIdentity(uint8_t i_flags, const std::string& i_number, const std::string& i_ccin, const std::string& i_serial);

/// A callout substructure with the given header (ID, length, flags) and body.
Bytes substructure(const char* i_id, uint8_t i_len, uint8_t i_flags, const Bytes& i_body);
/// A control-enclosure substructure "PE": type-model (8) and serial (12), then
/// the name in a field of i_nameField bytes (header length 24 + i_nameField).
Bytes pce(const std::string& i_mtm, const std::string& i_serial, const std::string& i_name, size_t i_nameField);
/// An MRU list "MR" of (priority letter, MRU ID) entries; i_flagsHigh goes
/// into the upper nibble of the flags, the entry count into the lower one.
Bytes mruList(const std::vector<std::pair<char, uint32_t>>& i_mrus, uint8_t i_flagsHigh = 0);

/// The body of an extended user header ("EH"): machine 9080-HEX serial
/// 13ABCDE, the two firmware versions, reference time 05/17/2018 10:30:00,
/// reserved fields of all ones, the symptom-ID length byte and the symptom ID.
Bytes ehBody(uint8_t i_symLen, const Bytes& i_sym, const std::string& i_rel = "FW950.10",
             const std::string& i_sub = "FW950.10 (VL950)");
/// The same with the symptom ID's own length.
Bytes ehBody(const std::string& i_symptom);

/// Concatenation of several logs or byte runs.
Bytes concat(std::initializer_list<Bytes> i_parts);

} // namespace testlog

#endif
