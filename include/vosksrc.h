/*
 * Wraps one reference code (held in iv_src) as a section read from a stream, with copy through
 * clone and printing through a formatter.
 */
#ifndef VOSKSRC_H
#define VOSKSRC_H
// Reference-code section: primary "PS" and secondary "SS".

#include <vosksctn.h>

class SrciSrc;

class VoskSrc : public VoskSctn
{
  public:
    VoskSrc(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);
    VoskSrc(const VoskSrc& i_right, VoskBase& i_parent);
    ~VoskSrc() override;

    VoskSctn* clone(VoskBase& i_parent) const override;
    uint32_t flatSize() const override;
    // Forwards to the static print, which takes the section by reference.
    void print(VoskParser& i_parser) override { print(i_parser, *this); }
    static void print(VoskParser& i_parser, VoskSrc& i_section);

    SrciSrc* SRC() const { return iv_src; }

  private:
    SrciSrc* iv_src;
};

#endif
