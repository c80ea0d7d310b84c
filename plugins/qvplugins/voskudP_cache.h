#ifndef VOSKUDP_CACHE_H
#define VOSKUDP_CACHE_H
// Parser of the register cache check of the memory buffer chip: a register
// whose expected and actual values differ.

#include <voskuserdetails.h>

namespace SECUREBOOT
{
namespace GRIVOK_SECURITY
{

/// The register address and its expected, actual and masked values.
class UdParserGrivokCacheMismatch : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserGrivokCacheMismatch() {}
    virtual ~UdParserGrivokCacheMismatch() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserGrivokCacheMismatch(const UdParserGrivokCacheMismatch&);
    UdParserGrivokCacheMismatch& operator=(const UdParserGrivokCacheMismatch&);
};

} // namespace GRIVOK_SECURITY
} // namespace SECUREBOOT

#endif
