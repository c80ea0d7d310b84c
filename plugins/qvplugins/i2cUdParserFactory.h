#ifndef I2CUDPARSERFACTORY_H
#define I2CUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace I2C
{

/// Parsers of the user-data records of component I2C_COMP_ID.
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

} // namespace I2C

namespace EEPROM
{

/// Parsers of the user-data records of component EEPROM_COMP_ID.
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

} // namespace EEPROM

#endif
