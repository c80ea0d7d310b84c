#ifndef VOSKMTMS_H
#define VOSKMTMS_H
// Machine type-model (8 characters) and serial number (12 characters).

#include <cstdint>
#include <utilstream.h>

class VoskParser;

class VoskMTMS
{
  public:
    explicit VoskMTMS(UtilStream& i_stream);
    VoskMTMS(const char* i_mtm = nullptr, const char* i_serial = nullptr);

    void unflatten(UtilStream& i_stream);
    static uint32_t flatSize() { return 20; }
    const char* MachineType() const { return iv_mtm; }
    const char* SerialNumber() const { return iv_serial; }
    /// With i_reporting the labels of the extended user header.
    void print(VoskParser& i_parser, bool i_reporting);

  private:
    char iv_mtm[9];
    char iv_serial[13];
};

#endif
