/*
 * Holds the extended user header section: machine type and serial, two firmware version strings, a
 * reference time and a trailing string whose length iv_symidlen gives.
 */
#ifndef VOSKEXTDUH_H
#define VOSKEXTDUH_H
// Extended user header "EH": where and with which firmware a log was made.

#include <voskmtms.h>
#include <vosksctn.h>

class VoskExtdUH : public VoskSctn
{
  public:
    VoskExtdUH(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);

    virtual void unflatten(UtilStream& i_stream);
    void Validate(UtilStream& i_stream);
    // Always returns null, so this section is never copied to another parent.
    VoskSctn* clone(VoskBase& i_parent) const override { (void)i_parent; return nullptr; }
    // Size in the log: 8 header bytes, 68 fixed body bytes, then iv_symidlen bytes; a length of 20
    // gives 96.
    uint32_t flatSize() const override { return 8 + 68 + iv_symidlen; }
    void print(VoskParser& i_parser) override { print(i_parser, *this); }
    static void print(VoskParser& i_parser, VoskExtdUH& i_section);

  private:
    VoskMTMS    iv_mtms;
    char        iv_FwReleasedVer[17];
    char        iv_FwSubSysDrvVer[17];
    uint32_t    iv_reserved0;
    BCD_time8_t iv_commnreftime;
    uint16_t    iv_reserved1;
    uint8_t     iv_reserved2;
    uint8_t     iv_symidlen;
    char        iv_symid[81];
};

#endif
