#ifndef SECUREUDPARSERFACTORY_H
#define SECUREUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace SECUREBOOT
{

/// Parsers of the user-data records of component SECURE_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
    }

  private:
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace SECUREBOOT

#endif
