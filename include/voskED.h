#ifndef VOSKED_H
#define VOSKED_H
// Extended user-data section "ED": a creator ID and a body shown as a hex
// dump. The section factory ends a log at such a section, so only
// VoskSctn::CreateUnknown builds one.

#include <vosksctn.h>

class VoskED : public VoskSctn
{
  public:
    VoskED(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);
    VoskED(const VoskED& i_right, VoskBase& i_parent);
    ~VoskED() override;

    VoskSctn* clone(VoskBase& i_parent) const override;
    uint32_t flatSize() const override { return 12 + iv_Size; }
    void print(VoskParser& i_parser) override;

  private:
    uint8_t* iv_Data;
    uint32_t iv_Size;
    uint8_t  iv_CreatorSubSystem;
    uint8_t  iv_Reserved1;
    uint8_t  iv_Reserved2;
    uint8_t  iv_Reserved3;
};

#endif
