/*
 * Section holding one VoskMTMS record, read from a stream and printable through a formatter.
 */
#ifndef VOSKSYSMTMS_H
#define VOSKSYSMTMS_H
// Machine type and serial section "MT".

#include <voskmtms.h>
#include <vosksctn.h>

class VoskSysMtms : public VoskSctn
{
  public:
    VoskSysMtms(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);
    VoskSysMtms(const VoskSysMtms& i_right, VoskBase& i_parent);

    VoskSctn* clone(VoskBase& i_parent) const override;
    // 8 header bytes plus the record's 20 bytes: 28 in all.
    uint32_t flatSize() const override { return 8 + VoskMTMS::flatSize(); }
    void print(VoskParser& i_parser) override;

  private:
    VoskMTMS iv_mtms;
};

#endif
