/*
 * Fills the secure-boot parser factory in its constructor, registering one parser class for each
 * of four subtype IDs of the component's user-data records; the parser classes come from
 * voskudP_secure.h.
 */
#ifndef SECUREUDPARSERFACTORY_H
#define SECUREUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <voskudP_secure.h>

namespace SECUREBOOT
{

/// Parsers of the user-data records of component SECURE_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UdParserSystemHwKeyHash>(SECURE_UDT_SYSTEM_HW_KEY_HASH);
        registerParser<UdParserTargetHwKeyHash>(SECURE_UDT_TARGET_HW_KEY_HASH);
        registerParser<UdParserSecuritySettings>(SECURE_UDT_SECURITY_SETTINGS);
        registerParser<UdParserVerifyInfo>(SECURE_UDT_VERIFY_INFO);
    }

  private:
    // Private and undefined, so the factory cannot be copied.
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace SECUREBOOT

#endif
