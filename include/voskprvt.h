#ifndef VOSKPRVT_H
#define VOSKPRVT_H
// The private header "PH" (48 bytes): identifies the log.

#include <vosksctn.h>

class VoskPrvt : public VoskBase
{
  public:
    VoskPrvt(UtilStream& i_stream, VoskBase& i_parent);
    ~VoskPrvt() override {}

    void unflatten(UtilStream& i_stream);
    uint32_t flatSize() const { return 48; }
    uint32_t plid() const { return iv_plid; }
    uint32_t eid() const { return iv_eid; }
    /// Component ID of the private header's section header: the component that
    /// created the log.
    comp_id_t creator() const { return iv_header.iv_compId; }
    voskCreator creatorSubSys() const { return static_cast<voskCreator>(iv_cid); }
    uint8_t& sections() { return iv_sctns; }
    void print(VoskParser& i_parser);

  private:
    VoskSctnHdr iv_header;
    BCD_time8_t iv_created;
    BCD_time8_t iv_committed;
    uint8_t     iv_cid;
    uint8_t     iv_reserved0;
    bool        iv_commitflag;
    uint8_t     iv_sctns;
    uint32_t    iv_reserved1;
    uint8_t     iv_cssver[8];
    uint32_t    iv_plid;
    uint32_t    iv_eid;
};

#endif
