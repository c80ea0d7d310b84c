#ifndef VOSKSCTN_H
#define VOSKSCTN_H
// The 8-byte header that opens every section, and the base and factory of the
// sections that follow the private and user headers.

#include <cstdint>
#include <utilstream.h>
#include <voskbase.h>
#include <vosktypes.h>

class VoskParser;

/// Section IDs: two ASCII letters read as a big-endian 16-bit number.
enum voskSectionId : uint16_t
{
    VOSK_SID_PRIVATE_HEADER   = 0x5048, // PH
    VOSK_SID_USER_HEADER      = 0x5548, // UH
    VOSK_SID_EXTENDED_HEADER  = 0x4548, // EH
    VOSK_SID_PRIMARY_SRC      = 0x5053, // PS
    VOSK_SID_MACHINE_TYPE     = 0x4D54, // MT
    VOSK_SID_SECONDARY_SRC    = 0x5353, // SS
    VOSK_SID_CALL_HOME        = 0x4348, // CH
    VOSK_SID_DUMP_LOCATOR     = 0x4448, // DH
    VOSK_SID_SOFTWARE_ERROR   = 0x5357, // SW
    VOSK_SID_PARTITION        = 0x4C50, // LP
    VOSK_SID_LOGICAL_RESOURCE = 0x4C52, // LR
    VOSK_SID_PELLO_ID         = 0x484D, // HM
    VOSK_SID_EPOW             = 0x4550, // EP
    VOSK_SID_IO_EVENT         = 0x4945, // IE
    VOSK_SID_MFG_INFORMATION  = 0x4D49, // MI
    VOSK_SID_USER_DEFINED     = 0x5544, // UD
    VOSK_SID_EXT_USER_DEFINED = 0x4544, // ED
    VOSK_SID_ENV_INFO         = 0x4549, // EI
};

class VoskSctnHdr
{
  public:
    VoskSctnHdr() : iv_sid(0), iv_slen(0), iv_ver(0), iv_sst(0), iv_compId(0) {}
    VoskSctnHdr(uint16_t i_sid, voskslen_t i_slen, voskver_t i_ver, vosksubsec_t i_sst, comp_id_t i_compId)
        : iv_sid(i_sid), iv_slen(i_slen), iv_ver(i_ver), iv_sst(i_sst), iv_compId(i_compId)
    {
    }

    static uint32_t flatSize() { return 8; }
    void unflatten(UtilStream& i_stream);
    /// The lines that open the section in the report.
    void print(uint32_t i_len, VoskParser& i_parser);

    uint16_t     iv_sid;
    voskslen_t   iv_slen;
    voskver_t    iv_ver;
    vosksubsec_t iv_sst;
    comp_id_t    iv_compId;
};

class VoskSctn : public VoskBase
{
  public:
    VoskSctn(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);
    VoskSctn(uint16_t i_sid, voskslen_t i_slen, voskver_t i_ver, vosksubsec_t i_sst, comp_id_t i_compId,
             VoskBase& i_parent);
    VoskSctn(const VoskSctn& i_right, VoskBase& i_parent);
    ~VoskSctn() override {}

    virtual VoskSctn* clone(VoskBase& i_parent) const = 0;
    virtual uint32_t flatSize() const = 0;
    virtual void print(VoskParser& i_parser);
    virtual bool Trim(uint32_t i_size);

    voskSectionId get_sid() const { return static_cast<voskSectionId>(iv_header.iv_sid); }
    voskver_t version() const { return iv_header.iv_ver; }
    vosksubsec_t sst() const { return iv_header.iv_sst; }
    comp_id_t compId() const { return iv_header.iv_compId; }
    void compId(comp_id_t i_cid) { iv_header.iv_compId = i_cid; }

    /// Reads the next header and builds the section class its ID selects;
    /// null for a section that ends the log.
    static VoskSctn* Create(VoskBase& i_parent, UtilStream& i_stream);
    static VoskSctn* CreateUnknown(VoskBase& i_parent, UtilStream& i_stream, VoskSctnHdr& i_header);

  protected:
    /// Reads a body of io_size bytes into a buffer allocated through the
    /// section (null for 0 bytes). A body that runs past the end of the data
    /// keeps the bytes present: io_size becomes their number, so that nothing
    /// is shown that the log does not hold.
    uint8_t* readBody(UtilStream& i_stream, uint32_t& io_size);

    VoskSctnHdr iv_header;
};

#endif
