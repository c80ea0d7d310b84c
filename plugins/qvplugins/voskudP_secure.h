#ifndef VOSKUDP_SECURE_H
#define VOSKUDP_SECURE_H
// Parsers of the secure-boot records: key hashes, security settings and the
// data of a component's secure verification.

#include <voskudfields.h>
#include <voskuserdetails.h>

namespace SECUREBOOT
{

/// The system's hardware key hash.
class UdParserSystemHwKeyHash : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserSystemHwKeyHash() {}
    virtual ~UdParserSystemHwKeyHash() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserSystemHwKeyHash(const UdParserSystemHwKeyHash&);
    UdParserSystemHwKeyHash& operator=(const UdParserSystemHwKeyHash&);
};

/// One target's hardware key hash and the Quell side it came from.
class UdParserTargetHwKeyHash : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserTargetHwKeyHash() {}
    virtual ~UdParserTargetHwKeyHash() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserTargetHwKeyHash(const UdParserTargetHwKeyHash&);
    UdParserTargetHwKeyHash& operator=(const UdParserTargetHwKeyHash&);
};

/// Three security setting bytes; a section of version 0 holds none.
class UdParserSecuritySettings : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserSecuritySettings() {}
    virtual ~UdParserSecuritySettings() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

    /// The record: secAccessBit, secOverride and allowAttrOverride, a byte each.
    static const ERRORLOG::VoskUdField detailsLayout[3];

  private:
    UdParserSecuritySettings(const UdParserSecuritySettings&);
    UdParserSecuritySettings& operator=(const UdParserSecuritySettings&);
};

/// A component's ID, protected payload size, IDs and its measured and
/// expected hashes; a section of version 0 holds none of them.
class UdParserVerifyInfo : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserVerifyInfo() {}
    virtual ~UdParserVerifyInfo() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserVerifyInfo(const UdParserVerifyInfo&);
    UdParserVerifyInfo& operator=(const UdParserVerifyInfo&);
};

} // namespace SECUREBOOT

#endif
