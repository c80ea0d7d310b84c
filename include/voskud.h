#ifndef VOSKUD_H
#define VOSKUD_H
// User-data section "UD" (and every section ID the factory does not know):
// a body that only the component that wrote it understands.

#include <vosksctn.h>

class VoskUD : public VoskSctn
{
  public:
    VoskUD(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent);
    explicit VoskUD(VoskBase& i_parent);
    VoskUD(const VoskUD& i_right, VoskBase& i_parent);
    ~VoskUD() override;

    VoskSctn* clone(VoskBase& i_parent) const override;
    uint32_t flatSize() const override { return 8 + iv_Size; }
    void print(VoskParser& i_parser) override { print(i_parser, *this); }
    static void print(VoskParser& i_parser, VoskUD& i_section);

    void* data() const { return iv_Data; }
    uint32_t dataSize() const { return iv_Size; }

  private:
    uint8_t* iv_Data;
    uint32_t iv_Size;
};

#endif
