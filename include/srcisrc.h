#ifndef SRCISRC_H
#define SRCISRC_H
// System reference code: the body of a "PS" or "SS" section. Reference-code
// plug-ins read it through reasonCode, moduleId, getHexData and getAsciiString.
//
// Words are numbered as in the log format: the reference code itself is word
// 1 and the eight hex words are words 2 to 9, so element 0 of the hex-word
// array is word 2.

#include <cstdint>
#include <utilstream.h>
#include <voskbase.h>

class SrciCalloutSctn;

enum srciSrcVersion
{
    SRCI_QUARN_VERSION1  = 2,
    SRCI_QUARN_VER_INVAL = 0xFF,
};

enum srciSrcFormats
{
    SRCI_QUARN_FORMAT = 0xF0, // service processor
    SRCI_QVT_FORMAT   = 0xE0, // host firmware
};

enum srciAttributes
{
    SRCI_NO_ATTR     = 0,
    SRCI_SPCN_FAULT  = 0x02,
    SRCI_HYPR_DUMP   = 0x04,
    SRCI_HYPR_LOG_SE = 0x10,
    SRCI_VIRTUAL_SRC = 0x80,
    SRCI_ATTR_MASK   = 0x96,
};

enum srciType
{
    SRCI_INTERVENTION_REQ = 0xA1,
    SRCI_MACH_CHECK       = 0xB1,
    SRCI_ERR_INFO         = 0xB1,
    SRCI_IPL_STATUS       = 0xC1,
    SRCI_GENERAL_STATUS   = 0xD1,
    SRCI_DUMP_STATUS      = 0xD1,
    QVT_INTERVENTION_REQ  = 0xAC,
    QVT_MACH_CHECK        = 0xBC,
    QVT_ERR_INFO          = 0xBC,
    QVT_IPL_STATUS        = 0xCC,
    QVT_GENERAL_STATUS    = 0xDC,
    QVT_DUMP_STATUS       = 0xDC,
};

enum srciTermState : uint32_t
{
    SRCI_TERM_STATE_NO_FLAGS  = 0,
    SRCI_TERM_HW_CHECKSTOP    = 0x80000000,
    SRCI_TERM_STATE_SOFT      = 0x20000000,
    SRCI_TERM_STATE_MNFG      = 0x10000000,
    SRCI_TERM_STATE_LOWRES    = 0x08000000,
    SRCI_TERM_STATE_RSRL      = 0x00800000,
    SRCI_TERM_STATE_TERMINATE = 0x00400000,
    SRCI_TERM_STATE_ALL_FLAGS = 0xB8C00000,
};

enum Local32BitConstants : uint32_t
{
    BIT_DECONFIGURATION      = 0x02000000,
    BIT_GARDED               = 0x01000000,
    BIT_RESETRELOAD          = 0x00800000,
    BIT_ZORVTERMINATE        = 0x00400000,
    BIT_ZORV_ACKNOWLEDGE     = 0x00200000,
    BIT_ZORVPOSIBLERR        = 0x00100000,
    BIT_ZORV_A               = 0x10,
    BIT_ZORV_B               = 0x20,
    SRCI_IPL_STATUS_COMPLETE = 0x40000000,
};

enum srcistatus_t
{
    SRCI_STATUS_FAILURE    = -1,
    SRCI_STATUS_SUCCESS    = 0,
    SRCI_STATUS_CORRUPT    = 1,
    SRCI_STATUS_SHORT_SIZE = 3,
    SRCI_STATUS_INVALID    = 4,
    SRCI_STATUS_NOT_FOUND  = 5,
};

/// Internal error codes of the reference-code readers; they decide what to
/// skip and never leave the reader.
enum srciExtRefCode
{
    SRCI_ERC_READ_FILE = 0x8201,
    SRCI_ERC_STG_ALLOC,
    SRCI_ERC_OPEN,
    SRCI_ERC_INDEX,
    SRCI_ERC_OPEN_DIR,
    SRCI_ERC_READ_DIR,
    SRCI_ERC_FORK,
    SRCI_ERC_DISPLAY_SRC,
    SRCI_ERC_CLEAR_IPL_SRC,
    SRCI_ERC_TOO_FEW_PARMS,
    SRCI_ERC_BAD_PARM,
    SRCI_ERC_COPY_IPL_SRC,
    SRCI_ERC_SIGNAL,
    SRCI_ERC_REG_SIZEOF,
    SRCI_ERC_REG_READ,
    SRCI_ERC_GET_PATH_ERR,
    SRCI_ERC_GET_SRC,
    SRCI_ERC_NOT_SUPPORTED,
    SRCI_ERC_UNEXPECTED,
    SRCI_ERC_INVALID, // 0x8214
    SRCI_ERC_BAD_SIZE,
    SRCI_ERC_STREAM,
    SRCI_ERC_FLATTEN,
    SRCI_ERC_BAD_ID, // 0x8218
    SRCI_ERC_SIGNAL_RCVD,
    SRCI_ERC_LAST_ONE = 0x82FF,
};
static_assert(SRCI_ERC_INVALID == 0x8214 && SRCI_ERC_BAD_ID == 0x8218, "reader error codes");

/// The 72-byte SRC body as a plain record.
struct srciSrcData_t
{
    uint8_t  iv_version;
    uint8_t  iv_attributes;
    uint8_t  iv_reserved2;
    uint8_t  iv_hexSize;
    uint16_t iv_reserved3;
    uint16_t iv_totalSize;
    uint32_t iv_hexWords[8];
    char     iv_asciiString[32];
};
static_assert(sizeof(srciSrcData_t) == 72, "SRC body is 72 bytes");

/// The 32-character ASCII field; characters 0-7 are the reference code.
class SrciAsciiString
{
  public:
    SrciAsciiString();
    void unflatten(UtilStream& i_stream);
    static uint32_t flatSize() { return 32; }
    const char* getString() const { return iv_string; }
    uint8_t Type() const { return static_cast<uint8_t>(parse() >> 24); }
    uint8_t getMiddle() const { return static_cast<uint8_t>(parse() >> 16); }
    uint16_t getLast() const { return static_cast<uint16_t>(parse()); }
    uint16_t ReasonCode() const;
    uint16_t ProgressCode() const;
    void setString(uint32_t i_value);

  private:
    uint32_t parse() const;
    char iv_string[33];
};

class SrciSrc : public VoskBase
{
  public:
    SrciSrc();
    explicit SrciSrc(VoskBase& i_parent);
    SrciSrc(uint32_t i_attr, const uint32_t* i_hexWords, uint32_t i_numWords);
    SrciSrc(const srciSrcData_t* i_buffer, srcistatus_t& o_status);
    SrciSrc(const SrciSrc& i_right, VoskBase& i_parent);
    SrciSrc& operator=(const SrciSrc& i_right);
    ~SrciSrc() override;

    /// Reads the body and its callouts. i_size is the number of bytes the
    /// enclosing section holds from the body on: no callout is read from
    /// bytes beyond them (by default only the end of the data bounds them).
    srcistatus_t unflatten(UtilStream& i_stream, uint32_t i_size = UINT32_MAX);
    uint32_t flattenedSize() const;
    SrciCalloutSctn* getCoSctn();
    const SrciCalloutSctn* callouts() const { return iv_callouts; }

    // Plug-in accessors.
    uint16_t reasonCode() const { return iv_asciiString.ReasonCode(); }
    uint8_t moduleId() const { return static_cast<uint8_t>((iv_hexWords[1] >> 8) & 0xFF); }
    const uint32_t* getHexData(uint32_t& o_count) const
    {
        o_count = iv_wordCount > 8 ? 8 : iv_wordCount;
        return iv_hexWords;
    }
    const char* getAsciiString() const { return iv_asciiString.getString(); }
    /// True when the reference code holds user data word n (1 to 4): hex word
    /// n + 5, element n + 3 of getHexData, below the stored word count.
    bool hasUserDataWord(uint8_t n) const { return n >= 1 && n <= 4 && n + 3u < (iv_wordCount > 8 ? 8u : iv_wordCount); }
    /// User data word n (1 to 4), or 0 when the reference code does not hold it.
    uint32_t userDataWord(uint8_t n) const { return hasUserDataWord(n) ? iv_hexWords[n + 3] : 0; }

    // Fields of the section printer.
    uint8_t version() const { return iv_version; }
    uint8_t flags() const { return iv_flags; }
    /// The word-count byte as it stood in the log.
    uint8_t wordCountByte() const { return static_cast<uint8_t>(iv_wordCount + 1); }
    uint8_t type() const { return iv_asciiString.Type(); }
    uint16_t ProgressCode() const { return iv_asciiString.ProgressCode(); }
    uint8_t format() const { return static_cast<uint8_t>(iv_hexWords[0] & 0xFF); }
    void format(uint8_t i_format) { iv_hexWords[0] = (iv_hexWords[0] & 0xFFFFFF00) | i_format; }
    uint8_t PartitionDumpStatus() const { return (iv_hexWords[0] >> 28) & 0xF; }
    uint8_t SysIplState() const { return (iv_hexWords[0] >> 24) & 0xF; }
    uint8_t ParitionIplType() const { return (iv_hexWords[0] >> 20) & 0xF; }
    uint8_t SpDumpStatus() const { return (iv_hexWords[0] >> 16) & 0xF; }
    uint8_t PlatformIplMode() const { return (iv_hexWords[0] >> 12) & 0xF; }
    uint8_t PlatformDumpStatus() const { return (iv_hexWords[0] >> 8) & 0xF; }
    uint16_t SystemType() const { return static_cast<uint16_t>(iv_hexWords[1] >> 16); }
    bool ZorvB() const { return iv_hexWords[1] & BIT_ZORV_B; }
    bool ZorvA() const { return iv_hexWords[1] & BIT_ZORV_A; }
    uint32_t LastProgressCode() const { return iv_hexWords[2]; }
    uint32_t ClockStates() const { return iv_hexWords[3]; }
    uint32_t readTermState() const { return iv_hexWords[3] & SRCI_TERM_STATE_ALL_FLAGS; }
    bool Deconfigured() const { return iv_hexWords[3] & BIT_DECONFIGURATION; }
    bool Garded() const { return iv_hexWords[3] & BIT_GARDED; }
    bool getResetReload() const { return iv_hexWords[3] & BIT_RESETRELOAD; }
    bool getZorvTerminate() const { return iv_hexWords[3] & BIT_ZORVTERMINATE; }
    bool GetAckBit() const { return iv_hexWords[3] & BIT_ZORV_ACKNOWLEDGE; }
    bool getPossibleRsrlBit() const { return iv_hexWords[3] & BIT_ZORVPOSIBLERR; }
    uint8_t ErrorCount() const { return static_cast<uint8_t>(iv_hexWords[3] & 0xFF); }
    bool VirtualSrc() const { return iv_flags & SRCI_VIRTUAL_SRC; }
    bool TavoSELogBit() const { return iv_flags & SRCI_HYPR_LOG_SE; }
    bool HypDump() const { return iv_flags & SRCI_HYPR_DUMP; }
    bool SpcnFault() const { return iv_flags & SRCI_SPCN_FAULT; }

  private:
    void copyFrom(const SrciSrc& i_right);

    uint8_t          iv_version;
    uint8_t          iv_flags;
    uint8_t          iv_reserved0;
    uint8_t          iv_wordCount;
    uint16_t         iv_reserved1;
    uint16_t         iv_srcLength;
    uint32_t         iv_hexWords[8];
    SrciAsciiString  iv_asciiString;
    SrciCalloutSctn* iv_callouts;
};

#endif
