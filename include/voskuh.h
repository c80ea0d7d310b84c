#ifndef VOSKUH_H
#define VOSKUH_H
// The user header "UH" (24 bytes): classifies the event.

#include <vosksctn.h>

enum voskScope
{
    VOSK_SCOPE_SINGLE_PART    = 1,
    VOSK_SCOPE_MULTIPLE_PART  = 2,
    VOSK_SCOPE_PLATFORM       = 3,
    VOSK_SCOPE_MULTI_PLATFORM = 4,
};

class VoskUH : public VoskBase
{
  public:
    explicit VoskUH(VoskBase& i_parent);
    ~VoskUH() override {}

    void unflatten(UtilStream& i_stream);
    uint32_t flatSize() const { return 24; }
    /// The action status is valid when its top byte is nonzero.
    bool reserved1Valid() const { return iv_reserved1 > 0x00FFFFFF; }
    static bool isSymptomSev(uint8_t i_sev) { return i_sev == 0x71 || i_sev == 0x72 || i_sev == 0x74 || i_sev == 0x76; }
    void print(VoskParser& i_parser);

  private:
    VoskSctnHdr iv_header;
    uint8_t     iv_ssid;
    uint8_t     iv_scope;
    uint8_t     iv_severity;
    uint8_t     iv_etype;
    uint32_t    iv_rc;
    uint8_t     iv_domain;
    uint8_t     iv_vector;
    uint16_t    iv_actions;
    uint32_t    iv_reserved1;
};

#endif
